#pragma once
// Read-only resources by path, over the asset folder (game_settings::kAssetsDir unless a test
// points elsewhere). assets/manifest.json maps resource paths to files and properties:
//   { "Data/items_data": "Data/items_data.json",
//     "Assets/Sounds/click/click1_sound.mp3": { "file": "Sounds/click1.ogg", "length": 0.2 },
//     "Images/Backgrounds/sky": "Images/Backgrounds/sky.png" }
// Without an entry a path falls back to the file of the same name (text: also + ".json", ".txt").
//   text       "Data/..."          read once; line feeds removed unless asked to keep them
//   atlas      "Images/" + sheet   the atlas file Images/<sheet>.json:
//              { "ppu": 100, "sprites": { "icon_gem": { "size": [64, 64], "pivot": [0.5, 0.5],
//                "ppu": 100, "rect": [0, 0, 64, 64], "png": "item_icon_atlas.png",
//                "color": "#RRGGBB", "border": [l, b, r, t] } } }
//              an entry without "rect" (or without a picture file) is a placeholder
//   sprite     "Images/dir/name"   the manifest's file (a PNG, or a one-sprite JSON entry), else
//              the entry "name" of the atlas file Images/dir.json, else Images/dir/name.png
//   animation  "Animations/AnimController/Name"  a controller registered in code
//   material   "Materials/Name"    the named built-in materials
//   font       "Fonts/Name"        through assets/Fonts/fonts.json: name -> "sans" | "serif" |
//              "cjk" (the fonts found when the build was configured) or a file under assets/
//   clip       any sound path      through the clip store (engine/audio/clip_store.hpp); a manifest
//              entry (a file and/or a length) is handed to the store's catalogue first, an entry
//              without a file being a silent clip of its length (0.3 s default)
//   template   "templates/Name"    a registered template, built on first use
// Everything loaded stays loaded for the run: the same path gives the same object. Missing
// resources give null (or an invalid FontRef) without a log line; callers log their own warnings.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/font.hpp"

namespace eng {

class GameObject;
struct AnimController;

struct Resources {
    static const std::string* text(std::string_view path, bool keepLineBreaks = false);
    static const SpriteAtlas* atlas(std::string_view path);
    static const Sprite* sprite(std::string_view path);
    static const AnimController* animController(std::string_view path);
    static const Material* material(std::string_view path);
    static FontRef font(std::string_view path);
    static const AudioClip* clip(std::string_view path);
    static const GameObject* templateSync(std::string_view path);
    // Nothing is ever released; kept so callers can say when they would.
    static void releaseUnused() {}

    // The asset folder; setting it drops everything loaded. Tests reset it to the build's folder.
    static void setAssetsDir(std::string dir);
    static const std::string& assetsDir();
    // Moves on each such drop: what a caller kept of the resources from before is gone.
    static uint64_t generation();
    // The file a resource path resolves to through the manifest (empty when not listed).
    static std::string manifestFile(std::string_view path);
    // Hands the manifest's entry for a sound to the clip store's catalogue (once per path).
    static void feedClipCatalogue(std::string_view path);
};

}  // namespace eng
