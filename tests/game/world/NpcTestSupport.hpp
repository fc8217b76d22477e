#pragma once
// A world map with the player for the tests of characters the player talks to: characters made
// from the villager template beside the player, each with its own guid, and the conversation
// player, the card duel and the dialogs the characters open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/screens/CardGameProcessor.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapObject.hpp"
#include "game/world/Player.hpp"
#include "tests/game/progression/StorySupport.hpp"

// Seeds the generator so that a character's next event roll (10 %) succeeds and its goods roll
// (1 %) fails, so that its event offers a job; false when no seed below 500 does.
inline bool seedForAJobOffer() {
    for (uint64_t s = 1; s < 500; ++s) {
        eng::Random::seed(s);
        if (!MyUtils::chance(10) || MyUtils::chance(1)) continue;
        eng::Random::seed(s);
        return true;
    }
    return false;
}

struct NpcFixture : ::testing::Test {
    eng::TestApp app;
    std::vector<std::string> sounds;
    NpcFixture() {
        app.loadScene("Map1Scene");
        app.step(3);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    ~NpcFixture() override { SoundManager::setListener({}); }

    static BaseScene& scene() { return *GameManager::getCurrScene(); }
    static Player& player() { return *scene().player; }
    static GameData& gd() { return *GameData::Instance; }
    static TempData& td() { return *TempData::Instance(); }
    static StoryProcessor* story() { return scene().storyProcessor.get(); }
    // Template loads and delayed calls land in a later frame.
    void settle(int frames = 3) { app.step(frames); }

    // A villager from its template beside the player (after its start), with a guid of its own.
    Character& npc(const std::function<void(Character&)>& setUp = {}, eng::Vec2 offset = {0.4f, 0}) {
        eng::GameObject* g = eng::instantiate(*eng::TemplateRegistry::get(MyUtils::templateKey("Villager")),
                                              scene().characterLayer.get());
        g->setName("Test Villager " + std::to_string(++made_));
        Character& c = *g->get<Character>();
        c.guid = map_objects::freshGuid();
        c.bMoveRandom = false;
        c.bDetectPlayer = false;
        c.setPosition(player().getCenterBottomPos() + offset + eng::Vec2{0, 0.05f});
        if (setUp) setUp(c);
        app.step();
        return c;
    }
    std::string typed(Character& c) {
        const eng::GameObject* msg = c.getMessageObject();
        const TextTyper* t = msg ? msg->get<TextTyper>() : nullptr;
        return t ? t->fullText() : std::string();
    }
    static std::string charText(const std::string& key) { return LocalizationManager::getString("Character/" + key); }
    bool heard(const std::string& name) const {
        for (const auto& s : sounds)
            if (s == name) return true;
        return false;
    }
    // The lines of the running conversation (empty when none runs; "<quiz>" for a quiz).
    static std::vector<std::string> storyLines() {
        StoryProcessor* sp = story();
        if (!sp || !sp->isShowing()) return {};
        if (sp->bQuestionMode) return {"<quiz>"};
        return sp->msgKeyList;
    }
    // Taps through the running conversation to its end.
    void endStory() { ASSERT_TRUE(storytest::tapThrough(app)); }
    // Taps until the response panel asks, then accepts or declines, then taps to the end.
    void answerOffer(bool bAccept) {
        ASSERT_TRUE(storytest::tapUntil(app, [] { return storytest::panelAsks(story()); }, 30) ||
                    storytest::panelAsks(story()));
        if (bAccept) story()->doAccept();
        else story()->doDeny();
        app.step();
        if (!story()->bQuestionMode) endStory();
    }
    // Answers every question of the running quiz right, then taps to its end.
    void answerQuizRight() {
        for (int i = 0; i < 80 && story() && story()->isShowing(); ++i) {
            StoryProcessor* sp = story();
            if (sp->answerPanel && sp->answerPanel->activeSelf() && size_t(sp->currIndex) < sp->answerList.size()) {
                ASSERT_GE(sp->answerList[size_t(sp->currIndex)], 0) << "a question nobody can answer";
                sp->doAnswer(sp->answerList[size_t(sp->currIndex)]);
                app.step();
                continue;
            }
            storytest::tap(app);
        }
        ASSERT_FALSE(story()->isShowing());
    }

private:
    int made_ = 0;
};
