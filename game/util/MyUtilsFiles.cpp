/*
 * Wraps engine services for game code: data files, pictures, web images, device facts, scene order
 * and the clipboard. Pictures from disk and from the web take one path: bytes are decoded to a
 * bitmap, textureFromPicture makes a named texture of it, and loadTexture2Sprite wraps that
 * texture as a sprite. A web picture needs frames to arrive, so getWebImage puts webImageRoutine
 * on a temporary host object that ends with the request. The scene functions share one optional
 * installed list, which replaces the engine's registry and active scene while it is set.
 */
#include "game/util/MyUtilsFiles.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/image_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/routine.hpp"
#include "game/util/CropSprite.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/TempObject.hpp"

namespace MyUtils {
namespace {
// Answers a reference to the one shared slot, so that install and the reset hook below can write
// through it. An empty slot means the engine's own scene registry is used.
std::shared_ptr<SceneBuildList>& installedScenes() {
    static std::shared_ptr<SceneBuildList> s;
    return s;
}
// The constant exists only so that its initializer registers the hook; the reset drops an
// installed list, so it does not outlive the engine's statics.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { installedScenes().reset(); });

// An empty picture becomes a warning carrying the decoder's reason, and null. Otherwise the pixels
// are moved into a new texture named after the last path part without its extension:
// "pics/cat.png" gives "cat".
std::shared_ptr<eng::Texture> textureFromPicture(std::optional<eng::Bitmap> picture, const std::string& path,
                                                 const std::string& why) {
    if (!picture) {
        eng::Log::warning("cannot read the picture " + path + ": " + why);
        return nullptr;
    }
    auto texture = eng::Texture::fromPixels(std::move(*picture));
    texture->name = std::filesystem::path(path).stem().string();
    return texture;
}

// A texture size the engine can hold; otherwise a warning.
bool sizeOk(int w, int h) {
    // Both limits are inclusive: 1 and kMaxSide pass, while 0 and negative sides are refused.
    if (w >= 1 && h >= 1 && w <= eng::Bitmap::kMaxSide && h <= eng::Bitmap::kMaxSide) return true;
    eng::Log::warning("cannot make a texture of " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels: each side must be 1 to " + std::to_string(eng::Bitmap::kMaxSide));
    return false;
}

std::string sizeText(const eng::Texture& t) { return std::to_string(t.width) + " x " + std::to_string(t.height); }

// A transfer given up with its host (the scene went) is cancelled.
struct TransferGuard {
    // Zero means there is no transfer to cancel.
    uint64_t id = 0;
    ~TransferGuard() {
        if (id) eng::HttpClient::cancel(id);
    }
};

// The string, reference and callbacks are taken by value because they must live in the coroutine
// across its waits; references to the caller's arguments could dangle by then. Each failure leaves
// ok false and falls through to the shared ending, where the host is destroyed and one of the two
// callbacks is chosen.
eng::Routine webImageRoutine(eng::GameObject* hostObj, std::string url, eng::Ref<eng::GameObject> target,
                             std::function<void()> callback, std::function<void()> errorCallback) {
    eng::Ref<eng::GameObject> host(hostObj);
    bool ok = false;
    if (url.empty()) {
        co_await eng::NextFrame{};  // a failure too is never answered inside the call
    } else {
        // The reply slot belongs to this coroutine. The HTTP callback holds it only weakly, so a
        // reply that comes after the coroutine is gone finds no slot and is dropped.
        auto reply = std::make_shared<std::optional<eng::HttpClient::Reply>>();
        std::weak_ptr<std::optional<eng::HttpClient::Reply>> weak = reply;
        eng::HttpClient::Request req;
        req.url = url;
        // Declared after the slot, so on teardown it is destroyed first and the transfer is
        // cancelled before the slot is released.
        TransferGuard guard;
        guard.id = eng::HttpClient::send(std::move(req), [weak](eng::HttpClient::Reply r) {
            if (auto p = weak.lock()) *p = std::move(r);
        });
        // A plain pointer is enough for the wait: reply stays in the coroutine for as long as the
        // condition can be asked.
        auto* raw = reply.get();
        auto arrived = [raw] { return raw->has_value(); };
        co_await eng::WaitUntil{arrived};
        // The transfer is over, so the guard must not cancel it when this block ends.
        guard.id = 0;
        const eng::HttpClient::Reply& r = **reply;
        // The transport error is checked first, then the status: 404 gives a warning, and anything
        // below 400 goes on to the decoder.
        if (r.transportError) {
            eng::Log::warning(r.errorText);
        } else if (r.status >= 400) {
            eng::Log::warning("the picture " + url + " answered HTTP " + std::to_string(r.status));
        } else {
            std::string why;
            const auto* bytes = reinterpret_cast<const uint8_t*>(r.body.data());
            auto texture = textureFromPicture(eng::ImageCodec::decode({bytes, r.body.size()}, &why), url, why);
            // Both sides must be at least 3 pixels: 2 x 50 is refused, 3 x 3 passes. A null
            // texture was already warned about in textureFromPicture.
            if (texture && (texture->width < 3 || texture->height < 3)) {
                eng::Log::warning("the picture " + url + " is too small: " + std::to_string(texture->width) + " x " +
                                  std::to_string(texture->height));
            } else if (texture) {
                // Success means that a usable picture arrived, not that it was shown: if the
                // target has been destroyed meanwhile, callback still runs.
                ok = true;
                if (eng::GameObject* t = target.get()) {
                    auto sprite = loadTexture2Sprite(texture, 100.0f);
                    // changeSprite gets only a raw pointer, so an OwnedSprite on the target holds
                    // the sprite's ownership. An existing one is reused, and its former sprite is
                    // let go only after the new one has been set.
                    if (changeSprite(t, sprite.get())) {
                        OwnedSprite* keep = t->get<OwnedSprite>();
                        (keep ? *keep : t->add<OwnedSprite>()).sprite = sprite;
                    }
                }
            }
        }
    }
    // The host may already be gone, hence the check through the reference.
    if (host) eng::destroy(host.get());
    if (ok) {
        if (callback) callback();
    } else if (errorCallback) {
        errorCallback();
    }
}

std::vector<std::string> sceneNames() {
    // The engine's registry unless a test installed its own list.
    auto* list = SceneBuildList::current();
    return list ? list->sceneNames() : eng::SceneRegistry::names();
}

// Index of the active scene in the build list, -1 when it is not there.
int activeIndex(const std::vector<std::string>& names) {
    std::string active = getCurrentSceneName();
    auto it = std::find(names.begin(), names.end(), active);
    return it == names.end() ? -1 : int(it - names.begin());
}
}  // namespace

// ---- Files ------------------------------------------------------------------------------------

eng::Status writeFile(const std::string& filePath, std::string_view content) {
    // Failures of the read and write functions travel in the returned value and are not logged
    // here; deleteFile and deleteDir return nothing and log a warning instead.
    return eng::DataDir::current().writeText(filePath, content);
}

eng::Result<std::string> readFile(const std::string& filePath) { return eng::DataDir::current().readText(filePath); }

eng::Status writeBinaryFile(const std::string& filePath, const std::vector<uint8_t>& bytes) {
    return eng::DataDir::current().writeBytes(filePath, bytes);
}

eng::Result<std::vector<uint8_t>> readBinaryFile(const std::string& filePath) {
    return eng::DataDir::current().readBytes(filePath);
}

eng::Result<int64_t> getFileSize(const std::string& filePath) { return eng::DataDir::current().size(filePath); }

void deleteFile(const std::string& filePath) {
    auto& dir = eng::DataDir::current();
    if (!dir.exists(filePath)) {
        eng::Log::warning("the file doesn't exist! " + filePath);
        return;
    }
    if (auto st = dir.removeFile(filePath); !st) eng::Log::warning(st.error());
}

void deleteDir(const std::string& dirPath) {
    auto& dir = eng::DataDir::current();
    if (!dir.exists(dirPath)) {
        eng::Log::warning("the direction doesn't exist! " + dirPath);
        return;
    }
    if (auto st = dir.removeTree(dirPath); !st) eng::Log::warning(st.error());
}

// The order comes from the directory listing; removing the folders afterwards keeps it, so a.txt,
// sub, b.txt becomes a.txt, b.txt. A failed listing is returned as it is, before its value is
// touched.
eng::Result<std::vector<eng::DataDir::Entry>> listFilesByCreationTime(const std::string& dirPath, bool newestFirst) {
    auto entries = eng::DataDir::current().list(
        dirPath, newestFirst ? eng::DataDir::Order::NewestFirst : eng::DataDir::Order::OldestFirst);
    if (!entries) return entries;
    std::erase_if(entries.value(), [](const eng::DataDir::Entry& e) { return e.isDir; });
    return entries;
}

// ---- Pictures ---------------------------------------------------------------------------------

std::shared_ptr<eng::Texture> loadPNG(const std::string& filePath) {
    auto& dir = eng::DataDir::current();
    // A missing file is a quiet null; a file that exists but cannot be read or decoded also gives
    // a warning.
    if (!dir.exists(filePath)) return nullptr;
    auto bytes = dir.readBytes(filePath);
    if (!bytes) {
        eng::Log::warning("cannot read the picture " + bytes.error());
        return nullptr;
    }
    std::string why;
    auto picture = eng::ImageCodec::decode(bytes.value(), &why);
    return textureFromPicture(std::move(picture), filePath, why);
}

std::shared_ptr<eng::Texture> loadTextureFromPNG(const std::string& filePath) {
    // The game's own data: the read-only assets shipped with it, not the player's directory.
    std::string path = eng::Resources::assetsDir() + "/" + filePath;
    // With an error code the check does not throw on a file system error; it answers false, which
    // ends in null like a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::string why;
    auto picture = eng::ImageCodec::decodeFile(path, &why);
    return textureFromPicture(std::move(picture), path, why);
}

// The sprite covers the whole texture with its pivot in the centre, and shares ownership of the
// texture, so the caller may drop its own pointer. A null texture gives a null sprite, which lets
// loadPNG2Sprite pass a failed load straight through.
std::shared_ptr<eng::Sprite> loadTexture2Sprite(const std::shared_ptr<eng::Texture>& texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = texture->name;
    sprite->texture = texture;
    sprite->rect = {0, 0, texture->width, texture->height};
    sprite->textureRect = sprite->rect;
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<eng::Sprite> loadPNG2Sprite(const std::string& filePath) {
    return loadTexture2Sprite(loadPNG(filePath), 100.0f);
}

std::shared_ptr<eng::Texture> createNewTexture(const eng::Vec2& size, const eng::Color& fillColor) {
    // Whole pixels, cut toward zero.
    const int w = int(size.x), h = int(size.y);
    // The check sees the cut sizes: 64.9 counts as 64, while 0.9 becomes 0 and is refused.
    if (!sizeOk(w, h)) return nullptr;
    return eng::Texture::fromPixels(eng::Bitmap(w, h, eng::Rgba8::from(fillColor)));
}

std::shared_ptr<eng::Texture> createNewTexture(const eng::Vec2& size) {
    return createNewTexture(size, eng::Color::clear());
}

void fillTextureWithColor(const std::shared_ptr<eng::Texture>& texture, const eng::Color& color) {
    if (!texture) {
        eng::Log::warning("fillTextureWithColor: the texture is null!");
        return;
    }
    // The texture is changed in place, so whoever else shares it gets the new fill too.
    texture->editPixels().fill(eng::Rgba8::from(color));
    texture->apply();
}

// Draws t2 over t1 and keeps the result in t2; t1 is only read. The answer is t2 on every path, so
// a caller cannot tell a refused merge from a done one by the pointer.
std::shared_ptr<eng::Texture> mergeTextures(const std::shared_ptr<eng::Texture>& t1,
                                            const std::shared_ptr<eng::Texture>& t2) {
    if (!t1 || !t2) {
        eng::Log::warning("mergeTextures: a texture is null!");
        return t2;
    }
    const eng::Bitmap under = eng::readPixels(*t1);
    if (!t2->editPixels().drawOver(under)) {
        eng::Log::warning("mergeTextures: the textures differ in size (" + sizeText(*t1) + " and " +
                          sizeText(*t2) + "); nothing merged");
        return t2;
    }
    t2->apply();
    return t2;
}

std::shared_ptr<eng::Texture> resizeTexture(const std::shared_ptr<eng::Texture>& source, int w, int h) {
    return resizeTexture(source, w, h, eng::FilterMode::Bilinear);
}

std::shared_ptr<eng::Texture> resizeTexture(const std::shared_ptr<eng::Texture>& source, int w, int h,
                                            eng::FilterMode filterMode) {
    if (!source) {
        eng::Log::warning("resizeTexture: the texture is null!");
        return nullptr;
    }
    // Checked before the source is touched, so a refused size leaves its filter as it was.
    if (!sizeOk(w, h)) return nullptr;
    // The source is drawn with the filter asked for, and keeps it.
    source->filter = filterMode;
    source->apply();
    return eng::Texture::fromPixels(eng::readPixels(*source).scaled(w, h, filterMode));
}

std::shared_ptr<eng::Texture> readTextureFromSprite(const std::shared_ptr<eng::Sprite>& sprite) {
    if (!sprite) {
        eng::Log::warning("readTextureFromSprite: the sprite is null!");
        return nullptr;
    }
    const eng::RectI r = sprite->rect;
    if (!sizeOk(r.width, r.height)) return nullptr;
    // A placeholder has no pixels: it reads as what is drawn for it, its colour.
    if (sprite->placeholder || !sprite->texture)
        return eng::Texture::fromPixels(eng::Bitmap(r.width, r.height, eng::Rgba8::from(sprite->placeholderColor)));
    // Only the sprite's own rectangle is copied: a 16 x 16 sprite on a 256 x 256 sheet gives a 16
    // x 16 texture.
    return eng::Texture::fromPixels(eng::readPixels(*sprite->texture).block(r));
}

void getWebImage(const std::string& url, eng::GameObject* targetObj, std::function<void()> callback,
                 std::function<void()> errorCallback) {
    eng::GameObject* host = TempObject::createHost("Temp Object for Sending Request");
    // Only a warning, the routine starts anyway. An empty url reaches errorCallback a frame later;
    // with a null target the picture is still fetched and callback runs, but nothing is shown.
    if (!targetObj || url.empty()) eng::Log::warning("the targetObj or url is null!");
    eng::Ref<eng::GameObject> target = targetObj ? eng::Ref<eng::GameObject>(targetObj) : eng::Ref<eng::GameObject>();
    host->get<TempObject>()->startRoutine(
        webImageRoutine(host, url, std::move(target), std::move(callback), std::move(errorCallback)));
}

// ---- Device and platform ----------------------------------------------------------------------

std::string getCurrVersion() { return eng::Device::current().appVersion(); }
std::string getOSVersion() { return eng::Device::current().osVersion(); }
std::string getDeviceName() { return eng::Device::current().deviceName(); }

std::string getDeviceId() {
    std::string id = eng::Device::current().uniqueId();
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF. Digits and dashes stay: "ab-12f" becomes "AB-12F".
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return id;
}

bool isNetworkAvailable() { return eng::Device::current().networkReachable(); }

// The platform answers from here to isEditorBuild are constants, not asked of the device, so code
// that branches on them takes the same path on every machine.
bool isAndroid() { return false; }
bool isIOS() { return false; }
CommonConst::Platform getPlatform() { return CommonConst::Platform::Android; }
bool isPlatformMobile() { return true; }
bool isPlatformSteam() { return false; }
bool isEditorBuild() { return false; }

// ---- Scenes -----------------------------------------------------------------------------------

void SceneBuildList::install(std::shared_ptr<SceneBuildList> list) { installedScenes() = std::move(list); }

// The pointer does not own the list and is null when none is installed. Ask again instead of
// storing it, since install or a statics reset can release the list.
const SceneBuildList* SceneBuildList::current() { return installedScenes().get(); }

std::string getCurrentSceneName() {
    // Picks its source by the same rule as sceneNames, so activeIndex compares names that come
    // from the same place.
    auto* list = SceneBuildList::current();
    return list ? list->activeSceneName() : eng::SceneManager::activeName();
}

std::string getSceneNameByIndex(int index) {
    auto names = sceneNames();
    // An index out of range gives an empty name and does not wrap, unlike the next and previous
    // scene below.
    if (index < 0 || index >= int(names.size())) return {};
    return names[size_t(index)];
}

std::string getNextSceneName() {
    auto names = sceneNames();
    // Also keeps the remainder below from dividing by zero.
    if (names.empty()) return {};
    int i = activeIndex(names);
    // Wraps at the end: of 3 scenes, index 2 leads to (2 + 1) % 3 = 0. An active scene that is not
    // listed has index -1 and leads to 0, the first.
    return names[size_t((i + 1) % int(names.size()))];
}

std::string getPrevSceneName() {
    auto names = sceneNames();
    if (names.empty()) return {};
    int n = int(names.size());
    int i = activeIndex(names);
    // Index 0 wraps to the last scene and an unlisted one (-1) goes there too: of 3 scenes both
    // give 2, while index 2 gives 1.
    return names[size_t(i <= 0 ? n - 1 : i - 1)];
}

// ---- Links and clipboard ----------------------------------------------------------------------

void openURL(const std::string& url) { eng::Device::current().openUrl(url); }

// The eng:: prefix is needed: inside this member a plain Clipboard names the MyUtils class itself.
std::string Clipboard::get() { return eng::Clipboard::current().get(); }
void Clipboard::set(std::string_view text) { eng::Clipboard::current().set(text); }

}  // namespace MyUtils
