// The city's monster facilities as a player uses them: from the home into the first city, on foot
// to the training keeper, a training started, the wall clock moved on 600 s and the monster
// collected; on to the shop keeper, a monster marked and sold, and a hatch through the handbook
// with its egg and the gained-monster presentation; then the status bar's handbook with a species'
// panel. Each screen is drawn offscreen and its picture checked.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <vector>
#include <memory>
#include <string>

#include "engine/ui/text.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/HatchEggProcessor.hpp"
#include "game/screens/MonsterHandbookDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/town/CityScene.hpp"
#include "game/town/MonsterShopDialog.hpp"
#include "game/town/TrainingRoomDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/world/Character.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"

namespace {

using eng::TestApp;

eng::TestOptions fromTheMainScene() {
    eng::TestOptions opt;
    opt.firstScene = "MainScene";
    return opt;
}

struct CityFlow {
    TestApp app{fromTheMainScene()};
    flows::FramePictures pictures;

    static CityScene* city() { return CityScene::Instance; }
    void tap(const eng::GameObject* g) {
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->activeInHierarchy()) << g->name();
        app.input().tap(MyUtils::getRectArea(g).center());
        app.advance(0.3);
    }
    // The question's or the alert's okay, as the player taps it.
    void okay(bool question) {
        ASSERT_TRUE(app.runUntil([&] { return question ? city()->isShowingConfirm() : city()->isShowingAlert(); }, 1.0));
        app.advance(0.4);  // its slide
        MyAlertDialog* d = question ? static_cast<MyAlertDialog*>(city()->confirmDlg.get()) : city()->alertDlg.get();
        tap(d->btnOkay.get());
        app.advance(0.3);
    }
    // The player walks to the keeper's row, then along it until the keeper is near, and talks.
    void talkTo(const char* keeperName) {
        eng::GameObject* obj = eng::findActive(keeperName);
        ASSERT_NE(obj, nullptr) << keeperName;
        auto* keeper = obj->get<Character>();
        Player* p = flows::currentPlayer();
        ASSERT_TRUE(keeper && p);
        auto hold = [&](eng::Key k, const std::function<bool()>& until) { return flows::holdUntil(app, k, until); };
        const eng::Vec2 at = keeper->getCenterBottomPos();
        const float y = p->getCenterBottomPos().y;
        if (!keeper->isPlayerNearby()) {
            const eng::Key vertical = at.y < y ? eng::Key::Down : eng::Key::Up;
            ASSERT_TRUE(hold(vertical, [&] {
                const float py = p->getCenterBottomPos().y;
                return keeper->isPlayerNearby() || (vertical == eng::Key::Down ? py <= at.y + 0.02f : py >= at.y - 0.02f);
            }));
        }
        if (!keeper->isPlayerNearby()) {
            const eng::Key side = at.x < p->getCenterBottomPos().x ? eng::Key::Left : eng::Key::Right;
            ASSERT_TRUE(hold(side, [&] { return keeper->isPlayerNearby(); })) << keeperName;
        }
        app.input().key(eng::Key::Return);
        app.advance(1.5);  // the template, the slide and the blocks
    }

    // The screen drawn offscreen and written as the frame dump writes it: not blank (several
    // colours), and its title written in light pixels.
    void picture(const std::string& name, const eng::GameObject* title) {
        pictures.take("city_" + name);
#ifdef GAME_HAS_SDL
        if (!pictures.frame) return;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(pictures.frame->readRgba(rgba, w, h));
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
        EXPECT_GE(colours.size(), 8u) << name << ": nearly blank";
        ASSERT_NE(title, nullptr);
        const eng::Rect r = MyUtils::getRectArea(title);
        int light = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); ++x) {
                const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
                if (rgba[i] > 190 && rgba[i + 1] > 190) ++light;
            }
        EXPECT_GT(light, 30) << name << ": its title";
#else
        (void)title;
#endif
    }
};

eng::GameObject* blockOf(const MyDialog* d, const MonsterPtr& m) {
    for (const auto& c : d->displayPanel->children())
        if (const MonsterBlock* mb = c->get<MonsterBlock>(); mb && mb->monster == m && !c->goingAway()) return c.get();
    return nullptr;
}

TEST(CityMonsterFacilitiesFlow, TrainSellHatchAndReadTheHandbookThroughTheCity) {
    CityFlow f;
    TestApp& app = f.app;
    ASSERT_TRUE(flows::homeFromTitle(app));
    GameData& gd = *GameData::Instance;
    gd.monsters.clear();
    MonsterPtr trainee = Monster::getInstance(MonsterType::Treant, 3);
    MonsterPtr sold = Monster::getInstance(MonsterType::Treant, 4);
    for (const MonsterPtr& m : {trainee, sold}) {
        m->status = MonsterStatus::Standby;
        gd.monsters.push_back(m);
    }
    gd.money = 10000;
    gd.gem = 30;
    gd.unlockedCreatureTypes.insert(MonsterType::Treant, true);

    // Out of the home's door into the first city.
    ASSERT_TRUE(flows::holdUntil(app, eng::Key::Down,
                                 [&] { return app.currentScene() == "City1Scene" && flows::currentPlayer(); }));
    app.advance(1.0);
    ASSERT_TRUE(CityFlow::city());
    // A first start shows the status bar's intro and the city's help: both closed as a player does.
    app.advance(2.5);
    if (eng::GameObject* intro = CityFlow::city()->statusBar ? CityFlow::city()->statusBar->getTargetTutorialPanel() : nullptr;
        intro && intro->activeInHierarchy())
        f.tap(intro->child("Button Close"));
    if (CityFlow::city()->isShowingTutorialPanel()) {
        app.input().key(eng::Key::Escape);
        app.advance(0.3);
    }

    // ---- The training room.
    f.talkTo("Training_Room_Boss");
    TrainingRoomDialog* room = CityFlow::city()->trainingRoomDlg.get();
    ASSERT_TRUE(room && room->isVisible());
    f.picture("training_room", room->lblTitle.get());
    f.tap(blockOf(room, trainee));
    f.tap(room->btnExecuteTraining.get());
    f.okay(true);
    ASSERT_TRUE(trainee->isTraining());
    EXPECT_EQ(gd.money, 10000 - trainee->getTrainingCost());
    app.wall().advance(600);
    app.advance(1.1);  // the city's tick redraws the box
    eng::GameObject* box = room->dropboxArray[0].get();
    EXPECT_TRUE(MyUtils::getChild(box, "Mask/Info Panel/Completed Text")->activeInHierarchy());
    eng::GameObject* boxBlock = &MyUtils::getChild(box, "Droppable Panel")->transform().childAt(0)->gameObject();
    f.tap(boxBlock);
    f.tap(room->processButton());
    f.okay(false);
    EXPECT_TRUE(trainee->isStandby());
    EXPECT_GT(trainee->exp, 0);
    f.tap(room->btnClose.get());
    app.advance(0.5);

    // ---- The monster shop: a sale, then a hatch.
    f.talkTo("Monster_Shop_Boss");
    MonsterShopDialog* shop = CityFlow::city()->monsterShopDlg.get();
    ASSERT_TRUE(shop && shop->isVisible());
    f.tap(blockOf(shop, sold));
    f.picture("monster_shop", shop->lblTitle.get());
    const int money = gd.money, price = sold->price();
    f.tap(shop->btnSell.get());
    f.okay(true);
    EXPECT_EQ(gd.money, money + price);
    EXPECT_EQ(blockOf(shop, sold), nullptr);

    f.tap(shop->btnHatchEgg.get());
    app.advance(1.5);
    MonsterHandbookDialog* book = CityFlow::city()->monsterHandbookDlg.get();
    ASSERT_TRUE(book && book->isVisible());
    EXPECT_EQ(book->mode, MonsterHandbookDialog::Mode::HatchEgg);
    f.picture("handbook_hatch", book->lblField.get());
    eng::GameObject* treant = &book->displayPanel->transform().childAt(0)->gameObject();
    f.tap(treant);
    f.okay(true);
    EXPECT_EQ(gd.gem, 0);
    HatchEggProcessor* egg = CityFlow::city()->hatchEggProcessor.get();
    ASSERT_TRUE(app.runUntil([&] { return egg || (egg = CityFlow::city()->hatchEggProcessor.get()); }, 1.0));
    EXPECT_TRUE(egg->isShowing());
    f.picture("hatch_egg", MyUtils::getChild(&egg->gameObject(), "Text"));
    const MonsterPtr hatched = gd.monsters.back();
    EXPECT_NE(blockOf(shop, hatched), nullptr) << "the shop lists the new monster at once";
    GainMonsterProcessor* gained = nullptr;
    ASSERT_TRUE(app.runUntil([&] {
        gained = CityFlow::city()->gainMonsterProcessor.get();
        return gained && gained->isShowing();
    }, 6.0));
    EXPECT_FALSE(egg->isShowing());
    app.advance(3.6);
    f.picture("gained_monster", gained->messageObj.get());
    f.tap(MyUtils::getChild(&gained->gameObject(), "Click Area"));
    EXPECT_FALSE(gained->isShowing());
    f.tap(book->btnClose.get());
    f.tap(shop->btnClose.get());
    app.advance(0.5);

    // ---- The status bar's handbook, with a species' panel.
    ASSERT_TRUE(CityFlow::city()->statusBar);
    f.tap(&CityFlow::city()->statusBar->btnHandbook->gameObject());
    app.advance(1.5);
    ASSERT_TRUE(book->isVisible());
    EXPECT_EQ(book->mode, MonsterHandbookDialog::Mode::Intro);
    f.tap(&book->displayPanel->transform().childAt(0)->gameObject());
    ASSERT_TRUE(book->isShowingInfoPanel());
    f.picture("handbook_info", MyUtils::getChild(book->infoPanel.get(), "Name"));
#ifdef GAME_HAS_SDL
    EXPECT_EQ(f.pictures.pictures.size(), 6u);
#endif
}

}  // namespace
