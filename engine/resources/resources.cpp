/*
 * Turns resource paths into loaded objects and keeps the answers in one state object reached
 * through st(). Texts, atlases, sprites and fonts follow one pattern: look in the cache, try the
 * file an index names (the manifest, or fonts.json for fonts), try names built from the path, then
 * store the result even when nothing was found. Atlas entries and one-sprite JSON files both go
 * through spriteFromEntry, which shares pictures through texture(). The text, atlas and sprite
 * pointers handed out point into these caches and die when setAssetsDir empties them.
 */
#include "engine/resources/resources.hpp"

#include "engine/render/shape_art.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "engine/audio/clip_store.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/shape_art.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/resources/addressables.hpp"
#include "game_settings.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

// A key present with a null value is a remembered miss, unlike an absent key: the lookup answers
// null without going to the disk again. std::less<> lets the maps be searched with a string_view
// without building a string.
struct ResState {
    std::string dir = game_settings::kAssetsDir;
    std::optional<Json> manifest;
    std::optional<Json> fonts;
    std::map<std::string, std::unique_ptr<std::string>, std::less<>> texts;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, TextureRef, std::less<>> textures;
    std::set<std::string, std::less<>> fedClips;
    std::map<std::string, FontRef, std::less<>> fontRefs;
    uint64_t generation = 0;
};
ResState& st() {
    static ResState s;
    return s;
}

[[maybe_unused]] const bool kReset = Statics::onReset([] { Resources::setAssetsDir(game_settings::kAssetsDir); });

// The error_code form makes a missing path a plain false instead of an exception. Binary mode
// keeps the bytes as stored, which sounds need. An empty file gives an empty string, not nullopt.
std::optional<std::string> readFile(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path under(std::string_view rel) { return fs::path(st().dir) / fs::path(std::string(rel)); }

std::optional<Json> readJson(const fs::path& p) {
    auto text = readFile(p);
    if (!text) return std::nullopt;
    std::string err;
    auto j = Json::parse(*text, &err);
    if (!j) Log::warning("resource file " + p.string() + " is not valid JSON: " + err);
    return j;
}

// Read once: a missing or malformed manifest is stored as an empty object, so later calls neither
// read nor warn again and each path counts as not listed.
const Json& manifest() {
    auto& s = st();
    if (!s.manifest) {
        auto j = readJson(under("manifest.json"));
        s.manifest = (j && j->isObject()) ? std::move(*j) : Json::object();
    }
    return *s.manifest;
}

// A number of any JSON kind as a float.
float num(const Json& j, float dflt) {
    switch (j.kind()) {
        case Json::Kind::Int: return float(j.asInt());
        case Json::Kind::Long: return float(j.asLong());
        case Json::Kind::Real: return j.asFloat();
        default: return dflt;
    }
}

// "#FF8000" gives 255, 128, 0 with alpha 255; "#FF800080" gives the same colour with alpha 128.
// Alpha is read only from nine characters up, and one bad digit in the parts read rejects the
// whole colour.
std::optional<Color> hexColor(const Json& j) {
    auto s = j.asString();
    if (!s || s->size() < 7 || (*s)[0] != '#') return std::nullopt;
    auto hex = [&](size_t i) -> int {
        int v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = (*s)[k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    };
    int r = hex(1), g = hex(3), b = hex(5), a = s->size() >= 9 ? hex(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return std::nullopt;
    return Color::fromBytes(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
}

// Width and height from a PNG file's header; the pixels are the backend's business.
TextureRef texture(const fs::path& file) {
    auto& s = st();
    std::string key = file.string();
    if (auto it = s.textures.find(key); it != s.textures.end()) return it->second;
    TextureRef tex;
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    // 24 bytes reach just past the height: an 8-byte signature, the first chunk's 4-byte length
    // and 4-byte type, then width at offset 16 and height at 20, high byte first. A shorter file
    // fails the read and counts as no picture.
    if (in && in.read(reinterpret_cast<char*>(h), 24)) {
        static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (std::equal(sig, sig + 8, h)) {
            auto be = [&](int o) { return int((h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]); };
            tex = std::make_shared<Texture>(Texture{key, be(16), be(20)});
        }
    }
    if (!tex) Log::warning("not a PNG picture: " + key);
    // A failure is stored too, so a bad file is warned about once until the caches are dropped.
    // The key is the whole file path, so sprites cut from one sheet share one Texture.
    s.textures[key] = tex;
    return tex;
}

// One sprite entry of an atlas file (or of a single-sprite file).
Sprite spriteFromEntry(std::string name, std::string atlas, const Json& e, float atlasPpu, const std::string& atlasPng,
                       const fs::path& baseDir) {
    // The picture is chosen in three steps: a rect in an existing PNG, else a named shape, else a
    // coloured placeholder. Each later step runs only while sp.texture is still null.
    Sprite sp;
    sp.name = std::move(name);
    sp.atlas = std::move(atlas);
    sp.pixelsPerUnit = num(e["ppu"], atlasPpu);
    const Json& pivot = e["pivot"];
    if (pivot.isArray() && pivot.size() == 2) sp.pivot = {num(pivot.at(0), 0.5f), num(pivot.at(1), 0.5f)};
    const Json& size = e["size"];
    Vec2i px{100, 100};
    if (size.isArray() && size.size() == 2) px = {int(num(size.at(0), 100)), int(num(size.at(1), 100))};
    const Json& border = e["border"];
    if (border.isArray() && border.size() == 4)
        sp.border = {num(border.at(0), 0), num(border.at(1), 0), num(border.at(2), 0), num(border.at(3), 0)};
    const Json& rect = e["rect"];
    // The entry's own picture outranks the atlas's. Both are looked up beside the JSON file, not
    // from the asset folder.
    std::string png = e["png"].asString().value_or(atlasPng);
    if (rect.isArray() && rect.size() == 4 && !png.empty() && isFile(baseDir / png)) {
        sp.texture = texture(baseDir / png);
        sp.rect = {int(num(rect.at(0), 0)), int(num(rect.at(1), 0)), int(num(rect.at(2), 0)), int(num(rect.at(3), 0))};
    }
    // An entry without a picture may name a shape: drawn by code in its colour, at its size.
    if (!sp.texture)
        if (auto shape = ShapeArt::fromName(e["shape"].asString().value_or(""))) {
            sp.texture = ShapeArt::picture(*shape, px.x, px.y, hexColor(e["color"]).value_or(Color::white()));
            sp.rect = {0, 0, px.x, px.y};
        }
    if (!sp.texture) {
        sp.placeholder = true;
        sp.rect = {0, 0, px.x, px.y};
        sp.placeholderColor = hexColor(e["color"]).value_or(placeholderColorFor(sp.name));
    }
    // Must come after the branches above, since they settle the final rect.
    sp.textureRect = sp.rect;
    return sp;
}

std::unique_ptr<SpriteAtlas> loadAtlasFile(const fs::path& file, const std::string& sheet) {
    auto j = readJson(file);
    if (!j || !j->isObject()) return nullptr;
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->name = sheet;
    float ppu = num((*j)["ppu"], 100);
    std::string png = (*j)["png"].asString().value_or("");
    // A file without a "sprites" key is itself the table of entries; its "ppu" and "png" values
    // are then met as keys too, and the isObject test below skips them.
    const Json& sprites = j->has("sprites") ? (*j)["sprites"] : *j;
    for (auto& key : sprites.keys()) {
        const Json& e = sprites[key];
        if (!e.isObject()) continue;
        atlas->sprites.emplace(key, spriteFromEntry(key, sheet, e, ppu, png, file.parent_path()));
    }
    return atlas;
}

std::string lastPart(std::string_view p) {
    size_t slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

}  // namespace

void Resources::setAssetsDir(std::string dir) {
    auto& s = st();
    s.dir = std::move(dir);
    s.manifest.reset();
    s.fonts.reset();
    s.texts.clear();
    s.atlases.clear();
    s.sprites.clear();
    s.textures.clear();
    s.fedClips.clear();
    s.fontRefs.clear();
    ++s.generation;
}

const std::string& Resources::assetsDir() { return st().dir; }
uint64_t Resources::generation() { return st().generation; }

// An entry is either the file name itself or an object with a "file". An object with only a length
// gives the same empty answer as an unlisted path, so feedClipCatalogue looks at the entry as
// well.
std::string Resources::manifestFile(std::string_view path) {
    const Json& e = manifest()[path];
    if (auto s = e.asString()) return *s;
    if (e.isObject())
        if (auto f = e["file"].asString()) return *f;
    return {};
}

const std::string* Resources::text(std::string_view path, bool keepLineBreaks) {
    auto& s = st();
    // The two forms of a text are cached apart, since one has lost its line feeds: "0:Data/a" and
    // "1:Data/a" are separate strings with separate pointers.
    std::string key = std::string(keepLineBreaks ? "1:" : "0:") + std::string(path);
    if (auto it = s.texts.find(key); it != s.texts.end()) return it->second.get();
    std::optional<std::string> data;
    if (std::string f = manifestFile(path); !f.empty()) data = readFile(under(f));
    // Tried also when the manifest names a file that cannot be read. The empty extension comes
    // first, so a path that already carries one is found as written.
    for (const char* ext : {"", ".json", ".txt"}) {
        if (data) break;
        data = readFile(under(std::string(path) + ext));
    }
    std::unique_ptr<std::string> out;
    if (data) {
        if (!keepLineBreaks) std::erase(*data, '\n');
        out = std::make_unique<std::string>(std::move(*data));
    }
    const std::string* p = out.get();
    s.texts[key] = std::move(out);
    return p;
}

const SpriteAtlas* Resources::atlas(std::string_view path) {
    auto& s = st();
    if (auto it = s.atlases.find(path); it != s.atlases.end()) return it->second.get();
    std::string sheet = lastPart(path);
    std::string f = manifestFile(path);
    auto atlas = loadAtlasFile(under(f.empty() ? std::string(path) + ".json" : f), sheet);
    const SpriteAtlas* p = atlas.get();
    s.atlases[std::string(path)] = std::move(atlas);
    return p;
}

const Sprite* Resources::sprite(std::string_view path) {
    auto& s = st();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second.get();
    std::string name = lastPart(path);
    // For "Images/dir/name" the sizes are 15 and 4, so the first 10 characters, "Images/dir",
    // remain. A path without a slash equals its name and gets an empty directory, which skips the
    // atlas step below.
    std::string dirPath = path.size() > name.size() ? std::string(path.substr(0, path.size() - name.size() - 1)) : "";
    // The directory under "Images/", which labels the sprite in listings.
    std::string dir = dirPath.rfind("Images/", 0) == 0 ? dirPath.substr(7) : (dirPath == "Images" ? "" : dirPath);
    std::unique_ptr<Sprite> out;
    auto fromFile = [&](const fs::path& file) {
        if (!isFile(file)) return;
        if (file.extension() == ".json") {
            if (auto j = readJson(file); j && j->isObject())
                out = std::make_unique<Sprite>(spriteFromEntry(name, dir, *j, 100, "", file.parent_path()));
        } else if (auto tex = texture(file)) {
            out = std::make_unique<Sprite>();
            out->name = name;
            out->atlas = dir;
            out->texture = tex;
            out->rect = {0, 0, tex->width, tex->height};
            out->textureRect = out->rect;
        }
    };
    if (std::string f = manifestFile(path); !f.empty()) fromFile(under(f));
    if (!out && !dirPath.empty())
        if (const SpriteAtlas* a = atlas(dirPath))
            if (const Sprite* sp = a->find(name)) {
                // A copy, because the label differs: for "Images/a/b/name" the atlas entry says
                // "b" and this sprite says "a/b". Its address is therefore not that of the atlas's
                // own entry.
                out = std::make_unique<Sprite>(*sp);
                out->atlas = dir;
            }
    if (!out) fromFile(under(std::string(path) + ".png"));
    if (!out) fromFile(under(std::string(path) + ".json"));
    const Sprite* p = out.get();
    s.sprites[std::string(path)] = std::move(out);
    return p;
}

const AnimController* Resources::animController(std::string_view path) { return AnimControllerRegistry::find(path); }

const Material* Resources::material(std::string_view path) {
    constexpr std::string_view prefix = "Materials/";
    if (path.substr(0, prefix.size()) != prefix) return nullptr;
    return Material::builtin(path.substr(prefix.size()));
}

FontRef Resources::font(std::string_view path) {
    auto& s = st();
    if (auto it = s.fontRefs.find(path); it != s.fontRefs.end()) return it->second;
    if (!s.fonts) {
        auto j = readJson(under("Fonts/fonts.json"));
        s.fonts = (j && j->isObject()) ? std::move(*j) : Json::object();
    }
    FontRef ref;
    if (auto v = (*s.fonts)[path].asString()) {
        std::string file;
        // The three words stand for fonts fixed by the game settings; any other value is a file
        // under the asset folder. If that file is absent, the name stays empty and the extensions
        // below are not tried, as the path was listed.
        if (*v == "sans") file = game_settings::kFontSans;
        else if (*v == "serif") file = game_settings::kFontSerif;
        else if (*v == "cjk") file = game_settings::kFontCjk;
        else if (isFile(under(*v))) file = under(*v).string();
        ref = FontRef(std::string(path), file);
    } else {
        for (const char* ext : {".ttf", ".otf", ".ttc"})
            if (isFile(under(std::string(path) + ext))) {
                ref = FontRef(std::string(path), under(std::string(path) + ext).string());
                break;
            }
    }
    s.fontRefs[std::string(path)] = ref;
    return ref;
}

const AudioClip* Resources::clip(std::string_view path) {
    // Has to come first, so the store has the manifest's file or length before it is asked for the
    // clip.
    feedClipCatalogue(path);
    return ClipStore::get(path);
}

void Resources::feedClipCatalogue(std::string_view path) {
    auto& s = st();
    if (s.fedClips.count(path)) return;
    // Marked before the work, so a path counts as done whatever follows, be it no entry or a
    // missing file.
    s.fedClips.insert(std::string(path));
    const Json& e = manifest()[path];
    if (!e.isString() && !e.isObject()) return;
    std::string f = manifestFile(path);
    if (!f.empty()) {
        if (auto bytes = readFile(under(f))) {
            ClipStore::defineFile(std::string(path), std::vector<uint8_t>(bytes->begin(), bytes->end()));
            return;
        }
        Log::warning("sound file missing: " + under(f).string());
    }
    // Reached by an entry without a file and by one whose file could not be read. A plain string
    // entry has no length to give and takes the default.
    ClipStore::defineSilent(std::string(path), e.isObject() ? double(num(e["length"], float(kDefaultClipLength)))
                                                            : kDefaultClipLength);
}

const GameObject* Resources::templateSync(std::string_view path) { return TemplateRegistry::get(path); }

}  // namespace eng
