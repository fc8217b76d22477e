// The city's own dialogs: the development dialog (value bar, level marks, invest buttons), the
// miner's material list, the town portal's destination list with its map picture and open button.
// Placeholder art is plain colour blocks and the engine's named placeholders.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "game/town/CityDialogs.hpp"
#include "game/town/GemExchangeDialog.hpp"
#include "game/town/GoodsShopDialog.hpp"

namespace {

using eng::Color;
using eng::GameObject;
using screen_parts::at;
using screen_parts::block;
using screen_parts::button;
using screen_parts::picture;
using screen_parts::scrollList;
using screen_parts::textAt;

constexpr Color kPanelColor = Color::fromBytes(36, 52, 76, 255);
// A step lighter than the panel colour, so that rows stand out from the list behind them.
constexpr Color kRowColor = Color::fromBytes(48, 66, 96, 255);

// A framed dialog of the given size with its title.
template <class D>
std::unique_ptr<GameObject> framed(const char* name, const char* title, eng::Vec2 size, MyDialog::AnimationMode mode) {
    // The dialog component goes on the root, which is why callers can fetch it again with get<D>()
    // straight after this returns. D needs an animMode field. The frame is made before the
    // caller's own parts, so those parts come later among the root's children.
    auto root = ui::root(name, ui::Pin{.size = size});
    root->add<D>().animMode = mode;
    dialog_parts::frame(*root, title);
    return root;
}

// The bar, the value indicator and the level marks are separate children of the root that share a
// left edge at x 50 and a length of 600. Move or resize one and the others must follow, or the
// marks no longer line up with the fill.
std::unique_ptr<GameObject> buildCityDevelopmentDialog() {
    auto root = framed<CityDevelopmentDialog>("CityDevelopmentDialog", "City Development", {700, 440},
                                              MyDialog::AnimationMode::Zoom);
    auto& dlg = *root->get<CityDevelopmentDialog>();
    GameObject& r = *root;
    dlg.lblCityName = &textAt(r, "City Name", at(40, 70, 400, 36), 26).gameObject();
    dlg.lblCityLv = &textAt(r, "City Level", at(40, 110, 300, 36), 26).gameObject();

    // The bar fills from its left edge: both bars pivot there and scale along x.
    GameObject* bar = block(r, "Bar Panel", at(50, 200, 600, 32), Color::fromBytes(20, 24, 32, 255));
    dlg.barPanel = bar;
    // Both anchors lie on the left edge, so the width comes from size alone (600) and the height
    // follows the panel. With the pivot on that edge too, a scale of 0.5 along x shows 300 px,
    // from the left end to the middle.
    const ui::Span fromLeft{.anchorMin = ui::BottomLeft, .anchorMax = ui::TopLeft, .pivot = ui::Left, .size = {600, 0}};
    dlg.behindBar = block(*bar, "Behind Bar", fromLeft, Color::fromBytes(230, 230, 230, 140));
    dlg.innerBar = block(*bar, "Inner Bar", fromLeft, MyColor::gold);
    // The bars start at scale 0 along x, which is an empty bar, and the dialog scales them up
    // through the two fields.
    for (GameObject* b : {dlg.behindBar.get(), dlg.innerBar.get()}) {
        b->get<eng::Image>()->raycastTarget = false;
        b->transform().localScale = {0, 1, 1};
    }
    // The line starts at x 50, the bar's zero point, and reaches from y 160 down to the bar's top
    // at 200. Its text is pinned by the bottom to the line's top, so it moves with the line and
    // stays centred on it.
    GameObject* indicator = ui::child(r, "Value Indicator", at(50, 160, 2, 40));
    ui::image(*indicator, {.color = MyColor::white, .raycastTarget = false});
    textAt(*indicator, "Text", ui::Pin{.anchor = ui::Top, .pivot = ui::Bottom, .size = {140, 28}}, 20,
           eng::TextAnchor::MiddleCenter, MyColor::yellow);
    dlg.valueIndicator = indicator;

    // A mark under the bar where each level begins.
    GameObject* marks = ui::child(r, "Level Degree Panel", at(50, 240, 600, 30));
    dlg.levelDegreePanel = marks;
    // The last entry is also the divisor in the position below. If it changes, the divisor must
    // change with it, or the last mark no longer falls on the bar's right end.
    const int starts[] = {10000, 30000, 60000, 100000, 150000};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Lv" + std::to_string(i + 1);
        // Places a level in proportion to the full 600 px: 10000 gives 40, 30000 gives 120, 60000
        // gives 240 and 150000 gives 600. The text box is 80 wide, so taking off 40 centres it on
        // that point, and the last one reaches 40 px past the panel.
        const float x = 600.f * float(starts[i]) / 150000.f;
        textAt(*marks, name.c_str(), at(x - 40, 0, 80, 30), 20, eng::TextAnchor::MiddleCenter,
               CityDevelopmentDialog::LEVEL_TEXT_NORMAL_COLOR)
            .text = name;
    }

    const int amounts[] = {1000, 10000, 50000};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Invest " + std::to_string(amounts[i]);
        // The amount is used three times, in the name, the caption and the number passed to
        // doInvest, so all of them follow the array. The buttons start at 50, 260 and 470, and the
        // last ends at 650, level with the bar's right end.
        button(r, r, name.c_str(), at(50 + 210 * float(i), 330, 180, 56), "doInvest",
               ("+" + std::to_string(amounts[i])).c_str(), amounts[i]);
    }
    return root;
}

// No fields of the dialog are filled here, so the names given to the list, the template and its
// children are what other code has to find them by.
std::unique_ptr<GameObject> buildMinerDialog() {
    auto root = framed<MinerDialog>("MinerDialog", "Miner", {760, 520}, MyDialog::AnimationMode::Zoom);
    GameObject& r = *root;
    GameObject* scroll = scrollList(r, at(20, 40, 720, 460), true);
    ui::image(*scroll, {.color = kPanelColor});
    // One material: its icon and its name, six a row.
    GameObject* row = block(r, "Template Block", at(0, 0, 104, 120), kRowColor, false);
    // The template is a hidden child of the root rather than of the list, so it does not count as
    // an entry. Clicks go to the root, where the dialog component is. Six blocks of 104 take 624
    // of the list's 720 px, which leaves 96 for gaps.
    ui::button(*row, &r, "doClickBlock");
    picture(*row, "Image", at(20, 8, 64, 64), "mat_1");
    GameObject* name = ui::child(*row, "Name", at(0, 80, 104, 36));
    textAt(*name, "Text", ui::Fill, 16, eng::TextAnchor::MiddleCenter);
    return root;
}

std::unique_ptr<GameObject> buildTownPortalDialog() {
    // The root is named TownPortalDlg, unlike its component class, and the registration key uses
    // the same short form.
    auto root = framed<TownPortalDialog>("TownPortalDlg", "Town Portal", {760, 520}, MyDialog::AnimationMode::Zoom);
    auto& dlg = *root->get<TownPortalDialog>();
    GameObject& r = *root;
    GameObject* scroll = scrollList(r, at(20, 40, 300, 460), true);
    ui::image(*scroll, {.color = kPanelColor});
    GameObject* row = block(r, "Template Block", at(0, 0, 280, 56), kRowColor, false);
    ui::button(*row, &r, "doClickBlock");
    textAt(*row, "Text", ui::Fill, 22, eng::TextAnchor::MiddleCenter);

    GameObject* frameObj = block(r, "Map Frame", at(340, 80, 400, 300), Color::fromBytes(20, 24, 32, 255));
    // Its picture is the chosen destination's, from the "Map Area" pictures.
    dlg.mapImg = ui::child(*frameObj, "Map Image", ui::Span{.size = {-16, -16}}, false);
    // The map starts inactive, so the dark frame shows alone until a destination is picked. The
    // span is 16 px smaller each way, which leaves an 8 px rim of the frame around the picture.
    ui::image(*dlg.mapImg, {.raycastTarget = false});
    // The 3000 is just caption text; no amount is passed to doOpenPortal, so a change of price has
    // to be made here as well.
    dlg.btnOpen = button(r, r, "Open Button", at(440, 410, 200, 64), "doOpenPortal", "Open (3000)");
    return root;
}

// The market: the two tabs, the rows four a row, the load, the buy and sell buttons, the town's price
// panel and, over a mask, the trade panel with its slider.
std::unique_ptr<GameObject> buildGoodsShopDialog() {
    // The frame gets an empty title, and a text child is then put into its "Title" object. That
    // object is made by the frame, so the lookup works only after framed() has run.
    auto root = framed<GoodsShopDialog>("GoodsShopDialog", "", {940, 620}, MyDialog::AnimationMode::Slide);
    auto& dlg = *root->get<GoodsShopDialog>();
    GameObject& r = *root;
    // The title's text is the trader's name or the market's.
    textAt(*MyUtils::getChild(&r, "Title"), "Text", ui::Fill, 28, eng::TextAnchor::MiddleCenter);
    dlg.btnShop = button(r, r, "Shop Tab", at(20, 64, 160, 44), "doSelectShop", "Market");
    dlg.btnOwned = button(r, r, "Owned Tab", at(190, 64, 160, 44), "doSelectOwned", "My Goods");

    GameObject* scroll = scrollList(r, at(20, 116, 640, 490), true);
    ui::image(*scroll, {.color = kPanelColor});
    // Four blocks of 135 take 540 of the list's 640 px; a wider block soon breaks the row of four.
    GameObject* row = block(r, "Template Block", at(0, 0, 135, 150), kRowColor, false);
    ui::button(*row, &r, "doClickBlock");
    picture(*row, "Image", at(35, 6, 64, 64), "goods_apple");
    textAt(*row, "Name", at(4, 72, 127, 24), 18, eng::TextAnchor::MiddleCenter);
    GameObject* weight = block(*row, "Weight Panel", at(4, 98, 60, 22), MyColor::darkgray);
    textAt(*weight, "Text", ui::Fill, 14, eng::TextAnchor::MiddleCenter);
    textAt(*row, "Number", at(70, 98, 61, 22), 18, eng::TextAnchor::MiddleRight);
    textAt(*row, "Price", at(4, 122, 127, 24), 18, eng::TextAnchor::MiddleCenter, MyColor::yellow);

    dlg.lblLoading = &textAt(r, "Loading", at(680, 80, 240, 40), 20).gameObject();
    dlg.btnPurchase = button(r, r, "Purchase Button", at(700, 460, 200, 56), "doPurchase", "Buy");
    dlg.btnSell = button(r, r, "Sell Button", at(700, 530, 200, 56), "doSell", "Sell");
    // Starts hidden, and its place is repeated by the tutorial text at the end of this builder.
    GameObject* price = block(r, "Price Panel", at(680, 140, 240, 60), kPanelColor, false);
    textAt(*price, "Text", ui::Fill, 20, eng::TextAnchor::MiddleCenter);
    dlg.pricePanel = price;

    // Order matters here: later children are drawn over earlier ones, so the mask covers the list
    // and buttons, and the trade panel made after it stays on top. The mask keeps its raycast
    // target, so while active it also holds clicks back from what lies below. No field refers to
    // it; it can be found by its name.
    GameObject* dim = block(r, "Mask", ui::Fill, Color{0, 0, 0, 0.5f}, false);
    (void)dim;
    GameObject* op = block(r, "Operate Panel", ui::Pin{.size = {460, 380}}, kPanelColor, false);
    dlg.operatePanel = op;
    dlg.opPic = picture(*op, "Picture", at(20, 20, 80, 80), "goods_apple");
    dlg.lblOpName = &textAt(*op, "Name", at(120, 20, 320, 36), 26).gameObject();
    dlg.lblOpPrice = &textAt(*op, "Price", at(120, 60, 320, 30), 20).gameObject();
    dlg.lblOpMaxAmount = &textAt(*op, "Max Amount", at(20, 110, 420, 30), 20).gameObject();
    dlg.lblOpWeight = &textAt(*op, "Weight", at(20, 140, 420, 30), 20).gameObject();
    dlg.lblOpTotalValue = &textAt(*op, "Total Value", at(20, 170, 420, 30), 20).gameObject();
    // The slider: its fill grows from the left edge with the value.
    GameObject* bar = block(*op, "Slider", at(20, 220, 330, 28), Color::fromBytes(20, 24, 32, 255));
    // Both anchors start in the bottom left corner, so the fill has no size until the slider sets
    // it.
    GameObject* fill = block(*bar, "Fill", ui::Span{.anchorMax = ui::BottomLeft}, MyColor::gold);
    // The fill lies over the bar that carries the slider; without this it would catch the pointer
    // in the bar's place.
    fill->get<eng::Image>()->raycastTarget = false;
    auto& slider = bar->add<eng::Slider>();
    slider.fill = eng::uiRectOf(*fill);
    // The handler is bound by name, so renaming onChangeAmount in the dialog means changing this
    // string too.
    slider.onValueChanged.bind(&r, "onChangeAmount");
    dlg.slider = &slider;
    dlg.lblOpAmount = &textAt(*op, "Amount", at(360, 216, 80, 36), 24, eng::TextAnchor::MiddleCenter).gameObject();
    // The buttons sit in the trade panel and are hidden with it, but their calls go to the root.
    // Three widths of 130 with gaps of 15 run from 20 to 440, which leaves equal margins in the
    // 460 px panel.
    button(r, *op, "Feed Max Button", at(20, 290, 130, 56), "doFeedMax", "Max");
    button(r, *op, "Submit Button", at(165, 290, 130, 56), "doSubmit", "OK");
    button(r, *op, "Cancel Button", at(310, 290, 130, 56), "doCancel", "Cancel");

    // Made last so that it covers the trade panel too when shown.
    GameObject* tut = block(r, "Tutorial Panel", ui::Fill, Color{0, 0, 0, 0.8f}, false);
    GameObject* intro = ui::child(*tut, "Intro", ui::Fill);
    // Same position and size as the price panel, and the parents fill the dialog, so the hint
    // falls exactly on it. The two must be moved together.
    textAt(*intro, "Block Market Price", at(680, 140, 240, 60), 20, eng::TextAnchor::MiddleCenter).text = "Town price";
    return root;
}

// The exchange: three offers one below another, each its picture, title, text and gem price.
std::unique_ptr<GameObject> buildGemExchangeDialog() {
    auto root = framed<GemExchangeDialog>("GemExchangeDialog", "Gem Exchange", {640, 520}, MyDialog::AnimationMode::Zoom);
    GameObject& r = *root;
    GameObject* scroll = scrollList(r, at(20, 40, 600, 470), false);
    ui::image(*scroll, {.color = kPanelColor});
    GameObject* row = block(r, "Template Block", at(0, 0, 440, 100), kRowColor, false);
    ui::button(*row, &r, "doClickBlock");
    GameObject* iconPanel = block(*row, "Icon Panel", at(8, 8, 84, 84), Color::fromBytes(30, 36, 48, 255));
    picture(*iconPanel, "Image", ui::Span{.size = {-8, -8}}, "exchange_coin_1");
    GameObject* info = ui::child(*row, "Info Panel", at(100, 0, 340, 100));
    textAt(*info, "Title", at(0, 8, 240, 34), 24, eng::TextAnchor::MiddleLeft, MyColor::gold);
    textAt(*info, "Desc", at(0, 50, 240, 40), 20);
    // The gem price starts hidden, so a row shows none until the panel is switched on. Its x is
    // relative to the info panel: 250 there is 350 in the row, and it ends at 434 of 440.
    GameObject* gem = block(*info, "Gem Panel", at(250, 30, 84, 40), Color::fromBytes(30, 100, 120, 255), false);
    picture(*gem, "Icon", at(4, 4, 32, 32), "icon_gem");
    textAt(*gem, "Text", at(40, 0, 44, 40), 22, eng::TextAnchor::MiddleLeft, MyColor::white);
    return root;
}

}  // namespace

// Stores the builders under their keys without running them, so no dialog is built at this point.
// It has to be called before one of these dialogs is looked up.
void registerCityTemplates() {
    auto add = [](const char* key, eng::TemplateRegistry::Build b) {
        // The builder arrives by value, so it can be moved into the registry without another copy.
        eng::TemplateRegistry::add(MyUtils::templateKey(key), std::move(b));
    };
    add("Dialog/CityDevelopmentDialog", buildCityDevelopmentDialog);
    add("Dialog/MinerDialog", buildMinerDialog);
    add("Dialog/TownPortalDlg", buildTownPortalDialog);
    add("Dialog/GoodsShopDialog", buildGoodsShopDialog);
    add("Dialog/GemExchangeDialog", buildGemExchangeDialog);
}
