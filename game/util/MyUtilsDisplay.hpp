#pragma once
// MyUtils: display setters, timed display effects and delayed callbacks.
//
// A setter changes what an object shows without the caller knowing which visual component it
// carries: it looks for the kinds it can handle in a fixed order and acts on the first one present
// (sprite renderer, then UI image or any UI graphic, then UI text, then mesh text, as each setter
// says). A setter that finds nothing to act on logs its warning and changes nothing; a getter then
// answers its neutral value (no text, -1, 0, null or MyColor::transparent).
//
// Timed effects and delayed callbacks run as routines on scaled game time. A routine lives on its
// host: when the host object is destroyed or deactivated first, the rest never happens.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "game/util/MyUtilsCore.hpp"

class MyObject;

namespace eng {
struct Material;
struct Sprite;
}  // namespace eng

namespace MyUtils {

// A colour as four 8-bit channels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    constexpr eng::Color toColor() const { return eng::Color::fromBytes(r, g, b, a); }
};

// The first component of the object whose class is the game's own (not the transform nor any other
// class of the engine; a game class derived from an engine class counts as the game's): the host of
// the object's timed effects.
eng::Component* firstSceneComponent(const eng::GameObject& obj);

// ---- Text -----------------------------------------------------------------------------------
// The text of the object's UI text, else of its mesh text. Warnings "the game object is null!" and
// "cannot find text component...".
void changeText(eng::GameObject* obj, std::string_view text);
void changeText(eng::Component* comp, std::string_view text);
// changeText on the child found by name or "A/B" path; nothing when there is none.
void changeChildText(eng::GameObject* obj, std::string_view text, std::string_view childName = "Text");
void changeChildText(eng::Component* comp, std::string_view text, std::string_view childName = "Text");
// An empty key empties the text; otherwise the localised text of the key.
void changeTextWithKey(eng::GameObject* obj, std::string_view key);
void changeTextWithKey(eng::Component* comp, std::string_view key);
// The text of the UI text, else of the mesh text, of the component's object; none with the
// warning "cannot find text component..." or "the game object is null!".
std::optional<std::string> getTextFromComponent(eng::Component* comp);
// Scales the object up to targetScale at once, then back to 1 in 0.3 s.
void animateText(eng::GameObject* txtobj, float targetScale = 1.5f);

// ---- Sprites and pictures -------------------------------------------------------------------
// The sprite of the sprite renderer, else of the UI image; false with the warning
// "the object doesn't have sprite renderer or Image component!".
bool changeSprite(eng::GameObject* gobj, const eng::Sprite* sprite);
bool changeSprite(eng::Component* comp, const eng::Sprite* sprite);
void changeChildSprite(eng::GameObject* obj, const eng::Sprite* sprite, std::string_view childName = "Image");
void changeChildSprite(eng::Component* comp, const eng::Sprite* sprite, std::string_view childName = "Image");
// The animation holder's controller becomes getAnimator(name); nothing without a holder.
void changeAnimator(eng::GameObject* gobj, std::string_view name);
// Warnings "obj is null!" and "there is no image component!".
void setImageFillAmount(eng::GameObject* obj, float amount);

// ---- Colour and opacity ---------------------------------------------------------------------
// Sprite renderer, else UI image, else UI text, else mesh text. Warnings "the object is null!" and
// "there is no sprite renderer or Image or Text or mesh text component.".
void setColor(eng::GameObject* gobj, const eng::Color& aColor);
eng::Color getColor(eng::GameObject* gobj);
// UI text, else mesh text; warnings "the object is null!" and
// "there is no Text or mesh text component.".
eng::Color getTextColor(eng::GameObject* gobj);
// The alpha of the sprite renderer, else of the UI graphic (and of its vertex gradient's two
// colours); red, green and blue kept. No object or nothing to act on: left alone, no warning.
void setOpacity(eng::GameObject* obj, float opacity);
// The alpha of the first of the same kinds; -1 when there is none.
float getOpacity(eng::GameObject* obj);

// ---- Materials ------------------------------------------------------------------------------
// Loads "Materials/" + materialName (null for an empty name or a missing one) onto the world
// renderer, else the UI image, else the UI text; the warning
// "cannot get the render or image or text compoent!" without any. A null material gives the
// element its default material back.
const eng::Material* changeMaterial(eng::GameObject* obj, std::string_view materialName);
const eng::Material* changeMaterial(eng::Component* comp, std::string_view materialName);
void grayscale(eng::GameObject* obj);
void grayscale(eng::Component* comp);
void fillColor(eng::GameObject* obj);
void resetMaterial(eng::GameObject* obj);
void resetMaterial(eng::Component* comp);
// The shared default sprite material that resetSpriteMaterial puts back.
const eng::Material* spriteDefaultMat();
// False for no object, an object not active in the hierarchy, or one without a sprite renderer;
// otherwise its material becomes spriteDefaultMat().
bool resetSpriteMaterial(eng::GameObject* obj);
bool resetSpriteMaterial(eng::Component* comp);
// The world renderer's material, else the UI image's; null with the warning
// "cannot get the render or image compoent!".
const eng::Material* getMaterial(eng::GameObject* obj);
// The flash material for duration seconds, then the remembered material back (a clickable object
// that is hidden by then keeps the flash).
void flash(eng::GameObject* obj, float duration = 0.04f);

// ---- Sorting order (world renderers) --------------------------------------------------------
// Sets the world renderer's order and answers whether there is one; with bIncludeChildren also on
// the renderer of each direct child (grandchildren untouched).
bool setSortingOrder(eng::GameObject* obj, int value, bool bIncludeChildren = false);
bool setSortingOrder(eng::Component* comp, int value);
// 0 without a world renderer.
int getSortingOrder(eng::GameObject* obj);
int getSortingOrder(eng::Component* comp);

// ---- Small transform effects ----------------------------------------------------------------
// Moves the world position by offset, depth kept; warning "obj is null!".
void shiftObject(eng::GameObject* obj, eng::Vec2 offset);
// Negates the local x scale.
void revertDirection(eng::GameObject* gobj);
// One jolt: rotation angle degrees and local x - distance, then after duration back to rotation 0
// and x + distance. Warning "there is no scene component component!" without a host.
void shakeObject(eng::GameObject* obj, float angle = 1, float distance = 0.03f, float duration = 0.1f);
// Stops every routine of the object's first scene component; warning
// "cannot find scene component component!".
void stopAllRoutines(eng::GameObject* obj);

// ---- Timed opacity effects ------------------------------------------------------------------
// Every interval: opaque, transparent, opaque, ...; stops once more than duration has passed
// (duration <= 0: until stopped). Warnings "the game object is not visible!" and
// "there is no scene component component...".
void blink(eng::GameObject* gobj, float duration, float interval = 1);
// A flickering fade-out in repeat steps over duration, hosted by "Temp Object for blinkFadeOut";
// then the object destroyed when bAutoDestroy, and the callback.
void blinkFadeOut(eng::GameObject* obj, float duration, int repeat = 10, bool bAutoDestroy = true,
                  MyCallback callback = {});
// 50 steps over duration from beginColor toward endColor by a whole step per channel
// ((end - begin) / 50 truncated); the begin colour itself is never set.
void fadeColor(eng::GameObject* obj, Color32 beginColor, Color32 endColor, float duration = 1);

// ---- Delayed callbacks ----------------------------------------------------------------------
// Calls callback after delay seconds of game time. With an active and enabled reference object the
// routine runs on it under a fresh key in its table and the callback runs only if the object is
// visible when due; otherwise the routine runs on a new "Temp Object for Delay Process", the
// callback runs unconditionally and the host is destroyed.
eng::RoutineHandle delayProcess(float delay, MyCallback callback, MyObject* referenceObj = nullptr);
// The routine delayProcess starts on relatedObj.
// key: its entry in relatedObj's table of pending callbacks, removed when it is done; 0 for none.
eng::Routine delayRoutine(eng::Component* relatedObj, float delay, MyCallback callback, uint64_t key = 0);

// A fresh unique key text in the form of a GUID.
std::string newGuid();

}  // namespace MyUtils
