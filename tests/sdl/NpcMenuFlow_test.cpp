// A villager of the first world map as a player meets it, drawn offscreen: used by the interact
// button, its menu opened by its advance button and drawn beside it, a gift through the prompt
// raising the feeling label, then an assault won in the battle and, back on the map, the
// villager's tomb and the notoriety of its death.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/WorldTaps.hpp"

using namespace eng;

namespace {

struct NpcMenuFlow : ::testing::Test {
    TestApp app;
    std::unique_ptr<SdlFrame> frame = SdlFrame::offscreen();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    void SetUp() override {
        ASSERT_TRUE(frame);
        RenderSystem::setRenderer(frame.get());
        frame->installAsFrameReader();
    }
    void TearDown() override { RenderSystem::setRenderer(nullptr); }

    static BaseScene* scene() { return GameManager::getCurrScene(); }
    static Player* player() { return scene() ? scene()->player.get() : nullptr; }
    void tapWorld(Vec2 world) { flows::tapWorld(app, world); }
    static Vec2 boxCentre(const GameObject& g) { return flows::boxCentre(g); }
    Color at(Vec2 world) {
        const Vec3 s = Camera::main()->worldToScreen({world.x, world.y, 0});
        const int x = int(std::floor(s.x)), y = h - 1 - int(std::floor(s.y));
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return Color::fromBytes(rgba[i], rgba[i + 1], rgba[i + 2], 255);
    }
    static bool near(Color a, Color b, float tol = 0.08f) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    }
    static std::string feeling(const Character& c) {
        const MeshText* t = c.lblFeeling ? c.lblFeeling->get<MeshText>() : nullptr;
        return t ? t->text : std::string();
    }
};

}  // namespace

TEST_F(NpcMenuFlow, AVillagersMenuByItsAdvanceButtonAGiftAndAnAssaultWonLeaveItsTombAndTheNotoriety) {
    app.loadScene("Map1Scene");
    ASSERT_TRUE(app.runUntil([&] { return player() != nullptr; }, 2.0));
    app.step(2);
    // The status bar's first-visit intro is closed, as a player closes it.
    MyStatusBar* bar = nullptr;
    ASSERT_TRUE(app.runUntil([&] {
        bar = scene()->statusBar.get();
        GameObject* intro = bar ? bar->getTargetTutorialPanel() : nullptr;
        return intro && intro->activeInHierarchy();
    }, 3.0));
    bar->hideTutorialPanel(true);
    app.step(2);
    GameData::Instance->money = 5000;
    Character* ann = scene()->getCharacterByName("Villager Ann");
    ASSERT_NE(ann, nullptr);
    ann->bMoveRandom = false;
    const std::string guid = ann->guid;
    player()->setPosition(ann->getCenterBottomPos() + Vec2{0.35f, 0});
    app.step(3);

    // Used by the interact button, the villager answers; its advance button shows once typed.
    scene()->doInteraction();
    ASSERT_TRUE(app.runUntil([&] { return ann->btnAdvance->activeSelf() && !ann->bSpeaking; }, 3.0));
    tapWorld(boxCentre(*ann->btnAdvance));
    ASSERT_TRUE(ann->interactPanel->activeSelf()) << "the advance button opens the menu";
    EXPECT_EQ(feeling(*ann), "<color=#CB4028>50</color>");
    app.advance(1.5);  // the tap's ring has faded

    // Drawn beside the villager: the dark card and the pale buttons.
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    if (const char* out = std::getenv("NPC_MENU_PICTURE")) frame->writeLastFrame(out);
    ASSERT_GE(ann->actButtons.size(), 3u);
    GameObject* gift = ann->actButtons.back().get();
    ASSERT_EQ(gift->name(), "S_GIFT_GIVING");
    // Sampled beside and under its label.
    EXPECT_TRUE(near(at(boxCentre(*gift) + Vec2{0.25f, -0.045f}), Color::fromBytes(236, 226, 196), 0.12f));
    const Vec3 card = ann->interactPanel->child("Card")->transform().position();
    EXPECT_TRUE(near(at({card.x, card.y}), Color::fromBytes(40, 36, 48)));

    // A gift of 1,000 through the prompt: the feeling label rises by 10.
    tapWorld(boxCentre(*gift));
    ASSERT_TRUE(app.runUntil([&] { return scene()->isShowingPrompt(); }, 2.0));
    scene()->promptDlg->setInputtedText("1000");
    scene()->doPromptOkay();
    app.step(2);
    EXPECT_EQ(feeling(*ann), "<color=#CB4028>60</color>");
    EXPECT_EQ(GameData::Instance->money, 4000);

    // The assault, confirmed, is a battle with the villager.
    GameObject* assault = nullptr;
    for (auto& b : ann->actButtons)
        if (b && b->name() == "S_ASSAULT") assault = b.get();
    ASSERT_NE(assault, nullptr);
    app.step(20);
    tapWorld(boxCentre(*assault));
    ASSERT_TRUE(app.runUntil([&] { return scene()->isShowingConfirm(); }, 2.0));
    scene()->doConfirmOkay();
    BaseScene* map = scene();
    ASSERT_TRUE(app.runUntil([&] { return map->isShowingAlert() && !map->alertDlg->bAnimating; }, 2.0));
    map->alertDlg->doOkay();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "BattleScene"; }, 3.0));
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->battleWave == 1; }, 2.0));
    BattleScene::Instance->processVictory();
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 4.0));
    const int notoriety = GameData::Instance->notoriety;
    BattleScene::Instance->doFinishBattle();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "Map1Scene" && player(); }, 5.0));

    // Back on the map: the villager dies in sight, the notoriety of a villager is added, and its
    // tomb stands there.
    EXPECT_EQ(GameData::Instance->notoriety, notoriety + 100);
    EXPECT_EQ((*GameData::Instance->npcDic.get(guid))->status, CharacterData::Status::Death);
    app.advance(2.5);
    bool tomb = false;
    for (const auto& g : scene()->objectLayer->gameObject().children())
        if (const MapTomb* t = g->get<MapTomb>(); t && t->npcGuid == guid) tomb = true;
    EXPECT_TRUE(tomb);
}
