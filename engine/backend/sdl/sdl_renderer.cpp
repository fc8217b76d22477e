/*
 * Turns a draw list into SDL calls, one command at a time and in list order, so later commands
 * paint over earlier ones. SdlDrawer::draw stores the screen height first, because the conversion
 * from the engine's bottom-left origin to SDL's top-left one depends on it. Pictures go through
 * two texture caches, one by file and one by address for textures made in memory. Text drawing and
 * TrueTypeMetrics share one process-wide FontCache, so text is measured and drawn with the same
 * open fonts. The clip stack lives for one draw call.
 */
#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/codec/utf.hpp"
#include "engine/platform/image_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/resources/resources.hpp"

namespace eng {

namespace {
// Runs its start-up once and keeps the answer, so a failure is logged a single time and not
// retried. A library that is already running is accepted as it is.
bool ensureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::warning(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

int ttfStyle(FontStyle s) {
    int st = TTF_STYLE_NORMAL;
    if (isBold(s)) st |= TTF_STYLE_BOLD;
    if (isItalic(s)) st |= TTF_STYLE_ITALIC;
    return st;
}

// Open fonts by (file, pixel size, style); shared by the metrics and the drawing.
class FontCache {
public:
    // Built on first use and shared by every drawer in the process.
    static FontCache& instance() {
        static FontCache c;
        return c;
    }
    // The cache keeps the returned font, so callers must not close it. The style is part of the
    // key because it is set on the font object itself: normal and bold text of one file at 16
    // pixels are two separate entries.
    TTF_Font* get(const std::string& file, int px, FontStyle style) {
        if (file.empty() || px <= 0 || !ensureTtf()) return nullptr;
        auto key = std::make_tuple(file, px, int(style));
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(file.c_str(), px);
        if (f) TTF_SetFontStyle(f, ttfStyle(style));
        else Log::warning("cannot open the font " + file);
        // A failed open is stored as null too, so the same request neither touches the disk nor
        // logs again.
        fonts_[key] = f;
        return f;
    }
    // The font that has glyphs for East Asian scripts, for text the main font cannot show.
    const std::string& cjkFile() {
        // A flag marks the lookup as done, not a filled string, so a lookup that gives an empty
        // name isn't repeated either.
        if (!cjkLooked_) {
            cjkLooked_ = true;
            cjk_ = Resources::font("Fonts/NotoSerifTC-SemiBold").file();
        }
        return cjk_;
    }
    const std::string& sansFile() {
        if (!sansLooked_) {
            sansLooked_ = true;
            sans_ = Resources::font("Fonts/Sans").file();
        }
        return sans_;
    }

private:
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::string cjk_, sans_;
    bool cjkLooked_ = false, sansLooked_ = false;
};

// Text that cannot be decoded counts as provided, which leaves the run with its own font. Control
// characters below 0x20, such as tabs, are skipped since they need no glyph.
bool providesAll(TTF_Font* f, std::string_view utf8) {
    auto cps = utf::decode(utf8);
    if (!cps) return true;
    for (char32_t c : *cps)
        if (c >= 0x20 && !TTF_GlyphIsProvided32(f, Uint32(c))) return false;
    return true;
}

// The font a run is drawn with: its own, else the East Asian one when the run needs it.
TTF_Font* fontFor(const std::string& file, int px, FontStyle style, std::string_view text) {
    auto& cache = FontCache::instance();
    // A run without a font file uses the sans font.
    TTF_Font* f = cache.get(file.empty() ? cache.sansFile() : file, px, style);
    if (f && providesAll(f, text)) return f;
    if (TTF_Font* cjk = cache.get(cache.cjkFile(), px, style)) return cjk;
    // With no East Asian font to open, the first font is used even though glyphs are missing; this
    // is null when neither opened.
    return f;
}

struct TrueTypeMetrics : FontMetrics {
    std::string file;
    explicit TrueTypeMetrics(std::string f) : file(std::move(f)) {}
    float advance(char32_t c, int px, FontStyle style) const override {
        auto& cache = FontCache::instance();
        TTF_Font* f = cache.get(file, px, style);
        // The same fallback font that fontFor draws with, looked up at the same size and style so
        // that the widths belong to it.
        if (f && !TTF_GlyphIsProvided32(f, Uint32(c))) f = cache.get(cache.cjkFile(), px, style);
        int adv = 0;
        if (!f || TTF_GlyphMetrics32(f, Uint32(c), nullptr, nullptr, nullptr, nullptr, &adv) != 0)
            return FixedMetrics::instance().advance(c, px, style);
        return float(adv);
    }
    float lineHeight(int px) const override {
        TTF_Font* f = FontCache::instance().get(file, px, FontStyle::Normal);
        // Without an open font, a line is as high as the pixel size.
        return f ? float(TTF_FontLineSkip(f)) : float(px);
    }
};

SDL_Color toSdl(Color c) {
    // Clamping comes first because converting an out-of-range float to Uint8 is undefined. Adding
    // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Works on the vertex colour, which SDL then multiplies with the texture's pixels. The grey
// weights sum to 1, so white stays white, while pure green becomes 0.587. A fill replaces the
// colour but multiplies the alpha: 0.5 with a fill alpha of 0.8 gives 0.4. Additive falls to the
// default, since quad handles it through the blend mode.
Color applyMode(Color c, Material::Mode mode, Color fill) {
    switch (mode) {
        case Material::Mode::Grayscale: {
            float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            return {g, g, g, c.a};
        }
        case Material::Mode::FillColor:
        case Material::Mode::Flash: return {fill.r, fill.g, fill.b, c.a * fill.a};
        default: return c;
    }
}
}  // namespace

struct SdlDrawer::Impl {
    SDL_Renderer* r;
    // Height of the current list's screen; draw sets it before any command runs, and pt, textRun
    // and pushClip flip y with it.
    int h = 0;
    std::map<std::string, SDL_Texture*> textures;  // by file; null when it failed
    // Textures made in memory, by address; the weak handle tells a new texture at a reused address
    // from the old one, the revision and filter a changed one.
    struct MemoryTexture {
        std::weak_ptr<const Texture> source;
        uint64_t revision = 0;
        FilterMode filter = FilterMode::Bilinear;
        SDL_Texture* texture = nullptr;
    };
    std::map<const Texture*, MemoryTexture> memoryTextures;
    // Clips in SDL coordinates, innermost last; each is already cut to the ones around it.
    std::vector<SDL_Rect> clips;

    explicit Impl(SDL_Renderer* rr) : r(rr) {}
    // Destroying textures needs their renderer, so the drawer must go before the renderer does.
    ~Impl() {
        for (auto& [f, t] : textures)
            if (t) SDL_DestroyTexture(t);
        for (auto& [p, m] : memoryTextures)
            if (m.texture) SDL_DestroyTexture(m.texture);
    }

    // Flips y: on a screen 600 high, a point at y 590 lands at 10 from the top.
    SDL_FPoint pt(Vec2 p) const { return SDL_FPoint{p.x, float(h) - p.y}; }

    SDL_Texture* upload(const Bitmap& px) {
        if (px.empty()) return nullptr;
        // On a little-endian machine ABGR8888 means the bytes lie in memory as R, G, B, A. The
        // pitch passed below is width * 4, so rows must follow each other without gaps.
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, px.width(), px.height());
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, px.bytes().data(), px.width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // Reuses the upload only while the owner, revision and filter all match; otherwise the old SDL
    // texture is destroyed before the entry is overwritten, as nothing else holds it. An empty
    // bitmap leaves a null texture, which is tried again on the next use.
    SDL_Texture* memoryTexture(const TextureRef& tex) {
        MemoryTexture& m = memoryTextures[tex.get()];
        if (m.texture && m.source.lock() == tex && m.revision == tex->revision && m.filter == tex->filter)
            return m.texture;
        if (m.texture) SDL_DestroyTexture(m.texture);
        m = {tex, tex->revision, tex->filter, upload(tex->pixels)};
        if (m.texture)
            SDL_SetTextureScaleMode(m.texture, tex->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        return m.texture;
    }

    // Textures made in memory that are gone: their pixels go too.
    void dropReleasedTextures() {
        std::erase_if(memoryTextures, [](auto& e) {
            if (!e.second.source.expired()) return false;
            if (e.second.texture) SDL_DestroyTexture(e.second.texture);
            return true;
        });
    }

    // Null means there is nothing to sample: no sprite, a placeholder, no texture, or a picture
    // that failed to load. Sprites cut from the same file share one SDL texture.
    SDL_Texture* texture(const Sprite* s) {
        if (!s || s->placeholder || !s->texture) return nullptr;
        if (s->texture->inMemory()) return memoryTexture(s->texture);
        const std::string& file = s->texture->file;
        auto it = textures.find(file);
        if (it != textures.end()) return it->second;
        std::string why;
        auto px = ImageCodec::decodeFile(file, &why);
        if (!px) Log::warning("cannot decode the picture " + file + ": " + why);
        SDL_Texture* t = px ? upload(*px) : nullptr;
        // Stored even when null, so a broken picture is decoded and reported once.
        textures[file] = t;
        return t;
    }

    // UVs of the sprite's rectangle inside its texture (rect rows counted from the top).
    void spriteUv(const Sprite* s, SDL_Texture* t, Vec2 uvMin, Vec2 uvMax, Vec2& outMin, Vec2& outMax) {
        int tw = 1, th = 1;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        RectI rc = s->rect;
        // A rectangle without an area stands for the whole texture.
        if (rc.width <= 0 || rc.height <= 0) rc = {0, 0, tw, th};
        float x0 = float(rc.x) / float(tw), x1 = float(rc.x + rc.width) / float(tw);
        float y0 = float(rc.y) / float(th), y1 = float(rc.y + rc.height) / float(th);
        // v is turned over, as the incoming uv counts from the bottom and SDL's from the top. For
        // a 100x50 texture and the rectangle x 10, y 20, 30 wide, 10 high, uv (0,0) becomes (0.1,
        // 0.6) and (1,1) becomes (0.4, 0.4).
        outMin = {x0 + (x1 - x0) * uvMin.x, y1 - (y1 - y0) * uvMin.y};
        outMax = {x0 + (x1 - x0) * uvMax.x, y1 - (y1 - y0) * uvMax.y};
    }

    void quad(const QuadCmd& q) {
        SDL_Texture* t = texture(q.sprite);
        // The placeholder colour counts only when no texture was found; a real picture is coloured
        // by the tint alone.
        Color c = q.sprite && !t && q.sprite->placeholder ? mul(q.sprite->placeholderColor, q.tint) : q.tint;
        c = applyMode(c, q.mode, q.fillColor);
        SDL_Color col = toSdl(c);
        Vec2 uvMin{0, 0}, uvMax{1, 1};
        if (t) spriteUv(q.sprite, t, q.uvMin, q.uvMax, uvMin, uvMax);
        // Flipping swaps texture coordinates and leaves the corners where they are. With u from
        // 0.1 to 0.4, flipX gives u0 = 0.4 and u1 = 0.1.
        float u0 = q.flipX ? uvMax.x : uvMin.x, u1 = q.flipX ? uvMin.x : uvMax.x;
        float v0 = q.flipY ? uvMax.y : uvMin.y, v1 = q.flipY ? uvMin.y : uvMax.y;
        SDL_Vertex v[4] = {
            {pt(q.corners[0]), col, {u0, v0}},
            {pt(q.corners[1]), col, {u1, v0}},
            {pt(q.corners[2]), col, {u1, v1}},
            {pt(q.corners[3]), col, {u0, v1}},
        };
        // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must run
        // around the outline in order.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        if (t && q.mode == Material::Mode::Additive) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(r, t, v, 4, idx, 6);
        // The cached texture is shared with later commands, which would be drawn additively too if
        // the mode were not put back.
        if (t && q.mode == Material::Mode::Additive) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (q.sprite && !t) {
            // A placeholder: outlined so that neighbours stay apart.
            SDL_Color o = toSdl(Color{c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, std::max(c.a, 0.6f)});
            SDL_SetRenderDrawColor(r, o.r, o.g, o.b, o.a);
            // Five points, as the first corner is repeated to close the outline.
            SDL_FPoint line[5] = {pt(q.corners[0]), pt(q.corners[1]), pt(q.corners[2]), pt(q.corners[3]),
                                  pt(q.corners[0])};
            SDL_RenderDrawLinesF(r, line, 5);
        }
    }

    void mesh(const MeshCmd& m) {
        if (m.vertices.empty()) return;
        SDL_Texture* t = texture(m.sprite);
        std::vector<SDL_Vertex> v;
        v.reserve(m.vertices.size());
        // The v coordinate is flipped for SDL, and the uv spans the whole texture: unlike in quad,
        // the sprite's rectangle plays no part.
        for (auto& dv : m.vertices)
            v.push_back({pt(dv.pos), toSdl(applyMode(dv.color, m.mode, m.fillColor)), {dv.uv.x, 1 - dv.uv.y}});
        std::vector<int> idx(m.indices.begin(), m.indices.end());
        // Without indices SDL takes the vertices three at a time, in order.
        SDL_RenderGeometry(r, t, v.data(), int(v.size()), idx.empty() ? nullptr : idx.data(), int(idx.size()));
    }

    // topY is the upper edge of the text, measured from the bottom of the screen. The surface and
    // texture are made for this call and released in it; nothing is cached.
    void textRun(TTF_Font* f, const std::string& s, Color c, float x, float topY, float scale) {
        if (s.empty()) return;
        // Rendered in white because the modulation below multiplies: white times the colour gives
        // exactly that colour.
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
        if (t) {
            SDL_Color col = toSdl(c);
            SDL_SetTextureColorMod(t, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(t, col.a);
            SDL_FRect dst{x, float(h) - topY, float(surf->w) * scale, float(surf->h) * scale};
            SDL_RenderCopyF(r, t, nullptr, &dst);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(surf);
    }

    void text(const TextCmd& tc) {
        for (auto& line : tc.laid.lines)
            for (auto& run : line.runs) {
                TTF_Font* f = fontFor(tc.font.file(), run.size, run.style, run.text);
                if (!f) continue;
                float x = tc.origin.x + (tc.laid.offset.x + run.x) * tc.scale;
                float top = tc.origin.y - (tc.laid.offset.y + line.y) * tc.scale;
                // The shadow goes first so that the text covers it. It takes only the tint's
                // alpha, so it fades with the text but keeps its own colour.
                if (tc.shadow)
                    textRun(f, run.text, mul(tc.shadowColor, Color{1, 1, 1, tc.tint.a}),
                            x + tc.shadowOffset.x * tc.scale, top + tc.shadowOffset.y * tc.scale, tc.scale);
                textRun(f, run.text, mul(run.color, tc.tint), x, top, tc.scale);
            }
    }

    void label(const LabelCmd& l) {
        TTF_Font* f = fontFor(FontCache::instance().sansFile(), 10, FontStyle::Normal, l.text);
        if (!f) return;
        int w = 0, hh = 0;
        TTF_SizeUTF8(f, l.text.c_str(), &w, &hh);
        // Centres the text on pos: 40x12 pixels at (100, 50) start at x 80 with the top edge at
        // 56.
        textRun(f, l.text, l.color, l.pos.x - float(w) / 2, l.pos.y + float(hh) / 2, 1);
    }

    // A fan of 32 triangles whose rim has zero alpha, so the light fades from the centre outwards.
    // The rim's first point is repeated at the end to close the circle, making 34 vertices in all.
    void light(const LightCmd& l) {
        const int n = 32;
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        Color c{l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, l.color.a};
        v.push_back({pt(l.center), toSdl(c), {0, 0}});
        for (int i = 0; i <= n; ++i) {
            float a = float(i) / float(n) * 6.2831853f;
            v.push_back({pt({l.center.x + std::cos(a) * l.radius, l.center.y + std::sin(a) * l.radius}),
                         toSdl(Color{c.r, c.g, c.b, 0}), {0, 0}});
            // Rim point i sits at index i + 1 after the centre, so i = 1 gives the triangle 0, 1,
            // 2.
            if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
        }
        // Geometry without a texture blends by the renderer's draw mode, which must return to
        // normal for the commands that follow.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }

    // Darkens the whole screen by progress; past the halfway point the effect's name appears in
    // the middle.
    void overlay(const OverlayCmd& o, int w) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, Uint8(std::clamp(o.progress, 0.0f, 1.0f) * 255));
        SDL_Rect all{0, 0, w, h};
        SDL_RenderFillRect(r, &all);
        if (o.progress > 0.5f) label(LabelCmd{o.effect, {float(w) / 2, float(h) / 2}, Color{1, 1, 1, 0.6f}});
    }

    void pushClip(const Rect& rc) {
        // SDL wants the top edge: on a screen 600 high, a rectangle at y 20 with height 50 starts
        // at 600 - 70 = 530.
        SDL_Rect s{int(std::floor(rc.x)), int(std::floor(float(h) - (rc.y + rc.height))), int(std::ceil(rc.width)),
                   int(std::ceil(rc.height))};
        if (!clips.empty()) {
            SDL_Rect out;
            // Clips that don't overlap give an empty rectangle, which hides everything until the
            // pop. Passing null instead would lift the clipping.
            if (!SDL_IntersectRect(&clips.back(), &s, &out)) out = SDL_Rect{0, 0, 0, 0};
            s = out;
        }
        clips.push_back(s);
        SDL_RenderSetClipRect(r, &clips.back());
    }
    void popClip() {
        if (!clips.empty()) clips.pop_back();
        // The remaining top already includes its outer clips, so it can be set as it is. A pop on
        // an empty stack just leaves clipping off.
        SDL_RenderSetClipRect(r, clips.empty() ? nullptr : &clips.back());
    }
};

SdlDrawer::SdlDrawer(SDL_Renderer* r) : impl_(std::make_unique<Impl>(r)) { ensureTtf(); }
SdlDrawer::~SdlDrawer() = default;

void SdlDrawer::draw(const DrawList& list) {
    Impl& d = *impl_;
    d.h = list.screen.y;
    // Pushes left open by the previous list must not narrow this one.
    d.clips.clear();
    // Runs before any command, so entries of textures that have gone are cleared once per frame.
    d.dropReleasedTextures();
    SDL_SetRenderDrawBlendMode(d.r, SDL_BLENDMODE_BLEND);
    SDL_Color bg = toSdl(list.clearColor);
    // The background is opaque whatever alpha the clear colour has.
    SDL_SetRenderDrawColor(d.r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(d.r);
    for (auto& item : list.items) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, QuadCmd>) d.quad(c);
                else if constexpr (std::is_same_v<T, MeshCmd>) d.mesh(c);
                else if constexpr (std::is_same_v<T, TextCmd>) d.text(c);
                else if constexpr (std::is_same_v<T, ClipPushCmd>) d.pushClip(c.rect);
                else if constexpr (std::is_same_v<T, ClipPopCmd>) d.popClip();
                else if constexpr (std::is_same_v<T, LightCmd>) d.light(c);
                else if constexpr (std::is_same_v<T, LabelCmd>) d.label(c);
                else if constexpr (std::is_same_v<T, OverlayCmd>) d.overlay(c, list.screen.x);
            },
            item.cmd);
    }
    // Lifts a clip the list left open, so it doesn't limit what is drawn on this renderer
    // afterwards.
    SDL_RenderSetClipRect(d.r, nullptr);
}

void installTrueTypeMetrics() {
    if (!ensureTtf()) return;
    setFontMetricsFactory([](const std::string& file) -> std::shared_ptr<const FontMetrics> {
        // Opening at 16 pixels only tests that the file works; other sizes are opened when first
        // measured. A file that cannot be opened gives null instead of metrics.
        if (file.empty() || !FontCache::instance().get(file, 16, FontStyle::Normal)) return nullptr;
        return std::make_shared<TrueTypeMetrics>(file);
    });
}

}  // namespace eng
