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
    Callback<void()> runtime;
    void visitRefs(const RefVisitor& v) override { v(target); }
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
