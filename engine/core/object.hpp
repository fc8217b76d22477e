#pragma once
// The object model: named objects in a hierarchy, components with lifecycle hooks, weak handles,
// named messages, cloning.
//
// Lifecycle contract (tested in tests/engine/lifecycle_test.cpp):
// 1. Adding a component to an object active in a live scene runs onCreate at once, then onEnabled
//    when enabled. On an inactive object onCreate waits until the first activation.
// 2. onStart runs once, before the component's first onFrame; a component made during a frame
//    starts in the next frame's start phase. Only components whose class overrides a frame hook
//    (onFrame, onFixedStep, onLateFrame) are visited each frame; the others cost nothing per frame.
// 3. setActive(false) calls onDisabled on the whole subtree and stops the subtree's routines;
//    setEnabled(false) calls onDisabled and leaves the routines running.
// 4. destroy() marks the object; at the end of the frame the engine calls onDisabled (if enabled)
//    and onDestroyed, children first, and then every Ref to it reads as null.
// 5. Loading a scene destroys every object of the old scene; persistent objects survive.
// 6. instantiate() of an active prototype runs onCreate/onEnabled inside the call.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"

namespace eng {

class GameObject;
class Component;
class Transform;
class Scene;
class BoxVolume;
class FrameSchedule;

using ObjectId = uint64_t;

namespace detail {
// Whether an object still lives, for the weak handles: every live object holds a slot, and the
// slot's generation moves on when the object goes, so a handle that kept the old generation reads
// as null. A handle is then two words copied, with no count to keep and no allocation per object.
// Slot 0 belongs to no object: null handles point at it with a generation it never has.
inline uint32_t g_noLifeGens[1] = {1};
inline uint32_t* g_lifeGens = g_noLifeGens;  // the generation of every slot, by slot
uint32_t takeLifeSlot();
void endLife(uint32_t slot);
// Objects marked for destruction and not yet freed: while there is none, no object is going away.
inline size_t g_markedObjects = 0;
}  // namespace detail

class Object {
public:
    Object();
    // A copy is a new object: a new identity, the same name.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Its place among the live objects' generations (detail::g_lifeGens), kept for its whole life.
    uint32_t lifeSlot() const { return lifeSlot_; }

private:
    ObjectId id_;
    uint32_t lifeSlot_;
    std::string name_;
};

// A weak handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (!p) return;
        p_ = p;
        slot_ = static_cast<const Object*>(p)->lifeSlot();
        gen_ = detail::g_lifeGens[slot_];
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return detail::g_lifeGens[slot_] == gen_ ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* p_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;  // the slot's generation while the target lived
};

// A runtime callback held by a component: copying the component (a template instantiated) leaves
// the copy's callback empty, since it would point into the original's context.
template <class Sig>
class Callback : public std::function<Sig> {
public:
    using std::function<Sig>::function;
    using std::function<Sig>::operator=;
    Callback() = default;
    Callback(const Callback&) : std::function<Sig>() {}
    Callback(Callback&&) noexcept = default;
    Callback& operator=(const Callback&) { return *this; }
    Callback& operator=(Callback&&) noexcept = default;
};

// Argument of a named message: none, an integer, a real, a text or an object.
using MsgArg = std::variant<std::monostate, int, float, std::string, Ref<GameObject>>;

// Per-class table of operations callable by name, chained to the base class's table.
class MessageTable {
public:
    using Handler = std::function<void(Component&, const MsgArg&)>;
    struct Entry {
        std::string name;
        Handler handler;
    };
    MessageTable() = default;
    MessageTable(const MessageTable* base, std::vector<Entry> entries)
        : base_(base), entries_(std::move(entries)) {}
    const Handler* find(std::string_view name) const;

private:
    const MessageTable* base_ = nullptr;
    std::vector<Entry> entries_;
};

// Remaps references when a subtree is copied: refs into the copied tree go to the copy (defined
// below, with the casts it needs).
struct RefVisitor;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onFixedStep() {}
    virtual void onLateFrame() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onAppPause(bool paused) {}
    virtual void onAppQuit() {}
    // Pointer messages of objects with a 2D collider.
    virtual void onColliderPress() {}
    virtual void onColliderClick() {}
    virtual void onColliderRelease() {}
    // Trigger volumes of the world.
    virtual void onVolumeEnter(BoxVolume& other) {}
    virtual void onVolumeExit(BoxVolume& other) {}

    // Routines run on this component: stopped when its object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();
    size_t runningRoutineCount() const;

    static const MessageTable& classMessages();
    virtual const MessageTable& messages() const { return classMessages(); }
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void visitRefs(const RefVisitor& v) {}
    // The class name without namespaces' decoration, e.g. "GameManager".
    std::string typeName() const;
    // Extra text for the scene listing (renderers show sprite, size, text...).
    virtual std::string describe() const { return {}; }

    // The frame hooks this class overrides (FrameHook bits); ComponentT works them out from the class.
    virtual unsigned frameHooks() const { return kAllFrameHooks; }
    // Whether its fixed-step hook has work at the moment. Fast-forward frames take fixed steps only
    // while some component with that hook wants them; one whose step would return at once says no.
    virtual bool wantsFixedSteps() const { return true; }
    // The class whose onFrame this component runs (Component's own when none overrides it); void
    // when that is not known (a class that skipped ComponentT, or an override out of reach).
    virtual const std::type_info& onFrameDeclaredBy() const { return typeid(void); }
    static constexpr unsigned kHookFrame = 1, kHookFixed = 2, kHookLate = 4;
    static constexpr unsigned kAllFrameHooks = kHookFrame | kHookFixed | kHookLate;

    bool started() const { return started_; }
    bool created() const { return created_; }
    bool destroying() const { return destroying_; }

    // With on, onFrame runs only on frames where a mouse button (or a touch) went down or up, for
    // a component whose per-frame work only polls those edges; off (the default) every frame. A
    // copy keeps the setting.
    void setFrameOnMouseEdgesOnly(bool on);
    bool frameOnMouseEdgesOnly() const { return frameOnMouseEdgesOnly_; }

private:
    friend class GameObject;
    friend class Application;
    friend class FrameSchedule;
    friend struct LifecycleOps;
    GameObject* go_ = nullptr;
    int hookSlot_ = -1;  // place among the components the frame loop visits, or -1
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;  // on the list of starts the next frame looks at
    bool enabledCalled_ = false;
    bool destroying_ = false;
    bool frameOnMouseEdgesOnly_ = false;
    std::vector<std::shared_ptr<RoutineEntry>> routines_;
};

namespace detail {
// The frame hooks D overrides: &D::onFrame names Component's own only when no class on the way
// down overrides it. A hook overridden out of reach (protected or private) counts as overridden.
template <class D>
constexpr unsigned frameHooksOf() {
    using Own = void (Component::*)();
    unsigned m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&D::onFrame), Own>; }) m |= Component::kHookFrame;
    if constexpr (!requires { requires std::is_same_v<decltype(&D::onFixedStep), Own>; }) m |= Component::kHookFixed;
    if constexpr (!requires { requires std::is_same_v<decltype(&D::onLateFrame), Own>; }) m |= Component::kHookLate;
    return m;
}
template <class M>
struct MemberOf {
    using type = void;
};
template <class C>
struct MemberOf<void (C::*)()> {
    using type = C;
};
template <class D>
const std::type_info& onFrameDeclarerOf() {
    if constexpr (requires { &D::onFrame; }) return typeid(typename MemberOf<decltype(&D::onFrame)>::type);
    else return typeid(void);
}
}  // namespace detail

// Supplies clone() through the derived class's copy constructor, and the frame hooks it overrides.
template <class D, class B = Component>
class ComponentT : public B {
public:
    using B::B;
    unsigned frameHooks() const override {
        // A class further down that skipped ComponentT may override anything: visit it every frame.
        if (typeid(*this) != typeid(D)) return Component::kAllFrameHooks;
        return detail::frameHooksOf<D>();
    }
    const std::type_info& onFrameDeclaredBy() const override {
        if (typeid(*this) != typeid(D)) return typeid(void);
        return detail::onFrameDeclarerOf<D>();
    }
    std::unique_ptr<Component> clone() const override {
        if constexpr (std::is_copy_constructible_v<D>) {
            return std::make_unique<D>(static_cast<const D&>(*this));
        } else {
            return nullptr;
        }
    }
};

// Position, z rotation and scale, relative to the parent.
class Transform : public ComponentT<Transform> {
public:
    Vec3 localPosition;
    float localRotationZ = 0;  // degrees
    Vec3 localScale{1, 1, 1};

    Transform* parent() const;
    size_t childCount() const;
    Transform* childAt(size_t i) const;
    void setParent(Transform* parent, bool keepWorld = true);

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotationZ() const;
    void setRotationZ(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Child by name or by "A/B/C" path (inactive children included).
    Transform* find(std::string_view path) const;
    virtual bool isUi() const { return false; }
    // Called after the object moved to another parent (setParent, or instantiate under a parent),
    // its world position already restored when keepWorld; UI rectangles re-place themselves here.
    virtual void reparented(const Transform* oldParent, bool keepWorld) {}
};

// dynamic_cast<T*>(p) for objects of the engine and the game, null-safe: found with dynamic_cast
// once for each dynamic type met and then taken from the offset kept for that type, which every
// object of the type shares. Component queries and casts run many times a frame; dynamic_cast
// compares type names as it climbs the class tree. (The offset is one per type as long as no class
// on the way inherits virtually, which none of ours does.) The offsets sit in a small table hashed
// by the type's identity, so a cast costs the same however many types the program has met; types
// beyond what the table holds are cast the long way each time. A type found in its first slot,
// nearly every cast, is done inline at the caller; the rest of the search is out of line.
namespace detail {
struct KnownCast {
    const std::type_info* type;
    std::ptrdiff_t offset;  // kNotCastable: not a T
};
template <class T, class From>
struct CastTable {
    static constexpr std::ptrdiff_t kNotCastable = PTRDIFF_MIN;
    static constexpr unsigned kBits = 7;
    static constexpr size_t kSlots = size_t(1) << kBits, kMaxKnown = kSlots * 3 / 4;
    static inline KnownCast known[kSlots];
    static inline size_t count = 0;
    static size_t slotOf(const std::type_info* type) {
        return size_t((uint64_t(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    }
    static T* at(From* p, std::ptrdiff_t offset) {
        return offset == kNotCastable ? nullptr : reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(p) + std::uintptr_t(offset));
    }
    // The search past the type's first slot, and the first cast of a type.
    [[gnu::noinline]] static T* search(From* p, const std::type_info* type, size_t i) {
        for (;; i = (i + 1) & (kSlots - 1)) {
            const KnownCast& k = known[i];
            if (k.type == type) return at(p, k.offset);
            if (!k.type) break;
        }
        T* cast = dynamic_cast<T*>(p);
        if (count < kMaxKnown) {
            known[i] = {type, cast ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(cast) - reinterpret_cast<std::uintptr_t>(p)) : kNotCastable};
            ++count;
        }
        return cast;
    }
};
}  // namespace detail

template <class T, class From>
[[gnu::always_inline]] inline T* objectCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    using Table = detail::CastTable<T, From>;
    if (!p) return nullptr;
    const std::type_info* type = &typeid(*p);
    const size_t i = Table::slotOf(type);
    const detail::KnownCast& k = Table::known[i];
    if (k.type == type) [[likely]] return Table::at(p, k.offset);
    return Table::search(p, type, i);
}

struct RefVisitor {
    // The copy being remapped: every original of its tree was marked with this stamp, by the
    // original's life slot, with its copy (see instantiate).
    uint64_t stamp = 0;
    // o's copy, or o itself when it lies outside the copied tree.
    Object* map(Object* o) const;
    template <class T>
    void operator()(Ref<T>& r) const {
        T* p = r.get();
        if (!p) return;
        Object* n = map(static_cast<Object*>(p));
        if (n != static_cast<Object*>(p)) r = Ref<T>(objectCast<T>(n));
    }
};

class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Transform& transform() const { return *transform_; }

    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* p = objectCast<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* p = objectCast<T>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* getInParents() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* p = g->get<T>()) return p;
        return nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* p = get<T>()) return p;
        for (auto& ch : children_)
            if (auto* p = ch->getInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* p : getAll<T>()) out.push_back(p);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void setActive(bool on);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (!g->active_) return false;
        return true;
    }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(std::string_view nameOrPath) const;
    // "Root/Child/Leaf" from the scene root.
    std::string path() const;

    // Calls op on every component of this object whose class table has it; returns how many ran.
    int sendMessage(std::string_view op, const MsgArg& arg = {});

    Scene* scene() const { return scene_; }
    // True while the object is marked for destruction at the end of the frame.
    bool destroying() const { return destroying_; }
    // This object or one of its parents is marked for destruction.
    bool goingAway() const {
        if (detail::g_markedObjects == 0) return false;  // most of the time nothing is
        for (const GameObject* g = this; g; g = g->parent_)
            if (g->destroying_) return true;
        return false;
    }
    // In a live scene (not a template prototype): hooks run.
    bool live() const { return scene_ != nullptr; }
    // Engine side: the place among its siblings (or its scene's roots), kept until that list changes.
    uint32_t orderIndex() const;

    // Objects outside every scene (template prototypes): no hooks ever run on them.
    static std::unique_ptr<GameObject> makeDetached(std::string name, bool ui = false);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Application;
    friend struct LifecycleOps;
    friend GameObject* create(std::string, Transform*, bool);
    friend GameObject* instantiate(const GameObject&, Transform*, bool);
    explicit GameObject(std::string name, bool ui);
    // Marks it for destruction (destroying()); counted while it lives.
    void markDestroying() {
        if (destroying_) return;
        destroying_ = true;
        ++detail::g_markedObjects;
    }
    // A copy's shell (copyTree's): src's name and kind, room for its components and children, and
    // no transform yet; the copy of src's transform comes next.
    struct CopyShell {};
    GameObject(CopyShell, const GameObject& src);
    void attach(std::unique_ptr<Component> c);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool destroying_ = false;
    bool hooksDone_ = false;
    bool ui_ = false;
    // orderIndex() as last worked out, good while the sibling list's version is siblingsVersion_.
    mutable uint32_t siblingIndex_ = 0;
    mutable uint64_t siblingsVersion_ = UINT64_MAX;
    uint64_t childrenVersion_ = 0;  // changes whenever a child leaves or the children are reordered
};

// Read many times a frame: inline, now that GameObject is complete.
inline Transform& Component::transform() const { return go_->transform(); }
inline bool Component::isActiveAndEnabled() const {
    return go_ && enabled_ && enabledCalled_ && go_->activeInHierarchy() && !destroying_;
}
inline Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}
// Inline for the objects at a scene's root (the camera, asked and moved every frame); under a
// parent the point goes up through the parents out of line.
inline Vec3 Transform::position() const {
    const Transform* par = parent();
    return par ? par->transformPoint(localPosition) : localPosition;
}
inline void Transform::setPosition(Vec3 world) {
    const Transform* par = parent();
    localPosition = par ? par->inverseTransformPoint(world) : world;
}

// Makes a new object, a root of the active scene or a child of parent.
GameObject* create(std::string name, Transform* parent = nullptr, bool ui = false);
// Deep copy of proto (names, active flags, transforms, components); refs inside the copy are
// remapped to the copy, refs outside stay. Runtime state (routines, callbacks) is not copied.
GameObject* instantiate(const GameObject& proto, Transform* parent = nullptr, bool keepWorld = false);
// Deferred to the end of the frame (or after delaySeconds of scaled time).
void destroy(Object* obj, double delaySeconds = 0);
// First active object of that name in any loaded scene.
GameObject* findActive(std::string_view name);
// Walks every loaded scene (persistent objects included) in hierarchy order.
void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true);
template <class T>
T* findFirst(bool includeInactive = false) {
    T* found = nullptr;
    forEachObject(
        [&](GameObject& g) {
            if (found || g.destroying()) return;
            if (!includeInactive && !g.activeInHierarchy()) return;
            found = g.get<T>();
        },
        true);
    return found;
}
template <class T>
std::vector<T*> findAll(bool includeInactive = false) {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject& g) {
            if (g.destroying()) return;
            if (!includeInactive && !g.activeInHierarchy()) return;
            for (auto* p : g.getAll<T>()) out.push_back(p);
        },
        true);
    return out;
}

// Builds a UI transform for create(..., ui = true); installed by the UI module.
using UiTransformFactory = std::unique_ptr<Transform> (*)();
void setUiTransformFactory(UiTransformFactory f);

namespace detail {
std::string demangle(const char* mangled);
// Engine side: runs the destruction hooks and frees at once.
void destroyObjectNow(GameObject& g);
void destroyComponentNow(Component& c);
// The list g sits in (its parent's children or its scene's roots) is about to lose a member or be
// reordered: every place kept for it is stale.
void siblingsChanged(GameObject& g);

template <class C, class Obj, class R, class... P>
MessageTable::Handler makeHandler(R (Obj::*pm)(P...));

void warnMessageArg(std::string_view op, std::string_view want);

template <class Want>
bool takeArg(const MsgArg& a, Want*& out);
}  // namespace detail

template <class C, class Obj, class R, class... P>
MessageTable::Handler detail::makeHandler(R (Obj::*pm)(P...)) {
    static_assert(sizeof...(P) <= 1, "a named message takes at most one argument");
    return [pm](Component& comp, const MsgArg& arg) {
        auto& self = static_cast<C&>(comp);
        if constexpr (sizeof...(P) == 0) {
            (self.*pm)();
        } else {
            using A = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<P...>>>;
            if constexpr (std::is_same_v<A, int>) {
                if (auto* v = std::get_if<int>(&arg)) (self.*pm)(*v);
                else warnMessageArg(comp.typeName(), "int");
            } else if constexpr (std::is_same_v<A, float>) {
                if (auto* v = std::get_if<float>(&arg)) (self.*pm)(*v);
                else warnMessageArg(comp.typeName(), "float");
            } else if constexpr (std::is_same_v<A, std::string>) {
                if (auto* v = std::get_if<std::string>(&arg)) (self.*pm)(*v);
                else warnMessageArg(comp.typeName(), "text");
            } else if constexpr (std::is_same_v<A, GameObject*>) {
                if (auto* v = std::get_if<Ref<GameObject>>(&arg)) (self.*pm)(v->get());
                else if (std::holds_alternative<std::monostate>(arg)) (self.*pm)(nullptr);
                else warnMessageArg(comp.typeName(), "object");
            } else {
                static_assert(sizeof(A) == 0, "unsupported message argument type");
            }
        }
    };
}

}  // namespace eng

// Declares the operations of a component class that can be called by name:
//   ENG_MESSAGES(MyDialog, Component, ENG_MSG(doClose), ENG_MSG(doClickBlock))
#define ENG_MSG(op) ::eng::MessageTable::Entry{#op, ::eng::detail::makeHandler<Self>(&Self::op)}
#define ENG_MESSAGES(Class, Base, ...)                                                     \
public:                                                                                    \
    static const ::eng::MessageTable& classMessages() {                                   \
        using Self = Class;                                                                \
        static const ::eng::MessageTable table(&Base::classMessages(), {__VA_ARGS__});     \
        return table;                                                                      \
    }                                                                                      \
    const ::eng::MessageTable& messages() const override { return classMessages(); }
