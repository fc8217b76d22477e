// The templates of the full-screen processors a game scene opens: the conversation player, the card
// duel, the gained-monster presentation and the egg hatching. Each root covers its parent (the
// scene stretches it over the canvas) with a dim layer that takes the taps; the card duel's
// stand-in names itself in a label until it has its own art.
#include "content/templates/ProcessorTemplates.hpp"
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/AnimationComponents.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyButton.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/HatchEggProcessor.hpp"
#include "game/screens/ProcessorStandIns.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

template <class P>
std::unique_ptr<eng::GameObject> buildProcessor(const char* name, const char* caption) {
    auto root = ui::root(name, ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 170)});
    // The caption in a band along the bottom edge.
    const ui::Span band{
        .anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Bottom, .pos = {0, 40}, .size = {0, 60}};
    ui::label(*root, {.fontSize = 28}, band).text = caption;
    root->add<P>();
    return root;
}

// One speaker's panel of the conversation: the portrait in its top corner (its pivot in the middle,
// so the partner's mirrored face stays in place), the name plate beside it and the dialogue box
// along the bottom, whose text grows downwards from the top of its clipped viewport and is typed.
eng::GameObject* speakerPanel(eng::GameObject& root, const char* name, bool bRight, TextTyper*& typer) {
    const eng::Vec2 corner = bRight ? ui::BottomRight : ui::BottomLeft;
    eng::GameObject* panel = ui::child(
        root, name, ui::Pin{.anchor = corner, .pivot = corner, .pos = {bRight ? -16.0f : 16.0f, 16}, .size = {548, 460}},
        false);
    const float side = bRight ? -1.0f : 1.0f;
    const eng::Vec2 top = bRight ? ui::TopRight : ui::TopLeft;
    eng::GameObject* img = ui::child(*panel, "Image", ui::Pin{.anchor = top, .pos = {side * 128, -128}, .size = {256, 256}});
    ui::image(*img, {.raycastTarget = false});
    eng::GameObject* plate = ui::child(
        *panel, "Name", ui::Pin{.anchor = top, .pivot = top, .pos = {side * 270, -210}, .size = {260, 44}});
    ui::image(*plate, {.color = MyColor::darkblue, .raycastTarget = false});
    ui::label(*plate, {.fontSize = 24, .color = MyColor::yellow});

    eng::GameObject* box = ui::child(
        *panel, "Dialogue",
        ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Bottom, .size = {0, 180}});
    ui::image(*box, {.color = eng::Color::fromBytes(24, 36, 60, 235), .raycastTarget = false});
    eng::GameObject* scroll = ui::child(*box, "Scrollable Panel", ui::Span{.size = {-28, -24}});
    ui::image(*scroll, {.color = MyColor::transparent});
    auto& sv = scroll->add<eng::ScrollView>();
    sv.movement = eng::ScrollView::Move::Clamped;
    eng::GameObject* viewport = ui::child(*scroll, "Viewport", ui::Span{.pivot = ui::TopLeft});
    viewport->add<eng::RectClip>();
    eng::GameObject* text = ui::child(
        *viewport, "Text", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::TopLeft, .size = {0, 0}});
    ui::text(*text, {.fontSize = 24, .align = eng::TextAnchor::UpperLeft, .color = MyColor::white});
    sv.content = eng::uiRectOf(*text);
    sv.viewport = eng::uiRectOf(*viewport);
    typer = &text->add<TextTyper>();
    typer->displayPanel = viewport;
    typer->bResizeObject = true;
    box->setActive(false);
    return panel;
}

// A button of the conversation: its label is the child "Text"; a click sends op (with param) to
// the processor.
eng::GameObject* storyButton(eng::GameObject& parent, eng::GameObject& root, const char* name, const char* op,
                             int param, const ui::Place& where) {
    eng::GameObject* b = ui::child(parent, name, where);
    ui::image(*b, {.color = MyColor::darkblue});
    ui::button(*b, &root, op).targetMethodParam = param;
    ui::label(*b, {.fontSize = 24, .color = MyColor::white});
    return b;
}

// The conversation player: a dim screen, the player's panel at the bottom left and the partner's at
// the bottom right, the accept and decline buttons in the middle and the quiz's four answers above
// them.
std::unique_ptr<eng::GameObject> buildStoryProcessor() {
    auto root = ui::root("StoryProcessor", ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 120)});
    auto& sp = root->add<StoryProcessor>();
    TextTyper* left = nullptr;
    TextTyper* right = nullptr;
    sp.leftCharObj = speakerPanel(*root, "Left Char", false, left);
    sp.rightCharObj = speakerPanel(*root, "Right Char", true, right);
    sp.tt1 = left;
    sp.tt2 = right;

    eng::GameObject* resp = ui::child(*root, "Response Panel", ui::Pin{.pos = {0, 150}, .size = {420, 64}}, false);
    sp.btnAccept = storyButton(*resp, *root, "Accept Button", "doAccept", 0,
                               ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .size = {200, 56}});
    sp.btnDeny = storyButton(*resp, *root, "Deny Button", "doDeny", 0,
                             ui::Pin{.anchor = ui::Right, .pivot = ui::Right, .size = {200, 56}});
    sp.respPanel = resp;

    eng::GameObject* answers = ui::child(*root, "Answer Panel", ui::Pin{.pos = {0, 150}, .size = {520, 260}}, false);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Answer Button " + std::to_string(i + 1);
        storyButton(*answers, *root, name.c_str(), "doAnswer", i,
                    ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, -8.0f - 64.0f * float(i)}, .size = {500, 56}});
    }
    sp.answerPanel = answers;
    return root;
}

// The gained-monster presentation: a dim screen with a slowly turning, pulsing glow behind the
// monster's picture, the message band below it and the row of stars under that. The whole screen
// is the click area that moves on.
std::unique_ptr<eng::GameObject> buildGainMonsterProcessor() {
    auto root = ui::root("GainMonsterProcessor", ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 200)});
    auto& gm = root->add<GainMonsterProcessor>();
    eng::GameObject* area = ui::child(*root, "Click Area", ui::Fill);
    ui::image(*area, {.color = eng::Color::fromBytes(0, 0, 0, 0)});
    ui::button(*area, root.get(), "onClick");

    eng::GameObject* bg = ui::child(*root, "BG", ui::Pin{.pos = {0, 60}, .size = {520, 520}});
    ui::image(*bg, {.color = eng::Color::fromBytes(255, 222, 107, 90), .raycastTarget = false});
    auto& pulse = bg->add<MyScaleChanger>();
    pulse.bSmooth = true;
    pulse.scale1 = 1.1f;
    pulse.scale2 = 0.9f;
    pulse.interval = 1;
    bg->add<MyRotater>();
    gm.bg = bg;

    eng::GameObject* img = ui::child(*root, "Monster Image", ui::Pin{.pos = {0, 60}, .size = {256, 256}});
    ui::image(*img, {.raycastTarget = false});
    auto& breathe = img->add<MyScaleChanger>();
    breathe.bSmooth = true;
    breathe.scale1 = 1.05f;
    breathe.scale2 = 0.95f;
    gm.monsterImg = img;

    eng::GameObject* msg = ui::child(*root, "Message Panel", ui::Pin{.pos = {0, -140}, .size = {640, 60}});
    ui::image(*msg, {.color = MyColor::darkblue, .raycastTarget = false});
    ui::label(*msg, {.fontSize = 30, .color = MyColor::white});
    gm.messageObj = msg;

    eng::GameObject* score = ui::child(*root, "Score Panel", ui::Pin{.pos = {0, -220}, .size = {400, 60}});
    gm.scorePanel = score;
    eng::GameObject* star = ui::child(*root, "Icon Star", ui::Pin{.size = {48, 48}});
    ui::image(*star, {.sprite = "icon_star", .color = MyColor::yellow, .raycastTarget = false});
    gm.iconStarTemplate = star;
    return root;
}

// The egg hatching: a dim screen with the egg in the middle, its frames turning as it shakes, and
// the white layer over everything that fades in at the end. The whole screen takes the taps, which
// do nothing.
std::unique_ptr<eng::GameObject> buildHatchEggProcessor() {
    auto root = ui::root("HatchEggProcessor", ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 200)});
    auto& hp = root->add<HatchEggProcessor>();
    eng::GameObject* area = ui::child(*root, "Click Area", ui::Fill);
    ui::image(*area, {.color = eng::Color::fromBytes(0, 0, 0, 0)});
    ui::button(*area, root.get(), "onClick").bPlaySound = false;

    eng::GameObject* egg = ui::child(*root, "Egg", ui::Pin{.pos = {0, 20}, .size = {200, 240}});
    ui::image(*egg, {.sprite = "egg_frame_1", .raycastTarget = false});
    auto& frames = egg->add<MyImageAnimation>();
    frames.interval = 0.2f;
    frames.mainFilename = "egg_frame_1";
    for (const char* f : {"egg_frame_1", "egg_frame_2", "egg_frame_3"}) frames.addSprite(MyUtils::getSpriteOrPlaceholder(f));
    hp.egg = egg;

    // Its caption above the egg.
    const ui::Span top{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::Top, .pos = {0, -120}, .size = {0, 60}};
    ui::label(*root, {.fontSize = 40, .color = MyColor::white}, top).text = "Hatching...";

    eng::GameObject* white = ui::child(*root, "White Mask", ui::Fill);
    ui::image(*white, {.color = eng::Color{1, 1, 1, 0}, .raycastTarget = false});
    hp.whiteMask = white;
    return root;
}

}  // namespace

void registerProcessorTemplates() {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("StoryProcessor"), buildStoryProcessor);
    TemplateRegistry::add(MyUtils::templateKey("CardGameProcessor"),
                          [] { return buildProcessor<CardGameProcessor>("CardGameProcessor", "Card duel"); });
    TemplateRegistry::add(MyUtils::templateKey("GainMonsterProcessor"), buildGainMonsterProcessor);
    TemplateRegistry::add(MyUtils::templateKey("HatchEggProcessor"), buildHatchEggProcessor);
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerProcessorTemplates();
    return true;
}();
}  // namespace
