// The image compiler has no window of its own.
