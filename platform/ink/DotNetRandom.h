#pragma once
// The seeded pseudo-random generator whose numbers shuffles, RANDOM and LIST_RANDOM draw: the subtractive generator
// of .NET's System.Random, so a seeded story picks what the reference runtime picks.

#include <array>
#include <cstdint>

namespace platform::ink {

class DotNetRandom {
public:
    explicit DotNetRandom(int32_t seed);
    int32_t Next(); // 0 <= n < 2^31 - 1

private:
    std::array<int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

} // namespace platform::ink
