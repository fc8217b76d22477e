#include "game/util/MyUtilsResources.hpp"

#include <map>
#include <memory>

#include "engine/core/statics.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/core/GameManager.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsText.hpp"

namespace MyUtils {

const eng::Sprite* getSpriteFromSheet(std::string_view fileName, std::string_view spritesheet) {
    const std::string_view sheet = spritesheet.empty() ? kDefaultSpriteSheet : spritesheet;
    if (fileName.empty()) {
        logWarning("filename or spritesheet is null! fileName: " + std::string(fileName) + ", spritesheet: " +
                   std::string(sheet));
        return nullptr;
    }
    // Sprites are looked up many times a turn: the sheet's path is put together in a buffer kept
    // from call to call rather than in a new string each time.
    static std::string path;
    path.assign("Images/").append(sheet);
    const eng::SpriteAtlas* atlas = eng::Resources::atlas(path);
    return atlas ? atlas->find(fileName) : nullptr;
}

const eng::Sprite* getSpriteOrPlaceholder(std::string_view fileName, std::string_view spritesheet) {
    if (fileName.empty()) return nullptr;
    if (const eng::Sprite* s = getSpriteFromSheet(fileName, spritesheet)) return s;
    static std::map<std::string, std::unique_ptr<eng::Sprite>>& made = [] () -> auto& {
        static std::map<std::string, std::unique_ptr<eng::Sprite>> m;
        eng::Statics::onReset([] { m.clear(); });
        return m;
    }();
    const std::string sheet(spritesheet.empty() ? kDefaultSpriteSheet : spritesheet);
    const std::string key = sheet + "/" + std::string(fileName);
    auto& slot = made[key];
    if (!slot) {
        logWarning("sprite is missing from its sheet, drawn as a placeholder: " + key);
        slot = std::make_unique<eng::Sprite>();
        slot->name = std::string(fileName);
        slot->atlas = sheet;
        slot->rect = {0, 0, 128, 128};
        slot->placeholder = true;
        slot->placeholderColor = eng::placeholderColorFor(fileName);
    }
    return slot.get();
}

const eng::Sprite* getSpriteFromFile(std::string_view fileName, std::string_view directory) {
    if (fileName.empty()) return nullptr;
    std::string path = "Images/";
    if (!directory.empty()) path += std::string(directory) + "/";
    path += fileName;
    return eng::Resources::sprite(path);
}

const eng::AnimController* getAnimator(std::string_view name) {
    return eng::Resources::animController("Animations/AnimController/" + std::string(name));
}

eng::FontRef getFont() { return GameManager::getFont(); }

const eng::Sprite* createSprite(std::string_view) { return nullptr; }

std::optional<std::string> readResFile(std::string_view filepath, bool bKeepLineBreak) {
    const std::string* text = eng::Resources::text(filepath, bKeepLineBreak);
    if (!text) {
        logWarning("cannot read the resource file data! filepath: " + std::string(filepath));
        return std::nullopt;
    }
    return *text;
}

std::string templateKey(std::string_view name, std::string_view subDir) {
    std::string key = "Assets/templates/";
    if (!trimWhiteSpace(subDir).empty()) key += std::string(subDir) + "/";
    key += name;
    key += ".template";
    return key;
}

void loadTemplateAsync(std::string_view name, MyCallbackWithSceneObject callback, std::string_view subDir) {
    std::string key = templateKey(name, subDir);
    eng::Addressables::loadTemplate(key, [key, callback = std::move(callback)](eng::LoadStatus status,
                                                                              const eng::GameObject* proto) {
        if (status == eng::LoadStatus::Failed) {
            logWarning("load template failed! filepath: " + key);
            return;
        }
        if (!proto) {
            logWarning("cannot get the template data! filepath: " + key);
            return;
        }
        if (callback) callback(proto);
    });
}

void loadTemplateFromCommon(std::string_view name, MyCallbackWithSceneObject callback) {
    loadTemplateAsync(name, std::move(callback), "Common");
}
void loadTemplateFromParticleEffects(std::string_view name, MyCallbackWithSceneObject callback) {
    loadTemplateAsync(name, std::move(callback), "Particle Effects");
}
void loadTemplateFromEffectsPack(std::string_view name, MyCallbackWithSceneObject callback) {
    loadTemplateAsync(name, std::move(callback), "Effects Pack");
}
void loadTemplateFromCartoonExplosion(std::string_view name, MyCallbackWithSceneObject callback) {
    loadTemplateAsync(name, std::move(callback), "Cartoon Explosion");
}
void loadTemplateFromCartoonFlash(std::string_view name, MyCallbackWithSceneObject callback) {
    loadTemplateAsync(name, std::move(callback), "Cartoon Flash");
}

void loadAudioClip(std::string_view name, MyCallbackWithObject callback) {
    eng::Addressables::loadClip("Assets/Sounds/" + std::string(name) + ".mp3",
                                [callback = std::move(callback)](eng::LoadStatus status, const eng::AudioClip* clip) {
                                    if (status == eng::LoadStatus::Failed) {
                                        logWarning("load audio clip failed!");
                                        return;
                                    }
                                    if (callback) callback(status == eng::LoadStatus::Ok ? clip : nullptr);
                                });
}

}  // namespace MyUtils
