#pragma once
// SaveTexture: writes the screen as a PNG file, for a certificate picture. Nothing in the game
// calls it yet; it is kept beside the other files the game writes.
#include <memory>
#include <string>

#include "engine/math/math.hpp"

namespace eng {
struct Texture;
}

class SaveTexture {
public:
    // The screen area of aTexture's size from the lower-left corner, as a new RGBA picture cut to
    // its top _heightInPixelsOfCertificate rows, fully transparent pixels made white, written as a
    // PNG file at filePath. A null texture, an unreadable screen or a failed write logs a warning
    // and writes nothing.
    static void Process(const std::shared_ptr<eng::Texture>& aTexture, const std::string& filePath);
    // Every fully transparent pixel of image becomes whatToFillWith; the change is applied.
    static void FillInClear(eng::Texture& image, const eng::Color& whatToFillWith);

    static constexpr int _heightInPixelsOfCertificate = 1488;
};
