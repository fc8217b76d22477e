// The asset check on the source tree as it is, and on copies of it with one fault planted each: a
// check that let everything pass would show here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "engine/codec/json.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyButton.hpp"
#include "game_settings.hpp"
#include "tools/assetcheck/AssetCheck.hpp"

namespace fs = std::filesystem;

namespace {

// The tests run assetcheck::checkTree on a tree and search its problem lines for an expected
// fragment. Faults are planted only in a temporary copy, through write(), which remembers what
// each file held so that undoWrites() can put it back; one copy thus serves the whole table of
// cases. The fixture makes that copy on first use and deletes it after the test. Tests that need
// no changed file check the source tree directly, and the last ones plant things that must not be
// reported.
fs::path sourceRoot() { return fs::path(game_settings::kAssetsDir).parent_path(); }

// Read as binary so that undoWrites() puts back the same bytes. A file that cannot be opened reads
// as an empty string.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files a case changed, with what they held before (none: the case made the file), so the
// next case starts from the unchanged copy again.
std::map<fs::path, std::optional<std::string>>& originals() {
    // Static, so it outlives a test's fixture; it must be emptied before the copy it points into
    // is deleted.
    static std::map<fs::path, std::optional<std::string>> changed;
    return changed;
}

void write(const fs::path& p, const std::string& text) {
    // Only the first write to a file is recorded, and before the stream below truncates it. A
    // second write in the same case therefore still undoes to the text from before the first.
    if (!originals().count(p)) originals()[p] = fs::exists(p) ? std::optional(read(p)) : std::nullopt;
    // The temporary stream closes at the end of the statement, so the check that follows reads the
    // full text. It creates no directories: the parent must exist.
    std::ofstream(p, std::ios::binary) << text;
}

void undoWrites() {
    for (const auto& [p, text] : originals()) {
        // An empty optional means the case made the file, so it is removed; a file that was merely
        // empty holds an empty string and is written back.
        if (text) std::ofstream(p, std::ios::binary) << *text;
        else fs::remove(p);
    }
    // Cleared so that the next case records afresh and a repeated call, as in TearDown, does
    // nothing.
    originals().clear();
}

// Replaces the first `from` in the file; the planted fault must really be planted.
void replaceIn(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = read(p);
    size_t at = text.find(from);
    // A failed ASSERT leaves only this helper, with the file untouched; the test is marked failed
    // but the caller goes on.
    ASSERT_NE(at, std::string::npos) << from << " not in " << p;
    text.replace(at, from.size(), to);
    write(p, text);
}

// The whole file is written anew from the parsed value, so its layout may change along with the
// edit. Text that does not parse fails the test and nothing is written.
void editJson(const fs::path& p, const std::function<void(eng::Json&)>& edit) {
    auto json = eng::Json::parse(read(p));
    ASSERT_TRUE(json) << p;
    edit(*json);
    write(p, json->dump());
}

// Puts all problem lines into one string, so a single find covers the report and a failure can
// print all of it.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class AssetCheckTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Undone before the copy is deleted: afterwards the directories to write into would be
        // gone, and the static record would carry into the next test.
        undoWrites();
        if (!copy_.empty()) fs::remove_all(copy_);
    }
    // A copy of the parts of the source tree the check reads, made on first use.
    const fs::path& copy() {
        if (!copy_.empty()) return copy_;
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the fixtures within one process.
        copy_ = fs::temp_directory_path() / ("assetcheck_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(copy_);
        // The four directories keep their places relative to the root, so checkTree takes the copy
        // just as it takes the source tree.
        for (const char* dir : {"game", "content", "engine", "assets"})
            fs::copy(sourceRoot() / dir, copy_ / dir, fs::copy_options::recursive);
        return copy_;
    }

private:
    fs::path copy_;
};

TEST_F(AssetCheckTest, ShippedTreePasses) {
    assetcheck::Report report = assetcheck::checkTree(sourceRoot());
    EXPECT_TRUE(report.ok()) << joined(report.problems);
    // A check that built no templates would find no fault in them either; this demands at least 21
    // built.
    EXPECT_GT(report.templatesBuilt, 20);
}

TEST_F(AssetCheckTest, EachPlantedFaultIsReported) {
    struct Case {
        const char* what;
        // Called with the root of the copy; it must change files through write() or the helpers
        // over it, or the change stays for the following cases.
        std::function<void(const fs::path&)> plant;
        const char* reported;  // a fragment of the problem line
    };
    const Case cases[] = {
        {"a key the code names, missing in one language",
         [](const fs::path& r) {
             editJson(r / "assets/Localization/zh-TW.json",
                      [](eng::Json& t) { t.erase("Popup/S_GROWL_INCR_REPUTATION"); });
         },
         "\"Popup/S_GROWL_INCR_REPUTATION\" is missing in zh-TW.json"},
        {"a misspelt key literal in the code",
         [](const fs::path& r) {
             // The text files keep the right key and only the code changes. The expected fragment
             // ends at the colon after the file name, so the rest of the line is left open.
             replaceIn(r / "game/core/GameManagerRules.cpp", "\"Popup/S_GROWL_INCR_REPUTATION\"",
                       "\"Popup/S_GROWL_INCR_REPUTATON\"");
         },
         "game/core/GameManagerRules.cpp:"},
        {"a bare pop-up key of the content, missing",
         [](const fs::path& r) {
             // The file is new, so undoing removes it. The literal has no group in front, yet the
             // problem names it under "Character/".
             write(r / "content/scenes/planted_scene.cpp", "const char* line = \"S_CHAR_MSG_PLAYER_DIED\";\n");
         },
         "\"Character/S_CHAR_MSG_PLAYER_DIED\" is missing"},
        {"a key built at run time from an enumeration value, missing",
         [](const fs::path& r) {
             // The code holds only the prefix "S_ZODIAC_DESC_"; the check has to arrive at the
             // full key from the value Leo, written LEO in the key.
             editJson(r / "assets/Localization/en.json", [](eng::Json& t) { t.erase("S_ZODIAC_DESC_LEO"); });
         },
         "GameManager::getZodiacSignDesc(Leo): text key \"S_ZODIAC_DESC_LEO\" is missing in en.json"},
        {"a family prefix with no text at all",
         [](const fs::path& r) {
             // Here the prefix itself is wrong, so no text begins with it; the report shows the
             // open ending as a star.
             replaceIn(r / "game/core/GameManagerRules.cpp", "\"S_ZODIAC_DESC_\"", "\"S_ZODIAK_DESC_\"");
         },
         "\"S_ZODIAK_DESC_*\" is missing"},
        {"other parameters in one language",
         [](const fs::path& r) {
             // The English text also uses {[1]}, so a translation with {[0]} alone differs from
             // it.
             editJson(r / "assets/Localization/zh-TW.json",
                      [](eng::Json& t) { t.set("Popup/S_GROWL_LEARN_A_MAGIC", eng::Json("學會了{[0]}！")); });
         },
         "\"Popup/S_GROWL_LEARN_A_MAGIC\" has other parameters than in en.json"},
        {"a text showing more parameters than its call gives",
         [](const fs::path& r) {
             // The reverse of the case above: the texts stay and the call loses its second
             // argument. Parameters count from 0, so one argument fills {[0]} and leaves {[1]}
             // without a value.
             replaceIn(r / "game/model/Item.cpp", "{magic->name(), std::to_string(magic->level)}", "{magic->name()}");
         },
         "\"Popup/S_GROWL_LEARN_A_MAGIC\" shows the parameter {[1]} in en.json but is given 1 argument(s)"},
        {"a nested key tag naming no text",
         [](const fs::path& r) {
             // Both languages get the same text, so they agree with each other and the nested key
             // is what is left to report.
             for (const char* f : {"en.json", "zh-TW.json"})
                 editJson(r / "assets/Localization" / f,
                          [](eng::Json& t) { t.set("S_NO_DATA", eng::Json("{[S_NO_SUCH_TEXT]}")); });
         },
         "nested key \"S_NO_SUCH_TEXT\" is missing"},
        {"a misspelt handler written into a button",
         [](const fs::path& r) {
             replaceIn(r / "content/templates/hud_templates.cpp", "\"doCloseTutorialPanel\"",
                       "\"doCloseTutorialPanell\"");
         },
         "handler \"doCloseTutorialPanell\" is declared by no component"},
        {"a misspelt handler passed through a helper that makes the button",
         [](const fs::path& r) {
             replaceIn(r / "content/templates/hud_templates.cpp", "\"doShowJournal\"", "\"doShowJurnal\"");
         },
         "handler \"doShowJurnal\" is declared by no component"},
        {"a misspelt handler bound to an event",
         [](const fs::path& r) {
             replaceIn(r / "content/templates/dialog_templates.cpp", "bind(root.get(), \"doClick\")",
                       "bind(root.get(), \"doClik\")");
         },
         "handler \"doClik\""},
        {"a handler whose declaration went away",
         [](const fs::path& r) {
             // The button in the templates still sends the old name; only the declaration in the
             // status bar is replaced.
             replaceIn(r / "game/scene/MyStatusBar.hpp", "ENG_MSG(doCloseTutorialPanel)", "ENG_MSG(doShowItems)");
         },
         "handler \"doCloseTutorialPanel\" is declared by no component"},
        {"an area naming an unknown species",
         [](const fs::path& r) { replaceIn(r / "assets/Data/map_area_data.json", "\"Medusa\"", "\"Medussa\""); },
         "map_area_data.json: Earth_1: unknown species \"Medussa\""},
        {"a species row under an unknown name",
         [](const fs::path& r) { replaceIn(r / "assets/Data/monsters_data.json", "\"Treant\"", "\"Treeant\""); },
         "monsters_data.json: Treeant: unknown species \"Treeant\""},
        {"a row named after a range marker of its enumeration",
         [](const fs::path& r) { replaceIn(r / "assets/Data/magics_data.json", "\"Fireball\"", "\"NEGATIVE_BEGIN\""); },
         "magics_data.json: NEGATIVE_BEGIN: unknown magic \"NEGATIVE_BEGIN\""},
        {"a quest enemy of no species",
         [](const fs::path& r) {
             editJson(r / "assets/Data/quests_data.json", [](eng::Json& t) {
                 eng::Json enemies = eng::Json::array();
                 // Quest enemies are listed by number here, unlike the area data, which names its
                 // species; the number is what the problem line repeats.
                 enemies.push(eng::Json(150));
                 t["Q_Wolf_Den"].set("enemies", enemies);
             });
         },
         "Q_Wolf_Den.enemies: unknown species 150"},
        {"a species with an unknown skill number",
         [](const fs::path& r) {
             editJson(r / "assets/Data/monsters_data.json", [](eng::Json& t) { t["Treant"]["skill"].at(0) = eng::Json(99); });
         },
         "Treant.skill: unknown skill 99"},
        {"an item needing an unknown attribute",
         [](const fs::path& r) { replaceIn(r / "assets/Data/items_data.json", "\"Regen_Hp\"", "\"Regen_Hpp\""); },
         "Holy_Grail.attr: unknown attribute Regen_Hpp"},
        {"a town trading unknown goods",
         [](const fs::path& r) { replaceIn(r / "assets/Data/cities_data.json", "\"Coconut\"", "\"Coconutt\""); },
         "City_1.goods_type: unknown goods \"Coconutt\""},
        {"a story line naming a missing text",
         [](const fs::path& r) {
             replaceIn(r / "assets/Data/story_data.json", "\"S_STORY_BEGIN_1\"", "\"S_STORY_BEGIN_9\"");
         },
         "story_data.json: Begin.messages: text key \"Story/S_STORY_BEGIN_9\" is missing"},
        {"a counted story block longer than its texts",
         [](const fs::path& r) {
             // The texts of a counted block end in a number, so a count of 5 asks for a key ending
             // in _5, which no text has.
             editJson(r / "assets/Data/story_data.json", [](eng::Json& t) { t["The_End_Peace"].set("count", eng::Json(5)); });
         },
         "\"Story/S_STORY_END_PEACE_5\" is missing"},
        {"a real written without a point where other rows have one",
         [](const fs::path& r) {
             // The edit is made to Fireball but the problem falls on Icicle: once one row holds
             // 2.5, the whole number 180 in the same column stands out as written without a point.
             editJson(r / "assets/Data/magics_data.json", [](eng::Json& t) { t["Fireball"].set("effect", eng::Json(2.5)); });
         },
         "magics_data.json: Icicle.effect: 180 is written without a point where other rows write a real"},
        {"a broken table",
         [](const fs::path& r) { write(r / "assets/Data/goods_data.json", "{\"Apple\": "); },
         "assets/Data/goods_data.json: not a JSON object"},
        {"a quest's line without its text in one language",
         [](const fs::path& r) {
             // The message key carries the quest's name in capitals, Q_LOST_LAMB, while the name
             // key in the next case keeps it as Q_Lost_Lamb.
             editJson(r / "assets/Localization/zh-TW.json", [](eng::Json& t) { t.erase("Quest/S_QUEST_Q_LOST_LAMB_MSG_1"); });
         },
         "text key \"Quest/S_QUEST_Q_LOST_LAMB_MSG_1\" is missing in zh-TW.json"},
        {"a story quest without its name",
         [](const fs::path& r) {
             editJson(r / "assets/Localization/en.json", [](eng::Json& t) { t.erase("Quest/S_QUEST_NAME_Q_Lost_Lamb"); });
         },
         "Q_Lost_Lamb: quest name \"Quest/S_QUEST_NAME_Q_Lost_Lamb\" is missing in en.json"},
        {"a map file's line without its text",
         [](const fs::path& r) {
             // Matching an existing field and writing it back with another behind it adds a line
             // to that object without parsing the map.
             replaceIn(r / "assets/Maps/Map1Scene.json", "\"nameKey\": \"S_CHAR_NAME_FEMALE_1\"",
                       "\"nameKey\": \"S_CHAR_NAME_FEMALE_1\", \"questUncompletedMsg\": \"S_CHAR_MSG_NEVER_WRITTEN\"");
         },
         "Map1Scene.json: object \"Villager Ann\".questUncompletedMsg: text key \"Character/S_CHAR_MSG_NEVER_WRITTEN\" is missing"},
        {"a teacher's line without its paid line",
         [](const fs::path& r) {
             // For a teacher the check also wants the displayed key with _PAID at its end:
             // S_CHAR_MSG_PLAYER_DEAD asks for S_CHAR_MSG_PLAYER_DEAD_PAID as well.
             replaceIn(r / "assets/Maps/Map1Scene.json", "\"nameKey\": \"S_CHAR_NAME_FEMALE_1\"",
                       "\"nameKey\": \"S_CHAR_NAME_FEMALE_1\", \"type\": \"Teacher\", \"displayMessage\": \"S_CHAR_MSG_PLAYER_DEAD\"");
         },
         "text key \"Character/S_CHAR_MSG_PLAYER_DEAD_PAID\" is missing"},
        {"a conversation line of the characters without its text",
         [](const fs::path& r) {
             editJson(r / "assets/Localization/en.json", [](eng::Json& t) { t.erase("Quest/S_QUEST_MSG_ACCEPT_1P"); });
         },
         "conversation line \"Quest/S_QUEST_MSG_ACCEPT_1P\" is missing in en.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets the same copy, since copy() makes it only once per fixture; copying the
        // tree for each row would be far slower.
        c.plant(copy());
        assetcheck::Report report = assetcheck::checkTree(copy());
        // Undone before the expectation, as the report already holds all that is compared, so the
        // next case starts from the unchanged files whatever the outcome.
        undoWrites();
        // Only the expected fragment is required; one fault may raise further problems without
        // failing the case. The whole report is printed when the fragment is absent.
        EXPECT_NE(joined(report.problems).find(c.reported), std::string::npos) << joined(report.problems);
    }
}

TEST_F(AssetCheckTest, ATemplateBindingItsOwnTargetToAnUnansweredOperationIsReported) {
    const std::string key = "Assets/templates/AssetCheckProbe.template";
    // The probe is registered in the running program rather than written to a file: checkTree has
    // to build it and look at the objects that come out.
    eng::TemplateRegistry::add(key, [] {
        auto root = eng::GameObject::makeDetached("Probe", true);
        root->add<MyStatusBar>();
        eng::GameObject* close = eng::create("Button Close", &root->transform(), true);
        auto& btn = close->add<MyButton>();
        // The target is the probe's own root, which carries only the status bar, so whether the
        // handler is answered can be decided from the template alone.
        btn.targetObject = root.get();
        btn.targetMethodName = "doOkay";  // declared by the alert dialog, not by the bar
        // The counterpart with a handler the bar does answer; it shows that the check does not
        // simply report every button.
        auto& fine = eng::create("Button Intro", &root->transform(), true)->add<MyButton>();
        fine.targetObject = root.get();
        fine.targetMethodName = "doShowIntroTutorial";
        return root;
    });
    assetcheck::Report report = assetcheck::checkTree(sourceRoot());
    // The registry is shared by the whole program, so the probe's builder is replaced by one that
    // yields nothing and the built templates are dropped, lest the planted fault reach later
    // tests.
    eng::TemplateRegistry::add(key, [] { return std::unique_ptr<eng::GameObject>(); });
    eng::TemplateRegistry::clearBuilt();
    std::string problems = joined(report.problems);
    // The problem gives the path down to the button, so two buttons in one template can be told
    // apart.
    EXPECT_NE(problems.find("template " + key + ": Probe/Button Close: button sends \"doOkay\" to Probe"), std::string::npos)
        << problems;
    EXPECT_EQ(problems.find("doShowIntroTutorial"), std::string::npos) << problems;
}

TEST_F(AssetCheckTest, AHandlerNamePassedOnByALambdaIsNoCrash) {
    // The name search once took the lambda's empty name and ran out of memory looking for it.
    write(copy() / "content/templates/LambdaHelper.cpp",
          "void build(Button& b) {\n"
          "    auto wire = [&](const char* handler) { b.targetMethodName = handler; };\n"
          "    wire(\"doNothingAtAll\");\n"
          "}\n");
    assetcheck::Report report = assetcheck::checkTree(copy());
    // Passing means more than not crashing: "doNothingAtAll" goes through a lambda, not a named
    // helper, and must raise no problem.
    EXPECT_TRUE(report.ok()) << joined(report.problems);
}

TEST_F(AssetCheckTest, AKeyNamedOnlyInACommentAsksNothing) {
    // One key sits in a line comment and one in a block comment, so both kinds have to be skipped
    // when literals are gathered.
    write(copy() / "game/core/CommentOnly.hpp", "// shows \"Popup/S_GROWL_NEVER_SHIPPED\"\n/* \"S_ALERT_NOR_THIS\" */\n");
    assetcheck::Report report = assetcheck::checkTree(copy());
    EXPECT_TRUE(report.ok()) << joined(report.problems);
}

}  // namespace
