#pragma once
// MyUtils: resources by naming scheme. Sprites come from the sprite atlases "Images/" + sheet and
// the single sprites under "Images/", materials from "Materials/", text resources from their path;
// object templates ("Assets/templates/[folder/]name.template") and sounds
// ("Assets/Sounds/name.mp3") are loaded asynchronously by key and arrive in a later frame, never
// inside the call. Nothing loaded is ever released: the same name answers the same asset.
//
// A null name of the library's interface is the empty text here.
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/font.hpp"
#include "game/util/MyUtilsCore.hpp"

namespace eng {
struct Sprite;
struct Material;
struct AnimController;
}  // namespace eng

namespace MyUtils {

inline constexpr std::string_view kDefaultSpriteSheet = "main_atlas";

// The sprite fileName of the atlas "Images/" + spritesheet ("main_atlas" when the sheet is empty);
// null for a missing atlas or name. An empty fileName gives the warning
// "filename or spritesheet is null! fileName: " + fileName + ", spritesheet: " + sheet, and null.
const eng::Sprite* getSpriteFromSheet(std::string_view fileName, std::string_view spritesheet = {});
// getSpriteFromSheet, and for a name its sheet lacks a 128 x 128 placeholder of that name (made
// once per sheet and name, in the name's colour) with the warning
// "sprite is missing from its sheet, drawn as a placeholder: " + sheet + "/" + fileName; null only
// for an empty name.
const eng::Sprite* getSpriteOrPlaceholder(std::string_view fileName, std::string_view spritesheet = {});
// The single sprite "Images/" + [directory + "/"] + fileName; null for an empty name (no warning)
// or a missing resource.
const eng::Sprite* getSpriteFromFile(std::string_view fileName, std::string_view directory = {});
// The animation controller "Animations/AnimController/" + name, or null.
const eng::AnimController* getAnimator(std::string_view name);
// The game's UI font (the game manager's choice for the current language).
eng::FontRef getFont();
// Always null: no sprite is made in code.
const eng::Sprite* createSprite(std::string_view spriteName);
// The text of the resource at filepath; every line feed removed unless bKeepLineBreak (carriage
// returns stay). A missing resource gives the warning
// "cannot read the resource file data! filepath: " + filepath, and no text.
std::optional<std::string> readResFile(std::string_view filepath, bool bKeepLineBreak = false);

// The key "Assets/templates/" + [subDir + "/"] + name + ".template"; a subDir of blanks only adds
// no folder part.
std::string templateKey(std::string_view name, std::string_view subDir = {});
// Starts loading the template; in a later frame: a failed load logs
// "load template failed! filepath: " + key, one without an asset
// "cannot get the template data! filepath: " + key, otherwise callback(template) when given. The
// callback gets the prototype itself; making an instance is the caller's task.
void loadTemplateAsync(std::string_view name, MyCallbackWithSceneObject callback = {}, std::string_view subDir = {});
void loadTemplateFromCommon(std::string_view name, MyCallbackWithSceneObject callback = {});
void loadTemplateFromParticleEffects(std::string_view name, MyCallbackWithSceneObject callback = {});
void loadTemplateFromEffectsPack(std::string_view name, MyCallbackWithSceneObject callback = {});
void loadTemplateFromCartoonExplosion(std::string_view name, MyCallbackWithSceneObject callback = {});
void loadTemplateFromCartoonFlash(std::string_view name, MyCallbackWithSceneObject callback = {});
// Loads the sound "Assets/Sounds/" + name + ".mp3"; in a later frame: a failure logs
// "load audio clip failed!" and never calls back; otherwise callback(clip) when given (a null clip
// when the key names no sound).
void loadAudioClip(std::string_view name, MyCallbackWithObject callback = {});

}  // namespace MyUtils
