// The templates of a game scene's heads-up display: the status bar with its counters, menu buttons
// and introduction panels, the area name, the minimap with its button and camera, the event panel,
// the click effects and the finger indicators of the tutorial guidance. Code finds the parts by the child
// names used here.
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"
#include "game/progression/EventPanel.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/LifetimeBehaviours.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

using eng::GameObject;
using eng::Vec2;

// A picture that lets the pointer through.
GameObject* icon(GameObject& parent, const char* name, const char* sprite, const ui::Place& where) {
    GameObject* g = ui::child(parent, name, where);
    ui::image(*g, {.sprite = sprite, .raycastTarget = false});
    return g;
}

// A menu button along the top right sending op to the bar, x from that corner, with its attention
// mark (hidden) on its own top-right corner.
MyButton* menuButton(GameObject& root, const char* name, const char* sprite, const char* op, float x) {
    GameObject* b = ui::child(root, name, ui::Pin{.anchor = ui::TopRight, .pos = {x, -40}, .size = {64, 64}});
    ui::image(*b, {.sprite = sprite});
    auto& btn = ui::button(*b, &root, op);
    GameObject* mark = icon(*b, "Attention Symbol", "icon_attention",
                            ui::Pin{.anchor = ui::TopRight, .pos = {-4, -4}, .size = {24, 24}});
    mark->setActive(false);
    return &btn;
}

// An introduction panel over the screen with its fitted text and a close button. The bar shows the
// panel itself and refits the text blocks directly under it, so the text hangs right there.
GameObject* introPanel(GameObject& root, const char* name, Vec2 size, int fontSize) {
    GameObject* panel = ui::child(
        root, name, ui::Pin{.anchor = ui::Bottom, .pivot = ui::Top, .pos = {0, -100}, .size = size}, false);
    ui::image(*panel, {.color = eng::Color::fromBytes(0, 0, 0, 200)});
    GameObject* block = ui::child(*panel, "Text Block", ui::Pin{.size = {size.x - 80, size.y - 80}});
    block->add<AutoResizeTextBlock>().mode = AutoResizeTextBlock::Mode::Vertical;
    eng::Text& text = ui::label(*block, {.fontSize = fontSize, .color = MyColor::white});
    // Translated when the panel first shows, in the language of that moment.
    text.gameObject().add<AutoTranslateText>().stringKey = "Tutorial/S_TUTORIAL_STATUS_BAR";
    GameObject* close = ui::child(
        *panel, "Button Close",
        ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .pos = {-10, -10}, .size = {56, 56}});
    ui::image(*close, {.sprite = "btn_close"});
    ui::button(*close, &root, "doCloseTutorialPanel");
    return panel;
}

std::unique_ptr<GameObject> buildStatusBar() {
    // Along the top edge: the scene stretches it over the width and puts it at the screen's height.
    auto root = ui::root(
        "StatusBar",
        ui::Span{
            .anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Top, .size = {0, 80}});
    auto& bar = root->add<MyStatusBar>();

    GameObject* bg = ui::child(
        *root, "Bg",
        ui::Span{
            .anchorMin = ui::BottomLeft, .anchorMax = ui::TopLeft, .pivot = ui::Left, .size = {1136, 0}});
    ui::image(*bg, {.color = eng::Color::fromBytes(0, 0, 0, 160), .raycastTarget = false});
    bar.bg = bg;

    bar.avatarImg = icon(*root, "Avatar", "avatar_default",
                         ui::Pin{.anchor = ui::TopLeft, .pos = {40, -40}, .size = {64, 64}})
                        ->get<eng::Image>();

    // A counter along the top left, x from that corner: its icon, and its number beside it.
    auto counter = [&](const char* panelName, const char* iconName, const char* sprite, const char* labelName,
                       float x) {
        GameObject* panel =
            ui::child(*root, panelName,
                      ui::Pin{.anchor = ui::TopLeft, .pivot = ui::Left, .pos = {x, -40}, .size = {160, 48}});
        GameObject* iconObj = icon(*panel, iconName, sprite,
                                   ui::Pin{.anchor = ui::BottomLeft, .pos = {20, 24}, .size = {40, 40}});
        GameObject* label = ui::child(*panel, labelName, ui::Span{.pos = {20, 0}, .size = {-40, 0}});
        ui::text(*label, {.fontSize = 28, .color = MyColor::white});
        return std::tuple{panel, iconObj, label};
    };
    auto [mp, mi, ml] = counter("Money Panel", "Icon Money", "icon_coin", "Money", 90);
    auto [gp, gi, gl] = counter("Gem Panel", "Icon Gem", "icon_gem", "Gem", 270);
    bar.moneyPanel = mp;
    bar.iconMoney = mi;
    bar.lblMoney = ml;
    bar.gemPanel = gp;
    // A small "+" at the gem counter's right end opens the exchange of gems for money.
    GameObject* exchange = ui::child(*gp, "Btn Gem Exchange", ui::Pin{.anchor = ui::Right, .pos = {-4, 0}, .size = {32, 32}});
    ui::image(*exchange, {.color = MyColor::darkblue});
    ui::button(*exchange, root.get(), "doShowGemExchange");
    ui::label(*exchange, {.fontSize = 24, .color = MyColor::white}).text = "+";
    bar.iconGem = gi;
    bar.lblGem = gl;

    bar.btnHandbook = menuButton(*root, "Btn Handbook", "btn_handbook", "doShowHandbook", -40);
    bar.btnJournal = menuButton(*root, "Btn Journal", "btn_journal", "doShowJournal", -110);
    bar.btnItems = menuButton(*root, "Btn Items", "btn_items", "doShowItems", -180);
    bar.btnMaterial = menuButton(*root, "Btn Material", "btn_material", "doShowMaterial", -250);
    bar.btnCompanion = menuButton(*root, "Btn Companion", "btn_companion", "doShowCompanion", -320);
    bar.btnPlayerInfo = menuButton(*root, "Btn Player Info", "btn_player_info", "doShowPlayerInfo", -390);
    bar.btnIntro = menuButton(*root, "Btn Intro", "btn_intro", "doShowIntroTutorial", -460);

    bar.tutorialPanelMobile = introPanel(*root, "Tutorial Panel Mobile", {860, 400}, 28);
    bar.tutorialPanelTablet = introPanel(*root, "Tutorial Panel Tablet", {800, 520}, 32);
    return root;
}

// Stored inactive: the label shows once there is a name to put in it. The scene puts its pivot 45 px
// below the top of the screen, inside the status bar, which is drawn over it; the pivot lies one
// height above the box, so the box hangs just below the bar, above the event list.
std::unique_ptr<GameObject> buildAreaName() {
    auto root = ui::root("AreaName", ui::Pin{.anchor = ui::BottomLeft, .pivot = {0, 2}, .size = {240, 40}});
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 120)});
    root->add<AutoResizeTextBlock>();
    // The game's font, so that the box is measured with the letters it shows.
    ui::label(*root, {.fontSize = 24, .color = MyColor::white}, ui::Span{.size = {-16, 0}}).font =
        MyUtils::getFont();
    root->setActive(false);
    return root;
}

std::unique_ptr<GameObject> buildMinimapButton() {
    auto root = ui::root("Minimap Button",
                         ui::Pin{.anchor = ui::BottomLeft, .pivot = ui::TopRight, .size = {64, 64}});
    ui::image(*root, {.sprite = "btn_minimap"});
    root->add<MyButton>().bPlaySound = false;
    return root;
}

std::unique_ptr<GameObject> buildMinimap() {
    auto root = ui::root("Minimap", ui::Pin{.anchor = ui::BottomLeft, .size = {640, 480}});
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 200)});
    GameObject* img = icon(*root, "Image", nullptr, ui::Pin{.size = {600, 440}});
    icon(*img, "Mark", "icon_player_mark", ui::Pin{.size = {24, 24}});
    root->setActive(false);
    return root;
}

std::unique_ptr<GameObject> buildMiniCamera() {
    auto root = GameObject::makeDetached("MiniCamera", false);
    auto& cam = root->add<eng::Camera>();
    cam.orthoSize = 16;
    return root;
}

// The list of world events below the status bar: rows copied from the hidden "Template Block",
// each a dark red band (a town under attack) with a red shield, the event's message and, on a
// darker end, a clock and the count-down in yellow.
std::unique_ptr<GameObject> buildEventPanel() {
    auto root =
        ui::root("EventPanel", ui::Pin{.anchor = ui::BottomLeft, .pivot = ui::TopLeft, .size = {320, 120}});
    auto& panel = root->add<EventPanel>();
    // Both hang from the panel's top-left corner.
    GameObject* display = ui::child(*root, "Display Panel",
                                    ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .size = {320, 0}});
    GameObject* block =
        ui::child(*root, "Template Block",
                  ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .size = {320, 36}}, false);
    ui::image(*block, {.color = eng::Color::fromBytes(110, 24, 24, 170), .raycastTarget = false});
    icon(*block, "Icon", "icon_city_fight", ui::Pin{.anchor = ui::Left, .pos = {20, 0}, .size = {28, 28}});
    // The message between the shield and the count-down, which takes the row's right end.
    ui::label(*block, {.fontSize = 18, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white},
              ui::Span{.pos = {-32, 0}, .size = {-144, 0}});
    GameObject* remain = ui::child(
        *block, "Remain Time Panel",
        ui::Span{
            .anchorMin = ui::BottomRight, .anchorMax = ui::TopRight, .pivot = ui::Right, .size = {96, 0}});
    ui::image(*remain, {.color = eng::Color::fromBytes(0, 0, 0, 130), .raycastTarget = false});
    icon(*remain, "Clock", "icon_clock", ui::Pin{.anchor = ui::Left, .pos = {14, 0}, .size = {20, 20}});
    ui::label(*remain, {.fontSize = 18, .color = MyColor::yellow}, ui::Span{.pos = {12, 0}, .size = {-24, 0}});
    panel.displayPanel = display;
    panel.templateBlock = block;
    return root;
}

// A short-lived ring at the tap: in the world, or on the canvas.
std::unique_ptr<GameObject> buildClickEffect(bool onCanvas) {
    std::unique_ptr<GameObject> root;
    if (onCanvas) {
        root = ui::root("click_effect_ui_template", ui::Pin{.anchor = ui::BottomLeft, .size = {64, 64}});
        ui::image(*root, {.sprite = "click_effect", .raycastTarget = false});
    } else {
        root = GameObject::makeDetached("click_effect_template");
        auto& sr = root->add<eng::SpriteRenderer>();
        sr.sprite = MyUtils::getSpriteFromSheet("click_effect");
        sr.sortingOrder = 100;
    }
    root->add<AutoDestroyer>().delay = 0.5f;
    return root;
}

// The finger pointing at a target, shaking up and down.
std::unique_ptr<GameObject> buildIndicator(const char* name, bool onCanvas) {
    std::unique_ptr<GameObject> root;
    if (onCanvas) {
        root = ui::root(name, ui::Pin{.anchor = ui::BottomLeft, .pivot = ui::Bottom, .size = {96, 96}});
        ui::image(*root, {.sprite = "icon_finger", .raycastTarget = false});
    } else {
        root = GameObject::makeDetached(name);
        root->add<eng::SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("icon_finger");
    }
    auto& shaker = root->add<MyShaker>();
    shaker.direction = MyShaker::Direction::Vertical;
    shaker.distance = onCanvas ? 20.0f : 0.2f;
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("StatusBar"), buildStatusBar);
    TemplateRegistry::add(MyUtils::templateKey("AreaName"), buildAreaName);
    TemplateRegistry::add(MyUtils::templateKey("Minimap Button"), buildMinimapButton);
    TemplateRegistry::add(MyUtils::templateKey("Minimap"), buildMinimap);
    TemplateRegistry::add(MyUtils::templateKey("MiniCamera"), buildMiniCamera);
    TemplateRegistry::add(MyUtils::templateKey("EventPanel"), buildEventPanel);
    TemplateRegistry::add(MyUtils::templateKey("click_effect_template"),
                          [] { return buildClickEffect(false); });
    TemplateRegistry::add(MyUtils::templateKey("click_effect_ui_template"),
                          [] { return buildClickEffect(true); });
    TemplateRegistry::add(MyUtils::templateKey("FingerIndicator"),
                          [] { return buildIndicator("FingerIndicator", false); });
    TemplateRegistry::add(MyUtils::templateKey("FingerIndicatorUI"),
                          [] { return buildIndicator("FingerIndicatorUI", true); });
    // The tutorial guidance loads its finger synchronously from the read-only resources.
    TemplateRegistry::add("templates/Indicator", [] { return buildIndicator("Indicator", true); });
    return true;
}();

}  // namespace
