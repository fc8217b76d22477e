// The first city's two betting games and the card duel as a player meets them, drawn offscreen:
// the arena keeper's arena staked by taps, fought to its end and its winnings taken; the slot
// keeper's machine staked, spun and settled; a townsman's menu opened by its advance button and
// the duel played to its end by taps, after which the townsman answers. A picture of each screen
// in play (the fight, the spinning ring, the cards on the table) is written as the frame dump
// writes it and checked for colours and its title text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/random.hpp"
#include "engine/physics/volume.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/screens/CardGameProcessor.hpp"
#include "game/town/CityScene.hpp"
#include "game/town/MonsterArenaDialog.hpp"
#include "game/town/SlotMachineDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Character.hpp"
#include "game/world/Player.hpp"
#include "tests/sdl/PictureTestSupport.hpp"

namespace {

struct BettingGamesFlow : OffscreenPicture {
    CityScene* city = nullptr;

    void SetUp() override {
        OffscreenPicture::SetUp();
        UserPref::setLanguageCode("en");
        GameData::reset();
        UserPref::set("Basic_UI_Intro", 1);
        GameData::Instance->setTutorialTriggered(CityScene::TUTORIAL_CHIEF_KEY);
        GameData::Instance->money = 5000;
        eng::Random::seed(3);
        app.loadScene("City1Scene");
        app.step(3);
        city = CityScene::Instance;
        ASSERT_NE(city, nullptr);
    }
    static GameData& gd() { return *GameData::Instance; }
    Character* character(const std::string& name) const {
        eng::Transform* t = city->characterLayer ? city->characterLayer->find(name) : nullptr;
        return t ? t->gameObject().get<Character>() : nullptr;
    }
    // A tap in the middle of a UI object's screen rectangle.
    void tap(const eng::GameObject* g) {
        ASSERT_NE(g, nullptr);
        const eng::Rect r = MyUtils::getRectArea(g);
        app.input().tap({r.x + r.width / 2, r.y + r.height / 2});
        app.step(2);
    }
    void tapWorld(eng::Vec2 world) {
        const eng::Vec3 s = eng::Camera::main()->worldToScreen({world.x, world.y, 0});
        app.input().tap({s.x, s.y});
        app.step(2);
    }
    static eng::Vec2 boxCentre(const eng::GameObject& g) {
        const auto* box = g.get<eng::BoxVolume>();
        const eng::Vec3 ls = g.transform().lossyScale();
        const eng::Vec3 p = g.transform().position();
        return {p.x + box->center.x * ls.x, p.y + box->center.y * ls.y};
    }
    // Walks up to the character and uses the interact button.
    void meet(Character* c) {
        ASSERT_NE(c, nullptr);
        c->bMoveRandom = false;
        city->player->setPosition(c->getCenterBottomPos() + eng::Vec2{0.35f, 0});
        app.step(3);
        city->doInteraction();
    }
    // Draws the frame, writes it and checks the screen object: several colours in it and light
    // text pixels where its title is.
    void shoot(const std::string& name, const eng::GameObject* screen, const eng::GameObject* title) {
        app.step(2);
        ASSERT_TRUE(frame->readRgba(rgba, w, h));
        // Written as the frame dump writes it; the title is looked for where this screen has it.
        EXPECT_TRUE(frame->writeLastFrame(::testing::TempDir() + name + ".png"));
        if (const char* dir = std::getenv("BETTING_PICTURES")) frame->writeLastFrame(std::string(dir) + "/" + name + ".png");
        std::set<int> colours;
        const eng::Rect r = MyUtils::getRectArea(screen);
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); y += 3)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); x += 3) {
                const eng::Color c = atScreen({float(x), float(y)});
                colours.insert(int(c.r * 7) * 64 + int(c.g * 7) * 8 + int(c.b * 7));
            }
        EXPECT_GE(colours.size(), 8u) << name;
        int light = 0;
        const eng::Rect t = MyUtils::getRectArea(title);
        for (int y = std::max(0, int(t.y)); y < std::min(h, int(t.y + t.height)); ++y)
            for (int x = std::max(0, int(t.x)); x < std::min(w, int(t.x + t.width)); ++x) {
                const eng::Color c = atScreen({float(x), float(y)});
                if (c.r + c.g + c.b > 1.6f) ++light;
            }
        EXPECT_GT(light, 30) << name << ": its title";
    }
};

TEST_F(BettingGamesFlow, TheArenaIsStakedFoughtAndItsWinningsTaken) {
    meet(character("Monster_Arena_Boss"));
    ASSERT_TRUE(app.runUntil([&] { return city->monsterArenaDlg && city->monsterArenaDlg->isVisible() &&
                                          !city->monsterArenaDlg->isAnimating(); }, 3.0));
    MonsterArenaDialog* arena = city->monsterArenaDlg.get();
    // A stake on each of the four: whoever survives, the pot gets 30.
    for (const auto& b : arena->betBlocks) tap(b.get());
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(arena->betDic[k], 10);
    tap(arena->btnStart.get());
    ASSERT_TRUE(arena->bRunning);
    EXPECT_EQ(gd().money, 5000 - 40);
    app.advance(4.5);
    shoot("monster_arena", &arena->gameObject(), arena->lblTitle.get());
    ASSERT_TRUE(app.runUntil([&] { return !arena->bRunning && !arena->bSettling; }, 600));
    EXPECT_EQ(gd().gambleMoney, 30);
    tap(arena->btnTransfer.get());
    ASSERT_TRUE(app.runUntil([&] { return !arena->bRunning; }, 3.0));
    EXPECT_EQ(gd().money, 5000 - 40 + 30);
    EXPECT_EQ(gd().gambleMoney, 0);
    tap(arena->btnClose.get());
    app.advance(1);
    EXPECT_FALSE(arena->isVisible());
}

TEST_F(BettingGamesFlow, TheSlotMachineIsStakedSpunAndSettled) {
    meet(character("Gamble_Center_Boss"));
    ASSERT_TRUE(app.runUntil([&] { return city->slotMachineDlg && city->slotMachineDlg->isVisible() &&
                                          !city->slotMachineDlg->isAnimating(); }, 3.0));
    SlotMachineDialog* slot = city->slotMachineDlg.get();
    app.step(2);
    ASSERT_EQ(slot->betBlocks.size(), 9u);
    tap(slot->betBlocks[0].get());
    tap(slot->betBlocks[1].get());
    tap(slot->btnStart.get());
    ASSERT_TRUE(slot->bRunning);
    EXPECT_EQ(gd().money, 5000 - 20);
    app.advance(4);
    shoot("slot_machine", &slot->gameObject(), slot->lblTitle.get());
    ASSERT_TRUE(app.runUntil([&] { return !slot->bRunning && !slot->bSettling; }, 20));
    const int stop = SlotMachineDialog::BLOCK_ARRAY[size_t(slot->selectedBlockIdx)];
    const int want = stop == 1 ? 20 : stop == 2 ? 50 : 0;
    if (stop == SlotMachineDialog::ONE_MORE_TIME_TYPE) {
        tap(slot->btnStart.get());
        ASSERT_TRUE(app.runUntil([&] { return !slot->bRunning && !slot->bSettling; }, 20));
    } else {
        EXPECT_EQ(gd().gambleMoney, want);
    }
    EXPECT_EQ(TempData::Instance()->slotMachineLastIndex, slot->selectedBlockIdx);
}

TEST_F(BettingGamesFlow, ATownsmansDuelIsPlayedByTapsAndHeAnswers) {
    Character* man = character("Townsman");
    meet(man);
    ASSERT_TRUE(app.runUntil([&] { return man->btnAdvance->activeSelf() && !man->bSpeaking; }, 3.0));
    tapWorld(boxCentre(*man->btnAdvance));
    ASSERT_TRUE(man->interactPanel->activeSelf());
    eng::GameObject* socialize = nullptr;
    for (const auto& b : man->actButtons)
        if (b && b->name() == "S_SOCIALIZE") socialize = b.get();
    ASSERT_NE(socialize, nullptr);
    const int feeling = man->getFeeling();
    tapWorld(boxCentre(*socialize));
    ASSERT_TRUE(app.runUntil([&] { return city->cardGameProcessor && city->cardGameProcessor->isShowing(); }, 3.0));
    CardGameProcessor* duel = city->cardGameProcessor.get();
    app.advance(2);  // the hands have been dealt
    bool shot = false;
    for (int round = 0; round < 5 && duel->isShowing(); ++round) {
        ASSERT_FALSE(duel->playerCards.empty());
        tap(&duel->playerCards.front()->gameObject());
        ASSERT_TRUE(duel->selectedCard) << "round " << round;
        tap(duel->btnSubmit.get());
        ASSERT_TRUE(duel->bDisableUI);
        if (!shot) {
            app.advance(0.6);
            eng::GameObject* title = MyUtils::getChild(&duel->gameObject(), "Title");
            shoot("card_duel", &duel->gameObject(), title);
            shot = true;
        }
        app.advance(5);
    }
    EXPECT_FALSE(duel->isShowing());
    const Const::CardGameResult r = duel->result();
    const int want = feeling + (r == Const::CardGameResult::Win ? 10 : r == Const::CardGameResult::Lose ? -5 : 0);
    EXPECT_EQ(man->getFeeling(), want);
    const eng::GameObject* msg = man->getMessageObject();
    const TextTyper* typer = msg ? msg->get<TextTyper>() : nullptr;
    ASSERT_NE(typer, nullptr);
    EXPECT_FALSE(typer->fullText().empty()) << "the townsman answers the result";
}

}  // namespace
