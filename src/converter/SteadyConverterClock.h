#pragma once

#include "converter/ConverterClock.h"

// The converter's clock on a desk: std::chrono::steady_clock.
class SteadyConverterClock : public ConverterClock {
public:
    std::chrono::milliseconds now() const override;
};
