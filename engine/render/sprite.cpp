/*
 * Makes textures from pixels, brings file textures into memory and derives placeholder colours
 * from names; an empty file path is what marks a texture as in memory.
 */
#include "engine/render/sprite.hpp"

#include "engine/platform/image_codec.hpp"
#include "engine/platform/log.hpp"

namespace eng {

std::shared_ptr<Texture> Texture::fromPixels(Bitmap pixels, FilterMode filter) {
    auto t = std::make_shared<Texture>();
    t->width = pixels.width();
    t->height = pixels.height();
    t->pixels = std::move(pixels);
    t->filter = filter;
    return t;
}

Bitmap& Texture::editPixels() {
    if (!inMemory()) {
        // Must come before file.clear(): readPixels needs the path, and with it gone would return
        // the still empty pixels. The size is then taken from what was decoded.
        pixels = readPixels(*this);
        file.clear();
        width = pixels.width();
        height = pixels.height();
    }
    return pixels;
}

Bitmap readPixels(const Texture& texture) {
    if (texture.inMemory()) return texture.pixels;
    std::string why;
    auto decoded = ImageCodec::decodeFile(texture.file, &why);
    if (!decoded) Log::warning("cannot decode the picture " + texture.file + ": " + why);
    return decoded ? std::move(*decoded) : Bitmap{};
}

Color placeholderColorFor(std::string_view name) {
    // The 32-bit multiplication wraps by design; the three channels come from the low 24 bits.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Each channel in 64..223: visible on black and on white.
    auto ch = [&](int shift) { return uint8_t(64 + ((h >> shift) & 0xFF) * 160 / 256); };
    return Color::fromBytes(ch(0), ch(8), ch(16), 255);
}

}  // namespace eng
