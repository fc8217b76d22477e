// The templates of the floating feedback, tooltips, the progress bar and the waiting block. The
// floating ones fade out (ADJUST_ALPHA on); the rich-text variants are the battle's damage and
// restoration numbers, each a mesh text with rich runs.
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/AnimationComponents.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/LayoutBehaviours.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyAnimatingTextMaskBlock.hpp"
#include "game/util/MyProgressBar.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/Tooltip.hpp"

namespace {

// A text drawn in the world rather than on the canvas, hence a detached object with a mesh text
// instead of a root from the ui helpers. It sets neither colour nor style, unlike the rich
// variants below. Anchoring at the middle centre keeps the object's position at the centre of the
// text, however long the string is.
std::unique_ptr<eng::GameObject> buildFlyingTextMesh() {
    auto root = eng::GameObject::makeDetached("FlyingTextMesh");
    auto& m = root->add<eng::MeshText>();
    m.anchor = eng::TextAnchor::MiddleCenter;
    m.alignment = eng::TextAlignment::Center;
    m.characterSize = 0.1f;
    root->add<FlyingText>().ADJUST_ALPHA = true;
    return root;
}

// One builder serves all the rich variants, which differ only in name and colour. With richText
// on, markup in the string is read as formatting instead of being shown as letters.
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

// The renderer starts with no sprite: the template fixes the parts and the fading, not the
// picture.
std::unique_ptr<eng::GameObject> buildFlyingSprite() {
    auto root = eng::GameObject::makeDetached("FlyingSprite");
    root->add<eng::SpriteRenderer>();
    root->add<FlyingSprite>().ADJUST_ALPHA = true;
    return root;
}

// With the pivot at the bottom left, the box extends right and up from the point where it is
// placed. It lets the pointer through, so it does not block what lies under it.
std::unique_ptr<eng::GameObject> buildTooltip() {
    auto root = ui::root("Tooltip", ui::Pin{.pivot = ui::BottomLeft, .size = {160, 36}});
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 200), .raycastTarget = false});
    root->add<Tooltip>();
    auto& t = ui::label(*root, {.fontSize = Tooltip::DEFAULT_MAX_FONT_SIZE});
    // The text stays on one line and is fitted by size instead: it starts at the default maximum
    // and can only shrink from there.
    t.bestFit = true;
    t.maxSize = Tooltip::DEFAULT_MAX_FONT_SIZE;
    t.wrap = false;
    return root;
}

// The root covers its parent (the scene stretches it over the canvas); the bar itself sits in a
// centred frame and grows from its left edge.
std::unique_ptr<eng::GameObject> buildProgressBar() {
    auto root = ui::root("Progress Bar", ui::Fill);
    eng::GameObject* frame = ui::child(*root, "Frame", ui::Pin{.size = {400, 40}});
    ui::image(*frame, {.color = eng::Color::fromBytes(0, 0, 0, 160)});
    eng::GameObject* bar = ui::child(*frame, "Bar", ui::Span{.pivot = ui::Left});
    // Empty at first. The left pivot holds that edge still while the x scale grows: at 0.25 the
    // bar covers the leftmost 100 of the frame's 400 px.
    bar->transform().localScale = {0, 1, 0};
    ui::image(*bar, {.color = MyColor::darkblue, .raycastTarget = false});
    eng::Text& label = ui::label(*frame, {.fontSize = 20});
    auto& pb = root->add<MyProgressBar>();
    pb.bar = bar;
    pb.lblText = &label.gameObject();
    return root;
}

// The icon is centred 30 px from the left edge and is 40 wide, so it spans 10 to 50. The label is
// 60 px narrower than the block and shifted right by 30, so in a block of 300 it spans 60 to 300;
// its left edge stays at 60 at any block width.
std::unique_ptr<eng::GameObject> buildAnimatingTextMaskBlock() {
    auto root = ui::root("AnimatingTextMaskBlock", ui::Pin{.size = {300, 60}});
    ui::image(*root, {.color = eng::Color::fromBytes(0, 0, 0, 180)});
    eng::GameObject* icon =
        ui::child(*root, "Icon", ui::Pin{.anchor = ui::Left, .pos = {30, 0}, .size = {40, 40}});
    ui::image(*icon, {.raycastTarget = false});
    // The rotater sits on the icon alone; on the root it would turn the text and the background
    // too.
    icon->add<MyRotater>().speed = 6;
    // Over the block but for the icon's 60 px at the left.
    eng::Text& label = ui::label(*root, {.fontSize = 24, .align = eng::TextAnchor::MiddleLeft},
                                 ui::Span{.pos = {30, 0}, .size = {-60, 0}});
    auto& block = root->add<MyAnimatingTextMaskBlock>();
    block.imgobj = icon;
    block.txtobj = &label.gameObject();
    root->add<AutoPositionAdjustment>();
    return root;
}

// The constant exists for its initialiser, which registers the builders during static
// initialisation. Only the functions are handed over here; no object is built yet. The order
// against other files' initialisers is not fixed, so none of them may count on these keys being
// present.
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
    for (const Rich& r : {Rich{"FlyingDamage", eng::Color{1, 0.2f, 0.2f, 1}},
                          Rich{"FlyingRestoredHp", eng::Color{0.3f, 1, 0.3f, 1}},
                          Rich{"FlyingRestoredMp", eng::Color{0.3f, 0.6f, 1, 1}},
                          Rich{"FlyingBackstab", eng::Color{1, 0.6f, 0.1f, 1}},
                          Rich{"FlyingCritical", eng::Color{1, 1, 0.2f, 1}},
                          Rich{"FlyingCounter", eng::Color{0.9f, 0.4f, 1, 1}}}) {
        // Copies for the closure below: r refers to an element of a temporary list that is gone
        // once the loop ends, while the registered builder is called later.
        std::string name = r.name;
        eng::Color color = r.color;
        // The closure owns its string, so the pointer from c_str() is valid throughout the call.
        // For the first entry the same "FlyingDamage" makes the key and names the object.
        TemplateRegistry::add(MyUtils::templateKey(name),
                              [name, color] { return buildRichFlyingText(name.c_str(), color); });
    }
    return true;
}();

}  // namespace
