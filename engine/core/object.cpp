#include "engine/core/object.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/application.hpp"
#include "engine/core/frame_schedule.hpp"
#include "engine/core/live_list.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {
std::atomic<ObjectId> g_nextId{1};
UiTransformFactory g_uiFactory = nullptr;
uint64_t g_siblingsVersion = 0;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The cosine and sine of an angle in radians. Nearly every object stands unrotated: an angle of
// zero (of either sign) gives what the library gives for it, 1 and the angle itself, without the call.
inline void cosSin(float rad, float& c, float& s) {
    if (rad == 0) {
        c = 1;
        s = rad;
        return;
    }
    c = std::cos(rad);
    s = std::sin(rad);
}

// The transform a new object starts with.
std::unique_ptr<Transform> defaultTransform(bool ui) {
    std::unique_ptr<Transform> t;
    if (ui && g_uiFactory) t = g_uiFactory();
    if (!t) t = std::make_unique<Transform>();
    return t;
}
}  // namespace

// ---------------------------------------------------------------- Object

namespace {
// The live objects' slots (detail::g_lifeGens): grown on use and never freed at exit, so that
// objects and handles of static storage may go in any order. The free slots are listed in a table
// as large as the generations': there are never more free slots than slots.
uint32_t g_lifeSlots = 1;  // slots handed out so far, slot 0 included
uint32_t g_lifeCapacity = 1;
uint32_t g_noFreeLifeSlots[1];
uint32_t* g_freeLifeSlots = g_noFreeLifeSlots;
uint32_t g_freeLifeCount = 0;

[[gnu::noinline]] void growLifeSlots() {
    // Handles read the table through g_lifeGens each time, so none holds on to the old one.
    const uint32_t capacity = g_lifeCapacity < 1024 ? 1024 : g_lifeCapacity * 2;
    auto* gens = new uint32_t[capacity]();
    auto* free = new uint32_t[capacity];
    std::copy(detail::g_lifeGens, detail::g_lifeGens + g_lifeSlots, gens);
    std::copy(g_freeLifeSlots, g_freeLifeSlots + g_freeLifeCount, free);
    if (detail::g_lifeGens != detail::g_noLifeGens) delete[] detail::g_lifeGens;
    if (g_freeLifeSlots != g_noFreeLifeSlots) delete[] g_freeLifeSlots;
    detail::g_lifeGens = gens;
    g_freeLifeSlots = free;
    g_lifeCapacity = capacity;
}
}  // namespace

uint32_t detail::takeLifeSlot() {
    if (g_freeLifeCount) return g_freeLifeSlots[--g_freeLifeCount];
    if (g_lifeSlots == g_lifeCapacity) growLifeSlots();
    return g_lifeSlots++;
}

void detail::endLife(uint32_t slot) {
    // A slot whose generation would wrap around is retired, so that no handle kept from long ago
    // could ever match again.
    if (++g_lifeGens[slot] == UINT32_MAX) return;
    g_freeLifeSlots[g_freeLifeCount++] = slot;
}

Object::Object() : id_(g_nextId++), lifeSlot_(detail::takeLifeSlot()) {}
Object::Object(const Object& other) : id_(g_nextId++), lifeSlot_(detail::takeLifeSlot()), name_(other.name_) {}
Object& Object::operator=(const Object& other) {
    name_ = other.name_;
    return *this;
}
Object::~Object() { detail::endLife(lifeSlot_); }

// ---------------------------------------------------------------- messages

const MessageTable::Handler* MessageTable::find(std::string_view name) const {
    for (const MessageTable* t = this; t; t = t->base_)
        for (auto& e : t->entries_)
            if (e.name == name) return &e.handler;
    return nullptr;
}

namespace detail {
std::string demangle(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    std::free(d);
    return out;
}
void warnMessageArg(std::string_view cls, std::string_view want) {
    Log::warning(std::string("named message to ") + std::string(cls) + " expects an argument of kind " +
                 std::string(want) + "; not called");
}
}  // namespace detail

// ---------------------------------------------------------------- copies

namespace {
// While a tree is copied, each original's copy, found by the original's life slot: a look-up for
// every reference the copy's components hold, with no search and nothing to sort. An entry counts
// only under the stamp of the copy being made, so nothing is ever cleared; every copy takes a new
// stamp (0 is never one).
struct CopyMark {
    uint64_t stamp;
    Object* copy;
};
CopyMark* g_copyMarks = nullptr;
uint32_t g_copyMarkCount = 0;
uint64_t g_copyStamps = 0;

[[gnu::noinline]] void growCopyMarks(uint32_t slot) {
    uint32_t n = g_copyMarkCount < 1024 ? 1024 : g_copyMarkCount;
    while (n <= slot) n *= 2;
    auto* marks = new CopyMark[n]();
    std::copy(g_copyMarks, g_copyMarks + g_copyMarkCount, marks);
    delete[] g_copyMarks;
    g_copyMarks = marks;
    g_copyMarkCount = n;
}

inline void markCopy(const Object& original, Object* copy, uint64_t stamp) {
    const uint32_t slot = original.lifeSlot();
    if (slot >= g_copyMarkCount) growCopyMarks(slot);
    g_copyMarks[slot] = {stamp, copy};
}
}  // namespace

// ---------------------------------------------------------------- lifecycle helpers

struct LifecycleOps {
    // g was just appended to a sibling list of that version: its place is the last one.
    static void placedLast(GameObject& g, size_t size, uint64_t version) {
        g.siblingIndex_ = uint32_t(size - 1);
        g.siblingsVersion_ = version;
    }
    static void siblingsChanged(GameObject& g) {
        if (g.parent_) g.parent_->childrenVersion_ = ++g_siblingsVersion;
        else if (g.scene_) g.scene_->rootsVersion_ = ++g_siblingsVersion;
    }
    static void create(Component& c) {
        if (c.created_) return;
        c.created_ = true;
        FrameSchedule::componentCreated(c);
        c.onCreate();
        queueStart(c);
    }
    static void queueStart(Component& c) {
        if (c.startQueued_ || c.started_) return;
        c.startQueued_ = true;
        Application::registerStart(&c);
    }
    static void enable(Component& c) {
        if (c.enabledCalled_ || !c.enabled_ || c.destroying_) return;
        c.enabledCalled_ = true;
        // One left inactive or disabled since its creation starts once it is active and enabled.
        if (c.created_) queueStart(c);
        c.onEnabled();
    }
    static void disable(Component& c) {
        if (!c.enabledCalled_) return;
        c.enabledCalled_ = false;
        c.onDisabled();
    }
    // The object has just become active in the hierarchy.
    static void activateTree(GameObject& g) {
        if (!g.live()) return;
        // Index loops: hooks may add components or children.
        for (size_t i = 0; i < g.components_.size(); ++i) {
            if (!g.activeInHierarchy()) return;
            Component& c = *g.components_[i];
            if (c.destroying_) continue;
            create(c);
            if (g.activeInHierarchy()) enable(c);
        }
        for (size_t i = 0; i < g.children_.size(); ++i) {
            GameObject& ch = *g.children_[i];
            if (ch.active_ && !ch.destroying_ && g.activeInHierarchy()) activateTree(ch);
        }
    }
    static void deactivateTree(GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component& c = *g.components_[i];
            disable(c);
            c.stopAllRoutines();
        }
        for (size_t i = 0; i < g.children_.size(); ++i) {
            GameObject& ch = *g.children_[i];
            if (ch.active_) deactivateTree(ch);
        }
    }
    // Destruction hooks, children first. The frame lists are told once, for the object destroyed:
    // its whole subtree leaves them then, and whatever a hook does to it later (a new child, a
    // component) is worked in by that change's own notice, which finds it unvisited. An object
    // marked when its destruction was asked for told them then.
    static void destroyHooks(GameObject& g, bool underDying = false) {
        const bool told = underDying || g.destroying_;
        g.markDestroying();
        if (!told) FrameSchedule::hierarchyChanged(g);
        // Hooks run once, even when a parent and its child were both destroyed.
        if (g.hooksDone_) return;
        g.hooksDone_ = true;
        for (size_t i = 0; i < g.children_.size(); ++i) destroyHooks(*g.children_[i], true);
        for (size_t i = 0; i < g.components_.size(); ++i) componentDestroyHooks(*g.components_[i]);
    }
    static void componentDestroyHooks(Component& c) {
        c.destroying_ = true;
        if (!c.go_) return;
        disable(c);
        c.stopAllRoutines();
        if (c.created_) {
            c.created_ = false;
            c.onDestroyed();
        }
    }
    static void removeComponent(Component& c) {
        auto& list = c.go_->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
        // A component with a frame hook leaves the frame lists as it goes; the others keep their order.
        if (it != list.end()) list.erase(it);
    }
    // Removes g from its parent or scene; destroys it.
    static void unlink(GameObject& g) {
        std::vector<std::unique_ptr<GameObject>>* list = nullptr;
        if (g.parent_) list = &g.parent_->children_;
        else if (g.scene_) list = &g.scene_->roots_;
        if (!list) return;
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &g; });
        detail::siblingsChanged(g);
        // No word to the frame lists: they have held nothing of g's subtree since it was marked.
        if (it != list->end()) list->erase(it);  // deletes g
    }
    static std::unique_ptr<GameObject> take(GameObject& g) {
        std::vector<std::unique_ptr<GameObject>>* list = nullptr;
        if (g.parent_) list = &g.parent_->children_;
        else if (g.scene_) list = &g.scene_->roots_;
        if (!list) return nullptr;
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &g; });
        if (it == list->end()) return nullptr;
        detail::siblingsChanged(g);
        auto owned = std::move(*it);
        list->erase(it);
        return owned;  // the caller tells the frame schedule once g has its new place
    }
    // Copies a tree without running hooks; marks every original object and component with its
    // copy (markCopy, under the stamp of this copy).
    static std::unique_ptr<GameObject> copyTree(const GameObject& src, uint64_t stamp, std::vector<Component*>& newComponents) {
        std::unique_ptr<GameObject> g(new GameObject(GameObject::CopyShell{}, src));
        markCopy(src, g.get(), stamp);
        std::unique_ptr<Component> tcopy = src.transform_->clone();
        if (!tcopy) tcopy = defaultTransform(src.ui_);  // a kind of transform that cannot be copied
        tcopy->go_ = g.get();
        g->transform_ = static_cast<Transform*>(tcopy.get());
        g->components_.push_back(std::move(tcopy));
        markCopy(*src.transform_, g->transform_, stamp);
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            if (c.destroying_) continue;
            auto copy = c.clone();
            if (!copy) {
                Log::warning("component " + c.typeName() + " of " + src.name() + " cannot be copied; skipped");
                continue;
            }
            copy->go_ = g.get();
            markCopy(c, copy.get(), stamp);
            newComponents.push_back(copy.get());
            g->components_.push_back(std::move(copy));
        }
        g->active_ = src.active_;
        for (auto& ch : src.children_) {
            if (ch->destroying_) continue;
            auto cc = copyTree(*ch, stamp, newComponents);
            cc->parent_ = g.get();
            g->children_.push_back(std::move(cc));
        }
        return g;
    }
    static void setScene(GameObject& g, Scene* s) {
        g.scene_ = s;
        for (auto& ch : g.children_) setScene(*ch, s);
    }
};

Object* RefVisitor::map(Object* o) const {
    const uint32_t slot = o->lifeSlot();
    if (slot < g_copyMarkCount && g_copyMarks[slot].stamp == stamp) return g_copyMarks[slot].copy;
    return o;
}

// ---------------------------------------------------------------- Component

Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), frameOnMouseEdgesOnly_(other.frameOnMouseEdgesOnly_) {}

void Component::setFrameOnMouseEdgesOnly(bool on) {
    if (frameOnMouseEdgesOnly_ == on) return;
    frameOnMouseEdgesOnly_ = on;
    if (hookSlot_ >= 0) FrameSchedule::hierarchyChanged();  // the frame lists are sorted out again
}

Component::~Component() {
    FrameSchedule::componentGone(*this);
    for (auto& r : routines_) r->destroyFrames();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!go_ || !go_->live() || !go_->activeInHierarchy() || !created_) return;
    if (on) LifecycleOps::enable(*this);
    else LifecycleOps::disable(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!go_ || !go_->live() || !go_->activeInHierarchy() || destroying_) {
        Log::warning("cannot start a routine on " + typeName() + " of an inactive object");
        return {};
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineEntry>& e) { return e->finished; });
    auto entry = RoutineEntry::make();
    entry->root = routine.release();
    entry->seq = FrameSchedule::nextRoutineSeq();
    routines_.push_back(entry);
    RoutineHandle handle{entry};
    entry->begin();
    if (!entry->finished) FrameSchedule::book(std::move(entry), *this);
    return handle;
}

void Component::stopRoutine(RoutineHandle& handle) {
    auto e = handle.entry();
    handle.reset();
    if (!e) return;
    e->stopRequested = true;
    if (!e->running) e->destroyFrames();
}

void Component::stopAllRoutines() {
    for (auto& e : routines_) {
        e->stopRequested = true;
        if (!e->running) e->destroyFrames();
    }
}

size_t Component::runningRoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e->finished && !e->stopRequested) ++n;
    return n;
}

const MessageTable& Component::classMessages() {
    static const MessageTable root;
    return root;
}

std::string Component::typeName() const {
    // Demangling costs thousands of instructions and some callers ask on every instantiation: each
    // class's name is worked out once (a type's name string lives as long as the program).
    static std::unordered_map<const char*, std::string> names;
    const char* mangled = typeid(*this).name();
    auto it = names.find(mangled);
    if (it == names.end()) {
        std::string n = detail::demangle(mangled);
        if (n.rfind("eng::", 0) == 0) n = n.substr(5);
        it = names.emplace(mangled, std::move(n)).first;
    }
    return it->second;
}

// ---------------------------------------------------------------- Transform

size_t Transform::childCount() const { return gameObject().children_.size(); }
Transform* Transform::childAt(size_t i) const {
    auto& ch = gameObject().children_;
    return i < ch.size() ? &ch[i]->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    GameObject& g = gameObject();
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == g.parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == &g) {
            Log::warning("cannot parent " + g.name() + " under its own descendant");
            return;
        }
    Vec3 worldPos = position();
    float worldRot = rotationZ();
    Transform* oldParent = parent();
    bool wasActive = g.activeInHierarchy();
    auto owned = LifecycleOps::take(g);
    if (!owned) return;
    if (np) {
        g.parent_ = np;
        LifecycleOps::setScene(g, np->scene_);
        np->children_.push_back(std::move(owned));
        LifecycleOps::placedLast(g, np->children_.size(), np->childrenVersion_);
    } else {
        g.parent_ = nullptr;
        Scene* s = g.scene_ ? g.scene_ : &SceneManager::active();
        LifecycleOps::setScene(g, s);
        s->roots_.push_back(std::move(owned));
        LifecycleOps::placedLast(g, s->roots_.size(), s->rootsVersion_);
    }
    FrameSchedule::hierarchyChanged(g);
    if (keepWorld) {
        setPosition(worldPos);
        setRotationZ(worldRot);
    }
    reparented(oldParent, keepWorld);
    bool nowActive = g.activeInHierarchy();
    if (g.live() && wasActive != nowActive) {
        if (nowActive) LifecycleOps::activateTree(g);
        else LifecycleOps::deactivateTree(g);
    }
}

Vec3 Transform::transformPoint(Vec3 p) const {
    // Scale, rotate about z, translate; then up through the parents.
    float c, s;
    cosSin(localRotationZ * kDegToRad, c, s);
    Vec3 sc{p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
    Vec3 out{sc.x * c - sc.y * s + localPosition.x, sc.x * s + sc.y * c + localPosition.y, sc.z + localPosition.z};
    if (auto* par = parent()) return par->transformPoint(out);
    return out;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = world;
    if (auto* par = parent()) p = par->inverseTransformPoint(world);
    Vec3 d = p - localPosition;
    float c, s;
    cosSin(-localRotationZ * kDegToRad, c, s);
    Vec3 r{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {r.x / safe(localScale.x), r.y / safe(localScale.y), r.z / safe(localScale.z)};
}

float Transform::rotationZ() const {
    float r = localRotationZ;
    for (auto* p = parent(); p; p = p->parent()) r += p->localRotationZ;
    return r;
}

void Transform::setRotationZ(float worldDegrees) {
    float parentRot = parent() ? parent()->rotationZ() : 0;
    localRotationZ = worldDegrees - parentRot;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (auto* p = parent(); p; p = p->parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

namespace {
std::vector<std::unique_ptr<GameObject>>* siblings(GameObject& g) {
    if (g.parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g.parent()->children());
    if (g.scene()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g.scene()->roots());
    return nullptr;
}
}  // namespace

int Transform::siblingIndex() const {
    auto* list = siblings(gameObject());
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &gameObject()) return int(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    auto* list = siblings(gameObject());
    if (!list) return;
    int cur = siblingIndex();
    detail::siblingsChanged(gameObject());
    auto owned = std::move((*list)[size_t(cur)]);
    list->erase(list->begin() + cur);
    index = std::clamp(index, 0, int(list->size()));
    list->insert(list->begin() + index, std::move(owned));
    FrameSchedule::hierarchyChanged(gameObject());
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

Transform* Transform::find(std::string_view path) const {
    GameObject* g = gameObject().child(path);
    return g ? &g->transform() : nullptr;
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name, bool ui) : ui_(ui) {
    setName(std::move(name));
    // Room for the transform and the component a new object is nearly always given next.
    components_.reserve(2);
    std::unique_ptr<Transform> t = defaultTransform(ui);
    t->go_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::GameObject(CopyShell, const GameObject& src) : ui_(src.ui_) {
    setName(src.name());
    // The default transform a new object makes, and the copy replaces, takes an identity: so does
    // the shell, so that a copy's objects get the identities they always had.
    ++g_nextId;
    components_.reserve(src.components_.size());
    children_.reserve(src.children_.size());
}

GameObject::~GameObject() {
    // Children before components, so that a child's destructor never sees a half-gone parent.
    children_.clear();
    components_.clear();
    // Counted until now: what went above could still ask whether this object is going away.
    if (destroying_) --detail::g_markedObjects;
}

std::unique_ptr<GameObject> GameObject::makeDetached(std::string name, bool ui) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), ui));
}

uint32_t GameObject::orderIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    uint64_t version = 0;
    if (parent_) {
        list = &parent_->children_;
        version = parent_->childrenVersion_;
    } else if (scene_) {
        list = &scene_->roots_;
        version = scene_->rootsVersion_;
    } else {
        return 0;
    }
    if (siblingsVersion_ != version)
        for (size_t i = 0; i < list->size(); ++i) {
            (*list)[i]->siblingIndex_ = uint32_t(i);
            (*list)[i]->siblingsVersion_ = version;
        }
    return siblingIndex_;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    FrameSchedule::hierarchyChanged(*this);
    bool now = activeInHierarchy();
    if (!live() || was == now || destroying_) return;
    if (now) LifecycleOps::activateTree(*this);
    else LifecycleOps::deactivateTree(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->go_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // No word to the frame lists here: the object's other components keep their places, and the new
    // one joins them when it is created (FrameSchedule::componentCreated), now or on activation.
    if (live() && activeInHierarchy() && !destroying_) {
        LifecycleOps::create(ref);
        if (activeInHierarchy()) LifecycleOps::enable(ref);
    }
}

GameObject* GameObject::child(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name() == part && !ch->destroying_) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    if (!parent_) return name();
    return parent_->path() + "/" + name();
}

int GameObject::sendMessage(std::string_view op, const MsgArg& arg) {
    int n = 0;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_) continue;
        if (auto* h = c.messages().find(op)) {
            (*h)(c, arg);
            ++n;
        }
    }
    return n;
}

// ---------------------------------------------------------------- free functions

void setUiTransformFactory(UiTransformFactory f) { g_uiFactory = f; }

void detail::destroyObjectNow(GameObject& g) {
    LifecycleOps::destroyHooks(g);
    LifecycleOps::unlink(g);
}

void detail::siblingsChanged(GameObject& g) { LifecycleOps::siblingsChanged(g); }

void detail::destroyComponentNow(Component& c) {
    LifecycleOps::componentDestroyHooks(c);
    LifecycleOps::removeComponent(c);
}

GameObject* create(std::string name, Transform* parent, bool ui) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), ui));
    GameObject* g = owned.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        g->parent_ = &p;
        g->scene_ = p.scene_;
        p.children_.push_back(std::move(owned));
        LifecycleOps::placedLast(*g, p.children_.size(), p.childrenVersion_);
    } else {
        Scene& s = SceneManager::active();
        g->scene_ = &s;
        s.roots_.push_back(std::move(owned));
        LifecycleOps::placedLast(*g, s.roots_.size(), s.rootsVersion_);
    }
    // A new object changes nothing the frame lists hold: its components join them as they are
    // created (FrameSchedule::componentCreated).
    if (g->live() && g->activeInHierarchy()) LifecycleOps::activateTree(*g);
    return g;
}

GameObject* instantiate(const GameObject& proto, Transform* parent, bool keepWorld) {
    // The copy's components whose references are remapped, in the order copied. The list keeps its
    // room from one copy to the next; a copy made while another's references are being remapped
    // (a component's copy or its visitRefs making one) takes a list of its own.
    static std::vector<Component*> kept;
    static bool keptInUse = false;
    std::vector<Component*> own;
    const bool useKept = !keptInUse;
    std::vector<Component*>& comps = useKept ? kept : own;
    keptInUse = true;
    comps.clear();
    const uint64_t stamp = ++g_copyStamps;
    auto root = LifecycleOps::copyTree(proto, stamp, comps);
    const RefVisitor v{stamp};
    for (auto* c : comps) c->visitRefs(v);
    if (useKept) keptInUse = false;

    GameObject* g = root.get();
    if (parent) {
        // The prototype's world position, worked out only when it is kept (it walks up its parents).
        const Vec3 protoWorld = keepWorld ? proto.transform().position() : Vec3{};
        GameObject& p = parent->gameObject();
        g->parent_ = &p;
        LifecycleOps::setScene(*g, p.scene_);
        p.children_.push_back(std::move(root));
        LifecycleOps::placedLast(*g, p.children_.size(), p.childrenVersion_);
        if (keepWorld) g->transform().setPosition(protoWorld);
        g->transform().reparented(proto.transform().parent(), keepWorld);
    } else {
        Scene& s = SceneManager::active();
        LifecycleOps::setScene(*g, &s);
        s.roots_.push_back(std::move(root));
        LifecycleOps::placedLast(*g, s.roots_.size(), s.rootsVersion_);
        if (proto.transform().parent()) g->transform().reparented(proto.transform().parent(), false);
    }
    // A fresh copy's components are in no frame list yet (copies hold no place there): they join
    // the lists as they are created, below or on a later activation.
    if (g->live() && g->activeInHierarchy()) LifecycleOps::activateTree(*g);
    return g;
}

void destroy(Object* obj, double delaySeconds) {
    if (!obj) return;
    Application::scheduleDestroy(obj, delaySeconds);
}

namespace {
void walkObjects(GameObject& g, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    if (!includeInactive && !g.activeSelf()) return;
    fn(g);
    // Index loop: fn may add children.
    for (size_t i = 0; i < g.children().size(); ++i) walkObjects(*g.children()[i], fn, includeInactive);
}

// The first object of the name in g's active subtree, in walk order; stops there.
GameObject* findActiveIn(GameObject& g, std::string_view name) {
    if (!g.activeSelf()) return nullptr;
    if (!g.destroying() && g.name() == name) return &g;
    for (const auto& ch : g.children())
        if (GameObject* found = findActiveIn(*ch, name)) return found;
    return nullptr;
}
}  // namespace

void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    for (Scene* s : {&SceneManager::persistent(), &SceneManager::active()})
        for (size_t i = 0; i < s->roots().size(); ++i) walkObjects(*s->roots()[i], fn, includeInactive);
}

bool inWalkedScene(const GameObject& g) {
    const Scene* s = g.scene();
    return s && (s == &SceneManager::persistent() || s == &SceneManager::active());
}

bool walkedBefore(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    auto path = [](const GameObject& g) {
        std::vector<uint32_t> p;
        for (const GameObject* o = &g; o; o = o->parent()) p.push_back(o->orderIndex());
        p.push_back(g.scene() == &SceneManager::persistent() ? 0 : 1);
        std::reverse(p.begin(), p.end());
        return p;
    };
    const std::vector<uint32_t> pa = path(a), pb = path(b);
    // A parent (a prefix of its child's path) comes first.
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

GameObject* findActive(std::string_view name) {
    // Only objects active in the hierarchy are walked; the walk ends at the first match.
    for (Scene* s : {&SceneManager::persistent(), &SceneManager::active()})
        for (const auto& root : s->roots())
            if (GameObject* found = findActiveIn(*root, name)) return found;
    return nullptr;
}

}  // namespace eng
