/*
 * Checks how templates are requested, delivered and copied. The fixture registers one template
 * that builds and one whose builder returns nothing, and it resets two counters that tell the
 * building of a prototype from the creation of live components. Requests are answered through
 * callbacks while a test steps the frames by hand, so it can pin down the frame in which an answer
 * comes.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"

using namespace eng;

namespace {

// Globals, because the plain builder function and the component hook have no fixture to write to.
// They outlive a test, hence the reset in SetUp.
int g_created = 0;
int g_builds = 0;

struct Marker : ComponentT<Marker> {
    Ref<GameObject> part;
    int value = 0;
    void onCreate() override { ++g_created; }
    // Reports part to the engine. The copying test depends on this reference leading to the copy's
    // own child and not back to the prototype's.
    void visitRefs(const RefVisitor& v) override { v(part); }
};

const char* kKey = "Assets/templates/Common/Probe.template";

// Builds the tree outside any scene. The value 42 differs from Marker's default of 0, so a copy
// with a freshly made component instead of a copied one would be noticed.
std::unique_ptr<GameObject> buildProbe() {
    ++g_builds;
    auto root = GameObject::makeDetached("Probe");
    GameObject* part = create("Part", &root->transform());
    part->add<SpriteRenderer>().sortingOrder = 7;
    auto& m = root->add<Marker>();
    m.part = part;
    m.value = 42;
    return root;
}

// Records the answer to a request. The starting values, Failed and -1, cannot pass for a success
// that never came, and calls exposes an answer given twice. The callback keeps a pointer to this
// object, so it must stay in place until the answer has arrived.
struct Arrival {
    int calls = 0;
    LoadStatus status = LoadStatus::Failed;
    const GameObject* proto = nullptr;
    int64_t frame = -1;
    auto callback() {
        return [this](LoadStatus s, const GameObject* p) {
            ++calls;
            status = s;
            proto = p;
            frame = app_frame();
        };
    }
    static int64_t app_frame();
};

struct AddressablesTemplates : ::testing::Test {
    TestApp app;
    void SetUp() override {
        g_created = 0;
        g_builds = 0;
        TemplateRegistry::add(kKey, buildProbe);
        // A registered key whose builder returns null is answered with NoAsset, while an
        // unregistered key is answered with Failed.
        TemplateRegistry::add("Assets/templates/Empty.template", [] { return std::unique_ptr<GameObject>(); });
    }
};

int64_t Arrival::app_frame() { return Time::frameCount(); }

TEST_F(AddressablesTemplates, ArrivesInTheNextFrameNeverInsideTheCall) {
    Arrival a;
    Addressables::loadTemplate(kKey, a.callback());
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(Addressables::pendingCount(), 1u);
    app.step();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.status, LoadStatus::Ok);
    ASSERT_NE(a.proto, nullptr);
    EXPECT_EQ(a.proto->name(), "Probe");
    // The prototype stays outside every scene: no hook ran on it.
    EXPECT_FALSE(a.proto->live());
    EXPECT_EQ(g_created, 0);

    // Already loaded: still never inside the call.
    Arrival b;
    Addressables::loadTemplate(kKey, b.callback());
    EXPECT_EQ(b.calls, 0);
    app.step();
    // The same pointer and a single build: later requests share the first prototype.
    EXPECT_EQ(b.proto, a.proto);
    EXPECT_EQ(g_builds, 1);
}

// A request made by a component during its frame hook completes one frame later.
struct Requester : ComponentT<Requester> {
    Arrival* arrival = nullptr;
    int64_t askedFrame = -1;
    void onFrame() override {
        // Asks once; further frames would otherwise overwrite askedFrame and send more requests.
        if (askedFrame >= 0) return;
        askedFrame = Time::frameCount();
        Addressables::loadTemplate(kKey, arrival->callback());
        // Frame hooks run before the async phase, and still nothing arrives in this frame.
    }
};

TEST_F(AddressablesTemplates, ARequestDuringAFrameCompletesInTheNext) {
    Arrival a;
    auto& asker = create("Asker")->add<Requester>();
    asker.arrival = &a;
    app.step();
    // After a step the frame count still names the frame just run, so the request was made in it.
    ASSERT_EQ(asker.askedFrame, Time::frameCount());
    EXPECT_EQ(a.calls, 0);
    app.step();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.frame, asker.askedFrame + 1);
}

TEST_F(AddressablesTemplates, LatencyOrderAndRequestsFromCallbacks) {
    // With a latency of 3, two steps bring nothing and the third brings all three answers, in the
    // order of the requests although their outcomes differ.
    Addressables::setLatencyFrames(3);
    std::vector<std::string> order;
    for (const char* k : {kKey, "Assets/templates/Unknown.template", "Assets/templates/Empty.template"})
        Addressables::loadTemplate(k, [&order, k](LoadStatus s, const GameObject* p) {
            // The trailing "+" marks a prototype that is not null, so the expected list also
            // checks that the two unsuccessful answers carry none.
            order.push_back(std::string(k) + (s == LoadStatus::Ok ? ":ok" : s == LoadStatus::NoAsset ? ":none" : ":failed") +
                            (p ? "+" : ""));
        });
    app.step(2);
    EXPECT_TRUE(order.empty());
    app.step();
    EXPECT_EQ(order, (std::vector<std::string>{std::string(kKey) + ":ok+", "Assets/templates/Unknown.template:failed",
                                               "Assets/templates/Empty.template:none"}));

    // With no latency a request from inside a completion still waits for the next frame.
    Addressables::setLatencyFrames(0);
    // Counts only the nested request: 0 after the step that answers the outer one, 1 after the
    // next.
    int inner = 0;
    Addressables::loadTemplate(kKey, [&](LoadStatus, const GameObject*) {
        Addressables::loadTemplate(kKey, [&](LoadStatus, const GameObject*) { ++inner; });
    });
    app.step();
    EXPECT_EQ(inner, 0);
    app.step();
    EXPECT_EQ(inner, 1);
}

TEST_F(AddressablesTemplates, InstantiatingCopiesThePrototype) {
    // The synchronous way needs no frame step; the prototype is there when the call returns.
    const GameObject* proto = Resources::templateSync(kKey);
    ASSERT_NE(proto, nullptr);
    GameObject* a = instantiate(*proto);
    GameObject* b = instantiate(*proto);
    // One creation for each copy and none for the prototype.
    EXPECT_EQ(g_created, 2);
    EXPECT_NE(a, b);
    for (GameObject* g : {a, b}) {
        EXPECT_TRUE(g->live());
        auto* m = g->get<Marker>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->value, 42);
        // The reference inside the tree points into the copy.
        EXPECT_EQ(m->part.get(), g->child("Part"));
        ASSERT_NE(g->child("Part"), nullptr);
        EXPECT_EQ(g->child("Part")->get<SpriteRenderer>()->sortingOrder, 7);
    }
    // Changing a copy leaves the prototype alone.
    a->get<Marker>()->value = 1;
    EXPECT_EQ(proto->get<Marker>()->value, 42);
    // Neither copying nor changing a copy replaces the stored prototype, and an unknown key gives
    // null.
    EXPECT_EQ(Resources::templateSync(kKey), proto);
    EXPECT_EQ(Resources::templateSync("templates/Missing"), nullptr);
}

}  // namespace
