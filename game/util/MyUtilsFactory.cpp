/*
 * Builds game objects in code: sprites, UI pictures, texts, panels, lines and animations, along
 * with buttons, hotkey badges and particle effects cloned from templates, and overlays for
 * debugging. Overloads that take names look the assets up and forward to the ones that take
 * pointers, and the larger pieces are put together from the simpler factories. Functions that need
 * a template return nothing, because the clone is made in a callback; they capture copied strings
 * and weak references so that nothing dangles until then. Overlays go through keepOverlay into one
 * shared list, which clearAllTempObjects destroys and empties.
 */
#include "game/util/MyUtilsFactory.hpp"

#include <cmath>

#include "engine/core/statics.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace MyUtils {

namespace {

// The list is a function-local static, so it is built on first use and does not depend on the
// order of static initialisation. Its entries are references that do not keep their object alive:
// an overlay destroyed elsewhere leaves an empty entry until the list is cleared.
std::vector<eng::Ref<eng::GameObject>>& overlayList() {
    static std::vector<eng::Ref<eng::GameObject>> list;
    return list;
}
// The constant exists only so that the registration runs during static initialisation. The handler
// drops the references and does not destroy the objects.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { overlayList().clear(); });

// Hands its argument back so that a factory can end with it; null passes through unrecorded.
eng::GameObject* keepOverlay(eng::GameObject* obj) {
    if (obj) overlayList().emplace_back(obj);
    return obj;
}

// Anchors and pivot at the bottom-left corner, the rectangle sized as given.
void layoutFromCorner(eng::UiRect& rt, eng::Vec2 size) {
    // The anchored position is handed back as it was, so only anchors, pivot and size are
    // replaced. Callers that need a definite place set the position afterwards, as createUIPanel
    // does.
    rt.setLayout({0, 0}, {0, 0}, {0, 0}, rt.anchoredPosition(), size);
}

// Puts both anchors and the pivot at the one point v, {0, 1} being the top-left corner, and keeps
// the anchored position and size.
void setAnchorsAndPivot(eng::UiRect& rt, eng::Vec2 v) { rt.setLayout(v, v, v, rt.anchoredPosition(), rt.sizeDelta()); }

}  // namespace

// ---- Buttons and badges ---------------------------------------------------------------------

void createButton(std::string_view text, MyCallback aCallback) {
    // The text is copied into the capture because the caller's view may have ended by the time the
    // callback runs.
    loadTemplateAsync("ButtonTemplate", [text = std::string(text), aCallback](const eng::GameObject* proto) {
        if (!proto) {
            logWarning("cannot load the template!");
            return;
        }
        eng::GameObject* button = eng::instantiate(*proto);
        button->setName("Button");
        changeChildText(button, text, "Text");
        // A template that brings its own Button gets the listener on that one; adding another
        // would leave two on the object.
        if (auto* b = button->get<eng::Button>()) {
            if (aCallback) b->onClick.addListener(aCallback);
        } else {
            addButtonFunc(button, aCallback);
        }
    });
}

// Adds a Button without looking for an existing one, so callers check first, as createButton does.
// With an empty callback the component is still added, just without a listener.
void addButtonFunc(eng::GameObject* gobj, MyCallback aCallback) {
    if (!gobj) return;
    auto& button = gobj->add<eng::Button>();
    if (aCallback) button.onClick.addListener(std::move(aCallback));
}

// The badge is the child named "Hotkey". Hiding only deactivates it, so a later show finds it,
// reactivates it and swaps the text; the template is loaded only when no badge exists yet.
void showHotKey(eng::GameObject* gobj, std::string_view keyStr, bool bVisible) {
    if (!gobj) {
        logWarning("button is null!");
        return;
    }
    eng::UiRect* rt = eng::uiRectOf(*gobj);
    if (!rt) {
        logWarning("there is no UI rectangle!");
        return;
    }
    eng::GameObject* badge = gobj->child("Hotkey");
    if (!bVisible) {
        if (badge) badge->setActive(false);
        else log("there is no hotkey object!");
        return;
    }
    if (badge) {
        badge->setActive(true);
        changeChildText(badge, keyStr, "Text");
        return;
    }
    // The button may be destroyed while the template loads, so it is held by reference and looked
    // up again in the callback, which then ends quietly.
    eng::Ref<eng::GameObject> button(gobj);
    loadTemplateAsync("Hotkey", [button, key = std::string(keyStr)](const eng::GameObject* proto) {
        eng::GameObject* owner = button.get();
        if (!owner || !proto) return;
        eng::UiRect* ownerRect = eng::uiRectOf(*owner);
        if (!ownerRect) return;
        // A second show while the template was loading has nothing more to make: one badge.
        eng::GameObject* made = owner->child("Hotkey");
        if (!made) {
            eng::Vec2 size = getBoundarySize(owner);
            eng::Vec2 pivot = ownerRect->pivot();
            made = eng::instantiate(*proto, &owner->transform());
            made->setName("Hotkey");
            if (eng::UiRect* badgeRect = eng::uiRectOf(*made)) RectTransformExtensions::SetSize(*badgeRect, size);
            // The sign depends only on whether the pivot is above 0. For a size of 100 by 40, a
            // pivot of (0.5, 0.5) gives (-50, -20) and a pivot of (0, 0) gives (50, 20). The
            // template's depth is kept.
            made->transform().localPosition = {pivot.x > 0 ? -size.x / 2 : size.x / 2,
                                               pivot.y > 0 ? -size.y / 2 : size.y / 2,
                                               made->transform().localPosition.z};
        }
        // Runs for a new badge and for one already there, so when two shows overlap the callback
        // that runs last decides the text.
        changeChildText(made, key, "Text");
    });
}

// ---- Object factories -----------------------------------------------------------------------

eng::GameObject* createSpriteObject(const eng::Sprite* sprite) {
    if (!sprite) {
        logWarning("cannot get correct sprite!");
        return nullptr;
    }
    eng::GameObject* obj = eng::create("Sprite");
    obj->add<eng::SpriteRenderer>().sprite = sprite;
    return obj;
}

eng::GameObject* createSpriteObject(std::string_view spriteName, std::string_view spritesheet) {
    const eng::Sprite* sprite = getSpriteFromSheet(spriteName, spritesheet);
    // Checked here as well as in the overload below, because only here are the names known for the
    // warning.
    if (!sprite) {
        logWarning("cannot get correct sprite! spriteName: " + std::string(spriteName) +
                   ", spritesheet: " + std::string(spritesheet));
        return nullptr;
    }
    return createSpriteObject(sprite);
}

eng::GameObject* createImageObject(const eng::Sprite* sprite) {
    if (!sprite) {
        logWarning("cannot get correct sprite!");
        return nullptr;
    }
    eng::GameObject* obj = eng::create("Image", nullptr, true);
    obj->add<eng::Image>().sprite = sprite;
    // The size is asked of the object, not of the sprite, so the image must already carry its
    // sprite.
    if (eng::UiRect* rt = eng::uiRectOf(*obj)) layoutFromCorner(*rt, getSpriteActualSize(obj, false));
    return obj;
}

eng::GameObject* createImageObject(std::string_view spriteName, std::string_view spritesheet) {
    const eng::Sprite* sprite = getSpriteFromSheet(spriteName, spritesheet);
    if (!sprite) {
        logWarning("cannot get correct sprite! spriteName: " + std::string(spriteName) +
                   ", spritesheet: " + std::string(spritesheet));
        return nullptr;
    }
    return createImageObject(sprite);
}

eng::GameObject* createUIPanel(const eng::Color& color, eng::Transform* parent) {
    eng::GameObject* obj = eng::create("Panel", parent, true);
    obj->transform().localScale = {1, 1, 0};
    obj->add<eng::Image>().color = color;
    if (eng::UiRect* rt = eng::uiRectOf(*obj)) layoutFromCorner(*rt, rt->sizeDelta());
    // Set last, once parent and pivot are in place: the pivot is the bottom-left corner, so that
    // corner lands on the world origin whatever the parent's position.
    obj->transform().setPosition({0, 0, 0});
    return obj;
}

eng::GameObject* createUITextObject(const std::optional<std::string>& text, const eng::Color& color, int fontSize) {
    // No text means no object and no warning; an empty string still makes one.
    if (!text) return nullptr;
    eng::GameObject* obj = eng::create("Text", nullptr, true);
    auto& t = obj->add<eng::Text>();
    t.font = getFont();
    t.fontSize = fontSize;
    t.color = color;
    t.text = *text;
    // One line high: a font size of 24 gives a rectangle of 200 by 24.
    if (eng::UiRect* rt = eng::uiRectOf(*obj)) layoutFromCorner(*rt, {200, float(fontSize)});
    obj->transform().setPosition({0, 0, 0});
    return obj;
}

eng::GameObject* createTextObject(std::string_view text, const eng::Color& color, int fontSize,
                                  eng::TextAnchor alignment) {
    eng::GameObject* obj = eng::create("Text", nullptr, true);
    auto& t = obj->add<eng::Text>();
    t.font = getFont();
    t.fontSize = fontSize;
    t.color = color;
    t.text = std::string(text);
    t.alignment = alignment;
    // Only the size is set; unlike createUITextObject, anchors, pivot and position stay as they
    // were created.
    if (eng::UiRect* rt = eng::uiRectOf(*obj)) RectTransformExtensions::SetSize(*rt, {100, float(fontSize)});
    return obj;
}

eng::GameObject* createTextMeshObject(std::string_view text, eng::Vec2 pos, const eng::Color& aColor, int aFontSize,
                                      float aCharacterSize) {
    eng::GameObject* obj = eng::create("TextMesh");
    auto& m = obj->add<eng::MeshText>();
    m.text = std::string(text);
    m.font = getFont();
    m.fontSize = aFontSize;
    m.color = aColor;
    m.characterSize = aCharacterSize;
    // Lines centred within the block; the block's left edge at the object's position, so that the
    // object can be moved left by half the rendered width.
    m.alignment = eng::TextAlignment::Center;
    m.anchor = eng::TextAnchor::MiddleLeft;
    m.material = eng::Material::font();
    m.sortingOrder = kTopSortingOrder;
    // Measured only after text, font and sizes are set, since the bounds follow from them. With
    // pos.x = 3 and a width of 2 the object goes to x = 2 and the text spans 2 to 4, centred on
    // pos.
    float width = m.bounds().size().x;
    obj->transform().setPosition({pos.x - width / 2, pos.y, 0});
    return obj;
}

// Lays out a row: a square icon of side panelH at the left, then the label, with the panel fitted
// to them at the end. Either part is left out when its sprite or text is missing.
eng::GameObject* createImageTextPanel(std::string_view name, float panelH, const eng::Sprite* sprite,
                                      const std::optional<std::string>& text, const eng::Color& textColor) {
    eng::GameObject* panel = createUIPanel(MyColor::transparent);
    panel->setName(std::string(name));
    // Dereferenced without a check: the function relies on the panel, icon and label factories
    // giving their objects a UI rectangle.
    eng::UiRect& panelRect = *eng::uiRectOf(*panel);
    // The width of 500 is provisional and is replaced by the measured one at the end.
    RectTransformExtensions::SetSize(panelRect, {500, panelH});
    setRaycastTarget(panel, false);

    eng::GameObject* icon = nullptr;
    if (sprite) {
        icon = createImageObject(sprite);
        icon->transform().setParent(&panel->transform(), false);
        setRaycastTarget(icon, false);
        eng::UiRect& rt = *eng::uiRectOf(*icon);
        setAnchorsAndPivot(rt, {0, 1});
        rt.localScale = {1, 1, 0};
        RectTransformExtensions::SetSize(rt, {panelH, panelH});
        // The icon's pivot is its top-left corner while the panel's is its bottom-left, so y =
        // panelH lines up the two top edges. The label is placed by the same rule.
        rt.localPosition = {0, panelH, rt.localPosition.z};
    }

    eng::GameObject* label = nullptr;
    if (text) {
        label = createUITextObject(text, textColor, int(panelH));
        label->setName("Text");
        label->transform().setParent(&panel->transform(), false);
        setRaycastTarget(label, false);
        eng::UiRect& rt = *eng::uiRectOf(*label);
        setAnchorsAndPivot(rt, {0, 1});
        // The 400 is just room for the text; the panel's width later counts the preferred width
        // instead, so the label's rectangle may reach past the panel.
        RectTransformExtensions::SetSize(rt, {400, panelH});
        rt.localScale = {1, 1, 0};
        auto* t = label->get<eng::Text>();
        t->bestFit = true;
        t->minSize = 16;
        t->maxSize = int(panelH);
    }

    // x ends as the row's width. With an icon 40 wide and a preferred text width of 120, the label
    // starts at 45 and the panel becomes 165 wide; the label alone gives 120, the icon alone 40,
    // neither 0.
    float x = 0;
    if (icon) x = getBoundarySize(icon).x;
    if (label) {
        eng::Transform& lt = label->transform();
        float preferred = label->get<eng::Text>()->preferredWidth();
        if (icon) {
            lt.localPosition = {x + 5, panelH, lt.localPosition.z};
            x = x + 5 + preferred;
        } else {
            lt.localPosition = {0, panelH, lt.localPosition.z};
            x = preferred;
        }
    }
    RectTransformExtensions::SetSize(panelRect, {x, panelH});
    return panel;
}

eng::GameObject* createAnimationObject(const eng::Sprite* sprite, const eng::AnimController* animator) {
    if (!sprite || !animator) {
        // The names are read only from pointers that are set, so an empty name in the warning
        // tells which of the two was missing.
        logWarning("cannot get correct sprite or animator! sprite: " + (sprite ? sprite->label() : std::string()) +
                   ", animator: " + (animator ? animator->name : std::string()));
        return nullptr;
    }
    eng::GameObject* obj = eng::create("Animation");
    obj->add<eng::SpriteRenderer>().sprite = sprite;
    obj->add<eng::SpriteAnimator>().setController(animator);
    return obj;
}

eng::GameObject* createAnimationObject(std::string_view spriteName, std::string_view animatorName,
                                       std::string_view spritesheet) {
    const eng::Sprite* sprite = getSpriteFromSheet(spriteName, spritesheet);
    const eng::AnimController* animator = getAnimator(animatorName);
    if (!sprite || !animator) {
        logWarning("cannot get correct sprite or animator! spriteName: " + std::string(spriteName) +
                   ", animatorName: " + std::string(animatorName));
        return nullptr;
    }
    return createAnimationObject(sprite, animator);
}

eng::GameObject* createUILine(eng::Vec2 pointA, eng::Vec2 pointB, Color32 color, float lineWidth) {
    eng::GameObject* line = createImageObject("white_block", "");
    if (!line) return nullptr;
    line->get<eng::Image>()->color = color.toColor();
    eng::UiRect& rt = *eng::uiRectOf(*line);
    eng::Vec2 d = pointB - pointA;
    // With the pivot in the middle of the left edge, the rectangle starts at pointA and turns
    // about it, so its far end meets pointB. From (0, 0) to (3, 4) the length is 5 and the angle
    // about 53.13 degrees. Equal points give a line of length 0.
    rt.setPivot({0, 0.5f});
    RectTransformExtensions::SetSize(rt, {d.length(), lineWidth});
    rt.setPosition({pointA.x, pointA.y, 0});
    rt.localRotationZ = radian2Angle(std::atan2(d.y, d.x));
    return line;
}

void createParticleEffectObject(std::string_view templateName, eng::Vec2 pos, eng::Transform* parent) {
    eng::Ref<eng::Transform> parentRef(parent);
    // An empty reference alone cannot tell "no parent was given" from "the parent has been
    // destroyed". The first case still creates the effect, without a parent; the second drops it.
    const bool hadParent = parent != nullptr;
    loadTemplateAsync(templateName, [name = std::string(templateName), pos, parentRef,
                                     hadParent](const eng::GameObject* proto) {
        if (!proto) {
            logWarning("cannot load the template! " + name);
            return;
        }
        // The place the effect was meant for has gone with its parent.
        if (hadParent && !parentRef) return;
        eng::GameObject* effect = eng::instantiate(*proto, parentRef.get());
        // Set after parenting and in world space, so the parent's own position does not shift the
        // effect; the template's rotation is overridden too.
        effect->transform().setPosition({pos.x, pos.y, 0});
        effect->transform().setRotationZ(0);
    });
}

// ---- Debug overlays -------------------------------------------------------------------------

const std::vector<eng::Ref<eng::GameObject>>& tempObjects() { return overlayList(); }

eng::GameObject* createTempObj() { return keepOverlay(eng::create("Temp Object")); }

void clearAllTempObjects() {
    // Overlays that are already gone, such as a check point whose duration ran out, give null here
    // and are skipped.
    for (auto& ref : overlayList())
        if (eng::GameObject* g = ref.get()) eng::destroy(g);
    overlayList().clear();
}

eng::GameObject* createCheckPoint(eng::Vec2 pos, Color32 color, float scale, float duration, eng::Component* parent) {
    const eng::Sprite* sprite = getSpriteFromSheet("check_point");
    if (!sprite) {
        logWarning("cannot get the sprite data!");
        return nullptr;
    }
    eng::GameObject* obj = createSpriteObject(sprite);
    obj->setName("Check Point");
    auto* r = obj->get<eng::SpriteRenderer>();
    r->sortingOrder = kTopSortingOrder;
    r->color = color.toColor();
    if (parent) obj->transform().setParent(&parent->gameObject().transform(), false);
    // The scale is local, so a parent's scale multiplies it, while the position on the next line
    // is in world space.
    obj->transform().localScale = {scale, scale, 0};
    obj->transform().setPosition({pos.x, pos.y, 0});
    // A duration of 0 or less keeps the mark until it is cleared. The timed destruction does not
    // remove its entry from the list.
    if (duration > 0) eng::destroy(obj, duration);
    return keepOverlay(obj);
}

eng::GameObject* createCheckPoint(eng::Vec2 pos, float scale, float duration) {
    return createCheckPoint(pos, kCheckPointColor, scale, duration, nullptr);
}

eng::GameObject* createCheckPointUI(eng::Vec2 pos, Color32 color, float scale, std::string_view parentName) {
    const eng::Sprite* sprite = getSpriteFromSheet("check_point");
    eng::GameObject* parent = eng::findActive(parentName);
    // Unlike createCheckPoint, this gives up without a warning of its own, also when no active
    // object has the parent's name.
    if (!sprite || !parent) return nullptr;
    eng::GameObject* obj = createImageObject(sprite);
    obj->setName("Check Point");
    obj->get<eng::Image>()->color = color.toColor();
    obj->transform().setParent(&parent->transform(), false);
    obj->transform().localScale = {scale, scale, 0};
    // The image's pivot is its bottom-left corner, so half the size is taken off to centre the
    // mark: 20 by 20 at (100, 50) is placed at (90, 40). It is measured once parent and scale are
    // set.
    eng::Vec2 half = getBoundarySize(obj) / 2;
    obj->transform().setPosition({pos.x - half.x, pos.y - half.y, 0});
    return keepOverlay(obj);
}

eng::GameObject* createCheckPointUI(eng::Vec2 pos, float scale) {
    return createCheckPointUI(pos, kCheckPointColor, scale, "UICanvas");
}

eng::GameObject* createColorfulPanel(eng::Vec2 center, eng::Vec2 size, Color32 color, eng::Transform* parent) {
    const eng::Sprite* sprite = getSpriteFromSheet("white_block");
    if (!sprite) return nullptr;
    eng::GameObject* obj = createSpriteObject(sprite);
    obj->setName("Colorful Panel");
    auto* r = obj->get<eng::SpriteRenderer>();
    r->sortingOrder = kTopSortingOrder;
    r->color = color.toColor();
    if (parent) obj->transform().setParent(parent, false);
    obj->transform().setPosition({center.x, center.y, 0});
    // The size is applied as a scale, so the area covered is the sprite's own extent times size,
    // and times the parent's scale if there is one.
    obj->transform().localScale = {size.x, size.y, 0};
    return keepOverlay(obj);
}

eng::GameObject* createColorfulPanel(const eng::Rect& rect, Color32 color, eng::Transform* parent) {
    return createColorfulPanel(rect.center(), rect.size(), color, parent);
}

eng::GameObject* createColorfulPanel(const eng::Rect& rect) {
    return createColorfulPanel(rect.center(), rect.size(), kColorfulPanelColor, nullptr);
}

// pos is the centre of the panel, not a corner.
eng::GameObject* createColorfulPanel(eng::Vec2 pos, eng::Vec2 size) {
    return createColorfulPanel(pos, size, kColorfulPanelColor, nullptr);
}

// Here the rectangle's size goes into the UI layout and the scale stays 1. The pivot is the
// bottom-left corner, so rect.x and rect.y are used directly instead of the centre.
eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, Color32 color, eng::UiRect* parent) {
    eng::GameObject* obj = eng::create("Colorful Panel", parent, true);
    obj->transform().localScale = {1, 1, 0};
    obj->add<eng::Image>().color = color.toColor();
    if (eng::UiRect* rt = eng::uiRectOf(*obj)) layoutFromCorner(*rt, rect.size());
    obj->transform().setPosition({rect.x, rect.y, 0});
    return keepOverlay(obj);
}

eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, eng::UiRect* parent) {
    return createUIColorfulPanel(rect, kColorfulPanelColor, parent);
}

// A parent whose object has no UI rectangle counts as no parent, here and in the overload for game
// objects.
eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, eng::Component* parent) {
    return createUIColorfulPanel(rect, parent ? eng::uiRectOf(parent->gameObject()) : nullptr);
}

eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, eng::GameObject* parent) {
    return createUIColorfulPanel(rect, parent ? eng::uiRectOf(*parent) : nullptr);
}

// Activates the object and leaves it active. The panel is centred on the object's position and has
// no parent, so it stays where it was drawn when the object moves.
void showObjectBoundary(eng::GameObject* gobj) {
    if (!gobj) return;
    gobj->setActive(true);
    createColorfulPanel(gobj->transform().position().xy(), getBoundarySize(gobj));
}

}  // namespace MyUtils
