// The templates of the city's two betting games. Both are framed dialogs with the pot and money
// counters and the three stake buttons along the right side over start, transfer (and re-bet), a
// bet block template (a picture, the stake, and for the slot machine its odds) and a first-visit
// tip that lets the pointer through. Texts are localised keys.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/resources/addressables.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/town/MonsterArenaDialog.hpp"
#include "game/town/SlotMachineDialog.hpp"
#include "game/util/LifetimeBehaviours.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyCountingText.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

using eng::Color;
using eng::GameObject;
using screen_parts::at;
using screen_parts::block;

constexpr Color kPanelColor = Color::fromBytes(36, 52, 76, 255);
constexpr Color kCellColor = Color::fromBytes(70, 84, 110, 255);
constexpr Color kOverlayColor = Color::fromBytes(0, 0, 0, 150);

void translated(GameObject& g, const char* key) { g.add<AutoTranslateText>().stringKey = key; }

// A caption over a counting number.
GameObject* counter(GameObject& root, const char* name, const char* key, float y) {
    GameObject* row = block(root, name, at(700, y, 270, 70), kPanelColor);
    GameObject* cap = ui::child(*row, "Caption", at(10, 4, 250, 26));
    ui::text(*cap, {.fontSize = 18, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white});
    translated(*cap, key);
    GameObject* num = ui::child(*row, "Number", at(10, 32, 250, 34));
    ui::text(*num, {.fontSize = 28, .align = eng::TextAnchor::MiddleRight, .color = MyColor::yellow}).text = "0";
    num->add<MyCountingText>();
    return num;
}

// A labelled button sending op to the dialog.
GameObject* keyButton(GameObject& root, const char* name, const char* op, const char* key, const ui::Place& where,
                      int param = 0) {
    GameObject* b = screen_parts::button(root, root, name, where, op, "", param);
    translated(*MyUtils::getChild(b, "Text"), key);
    return b;
}

// The parts both games share; the stake buttons go into the dialog's list.
template <class D>
std::unique_ptr<GameObject> bettingFrame(const char* name, const char* titleKey, D*& out) {
    auto root = ui::root(name, ui::Pin{.size = {1000, 700}});
    D& dlg = root->add<D>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dlg.bSkipInitBlocks = true;
    dialog_parts::frame(*root, name);
    translated(*MyUtils::getChild(root.get(), "Title"), titleKey);

    dlg.lblWin = counter(*root, "Win Panel", "S_BET_WIN", 70);
    dlg.lblMoney = counter(*root, "Money Panel", "S_BET_MONEY", 150);
    GameObject* stakes = ui::child(*root, "Bet Value Panel", at(700, 235, 270, 60));
    for (int i = 0; i < 3; ++i) {
        const int v = BettingDialog::BET_ARRAY[i];
        const std::string bn = "Bet Value " + std::to_string(v);
        GameObject* b = block(*stakes, bn.c_str(), at(float(i) * 92, 0, 86, 56), MyColor::white);
        ui::button(*b, root.get(), "doChangeBetValue").targetMethodParam = v;
        // Shown on the chosen stake: a dark plate under the light text.
        GameObject* halo = block(*b, "Halo", ui::Span{.size = {8, 8}}, Color::fromBytes(90, 50, 0, 255), false);
        halo->get<eng::Image>()->raycastTarget = false;
        halo->transform().setSiblingIndex(0);
        ui::label(*b, {.fontSize = 24, .color = BettingDialog::NORMAL_BET_BLOCK_COLOR}).text = std::to_string(v);
        dlg.betValueButtons.push_back(b);
    }
    dlg.btnStart = keyButton(*root, "Start Button", "doStart", "S_BET_START", at(700, 310, 270, 64));
    dlg.btnTransfer = keyButton(*root, "Transfer Button", "doTransfer", "S_BET_TRANSFER", at(700, 390, 270, 56));
    out = &dlg;
    return root;
}

// The first-visit tip over everything else of the dialog; it lets the pointer through.
void tipPanel(GameObject& root, const char* tipKey) {
    GameObject* tip = block(root, "Tutorial Panel", ui::Fill, kOverlayColor, false);
    tip->get<eng::Image>()->raycastTarget = false;
    GameObject* box = block(*tip, "Box", ui::Pin{.size = {560, 200}}, kPanelColor);
    box->get<eng::Image>()->raycastTarget = false;
    GameObject* text = ui::child(*box, "Text", ui::Span{.size = {-30, -30}});
    ui::text(*text, {.fontSize = 22, .align = eng::TextAnchor::UpperLeft, .color = MyColor::white});
    translated(*text, tipKey);
}

// A bet block: a button whose picture shows its key and whose number its stake.
GameObject* betBlockTemplate(GameObject& root, const ui::Place& where, bool withOdds) {
    GameObject* b = block(root, "Bet Block Template", where, kCellColor, false);
    ui::button(*b, &root, "doBet");
    // The picture on the left half, the stake (over the odds) on the right.
    GameObject* pic = ui::child(*b, "Picture Block", ui::Span{.anchorMax = ui::Top});
    ui::image(*ui::child(*pic, "Image", ui::Pin{.size = {48, 48}}), {.raycastTarget = false});
    GameObject* num = ui::child(*b, "Number Block", ui::Span{.anchorMin = withOdds ? ui::Center : ui::Bottom});
    ui::label(*num, {.fontSize = 20, .color = MyColor::yellow}).text = "0";
    if (withOdds) {
        GameObject* odds = ui::child(*b, "Odds Block", ui::Span{.anchorMin = ui::Bottom, .anchorMax = ui::Right});
        ui::label(*odds, {.fontSize = 16, .color = MyColor::white});
    }
    return b;
}

// The slot machine: the 7 x 7 ring of 64 px cells on the left with the turning background and a
// monster picture in its middle; the nine bet blocks below it in a row of five over four.
std::unique_ptr<GameObject> buildSlotMachineDialog() {
    SlotMachineDialog* dlg = nullptr;
    auto root = bettingFrame<SlotMachineDialog>("SlotMachineDialog", "S_DLG_TITLE_SLOT_MACHINE", dlg);
    dlg->btnRetbet = keyButton(*root, "Rebet Button", "doReBetAll", "S_BET_REBET", at(700, 456, 270, 56));

    GameObject* ring = ui::child(*root, "Blocks Panel", at(30, 70, 448, 448));
    dlg->blocksPanel = ring;
    // Both sit about the ring's middle, the background turning about its own centre.
    const ui::Pin middle{.anchor = ui::TopLeft, .pos = {254, -294}, .size = {180, 180}};
    GameObject* spin = block(*root, "Animation BG", middle, Color::fromBytes(255, 222, 107, 120));
    spin->get<eng::Image>()->raycastTarget = false;
    spin->add<MyRotater>().speed = 2;
    dlg->animationBg = spin;
    GameObject* img = ui::child(*root, "Animation Image", ui::Pin{.anchor = ui::TopLeft, .pos = {254, -294}, .size = {120, 120}});
    ui::image(*img, {.raycastTarget = false}).sprite = MyUtils::getSpriteOrPlaceholder("monster_1", "monster_atlas");
    dlg->animationImg = img;

    GameObject* cell = block(*root, "Template Block", at(0, 0, 64, 64), Color::fromBytes(0, 0, 0, 0), false);
    cell->add<MyCustValue>();
    GameObject* bg = block(*cell, "BG", ui::Span{.size = {-4, -4}}, kCellColor);
    bg->get<eng::Image>()->raycastTarget = false;
    ui::image(*ui::child(*cell, "Picture", ui::Pin{.size = {48, 48}}), {.raycastTarget = false});
    GameObject* mask = block(*cell, "Mask", ui::Fill, Color::fromBytes(255, 255, 120, 120), false);
    mask->get<eng::Image>()->raycastTarget = false;

    GameObject* bets = ui::child(*root, "Bet Blocks Panel", at(30, 530, 600, 150));
    dlg->betBlocksPanel = bets;
    dlg->betBlockTemplate = betBlockTemplate(*root, at(0, 0, 110, 75), true);
    tipPanel(*root, "Tutorial/S_TUTORIAL_SLOT_MACHINE");
    return root;
}

// A round effect picture that lets the pointer through.
GameObject* effect(GameObject& root, const char* name, float size, Color color) {
    GameObject* g = block(root, name, ui::Pin{.size = {size, size}}, color, false);
    g->get<eng::Image>()->raycastTarget = false;
    return g;
}

// The monster arena: a sand floor with four spawn areas (two a side), the effect layer over it, the
// fighter template (its picture the info button, a shadow under it, the HP bar over it), the
// fireball, its explosion and a heal glow that removes itself; the four bet blocks below the floor
// in two rows of two.
std::unique_ptr<GameObject> buildMonsterArenaDialog() {
    MonsterArenaDialog* dlg = nullptr;
    auto root = bettingFrame<MonsterArenaDialog>("MonsterArenaDialog", "S_DLG_TITLE_MONSTER_ARENA", dlg);
    GameObject* floor = block(*root, "Arena Floor", at(30, 70, 640, 400), Color::fromBytes(196, 170, 112, 255));
    floor->get<eng::Image>()->raycastTarget = false;
    const float areas[][2] = {{20, 40}, {20, 220}, {400, 40}, {400, 220}};
    for (int k = 0; k < MonsterArenaDialog::TOTAL_MONSTERS; ++k) {
        const std::string an = "Spawn Area " + std::to_string(k + 1);
        GameObject* a = ui::child(*floor, an.c_str(), at(areas[k][0], areas[k][1], 220, 140));
        dlg->spawnAreas.push_back(a);
    }
    GameObject* scroll = ui::child(*root, "Scrollable Panel", at(30, 70, 640, 400));
    GameObject* view = ui::child(*scroll, "Viewport", ui::Fill);
    ui::child(*view, "Display Panel", ui::Fill);

    GameObject* fighter = ui::child(*root, "Template Block", ui::Pin{.size = {100, 100}}, false);
    fighter->add<MonsterSprite>();
    GameObject* shadow = block(*fighter, "Shadow", ui::Pin{.anchor = ui::Bottom, .size = {80, 18}},
                               Color::fromBytes(0, 0, 0, 90));
    shadow->get<eng::Image>()->raycastTarget = false;
    GameObject* pic = ui::child(*fighter, "Picture", ui::Fill);
    ui::image(*pic);
    ui::button(*pic, root.get(), "doShowMonsterInfo");
    GameObject* bar = block(*fighter, "HP Bar", ui::Pin{.anchor = ui::TopLeft, .pivot = ui::Left, .pos = {0, 8},
                                                       .size = {MonsterArenaDialog::HP_BAR_WIDTH, 8}},
                            Color::fromBytes(220, 40, 40, 255));
    bar->get<eng::Image>()->raycastTarget = false;

    dlg->fireballTemplate = effect(*root, "Fireball", 36, Color::fromBytes(255, 120, 20, 255));
    dlg->fireballExplosion = effect(*root, "Explosion", 80, Color::fromBytes(255, 200, 60, 200));
    GameObject* heal = effect(*root, "Heal Anim", 110, Color::fromBytes(120, 255, 140, 120));
    heal->add<AutoDestroyer>().delay = 1.0f;
    dlg->healAnimTemplate = heal;

    GameObject* bets = ui::child(*root, "Bet Blocks Panel", at(30, 480, 640, 200));
    dlg->betBlocksPanel = bets;
    GameObject* bt = betBlockTemplate(*root, at(0, 0, 300, 90), false);
    GameObject* info = screen_parts::button(*root, *bt, "Info Button", ui::Pin{.anchor = ui::Right, .pivot = ui::Right,
                                                                                .pos = {-6, 0}, .size = {40, 40}},
                                            "doShowMonsterInfo", "?");
    (void)info;
    dlg->betBlockTemplate = bt;
    tipPanel(*root, "Tutorial/S_TUTORIAL_MONSTER_ARENA");
    return root;
}

void registerBettingTemplates() {
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/SlotMachineDialog"), buildSlotMachineDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/MonsterArenaDialog"), buildMonsterArenaDialog);
}

[[maybe_unused]] const bool kRegistered = [] {
    registerBettingTemplates();
    return true;
}();
}  // namespace
