// A villager's quest played as a player plays it, drawn by the SDL code offscreen: from the title
// onto the first world map, a walk to the villager, the interact button, the typed lines tapped
// through, the quest accepted with the pointer on the response panel, then solved and completed:
// its completion lines, the reward pop-up closed by a tap on its mask, the coins flying into the
// status bar; and a newly gained monster presented with its stars and clicked through. The frames
// of the conversation while it types, of the reward pop-up and of the stars are written as
// pictures and checked for their panel and their text.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {

BaseScene* scene() { return GameManager::getCurrScene(); }
Player* player() { return scene() ? scene()->player.get() : nullptr; }
StoryProcessor* story() { return scene() ? scene()->storyProcessor.get() : nullptr; }

// The middle of an interface object on the screen.
Vec2 centreOf(const GameObject* g) { return MyUtils::getRectArea(g).center(); }

struct Picture {
    SdlFrame& frame;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // Reads the frame drawn last and writes it as a picture with the game's frame writer.
    bool take(const std::string& name) {
        const std::string path = ::testing::TempDir() + name;
        return frame.readRgba(rgba, w, h) && frame.writeLastFrame(path) && std::filesystem::file_size(path) > 0;
    }
    // The colour at a screen point (y up).
    std::array<int, 3> at(Vec2 p) const {
        const size_t i = (size_t(h - 1 - int(p.y)) * size_t(w) + size_t(int(p.x))) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// Every text drawn in the last frame, at 12 screen pixels or more.
std::vector<std::string> drawnTexts() {
    std::vector<std::string> out;
    for (const DrawItem& item : RenderSystem::lastList().items) {
        const auto* t = std::get_if<TextCmd>(&item.cmd);
        if (!t) continue;
        std::string all;
        for (const TextLine& line : t->laid.lines)
            for (const TextRun& run : line.runs)
                if (float(run.size) * t->scale >= 12) all += run.text;
        if (!all.empty()) out.push_back(all);
    }
    return out;
}

bool drawn(const std::string& text) {
    for (const std::string& s : drawnTexts())
        if (s.find(text) != std::string::npos) return true;
    return false;
}

// A tap of the pointer in the middle of the screen, past the moment in which taps are ignored.
void tapScreen(TestApp& app) {
    app.advance(0.12);
    app.input().tap({568, 320});
    app.step();
}

// Taps until the conversation has ended; false when it goes on after 40 taps.
bool tapThroughConversation(TestApp& app) {
    for (int i = 0; i < 40 && story() && story()->isShowing(); ++i) tapScreen(app);
    return story() && !story()->isShowing();
}

}  // namespace

TEST(StoryFlow, AVillagersQuestFromTheFirstWordToItsRewardAndANewMonstersPresentation) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    std::unique_ptr<SdlFrame> frame = SdlFrame::offscreen();
    ASSERT_TRUE(frame);
    RenderSystem::setRenderer(frame.get());
    frame->installAsFrameReader();
    Picture picture{*frame};
    std::vector<std::string> sounds;
    SoundManager::setListener([&](const std::string& name, bool) { sounds.push_back(name); });
    auto heard = [&](const std::string& name) { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); };

    // ---- from the title down through the home's door and the town onto the first world map
    UserPref::setLanguageCode("en");
    homeSeenBefore();
    ASSERT_TRUE(flows::playFromTitle(app));
    ASSERT_TRUE(app.runUntil([&] { return player() != nullptr; }, 1.0));
    TempData::Instance()->bDisableMeetEnemy = true;
    ASSERT_TRUE(flows::worldMapFromHome(app));
    app.step(30);  // the camera settles on the player

    // ---- a walk to the villager, by a tap beside her on the map
    GameObject* annObj = findActive("Villager Ann");
    ASSERT_NE(annObj, nullptr);
    Character* ann = annObj->get<Character>();
    ann->bMoveRandom = false;
    ann->stop(true);
    const Vec2 beside = ann->getCenterBottomPos() + Vec2{0.35f, 0};
    const Vec3 px = Camera::main()->worldToScreen({beside.x, beside.y, 0});
    app.input().tap({px.x, px.y});
    ASSERT_TRUE(app.runUntil([&] { return ann->isPlayerNearby() && !player()->bMoving; }, 8.0))
        << "the player stopped at " << player()->getCenterBottomPos().x << ", " << player()->getCenterBottomPos().y;

    // ---- the interact button: she answers; her quest (which the characters' quest code binds and
    // offers) is the story quest of the lost lamb.
    ASSERT_TRUE(scene()->btnInteract);
    app.input().tap(centreOf(&scene()->btnInteract->gameObject()));
    app.step();
    EXPECT_EQ(player()->interactingChar.get(), ann);
    QuestPtr quest = Quest::getInstance(std::string("Q_Lost_Lamb"));
    ASSERT_TRUE(quest);
    quest->owner = ann;
    ann->quest = quest;
    ASSERT_TRUE(scene()->processQuest(ann, quest.get()));
    EXPECT_TRUE(scene()->isPaused());
    app.step(4);

    // The first line types: her panel, the partial line in her dialogue box.
    ASSERT_TRUE(story() && story()->isShowing());
    const std::string firstLine = MyUtils::getStringWithTagDetection("S_QUEST_Q_LOST_LAMB_MSG_1").value_or("");
    ASSERT_FALSE(firstLine.empty());
    EXPECT_TRUE(story()->bSpeaking);
    const std::string typedSoFar = story()->tt2->textComp->text;
    ASSERT_FALSE(typedSoFar.empty());
    ASSERT_LT(typedSoFar.size(), firstLine.size()) << "still typing";
    app.step();  // drawn
    ASSERT_TRUE(picture.take("story_typing.png"));
    GameObject* box = story()->rightCharObj->child("Dialogue");
    const Rect boxRect = MyUtils::getRectArea(box);
    const Vec2 inBox{boxRect.x + boxRect.width - 8, boxRect.y + 8};
    const Vec2 outside{boxRect.x + boxRect.width / 2, boxRect.y + boxRect.height + 40};
    EXPECT_NE(picture.at(inBox), picture.at(outside)) << "the dialogue box is drawn";
    EXPECT_GT(picture.at(inBox)[2], picture.at(inBox)[0]) << "in its dark blue";
    bool partial = false;
    for (const std::string& s : drawnTexts())
        if (!s.empty() && firstLine.rfind(s, 0) == 0 && s.size() < firstLine.size()) partial = true;
    EXPECT_TRUE(partial) << "the line is drawn part typed";

    // ---- tapped through to the response panel, accepted with the pointer
    for (int i = 0; i < 10 && !story()->respPanel->activeSelf(); ++i) tapScreen(app);
    ASSERT_TRUE(story()->respPanel->activeSelf());
    app.advance(1.1);  // faded in
    app.input().tap(centreOf(story()->btnAccept.get()));
    app.step();
    EXPECT_EQ(quest->state, QuestState::Accepted);
    EXPECT_EQ(GameData::Instance->getQuest("Q_Lost_Lamb"), quest) << "recorded";
    EXPECT_TRUE(TempData::Instance()->bShowingAttentionOnJoural);
    ASSERT_TRUE(scene()->statusBar && scene()->statusBar->btnJournal);
    const GameObject* mark = scene()->statusBar->btnJournal->gameObject().child("Attention Symbol");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf()) << "the journal is marked";
    EXPECT_EQ(story()->tt2->message, MyUtils::getStringWithTagDetection("S_QUEST_Q_LOST_LAMB_ACCEPT_1").value_or(""));
    ASSERT_TRUE(tapThroughConversation(app));
    EXPECT_FALSE(scene()->isPaused());

    // ---- solved (the lamb found), then completed with her: the completion lines, the reward
    quest->solve(false);
    app.step(2);
    ASSERT_TRUE(tapThroughConversation(app));
    EXPECT_EQ(quest->state, QuestState::Solved);
    const int money = GameData::Instance->money;
    const int completed = GameData::Instance->getStatisticsData(Const::StatisticsType::COMPLETE_QUEST_COUNT);
    ASSERT_TRUE(quest->complete(false, false, nullptr));
    app.step(2);
    ASSERT_TRUE(story()->isShowing());
    EXPECT_EQ(story()->msgKeyList, quest->completedMsgKeyList);
    ASSERT_TRUE(tapThroughConversation(app));
    ASSERT_TRUE(app.runUntil([&] { return scene()->obtainDlg && scene()->obtainDlg->isVisible() && !scene()->obtainDlg->bAnimating; }, 3.0));
    EXPECT_TRUE(scene()->isPaused()) << "the reward pauses the scene";
    app.step();
    ASSERT_TRUE(picture.take("story_reward.png"));
    EXPECT_TRUE(drawn("300")) << "the coins of the reward";
    const Vec2 popup = centreOf(&scene()->obtainDlg->gameObject());
    EXPECT_NE(picture.at(popup + Vec2{0, -150}), picture.at({20, 20})) << "the pop-up over its mask";
    app.input().tap({20, 20});  // the mask around the pop-up
    app.step();
    ASSERT_TRUE(app.runUntil([&] { return findActive("Flying Icon") != nullptr; }, 2.0)) << "coins fly";
    ASSERT_TRUE(app.runUntil([&] { return quest->state == QuestState::Completed && !scene()->isPaused(); }, 5.0));
    EXPECT_TRUE(heard("coin_sound"));
    EXPECT_EQ(GameData::Instance->money, money + 300);
    EXPECT_EQ(GameData::Instance->getStatisticsData(Const::StatisticsType::COMPLETE_QUEST_COUNT), completed + 1);
    app.advance(3);
    EXPECT_FALSE(scene()->isPaused()) << "the scene goes on";

    // ---- a new monster presented with its stars, clicked through
    MonsterPtr gained = Monster::getInstance(MonsterType::Treant, 1);
    TempData::Instance()->gainedMonsterList.clear();
    TempData::addGainedMonster(gained);
    scene()->showGainedMonsters();
    app.step(2);
    GainMonsterProcessor* gm = scene()->gainMonsterProcessor.get();
    ASSERT_TRUE(gm && gm->isShowing());
    app.advance(3.2);  // every star is out by 3.1 s
    app.input().tap({568, 320});  // too early: ignored
    app.step();
    EXPECT_TRUE(gm->isShowing());
    ASSERT_TRUE(picture.take("story_stars.png"));
    const int stars = gained->getStars();
    std::vector<GameObject*> shown;
    for (const auto& c : gm->scorePanel->children())
        if (!c->goingAway()) shown.push_back(c.get());
    ASSERT_EQ(int(shown.size()), stars);
    for (GameObject* s : shown) {
        const std::array<int, 3> c = picture.at(centreOf(s));
        EXPECT_TRUE(c[0] > 180 && c[1] > 180 && c[2] < 120) << "a yellow star at " << centreOf(s).x;
    }
    EXPECT_TRUE(drawn(Monster::getDefaultName(MonsterType::Treant)));
    app.advance(0.5);
    app.input().tap({568, 320});
    app.step();
    EXPECT_FALSE(gm->isShowing()) << "clicked through after the last monster";
    EXPECT_TRUE(TempData::Instance()->gainedMonsterList.empty());

    SoundManager::setListener({});
    RenderSystem::setRenderer(nullptr);
}
