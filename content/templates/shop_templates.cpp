// The city's item shop and blacksmith: every part the two dialogs find by name or hold as a field.
// Placeholders are plain colour blocks with their names: white category tiles (the selected one is
// tinted orange), item blocks with the item's picture, a quality strip and a magic badge, three
// grey slots and the result panel over the dialog's own mask.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/town/BlacksmithDialog.hpp"
#include "game/town/ItemShopDialog.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace {

using eng::Color;
using screen_parts::at;
using screen_parts::block;
using eng::GameObject;

constexpr Color kPanel = Color::fromBytes(36, 52, 76, 255);
constexpr Color kBlock = Color::fromBytes(58, 78, 110, 255);
constexpr Color kDropOver = Color::fromBytes(60, 110, 160, 255);
constexpr float kBlockSize = 90;

// A text child, as an object.
GameObject* caption(GameObject& parent, const char* name, const ui::Place& where, int size,
                    eng::TextAnchor align = eng::TextAnchor::MiddleLeft, Color color = MyColor::textColor) {
    return &screen_parts::textAt(parent, name, where, size, align, color).gameObject();
}

// A white tile sending op with param to the dialog root: the categories and the bag icons.
GameObject* tile(GameObject& root, GameObject& parent, const char* name, const ui::Place& where, const char* op,
                 int param) {
    GameObject* t = block(parent, name, where, MyColor::white);
    ui::button(*t, &root, op).targetMethodParam = param;
    return t;
}

// A bag icon: "BG"/"Image" (the bag's picture), "Number Panel"/"Text" (its item count).
GameObject* baggageIcon(GameObject& root, GameObject& parent, int index, const ui::Place& where) {
    const std::string name = "Baggage " + std::to_string(index + 1);
    GameObject* icon = tile(root, parent, name.c_str(), where, "doSelectBaggage", index);
    GameObject* bg = ui::child(*icon, "BG", ui::Span{.size = {-10, -10}});
    ui::image(*bg, {.color = kBlock, .raycastTarget = false});
    GameObject* img = ui::child(*bg, "Image", ui::Span{.size = {-10, -10}});
    ui::image(*img, {.raycastTarget = false});
    GameObject* number = block(*icon, "Number Panel",
                               ui::Pin{.anchor = ui::BottomRight, .pivot = ui::BottomRight, .size = {40, 26}},
                               MyColor::darkblue, false);
    number->get<eng::Image>()->raycastTarget = false;
    ui::label(*number, {.fontSize = 18});
    return icon;
}

// "Scrollable Panel" / "Viewport" (clipped) / "Display Panel" hung from its top-left corner; the
// view is switched on by the wheel only.
GameObject* itemList(GameObject& root, const ui::Place& where) {
    GameObject* scroll = block(root, "Scrollable Panel", where, kPanel);
    GameObject* viewport = ui::child(*scroll, "Viewport", ui::Span{.pivot = ui::TopLeft});
    viewport->add<eng::RectClip>();
    GameObject* list = ui::child(
        *viewport, "Display Panel", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::TopLeft});
    auto& view = scroll->add<eng::ScrollView>();
    view.content = eng::uiRectOf(*list);
    view.viewport = eng::uiRectOf(*viewport);
    view.setEnabled(false);
    return scroll;
}

// One item's block: "Display Panel" (the picture), "Info Panel"/"Text" (quality) and
// "Magic Icon"/"Image" (a scroll's magic).
GameObject* itemTemplateBlock(GameObject& root) {
    GameObject* b = block(root, "Template Block", at(0, 0, kBlockSize, kBlockSize), kBlock, false);
    b->add<ItemBlock>();
    ui::child(*b, "Display Panel", ui::Span{.size = {-8, -8}});
    GameObject* info = block(*b, "Info Panel",
                             ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Bottom,
                                      .size = {0, 22}},
                             Color{0, 0, 0, 0.55f});
    info->get<eng::Image>()->raycastTarget = false;
    ui::label(*info, {.fontSize = 16, .color = MyColor::lightYellow});
    GameObject* magic = ui::child(*b, "Magic Icon", ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .size = {28, 28}});
    GameObject* magicImg = ui::child(*magic, "Image", ui::Fill);
    ui::image(*magicImg, {.raycastTarget = false});
    return b;
}

// "Name", "Level Panel"/"Text" beside it, "Desc" below.
GameObject* itemInfo(GameObject& parent, const ui::Place& where) {
    GameObject* info = block(parent, "Item Info Panel", where, kPanel);
    GameObject* name = caption(*info, "Name", at(10, 8, 200, 32), 24);
    name->get<eng::Text>()->wrap = false;
    GameObject* level = block(*info, "Level Panel", at(210, 10, 44, 28), MyColor::darkblue, false);
    ui::label(*level, {.fontSize = 18, .color = MyColor::yellow});
    GameObject* desc = ui::child(*info, "Desc", ui::Span{.pivot = ui::Top, .pos = {0, -22}, .size = {-20, -56}});
    ui::text(*desc, {.fontSize = 18, .align = eng::TextAnchor::UpperLeft});
    return info;
}

// A drop target over its parent that lets the pointer through to the parent's button.
DroppableGUI& dropPanel(GameObject& parent, Color color) {
    GameObject* g = ui::child(parent, "Droppable Panel", ui::Fill);
    ui::image(*g, {.color = color, .raycastTarget = false});
    auto& drop = g->add<DroppableGUI>();
    drop.originalColor = color;
    drop.draggingOverColor = kDropOver;
    return drop;
}

// ---------------------------------------------------------------- the item shop

std::unique_ptr<GameObject> buildItemShopDialog() {
    auto root = ui::root("ItemShopDialog", ui::Pin{.size = {1060, 620}});
    auto& dlg = root->add<ItemShopDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    dialog_parts::frame(*root, "Item Shop");
    GameObject& r = *root;

    // Categories down the left: the stock, then the four bags.
    GameObject* shop = tile(r, r, "Shop Items Button", at(20, 70, 110, 80), "doSelectShop", 0);
    ui::label(*shop, {.fontSize = 22, .color = MyColor::textColorDark}).text = "Shop";
    dlg.btnShopItems = shop;
    GameObject* bags = ui::child(r, "Baggage Panel", at(20, 160, 110, 440));
    for (int i = 0; i < 4; ++i) baggageIcon(r, *bags, i, at(0, float(i) * 90, 110, 80));
    dlg.baggagePanel = bags;

    // Six blocks a line.
    itemList(r, at(150, 70, 590, 530));
    GameObject* rowTemplate = itemTemplateBlock(r);
    ui::button(*rowTemplate, &r, "doClickBlock");

    // Information, price, countdown and the actions on the right.
    dlg.itemInfoPanel = itemInfo(r, at(760, 70, 280, 200));
    GameObject* price = block(r, "Price Panel", at(760, 280, 280, 44), kPanel);
    GameObject* coin = ui::child(*price, "Icon", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {8, 0}, .size = {32, 32}});
    ui::image(*coin, {.sprite = "icon_coin", .raycastTarget = false});
    ui::label(*price, {.fontSize = 24, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::gold},
              ui::Span{.pivot = ui::Left, .pos = {48, 0}, .size = {-56, 0}});
    dlg.pricePanel = price;
    GameObject* remain = caption(r, "Remain Time", at(760, 330, 280, 36), 20, eng::TextAnchor::MiddleRight,
                                 MyColor::lightgray);
    dlg.lblRemainTime = remain;
    auto action = [&](const char* name, const char* op, const char* text, float y) {
        GameObject* b = dialog_parts::dialogButton(r, name, op, at(760, y, 280, 52));
        MyUtils::changeChildText(b, text);
        return b;
    };
    dlg.btnPurchase = action("Purchase Button", "doPurchase", "Buy", 380);
    dlg.btnSell = action("Sell Button", "doSell", "Sell", 380);
    dlg.btnSellBaggage = action("Sell Baggage Button", "doSellBaggage", "Sell Bag", 440);
    GameObject* draw = action("Lucky Draw Button", "doLuckyDraw", "Lucky Draw", 548);
    draw->get<eng::Image>()->color = MyColor::purple;
    return root;
}

// ---------------------------------------------------------------- the blacksmith

std::unique_ptr<GameObject> buildBlacksmithDialog() {
    auto root = ui::root("BlacksmithDialog", ui::Pin{.size = {1060, 620}});
    auto& dlg = root->add<BlacksmithDialog>();
    dlg.animMode = MyDialog::AnimationMode::Slide;
    // The list is built by the show itself, once the bag to show is chosen.
    dlg.bSkipInitBlocks = true;
    dialog_parts::frame(*root, "Blacksmith");
    GameObject& r = *root;

    dlg.btnUpgrade = dialog_parts::dialogButton(r, "Upgrade Button", "doUpgradeItem", at(20, 70, 205, 44));
    MyUtils::changeChildText(dlg.btnUpgrade.get(), "Upgrade");
    dlg.btnCraft = dialog_parts::dialogButton(r, "Craft Button", "doCraftItem", at(235, 70, 205, 44));
    MyUtils::changeChildText(dlg.btnCraft.get(), "Craft");

    // The three slots, in child order.
    GameObject* ops = block(r, "Operation Panel", at(20, 124, 420, 130), kPanel);
    for (int i = 0; i < BlacksmithDialog::MAX_PUTTABLE_ITEMS; ++i) {
        const std::string name = "Dropbox " + std::to_string(i + 1);
        GameObject* box = ui::child(*ops, name.c_str(), at(20 + float(i) * 135, 15, 100, 100));
        dropPanel(*box, MyColor::darkgray).index = i;
    }
    dlg.operationPanel = ops;
    dlg.btnProcess = dialog_parts::dialogButton(r, "Process Button", "doProcess", at(130, 262, 200, 48));
    MyUtils::changeChildText(dlg.btnProcess.get(), "Process");
    dlg.btnProcess->get<eng::Image>()->color = MyColor::orange;

    // What the job costs: blocks of icon and number, laid out in lines.
    GameObject* req = block(r, "Requirement Panel", at(20, 318, 420, 110), kPanel);
    dlg.requirementPanel = req;
    ui::child(*req, "Display Panel", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::TopLeft,
                                              .size = {0, 110}});
    GameObject* res = ui::child(r, "Material Template Block", at(0, 0, 120, 36), false);
    GameObject* resIcon = ui::child(*res, "Icon", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .size = {32, 32}});
    ui::image(*resIcon, {.raycastTarget = false});
    GameObject* resNumber = ui::child(*res, "Number", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {38, 0}, .size = {90, 32}});
    auto& numberText = ui::text(*resNumber, {.fontSize = 20, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::yellow});
    numberText.wrap = false;
    dlg.reqResTemplateBlock = res;

    dlg.itemInfoPanel = itemInfo(r, at(20, 436, 420, 164));

    // The bags across the top right, each also a drop target, and the viewed bag's items below.
    GameObject* bags = ui::child(r, "Baggage Panel", at(460, 70, 580, 70));
    for (int i = 0; i < 4; ++i) {
        GameObject* icon = baggageIcon(r, *bags, i, at(float(i) * 145, 0, 135, 70));
        dropPanel(*icon, MyColor::transparent);
    }
    dlg.baggagePanel = bags;
    // The list area itself is a drop target: into the viewed bag.
    GameObject* list = itemList(r, at(460, 150, 580, 450));
    auto& areaDrop = list->add<DroppableGUI>();
    areaDrop.originalColor = kPanel;
    areaDrop.draggingOverColor = kDropOver;
    itemTemplateBlock(r);

    // The dialog's own mask under the result: picture (its level's glow clear of the title),
    // description and quality, closed by its button.
    block(r, "Mask", ui::Fill, Color{0, 0, 0, 0.55f}, false);
    GameObject* result = block(r, "Generate Item Panel", ui::Pin{.size = {420, 370}}, kPanel, false);
    result->add<ItemBlock>();
    caption(*result, "Title", at(0, 8, 420, 34), 26, eng::TextAnchor::MiddleCenter)->get<eng::Text>()->text = "New Item";
    block(*result, "Image Display Panel", ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .pos = {0, -72}, .size = {130, 130}},
          kBlock);
    GameObject* desc = ui::child(*result, "Info Panel", at(20, 232, 380, 70));
    ui::text(*ui::child(*desc, "Desc", ui::Fill), {.fontSize = 18, .align = eng::TextAnchor::UpperLeft});
    GameObject* quality = block(*result, "Quality Panel", at(20, 312, 120, 40), MyColor::darkblue);
    ui::label(*quality, {.fontSize = 22, .color = MyColor::lightYellow});
    GameObject* okay = tile(r, *result, "Okay Button", at(240, 310, 160, 44), "hideGeneratedItem", 0);
    okay->get<eng::Image>()->color = MyColor::darkblue;
    ui::label(*okay, {.fontSize = 24}).text = "OK";
    dlg.generateItemPanel = result;

    // Above everything else: a block being dragged.
    dlg.topmostPanel = ui::child(r, "Topmost Panel", ui::Fill);
    return root;
}

}  // namespace

void registerShopTemplates() {
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/ItemShopDialog"), buildItemShopDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/BlacksmithDialog"), buildBlacksmithDialog);
}
