/*
 * Holds the registered scene builders and the two live scenes, active and persistent, and replaces
 * them. A load only records a name and raises a flag; the later swap destroys the old objects,
 * puts an empty scene in place and runs the registered builder on it. SceneManager's inline
 * accessors read raw pointers to the live scenes, so each replacement has to be followed by
 * ScenesOwner::track before the old scene is freed.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/application.hpp"
#include "engine/core/frame_schedule.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/log.hpp"

namespace eng {

Scene::~Scene() = default;

namespace {
struct Registered {
    std::string name;
    SceneRegistry::Build build;
};
// An ordered map, so walking it gives build order, and a name used twice is found under its lowest
// index. As a function's static it exists even when a static initialiser elsewhere calls add().
std::map<int, Registered>& registry() {
    static std::map<int, Registered> r;
    return r;
}

struct Scenes {
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    std::unique_ptr<Scene> active = std::make_unique<Scene>("", -1, false);
    std::string pending;
};
}  // namespace

// Keeps SceneManager's pointers on the scenes that exist now.
struct ScenesOwner {
    static Scenes& get() {
        // make() runs once, on the first call, and fills SceneManager's pointers as the scenes
        // come into being. Until then active() and persistent() find null and arrive here.
        static Scenes& s = make();
        return s;
    }
    static void track(Scenes& s) {
        SceneManager::active_ = s.active.get();
        SceneManager::persistent_ = s.persistent.get();
    }
    static void setPending(bool on) { SceneManager::pending_ = on; }

private:
    static Scenes& make() {
        static Scenes s;
        track(s);
        return s;
    }
};

namespace {
Scenes& scenes() { return ScenesOwner::get(); }
}  // namespace

void SceneRegistry::add(int buildIndex, std::string name, Build build) {
    registry()[buildIndex] = Registered{std::move(name), std::move(build)};
}
int SceneRegistry::count() { return int(registry().size()); }
const std::string& SceneRegistry::nameAt(int buildIndex) {
    static const std::string empty;
    auto it = registry().find(buildIndex);
    return it == registry().end() ? empty : it->second.name;
}
int SceneRegistry::indexOf(std::string_view name) {
    for (auto& [i, r] : registry())
        if (r.name == name) return i;
    return -1;
}
const SceneRegistry::Build* SceneRegistry::builder(std::string_view name) {
    for (auto& [i, r] : registry())
        if (r.name == name) return &r.build;
    return nullptr;
}
std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (auto& [i, r] : registry()) out.push_back(r.name);
    return out;
}

std::string SceneRegistry::firstScene() { return registry().empty() ? std::string() : registry().begin()->second.name; }

Scene& SceneManager::activeAtFirst() { return *scenes().active; }
Scene& SceneManager::persistentAtFirst() { return *scenes().persistent; }
const std::string& SceneManager::activeName() { return scenes().active->name(); }

void SceneManager::load(std::string name) {
    if (!SceneRegistry::builder(name)) {
        Log::error("scene \"" + name + "\" is not registered; staying in \"" + activeName() + "\"");
        return;
    }
    // A second load before the swap replaces the first; an unknown name, turned away above, leaves
    // an earlier request standing.
    scenes().pending = std::move(name);
    ScenesOwner::setPending(true);
}


void SceneManager::makePersistent(GameObject* root) {
    if (!root || root->parent() || root->scene() != scenes().active.get()) {
        if (root && root->scene() == scenes().persistent.get()) return;
        Log::warning("only a root object of the active scene can be made persistent");
        return;
    }
    auto& roots = scenes().active->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    detail::siblingsChanged(*root);
    // Ownership is taken out before the erase, which would otherwise free the object.
    auto owned = std::move(*it);
    roots.erase(it);
    // Each object stores its own scene, so the whole subtree has to be walked.
    std::function<void(GameObject&)> setScene = [&](GameObject& g) {
        g.scene_ = scenes().persistent.get();
        for (auto& ch : g.children_) setScene(*ch);
    };
    setScene(*owned);
    scenes().persistent->roots_.push_back(std::move(owned));
    FrameSchedule::hierarchyChanged();
}

namespace {
// Index and size are read anew on each turn, so roots appended meanwhile are reached too, and a
// reallocation of the list does not upset the loop.
void destroyScene(Scene& s) {
    // Hooks first for every root, then free; hooks may look at other objects of the scene.
    for (size_t i = 0; i < s.roots().size(); ++i) eng::destroy(s.roots()[i].get());
}
}  // namespace

bool SceneManager::swapPending() {
    auto& sc = scenes();
    // Lowered first, and the name copied below, because a destroy hook or the builder may call
    // load(): that request then stands for the next swap.
    ScenesOwner::setPending(false);
    std::string name = sc.pending;
    const SceneRegistry::Build* build = SceneRegistry::builder(name);
    if (!build) return false;
    destroyScene(*sc.active);
    Application::processDestroys();
    // As a reset would: the new scene is in place before the old one goes.
    auto old = std::exchange(sc.active, std::make_unique<Scene>(name, SceneRegistry::indexOf(name), false));
    // Comes before old is freed, so that active() does not point at a scene being torn down.
    ScenesOwner::track(sc);
    old.reset();
    FrameSchedule::hierarchyChanged();
    SceneBuilder b{*sc.active};
    (*build)(b);
    return true;
}

void SceneManager::destroyAll() {
    auto& sc = scenes();
    destroyScene(*sc.active);
    destroyScene(*sc.persistent);
    Application::processDestroys();
    // As resets would: each new scene is in place before its old one goes.
    auto oldActive = std::exchange(sc.active, std::make_unique<Scene>("", -1, false));
    ScenesOwner::track(sc);
    oldActive.reset();
    auto oldPersistent = std::exchange(sc.persistent, std::make_unique<Scene>("DontDestroyOnLoad", -1, true));
    ScenesOwner::track(sc);
    oldPersistent.reset();
    FrameSchedule::hierarchyChanged();
    // Lowered last, unlike in swapPending: a load asked for by a hook during the teardown is
    // dropped.
    ScenesOwner::setPending(false);
}

}  // namespace eng
