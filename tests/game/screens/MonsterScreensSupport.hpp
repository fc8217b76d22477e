#pragma once
// The home scene with a saved state to arrange: owned monsters by status, a real battle actor
// around a record, and the pointer moves a player makes on the team manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/BattleTemplates.hpp"
#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

namespace monster_screens {

struct HomeFixture {
    eng::TestApp app;
    BaseScene* scene = nullptr;
    std::vector<eng::Ref<MonsterSprite>> actors;

    HomeFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        scene = GameManager::getCurrScene();
        EXPECT_TRUE(scene && GameData::Instance);
        if (GameData::Instance) GameData::Instance->monsters.clear();
    }

    static MonsterPtr own(MonsterStatus status, MonsterType type = MonsterType::Treant, int level = 3) {
        MonsterPtr m = Monster::getInstance(type, level);
        m->status = status;
        GameData::Instance->monsters.push_back(m);
        return m;
    }

    // A real battle actor of the record, as the sheet shows in battle.
    MonsterSprite* actorFor(MonsterPtr m) {
        eng::GameObject* go = eng::instantiate(*BattleTemplates::buildMonsterSprite(), nullptr);
        auto* ms = go->get<MonsterSprite>();
        ms->init(std::move(m));
        actors.emplace_back(ms);
        return ms;
    }

    MonsterListDialog* openList(MonsterListDialog::Mode mode) {
        scene->showMonsterList(mode);
        app.advance(1.0);  // the template, the slide and every block
        return scene->monsterListDlg.get();
    }

    // Live children of a container, in order.
    static std::vector<eng::GameObject*> blocksIn(const eng::GameObject* container) {
        std::vector<eng::GameObject*> out;
        if (!container) return out;
        for (const auto& c : container->children())
            if (!c->goingAway()) out.push_back(c.get());
        return out;
    }
    static std::vector<eng::GameObject*> activeBlocks(const MonsterListDialog* d) {
        return blocksIn(MyUtils::getChild(d->activePanel.get(), "Container"));
    }
    static std::vector<eng::GameObject*> standbyBlocks(const MonsterListDialog* d) { return blocksIn(d->displayPanel.get()); }

    static eng::Vec2 centreOf(const eng::GameObject* g) { return MyUtils::getRectArea(g).center(); }
    static std::string textOf(const eng::GameObject* g) {
        const eng::Text* t = g ? g->get<eng::Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }

    // The player presses, moves over frames (holding past the pick-up delay) and releases.
    void dragPointer(eng::Vec2 from, eng::Vec2 to, int frames = 12) {
        app.input().press(from);
        app.step(1);
        for (int i = 1; i <= frames; ++i) {
            app.input().move(from + (to - from) * (float(i) / float(frames)));
            app.step(1);
        }
        app.input().release(to);
        app.step(1);
    }
    void tapPointer(eng::Vec2 at) {
        app.input().press(at);
        app.step(1);
        app.input().release(at);
        app.step(1);
    }
};

}  // namespace monster_screens
