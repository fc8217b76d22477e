#pragma once
// A visit of a real city scene on a new game: the intro panel and the chief's guide already seen
// (a test of them clears the marks), the scene's pop-ups and dialogs waited for by frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/town/City.hpp"
#include "game/town/CityScene.hpp"
#include "game/world/Character.hpp"

struct CityFixture : ::testing::Test {
    eng::TestApp app;
    GameData* gd = nullptr;

    void SetUp() override {
        GameData::reset();
        gd = GameData::Instance;
        UserPref::set("Basic_UI_Intro", 1);
        gd->setTutorialTriggered(CityScene::TUTORIAL_CHIEF_KEY);
    }
    CityScene* enter(int n) {
        app.loadScene("City" + std::to_string(n) + "Scene");
        app.step(3);
        return CityScene::Instance;
    }
    CityPtr city(int n) const { return gd->getCity(static_cast<MapZoneType>(n)); }
    // A dialog asked for has loaded and finished sliding in.
    template <class D>
    D* opened(eng::Ref<D>& field) {
        app.runUntil([&] { return field && field->isVisible() && !field->isAnimating(); }, 2.0);
        return field && field->isVisible() ? field.get() : nullptr;
    }
    bool alertUp(BaseScene* s) {
        return app.runUntil([&] { return s->isShowingAlert() && !s->alertDlg->bAnimating; }, 2.0);
    }
    bool confirmUp(BaseScene* s) {
        return app.runUntil([&] { return s->isShowingConfirm() && !s->confirmDlg->bAnimating; }, 2.0);
    }
    static std::string descOf(const MyAlertDialog* d) {
        const eng::Text* t = d && d->desc ? d->desc->get<eng::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    // The shown alert's text, closed after reading; empty when none came up.
    std::string takeAlert(BaseScene* s) {
        if (!alertUp(s)) return {};
        std::string text = descOf(s->alertDlg.get());
        s->alertDlg->doOkay();
        app.advance(0.5);
        return text;
    }
    static std::string popupText(const std::string& key) { return MyScene::popupText(key); }
    // The growl shown within a second, or empty.
    std::string growlText(BaseScene* s) {
        app.runUntil([&] { return s->growlDlg && s->growlDlg->gameObject().activeSelf(); }, 1.0);
        const GrowlMessage* g = s->growlDlg.get();
        const eng::Text* t = g && g->textObj ? g->textObj->get<eng::Text>() : nullptr;
        std::string text = t && g->gameObject().activeSelf() ? t->text : std::string();
        return text;
    }
    static Character* character(CityScene* s, const std::string& name) {
        eng::Transform* t = s && s->characterLayer ? s->characterLayer->find(name) : nullptr;
        return t ? t->gameObject().get<Character>() : nullptr;
    }
};
