#include "game/util/MyUtilsFiles.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"

namespace MyUtils {
namespace {
std::shared_ptr<SceneBuildList>& installedScenes() {
    static std::shared_ptr<SceneBuildList> s;
    return s;
}
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { installedScenes().reset(); });

void notYet(const char* what) {
    eng::Log::warning(std::string(what) + ": pictures are not available in this build yet");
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

eng::Result<std::vector<eng::DataDir::Entry>> listFilesByCreationTime(const std::string& dirPath, bool newestFirst) {
    auto entries = eng::DataDir::current().list(
        dirPath, newestFirst ? eng::DataDir::Order::NewestFirst : eng::DataDir::Order::OldestFirst);
    if (!entries) return entries;
    std::erase_if(entries.value(), [](const eng::DataDir::Entry& e) { return e.isDir; });
    return entries;
}

// ---- Pictures ---------------------------------------------------------------------------------

std::shared_ptr<eng::Texture> loadPNG(const std::string&) {
    notYet("loadPNG");
    return nullptr;
}

std::shared_ptr<eng::Texture> loadTextureFromPNG(const std::string&) {
    notYet("loadTextureFromPNG");
    return nullptr;
}

std::shared_ptr<eng::Sprite> loadTexture2Sprite(const std::shared_ptr<eng::Texture>& texture, float) {
    if (texture) notYet("loadTexture2Sprite");
    return nullptr;
}

std::shared_ptr<eng::Sprite> loadPNG2Sprite(const std::string& filePath) {
    return loadTexture2Sprite(loadPNG(filePath), 100.0f);
}

std::shared_ptr<eng::Texture> createNewTexture(const eng::Vec2&, const eng::Color&) {
    notYet("createNewTexture");
    return nullptr;
}

std::shared_ptr<eng::Texture> createNewTexture(const eng::Vec2&) {
    notYet("createNewTexture");
    return nullptr;
}

void fillTextureWithColor(const std::shared_ptr<eng::Texture>& texture, const eng::Color&) {
    if (texture) notYet("fillTextureWithColor");
}

std::shared_ptr<eng::Texture> mergeTextures(const std::shared_ptr<eng::Texture>&,
                                            const std::shared_ptr<eng::Texture>& t2) {
    if (t2) notYet("mergeTextures");
    return t2;
}

std::shared_ptr<eng::Texture> resizeTexture(const std::shared_ptr<eng::Texture>& source, int, int) {
    if (source) notYet("resizeTexture");
    return nullptr;
}

std::shared_ptr<eng::Texture> resizeTexture(const std::shared_ptr<eng::Texture>& source, int, int, eng::FilterMode) {
    if (source) notYet("resizeTexture");
    return nullptr;
}

std::shared_ptr<eng::Texture> readTextureFromSprite(const std::shared_ptr<eng::Sprite>& sprite) {
    if (sprite) notYet("readTextureFromSprite");
    return nullptr;
}

void getWebImage(const std::string&, eng::GameObject*, std::function<void()>, std::function<void()>) {
    notYet("getWebImage");
}

// ---- Device and platform ----------------------------------------------------------------------

std::string getCurrVersion() { return eng::Device::current().appVersion(); }
std::string getOSVersion() { return eng::Device::current().osVersion(); }
std::string getDeviceName() { return eng::Device::current().deviceName(); }

std::string getDeviceId() {
    std::string id = eng::Device::current().uniqueId();
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return id;
}

bool isNetworkAvailable() { return eng::Device::current().networkReachable(); }

bool isAndroid() { return false; }
bool isIOS() { return false; }
CommonConst::Platform getPlatform() { return CommonConst::Platform::Android; }
bool isPlatformMobile() { return true; }
bool isPlatformSteam() { return false; }
bool isEditorBuild() { return false; }

// ---- Scenes -----------------------------------------------------------------------------------

void SceneBuildList::install(std::shared_ptr<SceneBuildList> list) { installedScenes() = std::move(list); }

const SceneBuildList* SceneBuildList::current() { return installedScenes().get(); }

std::string getCurrentSceneName() {
    auto* list = SceneBuildList::current();
    return list ? list->activeSceneName() : eng::SceneManager::activeName();
}

std::string getSceneNameByIndex(int index) {
    auto names = sceneNames();
    if (index < 0 || index >= int(names.size())) return {};
    return names[size_t(index)];
}

std::string getNextSceneName() {
    auto names = sceneNames();
    if (names.empty()) return {};
    int i = activeIndex(names);
    return names[size_t((i + 1) % int(names.size()))];
}

std::string getPrevSceneName() {
    auto names = sceneNames();
    if (names.empty()) return {};
    int n = int(names.size());
    int i = activeIndex(names);
    return names[size_t(i <= 0 ? n - 1 : i - 1)];
}

// ---- Links and clipboard ----------------------------------------------------------------------

void openURL(const std::string& url) { eng::Device::current().openUrl(url); }

std::string Clipboard::get() { return eng::Clipboard::current().get(); }
void Clipboard::set(std::string_view text) { eng::Clipboard::current().set(text); }

}  // namespace MyUtils
