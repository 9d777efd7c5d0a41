/*
 * Makes random UUIDs from two 64-bit draws and checks the form of given ones. Each thread draws
 * from its own generator, so no lock is needed.
 */
#include "platform/Uuid.h"

#include <cstdint>
#include <random>

namespace platform {

std::string NewUuid() {
    // One generator per thread, seeded from the device's entropy source.
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // These bits print as the first digit of the third group, which is thus '4'; the variant bits
    // below make the fourth group start with 8, 9, a or b.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL; // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;   // RFC 4122 variant
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 15; i >= 0; --i) {
        out += HEX[(high >> (i * 4)) & 0xF];
        // Digits go out from the highest: i from 15 to 8 are the first eight, 7 to 4 the next
        // four.
        if (i == 8 || i == 4) {
            out += '-';
        }
    }
    out += '-';
    for (int i = 15; i >= 0; --i) {
        out += HEX[(low >> (i * 4)) & 0xF];
        if (i == 12) {
            out += '-';
        }
    }
    return out;
}

// Checks only length, dashes and digits; version and variant are not looked at.
bool IsUuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return false;
            }
            continue;
        }
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

} // namespace platform
