// Every text the ability and effect records look up is there in both languages, and their
// descriptions use only the arguments the records fill, the same ones in both languages.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/codec/json.hpp"
#include "engine/core/statics.hpp"
#include "engine/text/localization_table.hpp"
#include "game/model/AbilityText.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game_settings.hpp"

namespace {

// A file that cannot be opened gives an empty string, and text that does not parse gives a default
// Json, so a caller checks isObject() before looking up keys.
eng::Json readLanguage(const std::string& code) {
    std::ifstream in(std::string(game_settings::kAssetsDir) + "/Localization/" + code + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = eng::Json::parse(ss.str());
    return parsed ? *parsed : eng::Json();
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, so each char goes through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The numbers of the "{[n]}" arguments a text uses.
std::set<int> argumentsOf(const std::string& text) {
    // A set drops repeats and order, so a translation may move or repeat an argument and still
    // match. "{[2]} of {[0]}, {[2]}" gives {0, 2}.
    std::set<int> out;
    for (size_t p = text.find("{["); p != std::string::npos; p = text.find("{[", p + 2)) {
        size_t end = text.find("]}", p);
        std::string inner = text.substr(p + 2, end - p - 2);
        // stoi stops at the first non-digit, so a format suffix after the number is ignored; the
        // isdigit test keeps it from throwing on a non-numeric argument.
        if (!inner.empty() && std::isdigit(static_cast<unsigned char>(inner[0]))) out.insert(std::stoi(inner));
    }
    return out;
}

struct Needed {
    std::string key;
    // An exclusive upper bound on the index: 7 allows {[0]} to {[6]}, and 0 makes any argument in
    // a name fail.
    int args;  // arguments the record fills; 0 for a name
};

std::vector<Needed> neededKeys() {
    std::vector<Needed> out;
    for (SkillType t : Skill::getAllTypes()) {
        out.push_back({"Skill/S_SKILL_NAME_" + upper(Skill::typeName(t)), 0});
        out.push_back({"Skill/S_SKILL_DESC_" + upper(Skill::typeName(t)), 7});
    }
    for (MagicType t : Magic::getAllTypes()) {
        out.push_back({"Magic/S_MAGIC_NAME_" + upper(Magic::typeName(t)), 0});
        out.push_back({"Magic/S_MAGIC_DESC_" + upper(Magic::typeName(t)), 6});
    }
    for (const char* k : {"UNKNOWN", "DESTRUCTIVE", "NEGATIVE", "POSITIVE"}) out.push_back({std::string("Magic/S_MAGIC_KIND_") + k, 0});
    for (TalentType t : Talent::getAllTypes()) {
        out.push_back({"Talent/S_TALENT_NAME_" + upper(Talent::typeName(t)), 0});
        out.push_back({"Talent/S_TALENT_DESC_" + upper(Talent::typeName(t)), 7});
    }
    // Walks the enum by number with LAST_TYPE included, so a type placed after LAST_TYPE would not
    // be covered.
    for (int v = 0; v <= Effect::LAST_TYPE; ++v)
        out.push_back({"Effect/S_EFFECT_" + upper(std::string(Effect::typeName(static_cast<Effect::Type>(v)))), 0});
    for (const char* e : {"EARTH", "WATER", "FIRE", "WIND"}) out.push_back({std::string("S_ELEMENT_") + e, 0});
    return out;
}

}  // namespace

TEST(AbilityTexts, EveryLookedUpKeyIsTranslatedWithTheFilledArguments) {
    eng::Json en = readLanguage("en");
    eng::Json zh = readLanguage("zh-TW");
    ASSERT_TRUE(en.isObject());
    ASSERT_TRUE(zh.isObject());
    for (const Needed& n : neededKeys()) {
        // Adds the key to each failure message below, as the assertions themselves do not name it.
        SCOPED_TRACE(n.key);
        auto enText = en[n.key].asString();
        auto zhText = zh[n.key].asString();
        // ASSERT rather than EXPECT, because both texts are dereferenced below; the first missing
        // key therefore ends the test.
        ASSERT_TRUE(enText && !enText->empty());
        ASSERT_TRUE(zhText && !zhText->empty());
        std::set<int> used = argumentsOf(*enText);
        EXPECT_EQ(used, argumentsOf(*zhText));
        // rbegin() of an empty set must not be dereferenced. Otherwise the highest index decides:
        // with 6 arguments filled, 5 passes and 6 fails.
        if (!used.empty()) {
            EXPECT_LT(*used.rbegin(), n.args);
        }
        // A Traditional Chinese text is not a copy of the English one.
        EXPECT_NE(*enText, *zhText);
    }
}

TEST(AbilityTexts, RecordsFindTheirTextsThroughTheLocalisation) {
    // With no lookup installed the records go through the game's localisation table.
    ability_text::setLookup(nullptr);
    auto& table = eng::LocalizationTable::instance();
    table.setLanguage("en");
    EXPECT_EQ(Skill::getNameByType(SkillType::Tail_Attack), "Tail Attack");
    EXPECT_EQ(Effect::getNameByType(Effect::Type::Poisoned), "Poisoned");
    EXPECT_EQ(Magic::getKindString(MagicKind::Positive), "Positive");
    // The table is one shared instance, so switching its language changes what the records return
    // from the next lookup on.
    table.setLanguage("zh-TW");
    EXPECT_EQ(Talent::getNameByType(TalentType::Moon_Blade), "月刃");
    EXPECT_EQ(Magic::getNameByType(MagicType::Heal), "治療術");
    // Reached even when an expectation above fails, since EXPECT does not leave the test.
    eng::Statics::resetAll();
}
