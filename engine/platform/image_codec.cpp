/*
 * Turns PNG or JPEG bytes into RGBA bitmaps and bitmaps into PNG bytes, with the stb code compiled
 * into this unit as static functions. Reading and writing files are thin layers over the in-memory
 * versions. A failed read gives an empty optional and, when the caller passed a string, the reason
 * in it.
 */
#include "engine/platform/image_codec.hpp"

#include <fstream>
#include <iterator>
#include <limits>

// Only the two formats pictures come in; the rest of the decoder is left out.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

namespace {
std::optional<Bitmap> fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return std::nullopt;
}
}  // namespace

std::optional<Bitmap> ImageCodec::decode(std::span<const uint8_t> bytes, std::string* why) {
    if (bytes.empty()) return fail(why, "no data");
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > size_t(std::numeric_limits<int>::max())) return fail(why, "too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = int(bytes.size());
    int w = 0, h = 0, n = 0;
    // The size first, so that a huge picture is refused before its pixels take any memory.
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) return fail(why, "not a PNG or JPEG picture");
    if (w < 1 || h < 1 || w > Bitmap::kMaxSide || h > Bitmap::kMaxSide)
        return fail(why, "the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels, more than " + std::to_string(Bitmap::kMaxSide) + " on a side");
    // The 4 makes stb deliver RGBA whatever the file holds; n still receives the file's own
    // channel count and is not used.
    stbi_uc* px = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!px) return fail(why, std::string("damaged picture: ") + stbi_failure_reason());
    std::vector<uint8_t> rgba(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return Bitmap(w, h, std::move(rgba));
}

std::optional<Bitmap> ImageCodec::decodeFile(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(why, "cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, why);
}

std::vector<uint8_t> ImageCodec::encodePng(const Bitmap& picture) {
    std::vector<uint8_t> png;
    if (picture.empty()) return png;
    // Rows follow each other without padding: a width of 10 gives a stride of 40 bytes. If stb
    // fails, the vector stays empty.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(ctx);
            auto* p = static_cast<uint8_t*>(data);
            out->insert(out->end(), p, p + size);
        },
        &png, picture.width(), picture.height(), 4, picture.bytes().data(), picture.width() * 4);
    return png;
}

bool ImageCodec::writePng(const std::string& path, const Bitmap& picture) {
    std::vector<uint8_t> png = encodePng(picture);
    // Checked before the file is opened, so an empty picture does not truncate an existing file.
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers all the
    // steps.
    return bool(out.flush());
}

}  // namespace eng
