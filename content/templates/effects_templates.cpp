// The templates of the floating feedback, tooltips, the progress bar and the waiting block. The
// floating ones fade out (ADJUST_ALPHA on); the rich-text variants are the battle's damage and
// restoration numbers, each a mesh text with rich runs.
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/LayoutBehaviours.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyAnimatingTextMaskBlock.hpp"
#include "game/util/MyProgressBar.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/Tooltip.hpp"

namespace {

std::unique_ptr<eng::GameObject> buildFlyingTextMesh() {
    auto root = eng::GameObject::makeDetached("FlyingTextMesh");
    auto& m = root->add<eng::MeshText>();
    m.anchor = eng::TextAnchor::MiddleCenter;
    m.alignment = eng::TextAlignment::Center;
    m.characterSize = 0.1f;
    root->add<FlyingText>().ADJUST_ALPHA = true;
    return root;
}

std::unique_ptr<eng::GameObject> buildRichFlyingText(const char* name, eng::Color color) {
    auto root = eng::GameObject::makeDetached(name);
    auto& m = root->add<eng::MeshText>();
    m.anchor = eng::TextAnchor::MiddleCenter;
    m.alignment = eng::TextAlignment::Center;
    m.characterSize = 0.1f;
    m.richText = true;
    m.color = color;
    m.style = eng::FontStyle::Bold;
    root->add<FlyingText>().ADJUST_ALPHA = true;
    return root;
}

std::unique_ptr<eng::GameObject> buildFlyingSprite() {
    auto root = eng::GameObject::makeDetached("FlyingSprite");
    root->add<eng::SpriteRenderer>();
    root->add<FlyingSprite>().ADJUST_ALPHA = true;
    return root;
}

// A child "Text" filling its parent with the given insets, centred.
eng::Text& addText(eng::GameObject& parent, int fontSize, eng::Vec2 insetMin, eng::Vec2 insetMax) {
    eng::GameObject* label = eng::create("Text", &parent.transform(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*label)) {
        rt->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rt->setOffsetMin(insetMin);
        rt->setOffsetMax(insetMax);
    }
    auto& t = label->add<eng::Text>();
    t.fontSize = fontSize;
    t.color = MyColor::textColor;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

std::unique_ptr<eng::GameObject> buildTooltip() {
    auto root = eng::GameObject::makeDetached("Tooltip", true);
    if (eng::UiRect* rt = eng::uiRectOf(*root)) rt->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {160, 36});
    auto& bg = root->add<eng::Image>();
    bg.color = eng::Color::fromBytes(0, 0, 0, 200);
    bg.raycastTarget = false;
    root->add<Tooltip>();
    auto& t = addText(*root, Tooltip::DEFAULT_MAX_FONT_SIZE, {0, 0}, {0, 0});
    t.bestFit = true;
    t.maxSize = Tooltip::DEFAULT_MAX_FONT_SIZE;
    t.wrap = false;
    return root;
}

// The root covers its parent (the scene stretches it over the canvas); the bar itself sits in a
// centred frame.
std::unique_ptr<eng::GameObject> buildProgressBar() {
    auto root = eng::GameObject::makeDetached("Progress Bar", true);
    if (eng::UiRect* rt = eng::uiRectOf(*root)) rt->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    eng::GameObject* frame = eng::create("Frame", &root->transform(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*frame)) rt->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    frame->add<eng::Image>().color = eng::Color::fromBytes(0, 0, 0, 160);
    eng::GameObject* bar = eng::create("Bar", &frame->transform(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*bar)) rt->setLayout({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    bar->transform().localScale = {0, 1, 0};
    auto& fill = bar->add<eng::Image>();
    fill.color = MyColor::darkblue;
    fill.raycastTarget = false;
    eng::Text& label = addText(*frame, 20, {0, 0}, {0, 0});
    auto& pb = root->add<MyProgressBar>();
    pb.bar = bar;
    pb.lblText = &label.gameObject();
    return root;
}

std::unique_ptr<eng::GameObject> buildAnimatingTextMaskBlock() {
    auto root = eng::GameObject::makeDetached("AnimatingTextMaskBlock", true);
    if (eng::UiRect* rt = eng::uiRectOf(*root)) rt->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
    root->add<eng::Image>().color = eng::Color::fromBytes(0, 0, 0, 180);
    eng::GameObject* icon = eng::create("Icon", &root->transform(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*icon)) rt->setLayout({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {30, 0}, {40, 40});
    icon->add<eng::Image>().raycastTarget = false;
    icon->add<MyRotater>().speed = 6;
    eng::Text& label = addText(*root, 24, {60, 0}, {0, 0});
    label.alignment = eng::TextAnchor::MiddleLeft;
    auto& block = root->add<MyAnimatingTextMaskBlock>();
    block.imgobj = icon;
    block.txtobj = &label.gameObject();
    root->add<AutoPositionAdjustment>();
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    using eng::TemplateRegistry;
    TemplateRegistry::add(MyUtils::templateKey("FlyingTextMesh"), buildFlyingTextMesh);
    TemplateRegistry::add(MyUtils::templateKey("FlyingSprite"), buildFlyingSprite);
    TemplateRegistry::add(MyUtils::templateKey("Tooltip"), buildTooltip);
    TemplateRegistry::add(MyUtils::templateKey("Progress Bar"), buildProgressBar);
    TemplateRegistry::add(MyUtils::templateKey("AnimatingTextMaskBlock"), buildAnimatingTextMaskBlock);
    struct Rich {
        const char* name;
        eng::Color color;
    };
    for (const Rich& r : {Rich{"FlyingDamage", eng::Color{1, 0.2f, 0.2f, 1}}, Rich{"FlyingRestoredHp", eng::Color{0.3f, 1, 0.3f, 1}},
                          Rich{"FlyingRestoredMp", eng::Color{0.3f, 0.6f, 1, 1}}, Rich{"FlyingBackstab", eng::Color{1, 0.6f, 0.1f, 1}},
                          Rich{"FlyingCritical", eng::Color{1, 1, 0.2f, 1}}, Rich{"FlyingCounter", eng::Color{0.9f, 0.4f, 1, 1}}}) {
        std::string name = r.name;
        eng::Color color = r.color;
        TemplateRegistry::add(MyUtils::templateKey(name), [name, color] { return buildRichFlyingText(name.c_str(), color); });
    }
    return true;
}();

}  // namespace
