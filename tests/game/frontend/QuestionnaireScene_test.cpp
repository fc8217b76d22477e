// The new game's dream on its real scene: the narration's pace, the name prompt's refusals and
// trimming, the face and sign choices with their frames, the answers' staggered reveal and the
// number stored for a text wherever it stood, the Chinese numbering, and the white ending that only
// a tap after its label leaves, handing six answers to the home.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/screen.hpp"
#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/QuestionnaireScene.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "tests/flows/QuestionnaireSupport.hpp"

using namespace eng;
namespace dream = flows::dream;

namespace {

// A new game's dream in the given language, its scene started.
struct Dream {
    // Each Dream runs its own app, but GameData, the language and QuestionnaireScene::Instance are
    // shared by the whole process, so only the newest Dream may be used.
    TestApp app;
    explicit Dream(const char* language = "en") {
        // The game data and language are set before the scene loads, so that it starts from them
        // and not from what an earlier test left.
        GameData::reset();
        UserPref::setLanguageCode(language);
        app.loadScene("QuestionnaireScene");
        app.step(1);
    }
    QuestionnaireScene* s() const { return QuestionnaireScene::Instance; }
    std::string centerText() const { return s()->centerMsg->gameObject().get<Text>()->text; }
    std::string textOf(const GameObject* g) const { return g->get<Text>()->text; }
    float alphaOf(GameObject* g) const { return MyUtils::getOpacity(g); }
    // Gives an empty string when there is no growl, when it is hidden or when it has no text
    // object, so a comparison with a message also checks that it is visible.
    std::string growlText() const {
        const GrowlMessage* g = s()->growlDlg.get();
        return g && g->gameObject().activeSelf() && g->textObj ? g->textObj->get<Text>()->text : std::string();
    }
    bool untilTyped(TextTyper* t) {
        // A typer that has not begun is not typing either, so its text must also be non-empty. The
        // result is false if that takes over 10 seconds.
        return app.runUntil([t] { return !t->isTyping() && !t->fullText().empty(); }, 10);
    }
    // Through the name, the face (index 0) and the sign (Aries) to the first question's answers.
    bool toFirstQuestion() {
        if (!dream::toNamePrompt(app)) return false;
        dream::enterName(app, "Robin");
        if (!dream::toFacePanel(app)) return false;
        dream::tap(app, dream::withParam(s()->chooseFacePanel.get(), 0));
        if (!dream::proceed(app) || !dream::toSignPanel(app)) return false;
        // Signs count from 1, so Aries is 1, while faces count from 0.
        dream::tap(app, dream::withParam(dream::signDisplay(), 1));
        return dream::proceed(app) && app.runUntil([this] { return s()->questionIdx == 1; }, 30);
    }
    // The answer object showing the text of answer number k of question q.
    GameObject* answerShowing(int q, int k) const {
        // The keys count from 1: q = 1 and k = 2 look up the string ending in "_1_A3".
        const std::string text = LocalizationManager::getString("Questionnaire/S_QUUESTIONNAIRE_" + std::to_string(q) +
                                                                "_A" + std::to_string(k + 1));
        for (const auto& a : s()->answerObjs) {
            const std::string& shown = a->get<Text>()->text;
            // The shown text has a number in front, so only its end is compared. The length is
            // checked first because the unsigned subtraction would wrap on a shorter text.
            if (shown.size() >= text.size() && shown.compare(shown.size() - text.size(), text.size(), text) == 0)
                return a.get();
        }
        return nullptr;
    }
};

TEST(QuestionnaireScene, EachNarrationFollowsTwoSecondsAfterTheLineBeforeIsTypedAndThePromptAfterTheSecond) {
    Dream d;
    ASSERT_NE(d.s(), nullptr);
    EXPECT_EQ(d.s()->state, 0);
    // Nothing shows but the empty narration: every panel, the book and the masks are hidden.
    for (GameObject* g : {d.s()->chooseFacePanel.get(), d.s()->chooseZodiacSignPanel.get(), d.s()->bookObj.get(),
                          d.s()->question.get(), d.s()->btnSubmit.get(), d.s()->btnProceed.get(),
                          d.s()->lblProceed.get(), d.s()->whiteMask.get()})
        EXPECT_FALSE(g->activeSelf()) << g->name();
    EXPECT_FALSE(d.s()->signTemplateBlock->activeSelf());
    // 1.9 seconds is just short of the two-second pause, and the 0.2 that follow take it just
    // past; the same pair brackets the second line below.
    d.app.advance(1.9);
    EXPECT_EQ(d.centerText(), "");
    d.app.advance(0.2);
    TextTyper* typer = d.s()->centerMsg.get();
    EXPECT_TRUE(typer->isTyping());
    EXPECT_EQ(typer->fullText(), LocalizationManager::getString("Story/S_STORY_DREAM_1"));
    ASSERT_TRUE(d.untilTyped(typer));
    d.app.advance(1.9);
    EXPECT_EQ(typer->fullText(), LocalizationManager::getString("Story/S_STORY_DREAM_1"));
    d.app.advance(0.2);
    EXPECT_EQ(typer->fullText(), LocalizationManager::getString("Story/S_STORY_DREAM_2"));
    ASSERT_TRUE(d.untilTyped(typer));
    // The typed second line alone must not open the prompt; toNamePrompt() then runs on until it
    // shows.
    EXPECT_FALSE(d.s()->isShowingPrompt());
    ASSERT_TRUE(dream::toNamePrompt(d.app));
    EXPECT_EQ(d.s()->state, 3);
}

TEST(QuestionnaireScene, ANameIsTrimmedAndNeedsTwoCharactersElseTheGrowlShowsAndThePromptStays) {
    struct Case {
        const char* typed;
        const char* kept;  // none: refused
    };
    // Length is counted in characters, not bytes: the lone ideograph has three bytes and is
    // refused, while two of them pass. Trimming comes before the count, so " a " is one character.
    // The alphabet is cut after its 20th letter, t.
    const Case cases[] = {
        {" a ", nullptr},
        {"\xE3\x80\x80\xE6\x9D\x8E\xE3\x80\x80", nullptr},  // one ideograph between full-width spaces
        {"   ", nullptr},
        {" ab ", "ab"},
        {"\xE6\x9D\x8E\xE5\x9B\x9B", "\xE6\x9D\x8E\xE5\x9B\x9B"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},  // 20 at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new scene for each case, since an accepted name moves the story on.
        Dream d;
        ASSERT_TRUE(dream::toNamePrompt(d.app));
        MyPromptDialog* prompt = d.s()->promptDlg.get();
        // With no cancel button, a valid name is the only way out of the prompt.
        EXPECT_FALSE(prompt->btnCancel->activeSelf());
        const int errorsBefore = d.app.audio().playCount("error_sound");
        dream::enterName(d.app, c.typed);
        // Long enough for the next narration, which an accepted name starts after half a second,
        // so a refused name has to show that nothing moved.
        d.app.advance(0.6);
        if (!c.kept) {
            EXPECT_TRUE(d.s()->isShowingPrompt());
            EXPECT_EQ(d.growlText(), "A name needs at least 2 characters.");
            EXPECT_EQ(d.app.audio().playCount("error_sound"), errorsBefore + 1);
            EXPECT_EQ(d.s()->state, 3);  // the next step waits
            EXPECT_EQ(d.centerText(), LocalizationManager::getString("Story/S_STORY_DREAM_2"));
            d.app.input().key(Key::Escape);
            d.app.advance(0.5);
            EXPECT_TRUE(d.s()->isShowingPrompt()) << "Escape closed the prompt";
            // A refused text must not reach the game data, not even untrimmed.
            EXPECT_NE(GameData::Instance->playerName, c.typed);
            continue;
        }
        EXPECT_FALSE(d.s()->isShowingPrompt());
        EXPECT_EQ(GameData::Instance->playerName, c.kept);
        // The next narration, half a second on, greets the player by the name just given.
        EXPECT_EQ(d.s()->state, 4);
        EXPECT_NE(d.s()->centerMsg->fullText().find(c.kept), std::string::npos) << d.s()->centerMsg->fullText();
    }
}

TEST(QuestionnaireScene, ProceedShowsOnlyAfterAFaceOrSignIsChosenAndAnotherChoiceOnlyMovesTheFrame) {
    Dream d;
    ASSERT_TRUE(dream::toNamePrompt(d.app));
    dream::enterName(d.app, "Robin");
    ASSERT_TRUE(d.app.runUntil([&] { return d.s()->chooseFacePanel->activeSelf(); }, 30));
    GameObject* face2 = dream::withParam(d.s()->chooseFacePanel.get(), 1);
    GameObject* face4 = dream::withParam(d.s()->chooseFacePanel.get(), 3);
    ASSERT_TRUE(face2 && face4);
    d.app.step(1);
    EXPECT_LT(d.alphaOf(face2->child("Image")), 0.1f);  // fading in
    // The face's fade ends within about a second, after which both the block and its picture are
    // opaque.
    d.app.advance(1.05);
    EXPECT_FLOAT_EQ(d.alphaOf(face2), 1);
    EXPECT_FLOAT_EQ(d.alphaOf(face2->child("Image")), 1);
    EXPECT_FALSE(d.s()->btnProceed->activeSelf());
    EXPECT_FALSE(d.s()->faceSelectedBorder->activeSelf());

    dream::tap(d.app, face2);
    // The parameter of the tapped face becomes the stored index, so the second face stores 1.
    EXPECT_EQ(GameData::Instance->playerCharIdx, 1);
    EXPECT_TRUE(d.s()->faceSelectedBorder->activeSelf());
    EXPECT_EQ(d.s()->faceSelectedBorder->transform().position(), face2->transform().position());
    EXPECT_NEAR(d.alphaOf(d.s()->faceSelectedBorder.get()), 0.588f, 1e-4f);
    d.app.advance(0.55);
    // The button's background stops at 0.4 while its label reaches full opacity, so a fade that
    // treated both alike would fail one of these checks.
    EXPECT_NEAR(d.alphaOf(d.s()->btnProceed.get()), 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(d.alphaOf(d.s()->btnProceed->child("Text")), 1);
    dream::tap(d.app, face4);
    EXPECT_EQ(GameData::Instance->playerCharIdx, 3);
    EXPECT_EQ(d.s()->faceSelectedBorder->transform().position(), face4->transform().position());
    // Read right after the tap: a restarted fade would show here as an opacity below 0.4.
    EXPECT_NEAR(d.alphaOf(d.s()->btnProceed.get()), 0.4f, 1e-4f) << "the proceed button faded in again";

    dream::tap(d.app, d.s()->btnProceed.get());
    // The faces are still fading out: one tapped now changes nothing and brings no second proceed
    // button, whose tap would run the sign step early and let the narration after it pass over it.
    dream::tap(d.app, face2);
    EXPECT_EQ(GameData::Instance->playerCharIdx, 3);
    d.app.advance(0.55);
    EXPECT_FALSE(d.s()->btnProceed->activeSelf());
    EXPECT_FALSE(d.s()->chooseFacePanel->activeSelf());
    EXPECT_EQ(d.s()->state, 5);  // narration 4 follows 2 s after proceeding
    // With the 0.55 seconds already spent this makes 2.05, just past the pause before narration 4.
    d.app.advance(1.5);
    EXPECT_EQ(d.s()->centerMsg->fullText(), LocalizationManager::getString("Story/S_STORY_DREAM_4"));

    // The twelve signs in three rows of four, from the left of the middle, in the zodiac's order.
    ASSERT_TRUE(dream::toSignPanel(d.app));
    GameObject* display = dream::signDisplay();
    const float halfW = float(Screen::width()) / 2, halfH = float(Screen::height()) / 2;
    // The number follows from the place as row * 4 + col + 1: Sagittarius in row 2, column 0 is 9,
    // and Pisces in row 2, column 3 is 12. The corners and row starts are enough to show a wrong
    // step or order.
    const struct {
        const char* name;
        int sign, col, row;
    } signs[] = {{"Aries", 1, 0, 0}, {"Cancer", 4, 3, 0}, {"Leo", 5, 0, 1}, {"Sagittarius", 9, 0, 2}, {"Pisces", 12, 3, 2}};
    for (const auto& sg : signs) {
        SCOPED_TRACE(sg.name);
        GameObject* block = display->child(sg.name);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(dream::withParam(display, sg.sign), block);
        // Columns are 240 apart and rows 80, going down: Pisces stands at halfW - 460 + 720 =
        // halfW + 260 and halfH - 160.
        EXPECT_FLOAT_EQ(block->transform().position().x, halfW - 460 + 240 * float(sg.col));
        EXPECT_FLOAT_EQ(block->transform().position().y, halfH - 80 * float(sg.row));
        EXPECT_EQ(d.textOf(block->child("Text")), GameManager::getZodiacSignName(Const::ZodiacSign(sg.sign)));
        EXPECT_EQ(block->child("Image")->get<Image>()->sprite->name,
                  GameManager::getZodiacSignSprite(Const::ZodiacSign(sg.sign)));
        // Only the block's own background is dimmed; its picture stays opaque.
        EXPECT_NEAR(d.alphaOf(block), 0.4f, 1e-4f);
        EXPECT_FLOAT_EQ(d.alphaOf(block->child("Image")), 1);
    }
    EXPECT_EQ(display->children().size(), 13u);  // the signs and the frame
    EXPECT_FALSE(d.s()->btnProceed->activeSelf());
    // Two choices in a row: the later one must win in both the stored sign and the frame's place.
    dream::tap(d.app, display->child("Leo"));
    dream::tap(d.app, display->child("Aries"));
    EXPECT_EQ(GameData::Instance->playerZodiacSign, Const::ZodiacSign::Aries);
    // The sign's frame sits 26 to the left of and 12 above the block's position, unlike the face's
    // frame, which shares the position of its face.
    const Vec3 framed = display->child("Aries")->transform().position() + Vec3{-26, 12, 0};
    EXPECT_EQ(d.s()->signSelectedBorder->transform().position(), framed);
    EXPECT_NEAR(d.alphaOf(d.s()->signSelectedBorder.get()), 0.784f, 1e-4f);
    ASSERT_TRUE(dream::proceed(d.app));
    d.app.advance(0.55);
    EXPECT_FALSE(d.s()->chooseZodiacSignPanel->activeSelf());
}

TEST(QuestionnaireScene, AnswersIgnoreClicksWhileTheyFadeInAndStoreTheNumberOfTheTextWhereverItStood) {
    Dream d;
    ASSERT_TRUE(d.toFirstQuestion());
    EXPECT_EQ(d.app.audio().playCount("book_shut_sound"), 1);
    EXPECT_TRUE(d.s()->bookObj->activeSelf());
    // Gathers where the third answer stood in each question, to show at the end that the order
    // changes.
    std::set<int> placesOfTheThird;
    for (int q = 1; q <= QuestionnaireScene::QUESTION_COUNT; ++q) {
        SCOPED_TRACE(q);
        ASSERT_TRUE(d.app.runUntil([&] { return d.s()->questionIdx == q; }, 30));
        // The four texts are the question's four answers, numbered by place, each once.
        std::set<int> carried;
        for (int i = 0; i < 4; ++i) {
            GameObject* a = d.s()->answerObjs[size_t(i)].get();
            EXPECT_EQ(d.textOf(a).rfind(std::to_string(i + 1) + ". ", 0), 0u) << d.textOf(a);
            // The button's parameter is the answer's own number, independent of the place that the
            // visible "1. " to "4. " counts.
            carried.insert(a->get<MyButton>()->targetMethodParam);
        }
        EXPECT_EQ(carried, (std::set<int>{0, 1, 2, 3}));
        GameObject* first = d.s()->answerObjs[0].get();
        // The first answer is visible while the fourth is still hidden, which catches the
        // staggered reveal in the middle, when taps must be ignored.
        ASSERT_TRUE(d.app.runUntil([&] { return first->activeSelf(); }, 10));
        EXPECT_TRUE(d.s()->bAnimating);
        EXPECT_FALSE(d.s()->answerObjs[3]->activeSelf());
        dream::tap(d.app, first);  // still fading in: nothing happens
        EXPECT_EQ(d.s()->selecetdIndex, -1);
        EXPECT_FALSE(d.s()->btnSubmit->activeSelf());
        ASSERT_TRUE(d.app.runUntil([&] { return !d.s()->bAnimating; }, 2));
        EXPECT_TRUE(d.s()->answerObjs[3]->activeSelf());

        // Index 2 is the third text of the language file, found by its words because its place
        // varies.
        GameObject* third = d.answerShowing(q, 2);
        ASSERT_NE(third, nullptr);
        for (int i = 0; i < 4; ++i)
            if (d.s()->answerObjs[size_t(i)].get() == third) placesOfTheThird.insert(i);
        // Must be a different answer from the third, so the second place is used when the third
        // text stands first.
        GameObject* other = third == first ? d.s()->answerObjs[1].get() : first;
        // Another answer is chosen first, so the checks below also prove that its colour goes back
        // to normal and its number is replaced.
        dream::tap(d.app, other);
        dream::tap(d.app, third);
        EXPECT_EQ(d.s()->selecetdIndex, 2);
        for (const auto& a : d.s()->answerObjs) {
            const Color c = a->get<Text>()->color;
            const Color want = a.get() == third ? QuestionnaireScene::SELECTED_COLOR : QuestionnaireScene::NORMAL_COLOR;
            // Opacity is set to 1 on both sides because only the red, green and blue are meant to
            // differ between chosen and unchosen.
            EXPECT_EQ(Color(c.r, c.g, c.b, 1), Color(want.r, want.g, want.b, 1)) << a->name();
        }
        ASSERT_TRUE(d.s()->btnSubmit->activeSelf());
        dream::tap(d.app, d.s()->btnSubmit.get());
        EXPECT_FALSE(d.s()->btnSubmit->activeSelf());
        // The stored number is 2 even where the text stood first or last; storing the place would
        // fail as soon as the order differs.
        EXPECT_EQ(d.s()->answerList.back(), 2);
        // The choice is cleared on submitting, so the next question starts with nothing chosen.
        EXPECT_EQ(d.s()->selecetdIndex, -1);
    }
    EXPECT_EQ(d.s()->answerList, std::vector<int>(6, 2));
    // If the text never moved, the number checks above could not tell an answer's number from its
    // place.
    EXPECT_GT(placesOfTheThird.size(), 1u) << "the third text stood in the same place every time";
    // The book closes with narration 6.
    ASSERT_TRUE(d.app.runUntil([&] { return d.s()->centerMsg->fullText() == LocalizationManager::getString("Story/S_STORY_DREAM_6"); }, 5));
    d.app.advance(0.2);
    EXPECT_FALSE(d.s()->bookObj->activeSelf());
}

TEST(QuestionnaireScene, InChineseTheAnswersAreNumberedWithTheFullWidthStopAndKeepTheirSize) {
    Dream d("zh-TW");
    ASSERT_TRUE(d.toFirstQuestion());
    for (int i = 0; i < 4; ++i) {
        const Text* t = d.s()->answerObjs[size_t(i)]->get<Text>();
        // The escaped bytes are the full-width stop in UTF-8. It follows the digit directly, where
        // the English numbering has a full stop and a space.
        EXPECT_EQ(t->text.rfind(std::to_string(i + 1) + "\xEF\xBC\x8E", 0), 0u) << t->text;
        EXPECT_FALSE(t->bestFit);
    }
    // This second scene replaces the first as QuestionnaireScene::Instance, so d is not used from
    // here on.
    Dream e("en");
    ASSERT_TRUE(e.toFirstQuestion());
    EXPECT_TRUE(e.s()->answerObjs[0]->get<Text>()->bestFit);
}

TEST(QuestionnaireScene, OnlyATapAfterTheClosingLabelLeavesAndTheHomeGetsTheSixAnswers) {
    Dream d;
    ASSERT_TRUE(d.toFirstQuestion());
    // These are places on the screen, not answer numbers. Which number each place holds is not
    // known here, so the test later checks only the range and that the same list is handed over.
    const std::vector<int> places{3, 2, 1, 0, 3, 2};
    for (int q = 1; q <= 6; ++q) {
        ASSERT_TRUE(dream::toQuestion(d.app, q));
        ASSERT_TRUE(dream::answerAt(d.app, places[size_t(q - 1)]));
    }
    ASSERT_TRUE(d.app.runUntil([&] { return d.s()->state == 19; }, 30));
    EXPECT_TRUE(d.app.log().contains("face: 0, sign: Aries")) << d.app.log().tail(20);
    EXPECT_TRUE(d.s()->whiteMask->activeSelf());
    // Partway through the ending: the narration has already faded out while the white is still
    // coming in, hence a range for the mask and not an exact opacity.
    d.app.advance(2.1);
    EXPECT_EQ(d.app.audio().playCount("questionnaire_ending_sound"), 1);
    EXPECT_LT(d.alphaOf(&d.s()->centerMsg->gameObject()), 0.01f);
    EXPECT_GT(d.alphaOf(d.s()->whiteMask.get()), 0.3f);
    EXPECT_LT(d.alphaOf(d.s()->whiteMask.get()), 0.9f);
    // Taps in the white before the label do nothing.
    for (int i = 0; i < 3; ++i) {
        // The mask is the very object that leaves the scene when tapped later, so these early taps
        // test the timing and not the target.
        dream::tap(d.app, d.s()->whiteMask.get());
        d.app.advance(0.5);
        EXPECT_EQ(d.app.currentScene(), "QuestionnaireScene");
    }
    EXPECT_FALSE(d.s()->lblProceed->activeSelf());
    ASSERT_TRUE(dream::toClosingLabel(d.app));
    EXPECT_EQ(d.textOf(d.s()->lblProceed.get()), LocalizationManager::getString("Questionnaire/S_TAP_TO_WAKE_UP"));
    // A copy, because the scene object and its list go away once the home scene loads.
    const std::vector<int> answers = d.s()->answerList;
    ASSERT_EQ(answers.size(), 6u);
    for (int a : answers) EXPECT_TRUE(a >= 0 && a <= 3) << a;

    // The point is worked out while the mask still exists and is used for both halves of the tap.
    const Vec2 at = MyUtils::getRectArea(d.s()->whiteMask.get()).center();
    // The press and the release are sent by hand in separate frames, to show that the release is
    // what leaves.
    d.app.input().press(at);
    d.app.step(1);
    EXPECT_EQ(d.app.currentScene(), "QuestionnaireScene") << "a press is not yet a release";
    d.app.input().release(at);
    d.app.step(1);
    // The answers must be in TempData by the frame of the release, before the home scene loads and
    // can look for them.
    ASSERT_TRUE(TempData::Instance()->answerList.has_value());
    EXPECT_EQ(*TempData::Instance()->answerList, answers);
    EXPECT_EQ(eng::SceneTransition::instance().effect(), "Transitions/blinds");
    // The transition takes some time, so the home scene is awaited for up to 3 seconds instead of
    // being expected at once.
    ASSERT_TRUE(d.app.runUntil([&] { return d.app.currentScene() == "HomeScene"; }, 3));
}

}  // namespace
