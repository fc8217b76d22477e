/*
 * Finds assets by building a path from a name and a folder, then asking eng::Resources for an
 * immediate answer or eng::Addressables for a later one. Sheet sprites pass through a cache that
 * empties itself when the resources' generation number changes. getSpriteOrPlaceholder sits on top
 * of that lookup and owns the substitutes it makes until the next statics reset. The template
 * loaders all lead into loadTemplateAsync, whose handler either logs a warning or hands the
 * prototype to the callback, if there is one.
 */
#include "game/util/MyUtilsResources.hpp"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/statics.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/core/GameManager.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsText.hpp"

namespace MyUtils {

namespace {

// What each sheet gave for each sprite name (none included) since the resources last let go of
// what they loaded: screens and actors ask for the same few sprites many times a turn, and a
// sheet's sprites stay where they are until then.
class SheetLookups {
public:
    // Two levels of pointer keep two answers apart: null means this pair has not been asked for
    // yet, while a pointer to a null sprite means it was looked up and is known to be missing.
    const eng::Sprite* const* find(std::string_view sheet, std::string_view name) {
        // This has to come before the last_ shortcut: last_ points into found_, and after a
        // generation change both the entry and the sprite it names may be gone.
        if (generation_ != eng::Resources::generation()) {
            found_.clear();
            last_ = nullptr;
            generation_ = eng::Resources::generation();
        }
        // Most asks repeat the one before (the zoom icon of each turn): two short compares
        // instead of hashing both names.
        if (last_ && last_->first.name == name && last_->first.sheet == sheet) return &last_->second;
        auto it = found_.find(Names{sheet, name});
        if (it == found_.end()) return nullptr;
        last_ = &*it;
        return &it->second;
    }
    // Meant for a pair that find has just reported as unknown, because emplace leaves an existing
    // entry's sprite unchanged. The names are copied into the key, as the caller's views need not
    // outlive the call.
    void keep(std::string_view sheet, std::string_view name, const eng::Sprite* sprite) {
        last_ = &*found_.emplace(Key{std::string(sheet), std::string(name)}, sprite).first;
    }

private:
    struct Key {
        std::string sheet, name;
    };
    struct Names {
        std::string_view sheet, name;
    };
    // is_transparent here and in Equal lets find search with a Names of two views, without
    // building strings. The Key overload goes through the Names one so that both forms hash alike;
    // if they differed, stored entries would not be found.
    struct Hash {
        using is_transparent = void;
        size_t operator()(Names n) const {
            return std::hash<std::string_view>()(n.name) * 31 + std::hash<std::string_view>()(n.sheet);
        }
        size_t operator()(const Key& k) const { return (*this)(Names{k.sheet, k.name}); }
    };
    struct Equal {
        using is_transparent = void;
        static Names names(const Key& k) { return {k.sheet, k.name}; }
        static Names names(Names n) { return n; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return names(a).sheet == names(b).sheet && names(a).name == names(b).name;
        }
    };
    uint64_t generation_ = 0;
    std::unordered_map<Key, const eng::Sprite*, Hash, Equal> found_;
    // The entry the last ask found or kept (map entries stay where they are until cleared).
    const std::pair<const Key, const eng::Sprite*>* last_ = nullptr;
};

}  // namespace

const eng::Sprite* getSpriteFromSheet(std::string_view fileName, std::string_view spritesheet) {
    // Settled before anything else, so the warning names the sheet really meant, and an empty
    // sheet and "main_atlas" share one cache entry.
    const std::string_view sheet = spritesheet.empty() ? kDefaultSpriteSheet : spritesheet;
    if (fileName.empty()) {
        logWarning("filename or spritesheet is null! fileName: " + std::string(fileName) + ", spritesheet: " +
                   std::string(sheet));
        return nullptr;
    }
    static SheetLookups looked;
    if (const eng::Sprite* const* known = looked.find(sheet, fileName)) return *known;
    const eng::SpriteAtlas* atlas = eng::Resources::atlas("Images/" + std::string(sheet));
    const eng::Sprite* sprite = atlas ? atlas->find(fileName) : nullptr;
    // A null result is kept too, so a missing sprite or atlas is not searched for again until the
    // generation changes.
    looked.keep(sheet, fileName, sprite);
    return sprite;
}

const eng::Sprite* getSpriteOrPlaceholder(std::string_view fileName, std::string_view spritesheet) {
    if (fileName.empty()) return nullptr;
    // The sheet is asked first on each call, so a sprite that turns up after a generation change
    // takes the place of an earlier placeholder.
    if (const eng::Sprite* s = getSpriteFromSheet(fileName, spritesheet)) return s;
    // The initialiser runs once, so the reset handler is registered once. The reference outlives a
    // reset, but the placeholders do not: pointers handed out earlier must not be used after it.
    static std::map<std::string, std::unique_ptr<eng::Sprite>>& made = [] () -> auto& {
        static std::map<std::string, std::unique_ptr<eng::Sprite>> m;
        eng::Statics::onReset([] { m.clear(); });
        return m;
    }();
    const std::string sheet(spritesheet.empty() ? kDefaultSpriteSheet : spritesheet);
    const std::string key = sheet + "/" + std::string(fileName);
    // A new key gets an empty slot, which the block below fills; later calls find it filled, so
    // the warning comes once per sheet and name until a reset. The sprite lives on the heap, so
    // its address holds while the map grows.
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
    // Copied out, so the caller's text does not depend on how long the resource stays loaded.
    return *text;
}

std::string templateKey(std::string_view name, std::string_view subDir) {
    std::string key = "Assets/templates/";
    // Trimming only decides whether there is a folder; subDir itself is added as given. Name "hit"
    // with subDir "Common" gives "Assets/templates/Common/hit.template".
    if (!trimWhiteSpace(subDir).empty()) key += std::string(subDir) + "/";
    key += name;
    key += ".template";
    return key;
}

void loadTemplateAsync(std::string_view name, MyCallbackWithSceneObject callback, std::string_view subDir) {
    std::string key = templateKey(name, subDir);
    // The handler runs after this function has returned, so it owns its own copy of the key for
    // the warnings and takes over the callback; capturing the name view instead could leave it
    // dangling.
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
                                    // Unlike the template loader, a load that did not fail but
                                    // found no clip still calls back, with null, so callbacks have
                                    // to handle a null clip.
                                    if (callback) callback(status == eng::LoadStatus::Ok ? clip : nullptr);
                                });
}

}  // namespace MyUtils
