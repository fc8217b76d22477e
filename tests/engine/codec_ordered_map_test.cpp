/*
 * Checks a map that enumerates its entries in the order of first insertion while still finding
 * them by key. The tests mix inserts, replacements, erases and copies, then look at the order and
 * at lookups, because both must agree after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/ordered_map.hpp"

namespace {

// Copies the pairs in iteration order, so one comparison checks keys, values and order together.
template <class M>
std::vector<std::pair<typename M::key_type, typename M::mapped_type>> entries(const M& m) {
    std::vector<std::pair<typename M::key_type, typename M::mapped_type>> out;
    for (const auto& [k, v] : m) out.emplace_back(k, v);
    return out;
}

// A scoped enum as key, with no hash or ordering supplied for it here.
enum class Color { Red = 3, Green = 1, Blue = 2 };

}  // namespace

TEST(OrderedMapOrder, EnumeratesInFirstInsertionOrder) {
    eng::OrderedMap<int, std::string> m;
    m[30] = "c";
    m[10] = "a";
    m.insert(20, "b");
    EXPECT_FALSE(m.insert(10, "ignored").second);  // insert keeps an existing value
    m.insert_or_assign(30, "C");                   // assign replaces in place
    m[10] += "!";
    using E = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(entries(m), (E{{30, "C"}, {10, "a!"}, {20, "b"}}));
    EXPECT_EQ(m.keys(), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(m.size(), 3u);
}

TEST(OrderedMapOrder, EraseKeepsTheOthersInOrderAndReinsertGoesLast) {
    eng::OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(m.erase(std::string("b")));
    EXPECT_FALSE(m.erase(std::string("b")));
    // Erasing by iterator returns the entry that follows; with b and c gone, that is d.
    auto next = m.erase(m.find("c"));
    EXPECT_EQ(next->first, "d");
    // An erased key has lost its old place, so b now comes after d.
    m["b"] = 9;
    using E = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(entries(m), (E{{"a", 1}, {"d", 4}, {"b", 9}}));
    EXPECT_FALSE(m.contains("c"));
    EXPECT_TRUE(m.contains("b"));
    // Lookups still find every survivor after the erases.
    EXPECT_EQ(*m.get("a"), 1);
    EXPECT_EQ(*m.get("d"), 4);
    EXPECT_EQ(m.get("c"), nullptr);
}

TEST(OrderedMapOrder, CopiesAreIndependentAndKeepTheirIndex) {
    eng::OrderedMap<Color, int> a;
    a[Color::Red] = 1;
    a[Color::Green] = 2;
    eng::OrderedMap<Color, int> b = a;
    b[Color::Blue] = 3;
    b.erase(Color::Red);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_TRUE(a.contains(Color::Red));
    EXPECT_EQ(b.keys(), (std::vector<Color>{Color::Green, Color::Blue}));
    // The copy's index points into the copy, not into the original.
    *b.get(Color::Green) = 20;
    EXPECT_EQ(a[Color::Green], 2);
    // Assigns over a map that already holds entries; the old Red must vanish along with its index
    // entry.
    a = b;
    EXPECT_EQ(a, b);
    a.clear();
    EXPECT_TRUE(a.empty());
    EXPECT_FALSE(a.contains(Color::Green));
    EXPECT_EQ(b[Color::Green], 20);
}

TEST(OrderedMapOrder, EqualityIsOrderSensitive) {
    eng::OrderedMap<int, int> a{{1, 1}, {2, 2}};
    eng::OrderedMap<int, int> b{{2, 2}, {1, 1}};
    EXPECT_FALSE(a == b);
    // Erasing 2 and adding it again moves it behind 1, which gives the same order as in a.
    b.erase(2);
    b[2] = 2;
    EXPECT_EQ(a, b);
}

TEST(OrderedMapOrder, StringMapLooksUpByView) {
    eng::OrderedStringMap<int> m;
    m["alpha"] = 1;
    std::string_view key = "alpha-beta";
    // The view covers five characters of a longer text with no terminator after them. A lookup
    // that ignored its length would search for "alpha-beta" and miss.
    EXPECT_TRUE(m.contains(key.substr(0, 5)));
    EXPECT_EQ(*m.get(key.substr(0, 5)), 1);
    EXPECT_FALSE(m.contains(key));
    EXPECT_TRUE(m.erase(std::string_view("alpha")));
    EXPECT_TRUE(m.empty());
}

TEST(OrderedMapOrder, ReferencesSurviveOtherInsertsAndErases) {
    eng::OrderedMap<int, std::string> m;
    // Held across 198 inserts and 99 erases, so stored values must not move when the map grows or
    // shrinks.
    std::string& first = m[1];
    first = "one";
    for (int i = 2; i < 200; ++i) m[i] = std::to_string(i);
    for (int i = 2; i < 200; i += 2) m.erase(i);
    EXPECT_EQ(first, "one");
    // Keys 1 to 199 less the 99 even ones leave 100, and the second of those is 3.
    EXPECT_EQ(m.size(), 100u);
    EXPECT_EQ(m.keys()[1], 3);
}
