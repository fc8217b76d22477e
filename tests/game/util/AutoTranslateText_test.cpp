/*
 * Checks that text components are translated when they start and that flying rich texts are built
 * from a named template. LocFixture supplies the app, the log and useTerms, which has to install
 * the terms before the step that starts the components. Flying texts arrive through a callback
 * some frames after the request, so the test runs the app until the callback has delivered one.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/TextBehaviours.hpp"
#include "tests/game/core/LocTestSupport.hpp"

namespace {

class TranslatedTexts : public LocFixture {};

TEST_F(TranslatedTexts, TextsTranslateTheirKeyOrTheirOwnContentOnStart) {
    useTerms("en", {{"GREETING", "Hi {[0]}!"}, {"BYE", "Bye"}});
    eng::GameObject* keyed = eng::create("Keyed", nullptr, true);
    keyed->add<eng::Text>();
    auto& t = keyed->add<AutoTranslateText>();
    t.stringKey = "GREETING";
    // The first parameter replaces {[0]}, and the prefix and suffix go around the finished
    // translation: "<" + "Hi Ann!" + ">".
    t.paramArray = {"Ann"};
    t.prefix = "<";
    t.suffix = ">";
    eng::GameObject* own = eng::create("Own");
    own->add<eng::MeshText>().text = "BYE";
    // Without a stringKey the text already on the object serves as the key, so "BYE" becomes
    // "Bye".
    own->add<AutoTranslateText>();
    eng::GameObject* nothing = eng::create("Nothing");
    nothing->add<AutoTranslateText>();
    eng::GameObject* my = eng::create("Mine", nullptr, true);
    auto& mt = my->add<MyText>();
    mt.text = "before";
    mt.stringKey = "BYE";
    app_->step();
    EXPECT_EQ(keyed->get<eng::Text>()->text, "<Hi Ann!>");
    EXPECT_EQ(own->get<eng::MeshText>()->text, "Bye");
    EXPECT_EQ(log_.count(eng::Log::Warning, "cannot get Text or TextMesh component! obj: Nothing (AutoTranslateText)"), 1);
    EXPECT_EQ(mt.text, "Bye");
    // The text from before the translation is kept aside in _orgText.
    EXPECT_EQ(mt._orgText, "before");
}

TEST_F(TranslatedTexts, ARichTextVariantComesFromTheNamedTemplateWithoutAShadow) {
    useTerms("en", {});
    // A Ref is needed here because the object destroys itself later, and the last check must see
    // that.
    eng::Ref<eng::GameObject> made;
    FlyingText::createInstanceWithRichMeshText("FlyingCritical", "<b>120</b>", {1, 1, 0}, 36, eng::Color{1, 0, 0, 1}, 1, 1.5f,
                                               nullptr, true, -9999, [&](eng::GameObject* g) { made = g; });
    app_->runUntil([&] { return bool(made); }, 1);
    ASSERT_TRUE(made);
    auto* m = made->get<eng::MeshText>();
    EXPECT_EQ(m->text, "<b>120</b>");
    EXPECT_EQ(m->fontSize, 36);
    EXPECT_EQ(m->sortingOrder, 32767);
    auto* ft = made->get<FlyingText>();
    EXPECT_TRUE(ft->bTextMesh);
    EXPECT_FALSE(ft->shadow);
    EXPECT_TRUE(made->children().empty());
    // The text lives for the 1.5 s passed in the call, so it is gone after 1.6 s.
    app_->advance(1.6);
    EXPECT_FALSE(made);

    // A template that does not exist makes nothing and never calls back.
    bool called = false;
    FlyingText::createInstanceWithRichMeshText("NoSuchFlyingText", "1", {}, 20, eng::Color::white(), 1, 1, nullptr, false, 0,
                                               [&](eng::GameObject*) { called = true; });
    app_->step(3);
    EXPECT_FALSE(called);
}

}  // namespace
