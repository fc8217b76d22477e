#pragma once
// Sprites and sprite atlases. Art is optional: an atlas entry without pixels is a placeholder,
// drawn as a rectangle in a colour that the entry gives or that the name's hash picks, so the game
// runs and lays out the same with or without the designers' pictures.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/math.hpp"
#include "engine/render/bitmap.hpp"

namespace eng {

// A picture: either a file the backends load on demand (the engine only knows its size), or
// pixels made in memory, which the backends upload again whenever apply() marks them changed.
struct Texture {
    std::string file;  // absolute path; empty for pixels made in memory
    int width = 0;
    int height = 0;
    Bitmap pixels;     // a texture made in memory: its pixels (width x height)
    FilterMode filter = FilterMode::Bilinear;  // how a texture made in memory is drawn scaled
    uint64_t revision = 0;
    std::string name;  // shown in listings; may be empty

    // A texture made in memory of these pixels.
    static std::shared_ptr<Texture> fromPixels(Bitmap pixels, FilterMode filter = FilterMode::Bilinear);
    bool inMemory() const { return file.empty(); }
    // The pixels to change. A file texture is read into memory first and is one made in memory
    // from then on (an unreadable file gives an empty picture).
    Bitmap& editPixels();
    // Call after changing pixels or the filter.
    void apply() { ++revision; }
};
using TextureRef = std::shared_ptr<const Texture>;

// The pixels of a texture: those in memory, else the decoded file; empty (and a log line) when
// the file cannot be read.
Bitmap readPixels(const Texture& texture);

// Pixels kept at the edges of a nine-sliced sprite: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string name;
    std::string atlas;      // the sheet ("main_atlas"), or the directory of a single sprite
    TextureRef texture;     // null for a placeholder
    RectI rect;             // the sprite's pixels in its texture (a placeholder: 0, 0, width, height)
    RectI textureRect;      // the same rectangle after packing; 0 x 0 when not packed
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the sprite's size
    float pixelsPerUnit = 100;
    SpriteBorder border;
    bool placeholder = false;
    Color placeholderColor = Color::white();

    Vec2 pixelSize() const { return {float(rect.width), float(rect.height)}; }
    Vec2 worldSize() const { return pixelSize() / (pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f); }
    // "atlas/name", or the name alone; listings add "(ph)" for placeholders.
    std::string label() const { return atlas.empty() ? name : atlas + "/" + name; }
};

// A stable colour for a name (FNV-1a of its bytes), opaque and never too dark to see.
Color placeholderColorFor(std::string_view name);

class SpriteAtlas {
public:
    std::string name;
    std::map<std::string, Sprite, std::less<>> sprites;
    const Sprite* find(std::string_view spriteName) const {
        auto it = sprites.find(spriteName);
        return it == sprites.end() ? nullptr : &it->second;
    }
};

}  // namespace eng
