#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {
struct Base : ComponentT<Base> {
    std::vector<std::string> calls;
    void doClose() { calls.push_back("close"); }
    void doPick(int n) { calls.push_back("pick" + std::to_string(n)); }
    ENG_MESSAGES(Base, Component, ENG_MSG(doClose), ENG_MSG(doPick))
};
struct Derived : ComponentT<Derived, Base> {
    void doName(const std::string& s) { calls.push_back("name " + s); }
    void doTarget(GameObject* g) { calls.push_back(g ? "target " + g->name() : "target none"); }
    ENG_MESSAGES(Derived, Base, ENG_MSG(doName), ENG_MSG(doTarget))
};
}  // namespace

TEST(NamedMessages, ResolveThroughTheClassChainWithStrictArguments) {
    TestApp app;
    GameObject* g = create("G");
    auto& d = g->add<Derived>();
    GameObject* other = create("Other");
    EXPECT_EQ(g->sendMessage("doClose"), 1);
    EXPECT_EQ(g->sendMessage("doPick", 3), 1);
    EXPECT_EQ(g->sendMessage("doName", std::string("x")), 1);
    EXPECT_EQ(g->sendMessage("doTarget", Ref<GameObject>(other)), 1);
    EXPECT_EQ(g->sendMessage("doTarget"), 1);
    EXPECT_EQ(g->sendMessage("doMissing"), 0);
    // A wrong argument kind is refused with a warning, never converted by guess.
    EXPECT_EQ(g->sendMessage("doPick", 2.5f), 1);
    EXPECT_EQ(d.calls, (std::vector<std::string>{"close", "pick3", "name x", "target Other", "target none"}));
    EXPECT_TRUE(app.log().contains("expects an argument of kind int", Log::Warning));
}

namespace {
struct Linker : ComponentT<Linker> {
    Ref<GameObject> target;
    Ref<Component> part;
    Callback<void()> runtime;
    void visitRefs(const RefVisitor& v) override {
        v(target);
        v(part);
    }
};
}  // namespace

TEST(Instantiate, CopiesTheTreeAndRemapsInsideReferences) {
    TestApp app;
    auto proto = GameObject::makeDetached("Proto");
    GameObject* outside = create("Outside");
    // Prototypes live outside every scene: no hooks run on them.
    auto& link = proto->add<Linker>();
    link.runtime = [] {};
    EXPECT_FALSE(link.created());
    GameObject* copyA = instantiate(*proto);
    EXPECT_TRUE(copyA->get<Linker>()->created());
    EXPECT_FALSE(copyA->get<Linker>()->runtime);
    EXPECT_TRUE(link.runtime);

    // Inside refs follow the copy, outside refs stay.
    GameObject* liveProto = create("LiveProto");
    GameObject* inner = create("Inner", &liveProto->transform());
    auto& l1 = liveProto->add<Linker>();
    l1.target = inner;
    auto& l2 = inner->add<Linker>();
    l2.target = outside;
    GameObject* copy = instantiate(*liveProto);
    EXPECT_EQ(copy->get<Linker>()->target.get(), copy->child("Inner"));
    EXPECT_EQ(copy->child("Inner")->get<Linker>()->target.get(), outside);
    EXPECT_NE(copy->child("Inner"), inner);
}

// Each reference of a copy goes to the copy of what it named when that lies in the copied tree,
// and stays otherwise, whatever was copied before: a copy of the copy, a copy of another tree
// naming the first one's originals.
TEST(Instantiate, AReferenceFollowsOnlyIntoTheTreeCopiedThisTime) {
    TestApp app;
    GameObject* outside = create("Outside");
    GameObject* gone = create("Gone");
    const Ref<GameObject> goneRef(gone);
    const Ref<Component> gonePart(&gone->transform());
    // Root -> Child, each with a Linker; the root's Linker names what a case says.
    GameObject* root = create("Root");
    GameObject* child = create("Child", &root->transform());
    Linker& rootLink = root->add<Linker>();
    Linker& childLink = child->add<Linker>();
    childLink.target = root;
    childLink.part = &rootLink;
    destroy(gone);
    app.step();
    struct Case {
        const char* what;
        Ref<GameObject> target;
        Ref<Component> part;
        // Where the copy's references should lead, given the copy (nullptr: to nothing).
        std::function<GameObject*(GameObject&)> wantTarget;
        std::function<Component*(GameObject&)> wantPart;
    };
    const std::vector<Case> cases = {
        {"its own root and a child's component", root, &childLink, [](GameObject& c) { return &c; },
         [](GameObject& c) { return c.child("Child")->get<Linker>(); }},
        {"a child and its transform", child, &child->transform(), [](GameObject& c) { return c.child("Child"); },
         [](GameObject& c) { return &c.child("Child")->transform(); }},
        {"an object outside and its transform", outside, &outside->transform(), [outside](GameObject&) { return outside; },
         [outside](GameObject&) { return &outside->transform(); }},
        {"something gone", goneRef, gonePart, [](GameObject&) { return nullptr; }, [](GameObject&) { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rootLink.target = c.target;
        rootLink.part = c.part;
        GameObject* copy = instantiate(*root);
        Linker* link = copy->get<Linker>();
        EXPECT_EQ(link->target.get(), c.wantTarget(*copy));
        EXPECT_EQ(link->part.get(), c.wantPart(*copy));
        // The child's references into the tree follow the copy too.
        Linker* copiedChild = copy->child("Child")->get<Linker>();
        EXPECT_EQ(copiedChild->target.get(), copy);
        EXPECT_EQ(copiedChild->part.get(), link);

        // A copy of the copy leads into itself, not into the copy or the original.
        GameObject* again = instantiate(*copy);
        EXPECT_EQ(again->child("Child")->get<Linker>()->target.get(), again);
        EXPECT_EQ(again->child("Child")->get<Linker>()->part.get(), again->get<Linker>());
        if (c.target == root) {
            EXPECT_EQ(again->get<Linker>()->target.get(), again);
        }

        // A tree naming the originals copied above, from outside them, keeps naming them.
        GameObject* other = create("Other");
        Linker& otherLink = other->add<Linker>();
        otherLink.target = root;
        otherLink.part = &childLink;
        GameObject* otherCopy = instantiate(*other);
        EXPECT_EQ(otherCopy->get<Linker>()->target.get(), root);
        EXPECT_EQ(otherCopy->get<Linker>()->part.get(), &childLink);
    }
}
