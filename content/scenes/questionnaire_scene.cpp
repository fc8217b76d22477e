// The dream of a new game: the narration in the upper middle of a night sky; the four faces in a
// row below it; the twelve signs in three rows of four; the open book with its question, four
// answers and submit button; the proceed button at the bottom; the white mask over everything and
// the closing label on the white.
#include "content/scenes/MapSceneBuild.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"
#include "game/frontend/QuestionnaireScene.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/TextBehaviours.hpp"
#include "game/world/Player.hpp"

namespace {

const eng::Color kNight = eng::Color::fromBytes(14, 12, 30);
const eng::Color kDreamBlue = eng::Color::fromBytes(60, 70, 130);
const eng::Color kGold = eng::Color::fromBytes(240, 200, 90);
const eng::Color kLeather = eng::Color::fromBytes(96, 58, 34);
const eng::Color kParchment = eng::Color::fromBytes(248, 238, 214);

// A text that shows the localised text of key from its start.
eng::Text& keyedText(eng::GameObject& g, const char* key, const ui::TextStyle& style) {
    eng::Text& t = ui::text(g, style);
    g.add<AutoTranslateText>().stringKey = key;
    return t;
}

// The row of faces, each a button with its portrait in "Image"; the frame sits behind them, a
// little larger than a face, so it rims the chosen one.
void buildFacePanel(eng::GameObject& canvas, eng::GameObject* ctrl, QuestionnaireScene& scene) {
    eng::GameObject* panel = ui::child(canvas, "Choose Face Panel", ui::Fill, false);
    eng::GameObject* frame = ui::child(*panel, "Selected Border", ui::Pin{.size = {184, 184}});
    ui::image(*frame, {.color = kGold, .raycastTarget = false});
    const int faces = int(Player::FACE_SPRITE_NAMES.size());
    for (int i = 0; i < faces; ++i) {
        const std::string name = "Face " + std::to_string(i + 1);
        const float x = (float(i) - float(faces - 1) / 2) * 200;
        eng::GameObject* face = ui::child(*panel, name.c_str(), ui::Pin{.pos = {x, -80}, .size = {160, 160}});
        ui::image(*face, {.color = kDreamBlue});
        ui::button(*face, ctrl, "doChooseFace").targetMethodParam = i;
        eng::GameObject* img = ui::child(*face, "Image", ui::Pin{.size = {140, 140}});
        eng::Image& portrait = ui::image(*img, {.raycastTarget = false});
        portrait.sprite = MyUtils::getSpriteFromSheet(Player::FACE_SPRITE_NAMES[size_t(i)], "face_atlas");
    }
    scene.chooseFacePanel = panel;
    scene.faceSelectedBorder = frame;
}

// The signs are made by the scene from the template, under "Display Panel"; the template (its
// left-top corner is its place) shows the sign's icon and name on a dark plate.
void buildSignPanel(eng::GameObject& canvas, eng::GameObject* ctrl, QuestionnaireScene& scene) {
    eng::GameObject* panel = ui::child(canvas, "Choose Zodiac Sign Panel", ui::Fill, false);
    eng::GameObject* display = ui::child(*panel, "Display Panel", ui::Fill);
    eng::GameObject* frame = ui::child(*display, "Selected Border", ui::Pin{.pivot = ui::TopLeft, .size = {252, 88}});
    ui::image(*frame, {.color = kGold, .raycastTarget = false});
    eng::GameObject* block = ui::child(*panel, "Sign Template", ui::Pin{.pivot = ui::TopLeft, .size = {200, 64}});
    ui::image(*block, {.color = kDreamBlue});
    ui::button(*block, ctrl, "doChooseZodiacSign");
    eng::GameObject* icon = ui::child(*block, "Image", ui::Pin{.anchor = ui::Left, .pos = {34, 0}, .size = {52, 52}});
    ui::image(*icon, {.raycastTarget = false});
    eng::Text& name = ui::label(*block, {.fontSize = 24, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white},
                                ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::TopRight, .pivot = ui::Right,
                                         .size = {-72, 0}});
    name.bestFit = true;  // the longest names on one line
    name.minSize = 14;
    name.maxSize = 24;
    scene.chooseZodiacSignPanel = panel;
    scene.signSelectedBorder = frame;
    scene.signTemplateBlock = block;
}

// The open book: a leather cover with two pages and the fold between them; the question and the
// answers are written over it in ink.
void buildBook(eng::GameObject& canvas, eng::GameObject* ctrl, QuestionnaireScene& scene) {
    eng::GameObject* book = ui::child(canvas, "Book", ui::Pin{.size = {1000, 580}}, false);
    ui::image(*book, {.color = kLeather});
    for (float side : {-1.0f, 1.0f}) {
        eng::GameObject* page = ui::child(*book, side < 0 ? "Left Page" : "Right Page",
                                          ui::Pin{.pos = {side * 240, 0}, .size = {470, 540}});
        ui::image(*page, {.color = kParchment, .raycastTarget = false});
    }
    eng::GameObject* fold = ui::child(*book, "Fold", ui::Pin{.size = {8, 540}});
    ui::image(*fold, {.color = eng::Color::fromBytes(170, 150, 120), .raycastTarget = false});
    scene.bookObj = book;

    eng::GameObject* q = ui::child(canvas, "Question", ui::Pin{.pos = {0, 170}, .size = {900, 150}}, false);
    eng::Text& qt = ui::text(*q, {.fontSize = 28, .align = eng::TextAnchor::MiddleCenter,
                                  .color = QuestionnaireScene::NORMAL_COLOR});
    qt.wrap = true;
    q->add<TextTyper>();
    scene.question = q;

    for (int i = 0; i < QuestionnaireScene::ANSWER_COUNT; ++i) {
        const std::string name = "Answer " + std::to_string(i + 1);
        eng::GameObject* a =
            ui::child(canvas, name.c_str(), ui::Pin{.pos = {0, 50 - 72 * float(i)}, .size = {860, 60}}, false);
        eng::Text& t = ui::text(*a, {.fontSize = 26, .align = eng::TextAnchor::MiddleLeft,
                                     .color = QuestionnaireScene::NORMAL_COLOR});
        t.raycastTarget = true;  // the text itself takes the click
        t.bestFit = true;
        t.minSize = 14;
        t.maxSize = 26;
        ui::button(*a, ctrl, "doSelectAnswer").targetMethodParam = i;
        scene.answerObjs[size_t(i)] = a;
    }

    eng::GameObject* submit = ui::child(canvas, "Submit Button", ui::Pin{.pos = {330, -245}, .size = {200, 52}}, false);
    ui::image(*submit, {.color = QuestionnaireScene::SELECTED_COLOR});
    ui::button(*submit, ctrl, "doSubmit");
    eng::GameObject* label = ui::child(*submit, "Text", ui::Fill);
    keyedText(*label, "Questionnaire/S_SUBMIT", {.fontSize = 24, .color = MyColor::white});
    scene.btnSubmit = submit;
}

const bool registered = [] {
    eng::SceneRegistry::add(62, "QuestionnaireScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(kNight);
        eng::GameObject& canvas = SceneParts::addCanvas();
        eng::GameObject* ctrl = nullptr;
        auto& scene = map_scene_build::addSceneController<QuestionnaireScene>(canvas, ctrl);

        eng::GameObject* msg = ui::child(
            canvas, "Center Message",
            ui::Span{.anchorMin = ui::Left, .anchorMax = ui::Right, .pos = {0, 150}, .size = {-200, 200}});
        ui::text(*msg, {.fontSize = 30, .color = MyColor::white}).wrap = true;
        scene.centerMsg = &msg->add<TextTyper>();

        buildFacePanel(canvas, ctrl, scene);
        buildSignPanel(canvas, ctrl, scene);
        buildBook(canvas, ctrl, scene);

        eng::GameObject* proceed = ui::child(canvas, "Proceed Button", ui::Pin{.pos = {0, -272}, .size = {240, 56}}, false);
        ui::image(*proceed, {.color = MyColor::white});
        ui::button(*proceed, ctrl, "doProceed");
        eng::GameObject* pt = ui::child(*proceed, "Text", ui::Fill);
        keyedText(*pt, "Questionnaire/S_PROCEED", {.fontSize = 26, .color = MyColor::white});
        scene.btnProceed = proceed;

        eng::GameObject* white = ui::child(canvas, "White Mask", ui::Fill, false);
        ui::image(*white, {.color = MyColor::white});
        scene.whiteMask = white;

        eng::GameObject* lbl = ui::child(canvas, "Proceed Label", ui::Pin{.pos = {0, -200}, .size = {900, 60}}, false);
        keyedText(*lbl, "Questionnaire/S_TAP_TO_WAKE_UP", {.fontSize = 30, .color = QuestionnaireScene::NORMAL_COLOR});
        scene.lblProceed = lbl;

        SceneParts::withoutMapParts(scene);
        scene.bgmName = "dream_bgm";
        ctrl->setActive(true);
    });
    return true;
}();

}  // namespace
