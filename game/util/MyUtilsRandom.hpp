#pragma once
// Random numbers. Every draw but the shuffle goes through the one seeded generator (eng::Random),
// so a run with the same seed repeats. The shuffle draws from a cryptographic byte source, except
// while a seed is set (tests, seeded runs, the simulator): then from the seeded generator too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace MyUtils {

// Uniform in [0, max); 0 for every max <= 1.
int randomInt(int max);
// Uniform in [min, max], both ends included; min when max < min.
int randomIntWithin(int min, int max);
// Uniform in [0, max], both ends possible.
float random(float max);
// Uniform in [min, max], both ends possible.
float randomWithin(float min, float max);
// A uniformly drawn element (randomInt over the indexes); a value-initialised one (none for a
// pointer) when the list is empty.
template <class T>
T randomElement(const std::vector<T>& list) {
    return list.empty() ? T{} : list[size_t(randomInt(int(list.size())))];
}
// True with num percent: randomInt(100) < num.
bool chance(int num);
// An index in [0, total) with halving weights: per mille 500, 250, 125, ..., the last index also
// taking what is left over; 0 for total <= 0.
int decideIndex(int total);

// Fills the span with random bytes.
using ByteSource = std::function<void(std::span<uint8_t>)>;
// The cryptographic source.
ByteSource cryptoByteSource();
// The source shuffles use unless given another: the seeded generator while a seed is set
// (eng::Random::isSeeded), else the cryptographic source.
ByteSource shuffleByteSource();

namespace detail {
// An index in [0, n) for n >= 2, equally likely for every index. Up to 255 elements one byte b is
// drawn, again while b >= n * floor(255 / n); longer lists draw 32-bit values (four bytes, the
// first the lowest) with the same rule over 2^32 - 1, since no byte could serve them.
size_t shuffleIndex(size_t n, const ByteSource& bytes);
}  // namespace detail

// Shuffles in place from the last position down, drawing from `bytes`.
template <std::ranges::random_access_range List>
void shuffle(List& list, const ByteSource& bytes) {
    size_t n = size_t(std::ranges::size(list));
    auto first = std::ranges::begin(list);
    while (n > 1) {
        size_t k = detail::shuffleIndex(n, bytes);
        --n;
        using std::swap;
        swap(first[std::ptrdiff_t(k)], first[std::ptrdiff_t(n)]);
    }
}

// Shuffles in place on the shuffles' own source.
template <std::ranges::random_access_range List>
void shuffle(List& list) {
    shuffle(list, shuffleByteSource());
}

}  // namespace MyUtils
