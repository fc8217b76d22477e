#pragma once
// A scene controller over a screen canvas named "UICanvas", its masks already arrived, and small
// helpers to find what the scene made.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"
#include "engine/ui/text.hpp"
#include "game/scene/MyScene.hpp"
#include "tests/engine/ui_test_support.hpp"

struct PopupSceneFixture {
    eng::TestApp app;
    eng::GameObject* canvas = nullptr;
    MyScene* scene = nullptr;

    explicit PopupSceneFixture(eng::TestOptions opt = {}, bool waitForMasks = true) : app(opt) {
        canvas = uitest::canvas("UICanvas");
        eng::GameObject* ctl = eng::create("The Scene Controller");
        ctl->setActive(false);
        scene = &ctl->add<MyScene>();
        scene->UICanvas = &canvas->transform();
        ctl->setActive(true);  // creation requests the two masks
        if (waitForMasks) app.step(2);
    }

    // Terms of the current language, so that lookups have something to find.
    static void useTerms(eng::LocalizationTable::Terms terms) {
        eng::LocalizationTable::instance().setTerms("en", std::move(terms));
        eng::LocalizationTable::instance().setLanguage("en");
    }

    template <class T>
    static int countLive() {
        return uitest::countLive<T>();
    }

    static std::string textOf(const eng::GameObject* g) {
        const eng::Text* t = g ? g->get<eng::Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }

    static int siblingOf(const eng::GameObject* g) { return g ? g->transform().siblingIndex() : -1; }
};
