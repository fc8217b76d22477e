#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/codec/crypto.hpp"
#include "engine/core/random.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Plays a fixed list of bytes, then (if allowed) bytes of a seeded generator. Gives up with an
// exception after a generous number of bytes, so a shuffle that never ends fails instead of hanging.
struct ScriptedBytes {
    std::vector<uint8_t> script;
    std::mt19937 gen{12345};
    bool endless = false;
    size_t used = 0;

    MyUtils::ByteSource source() {
        return [this](std::span<uint8_t> out) {
            for (auto& b : out) {
                if (used > 10'000'000) throw std::runtime_error("the shuffle keeps drawing");
                if (used < script.size()) b = script[used];
                else if (endless) b = uint8_t(gen());
                else throw std::runtime_error("the byte script ran out");
                ++used;
            }
        };
    }
};

class MyUtilsRandom : public ::testing::Test {
protected:
    void SetUp() override { eng::Random::seed(20240305); }
};
}  // namespace

TEST_F(MyUtilsRandom, DegenerateAndReversedBoundsGiveTheLowerEnd) {
    struct Case {
        int min;
        int max;
        int expected;
    };
    // randomIntWithin(min, max) = min + randomInt(max - min + 1), and randomInt(n <= 1) is 0.
    const Case cases[] = {{3, 3, 3}, {5, 3, 5}, {5, 4, 5}, {0, -10, 0}, {-2, -2, -2}};
    for (const auto& c : cases)
        for (int i = 0; i < 200; ++i) ASSERT_EQ(MyUtils::randomIntWithin(c.min, c.max), c.expected) << c.min << ".." << c.max;
    for (int n : {1, 0, -1, INT_MIN})
        for (int i = 0; i < 200; ++i) ASSERT_EQ(MyUtils::randomInt(n), 0) << n;
}

TEST_F(MyUtilsRandom, IntegerDrawsCoverTheirWholeRangeEvenly) {
    std::map<int, int> faces;
    for (int i = 0; i < 60000; ++i) ++faces[MyUtils::randomIntWithin(1, 6)];
    ASSERT_EQ(faces.size(), 6u);  // 1 and 6 included, nothing outside
    EXPECT_EQ(faces.begin()->first, 1);
    EXPECT_EQ(faces.rbegin()->first, 6);
    for (auto [face, count] : faces) EXPECT_NEAR(count, 10000, 500) << face;

    for (int i = 0; i < 2000; ++i) {
        int v = MyUtils::randomInt(10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);  // the upper bound is excluded
    }
    for (int i = 0; i < 200; ++i) {
        int v = MyUtils::randomIntWithin(INT_MIN, INT_MAX);  // a range as wide as int itself
        (void)v;
        int w = MyUtils::randomIntWithin(INT_MAX - 1, INT_MAX);
        ASSERT_GE(w, INT_MAX - 1);
    }
}

TEST_F(MyUtilsRandom, RealDrawsStayWithinTheirBounds) {
    for (int i = 0; i < 5000; ++i) {
        float a = MyUtils::random(2.5f);
        ASSERT_GE(a, 0.0f);
        ASSERT_LE(a, 2.5f);
        float b = MyUtils::randomWithin(0.8f, 1.2f);
        ASSERT_GE(b, 0.8f);
        ASSERT_LE(b, 1.2f);
    }
    EXPECT_EQ(MyUtils::randomWithin(4.0f, 4.0f), 4.0f);
    EXPECT_EQ(MyUtils::random(0.0f), 0.0f);
}

TEST_F(MyUtilsRandom, ChancesAtAndBeyondTheirLimits) {
    struct Case {
        int percent;
        bool always;
    };
    const Case cases[] = {{0, false}, {-5, false}, {100, true}, {150, true}};
    for (const auto& c : cases)
        for (int i = 0; i < 500; ++i) ASSERT_EQ(MyUtils::chance(c.percent), c.always) << c.percent;
    int hits = 0;
    for (int i = 0; i < 20000; ++i) hits += MyUtils::chance(30);
    EXPECT_NEAR(hits, 6000, 300);
}

TEST_F(MyUtilsRandom, HalvingIndexDraw) {
    for (int total : {1, 0, -3})
        for (int i = 0; i < 200; ++i) ASSERT_EQ(MyUtils::decideIndex(total), 0) << total;

    // Per mille 500, 250, and the last index takes the rest (250).
    std::array<int, 3> three{};
    for (int i = 0; i < 40000; ++i) ++three.at(size_t(MyUtils::decideIndex(3)));
    EXPECT_NEAR(three[0], 20000, 600);
    EXPECT_NEAR(three[1], 10000, 500);
    EXPECT_NEAR(three[2], 10000, 500);

    // Far more indices than slices: 500, 250, 125, 62, 31, 16, 8, 4, 2, 1, then nothing.
    std::map<int, int> many;
    for (int i = 0; i < 40000; ++i) ++many[MyUtils::decideIndex(20)];
    EXPECT_EQ(many.rbegin()->first, 19);  // the last index gets the one per mille left over
    EXPECT_EQ(many.count(10), 0u);
    EXPECT_EQ(many.count(18), 0u);
    EXPECT_NEAR(many[3], 40000 * 62 / 1000, 250);
}

TEST_F(MyUtilsRandom, SameSeedRepeatsTheSameSequence) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(MyUtils::randomInt(1000));
            out.push_back(MyUtils::randomIntWithin(-5, 5));
            out.push_back(MyUtils::random(1.0f));
            out.push_back(MyUtils::randomWithin(0.8f, 1.2f));
            out.push_back(MyUtils::chance(50));
            out.push_back(MyUtils::decideIndex(4));
        }
        return out;
    };
    eng::Random::seed(7);
    auto first = draw();
    eng::Random::seed(7);
    EXPECT_EQ(draw(), first);
    eng::Random::seed(8);
    EXPECT_NE(draw(), first);
}

TEST_F(MyUtilsRandom, ShuffleRejectsBiasedBytesAndSwapsFromTheEnd) {
    // n = 3: bytes of 255 and above are rejected; 4 gives k = 1, swapped with position 2.
    // n = 2: 254 and above are rejected; 3 gives k = 1, swapped with position 1 (no change).
    ScriptedBytes bytes{{255, 4, 254, 255, 3}};
    std::vector<int> list{0, 1, 2};
    MyUtils::shuffle(list, bytes.source());
    EXPECT_EQ(list, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(bytes.used, 5u);

    // Short lists draw nothing and stay as they are.
    ScriptedBytes none;
    std::vector<int> empty;
    std::vector<int> one{9};
    MyUtils::shuffle(empty, none.source());
    MyUtils::shuffle(one, none.source());
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(none.used, 0u);
}

TEST_F(MyUtilsRandom, ShuffleOfMoreThan255ElementsEndsAndIsAPermutation) {
    std::vector<int> list(300);
    std::iota(list.begin(), list.end(), 0);
    ScriptedBytes bytes;
    bytes.endless = true;
    MyUtils::shuffle(list, bytes.source());
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(300);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(list, identity);

    // The 32-bit draw: little-endian, rejected from n * floor((2^32 - 1) / n) on.
    // For n = 300 the limit is 4294967100: 0xFFFFFFFF is rejected, then 301 gives k = 1.
    ScriptedBytes exact{{0xFF, 0xFF, 0xFF, 0xFF, 0x2D, 0x01, 0x00, 0x00}};
    EXPECT_EQ(MyUtils::detail::shuffleIndex(300, exact.source()), 1u);
    EXPECT_EQ(exact.used, 8u);
}

TEST_F(MyUtilsRandom, ShuffleGivesEveryOrderOfThreeEquallyOften) {
    ScriptedBytes bytes;
    bytes.endless = true;
    std::map<std::vector<char>, int> orders;
    for (int i = 0; i < 60000; ++i) {
        std::vector<char> list{'a', 'b', 'c'};
        MyUtils::shuffle(list, bytes.source());
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 10000, 400) << std::string(order.begin(), order.end());
}

namespace {
// Scripted bytes behind the cryptographic source itself.
struct ScriptedCryptoSource : eng::crypto::ByteSource {
    std::vector<uint8_t> script;
    size_t used = 0;
    bool fill(std::span<uint8_t> out) override {
        for (auto& b : out) b = used < script.size() ? script[used++] : 0;
        return true;
    }
};
}  // namespace

TEST_F(MyUtilsRandom, DefaultShuffleIsSeededWhileASeedIsSetElseCryptographic) {
    ScriptedCryptoSource scripted;
    scripted.script = {255, 4, 254, 255, 3};
    eng::crypto::setByteSourceForTests(&scripted);
    // Seeded: the same seed gives the same orders, and the cryptographic source is not asked.
    auto orders = [] {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < 5; ++i) {
            std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
            MyUtils::shuffle(list);
            out.push_back(list);
        }
        return out;
    };
    eng::Random::seed(7);
    const auto first = orders();
    eng::Random::seed(7);
    EXPECT_EQ(orders(), first);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(scripted.used, 0u);

    eng::Random::unseed();
    std::vector<int> list{0, 1, 2};
    MyUtils::shuffle(list);
    eng::crypto::setByteSourceForTests(nullptr);
    EXPECT_EQ(list, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(scripted.used, 5u);

    // On the system generator: a list of 300 still ends as a permutation of itself.
    std::vector<int> big(300);
    std::iota(big.begin(), big.end(), 0);
    MyUtils::shuffle(big);
    std::sort(big.begin(), big.end());
    for (int i = 0; i < 300; ++i) ASSERT_EQ(big[size_t(i)], i);
    eng::Random::seed(1);
}
