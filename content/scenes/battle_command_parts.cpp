/*
 * Builds the battle's command widgets in two trees: a world canvas made here for what stands at a
 * monster, and the given screen canvas for the rest. The helpers create the widgets, bind clicks
 * by method name to the scene's object and store in the scene's fields the parts it shows, hides
 * or fills later. Sibling order decides what covers what, so the order of creation and the
 * setAsFirstSibling calls matter. A method name passed as text must match a message the scene
 * answers to.
 */
#include <cmath>

#include "content/scenes/BattleCommandParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/Const.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/TextBehaviours.hpp"

namespace BattleCommandParts {

namespace {

using eng::GameObject;

constexpr eng::Color PANEL = MyColor::darkblue;
// An alpha of 170 out of 255 lets about a third of what lies behind show through.
constexpr eng::Color DIM = eng::Color::fromBytes(0, 0, 0, 170);

// A label in white with a shadow, so it reads over any picture.
eng::Text& caption(GameObject& parent, const char* text, int size, const ui::Place& where = ui::Fill) {
    eng::Text& t = ui::label(parent, {.fontSize = size, .color = MyColor::white}, where);
    t.text = text;
    t.shadow = true;
    return t;
}

GameObject* box(GameObject& parent, const char* name, const ui::Place& where, eng::Color color, bool active = true,
                bool raycast = false) {
    // Raycasts are off unless asked for, so a plain decoration does not swallow taps meant for
    // what is under it.
    GameObject* g = ui::child(parent, name, where, active);
    ui::image(*g, {.color = color, .raycastTarget = raycast});
    return g;
}

// A button of the scene: a coloured rectangle with its caption; a click sends op to the scene.
GameObject* sceneButton(GameObject& parent, BattleScene& scene, const char* name, const char* text, const char* op,
                        const ui::Place& where, eng::Color color, bool active = true) {
    // Raycasts are on here because the rectangle itself has to catch the tap.
    GameObject* g = box(parent, name, where, color, active, true);
    ui::button(*g, &scene.gameObject(), op);
    caption(*g, text, 24);
    return g;
}

const eng::Sprite* guiSprite(const char* name) { return MyUtils::getSpriteFromSheet(name, Const::SPRITE_SHEET_GUI); }

// The ring's buttons: the action number, the picture's colour and where it stands around the
// monster (degrees, counter-clockwise from the right).
struct RingButton {
    const char* name;
    // Sent as the parameter of doClickActionButton, which all ring buttons share, so it alone
    // tells the scene which one was tapped.
    int action;
    eng::Color color;
    float angle;
};
// Neighbours stand 52 degrees apart, going both ways from Attack at the top. Seven such steps
// would make 364, so the gap at the bottom, between Rest at 246 and Talent at -66 (294), is 48.
// The order of the rows does not affect the places.
constexpr RingButton RING[] = {
    {"Attack", 2, eng::Color::fromBytes(200, 50, 50), 90},    {"Skill", 4, eng::Color::fromBytes(230, 120, 40), 38},
    {"Magic", 5, eng::Color::fromBytes(50, 120, 230), -14},   {"Talent", 7, eng::Color::fromBytes(150, 60, 220), -66},
    {"Capture", 6, eng::Color::fromBytes(210, 180, 40), 142}, {"Defend", 3, eng::Color::fromBytes(90, 110, 140), 194},
    {"Rest", 1, eng::Color::fromBytes(60, 160, 80), 246},
};
// Neighbouring middles end up about 122 to 132 px apart, so the 96 px buttons do not overlap; a
// smaller radius or an eighth button needs this checked again.
constexpr float RING_RADIUS = 150;

// A list that unfolds from the ring: a hidden row template and the container the rows go in.
GameObject* listPanel(BattleScene& scene, GameObject& ring, const char* name, const char* op, const char* costIcon) {
    // The two lists differ in their name, the method a row sends and the cost icon; the question
    // mark, "Name" and "0" in the template are the same for both. Panel and template each start
    // inactive, so showing the panel does not show the template.
    GameObject* panel = box(ring, name, ui::Pin{.pivot = ui::Center, .size = {380, 61}}, DIM, false);
    GameObject* tmpl = box(*panel, "Template Block", ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .size = {380, 56}},
                           PANEL, false, true);
    ui::button(*tmpl, &scene.gameObject(), op);
    GameObject* iconMask = ui::child(*tmpl, "Mask", ui::Pin{.anchor = ui::Left, .pos = {30, 0}, .size = {48, 48}});
    GameObject* icon = ui::child(*iconMask, "Image", ui::Fill);
    ui::image(*icon, {.raycastTarget = false}).sprite = guiSprite("T_Flat_Question_icon_white");
    // Starts at 62 and is 230 wide, so it ends at 292, just where the cost panel begins (380 - 8 -
    // 80). Widening one means narrowing the other.
    GameObject* label = ui::child(*tmpl, "Name", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {62, 0}, .size = {230, 48}});
    eng::Text& t = ui::text(*label, {.fontSize = 24, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white});
    t.text = "Name";
    GameObject* cost = ui::child(*tmpl, "Cost Panel", ui::Pin{.anchor = ui::Right, .pivot = ui::Right, .pos = {-8, 0}, .size = {80, 40}});
    box(*cost, "Icon", ui::Pin{.anchor = ui::Left, .pos = {14, 0}, .size = {24, 24}}, MyColor::white)
        ->get<eng::Image>()->sprite = guiSprite(costIcon);
    GameObject* value = ui::child(*cost, "Value", ui::Pin{.anchor = ui::Right, .pivot = ui::Right, .size = {50, 40}});
    ui::text(*value, {.fontSize = 24, .align = eng::TextAnchor::MiddleRight, .color = MyColor::white}).text = "0";
    ui::child(*panel, "Display Panel", ui::Fill);
    return panel;
}

void addRing(BattleScene& scene, GameObject& world) {
    // A holder of no size is just a point: the children's offsets are measured from it, and moving
    // it moves the whole ring.
    GameObject* ring = ui::child(world, "Action Perform Panel", ui::Pin{.size = {0, 0}}, false);
    GameObject* buttons = ui::child(*ring, "Buttons Panel", ui::Pin{.size = {0, 0}});
    constexpr float rad = 3.14159265f / 180;
    for (const RingButton& b : RING) {
        // Degrees become radians, then an offset from the middle: Skill at 38 degrees lands at
        // about (118, 92), to the right and above.
        const eng::Vec2 at{RING_RADIUS * std::cos(b.angle * rad), RING_RADIUS * std::sin(b.angle * rad)};
        // The button's own picture is clear: what shows is its "Image", greyed when it is off.
        GameObject* g = box(*buttons, b.name, ui::Pin{.pos = at, .size = {96, 96}}, eng::Color::clear());
        // The glow behind, then the picture (the talent's inside a mask, as its icon is cut out).
        box(*g, "Halo", ui::Pin{.size = {112, 112}}, eng::Color::fromBytes(255, 255, 255, 90));
        GameObject* holder = g;
        if (b.action == 7) holder = ui::child(*g, "Mask", ui::Fill);
        GameObject* img = ui::child(*holder, "Image", ui::Fill);
        // The button's box and its halo ignore raycasts while this picture does not, so a tap
        // counts on the 96 px square and not on the wider glow.
        ui::image(*img, {.color = b.color});
        MyButton& btn = ui::button(*g, &scene.gameObject(), "doClickActionButton");
        btn.targetMethodParam = b.action;
        // Handed over directly because the path to it differs: "Image" under the other buttons,
        // "Mask/Image" under the talent.
        btn.displayImageObject = img;
        caption(*g, b.name, 22);
    }
    // While a list is open, a tap anywhere else closes it.
    GameObject* mask = box(*ring, "Mask Panel", ui::Pin{.size = {4000, 3000}}, eng::Color::fromBytes(0, 0, 0, 60), false,
                           true);
    // Created after the buttons, it must move to the bottom of the ring or it would cover them.
    // The lists are added later and so lie above it too. Its 4000 by 3000 px cover 40 by 30 world
    // units.
    mask->transform().setAsFirstSibling();
    ui::button(*mask, &scene.gameObject(), "onClickActionPanelMask");

    GameObject* skills = listPanel(scene, *ring, "Skills Panel", "doSelectSkill", "icon_ap");
    GameObject* magics = listPanel(scene, *ring, "Magics Panel", "doSelectMagic", "icon_mp");
    scene.actionPerformPanel = ring;
    scene.actButtonsPanel = buttons;
    scene.actionMask = mask;
    scene.skillsPanel = skills;
    scene.magicsPanel = magics;
}

GameObject* controlButton(BattleScene& scene, GameObject& buttons, const char* name, const char* text, const char* op,
                      eng::Color color) {
    // Off the corner below right of the monster, clear of its neighbours' middles, so a tap on a
    // neighbour still reaches it.
    GameObject* g = box(buttons, name, ui::Pin{.pos = {95, -82}, .size = {130, 40}}, color, false, true);
    // Six pixels larger on each side, 142 by 52 around 130 by 40; it ignores raycasts, so the
    // border adds nothing to the tap area.
    box(*g, "Ring", ui::Pin{.size = {142, 52}}, eng::Color::fromBytes(255, 255, 255, 80))->transform().setAsFirstSibling();
    ui::button(*g, &scene.gameObject(), op);
    caption(*g, text, 22);
    return g;
}

// The small buttons at the monster: "Finish Move" while it walks, "Cancel" while a target is chosen.
void addControlPanel(BattleScene& scene, GameObject& world) {
    // Both buttons get the same place from controlButton, so only one should be active at a time.
    // Panel and buttons all start inactive: to show one, the panel and that button must both be
    // switched on.
    GameObject* panel = ui::child(world, "Control Panel", ui::Pin{.size = {0, 0}}, false);
    GameObject* buttons = ui::child(*panel, "Buttons Panel", ui::Pin{.size = {0, 0}});
    scene.btnFinishMove = controlButton(scene, *buttons, "Btn Finish Move", "Finish Move", "doFinishMove", eng::Color::fromBytes(40, 130, 70));
    scene.btnCancelChoose = controlButton(scene, *buttons, "Btn Cancel Choose", "Cancel", "doCancelChoose", eng::Color::fromBytes(150, 50, 50));
    scene.controlPanel = panel;
}

void addGauge(BattleScene& scene, GameObject& canvas) {
    GameObject* rage = box(canvas, "Rage Panel", ui::Pin{.anchor = ui::Bottom, .pos = {0, 34}, .size = {420, 40}}, DIM);
    GameObject* bg = box(*rage, "BG", ui::Fill, eng::Color::fromBytes(60, 10, 10, 200));
    box(*bg, "Blinker", ui::Fill, eng::Color::fromBytes(255, 200, 40, 220), false);
    // Pivoted on its right edge at -6 from the panel's left, so the word stands outside the gauge
    // and takes no room from the blocks.
    caption(*rage, "RAGE", 18, ui::Pin{.anchor = ui::Left, .pivot = ui::Right, .pos = {-6, 0}, .size = {70, 30}});
    // The ten blocks hang from the left edge, 35 px apart.
    ui::child(*rage, "Display Panel", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {28, 0}, .size = {0, 0}});
    // A hidden template: a dark block with a bright "Image" over it, so hiding that child alone
    // dims the block. With the first block at 28, the tenth stands at 28 + 9 * 35 = 343, inside
    // the 420 px panel.
    GameObject* block = box(*rage, "Rage Block", ui::Pin{.size = {30, 24}}, eng::Color::fromBytes(70, 30, 30), false);
    box(*block, "Image", ui::Fill, eng::Color::fromBytes(255, 70, 40));
    scene.ragePanel = rage;
    scene.rageTemplateBlock = block;
}

void addControls(BattleScene& scene, GameObject& canvas) {
    GameObject* column = ui::child(canvas, "Battle Controls",
                                   ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .pos = {-10, -90}, .size = {130, 330}});
    // Slots step down by 84 px, a 64 px button and a 20 px gap. The fourth, at -252, ends at 316,
    // inside the column's 330.
    auto at = [](float y) { return ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, y}, .size = {120, 64}}; };
    GameObject* ai = box(*column, "Btn AI", at(0), PANEL, true, true);
    box(*ai, "BG", ui::Fill, eng::Color::fromBytes(40, 160, 90), false);
    // Created after "BG", so it is moved behind it; the caption comes later and stays on top.
    box(*ai, "Halo", ui::Pin{.size = {136, 80}}, eng::Color::fromBytes(120, 255, 160, 90), false)->transform().setAsFirstSibling();
    ui::button(*ai, &scene.gameObject(), "doSwitchAI");
    caption(*ai, "Auto", 24);
    GameObject* zoom = box(*column, "Btn Switch Zoom", at(-84), PANEL, true, true);
    ui::button(*zoom, &scene.gameObject(), "doZoomInOut");
    ui::child(*zoom, "Image", ui::Pin{.size = {56, 56}})->add<eng::Image>().sprite = guiSprite("dlg_icon_zoom_in");
    scene.btnAI = ai;
    scene.btnSwitchZoom = zoom;
    scene.btnChangeSide = sceneButton(*column, scene, "Btn Change Side", "End Turn", "doChangeSide", at(-168), PANEL);
    scene.btnFlee = sceneButton(*column, scene, "Btn Flee", "Flee", "doFlee", at(-252), PANEL);

    // Sends the same doCancelChoose as the small button at the monster, so both ways of cancelling
    // end in one method.
    scene.btnCancelChooseUI = sceneButton(canvas, scene, "Btn Cancel Choose UI", "Cancel", "doCancelChoose",
                                          ui::Pin{.anchor = ui::BottomLeft, .pivot = ui::BottomLeft, .pos = {20, 90}, .size = {150, 60}},
                                          eng::Color::fromBytes(150, 50, 50), false);
    // Its two buttons are left active and are hidden by the panel alone. They fill the width as 12
    // + 160 + 16 + 160 + 12 = 360.
    GameObject* confirm = box(canvas, "Confirm Action Panel", ui::Pin{.anchor = ui::Bottom, .pos = {0, 130}, .size = {360, 80}}, DIM, false);
    sceneButton(*confirm, scene, "Btn Confirm", "Confirm", "doConfirmAction",
                ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {12, 0}, .size = {160, 60}}, eng::Color::fromBytes(40, 130, 70));
    sceneButton(*confirm, scene, "Btn Cancel", "Cancel", "doCancelAction",
                ui::Pin{.anchor = ui::Right, .pivot = ui::Right, .pos = {-12, 0}, .size = {160, 60}}, eng::Color::fromBytes(150, 50, 50));
    scene.confirmActPanel = confirm;

    GameObject* msg = box(canvas, "Action Message Panel", ui::Pin{.anchor = ui::Top, .pos = {0, -110}, .size = {400, 44}}, DIM);
    eng::Text& line = caption(*msg, "", 24, ui::Span{.size = {-20, 0}});
    // With fitting and wrapping off, a long message stays on one line at size 24 instead of
    // shrinking or breaking.
    line.bestFit = false;
    line.wrap = false;
    msg->add<AutoResizeTextBlock>();
    scene.actionMsgPanel = msg;
}

void addHelp(BattleScene& scene, GameObject& canvas) {
    // Takes raycasts, so while it is open a tap on it does not reach the controls beneath.
    GameObject* help = box(canvas, "Battle Help Panel", ui::Pin{.size = {900, 520}}, eng::Color::fromBytes(10, 20, 40, 235), false, true);
    GameObject* intro = ui::child(*help, "Intro", ui::Fill);
    caption(*intro, "Battle Help", 32, ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, -16}, .size = {600, 44}});
    GameObject* keys = box(*intro, "Hotkey Panel", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {30, -20}, .size = {300, 380}}, PANEL);
    // Shown text only: no key is bound here, so a change of the hotkeys has to be repeated in this
    // line.
    caption(*keys, "A Attack\nD Defend\nS Skill\nQ Magic\nC Capture\nW Talent\nZ Rest", 24);
    GameObject* info = ui::child(*intro, "Action Info Panel", ui::Pin{.pos = {170, -20}, .size = {520, 380}});
    // Each entry is both the row's object name and its text. The order is not that of the action
    // numbers (Skill, 4, comes after Capture, 6), so a row must not be looked up by action number.
    const char* rows[] = {"Rest", "Attack", "Defend", "Magic", "Capture", "Skill", "Talent"};
    // The bound must match the list above. The last row starts at -8 - 52 * 6 = -320 and ends 366
    // px down, inside the panel's 380; an eighth would not fit.
    for (int i = 0; i < 7; ++i) {
        GameObject* row = ui::child(*info, rows[i], ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, -8 - 52.0f * float(i)}, .size = {400, 46}});
        eng::Text& t = ui::label(*row, {.fontSize = 26, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white});
        t.text = rows[i];
    }
    // The scene base shows one of its two help panels by the screen's shape: both are this one.
    scene.tutorialPanelMobile = help;
    scene.tutorialPanelTablet = help;
}

}  // namespace

// Meant to run once for a scene: a second call would build a second set of widgets and point the
// scene's fields at it, leaving the first set in place.
void add(BattleScene& scene, eng::Transform& canvasT) {
    GameObject& canvas = canvasT.gameObject();
    // A world canvas for what stands at a monster: a hundredth of a unit a pixel, over the board.
    GameObject* world = eng::create("Battle World Canvas", nullptr, true);
    eng::Canvas& wc = world->add<eng::Canvas>();
    wc.mode = eng::Canvas::Mode::World;
    wc.sortingOrder = 10;
    // Sizes on this canvas are therefore written in pixels: the ring's radius of 150 becomes 1.5
    // world units and a 96 px button 0.96.
    world->transform().localScale = {0.01f, 0.01f, 1};
    addRing(scene, *world);
    addControlPanel(scene, *world);
    addGauge(scene, canvas);
    addControls(scene, canvas);
    // Added last to the screen canvas, so that the open help lies over the gauge, the controls and
    // the message line.
    addHelp(scene, canvas);
}

}  // namespace BattleCommandParts
