// A guild job from the board to its reward, as a player does it in the first city: the walk to the
// guild keeper and the board by interaction, a job accepted (the journal button marked), the
// journal from the status bar with the job first and its progress, the progress fed as play feeds
// it, the report at the board with the reward and reputation pop-ups; then the profile from the
// player button, the achievements from it with a reached goal claimed, and the title by the back
// button tapped twice. The board, the journal, the profile and the achievements are each drawn
// offscreen and written as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/AchievementDialog.hpp"
#include "game/screens/AdventurerGuildDialog.hpp"
#include "game/screens/JournalDialog.hpp"
#include "game/screens/PlayerInfoDialog.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Character.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"

using namespace eng;

namespace {

struct GuildVisit {
    TestApp app;
    flows::FramePictures pictures;

    void picture(const std::string& name) { pictures.take("guild_" + name); }
    void tap(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        app.input().tap(MyUtils::getRectArea(g).center());
        app.step(3);
    }
    template <class D>
    D* shown(Ref<D>& field) {
        app.runUntil([&] { return field && field->isVisible() && !field->isAnimating(); }, 3.0);
        return field && field->isVisible() ? field.get() : nullptr;
    }
    static GameObject* child(const GameObject* g, const char* path) {
        Transform* t = g ? g->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static std::string textOf(const GameObject* g) {
        const Text* t = g ? g->get<Text>() : nullptr;
        return t ? t->text : std::string();
    }
    static std::vector<GameObject*> live(const GameObject* parent) {
        std::vector<GameObject*> out;
        if (parent)
            for (const auto& c : parent->children())
                if (!c->goingAway()) out.push_back(c.get());
        return out;
    }
    // The row of the job on the board.
    static GameObject* rowOf(AdventurerGuildDialog* board, const QuestPtr& job) {
        const std::vector<QuestPtr>& jobs = GameData::Instance->guildQuests;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i] == job) return child(board->displayPanel.get(), ("Quest Block " + std::to_string(i + 1)).c_str());
        return nullptr;
    }
    std::vector<std::string> flyingTexts() const {
        std::vector<std::string> out;
        for (Text* t : findAll<Text>(true))
            if (t->gameObject().name() == "FlyingText" && !t->gameObject().goingAway()) out.push_back(t->text);
        return out;
    }
};

// What play does for a job of each kind: kills, captures, materials gathered, winnings.
void feed(const QuestPtr& job) {
    GameData* gd = GameData::Instance;
    switch (job->type) {
        case QuestType::CollectRes: gd->increaseMaterial(job->targetMatType, job->targetNumber); break;
        case QuestType::Hunting:
            for (int i = 0; i < job->targetNumber; ++i)
                if (QuestPtr q = gd->getHuntingQuest(job->targetMonsterType)) q->increaseProgress(1);
            break;
        case QuestType::Capture:
            for (int i = 0; i < job->targetNumber; ++i)
                if (QuestPtr q = gd->getCaptureQuest(job->targetMonsterType)) q->increaseProgress(1);
            break;
        default: gd->incrGuildQuestProgress(job->type, job->targetNumber); break;
    }
}

TEST(GuildJournalFlow, AJobFromTheBoardToItsRewardThenTheProfileTheAchievementsAndTheTitle) {
    GuildVisit v;
    TestApp& app = v.app;
    GameData* gd = flows::newGameCityIntrosSeen();
    gd->increaseStatisticsData(Const::StatisticsType::CAPTURE_MONSTER_COUNT, 12);  // past the first goal
    CityScene* city = flows::enterFirstCity(app);
    ASSERT_NE(city, nullptr);
    Player* player = city->player.get();
    app.step(3);

    // The walk to the guild keeper, and the board by interaction.
    eng::Transform* keeperAt = city->characterLayer->find("Adventurer_Guild_Boss");
    ASSERT_NE(keeperAt, nullptr);
    Character* keeper = keeperAt->gameObject().get<Character>();
    keeper->bMoveRandom = false;
    player->setPosition(keeper->getCenterBottomPos() + Vec2{1.2f, 0});
    app.step(2);
    app.input().keyDown(Key::Left);
    EXPECT_TRUE(app.runUntil([&] { return keeper->isPlayerNearby(); }, 4.0));
    app.input().keyUp(Key::Left);
    app.step(2);
    city->doInteraction();
    AdventurerGuildDialog* board = v.shown(city->adventurerGuildDlg);
    ASSERT_NE(board, nullptr);
    app.advance(0.5);  // every row
    ASSERT_FALSE(gd->guildQuests.empty());  // a new game's jobs
    QuestPtr job = gd->guildQuests[0];
    v.picture("board");
    // The city's one-second tick reaches the visible board.
    const std::string countdown = GuildVisit::textOf(board->lblRemainTime.get());
    app.advance(1.0);
    EXPECT_NE(GuildVisit::textOf(board->lblRemainTime.get()), countdown);

    // Accepted: the journal button is marked.
    v.tap(GuildVisit::child(GuildVisit::rowOf(board, job), "Accept Button"));
    EXPECT_EQ(job->state, QuestState::Accepted);
    GameObject* mark = GuildVisit::child(&city->statusBar->btnJournal->gameObject(), "Attention Symbol");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());

    // The journal from the status bar: the job first, with its progress; the mark is gone.
    board->hide(MyDialog::AnimationMode::Immediately);
    app.step(2);
    v.tap(&city->statusBar->btnJournal->gameObject());
    JournalDialog* book = v.shown(city->journalDlg);
    ASSERT_NE(book, nullptr);
    app.advance(0.3);
    EXPECT_FALSE(mark->activeSelf());
    ASSERT_FALSE(book->dataList.empty());
    EXPECT_EQ(book->dataList[0], job);
    EXPECT_EQ(GuildVisit::textOf(GuildVisit::child(GuildVisit::child(book->displayPanel.get(), "Block 1"), "State")),
              "Progress: 0 / " + std::to_string(job->targetNumber));
    v.picture("journal");
    book->doClose();
    app.advance(0.5);

    // Played to its target, then reported at the board.
    feed(job);
    EXPECT_EQ(job->state, QuestState::Solved);
    const int reputation = gd->reputation;
    // Back to the keeper (the townsfolk around may have come nearer meanwhile).
    EXPECT_TRUE(keeper->interact());
    board = v.shown(city->adventurerGuildDlg);
    ASSERT_NE(board, nullptr);
    app.advance(0.5);
    GameObject* report = GuildVisit::child(GuildVisit::rowOf(board, job), "Report Button");
    ASSERT_TRUE(report && report->activeSelf());
    v.tap(report);
    EXPECT_TRUE(app.runUntil([&] { return city->obtainDlg && city->obtainDlg->isVisible(); }, 2.0));
    EXPECT_EQ(std::count(gd->guildQuests.begin(), gd->guildQuests.end(), job), 0);
    EXPECT_EQ(gd->reputation, reputation + job->getRewardReputation());
    const std::vector<std::string> pops = v.flyingTexts();
    EXPECT_NE(std::find(pops.begin(), pops.end(), "+" + std::to_string(job->getRewardReputation())), pops.end());
    app.advance(0.5);
    city->obtainDlg->doClose();
    EXPECT_TRUE(app.runUntil([&] { return job->state == QuestState::Completed; }, 2.0));
    board->hide(MyDialog::AnimationMode::Immediately);
    app.step(2);

    // The profile from the player button, the achievements from its button, a goal claimed.
    v.tap(&city->statusBar->btnPlayerInfo->gameObject());
    PlayerInfoDialog* profile = v.shown(city->playerInfoDlg);
    ASSERT_NE(profile, nullptr);
    v.picture("profile");
    v.tap(GuildVisit::child(&profile->gameObject(), "Achievements Button"));
    AchievementDialog* grid = v.shown(city->achDlg);
    ASSERT_NE(grid, nullptr);
    app.advance(0.5);
    GameObject* first = GuildVisit::child(grid->displayPanel.get(), "Block 1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(GuildVisit::child(first, "Glowing")->activeSelf());
    v.picture("achievements");
    const int gems = gd->gem;
    v.tap(first);
    EXPECT_EQ(gd->gem, gems + grid->dataList[0]->getRewardByLevel(0));
    EXPECT_EQ(grid->dataList[0]->level, 1);
    ASSERT_TRUE(app.runUntil([&] { return city->isShowingAlert() && !city->alertDlg->bAnimating; }, 2.0));
    city->alertDlg->doOkay();
    app.advance(0.5);
    grid->doClose();
    app.advance(0.5);

    // The back button, tapped twice while the title comes: one change of scene.
    v.tap(&city->statusBar->btnPlayerInfo->gameObject());
    profile = v.shown(city->playerInfoDlg);
    ASSERT_NE(profile, nullptr);
    SceneTransition::instance().coverSeconds = 0.35;
    GameObject* back = GuildVisit::child(&profile->gameObject(), "Back Button");
    ASSERT_NE(back, nullptr);
    const Vec2 at = MyUtils::getRectArea(back).center();
    app.input().tap(at);
    app.step(2);
    app.input().tap(at);
    app.step(2);
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 5.0));
    EXPECT_EQ(app.log().count("target scene: MainScene"), 1);
    EXPECT_EQ(TempData::Instance()->lastSceneName, "City1Scene");

    v.pictures.expectDrawn(4);
}

}  // namespace
