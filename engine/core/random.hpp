#pragma once
// The one seeded generator behind every game draw, so a run with the same seed repeats exactly.
#include <cstdint>
#include <random>

namespace eng {

struct Random {
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // Whether a seed was set (a test, a seeded run, the simulator): draws that would otherwise
    // come from a cryptographic source come from this generator then, so the run repeats.
    static bool isSeeded();
    // Back to a run without a seed (the generator goes on from where it is).
    static void unseed();
    // Uniform in [0, 2^32).
    static uint32_t next();
    // Uniform integer in [lo, hi) ; returns lo when hi <= lo.
    static int range(int lo, int hiExclusive);
    // Uniform real in [0, 1).
    static double value();
    static std::mt19937_64& engine();
    // The presentation stream: draws that only change how things look (scattered numbers, shaker
    // delays, sound pitch), seeded with the same seed but apart from the game's draws, so a run
    // with the display off makes exactly the same game draws as one drawn. Uniform in [0, 1).
    static double looksValue();
    // Uniform in [lo, hi) of the presentation stream.
    static double looksWithin(double lo, double hi);
    // Uniform integer in [lo, hi) of the presentation stream; lo when hi <= lo.
    static int looksRange(int lo, int hiExclusive);
};

}  // namespace eng
