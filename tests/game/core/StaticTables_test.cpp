// The static data tables as shipped, the goods prototypes built from them and the lookups that
// the model records make.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/progression/Achievement.hpp"
#include "game/world/MapZone.hpp"
#include "game_settings.hpp"

using namespace eng;

namespace {

// Builds the key check for tables keyed by enumerator names. A key passes only if it names an
// enumerator of E whose value is not 0, so a row under the enumerator numbered 0 is refused just
// like a misspelt name.
template <NamedEnum E>
std::function<bool(const std::string&)> namesOf() {
    return [](const std::string& key) {
        auto v = enumFromName<E>(key);
        return v.has_value() && static_cast<int>(*v) != 0;
    };
}

// Goes through the same reader as the data tables, so a language file that cannot be read comes
// back as an empty object. The story test then fails on the terms it looks up, not in this helper.
Json localisation(const char* code) {
    return StaticTables::readTable(std::string(game_settings::kAssetsDir) + "/Localization/" + code + ".json");
}

}  // namespace

TEST(StaticTables, ShippedTablesAreKeyedByTheirEnumerationNames) {
    TestApp app;
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(app.log().contains(">>> load static data..."));
    // Each row refers to the manager's own table instead of copying it, and pairs it with the rule
    // its keys must meet.
    struct Case {
        const char* table;
        const Json& data;
        std::function<bool(const std::string&)> isKey;
    } cases[] = {
        {"monsters", gm->tables().monsterBasicDatas, namesOf<MonsterType>()},
        {"skills", gm->tables().skillBasicDatas, namesOf<SkillType>()},
        {"magics", gm->tables().magicBasicDatas, namesOf<MagicType>()},
        {"talents", gm->tables().talentBasicDatas, namesOf<TalentType>()},
        {"items", gm->tables().itemBasicDatas, namesOf<ItemType>()},
        {"goods", gm->tables().goodsBasicDatas, namesOf<GoodsType>()},
        {"story", gm->tables().storyDatas, namesOf<Const::StoryChapter>()},
        {"achievements", gm->tables().achievementBasicDatas, namesOf<AchievementType>()},
        {"cities", gm->tables().cityDatas, [](const std::string& key) {
             // A zone name alone is not enough: the zone must also be a city or a village, so the
             // name of another kind of zone fails here.
             auto zone = enumFromName<MapZoneType>(key);
             return zone && (MapZone::isCity(*zone) || MapZone::isVillage(*zone));
         }},
        {"quests", gm->tables().questDatas, [](const std::string& key) { return !key.empty(); }},
        {"map areas", gm->tables().mapAreaDatas,
         [](const std::string& key) { return std::regex_match(key, std::regex("(Earth|Water|Fire|Wind)_[1-5]")); }},
    };
    // A table of the wrong shape ends the test, as its keys could not be walked. An empty one is
    // reported explicitly, because the key loop would pass over it without checking anything. Bad
    // keys are reported one by one with table and key.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.data.isObject()) << c.table;
        EXPECT_GT(c.data.size(), 0u) << c.table;
        for (const std::string& key : c.data.keys()) EXPECT_TRUE(c.isKey(key)) << c.table << ": " << key;
    }
    EXPECT_FALSE(app.log().contains("cannot read the resource file data! filepath: " +
                                    std::string(game_settings::kAssetsDir) + "/Data/monsters_data"));
}

TEST(StaticTables, EveryMonsterLivesInOneAreaAtMost) {
    TestApp app;
    const Json& areas = GameManager::Instance()->tables().mapAreaDatas;
    // Remembers the area under which each species name was first met.
    std::map<std::string, std::string> areaOf;
    for (const std::string& area : areas.keys()) {
        const Json& list = areas[area];
        ASSERT_TRUE(list.isArray()) << area;
        for (size_t i = 0; i < list.size(); ++i) {
            // An entry that is not a text gets a name no species has, so it fails the check below
            // with a readable message instead of ending the test in an empty optional.
            std::string name = list.at(i).asString().value_or("<not a text>");
            auto type = enumFromName<MonsterType>(name);
            EXPECT_TRUE(type && *type != MonsterType::Unknown) << area << ": " << name;
            // An unresolved name is looked up as Unknown, which lets the loop go on to the
            // remaining entries.
            EXPECT_TRUE(GameManager::Instance()->tables().getMonsterBasicData(type.value_or(MonsterType::Unknown)))
                << area << ": " << name << " has no monster data";
            // emplace() does not overwrite. If Lich stood under Earth_1 and again under Fire_1,
            // the second call would give fresh == false with the iterator still on Earth_1, so the
            // message can name both areas.
            auto [it, fresh] = areaOf.emplace(name, area);
            EXPECT_TRUE(fresh) << name << " is listed under " << it->second << " and " << area;
        }
    }
    // Four elements with five areas each. The key test admits only those names and keys are
    // unique, so a count of 20 means that none is missing.
    EXPECT_EQ(areas.size(), 20u);
}

// Collects the text keys of all chapters first and then looks up each one in both languages, so a
// new line in the story needs a term in each language file.
TEST(StaticTables, StoryLinesHaveTextsInEveryLanguage) {
    TestApp app;
    const Json& story = GameManager::Instance()->tables().storyDatas;
    std::vector<std::string> keys;
    for (const std::string& chapter : story.keys()) {
        const Json& entry = story[chapter];
        // There is no has() check here: the loop relies on size() being 0 for a list that a
        // chapter does not have.
        for (const char* list : {"messages", "accept_messages", "deny_messages"}) {
            for (size_t i = 0; i < entry[list].size(); ++i) keys.push_back(entry[list].at(i).asString().value_or(""));
        }
        for (const char* button : {"accept_button_text", "deny_button_text", "npc_name"}) {
            if (entry.has(button)) keys.push_back(entry[button].asString().value_or(""));
        }
        // A chapter may give a base key and a count instead of listing its lines. The numbers
        // start at 1 and include the count: base "S_STORY_X_" with count 3 yields S_STORY_X_1,
        // S_STORY_X_2 and S_STORY_X_3. A chapter without a base key must list at least one
        // message.
        if (entry.has("message_key")) {
            ASSERT_TRUE(entry.has("count")) << chapter;
            std::string base = entry["message_key"].asString().value_or("");
            for (int i = 1; i <= entry["count"].asInt(); ++i) keys.push_back(base + std::to_string(i));
        } else {
            EXPECT_GT(entry["messages"].size(), 0u) << chapter << " has no lines";
        }
    }
    // The ending's choice and both endings are there.
    for (const char* chapter : {"The_End_Choices", "The_End_Madness", "The_End_Peace", "Begin", "Dream_World"})
        EXPECT_TRUE(story.has(chapter)) << chapter;
    for (const char* code : {"en", "zh-TW"}) {
        Json terms = localisation(code);
        for (const std::string& key : keys) {
            // rfind() from position 0 can match only at the start, so this is a prefix test. It
            // also stops on the empty key that a story entry of the wrong kind leaves in the list.
            ASSERT_EQ(key.rfind("S_STORY_", 0), 0u) << key;
            // The language files put the terms under a category: key S_STORY_X_1 is stored as
            // Story/S_STORY_X_1.
            EXPECT_TRUE(terms.has("Story/" + key)) << code << ": " << key;
        }
    }
}

// If the file cannot be opened, getline() leaves the string empty and the comparison fails, so one
// check covers both the presence and the first line.
TEST(StaticTables, CreditsTextIsShipped) {
    std::ifstream in(std::string(game_settings::kAssetsDir) + "/Data/credit.txt");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "MENAGERIE");
}

TEST(StaticTables, GoodsPrototypesAreSharedPerKind) {
    TestApp app;
    // Called for its effect: creating the manager loads the tables that the lookups below read.
    GameManager::Instance();
    for (Goods::Type t : Goods::getAllTypes()) {
        const Goods* g = StaticTables::instance()->getGoodsData(t);
        ASSERT_NE(g, nullptr) << Goods::typeName(t);
        EXPECT_EQ(g->type, t);
        EXPECT_GT(g->basePrice, 0) << Goods::typeName(t);
        // A second lookup must give the same address, not an equal copy, since callers share one
        // record per kind.
        EXPECT_EQ(StaticTables::instance()->getGoodsData(t), g);
    }
    // Adding or removing a kind of goods changes this number, and the same number in the forced
    // init test.
    EXPECT_EQ(GameManager::Instance()->tables().goodsBasicDic.size(), 30u);
    EXPECT_EQ(StaticTables::instance()->getGoodsData(Goods::Type::Unknown), nullptr);
}

// The monster lookup returns null silently, while the skill, talent, item and goods lookups also
// log a warning. The number 9999 is cast to get a value without a row, and the message then ends
// in that number; for goods it ends in the enumerator's name.
TEST(StaticTables, LookupsWarnOnlyWhereTheyTestTheirKey) {
    TestApp app;
    GameManager* gm = GameManager::Instance();
    app.log().clear();
    struct Case {
        const char* what;
        std::function<const Json*()> lookup;
        const char* warning;  // empty: nothing logged
    } cases[] = {
        {"monster", [&] { return gm->tables().getMonsterBasicData(static_cast<MonsterType>(9999)); }, ""},
        {"skill", [&] { return gm->tables().getSkillBasicData(static_cast<SkillType>(9999)); }, "wrong skill type! 9999"},
        {"talent", [&] { return gm->tables().getTalentBasicData(static_cast<TalentType>(9999)); }, "wrong talent type! 9999"},
        {"item", [&] { return gm->tables().getItemBasicData(static_cast<ItemType>(9999)); }, "wrong item type! 9999"},
        {"goods", [&] { return gm->tables().getGoodsBasicData(GoodsType::Unknown); }, "wrong goods type! Unknown"},
    };
    for (const auto& c : cases) {
        // Cleared before each lookup, so a warning from the previous row cannot satisfy this one.
        app.log().clear();
        EXPECT_EQ(c.lookup(), nullptr) << c.what;
        if (*c.warning) {
            EXPECT_TRUE(app.log().contains(c.warning, Log::Warning)) << c.what;
        } else {
            // Stricter than looking for a missing warning: no line of any level may appear.
            EXPECT_TRUE(app.log().lines().empty()) << c.what;
        }
    }
    EXPECT_NE(gm->tables().getMonsterBasicData(MonsterType::Lich), nullptr);
    EXPECT_TRUE(gm->tables().getStoryData("Begin").has("messages"));
    // A story lookup has no null result to test. An unknown chapter throws, so a caller must pass
    // an existing key or handle JsonError.
    EXPECT_THROW(gm->tables().getStoryData("No_Such_Chapter"), JsonError);
}

TEST(StaticTables, AForcedInitKeepsTheSharedGoodsRecords) {
    TestApp app;
    GameManager* gm = GameManager::Instance();
    const Goods* wheat = StaticTables::instance()->getGoodsData(GoodsType::Wheat);
    // Copied before the init, because the pointer would show a changed price on both sides of the
    // comparison.
    const int price = wheat->basePrice;
    // The forced init must refill the goods records in place. Replacing them would leave pointers
    // handed out earlier dangling, and adding to them would push the count above 30.
    gm->init(true);
    EXPECT_EQ(StaticTables::instance()->getGoodsData(GoodsType::Wheat), wheat);  // readers may hold it
    EXPECT_EQ(wheat->basePrice, price);
    EXPECT_EQ(gm->tables().goodsBasicDic.size(), 30u);
}

TEST(StaticTables, TablesAreParsedOncePerRun) {
    TestApp app;
    GameManager* gm = GameManager::Instance();
    const Json* lich = gm->tables().getMonsterBasicData(MonsterType::Lich);
    const Goods* wheat = StaticTables::instance()->getGoodsData(GoodsType::Wheat);
    // Without force, a second init must leave the loaded tables alone. The unchanged addresses and
    // the single load line, counted since the app started, both show it.
    gm->init(false);
    EXPECT_EQ(gm->tables().getMonsterBasicData(MonsterType::Lich), lich);
    EXPECT_EQ(StaticTables::instance()->getGoodsData(GoodsType::Wheat), wheat);
    EXPECT_EQ(app.log().count(">>> load static data..."), 1);
}

TEST(StaticTables, AMissingTableIsLoggedAndEmpty) {
    TestApp app;
    Json table = StaticTables::readTable("/nonexistent/Data/quests_data.json");
    // A failed read gives an object with no entries, neither null nor an exception, so code that
    // walks the keys simply does nothing.
    EXPECT_TRUE(table.isObject());
    EXPECT_EQ(table.size(), 0u);
    EXPECT_TRUE(app.log().contains("cannot read the resource file data! filepath: /nonexistent/Data/quests_data.json",
                                   Log::Error));
}

TEST(StaticTables, AreaTablesFollowTheMapAreaTable) {
    TestApp app;
    GameManager* gm = GameManager::Instance();
    // The derived tables are built from this one, so it has to be replaced before
    // initAreaMonsterTypes() is called.
    gm->tables().mapAreaDatas = *Json::parse(
        R"({"Earth_1": ["Lich", "Treant", "NoSuchMonster"], "Water_2": [], "Fire_1": ["Treant", "Imp"],
            "Bogus_9": ["Goblin"]})");
    app.log().clear();
    gm->tables().initAreaMonsterTypes();

    // The unknown name is dropped with one warning and the others keep the order of the table.
    EXPECT_EQ(gm->tables().getMonsterTypesInArea(MapAreaType::Earth_1),
              (std::vector<MonsterType>{MonsterType::Lich, MonsterType::Treant}));
    EXPECT_EQ(app.log().count("monster type is unknown! str: NoSuchMonster", Log::Warning), 1);
    EXPECT_EQ(gm->tables().getMonsterBelongArea(MonsterType::Lich), MapAreaType::Earth_1);
    EXPECT_EQ(gm->tables().getMonsterBelongArea(MonsterType::Treant), MapAreaType::Earth_1);
    // A species listed twice keeps its first area, and the second area does not list it.
    EXPECT_EQ(gm->tables().getAvailableMonsterTypes(MapAreaType::Fire_1), (std::vector<MonsterType>{MonsterType::Imp}));
    EXPECT_EQ(gm->tables().getMonsterBelongArea(MonsterType::Imp), MapAreaType::Fire_1);
    // An empty list is an entry; a missing area is not, nor a key that names no area.
    EXPECT_EQ(gm->tables().getMonsterTypesInArea(MapAreaType::Water_2), std::vector<MonsterType>{});
    // Four keys go in and three entries come out: Earth_1, Water_2 and Fire_1.
    EXPECT_EQ(gm->tables().areaMonstersDic.size(), 3u);
    app.log().clear();
    // Callers can tell the two cases apart: Water_2 gives an empty list, while an area without an
    // entry gives no list and a warning.
    EXPECT_EQ(gm->tables().getMonsterTypesInArea(MapAreaType::Wind_5), std::nullopt);
    EXPECT_TRUE(app.log().contains("there is no monster type data for area! areaIndex: Wind_5", Log::Warning));
    // Goblin stood only under the key that names no area, so it belongs nowhere.
    EXPECT_EQ(gm->tables().getMonsterBelongArea(MonsterType::Goblin), MapAreaType::Unknown);

    // Built again from empty.
    gm->tables().mapAreaDatas = Json::object();
    gm->tables().initAreaMonsterTypes();
    // An empty table adds nothing, so entries left from the previous build would still be here if
    // the rebuild did not clear both dictionaries first.
    EXPECT_TRUE(gm->tables().areaMonstersDic.empty());
    EXPECT_TRUE(gm->tables().monsterAreaDic.empty());
}

TEST(StaticTables, ShippedAreasGiveEveryAreaItsSpecies) {
    TestApp app;
    GameManager* gm = GameManager::Instance();
    // The log has not been cleared, so this covers the build made while the manager was created.
    EXPECT_FALSE(app.log().contains("monster type is unknown! str: "));
    for (MapAreaType area : MapArea::getAllTypes()) {
        auto list = gm->tables().getMonsterTypesInArea(area);
        ASSERT_TRUE(list.has_value()) << enumName(area);
        EXPECT_FALSE(list->empty()) << enumName(area);
        // Checks that the two dictionaries agree: each species found through an area must lead
        // back to that area.
        for (MonsterType t : *list) EXPECT_EQ(gm->tables().getMonsterBelongArea(t), area) << enumName(t);
    }
}
