#pragma once
// The new game's dream answered as a player does it, by taps and typed keys: the name typed into
// the prompt and confirmed, a face and a sign picked and proceeded from, each of the six questions
// answered by tapping an answer and then the submit button, and, once the closing label shows, a
// tap that wakes the player in the home. Each stage is a step of its own, for the tests that stop
// in between; each answers false when what it waits for does not come in time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/testing/test_app.hpp"
#include "game/core/Const.hpp"
#include "game/frontend/QuestionnaireScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace flows {

namespace dream {

inline QuestionnaireScene* scene() { return QuestionnaireScene::Instance; }

// A press and a release a frame apart in the middle of g, as a finger taps it.
inline void tap(eng::TestApp& app, const eng::GameObject* g) {
    const eng::Vec2 at = MyUtils::getRectArea(g).center();
    app.input().press(at);
    app.step(1);
    app.input().release(at);
    app.step(1);
}

// Active in the hierarchy and at least that opaque.
inline bool shown(eng::GameObject* g, float alpha = 1) {
    return g && g->activeInHierarchy() && MyUtils::getOpacity(g) >= alpha - 0.001f;
}

// The child of panel whose button carries param.
inline eng::GameObject* withParam(eng::GameObject* panel, int param) {
    if (!panel) return nullptr;
    for (const auto& c : panel->children()) {
        const MyButton* b = c->get<MyButton>();
        if (b && b->targetMethodParam == param) return c.get();
    }
    return nullptr;
}

inline eng::GameObject* signDisplay() {
    return scene() && scene()->chooseZodiacSignPanel ? scene()->chooseZodiacSignPanel->child("Display Panel") : nullptr;
}

// The name prompt up and settled.
inline bool toNamePrompt(eng::TestApp& app) {
    return app.runUntil([] { return scene() && scene()->isShowingPrompt() && !scene()->promptDlg->isAnimating(); }, 30);
}

// Typed into the prompt and confirmed by its button.
inline void enterName(eng::TestApp& app, const std::string& typed) {
    app.input().type(typed);
    app.step(1);
    tap(app, scene()->promptDlg->btnOkay.get());
}

// A panel up with its items faded in.
inline bool toFacePanel(eng::TestApp& app) {
    if (!app.runUntil([] { return scene() && scene()->chooseFacePanel->activeSelf(); }, 30)) return false;
    app.advance(1.05);
    return true;
}
inline bool toSignPanel(eng::TestApp& app) {
    if (!app.runUntil([] { return scene() && scene()->chooseZodiacSignPanel->activeSelf(); }, 30)) return false;
    app.advance(1.05);
    return true;
}

// The proceed button tapped once it has faded in.
inline bool proceed(eng::TestApp& app) {
    if (!app.runUntil([] { return shown(scene()->btnProceed.get(), 0.4f); }, 2)) return false;
    tap(app, scene()->btnProceed.get());
    return true;
}

// Question q (1 to 6) typed and its four answers all faded in.
inline bool toQuestion(eng::TestApp& app, int q) {
    if (!app.runUntil([q] { return scene() && scene()->questionIdx == q && !scene()->bAnimating; }, 30)) return false;
    app.advance(1.0);
    return true;
}

// The answer at place (0 to 3, top to bottom) tapped, then submit.
inline bool answerAt(eng::TestApp& app, int place) {
    tap(app, scene()->answerObjs[size_t(place)].get());
    if (!app.runUntil([] { return shown(scene()->btnSubmit.get()); }, 1)) return false;
    tap(app, scene()->btnSubmit.get());
    return true;
}

// The white ending with its closing label shown.
inline bool toClosingLabel(eng::TestApp& app) {
    return app.runUntil([] { return scene() && scene()->bLeavable && shown(scene()->lblProceed.get()); }, 60);
}

}  // namespace dream

struct QuestionnaireChoices {
    int face = 2;  // the face button's index
    Const::ZodiacSign sign = Const::ZodiacSign::Sagittarius;
    // The place (0 to 3, top to bottom) of the answer tapped for each question.
    std::vector<int> answerPlaces{0, 1, 2, 3, 0, 1};
    // Told "name_prompt", "face_panel", "sign_panel", "question" (the first, its answers all shown) and
    // "white_ending" (the closing label shown) when the dream stands there.
    std::function<void(std::string_view stage)> atStage;
    // Filled: the numbers handed to the home, in question order.
    std::vector<int> handedOver;
};

// From the start of "QuestionnaireScene" into "HomeScene", until the home has started; false at the first stage that does not
// come in time.
inline bool answerQuestionnaire(eng::TestApp& app, const std::string& name, QuestionnaireChoices& choices) {
    using namespace dream;
    auto at = [&](std::string_view stage) {
        if (choices.atStage) choices.atStage(stage);
    };
    if (!toNamePrompt(app)) return false;
    at("name_prompt");
    enterName(app, name);
    if (!toFacePanel(app)) return false;
    at("face_panel");
    tap(app, withParam(scene()->chooseFacePanel.get(), choices.face));
    if (!proceed(app) || !toSignPanel(app)) return false;
    at("sign_panel");
    tap(app, withParam(signDisplay(), int(choices.sign)));
    if (!proceed(app)) return false;
    for (int q = 1; q <= QuestionnaireScene::QUESTION_COUNT; ++q) {
        if (!toQuestion(app, q)) return false;
        if (q == 1) at("question");
        const int place = q <= int(choices.answerPlaces.size()) ? choices.answerPlaces[size_t(q - 1)] : 0;
        if (!answerAt(app, place)) return false;
    }
    if (!toClosingLabel(app)) return false;
    at("white_ending");
    choices.handedOver = scene()->answerList;
    tap(app, scene()->lblProceed.get());
    // The home has started: it has made the first monsters of the answers.
    return app.runUntil(
        [&] {
            const MyScene* home = app.currentScene() == "HomeScene" ? MyScene::getCurrScene() : nullptr;
            return home && home->started();
        },
        3);
}

inline bool answerQuestionnaire(eng::TestApp& app, const std::string& name) {
    QuestionnaireChoices choices;
    return answerQuestionnaire(app, name, choices);
}

}  // namespace flows
