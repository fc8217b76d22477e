// The templates of a game scene's heads-up display: the status bar with its counters, menu buttons
// and introduction panels, the area name, the minimap with its button and camera, the event panel,
// the click effects and the finger indicators of the tutorial guidance. Code finds the parts by the child
// names used here.
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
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

void layout(GameObject& g, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    if (eng::UiRect* rt = eng::uiRectOf(g)) rt->setLayout(aMin, aMax, pivot, pos, size);
}

GameObject* uiChild(GameObject& parent, const char* name, bool active = true) {
    GameObject* g = eng::create(name, &parent.transform(), true);
    if (!active) g->setActive(false);
    return g;
}

eng::Text& addText(GameObject& g, int fontSize, eng::Color color = MyColor::textColor) {
    auto& t = g.add<eng::Text>();
    t.fontSize = fontSize;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

GameObject* image(GameObject& parent, const char* name, const char* sprite, Vec2 pos, Vec2 size) {
    GameObject* g = uiChild(parent, name);
    layout(*g, {0, 0}, {0, 0}, {0.5f, 0.5f}, pos, size);
    auto& img = g->add<eng::Image>();
    img.sprite = sprite ? MyUtils::getSpriteFromSheet(sprite) : nullptr;
    img.raycastTarget = false;
    return g;
}

// A menu button sending op to the bar, with its attention mark (hidden) in the corner.
MyButton* menuButton(GameObject& root, const char* name, const char* sprite, const char* op, float x) {
    GameObject* b = uiChild(root, name);
    layout(*b, {1, 1}, {1, 1}, {0.5f, 0.5f}, {x, -40}, {64, 64});
    b->add<eng::Image>().sprite = MyUtils::getSpriteFromSheet(sprite);
    auto& btn = b->add<MyButton>();
    btn.targetObject = &root;
    btn.targetMethodName = op;
    GameObject* mark = image(*b, "Attention Symbol", "icon_attention", {28, 28}, {24, 24});
    mark->setActive(false);
    return &btn;
}

// An introduction panel over the screen with its fitted text and a close button. The bar shows the
// panel itself and refits the text blocks directly under it, so the text hangs right there.
GameObject* introPanel(GameObject& root, const char* name, Vec2 size, int fontSize) {
    GameObject* panel = uiChild(root, name, false);
    layout(*panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -100}, size);
    panel->add<eng::Image>().color = eng::Color::fromBytes(0, 0, 0, 200);
    GameObject* block = uiChild(*panel, "Text Block");
    layout(*block, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.x - 80, size.y - 80});
    block->add<AutoResizeTextBlock>().mode = AutoResizeTextBlock::Mode::Vertical;
    GameObject* text = uiChild(*block, "Text");
    layout(*text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    addText(*text, fontSize, MyColor::white);
    // Translated when the panel first shows, in the language of that moment.
    text->add<AutoTranslateText>().stringKey = "Tutorial/S_TUTORIAL_STATUS_BAR";
    GameObject* close = uiChild(*panel, "Button Close");
    layout(*close, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {56, 56});
    close->add<eng::Image>().sprite = MyUtils::getSpriteFromSheet("btn_close");
    auto& btn = close->add<MyButton>();
    btn.targetObject = &root;
    btn.targetMethodName = "doCloseTutorialPanel";
    return panel;
}

std::unique_ptr<GameObject> buildStatusBar() {
    auto root = GameObject::makeDetached("StatusBar", true);
    // Along the top edge: the scene stretches it over the width and puts it at the screen's height.
    layout(*root, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 80});
    auto& bar = root->add<MyStatusBar>();

    GameObject* bg = uiChild(*root, "Bg");
    layout(*bg, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1136, 0});
    auto& bgImg = bg->add<eng::Image>();
    bgImg.color = eng::Color::fromBytes(0, 0, 0, 160);
    bgImg.raycastTarget = false;
    bar.bg = bg;

    bar.avatarImg = image(*root, "Avatar", "avatar_default", {40, -40}, {64, 64})->get<eng::Image>();
    if (eng::UiRect* rt = eng::uiRectOf(bar.avatarImg->gameObject())) {
        rt->setAnchors({0, 1}, {0, 1});
    }

    auto counter = [&](const char* panelName, const char* iconName, const char* sprite, const char* labelName,
                       float x) {
        GameObject* panel = uiChild(*root, panelName);
        layout(*panel, {0, 1}, {0, 1}, {0, 0.5f}, {x, -40}, {160, 48});
        GameObject* icon = image(*panel, iconName, sprite, {20, 24}, {40, 40});
        GameObject* label = uiChild(*panel, labelName);
        layout(*label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0}, {-40, 0});
        addText(*label, 28, MyColor::white);
        return std::tuple{panel, icon, label};
    };
    auto [mp, mi, ml] = counter("Money Panel", "Icon Money", "icon_coin", "Money", 90);
    auto [gp, gi, gl] = counter("Gem Panel", "Icon Gem", "icon_gem", "Gem", 270);
    bar.moneyPanel = mp;
    bar.iconMoney = mi;
    bar.lblMoney = ml;
    bar.gemPanel = gp;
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
    auto root = GameObject::makeDetached("AreaName", true);
    layout(*root, {0, 0}, {0, 0}, {0, 2}, {0, 0}, {240, 40});
    root->add<eng::Image>().color = eng::Color::fromBytes(0, 0, 0, 120);
    root->add<AutoResizeTextBlock>();
    GameObject* text = uiChild(*root, "Text");
    layout(*text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0});
    // The game's font, so that the box is measured with the letters it shows.
    addText(*text, 24, MyColor::white).font = MyUtils::getFont();
    root->setActive(false);
    return root;
}

std::unique_ptr<GameObject> buildMinimapButton() {
    auto root = GameObject::makeDetached("Minimap Button", true);
    layout(*root, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {64, 64});
    root->add<eng::Image>().sprite = MyUtils::getSpriteFromSheet("btn_minimap");
    root->add<MyButton>().bPlaySound = false;
    return root;
}

std::unique_ptr<GameObject> buildMinimap() {
    auto root = GameObject::makeDetached("Minimap", false);
    layout(*root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {640, 480});
    root->add<eng::Image>().color = eng::Color::fromBytes(0, 0, 0, 200);
    GameObject* img = image(*root, "Image", nullptr, {0, 0}, {600, 440});
    if (eng::UiRect* rt = eng::uiRectOf(*img)) rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    GameObject* mark = image(*img, "Mark", "icon_player_mark", {0, 0}, {24, 24});
    if (eng::UiRect* rt = eng::uiRectOf(*mark)) rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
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
// each with the event's message and its count-down.
std::unique_ptr<GameObject> buildEventPanel() {
    auto root = GameObject::makeDetached("EventPanel", true);
    layout(*root, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {320, 120});
    auto& panel = root->add<EventPanel>();
    GameObject* display = uiChild(*root, "Display Panel");
    layout(*display, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {320, 0});
    GameObject* block = uiChild(*root, "Template Block", false);
    layout(*block, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {320, 36});
    auto& bg = block->add<eng::Image>();
    bg.color = eng::Color::fromBytes(0, 0, 0, 120);
    bg.raycastTarget = false;
    GameObject* text = uiChild(*block, "Text");
    layout(*text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-50, 0}, {-116, 0});
    addText(*text, 18, MyColor::white).alignment = eng::TextAnchor::MiddleLeft;
    GameObject* remain = uiChild(*block, "Remain Time Panel");
    layout(*remain, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {96, 0});
    GameObject* remainText = uiChild(*remain, "Text");
    layout(*remainText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    addText(*remainText, 18, MyColor::yellow);
    panel.displayPanel = display;
    panel.templateBlock = block;
    return root;
}

// A short-lived ring at the tap: in the world, or on the canvas.
std::unique_ptr<GameObject> buildClickEffect(bool ui) {
    auto root = GameObject::makeDetached(ui ? "click_effect_ui_template" : "click_effect_template", ui);
    if (ui) {
        layout(*root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {64, 64});
        auto& img = root->add<eng::Image>();
        img.sprite = MyUtils::getSpriteFromSheet("click_effect");
        img.raycastTarget = false;
    } else {
        auto& sr = root->add<eng::SpriteRenderer>();
        sr.sprite = MyUtils::getSpriteFromSheet("click_effect");
        sr.sortingOrder = 100;
    }
    root->add<AutoDestroyer>().delay = 0.5f;
    return root;
}

// The finger pointing at a target, shaking up and down.
std::unique_ptr<GameObject> buildIndicator(const char* name, bool ui) {
    auto root = GameObject::makeDetached(name, ui);
    if (ui) {
        layout(*root, {0, 0}, {0, 0}, {0.5f, 0}, {0, 0}, {96, 96});
        auto& img = root->add<eng::Image>();
        img.sprite = MyUtils::getSpriteFromSheet("icon_finger");
        img.raycastTarget = false;
    } else {
        root->add<eng::SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("icon_finger");
    }
    auto& shaker = root->add<MyShaker>();
    shaker.direction = MyShaker::Direction::Vertical;
    shaker.distance = ui ? 20.0f : 0.2f;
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
    TemplateRegistry::add(MyUtils::templateKey("click_effect_template"), [] { return buildClickEffect(false); });
    TemplateRegistry::add(MyUtils::templateKey("click_effect_ui_template"), [] { return buildClickEffect(true); });
    TemplateRegistry::add(MyUtils::templateKey("FingerIndicator"), [] { return buildIndicator("FingerIndicator", false); });
    TemplateRegistry::add(MyUtils::templateKey("FingerIndicatorUI"), [] { return buildIndicator("FingerIndicatorUI", true); });
    // The tutorial guidance loads its finger synchronously from the read-only resources.
    TemplateRegistry::add("templates/Indicator", [] { return buildIndicator("Indicator", true); });
    return true;
}();

}  // namespace
