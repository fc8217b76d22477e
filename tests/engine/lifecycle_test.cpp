/*
 * Checks the life of objects and components in a running TestApp: the order of hooks, deferred
 * destruction, handles, scene changes, queries by type and transforms. Most hook tests add a
 * Probe, which writes its tag and the hook's name through a global pointer into the fixture's
 * trace; a test then acts, steps the app and takes the trace to compare it. Creation, enabling and
 * disabling show up at once, while start, frame and destroy need a step, so where a test calls
 * app.step() is part of what it checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {
// Points at the running test's trace. Probes are made deep inside scene builders and other
// components' hooks, where the fixture is out of reach, so they write through this; while it is
// null their notes are dropped.
std::vector<std::string>* g_trace = nullptr;

struct Probe : ComponentT<Probe> {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void note(const char* what) {
        if (g_trace) g_trace->push_back(tag + "." + what);
    }
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onEnabled() override { note("enable"); }
    void onDisabled() override { note("disable"); }
    void onDestroyed() override { note("destroy"); }
    void onFrame() override { note("frame"); }
};

struct LifecycleTest : ::testing::Test {
    TestApp app;
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    // Members are destroyed in reverse order, so trace goes before app. With the pointer cleared
    // here, a hook that runs while the app shuts down does not write into a vector that is already
    // gone.
    void TearDown() override { g_trace = nullptr; }
    // Returns the notes since the last call and leaves the trace empty, so each comparison sees
    // only what happened in between.
    std::vector<std::string> take() { return std::exchange(trace, {}); }
};
}  // namespace

TEST_F(LifecycleTest, OrderOfHooksOverAnObjectsLife) {
    struct Case {
        const char* what;
        // The pointer is passed by reference because the first case creates the object and the
        // later ones go on with it.
        std::function<void(GameObject*&)> act;
        std::vector<std::string> expected;
    };
    GameObject* subject = nullptr;
    // The cases form one continuous story and depend on their order: each starts from the state
    // the one before left. The last one frees the object, so a case added after it must not use g.
    std::vector<Case> cases = {
        {"add to an active object", [](GameObject*& g) { g = create("A"); g->add<Probe>("a"); },
         {"a.create", "a.enable"}},
        {"first frame: start before frame", [&](GameObject*&) { app.step(); }, {"a.start", "a.frame"}},
        {"disable the component", [](GameObject*& g) { g->get<Probe>()->setEnabled(false); }, {"a.disable"}},
        {"no frame while disabled", [&](GameObject*&) { app.step(); }, {}},
        {"enable again", [](GameObject*& g) { g->get<Probe>()->setEnabled(true); }, {"a.enable"}},
        {"deactivate the object", [](GameObject*& g) { g->setActive(false); }, {"a.disable"}},
        {"reactivate: no second create", [](GameObject*& g) { g->setActive(true); }, {"a.enable"}},
        {"destroy is deferred to the end of the frame",
         [&](GameObject*& g) {
             // The call only marks the object. It can still be dereferenced on the next line, and
             // no hook has run yet, hence the empty expectation.
             destroy(g);
             EXPECT_TRUE(g->destroying());
         },
         {}},
        {"end of frame: disable and destroy, no more frames", [&](GameObject*&) { app.step(); }, {"a.disable", "a.destroy"}},
    };
    // Taking the trace after every case also proves silence: a hook that fires too early fails the
    // case it fired in.
    for (auto& c : cases) {
        c.act(subject);
        EXPECT_EQ(take(), c.expected) << c.what;
    }
}

TEST_F(LifecycleTest, CreationWaitsForFirstActivation) {
    GameObject* g = create("Inactive");
    g->setActive(false);
    g->add<Probe>("i");
    // Three frames pass without a note, not even create, because the object was inactive before
    // the probe was added.
    app.step(3);
    EXPECT_TRUE(take().empty());
    g->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"i.create", "i.enable"}));
    app.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"i.start", "i.frame"}));
}

TEST_F(LifecycleTest, ChildrenUnderAnInactiveParentWaitToo) {
    GameObject* parent = create("Parent");
    parent->setActive(false);
    // The child itself is never deactivated; its parent's state alone holds the probe's create
    // back.
    GameObject* child = create("Child", &parent->transform());
    child->add<Probe>("c");
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.create", "c.enable"}));
}

TEST_F(LifecycleTest, ComponentMadeDuringAFrameStartsNextFrame) {
    struct Spawner : ComponentT<Spawner> {
        bool done = false;
        void onFrame() override {
            // onFrame runs again in the second step; without the flag another probe would be
            // spawned there and its create and enable would join the expected start and frame.
            if (done) return;
            done = true;
            create("Spawned")->add<Probe>("s");
        }
    };
    create("S")->add<Spawner>();
    // The spawner's first frame creates the probe, whose create and enable run on the spot inside
    // add. Its start and first frame are left for the next step.
    app.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"s.create", "s.enable"}));
    app.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"s.start", "s.frame"}));
}

TEST_F(LifecycleTest, DestroyedChildrenStillCountUntilTheEndOfTheFrame) {
    GameObject* parent = create("P");
    Ref<GameObject> child = create("C", &parent->transform());
    child->add<Probe>("c");
    Ref<GameObject> parentRef = parent;
    // Discards the probe's create and enable, so that the last check sees only the destruction.
    take();
    destroy(parent);
    // Until the step, the marked parent still lists its child and the handle to the child still
    // resolves.
    EXPECT_EQ(parent->transform().childCount(), 1u);
    EXPECT_TRUE(child);
    app.step();
    EXPECT_FALSE(child);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.disable", "c.destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    Ref<GameObject> g = create("Later");
    destroy(g.get(), 0.5);
    // 0.48 of the 0.5 has passed, so the object must still be there; two more frames are enough to
    // cover the remaining 0.02.
    app.advance(0.48);
    EXPECT_TRUE(g);
    app.step(2);
    EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, HandlesToGoneObjectsStayNullAsNewObjectsTakeTheirPlaces) {
    // Enough objects at once that the handles' bookkeeping grows while some are held, and objects
    // made after others went, so that the newcomers reuse what the gone ones had.
    constexpr int kCount = 3000;
    std::vector<Ref<GameObject>> first, second;
    for (int i = 0; i < kCount; ++i) first.emplace_back(create("First"));
    // Every even index goes, 1500 of 3000, which leaves gaps between living objects. The step that
    // follows frees them before the second batch is made.
    for (int i = 0; i < kCount; i += 2) destroy(first[size_t(i)].get());
    app.step();
    for (int i = 0; i < kCount; ++i) second.emplace_back(create("Second"));
    for (int i = 0; i < kCount; ++i) {
        // Odd indices survived. An even one that turned true would mean an old handle now reaches
        // a newcomer, and the name checks below catch a handle that resolves to the wrong batch.
        ASSERT_EQ(bool(first[size_t(i)]), i % 2 == 1) << "first " << i;
        ASSERT_TRUE(second[size_t(i)]) << "second " << i;
        if (first[size_t(i)]) {
            ASSERT_EQ(first[size_t(i)]->name(), "First");
        }
        ASSERT_EQ(second[size_t(i)]->name(), "Second");
    }
    // A copy of a handle and a handle made again from the pointer agree, before and after.
    Ref<GameObject> copy = second.back();
    Ref<GameObject> again(second.back().get());
    EXPECT_TRUE(copy == again);
    destroy(second.back().get());
    app.step();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(again);
    // Handles whose object is gone compare equal to one that never had an object.
    EXPECT_TRUE(copy == Ref<GameObject>());
}

TEST_F(LifecycleTest, AnObjectIsGoingAwayFromItsOwnOrAParentsMarkUntilItIsFreed) {
    // What the subtree's hooks see of themselves and of an object outside it as it is destroyed.
    struct Watch : ComponentT<Watch> {
        GameObject* outside = nullptr;
        std::vector<bool>* seen = nullptr;
        // Runs while the subtree is being destroyed and pushes two answers, its own object first
        // and then the outside one, which gives the expected {true, false}.
        void onDestroyed() override {
            seen->push_back(gameObject().goingAway());
            seen->push_back(outside->goingAway());
        }
    };
    std::vector<bool> seen;
    GameObject* keep = create("Keep");
    GameObject* later = create("Later");
    GameObject* parent = create("P");
    GameObject* child = create("C", &parent->transform());
    GameObject* grandchild = create("G", &child->transform());
    auto& watch = grandchild->add<Watch>();
    watch.outside = keep;
    watch.seen = &seen;
    Ref<GameObject> laterRef = later;

    destroy(later, 0.5);  // not marked until it is due
    EXPECT_FALSE(later->goingAway());
    // The mark is seen downwards only: child and grandchild are going away, the parent is not.
    destroy(child);
    EXPECT_FALSE(parent->goingAway());
    EXPECT_TRUE(child->goingAway());
    EXPECT_TRUE(grandchild->goingAway());
    EXPECT_FALSE(keep->goingAway());
    // Frees child and grandchild, so their raw pointers must not be used from here on. The delayed
    // object has not reached its 0.5 and stays.
    app.step();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(parent->goingAway());
    EXPECT_FALSE(keep->goingAway());
    ASSERT_TRUE(laterRef);
    EXPECT_FALSE(later->goingAway());
    // A new child of an object that is still around is not going away; under a marked one it is.
    GameObject* fresh = create("F", &parent->transform());
    EXPECT_FALSE(fresh->goingAway());
    // fresh is never destroyed itself; its answer changes because its parent is now marked.
    destroy(parent);
    EXPECT_TRUE(fresh->goingAway());
    app.step();
    EXPECT_FALSE(keep->goingAway());
}

TEST_F(LifecycleTest, SceneChangeKeepsPersistentObjects) {
    SceneRegistry::add(900, "LifecycleA", [](SceneBuilder&) { create("InA")->add<Probe>("a"); });
    SceneRegistry::add(901, "LifecycleB", [](SceneBuilder&) { create("InB"); });
    app.loadScene("LifecycleA");
    GameObject* keeper = create("Keeper");
    // Made while LifecycleA is the current scene, the keeper stays through the next load only
    // because of this call; InA, without it, is gone.
    SceneManager::makePersistent(keeper);
    Ref<GameObject> keep = keeper;
    // Held as a handle, because after the next load a raw pointer could not be asked whether its
    // object still exists.
    Ref<GameObject> inA = findActive("InA");
    ASSERT_TRUE(inA);
    app.loadScene("LifecycleB");
    EXPECT_EQ(app.currentScene(), "LifecycleB");
    EXPECT_FALSE(inA);
    EXPECT_TRUE(keep);
    EXPECT_NE(findActive("InB"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndIgnored) {
    SceneRegistry::add(902, "LifecycleC", [](SceneBuilder&) {});
    app.loadScene("LifecycleC");
    app.loadScene("NoSuchScene");
    // The failed load leaves the scene loaded before it current, and the error names the scene
    // that was asked for.
    EXPECT_EQ(app.currentScene(), "LifecycleC");
    EXPECT_TRUE(app.log().contains("NoSuchScene", Log::Error));
}

TEST_F(LifecycleTest, FindByPathAndSiblingOrder) {
    GameObject* root = create("Root");
    GameObject* a = create("A", &root->transform());
    create("B", &root->transform());
    create("Leaf", &a->transform());
    // child() takes a path relative to the object it is called on, while path() starts at the
    // root's own name. A path whose last part is missing gives null.
    ASSERT_NE(root->child("A/Leaf"), nullptr);
    EXPECT_EQ(root->child("A/Leaf")->path(), "Root/A/Leaf");
    EXPECT_EQ(root->child("A/Nope"), nullptr);
    // The order was A, B; moving A to the end makes it B, A, so A's index becomes 1.
    a->transform().setAsLastSibling();
    EXPECT_EQ(root->children()[0]->name(), "B");
    EXPECT_EQ(a->transform().siblingIndex(), 1);
}

namespace {
struct QueryBase : ComponentT<QueryBase> {};
struct QueryDerived : ComponentT<QueryDerived, QueryBase> {};
// Another base in front of the component part: the component sits at an offset inside the object.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// Since Tagged comes first, a Tagged pointer and a Component pointer to the same object differ,
// and a cast that forgets the offset gives a wrong address.
struct QueryMixed : Tagged, ComponentT<QueryMixed> {};
}  // namespace

// Component queries and objectCast remember per dynamic type where the asked class lies; the first
// answer and every later one must be what dynamic_cast gives, also at an offset and across bases.
TEST_F(LifecycleTest, ComponentQueriesGiveWhatDynamicCastGivesEveryTime) {
    GameObject* base = create("Base");
    base->add<QueryBase>();
    GameObject* derived = create("Derived");
    derived->add<QueryDerived>();
    GameObject* mixed = create("Mixed");
    mixed->add<QueryBase>();
    QueryMixed& m = mixed->add<QueryMixed>();
    // The second round repeats every question, so that remembered answers are checked as well as
    // first ones, including the remembered misses.
    for (int round = 0; round < 2; ++round) {
        for (GameObject* g : {base, derived, mixed}) {
            // The component added last is the one under test in each object: QueryBase,
            // QueryDerived and QueryMixed. The casts below therefore expect null for some objects
            // and a pointer for others.
            const Component* last = g->components().back().get();
            Component* c = g->components().back().get();
            EXPECT_EQ(g->get<QueryDerived>(), dynamic_cast<QueryDerived*>(c)) << g->name();
            EXPECT_EQ(g->get<Tagged>(), dynamic_cast<Tagged*>(c)) << g->name();
            EXPECT_EQ(g->get<Transform>(), &g->transform()) << g->name();
            EXPECT_EQ(g->getAll<Component>().back(), last) << g->name();
        }
        EXPECT_EQ(derived->get<QueryBase>(), static_cast<QueryBase*>(derived->get<QueryDerived>()));
        EXPECT_EQ(mixed->get<QueryMixed>(), &m);
        ASSERT_NE(mixed->get<Tagged>(), nullptr);
        EXPECT_EQ(mixed->get<Tagged>()->tag, 7);
        // Mixed holds two components, but QueryMixed does not derive from QueryBase, so only one
        // matches.
        EXPECT_EQ(mixed->getAll<QueryBase>().size(), 1u);
        // The same through objectCast from the common base.
        Object* asObject = &m;
        EXPECT_EQ(objectCast<QueryMixed>(asObject), &m);
        EXPECT_EQ(objectCast<Tagged>(asObject), static_cast<Tagged*>(&m));
        EXPECT_EQ(objectCast<GameObject>(asObject), nullptr);
        EXPECT_EQ(objectCast<GameObject>(static_cast<Object*>(mixed)), mixed);
        EXPECT_EQ(objectCast<Component>(static_cast<Object*>(nullptr)), nullptr);
    }
}

TEST_F(LifecycleTest, WorldPositionThroughParents) {
    GameObject* parent = create("P");
    parent->transform().localPosition = {1, 2, 0};
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = create("C", &parent->transform());
    child->transform().localPosition = {1, 0, 0};
    // Scale comes before the offset: x is 1 + 2 * 1 = 3 and y is 2 + 2 * 0 = 2.
    EXPECT_EQ(child->transform().position(), (Vec3{3, 2, 0}));
    // The way back divides by the parent's scale: (5 - 1) / 2 = 2 and (6 - 2) / 2 = 2.
    child->transform().setPosition({5, 6, 0});
    EXPECT_EQ(child->transform().localPosition, (Vec3{2, 2, 0}));
    // With true the world position is kept when the parent is taken away, so the local position
    // has to change.
    child->transform().setParent(nullptr, true);
    EXPECT_EQ(child->transform().position(), (Vec3{5, 6, 0}));
}

// A component made and then deactivated or disabled before its first frame starts once, in the
// frame after it is active and enabled again, however long it waited.
TEST_F(LifecycleTest, WorldPositionsAreTheLibrarysToTheBitAtEveryRotation) {
    // The same rotation worked out with the library's cosine and sine; compared bit for bit, so
    // that a zero of the wrong sign shows.
    auto bits = [](Vec3 v) { return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)}; };
    const float kRad = 3.14159265358979323846f / 180.0f;
    const Vec3 offset{1, 2, 3}, scale{2, 3, 1};
    // Besides ordinary angles the list has both zeros, a value too small for a normal float, and
    // 180, whose sine in radians does not come out as exactly zero.
    for (float degrees : {0.0f, -0.0f, 90.0f, -33.3f, 1e-41f, 180.0f}) {
        SCOPED_TRACE(degrees);
        GameObject* parent = create("P");
        parent->transform().localPosition = offset;
        parent->transform().localRotationZ = degrees;
        parent->transform().localScale = scale;
        GameObject* child = create("C", &parent->transform());
        for (Vec3 local : {Vec3{-0.0f, 0.0f, -0.0f}, Vec3{0.0f, -0.0f, 0.0f}, Vec3{1.5f, -2.25f, 0.5f}}) {
            child->transform().localPosition = local;
            volatile float angle = degrees * kRad;  // the library's, not the compiler's folding
            const float c = std::cos(angle), s = std::sin(angle);
            // Scale, then rotation about z, then offset. The order of operations matters because
            // the results are compared to the bit. At 0 degrees the local (1.5, -2.25, 0.5) scales
            // to (3, -6.75, 0.5) and lands at (4, -4.75, 3.5).
            const Vec3 sc{local.x * scale.x, local.y * scale.y, local.z * scale.z};
            const Vec3 world{sc.x * c - sc.y * s + offset.x, sc.x * s + sc.y * c + offset.y, sc.z + offset.z};
            EXPECT_EQ(bits(child->transform().position()), bits(world));
            volatile float back = -degrees * kRad;
            const float ci = std::cos(back), si = std::sin(back);
            // The inverse undoes the steps in reverse: subtract the offset, turn by the negative
            // angle, divide by the scale. The expectation is this result and not the original
            // local, since rounding on the way there and back may change the last bits.
            const Vec3 d = world - offset;
            const Vec3 r{d.x * ci - d.y * si, d.x * si + d.y * ci, d.z};
            child->transform().setPosition(world);
            EXPECT_EQ(bits(child->transform().localPosition), bits(Vec3{r.x / scale.x, r.y / scale.y, r.z / scale.z}));
        }
        // Takes the child along, so each rotation starts with a new pair.
        destroy(parent);
        app.step();
    }
}

TEST_F(LifecycleTest, AStartPutOffByDeactivationOrDisablingComesOnceWhenBack) {
    for (bool viaObject : {true, false}) {
        SCOPED_TRACE(viaObject ? "object deactivated" : "component disabled");
        GameObject* g = create("G");
        auto& p = g->add<Probe>("p");
        // Both ways hold back the start before any frame has run: one through the object, the
        // other through the component alone.
        if (viaObject) g->setActive(false);
        else p.setEnabled(false);
        app.step(3);
        // Drops the notes of the waiting time, so the count below covers only the frames after the
        // return.
        take();
        if (viaObject) g->setActive(true);
        else p.setEnabled(true);
        app.step(3);
        auto log = take();
        // Over three frames the count tells a start that was lost (0) from one that is repeated
        // (more than 1).
        EXPECT_EQ(std::count(log.begin(), log.end(), "p.start"), 1);
        destroy(g);
        app.step();
        take();
    }
}
