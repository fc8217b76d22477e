/*
 * Spawns short-lived texts and sprites that rise by a given distance and are destroyed after a
 * given duration. The UI-text variant builds its object in code and starts it before returning.
 * The template variants hand a closure to the loader, which places, fills in and starts an
 * instance once the prototype arrives. All of them set the component's fields first and call
 * startProcessing afterwards, because that method reads the fields once to set up the tweens and
 * the timed destruction. The caller's callback runs last, with the instance already configured.
 */
#include "game/util/FlyingText.hpp"

#include "engine/render/renderer.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {

constexpr int kOnTopRequest = -9999;
// Black at alpha 200 of 255, so a little of the background still shows through the shadow.
const eng::Color kShadowColor = eng::Color::fromBytes(0, 0, 0, 200);

// pos with the parent's world depth.
eng::Vec3 withParentZ(eng::Vec3 pos, const eng::Transform* parent) {
    // With a parent, the caller's z is discarded and the new object lies in the parent's plane.
    // Without one, the caller's z is kept.
    if (parent) pos.z = parent->position().z;
    return pos;
}

// An instance of the prototype under parent at the world position, local scale 1.
eng::GameObject* place(const eng::GameObject& proto, eng::Transform* parent, eng::Vec3 pos) {
    eng::GameObject* obj = eng::instantiate(proto, parent);
    // The position is set in world space, so the parent's own offset does not shift the instance,
    // while the scale is local and the parent's scale still applies.
    obj->transform().setPosition(pos);
    obj->transform().localScale = {1, 1, 1};
    return obj;
}

// A copy of the configured instance as its own child: the dark shadow one order below.
eng::GameObject* makeShadowCopy(eng::GameObject& inst, eng::Vec3 localPos) {
    // The copy takes over whatever the instance holds at this moment, so content and size must be
    // set before the call. As a child it rises and shrinks with the instance and needs no movement
    // tweens of its own.
    eng::GameObject* copy = eng::instantiate(inst, &inst.transform());
    copy->transform().localPosition = localPos;
    // The clone brings the instance's own scale with it, which the parent link would apply a
    // second time: an instance scaled to 3 would get a shadow 9 times the base size. Resetting to
    // 1 keeps both equally large.
    copy->transform().localScale = {1, 1, 1};
    return copy;
}

}  // namespace

// The limit is a threshold, not one special value: -9999 and -12000 both give 32767, while -9998
// passes through unchanged.
int FlyingText::textSortingOrder(int sortingOrder) { return sortingOrder <= kOnTopRequest ? kTopTextOrder : sortingOrder; }
int FlyingSprite::spriteSortingOrder(int sortingOrder) {
    return sortingOrder <= kOnTopRequest ? kTopSpriteOrder : sortingOrder;
}

void FlyingText::createInstanceWithText(std::string_view text, eng::Vec3 pos, int fontSize, eng::Color color,
                                        float distance, float duration, eng::Transform* parentTransform,
                                        bool bAutoResize, bool bBold, InstanceCallback callback) {
    eng::GameObject* obj = eng::create("FlyingText", parentTransform, true);
    if (eng::UiRect* rt = eng::uiRectOf(*obj)) {
        rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->setSizeDelta({200, 50});
    }
    obj->transform().setPosition(pos);
    obj->transform().localScale = {1, 1, 1};
    auto& t = obj->add<eng::Text>();
    t.text = std::string(text);
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.font = MyUtils::getFont();
    t.fontSize = fontSize;
    t.color = color;
    t.style = bBold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
    // The UI text gets its shadow from this flag, so no copy is made. The component's shadow
    // reference stays empty and startProcessing skips the shadow fade.
    t.shadow = true;
    auto& ft = obj->add<FlyingText>();
    // Tells startProcessing and setTextColor to look for eng::Text on the object instead of
    // eng::MeshText.
    ft.bTextMesh = false;
    ft.bAutoResize = bAutoResize;
    ft.distance = distance;
    ft.duration = duration;
    ft.startProcessing();
    if (callback) callback(obj);
}

void FlyingText::createInstanceWithTextMesh(std::string_view text, eng::Vec3 pos, int fontSize, eng::Color color,
                                            float distance, float duration, eng::Transform* parentTransform,
                                            bool bAutoResize, int sortingOrder, InstanceCallback callback) {
    // The depth is taken now, not when the template arrives, so a parent that changes its z during
    // the load does not affect the spawn point.
    pos = withParentZ(pos, parentTransform);
    // The parent may be destroyed while the template loads, so the closure holds a reference that
    // can be tested instead of the raw pointer. hadParent separates "none was asked for", which
    // spawns without a parent, from "it has gone since", which drops the spawn.
    eng::Ref<eng::Transform> parent(parentTransform);
    bool hadParent = parentTransform != nullptr;
    // The closure can outlive the characters behind the string view, so it captures a copy of the
    // text.
    std::string content(text);
    MyUtils::loadTemplateAsync("FlyingTextMesh", [=](const eng::GameObject* proto) {
        // On this early return the caller's callback is not run either, so a caller cannot count
        // on being called back for every request.
        if (!proto || (hadParent && !parent)) return;
        eng::GameObject* inst = place(*proto, parent.get(), pos);
        if (auto* m = inst->get<eng::MeshText>()) {
            m->text = content;
            m->alignment = eng::TextAlignment::Center;
            m->anchor = eng::TextAnchor::MiddleCenter;
            m->font = MyUtils::getFont();
            m->fontSize = fontSize;
            m->color = color;
            m->characterSize = 0.1f;
            m->material = eng::Material::font();
            m->sortingOrder = textSortingOrder(sortingOrder);
        }
        FlyingText* ft = inst->get<FlyingText>();
        if (ft) {
            ft->bTextMesh = true;
            ft->distance = distance;
            ft->duration = duration;
            ft->bAutoResize = bAutoResize;
        }
        // Made only after the mesh text is filled in, so the shadow shows the same text in the
        // same font and size. Just its colour, order and small downward shift differ.
        eng::GameObject* copy = makeShadowCopy(*inst, {0, -0.03f, 0});
        if (auto* m = copy->get<eng::MeshText>()) {
            m->color = kShadowColor;
            // Taken from the order already resolved: an on-top text at 32767 gets its shadow at
            // 32766.
            if (auto* own = inst->get<eng::MeshText>()) m->sortingOrder = own->sortingOrder - 1;
        }
        if (auto* cft = copy->get<FlyingText>()) cft->distance = 0;
        if (ft) {
            // Must be set before startProcessing, which reads the reference to fade the shadow
            // together with the text.
            ft->shadow = copy;
            ft->startProcessing();
        }
        if (callback) callback(inst);
    });
}

void FlyingText::createInstanceWithRichMeshText(std::string_view templateName, std::string_view text, eng::Vec3 pos,
                                                int fontSize, eng::Color color, float distance, float duration,
                                                eng::Transform* parentTransform, bool bAutoResize, int sortingOrder,
                                                InstanceCallback callback) {
    pos = withParentZ(pos, parentTransform);
    eng::Ref<eng::Transform> parent(parentTransform);
    bool hadParent = parentTransform != nullptr;
    std::string content(text);
    // Works like the plain mesh variant, but makes no shadow copy and leaves alignment, anchor,
    // font and character size as the template has them.
    MyUtils::loadTemplateAsync(templateName, [=](const eng::GameObject* proto) {
        if (!proto || (hadParent && !parent)) return;
        eng::GameObject* inst = place(*proto, parent.get(), pos);
        // The rich text is a mesh text with rich runs; its font asset's material is the font material.
        if (auto* m = inst->get<eng::MeshText>()) {
            m->text = content;
            m->richText = true;
            m->fontSize = fontSize;
            m->color = color;
            m->material = eng::Material::font();
            m->sortingOrder = textSortingOrder(sortingOrder);
        }
        if (FlyingText* ft = inst->get<FlyingText>()) {
            ft->bTextMesh = true;
            ft->distance = distance;
            ft->duration = duration;
            ft->bAutoResize = bAutoResize;
            ft->startProcessing();
        }
        if (callback) callback(inst);
    });
}

// Needs distance, duration, bAutoResize, bTextMesh and shadow to be final, since later changes do
// not reach the tweens created here. The height is relative to the current one: starting at y 3
// with a distance of 2, the object ends at y 5.
void FlyingText::startProcessing() {
    eng::Transform& t = transform();
    // InQuint holds the size back until late: halfway through, only 0.5^5, about 3 percent, of the
    // shrinking is done, so the text stays readable for most of its rise.
    if (bAutoResize) eng::tw::scale(t, 0.1f, duration).ease(eng::Ease::InQuint);
    eng::tw::moveY(t, t.position().y + distance, duration).ease(eng::Ease::Linear);
    // The fade has a fixed length of 1.0 whatever the duration is, so with the default duration of
    // 2 the object is invisible for the second half.
    if (ADJUST_ALPHA) {
        if (bTextMesh) {
            if (auto* m = gameObject().get<eng::MeshText>()) eng::tw::fade(*m, 0, 1.0);
        } else if (auto* ui = gameObject().get<eng::Text>()) {
            eng::tw::fade(*ui, 0, 1.0);
        }
        // The shadow follows its parent's movement but has a renderer of its own, so its alpha
        // needs a separate tween.
        if (shadow)
            if (auto* sm = shadow->get<eng::MeshText>()) eng::tw::fade(*sm, 0, 1.0);
    }
    // The same duration as the movement, so the object goes when it reaches the top.
    eng::destroy(&gameObject(), duration);
}

void FlyingText::blink(eng::Color a, eng::Color b) {
    // Both colours are stored before the routine starts, as it compares them on every pass. Two
    // equal colours mean no blinking, and the text keeps its colour.
    blinkColorA = a;
    blinkColorB = b;
    startRoutine(processBlink(0.02f));
}

// processBlink asks only at counts divisible by 3, and these alternate between even and odd: count
// 0 gives A, 3 gives B, 6 gives A. With blink's interval of 0.02 the colour therefore changes
// about every 0.06.
eng::Color FlyingText::getBlinkColor() const { return updateCount % 2 == 1 ? blinkColorB : blinkColorA; }

void FlyingText::setTextColor(const eng::Color& c) {
    if (bTextMesh) {
        if (auto* m = gameObject().get<eng::MeshText>()) m->color = c;
    } else if (auto* ui = gameObject().get<eng::Text>()) {
        ui->color = c;
    }
}

eng::Routine FlyingText::processBlink(float interval) {
    co_await eng::Wait{interval};
    for (;;) {
        if (!(blinkColorA == blinkColorB) && updateCount % 3 == 0) setTextColor(getBlinkColor());
        ++updateCount;
        elaspedTime += interval;
        // Ends the loop once the time counted reaches the object's duration; with a duration of 2
        // and an interval of 0.02 that is about 100 passes.
        if (!(elaspedTime < duration)) break;
        co_await eng::Wait{interval};
    }
}

void FlyingSprite::createInstance(const eng::Sprite* sprite, eng::Vec3 pos, float scale, float distance,
                                  float duration, eng::Transform* parentTransform, bool bCreateShadow,
                                  bool bAutoResize, int sortingOrder, InstanceCallback callback) {
    pos = withParentZ(pos, parentTransform);
    eng::Ref<eng::Transform> parent(parentTransform);
    bool hadParent = parentTransform != nullptr;
    // The sprite is captured as a plain pointer, so it has to stay valid until the template has
    // loaded. The parent is guarded as in the text variants.
    MyUtils::loadTemplateAsync("FlyingSprite", [=](const eng::GameObject* proto) {
        if (!proto || (hadParent && !parent)) return;
        eng::GameObject* inst = place(*proto, parent.get(), pos);
        // Replaces the scale of 1 given by place, and has to come before the shadow is copied and
        // before startProcessing begins to shrink from it.
        inst->transform().localScale = {scale, scale, 1};
        auto* sr = inst->get<eng::SpriteRenderer>();
        if (sr) {
            sr->sprite = sprite;
            sr->sortingOrder = spriteSortingOrder(sortingOrder);
        }
        FlyingSprite* fs = inst->get<FlyingSprite>();
        if (fs) {
            fs->distance = distance;
            fs->duration = duration;
            fs->bAutoResize = bAutoResize;
        }
        if (bCreateShadow) {
            eng::GameObject* copy = makeShadowCopy(*inst, {0, -0.02f, 0});
            if (auto* csr = copy->get<eng::SpriteRenderer>()) {
                csr->color = kShadowColor;
                if (sr) csr->sortingOrder = sr->sortingOrder - 1;
            }
            // The copied component still carries the instance's distance. The rise comes from the
            // parent alone, so the copy's own is cleared.
            if (auto* cfs = copy->get<FlyingSprite>()) cfs->distance = 0;
            if (fs) fs->shadow = copy;
        }
        if (fs) fs->startProcessing();
        if (callback) callback(inst);
    });
}

// The sprite counterpart of the text's method, with the same rule: fields and shadow first, then
// this call. Shrinking starts from the scale set by createInstance and ends at 0.1 on the
// instance, which takes the shadow along.
void FlyingSprite::startProcessing() {
    eng::Transform& t = transform();
    if (bAutoResize) eng::tw::scale(t, 0.1f, duration).ease(eng::Ease::InQuint);
    eng::tw::moveY(t, t.position().y + distance, duration).ease(eng::Ease::Linear);
    if (ADJUST_ALPHA) {
        if (auto* sr = gameObject().get<eng::SpriteRenderer>()) eng::tw::fade(*sr, 0, 1.0);
        if (shadow)
            if (auto* ssr = shadow->get<eng::SpriteRenderer>()) eng::tw::fade(*ssr, 0, 1.0);
    }
    eng::destroy(&gameObject(), duration);
}
