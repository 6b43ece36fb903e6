#pragma once

#include <chrono>

// The time the soft converter schedules its polls by: a monotonic count of
// milliseconds. Tests put a clock of their own in its place.
class ConverterClock {
public:
    virtual ~ConverterClock() = default;
    virtual std::chrono::milliseconds now() const = 0;
};
