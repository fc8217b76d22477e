#include "engine/render/sprite.hpp"

namespace eng {

Color placeholderColorFor(std::string_view name) {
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
