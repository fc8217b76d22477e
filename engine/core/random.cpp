/*
 * Keeps one process-wide state with two 64-bit Mersenne Twister engines, one for game draws and
 * one for presentation draws, both restarted from the same seed. The looks functions advance only
 * the second engine, so they leave the game sequence untouched.
 */
#include "engine/core/random.hpp"

namespace eng {
namespace {
struct RngState {
    uint64_t seed = 1;
    bool seeded = false;
    std::mt19937_64 gen{1};
    std::mt19937_64 looks{presentationSeed(1)};
    // The XOR gives the two engines different seeds, so they don't produce the same numbers.
    static uint64_t presentationSeed(uint64_t s) { return s ^ 0x9E3779B97F4A7C15ull; }
};
RngState& rng() {
    static RngState s;
    return s;
}
}  // namespace

void Random::seed(uint64_t s) {
    rng().seed = s;
    rng().seeded = true;
    rng().gen.seed(s);
    rng().looks.seed(RngState::presentationSeed(s));
}
uint64_t Random::currentSeed() { return rng().seed; }
bool Random::isSeeded() { return rng().seeded; }
void Random::unseed() { rng().seeded = false; }
uint32_t Random::next() { return static_cast<uint32_t>(rng().gen() >> 32); }
int Random::range(int lo, int hiExclusive) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (hiExclusive <= lo) return lo;
    // Widened to 64 bits because the difference can overflow int. For lo = 3 and hiExclusive = 7
    // the span is 4, the draw is 0 to 3 and the result 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(d(rng().gen)));
}
double Random::value() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng().gen); }
std::mt19937_64& Random::engine() { return rng().gen; }
double Random::looksValue() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng().looks); }
double Random::looksWithin(double lo, double hi) { return lo + (hi - lo) * looksValue(); }
int Random::looksRange(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(d(rng().looks)));
}

}  // namespace eng
