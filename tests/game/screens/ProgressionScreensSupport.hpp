#pragma once
// The home scene of a returning player with the static tables and a map-area table (so guild jobs
// find their targets), for the guild board, the journal, the achievements and the profile: what
// they show (live rows, texts, floating numbers) and how a player answers their pop-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/core/GameDataTestSupport.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

namespace progression_screens {

struct HomeWithTables : gamedata_test::SavedStateTest {
    BaseScene* scene = nullptr;

    void SetUp() override {
        SavedStateTest::SetUp();
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        scene = GameManager::getCurrScene();
        ASSERT_TRUE(scene && GameData::Instance);
    }

    GameData& gd() { return *GameData::Instance; }

    // A dialog made from its template in the scene, as the scene's openers make theirs, not shown.
    template <class D>
    D* make(const char* templateName) {
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(templateName));
        EXPECT_NE(proto, nullptr) << templateName;
        if (!proto) return nullptr;
        eng::GameObject* obj = eng::instantiate(*proto, scene->UICanvas.get(), false);
        D* dlg = obj->get<D>();
        dlg->scene = scene;
        scene->setupDialog(dlg);
        return dlg;
    }

    // Shows and lets the slide and every row settle.
    void settle(double seconds = 1.0) { app.advance(seconds); }

    static QuestPtr job(QuestType type, QuestState state, int reputation = 10, float factor = 1.0f) {
        QuestPtr q = Quest::getInstance(type);
        q->state = state;
        q->reputation = reputation;
        q->diffcultyFactor = factor;
        q->targetNumber = 4;
        return q;
    }

    static std::vector<eng::GameObject*> liveChildren(const eng::GameObject* container) {
        return monster_screens::HomeFixture::blocksIn(container);
    }
    static std::string textOf(const eng::GameObject* g) { return monster_screens::HomeFixture::textOf(g); }
    static std::string childText(const eng::GameObject* g, const char* path) {
        return textOf(g ? g->transform().find(path) ? &g->transform().find(path)->gameObject() : nullptr : nullptr);
    }
    static bool childShown(const eng::GameObject* g, const char* path) {
        eng::Transform* t = g ? g->transform().find(path) : nullptr;
        return t && t->gameObject().activeSelf();
    }
    // The texts of the floating numbers now rising.
    static std::vector<std::string> flyingTexts() {
        std::vector<std::string> out;
        for (eng::Text* t : eng::findAll<eng::Text>(true))
            if (t->gameObject().name() == "FlyingText" && !t->gameObject().goingAway()) out.push_back(t->text);
        return out;
    }
    std::string alertText() const {
        return scene->isShowingAlert() ? textOf(scene->alertDlg->desc.get()) : std::string("<no alert>");
    }
    static std::string popup(const char* key, const TextArgs& args = {}) {
        return MyUtils::getString(key, args).value_or(key);
    }

    // The journal button's attention mark on the status bar (none without one).
    eng::GameObject* journalMark() const {
        eng::Transform* t = scene->statusBar && scene->statusBar->btnJournal
                                ? scene->statusBar->btnJournal->gameObject().transform().find("Attention Symbol")
                                : nullptr;
        return t ? &t->gameObject() : nullptr;
    }

    // The account the companions purchase asks for.
    static void signInRegistered() {
        UserPref::setUserId(std::string("ann@example.com"));
        UserPref::setToken(std::string("tok-123"));
        UserPref::setVerified(true);
    }
};

}  // namespace progression_screens
