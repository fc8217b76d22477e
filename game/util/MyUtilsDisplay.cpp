/*
 * Changes how scene objects look: their text, picture, colour, opacity, material and drawing
 * order, at once or over time. The setters search the object for a drawing component in a fixed
 * order and use the first one found; the overloads that take a component pass its object on, so a
 * null component is treated as a null object. Shaking and blinking run as routines on a component
 * of the object itself, while the fades run on a temporary host that they destroy at the end.
 * Delayed callbacks run on a MyObject, which then keeps their handles in its table, or on a
 * temporary host.
 */
#include "game/util/MyUtilsDisplay.hpp"

#include <cstdio>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyObject.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsSeams.hpp"
#include "game/util/TempObject.hpp"

namespace MyUtils {

namespace {

eng::GameObject* objectOf(eng::Component* comp) { return comp ? &comp->gameObject() : nullptr; }

// A class of the engine itself (a transform, renderer, graphic, control, collider, ...) rather than
// one of the game's, which may derive from an engine class (the game's buttons do).
bool isEngineComponent(const eng::Component& c) {
    // One answer is kept per class, so a type name is demangled only the first time the class is
    // met.
    static std::unordered_map<std::type_index, bool> known;
    // typeid of the reference gives the object's real class, so a game class derived from an
    // engine class is judged by its own name.
    auto [it, added] = known.try_emplace(std::type_index(typeid(c)), false);
    // rfind with position 0 matches only at the start of the name; "eng::" further inside, as in a
    // template argument, does not count.
    if (added) it->second = eng::detail::demangle(typeid(c).name()).rfind("eng::", 0) == 0;
    return it->second;
}

eng::Color withAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// Picks the component that hosts the object's routines. shakeObject, blink and stopAllRoutines all
// go through it, so that the stop reaches the component the effects were started on. The order of
// the components decides, and one that is being destroyed is passed over, since it can no longer
// carry a routine.
eng::Component* firstSceneComponent(const eng::GameObject& obj) {
    for (auto& c : obj.components())
        if (!c->destroying() && !isEngineComponent(*c)) return c.get();
    return nullptr;
}

// ---- Text -----------------------------------------------------------------------------------

void changeText(eng::GameObject* obj, std::string_view text) {
    if (!obj) {
        logWarning("the game object is null!");
        return;
    }
    // A UI text takes precedence over a mesh text when the object has both; getTextFromComponent
    // looks in the same order and so reads back what was written here.
    if (auto* t = obj->get<eng::Text>()) {
        t->text = std::string(text);
    } else if (auto* m = obj->get<eng::MeshText>()) {
        m->text = std::string(text);
    } else {
        logWarning("cannot find text component...");
    }
}

void changeText(eng::Component* comp, std::string_view text) { changeText(objectOf(comp), text); }

void changeChildText(eng::GameObject* obj, std::string_view text, std::string_view childName) {
    if (!obj) return;
    // A missing child is passed over without a log line, unlike a child that has no text
    // component.
    if (eng::GameObject* child = obj->child(childName)) changeText(child, text);
}

void changeChildText(eng::Component* comp, std::string_view text, std::string_view childName) {
    changeChildText(objectOf(comp), text, childName);
}

void changeTextWithKey(eng::GameObject* obj, std::string_view key) {
    // The empty key clears the text without a lookup.
    if (key.empty()) {
        changeText(obj, std::string_view{});
        return;
    }
    changeText(obj, LocalizationManager::getString(key));
}

void changeTextWithKey(eng::Component* comp, std::string_view key) { changeTextWithKey(objectOf(comp), key); }

// An empty optional means that there was nothing to read; a component with an empty text returns
// the empty string instead.
std::optional<std::string> getTextFromComponent(eng::Component* comp) {
    if (!comp) {
        logWarning("the game object is null!");
        return std::nullopt;
    }
    eng::GameObject& obj = comp->gameObject();
    if (auto* t = obj.get<eng::Text>()) return t->text;
    if (auto* m = obj.get<eng::MeshText>()) return m->text;
    logWarning("cannot find text component...");
    return std::nullopt;
}

void animateText(eng::GameObject* txtobj, float targetScale) {
    if (!txtobj) return;
    eng::Transform& t = txtobj->transform();
    // targetScale is where the animation starts: the object jumps to it and shrinks or grows back
    // to 1 in 0.3 s. It ends at 1 whatever its scale was before.
    t.localScale = {targetScale, targetScale, targetScale};
    eng::tw::scale(t, 1.0f, 0.3);
}

// ---- Sprites and pictures -------------------------------------------------------------------

bool changeSprite(eng::GameObject* gobj, const eng::Sprite* sprite) {
    if (gobj) {
        if (auto* r = gobj->get<eng::SpriteRenderer>()) {
            // The result tells only whether a component took the sprite, so a null sprite also
            // returns true.
            r->sprite = sprite;
            return true;
        }
        if (auto* img = gobj->get<eng::Image>()) {
            img->sprite = sprite;
            return true;
        }
    }
    logWarning("the object doesn't have sprite renderer or Image component!");
    return false;
}

bool changeSprite(eng::Component* comp, const eng::Sprite* sprite) { return changeSprite(objectOf(comp), sprite); }

void changeChildSprite(eng::GameObject* obj, const eng::Sprite* sprite, std::string_view childName) {
    if (!obj) return;
    if (eng::GameObject* child = obj->child(childName)) changeSprite(child, sprite);
}

void changeChildSprite(eng::Component* comp, const eng::Sprite* sprite, std::string_view childName) {
    changeChildSprite(objectOf(comp), sprite, childName);
}

void changeAnimator(eng::GameObject* gobj, std::string_view name) {
    if (!gobj) return;
    if (auto* animator = gobj->get<eng::SpriteAnimator>()) animator->setController(getAnimator(name));
}

void setImageFillAmount(eng::GameObject* obj, float amount) {
    if (!obj) {
        logWarning("obj is null!");
        return;
    }
    auto* img = obj->get<eng::Image>();
    if (!img) {
        logWarning("there is no image component!");
        return;
    }
    // The amount is held within 0..1, so callers may pass a raw ratio.
    img->fillAmount = eng::clamp01(amount);
}

// ---- Colour and opacity ---------------------------------------------------------------------

namespace {
constexpr std::string_view kNoColorTarget = "there is no sprite renderer or Image or Text or mesh text component.";
}

// Only the first component found takes the colour, alpha included. getColor searches in the same
// order, so it reads the component that was coloured here.
void setColor(eng::GameObject* gobj, const eng::Color& aColor) {
    if (!gobj) {
        logWarning("the object is null!");
        return;
    }
    if (auto* r = gobj->get<eng::SpriteRenderer>()) r->color = aColor;
    else if (auto* img = gobj->get<eng::Image>()) img->color = aColor;
    else if (auto* t = gobj->get<eng::Text>()) t->color = aColor;
    else if (auto* m = gobj->get<eng::MeshText>()) m->color = aColor;
    else logWarning(kNoColorTarget);
}

eng::Color getColor(eng::GameObject* gobj) {
    if (!gobj) {
        logWarning("the object is null!");
        // Transparent also stands for failure; only the log line tells it from an object that
        // really has this colour.
        return MyColor::transparent;
    }
    if (auto* r = gobj->get<eng::SpriteRenderer>()) return r->color;
    if (auto* img = gobj->get<eng::Image>()) return img->color;
    if (auto* t = gobj->get<eng::Text>()) return t->color;
    if (auto* m = gobj->get<eng::MeshText>()) return m->color;
    logWarning(kNoColorTarget);
    return MyColor::transparent;
}

eng::Color getTextColor(eng::GameObject* gobj) {
    if (!gobj) {
        logWarning("the object is null!");
        return MyColor::transparent;
    }
    if (auto* t = gobj->get<eng::Text>()) return t->color;
    if (auto* m = gobj->get<eng::MeshText>()) return m->color;
    logWarning("there is no Text or mesh text component.");
    return MyColor::transparent;
}

namespace {
// A drawn UI element other than a bare canvas renderer, which has an opacity of its own instead.
eng::Graphic* uiGraphicOf(const eng::GameObject& obj) {
    for (auto* g : obj.getAll<eng::Graphic>())
        if (!eng::objectCast<eng::CanvasRenderer>(g)) return g;
    return nullptr;
}
}  // namespace

// Replaces the alpha and keeps the colour. The canvas renderer comes last, so its own opacity is
// used only on an object with neither a sprite renderer nor another graphic; getOpacity follows
// the same order.
void setOpacity(eng::GameObject* obj, float opacity) {
    if (!obj) return;
    if (auto* r = obj->get<eng::SpriteRenderer>()) {
        r->color = withAlpha(r->color, opacity);
    } else if (auto* g = uiGraphicOf(*obj)) {
        g->color = withAlpha(g->color, opacity);
        seams::setGradientAlpha(*obj, opacity);
    } else if (auto* cr = obj->get<eng::CanvasRenderer>()) {
        cr->canvasAlpha = opacity;
    }
}

// -1 lies outside the range of opacities and means that nothing on the object has one.
float getOpacity(eng::GameObject* obj) {
    if (!obj) return -1;
    if (auto* r = obj->get<eng::SpriteRenderer>()) return r->color.a;
    if (auto* g = uiGraphicOf(*obj)) return g->color.a;
    if (auto* cr = obj->get<eng::CanvasRenderer>()) return cr->canvasAlpha;
    return -1;
}

// ---- Materials ------------------------------------------------------------------------------

const eng::Material* changeMaterial(eng::GameObject* obj, std::string_view materialName) {
    // An empty name gives a null material, which is how resetMaterial takes an effect off again.
    // The lookups below stop at the first kind of component found, so one call changes one
    // component.
    const eng::Material* mat = materialName.empty() ? nullptr
                                                    : eng::Resources::material("Materials/" + std::string(materialName));
    eng::Renderer* r = obj ? obj->get<eng::Renderer>() : nullptr;
    eng::Image* img = obj && !r ? obj->get<eng::Image>() : nullptr;
    eng::Text* txt = obj && !r && !img ? obj->get<eng::Text>() : nullptr;
    if (r) r->material = mat;
    else if (img) img->material = mat;
    else if (txt) txt->material = mat;
    else logWarning("cannot get the render or image or text compoent!");
    // The material is returned even when no component took it.
    return mat;
}

const eng::Material* changeMaterial(eng::Component* comp, std::string_view materialName) {
    return changeMaterial(objectOf(comp), materialName);
}

void grayscale(eng::GameObject* obj) { changeMaterial(obj, "GrayscaleMaterial"); }
void grayscale(eng::Component* comp) { grayscale(objectOf(comp)); }
void fillColor(eng::GameObject* obj) { changeMaterial(obj, "FillColorMaterial"); }
void resetMaterial(eng::GameObject* obj) { changeMaterial(obj, std::string_view{}); }
void resetMaterial(eng::Component* comp) { resetMaterial(objectOf(comp)); }

const eng::Material* spriteDefaultMat() { return eng::Material::spriteDefault(); }

bool resetSpriteMaterial(eng::GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return false;
    auto* r = obj->get<eng::SpriteRenderer>();
    if (!r) return false;
    // Assigns the default sprite material explicitly, where resetMaterial sets the field to null.
    r->material = spriteDefaultMat();
    return true;
}

bool resetSpriteMaterial(eng::Component* comp) { return resetSpriteMaterial(objectOf(comp)); }

const eng::Material* getMaterial(eng::GameObject* obj) {
    if (obj) {
        // The material field may be null, as after resetMaterial, so the material in effect is
        // returned. A null result therefore means that there is no renderer or image.
        if (auto* r = obj->get<eng::Renderer>()) return &r->effectiveMaterial();
        if (auto* img = obj->get<eng::Image>()) return &img->effectiveMaterial();
    }
    logWarning("cannot get the render or image compoent!");
    return nullptr;
}

void flash(eng::GameObject* obj, float duration) {
    if (!obj) return;
    // The restoring step has to be built before the flash material is set, or it would save the
    // flash itself. It keeps the field as it is, so a null material comes back as null.
    MyCallback restore;
    if (auto* r = obj->get<eng::Renderer>()) {
        restore = [ref = eng::Ref<eng::Renderer>(r), mat = r->material] {
            // The component may be destroyed during the flash; the reference then yields null and
            // nothing is restored.
            if (auto* rr = ref.get()) rr->material = mat;
        };
    } else if (auto* img = obj->get<eng::Image>()) {
        restore = [ref = eng::Ref<eng::Image>(img), mat = img->material] {
            if (auto* ii = ref.get()) ii->material = mat;
        };
    } else {
        return;
    }
    changeMaterial(obj, "FlashMaterial");
    // get returns null for an object without a MyObject, and delayProcess then uses a temporary
    // host.
    delayProcess(duration, std::move(restore), obj->get<MyObject>());
}

// ---- Sorting order --------------------------------------------------------------------------

bool setSortingOrder(eng::GameObject* obj, int value, bool bIncludeChildren) {
    // Only direct children are reached, and they get the same value as the object, not one
    // relative to it. The result speaks of the object's own renderer: false may come back although
    // children were changed.
    if (!obj) return false;
    auto* r = obj->get<eng::Renderer>();
    if (r) r->sortingOrder = value;
    if (bIncludeChildren)
        for (auto& child : obj->children())
            if (auto* cr = child->get<eng::Renderer>()) cr->sortingOrder = value;
    return r != nullptr;
}

bool setSortingOrder(eng::Component* comp, int value) { return setSortingOrder(objectOf(comp), value, false); }

int getSortingOrder(eng::GameObject* obj) {
    auto* r = obj ? obj->get<eng::Renderer>() : nullptr;
    // 0 is returned without a renderer too, so it does not prove that one exists.
    return r ? r->sortingOrder : 0;
}

int getSortingOrder(eng::Component* comp) { return getSortingOrder(objectOf(comp)); }

// ---- Small transform effects ----------------------------------------------------------------

void shiftObject(eng::GameObject* obj, eng::Vec2 offset) {
    if (!obj) {
        logWarning("obj is null!");
        return;
    }
    eng::Transform& t = obj->transform();
    // The shift is in world space, so a scaled or rotated parent does not alter it.
    t.setPosition(t.position() + eng::Vec3{offset.x, offset.y, 0});
}

void revertDirection(eng::GameObject* gobj) {
    if (!gobj) return;
    // Mirrors the object by the sign of its x scale, keeping the size; a second call turns it
    // back.
    gobj->transform().localScale.x = -gobj->transform().localScale.x;
}

namespace {

eng::Routine joltRoutine(eng::Transform* target, float angle, float distance, float duration) {
    eng::Ref<eng::Transform> t(target);
    t->localRotationZ = angle;
    // The offset is taken off and later added back, rather than a saved position restored, so a
    // move made during the jolt is kept. The rotation is simply set to 0 at the end.
    t->localPosition.x -= distance;
    co_await eng::Wait{duration};
    // The object may have been destroyed during the wait.
    if (!t) co_return;
    t->localRotationZ = 0;
    t->localPosition.x += distance;
}

eng::Routine blinkRoutine(eng::GameObject* target, float duration, float interval) {
    eng::Ref<eng::GameObject> obj(target);
    int count = 0;
    float elapsed = 0;
    for (;;) {
        co_await eng::Wait{interval};
        if (!obj) co_return;
        // Even counts show and odd ones hide, so the first change, one interval after the start,
        // makes the object opaque.
        setOpacity(obj.get(), count % 2 == 0 ? 1.0f : 0.0f);
        ++count;
        elapsed += interval;
        // A duration of 0 or less blinks until the routine is stopped or the object is gone. With
        // a duration of 1 and an interval of 0.25 the fifth change, at 1.25, is the last, because
        // reaching the duration exactly does not end it.
        if (duration > 0 && elapsed > duration) co_return;
    }
}

eng::Routine blinkFadeOutRoutine(eng::GameObject* hostObj, eng::GameObject* target, float duration, int repeat,
                                 bool bAutoDestroy, MyCallback callback) {
    eng::Ref<eng::GameObject> host(hostObj), obj(target);
    float step = duration / float(repeat);
    float start = getOpacity(obj.get());
    float decrement = start / float(repeat);
    for (int i = 0; i < repeat; ++i) {
        co_await eng::Wait{step};
        // The opacity falls in even steps with 0.2 taken off and added in turn, which makes the
        // flicker. From 1 with 5 repeats the values are 0.8, 1.0, 0.4, 0.6 and 0.
        if (obj) setOpacity(obj.get(), start - decrement * float(i) + (i % 2 == 0 ? -0.2f : 0.2f));
    }
    if (bAutoDestroy && obj) eng::destroy(obj.get());
    // Runs even when the object has disappeared in the meantime, so callers can rely on it to
    // continue their sequence.
    if (callback) callback();
    // The host goes last, because this routine runs on it; the reference covers a callback that
    // has already destroyed it.
    if (host) eng::destroy(host.get());
}

eng::Routine fadeColorRoutine(eng::GameObject* hostObj, eng::GameObject* target, Color32 begin, Color32 end,
                              float duration) {
    eng::Ref<eng::GameObject> host(hostObj), obj(target);
    // Whole steps per channel, truncated toward zero.
    const int dr = (int(end.r) - int(begin.r)) / 50, dg = (int(end.g) - int(begin.g)) / 50,
              db = (int(end.b) - int(begin.b)) / 50, da = (int(end.a) - int(begin.a)) / 50;
    const float step = duration / 50.0f;
    for (int i = 1; i <= 50; ++i) {
        co_await eng::Wait{step};
        // Leaves the loop rather than the routine, so the host is still destroyed below.
        if (!obj) break;
        // Truncated steps cannot pass the end value, so the sums stay within 0..255. From 0 to 255
        // a channel moves by 5 and finishes at 250; a difference below 50 gives steps of 0 and
        // leaves the channel at its start.
        Color32 c{uint8_t(begin.r + i * dr), uint8_t(begin.g + i * dg), uint8_t(begin.b + i * db),
                  uint8_t(begin.a + i * da)};
        setColor(obj.get(), c.toColor());
    }
    if (host) eng::destroy(host.get());
}

}  // namespace

void shakeObject(eng::GameObject* obj, float angle, float distance, float duration) {
    eng::Component* host = obj ? firstSceneComponent(*obj) : nullptr;
    if (!host) {
        logWarning("there is no scene component component!");
        return;
    }
    host->startRoutine(joltRoutine(&obj->transform(), angle, distance, duration));
}

void stopAllRoutines(eng::GameObject* obj) {
    eng::Component* host = obj ? firstSceneComponent(*obj) : nullptr;
    if (!host) {
        logWarning("cannot find scene component component!");
        return;
    }
    // Ends every routine of that component, not just the effects started here; if it is the
    // MyObject itself, its delayed callbacks stop too.
    host->stopAllRoutines();
}

// ---- Timed opacity effects ------------------------------------------------------------------

void blink(eng::GameObject* gobj, float duration, float interval) {
    // The routine is hosted by the object itself, so an object that is inactive in the hierarchy
    // is turned away first.
    if (!gobj || !gobj->activeInHierarchy()) {
        logWarning("the game object is not visible!");
        return;
    }
    eng::Component* host = firstSceneComponent(*gobj);
    if (!host) {
        logWarning("there is no scene component component...");
        return;
    }
    host->startRoutine(blinkRoutine(gobj, duration, interval));
}

void blinkFadeOut(eng::GameObject* obj, float duration, int repeat, bool bAutoDestroy, MyCallback callback) {
    // A host apart from obj lets the routine outlive it: the effect may destroy obj and still call
    // back and tidy up afterwards.
    eng::GameObject* host = TempObject::createHost("Temp Object for blinkFadeOut");
    host->get<TempObject>()->startRoutine(
        blinkFadeOutRoutine(host, obj, duration, repeat, bAutoDestroy, std::move(callback)));
}

void fadeColor(eng::GameObject* obj, Color32 beginColor, Color32 endColor, float duration) {
    eng::GameObject* host = TempObject::createHost("Temp Object for fadeColor");
    host->get<TempObject>()->startRoutine(fadeColorRoutine(host, obj, beginColor, endColor, duration));
}

// ---- Delayed callbacks ----------------------------------------------------------------------

namespace {
// Only uniqueness matters; a counter keeps the seeded random sequence of the game untouched. The
// keys of delayed calls and the key texts count on one counter.
uint64_t nextKey() {
    // The first key handed out is 1, which leaves 0 free to mean "no key" in delayRoutine.
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// Builds a text in the shape of a GUID from the counter, so it is unique within one run but not
// random. A counter of 26 gives "00000000-0000-4000-8000-00000000001a".
std::string newGuid() {
    const uint64_t counter = nextKey();
    char digits[16];
    size_t n = 0;
    // Collects the digits lowest first, with zeros up to 12; a 64-bit value has at most 16, which
    // is the size of the buffer.
    for (uint64_t v = counter; v || n < 12; v >>= 4) digits[n++] = "0123456789abcdef"[v & 0xF];
    // Sized once: appending digit by digit reallocated past the short-string buffer every call.
    static constexpr std::string_view prefix = "00000000-0000-4000-8000-";
    std::string out(prefix.size() + n, '0');
    prefix.copy(out.data(), prefix.size());
    // Reads the digits backwards, so the highest comes first in the text.
    for (size_t i = prefix.size(); n; ++i) out[i] = digits[--n];
    return out;
}

eng::Routine delayRoutine(eng::Component* relatedObj, float delay, MyCallback callback, uint64_t key) {
    eng::Ref<eng::Component> host(relatedObj);
    co_await eng::Wait{delay};
    if (!callback) co_return;
    eng::Component* h = host.get();
    // When the host was destroyed during the wait, the callback is dropped.
    if (!h) co_return;
    eng::GameObject& hostObj = h->gameObject();
    // The related component may itself be the MyObject; otherwise one on the same object is looked
    // for, and its visibility decides.
    MyObject* mo = eng::objectCast<MyObject>(h);
    if (!mo) mo = hostObj.get<MyObject>();
    if (mo) {
        // The callback may destroy the object, so the table is reached afterwards through a
        // reference rather than through mo.
        eng::Ref<MyObject> ref(mo);
        if (mo->isVisible()) callback();
        // The entry is struck off even when the object was not visible and the callback was
        // skipped, or finished calls would pile up in the table. A key of 0 has no entry.
        if (key)
            if (MyObject* still = ref.get()) still->removeTempRoutine(key);
    } else if (hostObj.get<TempObject>()) {
        // The temporary host exists for this one call and is destroyed after it; the reference
        // covers a callback that has already done so.
        eng::Ref<eng::GameObject> hostRef(&hostObj);
        callback();
        if (eng::GameObject* g = hostRef.get()) eng::destroy(g);
    }
}

eng::RoutineHandle delayProcess(float delay, MyCallback callback, MyObject* referenceObj) {
    if (referenceObj && referenceObj->isActiveAndEnabled()) {
        // The key is drawn before the start because the routine carries it along to remove its own
        // entry later. The entry itself can be added only afterwards, since starting the routine
        // is what yields the handle.
        const uint64_t key = nextKey();
        eng::RoutineHandle handle = referenceObj->startRoutine(delayRoutine(referenceObj, delay, std::move(callback), key));
        referenceObj->addTempRoutine(key, handle);
        return handle;
    }
    eng::GameObject* host = TempObject::createHost("Temp Object for Delay Process");
    TempObject* temp = host->get<TempObject>();
    // No key is passed, as a temporary host has no table; the handle returned is then the only
    // means of stopping the call by itself.
    return temp->startRoutine(delayRoutine(temp, delay, std::move(callback)));
}

}  // namespace MyUtils
