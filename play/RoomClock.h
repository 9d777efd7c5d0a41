#pragma once
// The device's clock for the room's countdown: seconds of a monotonic clock, so that a frame that was capped, or a
// device that slept, still counts the whole time that passed. Tests may set the source.

#include <functional>

namespace roomclock {

double Now();
// Replaces the monotonic clock (tests); nullptr restores it.
void SetSource(std::function<double()> source);

} // namespace roomclock
