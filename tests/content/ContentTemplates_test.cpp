// Content on its own (this program links no other test's templates): every template it registers
// builds, holds no drawn part outside the UI, and comes alive without a warning; the layout
// vocabulary puts each named value where the UI rectangle expects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/ui_dsl.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {

// Warnings and errors logged since the last clear, one per line.
std::string complaints(const LogCapture& log) {
    std::string out;
    for (const auto& l : log.lines())
        if (l.level >= Log::Warning) out += l.text + "\n";
    return out;
}

// Paths of objects that draw a UI graphic but are no UI element (the graphic has no rectangle).
void graphicsOutsideUi(const GameObject& g, const std::string& path, std::vector<std::string>& out) {
    if (!g.transform().isUi() && !g.getAll<Graphic>().empty()) out.push_back(path);
    for (const auto& ch : g.children()) graphicsOutsideUi(*ch, path + "/" + ch->name(), out);
}

}  // namespace

// In each shipped language, so that every text a template translates exists in both.
class ContentTemplates : public ::testing::TestWithParam<const char*> {};

TEST_P(ContentTemplates, EveryRegisteredTemplateBuildsAndComesAliveWithoutAWarning) {
    TestApp app;
    LocalizationTable::instance().setLanguage(GetParam());
    GameObject* canvas = uitest::canvas("UICanvas");
    const std::vector<std::string> keys = TemplateRegistry::keys();
    // One from each builder file, so that a file that stops registering is noticed.
    for (const char* expected :
         {"Assets/templates/Common/AlertDialog.template", "Assets/templates/Dialog/JournalDialog.template",
          "Assets/templates/StatusBar.template", "Assets/templates/Tooltip.template",
          "Assets/templates/StoryProcessor.template", "Assets/templates/Flash Panel.template",
          "Assets/templates/ButtonTemplate.template", "Assets/templates/TownPortal.template", "templates/Indicator",
          "Assets/templates/Item Image Panel.template"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), expected), keys.end()) << expected;

    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        app.log().clear();
        LoadStatus status = LoadStatus::Failed;
        const GameObject* proto = TemplateRegistry::get(key, &status);
        ASSERT_EQ(status, LoadStatus::Ok);
        ASSERT_NE(proto, nullptr);
        std::vector<std::string> misplaced;
        graphicsOutsideUi(*proto, proto->name(), misplaced);
        EXPECT_TRUE(misplaced.empty()) << "drawn outside the UI: " << misplaced.front();

        GameObject* live = instantiate(*proto, proto->transform().isUi() ? &canvas->transform() : nullptr);
        ASSERT_NE(live, nullptr);
        app.step(2);
        // A placed door, key, trigger or puzzle piece gets its guid from the map; alone it says it
        // lacks one.
        std::string lacking;
        for (const char* kind : {"/MapDoor.template", "/MapKey.template", "/MapTrigger.template"})
            if (key.ends_with(kind)) lacking = "door's guid or pairKeyGuid is empty!\n";
        if (key.ends_with("/PuzzleObject.template")) lacking = "there is no guid!\n";
        // The portal keeper asks its town whether its portal may open; alone it is in none.
        if (key.ends_with("/Portal_Keeper.template")) lacking = "cannot get the city data! currZone: Unknown\n";
        EXPECT_EQ(complaints(app.log()), lacking);
        destroy(live);
        app.step();
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ContentTemplates, ::testing::Values("en", "zh-TW"));

TEST(ContentLayout, EachNamedValueLandsWhereTheRectangleTakesIt) {
    TestApp app;  // a 1136 x 640 screen
    GameObject* canvas = uitest::canvas();
    struct Case {
        const char* name;
        ui::Place where;
        Rect expected;  // screen pixels from the lower-left corner
    };
    const std::vector<Case> cases = {
        {"fill", ui::Fill, {0, 0, 1136, 640}},
        {"fill but for 10 px each side", ui::Span{.size = {-20, 0}}, {10, 0, 1116, 640}},
        {"band along the bottom, raised",
         ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Bottom, .pos = {0, 40},
                  .size = {0, 60}},
         {0, 40, 1136, 60}},
        {"left column, pivot on its left edge",
         ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::TopLeft, .pivot = ui::Left, .size = {300, 0}},
         {0, 0, 300, 640}},
        {"pinned in the middle", ui::Pin{.size = {96, 96}}, {520, 272, 96, 96}},
        {"pinned in a corner by its own corner",
         ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .pos = {-8, -8}, .size = {40, 40}},
         {1088, 592, 40, 40}},
        {"anchor and pivot apart",
         ui::Pin{.anchor = ui::Bottom, .pivot = ui::BottomLeft, .pos = {10, 20}, .size = {180, 56}},
         {578, 20, 180, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = ui::child(*canvas, c.name, c.where);
        EXPECT_EQ(uiRectOf(*g)->worldRect(), c.expected);
    }
    EXPECT_EQ(complaints(app.log()), "");

    // An object that is no UI element has no rectangle to set: said, and left as it was.
    GameObject* world = create("World Thing");
    ui::place(*world, ui::Fill);
    EXPECT_TRUE(app.log().contains("cannot place an object that is no UI element: World Thing", Log::Warning));
    EXPECT_EQ(uiRectOf(*world), nullptr);
}
