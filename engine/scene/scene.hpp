#pragma once
// Scenes: named object trees registered by build index and loaded by name at the end of a frame.
// Persistent objects (the long-lived managers) live in a scene of their own that never unloads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace eng {

class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent)
        : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Application;
    friend class SceneManager;
    friend struct LifecycleOps;
    friend GameObject* create(std::string, class Transform*, bool);
    friend GameObject* instantiate(const GameObject&, class Transform*, bool);
    std::string name_;
    int buildIndex_;
    bool persistent_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    uint64_t rootsVersion_ = 0;  // as GameObject's childrenVersion_
};

struct SceneBuilder {
    Scene& scene;
};

class SceneRegistry {
public:
    using Build = std::function<void(SceneBuilder&)>;
    static void add(int buildIndex, std::string name, Build build);
    static int count();
    static const std::string& nameAt(int buildIndex);  // empty when out of range
    static int indexOf(std::string_view name);         // -1 when unknown
    static const Build* builder(std::string_view name);
    // Every registered name in build order.
    static std::vector<std::string> names();
    // The lowest registered build index: the first scene of the game.
    static std::string firstScene();
};

class SceneManager {
public:
    // Asked many times a frame (what the frame visits lies in one of the two): inline, from
    // pointers kept with the scenes once they exist.
    static Scene& active() { return active_ ? *active_ : activeAtFirst(); }
    static Scene& persistent() { return persistent_ ? *persistent_ : persistentAtFirst(); }
    static const std::string& activeName();
    // Loads the scene at the end of this frame; an unknown name is logged and ignored.
    static void load(std::string name);
    static bool loadPending() { return pending_; }
    // Moves a root object of the active scene into the persistent scene.
    static void makePersistent(GameObject* root);

    // Engine side.
    static bool swapIfPending() { return pending_ && swapPending(); }
    static void destroyAll();

private:
    friend struct ScenesOwner;
    static Scene& activeAtFirst();
    static Scene& persistentAtFirst();
    static bool swapPending();
    static inline Scene* active_ = nullptr;
    static inline Scene* persistent_ = nullptr;
    static inline bool pending_ = false;
};

}  // namespace eng
