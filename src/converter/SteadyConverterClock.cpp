/*
 * Gives the converter milliseconds from std::chrono::steady_clock, which never goes backwards.
 */
#include "converter/SteadyConverterClock.h"

std::chrono::milliseconds SteadyConverterClock::now() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}
