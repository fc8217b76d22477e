#pragma once
// Picture files: PNG and JPEG decoded into RGBA pixels, and pixels written as PNG. Works without
// any window or renderer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bitmap.hpp"

namespace eng {

struct ImageCodec {
    // The picture in the bytes (PNG or JPEG), any channel layout made RGBA. Nothing for other
    // data, a damaged picture, or one with a side above Bitmap::kMaxSide; `why` then says which.
    static std::optional<Bitmap> decode(std::span<const uint8_t> bytes, std::string* why = nullptr);
    // decode of a file of the file system.
    static std::optional<Bitmap> decodeFile(const std::string& path, std::string* why = nullptr);
    // The picture as PNG file bytes (empty for an empty picture).
    static std::vector<uint8_t> encodePng(const Bitmap& picture);
    // encodePng written to a file of the file system; false when it cannot be written.
    static bool writePng(const std::string& path, const Bitmap& picture);
};

}  // namespace eng
