#pragma once
// MyUtils: small scene objects made in code (sprites, UI images and texts, mesh texts, panels,
// lines, animated sprites, particle effects, buttons and key badges) and the debug overlays, marker
// objects drawn above everything and kept in one list so they can be cleared at once.
//
// Each factory makes a new object at the top of the active scene (unparented unless it says) and
// answers it. Sorting order 32767 puts mesh texts and overlays above everything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/text/text_layout.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MyUtilsCore.hpp"
#include "game/util/MyUtilsDisplay.hpp"

namespace eng {
struct Sprite;
struct AnimController;
class UiRect;
}  // namespace eng

namespace MyUtils {

inline constexpr int kTopSortingOrder = 32767;
inline constexpr Color32 kCheckPointColor{252, 0, 255, 255};
inline constexpr Color32 kColorfulPanelColor{255, 0, 0, 64};

// ---- Buttons and badges ---------------------------------------------------------------------
// Loads "ButtonTemplate"; on arrival an instance named "Button" shows text on its child "Text"
// and calls aCallback on its clicks. A template that does not arrive as an object gives the
// warning "cannot load the template!".
void createButton(std::string_view text, MyCallback aCallback);
// Adds a UI button to the object that calls aCallback on its clicks.
void addButtonFunc(eng::GameObject* gobj, MyCallback aCallback);
// Shows or hides the key badge "Hotkey" of a UI button (made from the template "Hotkey" on first
// show, sized like the button, at the corner away from its pivot), its child "Text" showing keyStr.
// Warnings "button is null!" and "there is no UI rectangle!"; hiding without a badge logs the info
// line "there is no hotkey object!".
void showHotKey(eng::GameObject* gobj, std::string_view keyStr, bool bVisible);

// ---- Object factories -----------------------------------------------------------------------
// "Sprite" with a sprite renderer; a null sprite gives "cannot get correct sprite!" and null.
eng::GameObject* createSpriteObject(const eng::Sprite* sprite);
// From the atlas; the warning "cannot get correct sprite! spriteName: " + spriteName +
// ", spritesheet: " + spritesheet when it cannot be found.
eng::GameObject* createSpriteObject(std::string_view spriteName, std::string_view spritesheet);
// "Image": a UI image of the sprite, sized to its pixels, anchors and pivot at (0, 0).
eng::GameObject* createImageObject(const eng::Sprite* sprite);
eng::GameObject* createImageObject(std::string_view spriteName, std::string_view spritesheet);
// "Panel" under parent: a UI image of color, local scale (1, 1, 0), anchors and pivot (0, 0), at
// world (0, 0, 0).
eng::GameObject* createUIPanel(const eng::Color& color, eng::Transform* parent = nullptr);
// "Text": a UI text in the game font; null for no text. Rectangle (200, fontSize), anchors and pivot
// (0, 0), at world (0, 0, 0).
eng::GameObject* createUITextObject(const std::optional<std::string>& text, const eng::Color& color,
                                    int fontSize = 30);
// "Text": a UI text of size (100, fontSize) about its pivot.
eng::GameObject* createTextObject(std::string_view text, const eng::Color& color, int fontSize = 16,
                                  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// "TextMesh": a centred mesh text at sorting order 32767, placed so that the text is centred on
// pos horizontally: at (pos.x - half its rendered width, pos.y, 0).
eng::GameObject* createTextMeshObject(std::string_view text, eng::Vec2 pos, const eng::Color& aColor,
                                      int aFontSize = 16, float aCharacterSize = 0.1f);
// An icon and a label side by side in a transparent panel panelH high, as wide as they are.
eng::GameObject* createImageTextPanel(std::string_view name, float panelH, const eng::Sprite* sprite,
                                      const std::optional<std::string>& text,
                                      const eng::Color& textColor = MyColor::textColor);
// "Animation": a sprite renderer and an animation holder; the warning
// "cannot get correct sprite or animator! sprite: " + sprite + ", animator: " + animator and null
// when either is missing.
eng::GameObject* createAnimationObject(const eng::Sprite* sprite, const eng::AnimController* animator);
eng::GameObject* createAnimationObject(std::string_view spriteName, std::string_view animatorName,
                                       std::string_view spritesheet = {});
// A line from A to B drawn as a stretched "white_block" UI image.
eng::GameObject* createUILine(eng::Vec2 pointA, eng::Vec2 pointB, Color32 color, float lineWidth = 3);
// Loads the template; on arrival an instance at (pos, 0), no rotation, under parent. A template
// that does not arrive as an object gives "cannot load the template! " + templateName.
void createParticleEffectObject(std::string_view templateName, eng::Vec2 pos, eng::Transform* parent = nullptr);

// ---- Debug overlays -------------------------------------------------------------------------
// The overlay objects made so far (destroyed ones read as null until cleared).
const std::vector<eng::Ref<eng::GameObject>>& tempObjects();
eng::GameObject* createTempObj();
// Destroys every overlay object still there and empties the list.
void clearAllTempObjects();
// "Check Point": the main-atlas "check_point" at sorting order 32767, local scale (scale, scale, 0),
// at (pos, 0), under parent's object, destroyed after duration seconds when duration > 0. Without
// the sprite the warning "cannot get the sprite data!" and null.
eng::GameObject* createCheckPoint(eng::Vec2 pos, Color32 color, float scale = 0.3f, float duration = -1,
                                  eng::Component* parent = nullptr);
eng::GameObject* createCheckPoint(eng::Vec2 pos, float scale = 0.4f, float duration = -1);
// A UI "Check Point" centred on pos under the object named parentName; null when the sprite or
// that object is missing.
eng::GameObject* createCheckPointUI(eng::Vec2 pos, Color32 color, float scale = 0.3f,
                                    std::string_view parentName = "UICanvas");
eng::GameObject* createCheckPointUI(eng::Vec2 pos, float scale = 0.3f);
// "Colorful Panel": the main-atlas "white_block" at sorting order 32767 scaled to size, at
// (center, 0), under parent; null without the sprite.
eng::GameObject* createColorfulPanel(eng::Vec2 center, eng::Vec2 size, Color32 color, eng::Transform* parent = nullptr);
eng::GameObject* createColorfulPanel(const eng::Rect& rect, Color32 color, eng::Transform* parent = nullptr);
eng::GameObject* createColorfulPanel(const eng::Rect& rect);
eng::GameObject* createColorfulPanel(eng::Vec2 pos, eng::Vec2 size);
// A UI "Colorful Panel" under the UI rectangle parent covering rect (world x, y; its size).
eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, Color32 color, eng::UiRect* parent);
eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, eng::UiRect* parent);
eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, eng::Component* parent);
eng::GameObject* createUIColorfulPanel(const eng::Rect& rect, eng::GameObject* parent);
// Activates the object and covers its boundary with a world colourful panel.
void showObjectBoundary(eng::GameObject* gobj);

}  // namespace MyUtils
