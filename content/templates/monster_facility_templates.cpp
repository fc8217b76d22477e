// The city's training room and monster shop, and the monster handbook: every part the three
// dialogs find by name or hold as a field. Placeholder art as on the other monster screens: plain
// colour blocks, the engine's named placeholders for pictures and icons, a pentagon radar over its
// grey rim and a green-blue-red-yellow cell per element point. Monster blocks stand upright: the
// portrait on top, the level and name below it, the stars in the corner.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "game/core/MyColor.hpp"
#include "game/screens/MonsterHandbookDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/town/MonsterShopDialog.hpp"
#include "game/town/TrainingRoomDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using namespace screen_parts;

constexpr Color kPanelColor = Color::fromBytes(36, 52, 76, 255);
constexpr Color kRowColor = Color::fromBytes(48, 66, 96, 255);
constexpr Color kOverlayColor = Color{0, 0, 0, 0.5f};
constexpr Color kBoxColor = Color::fromBytes(58, 50, 40, 255);
constexpr Color kDescColor = Color::fromBytes(214, 206, 180, 255);

// "Scrollable Panel" with its header "Field" and "Viewport" (clipped) / "Display Panel".
GameObject* headedList(GameObject& parent, const ui::Place& where) {
    GameObject* scroll = ui::child(parent, "Scrollable Panel", where);
    ui::image(*scroll, {.color = kPanelColor});
    textAt(*scroll, "Field", at(10, 0, 500, 28), 20);
    GameObject* viewport = ui::child(*scroll, "Viewport", ui::Span{.pivot = ui::TopLeft, .pos = {0, -16}, .size = {0, -32}});
    viewport->add<eng::RectClip>();
    ui::image(*viewport, {.color = MyColor::transparent});
    GameObject* list = ui::child(
        *viewport, "Display Panel", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::TopLeft});
    auto& view = scroll->add<eng::ScrollView>();
    view.content = eng::uiRectOf(*list);
    view.viewport = eng::uiRectOf(*viewport);
    return scroll;
}

// One upright monster block w x h: the portrait, the level and name under it, the stars at the
// bottom right, the favourite heart at the top right, the new tag at the top left, the dead mark
// over the portrait. A click sends doClickBlock to the dialog.
GameObject* monsterBlock(GameObject& root, Vec2 size, bool withSelectedIcon) {
    const float w = size.x, h = size.y, side = w - 20;
    GameObject* tmpl = block(root, "Template Block", at(0, 0, w, h), kRowColor, false);
    tmpl->add<MonsterBlock>();
    ui::button(*tmpl, &root, "doClickBlock");
    picture(*tmpl, "Image", at(10, 6, side, side), "monster_portrait");
    ui::label(*ui::child(*tmpl, "Level", at(6, side + 8, w / 2, 22)), {.fontSize = 16, .color = MyColor::yellow});
    ui::label(*ui::child(*tmpl, "Star", at(w / 2, side + 8, w / 2 - 6, 22)), {.fontSize = 16, .color = MyColor::gold});
    ui::label(*ui::child(*tmpl, "Name", at(4, h - 28, w - 8, 24)), {.fontSize = 16});
    picture(*tmpl, "Favorite", at(w - 30, 4, 26, 24), "icon_favorite", false);
    GameObject* fresh = block(*tmpl, "New Symbol", at(0, 0, 44, 20), MyColor::orange, false);
    fresh->get<eng::Image>()->raycastTarget = false;
    ui::label(*fresh, {.fontSize = 14}).text = "NEW";
    picture(*tmpl, "Dead Symbol", at(10, 6, side, side), "icon_dead", false);
    if (withSelectedIcon) picture(*tmpl, "Selected Icon", at(w - 36, side - 26, 32, 32), "icon_check", false);
    return tmpl;
}

// ---------------------------------------------------------------- the training room

std::unique_ptr<GameObject> buildTrainingRoomDialog() {
    auto root = ui::root("TrainingRoomDialog", ui::Pin{.size = {1000, 620}});
    auto& dlg = root->add<TrainingRoomDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Training Room");
    GameObject& r = *root;
    // The room's one mode tab, dimmed as the current one.
    GameObject* tab = block(r, "Training Tab", at(12, 8, 160, 40), MyColor::darkblue);
    ui::label(*tab, {.fontSize = 22}).text = "Training";
    dlg.btnTraining = tab;

    // Five blocks of 100 x 128 a line: 5 + 5 x 105 = 530 of the list's 590.
    headedList(r, at(20, 70, 590, 430));
    monsterBlock(r, {100, 128}, false);

    // Three boxes, one above the other: the monster's block on the left, its time on the right.
    GameObject* training = block(r, "Training Panel", at(630, 70, 350, 434), kPanelColor);
    dlg.trainingPanel = training;
    for (int i = 0; i < Const::MAX_TRAINING_MONSTERS; ++i) {
        const std::string name = "Dropbox " + std::to_string(i + 1);
        GameObject* box = block(*training, name.c_str(), at(8, 8 + float(i) * 142, 334, 136), kBoxColor);
        GameObject* drop = block(*box, "Droppable Panel", at(8, 4, 100, 128), Color::fromBytes(40, 34, 28, 255));
        auto& target = drop->add<DroppableGUI>();
        target.originalColor = Color::fromBytes(40, 34, 28, 255);
        GameObject* mask = ui::child(*box, "Mask", at(124, 4, 200, 128));
        GameObject* info = ui::child(*mask, "Info Panel", ui::Fill, false);
        picture(*info, "Icon", at(10, 44, 40, 40), "icon_clock");
        textAt(*info, "Remain Time Text", at(56, 34, 140, 60), 30, eng::TextAnchor::MiddleLeft, MyColor::white);
        eng::Text& done = textAt(*info, "Completed Text", at(10, 34, 180, 60), 28, eng::TextAnchor::MiddleCenter,
                                 MyColor::appleGreen);
        done.text = "Completed";
        done.gameObject().setActive(false);
        dlg.dropboxArray.emplace_back(box);
    }
    // Over a complete box's block, last so that it is drawn above the boxes.
    GameObject* collect = button(r, *training, "Process Button", at(0, 0, 72, 36), "doFinishTraining", "Collect");
    collect->get<eng::Image>()->color = MyColor::appleGreen;
    collect->setActive(false);

    GameObject* bottom = block(r, "Bottom Panel", at(20, 514, 960, 96), kPanelColor);
    dlg.bottomPanel = bottom;
    GameObject* desc = block(*bottom, "Desc Panel", at(10, 6, 700, 84), kDescColor);
    textAt(*desc, "Text", ui::Span{.size = {-20, -10}}, 18, eng::TextAnchor::UpperLeft, MyColor::darkgray);
    dlg.descPanel = desc;
    dlg.btnExecuteTraining = button(r, *bottom, "Training Button", at(740, 20, 200, 56), "doTraining", "Train");

    // The room's help, closed by a tap.
    GameObject* help = block(r, "Info Panel", ui::Pin{.size = {560, 200}}, kPanelColor, false);
    textAt(*help, "Text", ui::Span{.size = {-30, -30}}, 20, eng::TextAnchor::UpperLeft).text =
        "A training takes 10 minutes, also while the game is closed. Up to three monsters train at once.";
    ui::button(*help, &r, "doHideInfoPanel").bPlaySound = false;
    dlg.infoPanel = help;
    return root;
}

// ---------------------------------------------------------------- the monster shop

std::unique_ptr<GameObject> buildMonsterShopDialog() {
    auto root = ui::root("MonsterShopDialog", ui::Pin{.size = {1000, 620}});
    auto& dlg = root->add<MonsterShopDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Monster Shop");
    GameObject& r = *root;

    // Six blocks of 136 x 170 a line: 15 + 6 x 151 = 921 of the list's 960.
    headedList(r, at(20, 70, 960, 420));
    monsterBlock(r, {136, 170}, true);

    GameObject* desc = block(r, "Desc Panel", at(20, 500, 560, 104), kDescColor);
    textAt(*desc, "Text", ui::Span{.size = {-20, -10}}, 18, eng::TextAnchor::UpperLeft, MonsterShopDialog::DESC_COLOR);
    dlg.descPanel = desc;
    GameObject* price = block(r, "Price Panel", at(600, 500, 180, 48), kPanelColor);
    picture(*price, "Icon", at(6, 6, 36, 36), "icon_coin");
    textAt(*price, "Text", at(48, 0, 126, 48), 24, eng::TextAnchor::MiddleLeft, MyColor::yellow);
    dlg.pricePanel = price;
    dlg.btnSell = button(r, r, "Sell Button", at(800, 500, 180, 48), "doSell", "Sell");
    GameObject* hatch = button(r, r, "Hatch Button", at(800, 556, 180, 48), "doHatchEgg", "Hatch");
    picture(*hatch, "Icon", at(6, 6, 30, 36), "icon_egg");
    dlg.btnHatchEgg = hatch;
    return root;
}

// ---------------------------------------------------------------- the handbook

// A help text inside the dialog's tutorial panel, fitted to its text.
GameObject* helpBlock(GameObject& tutorial, const char* name, const char* text) {
    GameObject* b = block(tutorial, name, ui::Pin{.size = {520, 200}}, kPanelColor, false);
    textAt(*b, "Text", ui::Span{.size = {-30, -30}}, 20, eng::TextAnchor::UpperLeft).text = text;
    b->add<AutoResizeTextBlock>();
    return b;
}

std::unique_ptr<GameObject> buildMonsterHandbookDialog() {
    auto root = ui::root("MonsterHandbookDialog", ui::Pin{.size = {900, 620}});
    auto& dlg = root->add<MonsterHandbookDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Handbook");
    GameObject& r = *root;
    dlg.lblField = MyUtils::getChild(&r, "Title");
    picture(r, "Icon", at(14, 8, 40, 40), "btn_handbook");
    dlg.iconHatchEgg = picture(r, "Hatch Icon", at(14, 6, 36, 44), "icon_egg", false);

    // Six blocks a line; their size follows from the list's width when the blocks are built.
    headedList(r, at(20, 70, 860, 530));
    GameObject* tmpl = block(r, "Template Block", at(0, 0, 120, 138), kRowColor, false);
    ui::button(*tmpl, &r, "doClickBlock");
    picture(*tmpl, "Image", ui::Span{.size = {-12, -12}}, "monster_portrait");

    // The handbook's own overlay under the information panel; a tap closes the panel.
    GameObject* mask = block(r, "Mask", ui::Fill, kOverlayColor, false);
    ui::button(*mask, &r, "doClickMask").bPlaySound = false;

    GameObject* info = block(r, "Info Panel", ui::Pin{.pos = {0, -20}, .size = {840, 520}}, Color::fromBytes(24, 34, 52, 250),
                             false);
    ui::button(*info, &r, "doClickInfoPanel").bPlaySound = false;
    dlg.infoPanel = info;
    GameObject* bg = block(*info, "BG", at(20, 20, 240, 240), kRowColor);
    bg->get<eng::Image>()->raycastTarget = false;
    picture(*bg, "Monster Img", ui::Span{.size = {-20, -20}}, "monster_portrait");
    picture(*info, "Image", at(200, 200, 56, 56), "monster_portrait");
    textAt(*info, "Name", at(20, 266, 240, 40), 28, eng::TextAnchor::MiddleCenter, MyColor::yellow);

    GameObject* desc = block(*info, "Desc Panel", at(20, 316, 240, 190), kPanelColor);
    GameObject* view = ui::child(*desc, "Viewport", ui::Span{.pivot = ui::TopLeft, .size = {-16, -16}});
    view->add<eng::RectClip>();
    ui::text(*ui::child(*view, "Text", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::TopLeft,
                                                .size = {0, 0}}),
             {.fontSize = 18, .align = eng::TextAnchor::UpperLeft});
    dlg.descPanel = desc;

    GameObject* basic = block(*info, "Basic Attr Panel", at(280, 20, 260, 230), kPanelColor);
    textAt(*basic, "Field", at(10, 4, 200, 28), 20).text = "Potentials";
    screen_parts::radar(*basic, at(40, 40, 180, 180));
    button(r, *basic, "Help Button", at(226, 4, 28, 28), "doShowBasicAttributeTutorial", "?");
    dlg.basicAttrPanel = basic;

    GameObject* elemental = block(*info, "Elemental Panel", at(560, 20, 260, 120), kPanelColor);
    textAt(*elemental, "Field", at(10, 4, 200, 28), 20).text = "Elements";
    ui::child(*elemental, "Container Panel", at(10, 32, 240, 84));
    button(r, *elemental, "Help Button", at(226, 4, 28, 28), "doShowElementalTutorial", "?");
    dlg.elementalPanel = elemental;
    eng::Ref<GameObject>* grids[4] = {&dlg.gridEarth, &dlg.gridWater, &dlg.gridFire, &dlg.gridWind};
    screen_parts::elementCells(r, grids);

    GameObject* area = block(*info, "Area Panel", at(560, 150, 260, 100), kPanelColor);
    textAt(*area, "Field", at(10, 4, 200, 28), 20).text = "Habitat";
    textAt(*area, "Text", at(10, 36, 240, 56), 18, eng::TextAnchor::UpperLeft).text = "Met in the wild and in mazes.";
    button(r, *area, "Help Button", at(226, 4, 28, 28), "doShowAreaTutorial", "?");
    dlg.areaPanel = area;

    // Help texts in the dialog's tutorial panel, above the information panel.
    GameObject* tutorial = block(r, "Tutorial Panel", ui::Fill, kOverlayColor, false);
    tutorial->get<eng::Image>()->raycastTarget = false;
    ui::child(*tutorial, "Intro", ui::Pin{.size = {0, 0}}, false);
    dlg.tutorialBasicAttr = helpBlock(*tutorial, "Tutorial Basic Attr",
                                      "Each point of a potential adds to that attribute at every level.");
    dlg.tutorialElements = helpBlock(*tutorial, "Tutorial Elements",
                                     "Each cell is one point of an element; more points resist it better.");
    dlg.tutorialArea = helpBlock(*tutorial, "Tutorial Area", "Where the species can be met.");
    return root;
}

}  // namespace

void registerMonsterFacilityTemplates() {
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/TrainingRoomDialog"), buildTrainingRoomDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/MonsterShopDialog"), buildMonsterShopDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/MonsterHandbookDialog"), buildMonsterHandbookDialog);
}
