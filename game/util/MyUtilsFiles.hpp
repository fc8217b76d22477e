#pragma once
// MyUtils: files in the per-user data directory, pictures, questions about the device and the
// platform, the scenes in build order, links and the clipboard.
//
// The file operations are plain pass-throughs to the data directory: they add no format, encoding
// or locking. Read, write and size hand their failure back to the caller (who logs it); deleting
// something that does not exist logs a warning and does nothing else.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/data_dir.hpp"
#include "engine/platform/result.hpp"
#include "game/core/CommonConst.hpp"

namespace eng {
class GameObject;
class Texture;
struct Sprite;
struct Vec2;
struct Color;
enum class FilterMode;
}  // namespace eng

namespace MyUtils {

// ---- Files ----------------------------------------------------------------------------------
// Creates or replaces the file with the whole text (UTF-8, no byte-order mark).
eng::Status writeFile(const std::string& filePath, std::string_view content);
// The whole text; a byte-order mark at the start is accepted and dropped.
eng::Result<std::string> readFile(const std::string& filePath);
eng::Status writeBinaryFile(const std::string& filePath, const std::vector<uint8_t>& bytes);
eng::Result<std::vector<uint8_t>> readBinaryFile(const std::string& filePath);
eng::Result<int64_t> getFileSize(const std::string& filePath);
// Deletes the file; when it does not exist, the warning "the file doesn't exist! " + filePath.
void deleteFile(const std::string& filePath);
// Deletes the directory and everything in it; when it does not exist, the warning
// "the direction doesn't exist! " + dirPath.
void deleteDir(const std::string& dirPath);
// The files (not directories) directly in dirPath by creation time.
eng::Result<std::vector<eng::DataDir::Entry>> listFilesByCreationTime(const std::string& dirPath,
                                                                     bool newestFirst);

// ---- Pictures -------------------------------------------------------------------------------
// Textures made here are in memory and belong to the caller; a sprite made of one must be kept
// alive (OwnedSprite) as long as something shows it. Each side of a texture is 1 to
// eng::Bitmap::kMaxSide pixels: other sizes log a warning and give null.
//
// A new 32-bit RGBA texture of the PNG or JPEG picture in the file, bilinear, sized to the
// picture; null when the file does not exist, and null with a warning when it is no picture.
std::shared_ptr<eng::Texture> loadPNG(const std::string& filePath);
// The same for a path under the game's own (read-only) data, the assets folder.
std::shared_ptr<eng::Texture> loadTextureFromPNG(const std::string& filePath);
// A sprite of the whole texture, pivot in the middle; null for a null texture.
std::shared_ptr<eng::Sprite> loadTexture2Sprite(const std::shared_ptr<eng::Texture>& texture,
                                                float pixelsPerUnit = 100.0f);
// loadTexture2Sprite(loadPNG(filePath), 100).
std::shared_ptr<eng::Sprite> loadPNG2Sprite(const std::string& filePath);
// A new RGBA texture of size (cut to whole pixels), bilinear, every pixel fillColor; without a
// colour fully transparent (0, 0, 0, 0).
std::shared_ptr<eng::Texture> createNewTexture(const eng::Vec2& size, const eng::Color& fillColor);
std::shared_ptr<eng::Texture> createNewTexture(const eng::Vec2& size);
// Sets every pixel and applies the change.
void fillTextureWithColor(const std::shared_ptr<eng::Texture>& texture, const eng::Color& color);
// t2 after each of its pixels became t2 drawn over t1 (colour a2*c2 + (1-a2)*c1 per channel, alpha
// a2 + (1-a2)*a1); t1 is unchanged. Textures of different sizes are not merged (a warning, t2 as
// it was).
std::shared_ptr<eng::Texture> mergeTextures(const std::shared_ptr<eng::Texture>& t1,
                                            const std::shared_ptr<eng::Texture>& t2);
// A new w x h texture of source drawn scaled; source's filter is set to filterMode (default
// bilinear) and stays so.
std::shared_ptr<eng::Texture> resizeTexture(const std::shared_ptr<eng::Texture>& source, int w, int h);
std::shared_ptr<eng::Texture> resizeTexture(const std::shared_ptr<eng::Texture>& source, int w, int h,
                                            eng::FilterMode filterMode);
// A new RGBA texture of the sprite's own pixels (its rectangle in its texture), bilinear; a
// placeholder sprite reads as its colour.
std::shared_ptr<eng::Texture> readTextureFromSprite(const std::shared_ptr<eng::Sprite>& sprite);
// Downloads a picture (at least 3 x 3 pixels) and shows it as targetObj's sprite (its sprite
// renderer, else its UI image), through a host object "Temp Object for Sending Request"; then
// callback on success or errorCallback on failure, never inside the call. The host is gone
// before the callback. An HTTP error status, a transport error or no picture is a failure.
void getWebImage(const std::string& url, eng::GameObject* targetObj, std::function<void()> callback = {},
                 std::function<void()> errorCallback = {});

// ---- Device and platform --------------------------------------------------------------------
std::string getCurrVersion();
std::string getOSVersion();
std::string getDeviceName();
// The device's unique identifier in upper case.
std::string getDeviceId();
bool isNetworkAvailable();
// Asked at run time: this desktop build runs on neither.
bool isAndroid();
bool isIOS();
// The build is a mobile build for Android: these are fixed when the program is built.
CommonConst::Platform getPlatform();
bool isPlatformMobile();
bool isPlatformSteam();
bool isEditorBuild();

// ---- Scenes in build order ------------------------------------------------------------------
// Where the scene names come from: the engine's scene registry, unless a test installs its own list.
class SceneBuildList {
public:
    virtual ~SceneBuildList() = default;
    virtual std::vector<std::string> sceneNames() const = 0;  // build order
    virtual std::string activeSceneName() const = 0;
    static void install(std::shared_ptr<SceneBuildList> list);  // nullptr: the engine registry
    static const SceneBuildList* current();
};

std::string getCurrentSceneName();
// "" for an index outside the list.
std::string getSceneNameByIndex(int index);
// After the active scene; the first after the last (and after a scene not in the list).
std::string getNextSceneName();
// Before the active scene; the last before the first (and before a scene not in the list).
std::string getPrevSceneName();

// ---- Links and clipboard --------------------------------------------------------------------
void openURL(const std::string& url);

struct Clipboard {
    static std::string get();
    static void set(std::string_view text);
};

}  // namespace MyUtils
