#pragma once
// What the utility library asks of parts of the game and engine that are built later: the UI event
// system and buttons, the sprite animator, the vertex gradient, the 3D volumes and the game
// manager's font choice. Each function keeps the contract its caller relies on; its body here is
// the answer for a world where that part does not exist yet (no animators, no buttons, no pointer
// over UI), and is replaced when the part arrives.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/math.hpp"
#include "game/util/MyUtilsCore.hpp"

namespace eng {
class GameObject;
struct AnimController;
class SpriteAnimator;
}  // namespace eng

namespace MyUtils::seams {

// The animation controller resource at path, or null. Now: always null.
const eng::AnimController* animController(std::string_view path);
// Gives the object's animation holder this controller; false when it has no holder. Now: false.
bool setAnimatorController(eng::GameObject& obj, const eng::AnimController* controller);
// Adds an animation holder running the controller. Now: nothing (no controller ever exists).
void addAnimator(eng::GameObject& obj, const eng::AnimController* controller);
// True while the current state of layer 0 has a length greater than its normalised time. Now:
// false (there is no animator to ask).
bool animatorPlaying(const eng::SpriteAnimator* animator);

// The resource name of the game's UI font ("Fonts/" + name), as the game manager chooses it for
// the current language.
std::string gameFontName();

// Sets the alpha of both colours of the object's vertex gradient, when it carries one. Now: none
// carries one.
void setGradientAlpha(eng::GameObject& obj, float alpha);

// The UI event system: whether it reports the pointer over a UI element, the hit test at a screen
// point, and the selected element. Now: no pointer over UI, nothing selected.
bool eventSystemPointerOverUi();
bool uiHitAt(eng::Vec2 screenPx);
eng::GameObject* selectedUi();

// Buttons: whether the object has a UI button or a game button; switches it on or off (answers
// false when it has none). Now: no object has one.
bool hasButton(const eng::GameObject& obj);
bool setButtonInteractable(eng::GameObject& obj, bool on);
// Adds a UI button to the object that calls the callback on every click. Now: nothing clicks yet.
void addButtonClick(eng::GameObject& obj, MyCallback callback);

// The size (x, y) of the object's 3D collider, when it has one. Now: none has one.
std::optional<eng::Vec2> colliderSize3D(const eng::GameObject& obj);

}  // namespace MyUtils::seams
