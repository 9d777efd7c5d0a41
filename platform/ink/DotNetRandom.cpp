/*
 * Expands a seed into a table of 55 numbers, then draws by subtracting two entries and storing the
 * result back, so each draw affects later ones. Slot 0 stays unused.
 */
#include "platform/ink/DotNetRandom.h"

#include <limits>

namespace platform::ink {

namespace {
constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
constexpr int32_t MSEED = 161803398;
} // namespace

DotNetRandom::DotNetRandom(int32_t seed) {
    // Negating the smallest int32 would overflow, so it becomes MBIG. Seeds 5 and -5 give the same
    // sequence.
    int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = MSEED - subtraction;
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 fills each of those slots exactly once.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = mj - mk;
        if (mk < 0)
            mk += MBIG;
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Wraps like the 32-bit arithmetic of the original.
            int64_t value = static_cast<int64_t>(seedArray_[i]) - seedArray_[1 + (i + 30) % 55];
            auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(value));
            if (wrapped < 0)
                wrapped += MBIG;
            seedArray_[i] = wrapped;
        }
    }
}

int32_t DotNetRandom::Next() {
    if (++inext_ >= 56)
        inext_ = 1;
    if (++inextp_ >= 56)
        inextp_ = 1;
    int32_t result = seedArray_[inext_] - seedArray_[inextp_];
    if (result == MBIG)
        --result;
    // A difference of -1 becomes 2147483646, the largest number returned.
    if (result < 0)
        result += MBIG;
    seedArray_[inext_] = result;
    return result;
}

} // namespace platform::ink
