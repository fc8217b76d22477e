// The templates of the full-screen processors a game scene opens: the conversation player, the card
// duel, the gained-monster presentation and the egg hatching. Each root covers its parent (the
// scene stretches it over the canvas) with a dim layer that takes the taps.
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
#include "game/screens/CardGameProcessor.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/HatchEggProcessor.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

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
    typer = &typedScrollText(*box, 24, {28, 24});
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

// A text of the duel that shows the localised text of key.
eng::Text& duelText(eng::GameObject& g, const char* key, int size, eng::Color color) {
    eng::Text& t = ui::text(g, {.fontSize = size, .color = color});
    g.add<AutoTranslateText>().stringKey = key;
    return t;
}

// The card duel: a green table over the whole screen (a tap on it drops the choice), the title and
// the two scores in the top-right corner, the cards' panel with its origin in the top-left corner (the
// opponent's hand along the top, the player's along the bottom), the submit button and the marker
// over the chosen card, and the draw banner across the middle. A card is an element-coloured face
// with its monster's picture and a row of power stars along its bottom.
std::unique_ptr<eng::GameObject> buildCardGameProcessor() {
    auto root = ui::root("CardGameProcessor", ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(24, 70, 44, 235)});
    ui::button(*root, root.get(), "doClickMask").bPlaySound = false;
    auto& cg = root->add<CardGameProcessor>();

    eng::GameObject* title =
        ui::child(*root, "Title", ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .pos = {-20, -20}, .size = {260, 50}});
    duelText(*title, "Popup/S_CARD_GAME_TITLE", 34, MyColor::yellow).shadow = true;
    auto score = [&](const char* name, const char* key, float y) {
        eng::GameObject* row =
            ui::child(*root, name, ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .pos = {-20, y}, .size = {260, 44}});
        eng::GameObject* cap = ui::child(*row, "Caption", ui::Span{.anchorMax = ui::Top, .pivot = ui::Left});
        duelText(*cap, key, 24, MyColor::white);
        eng::GameObject* num = ui::child(*row, "Score", ui::Span{.anchorMin = ui::Bottom, .pivot = ui::Left});
        ui::text(*num, {.fontSize = 32, .color = MyColor::yellow}).text = "0";
        return num;
    };
    cg.lblOppScore = score("Opponent Score", "Popup/S_CARD_GAME_OPPONENT", -80);
    cg.lblPlayerScore = score("Player Score", "Popup/S_CARD_GAME_PLAYER", -128);

    eng::GameObject* panel = ui::child(*root, "Display Panel", ui::Span{.pivot = ui::TopLeft});
    cg.displayPanel = panel;

    eng::GameObject* card = ui::child(
        *root, "Card Template", ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .size = {150, 210}}, false);
    ui::image(*card, {.color = MyColor::white});
    ui::button(*card, root.get(), "doSelectCard").bPlaySound = false;
    auto& c = card->add<Card>();
    c.bgImg = card;
    eng::GameObject* pic = ui::child(*card, "Picture", ui::Pin{.pos = {0, 14}, .size = {120, 120}});
    ui::image(*pic, {.raycastTarget = false});
    c.monsterImg = pic;
    eng::GameObject* stars = ui::child(
        *card, "Star Panel", ui::Pin{.anchor = ui::Bottom, .pivot = ui::BottomLeft, .pos = {-70, 10}, .size = {140, 28}});
    c.starPanel = stars;
    eng::GameObject* star =
        ui::child(*stars, "Star", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .size = {28, 28}}, false);
    ui::image(*star, {.sprite = "icon_star", .color = MyColor::yellow, .raycastTarget = false});
    c.starTemplate = star;
    cg.cardTemplate = card;

    // The marker has a panel of its own laid over the cards' (each deal empties that one), so both
    // measure from the same corner.
    eng::GameObject* markerPanel = ui::child(*root, "Marker Panel", ui::Span{.pivot = ui::TopLeft});
    eng::GameObject* marker = ui::child(
        *markerPanel, "Indicator", ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .size = {90, 60}}, false);
    ui::image(*marker, {.sprite = "icon_finger", .color = MyColor::yellow, .raycastTarget = false});
    cg.indicator = marker;

    eng::GameObject* submit = ui::child(
        *root, "Submit Button", ui::Pin{.anchor = ui::Right, .pivot = ui::Right, .pos = {-60, -10}, .size = {200, 70}},
        false);
    ui::image(*submit, {.color = MyColor::darkblue});
    ui::button(*submit, root.get(), "doSubmit");
    eng::GameObject* submitText = ui::child(*submit, "Text", ui::Fill);
    duelText(*submitText, "Popup/S_CARD_GAME_SUBMIT", 28, MyColor::white);
    cg.btnSubmit = submit;

    eng::GameObject* draw = ui::child(*root, "Draw Banner", ui::Pin{.size = {420, 90}}, false);
    duelText(*draw, "Popup/S_CARD_GAME_DRAW", 56, MyColor::yellow).shadow = true;
    cg.lblDrawGame = draw;

    eng::GameObject* info = ui::child(*root, "Info Dialog", ui::Pin{.size = {400, 300}}, false);
    ui::image(*info, {.color = MyColor::darkblue});
    cg.infoDlg = info;
    return root;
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

TextTyper& typedScrollText(eng::GameObject& box, int fontSize, eng::Vec2 inset) {
    eng::GameObject* scroll = ui::child(box, "Scrollable Panel", ui::Span{.size = {-inset.x, -inset.y}});
    ui::image(*scroll, {.color = MyColor::transparent});
    auto& sv = scroll->add<eng::ScrollView>();
    sv.movement = eng::ScrollView::Move::Clamped;
    eng::GameObject* viewport = ui::child(*scroll, "Viewport", ui::Span{.pivot = ui::TopLeft});
    viewport->add<eng::RectClip>();
    eng::GameObject* text = ui::child(
        *viewport, "Text", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::TopLeft, .size = {0, 0}});
    ui::text(*text, {.fontSize = fontSize, .align = eng::TextAnchor::UpperLeft, .color = MyColor::white});
    sv.content = eng::uiRectOf(*text);
    sv.viewport = eng::uiRectOf(*viewport);
    TextTyper& typer = text->add<TextTyper>();
    typer.displayPanel = viewport;
    typer.bResizeObject = true;
    return typer;
}

void registerProcessorTemplates() {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("StoryProcessor"), buildStoryProcessor);
    TemplateRegistry::add(MyUtils::templateKey("CardGameProcessor"), buildCardGameProcessor);
    TemplateRegistry::add(MyUtils::templateKey("GainMonsterProcessor"), buildGainMonsterProcessor);
    TemplateRegistry::add(MyUtils::templateKey("HatchEggProcessor"), buildHatchEggProcessor);
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerProcessorTemplates();
    return true;
}();
}  // namespace
