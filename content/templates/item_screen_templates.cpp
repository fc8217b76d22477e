// The equipment screen, the inventory, the bag of materials and goods, and the behaviour
// preferences: every part the four dialogs find by name or hold as a field. Placeholder art: plain
// colour blocks and the engine's named placeholders - dark slots down the left, the bag icons as
// a row of tiles with their count in a corner badge, item blocks as tiles with a quality strip, an
// orange "NEW" tag and a magic badge, and sliders as a dark track with a blue fill and a light
// handle.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "engine/resources/addressables.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/screens/ItemListDialog.hpp"
#include "game/screens/MaterialDialog.hpp"
#include "game/screens/MonsterAIDialog.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyCustValue.hpp"

namespace {

using namespace screen_parts;

constexpr Color kPanelColor = Color::fromBytes(36, 52, 76, 255);
constexpr Color kRowColor = Color::fromBytes(48, 66, 96, 255);
constexpr Color kSlotColor = Color::fromBytes(22, 30, 44, 255);
constexpr Color kDropOverColor = Color::fromBytes(60, 96, 140, 255);
constexpr Color kOverlayColor = Color{0, 0, 0, 0.5f};
// The list's template block and the drop panels in the equipment slots both take this size, so a
// block looks the same in either place. Change it here and the 10 unit inset in
// buildMonsterEqDialog no longer centres the slot.
constexpr float kBlockSize = 80;

// A drop target filling its parent, tinted while a block is held over it.
DroppableGUI& dropPanel(GameObject& parent, int index, Color rest) {
    GameObject* g = ui::child(parent, "Droppable Panel", at(0, 0, 0, 0));
    ui::place(*g, ui::Fill);
    // The image is there for colour alone. On a bag icon this panel lies over the icon's button,
    // so it must not catch the pointer, or taps would stop at it.
    ui::image(*g, {.color = rest, .raycastTarget = false});
    auto& drop = g->add<DroppableGUI>();
    drop.index = index;
    // Must match the colour the image was just given, so that the panel looks the same before a
    // drag and after it.
    drop.originalColor = rest;
    drop.draggingOverColor = kDropOverColor;
    return drop;
}

// ---------------------------------------------------------------- the bag screens

// The parts the equipment screen and the inventory share, from x = left: the bag icons, the list
// with its paging buttons, the item template block, the item information and the Use button.
void bagParts(GameObject& r, ItemBagDialog& dlg, float left) {
    // The content's right edge is 760 in both dialogs, 20 short of their 780 width, and everything
    // here is measured back from it. With left = 170 the width is 590, with left = 20 it is 740.
    const float width = 760 - left;
    GameObject* bags = ui::child(r, "Baggage Panel", at(left, 66, width, 96));
    for (int i = 0; i < ItemBagDialog::BAGGAGE_ICONS; ++i) {
        // Names count from 1 while the index handed to the dialog counts from 0: "Baggage 1" sends
        // 0. Keep both in step when icons are added or reordered.
        const std::string name = "Baggage " + std::to_string(i + 1);
        GameObject* icon = block(*bags, name.c_str(), at(float(i) * 140, 4, 130, 88), kRowColor);
        // The method is named by a string and called on the root, where the dialog component sits.
        // The compiler can't check the name, so renaming the method means changing it here too.
        ui::button(*icon, &r, "doSelectBaggage").targetMethodParam = i;
        GameObject* bg = block(*icon, "BG", at(6, 6, 76, 76), MyColor::white);
        bg->get<eng::Image>()->raycastTarget = false;
        picture(*bg, "Image", ui::Span{.size = {-8, -8}}, "white_block");
        GameObject* number = block(*icon, "Number Panel", at(88, 50, 36, 32), MyColor::darkblue);
        number->get<eng::Image>()->raycastTarget = false;
        ui::label(*number, {.fontSize = 18, .color = MyColor::yellow});
        // Added after the picture and the badge so that its tint covers them. It rests fully
        // transparent to let the icon show through, and carries the same index as the button, so
        // tapping and dropping address the same bag.
        dropPanel(*icon, i, Color{0, 0, 0, 0});
    }
    dlg.baggagePanel = bags;

    // The list stops 60 short of the right edge, which leaves a gap of 10 before the 50 wide
    // paging strip. With left = 170 it runs from 170 to 700 and the strip starts at 710.
    GameObject* scroll = scrollList(r, at(left, 170, width - 60, 290), true);
    ui::image(*scroll, {.color = kPanelColor});
    scroll->get<eng::ScrollView>()->setEnabled(false);  // paged by the buttons and the wheel
    // The list background doubles as a drop target, so it uses its own image instead of a
    // dropPanel child. Its index keeps the default, and its resting colour repeats the one given
    // to the image above.
    auto& listDrop = scroll->add<DroppableGUI>();
    listDrop.originalColor = kPanelColor;
    listDrop.draggingOverColor = kDropOverColor;
    textAt(*scroll, "Field", at(10, 0, 300, 28), 20).text = "Items";

    GameObject* paging = ui::child(r, "Scroll Control Panel", at(760 - 50, 170, 50, 290));
    // Both paging buttons call the same method and differ in the number passed: -1 for up, 1 for
    // down.
    button(r, *paging, "Up Button", at(0, 0, 50, 60), "doScrollDisplayPanel", "^", -1);
    button(r, *paging, "Down Button", at(0, 230, 50, 60), "doScrollDisplayPanel", "v", 1);
    dlg.scrollControlPanel = paging;

    // One item: its picture panel goes into "Display Panel".
    GameObject* tmpl = block(r, "Template Block", at(0, 0, kBlockSize, kBlockSize), kRowColor, false);
    tmpl->add<ItemBlock>();
    ui::child(*tmpl, "Display Panel", ui::Span{.size = {-6, -6}});
    // A strip along the bottom quarter of the block, from y = 60 to 80, see-through enough for the
    // picture to stay visible behind the text.
    GameObject* quality = block(*tmpl, "Info Panel", at(0, kBlockSize - 20, kBlockSize, 20), Color{0, 0, 0, 0.6f});
    quality->get<eng::Image>()->raycastTarget = false;
    ui::label(*quality, {.fontSize = 14, .color = MyColor::lightYellow});
    GameObject* magic = block(*tmpl, "Magic Icon", at(kBlockSize - 28, 2, 26, 26), MyColor::purple, false);
    magic->get<eng::Image>()->raycastTarget = false;
    picture(*magic, "Image", ui::Span{.size = {-4, -4}}, "icon_ability");
    GameObject* fresh = block(*tmpl, "New Symbol", at(0, 0, 36, 16), MyColor::orange, false);
    fresh->get<eng::Image>()->raycastTarget = false;
    ui::label(*fresh, {.fontSize = 12, .color = MyColor::white}).text = "NEW";

    // Ends 20 before the column of buttons on the right for either value of left: 170 + 440 and 20
    // + 590 both give 610, and the column starts at 630.
    GameObject* info = block(r, "Item Info Panel", at(left, 470, width - 150, 110), kPanelColor);
    eng::Text& name = textAt(*info, "Name", at(10, 6, 260, 32), 24);
    // Without wrapping a long name stays on one line. The space matters because the description
    // starts right below, at y = 42.
    name.wrap = false;
    GameObject* level = block(*info, "Level Panel", at(270, 8, 44, 28), MyColor::darkblue, false);
    ui::label(*level, {.fontSize = 18, .color = MyColor::yellow});
    textAt(*info, "Desc", at(10, 42, width - 170, 64), 16, eng::TextAnchor::UpperLeft);
    dlg.itemInfoPanel = info;

    // Its lower edge, 536 + 44 = 580, lines up with that of the information panel, 470 + 110. The
    // room above it in this column is used by the item list's price and sort controls.
    GameObject* use = button(r, r, "Use Button", at(760 - 130, 536, 130, 44), "doUseItem", "Use");
    // Starts hidden; the dialog reaches it through btnUse to show it.
    use->setActive(false);
    dlg.btnUse = use;
}

// Last of all, over everything: the layer a dragged block is held in.
void topmost(GameObject& r, ItemBagDialog& dlg) { dlg.topmostPanel = ui::child(r, "Topmost Panel", ui::Fill); }

// Returns a detached tree that the caller owns. The dialog component goes on first, because the
// steps after it fill its fields with pointers to parts of the same tree.
std::unique_ptr<GameObject> buildMonsterEqDialog() {
    auto root = ui::root("MonsterEqDialog", ui::Pin{.size = {780, 600}});
    auto& dlg = root->add<MonsterEqDialog>();
    dlg.animMode = MyDialog::AnimationMode::Zoom;
    dialog_parts::frame(*root, "Equipment");
    GameObject& r = *root;

    GameObject* slots = block(r, "Equipment Panel", at(20, 66, 130, 514), kPanelColor);
    // Four slots, 100 high and 124 apart: the last starts at 14 + 3 * 124 = 386 and ends at 486,
    // inside the panel's 514.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Dropbox " + std::to_string(i + 1);
        GameObject* box = block(*slots, name.c_str(), at(15, 14 + float(i) * 124, 100, 100), kSlotColor);
        box->get<eng::Image>()->raycastTarget = false;
        // dropPanel stretches its panel over the whole box, so its object is fetched back through
        // the returned component to be placed again below. An 80 square inset by 10 sits centred
        // in the 100 box, and i tells the dialog which slot was hit.
        GameObject* drop = &dropPanel(*box, i, kSlotColor).gameObject();
        // The slot's block sits at the drop panel's top-left corner, as a list block does.
        ui::place(*drop, at(10, 10, kBlockSize, kBlockSize));
    }
    dlg.equipmentPanel = slots;
    // The slots end at 20 + 130 = 150, so the shared parts start at 170, after a gap of 20.
    bagParts(r, dlg, 170);
    topmost(r, dlg);
    return root;
}

// Uses the same shared parts as the equipment screen, but from x = 20, as there is no slot column.
// The price and sort controls are added to the right column, above the Use button.
std::unique_ptr<GameObject> buildItemListDialog() {
    auto root = ui::root("ItemListDialog", ui::Pin{.size = {780, 600}});
    auto& dlg = root->add<ItemListDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Items");
    GameObject& r = *root;
    bagParts(r, dlg, 20);
    // Price, sort and use are stacked in one column: 470 to 500, 504 to 532 and 536 to 580. Making
    // one taller pushes it into the next.
    GameObject* price = block(r, "Price Panel", at(760 - 130, 470, 130, 30), kPanelColor);
    textAt(*price, "Field", at(6, 0, 50, 30), 16).text = "Sell";
    textAt(*price, "Text", at(56, 0, 70, 30), 18, eng::TextAnchor::MiddleRight, MyColor::gold);
    dlg.pricePanel = price;
    button(r, r, "Sort Button", at(760 - 130, 504, 130, 28), "doSort", "Sort");
    // Has to stay the last child added. Parts added after it would be drawn over a block being
    // dragged.
    topmost(r, dlg);
    return root;
}

// ---------------------------------------------------------------- the material and goods bag

std::unique_ptr<GameObject> buildMaterialDialog() {
    auto root = ui::root("MaterialDialog", ui::Pin{.size = {700, 580}});
    auto& dlg = root->add<MaterialDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Materials");
    GameObject& r = *root;
    // Light tabs: the active one is tinted orange, the other white.
    for (auto [name, op, caption, x] : {std::tuple{"Materials Button", "doSelectMaterials", "Materials", 20.0f},
                                        std::tuple{"Goods Button", "doSelectGoods", "Goods", 190.0f}}) {
        GameObject* tab = block(r, name, at(x, 66, 160, 44), MyColor::white);
        // op serves twice: it names the method called on the root, and it picks the dialog field
        // that keeps this tab. It is wrapped in std::string for that comparison because == on two
        // char pointers would compare addresses, not text.
        ui::button(*tab, &r, op);
        ui::label(*tab, {.fontSize = 22, .color = MyColor::textColorDark}).text = caption;
        (std::string(op) == "doSelectGoods" ? dlg.btnViewGoods : dlg.btnViewMaterails) = tab;
    }
    dlg.lblLoading = &textAt(r, "Loading", at(360, 66, 320, 44), 20, eng::TextAnchor::MiddleRight).gameObject();

    // This scroll view is left enabled, unlike the one in bagParts, which is turned off in favour
    // of paging buttons.
    GameObject* scroll = scrollList(r, at(20, 120, 660, 440), true);
    ui::image(*scroll, {.color = kPanelColor});
    // No dialog field is set to this block, so its name and those of its children, "Image", "Name"
    // and "Number", are what identifies them. Keep them when the look changes.
    GameObject* tmpl = block(r, "Template Block", at(0, 0, 155, 72), kRowColor, false);
    ui::button(*tmpl, &r, "doClickBlock");
    picture(*tmpl, "Image", at(6, 6, 60, 60), "white_block");
    textAt(*tmpl, "Name", at(70, 4, 82, 32), 16).wrap = false;
    textAt(*tmpl, "Number", at(70, 38, 82, 30), 20, eng::TextAnchor::MiddleLeft, MyColor::yellow);
    return root;
}

// ---------------------------------------------------------------- behaviour preferences

// A slider over a dark track: the blue fill follows the value, the light handle rides on it.
GameObject* slider(GameObject& row, const ui::Place& where) {
    GameObject* g = block(row, "Slider", where, MyColor::darkgray);
    auto& s = g->add<eng::Slider>();
    // Both horizontal anchors start at the left edge, so the fill has no width until the slider
    // stretches it.
    GameObject* fill = block(*g, "Fill", ui::Span{.anchorMax = {0, 1}, .pivot = ui::Left}, MyColor::skyblue);
    fill->get<eng::Image>()->raycastTarget = false;
    // Horizontally the anchors meet in one point, which makes 16 the handle's real width.
    // Vertically they span the track, so the 8 is added to its height: on a 24 high track the
    // handle is 32 high and stands out by 4 above and below.
    GameObject* handle = block(*g, "Handle", ui::Span{.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {16, 8}},
                               MyColor::lightgray);
    handle->get<eng::Image>()->raycastTarget = false;
    // The slider moves these two rectangles itself, so they have to be children of the track for
    // their anchors to be measured against it.
    s.fill = eng::uiRectOf(*fill);
    s.handle = eng::uiRectOf(*handle);
    return g;
}

// The toggle sits on the whole row, and the box and checkmark ignore the pointer, so a tap
// anywhere on the row counts. The returned pointer belongs to the row's object and lives no longer
// than it.
eng::Toggle* toggle(GameObject& parent, const char* name, const ui::Place& where, const char* caption) {
    GameObject* g = block(parent, name, where, kRowColor);
    auto& t = g->add<eng::Toggle>();
    GameObject* box = block(*g, "Box", at(6, 6, 28, 28), MyColor::darkgray);
    box->get<eng::Image>()->raycastTarget = false;
    GameObject* check = block(*box, "Checkmark", ui::Span{.size = {-8, -8}}, MyColor::appleGreen, false);
    check->get<eng::Image>()->raycastTarget = false;
    t.checkmark = check;
    textAt(*g, "Label", at(44, 0, 240, 40), 22).text = caption;
    return &t;
}

// A pop-up list of the monster's skills or magics with their chances.
GameObject* abilityPanel(GameObject& root, const char* name, const char* title, const char* list) {
    GameObject* panel = block(root, name, ui::Pin{.size = {520, 420}}, kPanelColor, false);
    textAt(*panel, "Title", at(20, 8, 400, 36), 26).text = title;
    scrollList(*panel, at(10, 48, 500, 360), false);
    GameObject* row = block(*panel, "Template Block", at(0, 0, 480, 56), kRowColor, false);
    // Marks which list a row belongs to, "Skill" or "Magic", as both pop-ups share this layout.
    // The action rows use "Action" in the same field.
    row->add<MyCustValue>().str1 = list;
    // The clip cuts the icon to a 48 unit square, whatever the size of the picture put inside.
    GameObject* clip = ui::child(*row, "Image Mask", at(4, 4, 48, 48));
    clip->add<eng::RectClip>();
    picture(*clip, "Image", ui::Fill, "icon_ability");
    // The slider and the "Value" text carry the same names as in the action rows, so a row of
    // either kind can be read and updated the same way.
    slider(*row, at(70, 16, 300, 24));
    textAt(*row, "Value", at(390, 0, 80, 56), 22, eng::TextAnchor::MiddleRight, MyColor::yellow);
    textAt(*panel, "Empty Text", ui::Pin{.size = {300, 40}}, 22, eng::TextAnchor::MiddleCenter).text = "-";
    MyUtils::getChild(panel, "Empty Text")->setActive(false);
    return panel;
}

// The order of creation is the drawing order: action rows, the panel that covers them, the
// overlay, then the two pop-up lists. Moving the overlay after the lists would put it between them
// and the player's taps.
std::unique_ptr<GameObject> buildMonsterAIDialog() {
    auto root = ui::root("MonsterAIDialog", ui::Pin{.size = {720, 520}});
    auto& dlg = root->add<MonsterAIDialog>();
    dlg.animMode = MyDialog::AnimationMode::Zoom;
    dialog_parts::frame(*root, "Behaviour");
    GameObject& r = *root;
    dlg.toggleCustomize = toggle(r, "Customize Toggle", at(20, 70, 320, 40), "Own settings");
    dlg.toggleUseTalent = toggle(r, "Use Talent Toggle", at(380, 70, 320, 40), "Talent when ready");
    dlg.lblAcctionSettingsField = &textAt(r, "Action Settings Field", at(20, 120, 400, 32), 22).gameObject();
    MyUtils::changeText(dlg.lblAcctionSettingsField.get(), "Actions");

    GameObject* actions = ui::child(r, "Action Settings Panel", at(20, 156, 680, 270));
    const char* names[4] = {"Attack", "Defend", "Skill", "Magic"};
    for (int i = 0; i < 4; ++i) {
        GameObject* row = block(*actions, names[i], at(0, float(i) * 66, 680, 58), kRowColor);
        row->get<eng::Image>()->raycastTarget = false;
        auto& holder = row->add<MyCustValue>();
        // The row number is the action's index, in the order of names: 0 for Attack, 1 for Defend,
        // 2 for Skill, 3 for Magic. Reordering names changes what each index means to the dialog
        // and which rows get a button below.
        holder.num1 = i;
        holder.str1 = "Action";
        textAt(*row, "Name", at(10, 0, 130, 58), 22).text = names[i];
        slider(*row, at(150, 17, 360, 24));
        textAt(*row, "Value", at(520, 0, 80, 58), 22, eng::TextAnchor::MiddleRight, MyColor::yellow);
        // Rows 2 and 3 alone have a list of abilities behind them, so they get a button that opens
        // it.
        if (i >= 2) button(r, *row, "Adjust Button", at(612, 9, 60, 40), i == 2 ? "doAdjustSkillSettings" : "doAdjustMagicSettings", "...");
    }
    dlg.actionSettingsPanel = actions;
    // Takes exactly the rectangle of the action rows and comes after them, so showing it covers
    // the rows without having to hide each one. Move or resize both together.
    GameObject* off = block(r, "Disabled Panel", at(20, 156, 680, 270), Color::fromBytes(24, 32, 46, 230), false);
    ui::label(*off, {.fontSize = 24, .color = MyColor::lightgray}).text = "The monster chooses by itself";
    dlg.disabledPanel = off;

    // The dialog's own overlay under the pop-up lists; a tap closes them.
    GameObject* mask = block(r, "Mask", ui::Fill, kOverlayColor, false);
    ui::button(*mask, &r, "doClickMask").bPlaySound = false;
    dlg.skillSettingPanel = abilityPanel(r, "Skill Setting Panel", "Skills", "Skill");
    dlg.magicSettingPanel = abilityPanel(r, "Magic Setting Panel", "Magics", "Magic");
    return root;
}

}  // namespace

// Has to be called before any of these dialogs is requested, since nothing in here registers
// itself at start-up. It stores the builder functions and builds no dialog yet. Each name gets the
// "Dialog/" prefix before it becomes a key.
void registerItemScreenTemplates() {
    auto add = [](const char* name, eng::TemplateRegistry::Build build) {
        eng::TemplateRegistry::add(MyUtils::templateKey(std::string("Dialog/") + name), std::move(build));
    };
    add("MonsterEqDialog", buildMonsterEqDialog);
    add("MonsterAIDialog", buildMonsterAIDialog);
    add("MaterialDialog", buildMaterialDialog);
    add("ItemListDialog", buildItemListDialog);
}
