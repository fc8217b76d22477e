/*
 * Copies a screen area into a new picture, turns its rows top-down, fills the clear pixels through
 * FillInClear and encodes the result as PNG. The texture passed to Process supplies only the width
 * and height; its pixels are not read.
 */
#include "game/core/SaveTexture.hpp"

#include <algorithm>

#include "engine/platform/data_dir.hpp"
#include "engine/platform/image_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/sprite.hpp"

void SaveTexture::Process(const std::shared_ptr<eng::Texture>& aTexture, const std::string& filePath) {
    if (!aTexture) {
        eng::Log::warning("SaveTexture: the texture is null!");
        return;
    }
    const int w = aTexture->width, h = aTexture->height;
    eng::PixelImage screen(w, h);
    // The size test comes first, so an empty area is never handed to the capture.
    if (screen.width < 1 || screen.height < 1 || !eng::FrameCapture::read({0, 0}, screen)) {
        eng::Log::warning("SaveTexture: cannot read the screen for " + filePath);
        return;
    }
    // The screen's rows count from the bottom, the picture's from the top: its first row is the
    // top row of the area read.
    const int kept = std::min(h, _heightInPixelsOfCertificate);
    auto image = eng::Texture::fromPixels(eng::Bitmap(w, kept));
    // With h = 2000, kept is 1488: y = 0 takes screen row 1999 and y = 1487 takes row 512, so the
    // lowest 512 rows are dropped.
    for (int y = 0; y < kept; ++y)
        for (int x = 0; x < w; ++x) image->pixels.set(x, y, eng::Rgba8::from(screen.pixel(x, h - 1 - y)));
    FillInClear(*image, eng::Color::white());
    auto st = eng::DataDir::current().writeBytes(filePath, eng::ImageCodec::encodePng(image->pixels));
    if (!st) eng::Log::warning("SaveTexture: cannot write " + filePath + ": " + st.error());
}

void SaveTexture::FillInClear(eng::Texture& image, const eng::Color& whatToFillWith) {
    eng::Bitmap& px = image.editPixels();
    const eng::Rgba8 fill = eng::Rgba8::from(whatToFillWith);
    // Only alpha 0 counts as clear; a pixel with alpha 1 keeps its colour.
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x)
            if (px.at(x, y).a == 0) px.set(x, y, fill);
    image.apply();
}
