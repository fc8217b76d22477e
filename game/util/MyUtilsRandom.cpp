/*
 * Scales draws of the seeded generator to integer, float and percent ranges, and turns bytes from
 * a passed source into shuffle indexes.
 */
#include "game/util/MyUtilsRandom.hpp"

#include <array>
#include <climits>
#include <random>

#include "engine/core/random.hpp"

namespace MyUtils {
namespace {
// [0, 1] with both ends reachable.
double unitInclusive() { return double(eng::Random::next()) / 4294967295.0; }
}  // namespace

int randomInt(int max) {
    // Reversed or empty ranges give 0 instead of asking the generator for an impossible draw.
    if (max <= 1) return 0;
    return eng::Random::range(0, max);
}

int randomIntWithin(int min, int max) {
    // Counted in 64 bits, since the full int range has 2^32 values and would overflow an int.
    int64_t span = int64_t(max) - int64_t(min) + 1;
    if (span <= INT_MAX) return min + randomInt(int(span));
    // Only near-full 32-bit ranges get here; their width does not fit randomInt's argument.
    std::uniform_int_distribution<int64_t> d(0, span - 1);
    return int(int64_t(min) + d(eng::Random::engine()));
}

float random(float max) { return float(double(max) * unitInclusive()); }

float randomWithin(float min, float max) {
    return float(double(min) + (double(max) - double(min)) * unitInclusive());
}

bool chance(int num) { return randomInt(100) < num; }

// With r = 800, index 0 takes off 500, index 1 takes off 250, and the 50 left is below 125, so the
// answer is 2; with total 2 the loop runs out and gives 1.
int decideIndex(int total) {
    if (total <= 0) return 0;
    int r = randomInt(1000);
    int remaining = 1000;
    int slice = 500;
    for (int i = 0; i < total; ++i) {
        if (r < slice) return i;
        r -= slice;
        remaining -= slice;
        slice = remaining / 2;
    }
    return total - 1;
}

namespace detail {
size_t shuffleIndex(size_t n, const ByteSource& bytes) {
    if (n <= 255) {
        // For n = 10 the limit is 250: bytes 250 to 255 are drawn again, as they would make
        // indexes 0 to 5 likelier than 6 to 9.
        const uint32_t limit = uint32_t(n) * (255u / uint32_t(n));
        for (;;) {
            uint8_t b = 0;
            bytes(std::span<uint8_t>(&b, 1));
            if (b < limit) return b % n;
        }
    }
    const uint64_t limit = uint64_t(n) * (uint64_t(UINT32_MAX) / uint64_t(n));
    for (;;) {
        std::array<uint8_t, 4> b{};
        bytes(b);
        uint64_t v = uint64_t(b[0]) | uint64_t(b[1]) << 8 | uint64_t(b[2]) << 16 | uint64_t(b[3]) << 24;
        if (v < limit) return size_t(v % n);
    }
}
}  // namespace detail

}  // namespace MyUtils
