#pragma once

#include <QString>

// How a file was found by a reader.
enum class LoadStatus {
    Missing,    // no such file: the value holds the defaults, nothing to report
    Malformed,  // the file has a fault: the value holds what was read before it
    Loaded      // the whole file was read
};

// What every reader of a project or settings file returns: the status, the
// value read (defaults for whatever could not be read) and, when Malformed,
// what is wrong in plain words (naming the file's fault, not the file).
template <typename T>
struct Loaded {
    LoadStatus status = LoadStatus::Missing;
    T value{};
    QString error;

    bool loaded() const { return status == LoadStatus::Loaded; }
    bool malformed() const { return status == LoadStatus::Malformed; }
    bool missing() const { return status == LoadStatus::Missing; }
};
