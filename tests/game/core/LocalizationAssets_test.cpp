// The shipped term files: their layout (one term per line, blocks sorted, no key twice: a repeated
// key would silently hide the first text) and the agreement of the two built-in languages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "engine/codec/json.hpp"
#include "engine/text/localization_table.hpp"
#include "game_settings.hpp"

namespace {

// Each code is also the base name of a file under Localization, so "zh-TW" stands for
// Localization/zh-TW.json. A language added here gets the layout check below; the comparison of
// terms names its two languages itself.
const char* const kLanguages[] = {"en", "zh-TW"};

std::string fileOf(const std::string& code) {
    return std::string(game_settings::kAssetsDir) + "/Localization/" + code + ".json";
}

// The placeholders of a text: "{[name]}" tags and "{0}" composite slots, as a sorted multiset.
std::multiset<std::string> placeholders(const std::string& text) {
    // Static, so the pattern is compiled on the first call and reused for the many texts of a
    // file. In "{[S_A]} {0} {0}" it finds three matches.
    static const std::regex kTag(R"(\{\[[^\]]*\]\}|\{[0-9]+\})");
    // A multiset keeps repeats: a parameter used twice in one language must be used twice in the
    // other, while the order within the sentence may differ.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTag); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Works on the raw lines, because line layout, order and repeats can no longer be seen once the
// whole file has been parsed.
TEST(LocalizationAssets, OneTermPerLineSortedWithinBlocksWithoutRepeats) {
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        std::ifstream in(fileOf(code));
        ASSERT_TRUE(in) << fileOf(code);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front(), "{");
        EXPECT_EQ(lines.back(), "}");

        std::set<std::string> seen;
        std::string previous;
        // Skips the two brace lines: with five lines, i runs from 1 to 3. The term at i = 3 is the
        // last one and must have no comma.
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
            if (line.empty()) {
                previous.clear();  // a new block
                continue;
            }
            bool last = (i + 2 == lines.size());
            std::string body = line;
            if (!last) {
                ASSERT_EQ(body.back(), ',');
                body.pop_back();
            }
            // Braces around the single line make it an object of its own, so a size of 1 shows
            // that the line holds one pair.
            auto one = eng::Json::parse("{" + body + "}");
            ASSERT_TRUE(one && one->size() == 1u) << "not one \"key\": \"text\" pair";
            std::string key = one->keys().front();
            EXPECT_TRUE((*one)[key].isString());
            // The set is not cleared at a blank line, so a key repeated in another block is found
            // too.
            EXPECT_TRUE(seen.insert(key).second) << "repeated key " << key;
            // After a blank line previous is empty and sorts before any key, so a new block may
            // start anywhere in the alphabet.
            EXPECT_LT(previous, key) << "not sorted within its block";
            previous = key;
        }
    }
}

TEST(LocalizationAssets, BothLanguagesHaveTheSameTermsWithTheSameParameters) {
    auto en = eng::loadLocalizationFile(game_settings::kAssetsDir, "en");
    auto zh = eng::loadLocalizationFile(game_settings::kAssetsDir, "zh-TW");
    ASSERT_TRUE(en && zh);
    EXPECT_FALSE(en->empty());
    for (const auto& [key, text] : *en) {
        auto other = zh->find(key);
        if (other == zh->end()) {
            ADD_FAILURE() << key << " is missing in zh-TW.json";
            continue;
        }
        EXPECT_EQ(placeholders(text), placeholders(other->second)) << key;
        EXPECT_FALSE(other->second.empty()) << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    // The way back needs just the presence of each key, since the texts of shared keys were
    // compared above.
    for (const auto& [key, text] : *zh) {
        EXPECT_TRUE(en->count(key)) << key << " is missing in en.json";
    }
}

}  // namespace
