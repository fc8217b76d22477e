// The typewriter: pieces of three units in English and one otherwise, each a frame plus the pause
// apart with the typing sound; the pause kept; nothing at all on an inactive object; a growing UI
// text kept in view; a text mesh showing only its newest lines; the whole text at once (with its
// callback every time); and a character outside the basic plane never shown by half.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/codec/utf.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {

struct TyperFixture : ::testing::Test {
    TestApp app;
    // The text shown at each typing sound, i.e. after each step.
    std::vector<std::string> steps;
    std::function<std::string()> shownNow;
    GameObject* canvas = nullptr;

    TyperFixture() {
        UserPref::setLanguageCode("en", true);
        canvas = uitest::canvas();
        SoundManager::setListener([this](const std::string& name, bool) {
            if (name == "text_typing_sound" && shownNow) steps.push_back(shownNow());
        });
    }
    ~TyperFixture() override { SoundManager::setListener({}); }

    // A UI text typer; its box (when given) is a panel of that size.
    TextTyper& uiTyper(Vec2 box = {0, 0}, bool bResize = false) {
        GameObject* panel = uitest::element(canvas, "Viewport", {0, 0, box.x > 0 ? box.x : 300, box.y > 0 ? box.y : 200});
        uiRectOf(*panel)->setPivot({0, 1});
        GameObject* g = create("Text", &panel->transform(), true);
        g->setActive(false);
        uiRectOf(*g)->setLayout({0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        auto& text = g->add<Text>();
        text.fontSize = 20;
        auto& t = g->add<TextTyper>();
        if (box.x > 0) t.displayPanel = panel;
        t.bResizeObject = bResize;
        g->setActive(true);
        shownNow = [&text] { return text.text; };
        return t;
    }

    // Steps until the typer has stopped (at most 10 s of frames).
    void typeAll(TextTyper& t) { ASSERT_TRUE(app.runUntil([&] { return !t.isTyping(); }, 10.0)); }
};

TEST_F(TyperFixture, EnglishTypesThreeUnitsAStepOtherLanguagesOne) {
    struct Case {
        std::string language;
        std::string message;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"en", "abcdefghij", {"abc", "abcdef", "abcdefghi", "abcdefghij"}},
        {"zh-TW", "你好嗎", {"你", "你好", "你好嗎"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        UserPref::setLanguageCode(c.language, true);
        TextTyper& t = uiTyper();
        int finished = 0;
        t.onFinishCB = [&] { ++finished; };
        steps.clear();
        t.begin(c.message, -1);
        typeAll(t);
        EXPECT_EQ(steps, c.shown);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(t.textComp->text, c.message);
    }
}

TEST_F(TyperFixture, EachStepTakesAFrameAndThePauseAndANonPositivePauseKeepsTheLast) {
    TextTyper& t = uiTyper();
    EXPECT_FLOAT_EQ(t.letterPause, TextTyper::DEFAULT_LETTER_INTERVAL);
    t.begin("abcdefghi", 0.5f);
    t.begin("abcdefghi", -1);  // restarts with the same pause
    EXPECT_EQ(t.textComp->text, "abc") << "the first piece shows at once";
    app.advance(0.4);
    EXPECT_EQ(t.textComp->text, "abc");
    app.advance(0.2);
    EXPECT_EQ(t.textComp->text, "abcdef") << "0.5 s kept from the earlier begin";
    t.begin("xyz", 0);
    EXPECT_FLOAT_EQ(t.letterPause, 0.5f);
}

TEST_F(TyperFixture, AnInactiveObjectShowsNothingAndNeverCallsBack) {
    TextTyper& t = uiTyper();
    int finished = 0;
    t.onFinishCB = [&] { ++finished; };
    t.textComp->text = "old";
    t.gameObject().setActive(false);
    t.begin("hello", -1);
    app.advance(2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(t.textComp->text, "");
    EXPECT_TRUE(steps.empty());
}

TEST_F(TyperFixture, StopKeepsTheTextClearEmptiesItAndDisplayFullCallsBackEveryTime) {
    TextTyper& t = uiTyper();
    int finished = 0;
    t.onFinishCB = [&] { ++finished; };
    t.begin("abcdefghijkl", -1);
    app.step(2);
    t.stop();
    const std::string kept = t.textComp->text;
    app.advance(1);
    EXPECT_EQ(t.textComp->text, kept);
    EXPECT_EQ(finished, 0) << "a stopped typer does not call back";
    t.displayFull();
    EXPECT_EQ(t.textComp->text, "abcdefghijkl");
    t.displayFull();
    EXPECT_EQ(finished, 2);
    t.clear();
    EXPECT_EQ(t.textComp->text, "");
    EXPECT_EQ(finished, 2);
}

TEST_F(TyperFixture, AGrowingUiTextTakesItsHeightAndKeepsItsNewestLineInTheBox) {
    TextTyper& t = uiTyper({200, 50}, true);
    EXPECT_FLOAT_EQ(t.maxHeight, 50);
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "word" + std::to_string(i) + " ";
    t.begin(longText, -1);
    typeAll(t);
    UiRect* rt = uiRectOf(t.gameObject());
    const float h = MyUtils::getActualHeight(&t.gameObject());
    ASSERT_GT(h, 50) << "the text outgrows its box";
    EXPECT_FLOAT_EQ(rt->size().y, h);
    EXPECT_FLOAT_EQ(rt->localPosition.y, h - 50) << "moved up so its bottom line sits in the box";
    // A new message starts again at the top.
    t.begin("short", -1);
    EXPECT_FLOAT_EQ(rt->localPosition.y, 0);
}

TEST_F(TyperFixture, ATextMeshShowsOnlyAsManyOfItsNewestLinesAsItsBoxHolds) {
    // One line's height of this mesh.
    GameObject* probe = create("Probe");
    auto& pm = probe->add<MeshText>();
    pm.characterSize = 0.1f;
    pm.text = "A";
    const float lineH = pm.bounds().size().y;
    ASSERT_GT(lineH, 0);

    GameObject* box = uitest::element(canvas, "Box", {0, 0, 1000, 3 * lineH}, false);
    GameObject* g = create("Message");
    g->setActive(false);
    auto& mesh = g->add<MeshText>();
    mesh.characterSize = 0.1f;
    auto& t = g->add<TextTyper>();
    t.displayPanel = box;
    g->setActive(true);
    shownNow = [&mesh] { return mesh.text; };
    t.begin("one\ntwo\nthree\nfour\nfive", -1);
    typeAll(t);
    EXPECT_EQ(mesh.text, "three\nfour\nfive");
    EXPECT_EQ(steps.front(), "one") << "short text shows whole";

    // A line longer than the box wraps to its width, and the newest three lines stay.
    uiRectOf(*box)->setSizeDelta({10 * pm.bounds().size().x, 3 * lineH});
    GameObject* g2 = create("Wrapped");
    g2->setActive(false);
    auto& mesh2 = g2->add<MeshText>();
    mesh2.characterSize = 0.1f;
    auto& t2 = g2->add<TextTyper>();
    t2.displayPanel = box;
    g2->setActive(true);
    t2.begin("aa bb cc dd ee ff gg hh ii jj", -1);
    typeAll(t2);
    size_t lines = 1;
    for (char ch : mesh2.text) lines += ch == '\n';
    EXPECT_EQ(lines, 3u) << mesh2.text;
    EXPECT_EQ(mesh2.text.substr(mesh2.text.size() - 2), "jj") << "the newest words stay";
    EXPECT_LT(mesh2.bounds().size().x, 10 * pm.bounds().size().x + 1e-4f);
}

// A character outside the basic plane is two units: a piece that would end between them takes
// both, so no step ever shows half a character.
TEST_F(TyperFixture, ACharacterOutsideTheBasicPlaneIsNeverShownByHalf) {
    const std::string face = "\xF0\x9F\x98\x80";  // U+1F600
    struct Case {
        std::string language;
        std::string message;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"zh-TW", "a" + face + "b", {"a", "a" + face, "a" + face + "b"}},
        {"en", "ab" + face + "cd", {"ab" + face, "ab" + face + "cd"}},
        {"en", "abc" + face + face, {"abc", "abc" + face + face}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + " " + c.message);
        UserPref::setLanguageCode(c.language, true);
        TextTyper& t = uiTyper();
        steps.clear();
        t.begin(c.message, -1);
        typeAll(t);
        EXPECT_EQ(steps, c.shown);
        for (const std::string& s : steps) EXPECT_TRUE(utf::decode(s).has_value()) << "valid UTF-8 at every step";
    }
}

}  // namespace
