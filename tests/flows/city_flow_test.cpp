// The cities as a player goes through them: out of the home into the first city, where the chief
// is pointed at; each keeper's facility by using the keeper (investing until the portal keeper and
// the first miner come, the portal, the miner's menu and dialog, the market's buy and sell); the
// exchange from the status bar; then through the world into a city whose house is for sale, to its
// board. Every screen closes by its button or by Escape, and each is drawn offscreen and checked
// for its colours and its title.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/physics/volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/City.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Character.hpp"
#include "game/world/Player.hpp"
#include "game/world/TownPortal.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"
#include "tests/flows/WorldTaps.hpp"
#include "tests/game/town/MarketTestSupport.hpp"

using namespace eng;

namespace {

struct CityFlow : ::testing::Test {
    static TestOptions fromTitle() {
        TestOptions o;
        o.firstScene = "MainScene";
        return o;
    }
    TestApp app{fromTitle()};
    flows::FramePictures pics;
    std::vector<std::string> pictured;

    CityScene* city() const { return CityScene::Instance; }
    Player* player() const { return flows::currentPlayer(); }

    // Taps the centre of a UI element as a player does.
    void tap(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        app.input().tap(MyUtils::getRectArea(g).center());
        app.step(2);
    }
    // The player steps up to the character and uses it by the interact button.
    void use(Character* c) {
        ASSERT_NE(c, nullptr);
        c->bMoveRandom = false;
        c->stopInteract();
        player()->setPosition(c->getCenterBottomPos() + Vec2{-0.3f, 0});
        app.step(3);
        tap(city()->btnInteract ? &city()->btnInteract->gameObject() : nullptr);
    }
    Character* named(const char* name) const {
        Transform* t = city()->characterLayer->find(name);
        return t ? t->gameObject().get<Character>() : nullptr;
    }
    template <class D>
    D* opened(Ref<D>& field) {
        app.runUntil([&] { return field && field->isVisible() && !field->isAnimating(); }, 3.0);
        return field && field->isVisible() ? field.get() : nullptr;
    }

    // The frame as it stands, drawn and written by the flows' picture taker (also into the folder
    // CITY_PICTURES names): several colours, and light text pixels where the screen's title stands.
    void picture(const std::string& name, const GameObject* titleObj) {
        app.step(2);
        pics.take(name, "CITY_PICTURES");
#ifdef GAME_HAS_SDL
        ASSERT_TRUE(pics.frame) << name;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(pics.frame->readRgba(rgba, w, h)) << name;
        std::set<unsigned> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert(unsigned(rgba[i]) << 16 | unsigned(rgba[i + 1]) << 8 | rgba[i + 2]);
        EXPECT_GE(colours.size(), 8u) << name;
        ASSERT_TRUE(titleObj) << name;
        const Rect title = MyUtils::getRectArea(titleObj);
        long light = 0;
        for (int y = int(title.y); y < int(title.y + title.height); ++y)
            for (int x = int(title.x); x < int(title.x + title.width); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
                if (rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200) ++light;
            }
        EXPECT_GT(light, 30) << name << ": no title text drawn";
#endif
        pictured.push_back(name);
    }
    void escape() {
        app.input().key(Key::Escape);
        app.advance(0.6);
    }
    void closeByButton(MyDialog& d) {
        tap(d.btnClose.get());
        app.advance(0.6);
    }
};

TEST_F(CityFlow, FromTheHomeThroughEveryFacilityOfTheFirstCityAndOnToAHouseForSale) {
    ASSERT_TRUE(flows::homeFromTitle(app));
    GameData* gd = GameData::Instance;
    ASSERT_NE(gd, nullptr);
    gd->money = 200000;
    gd->gem = 20;
    UserPref::setUserId(std::string("flow-player"));
    // The home's door leads into the first city.
    app.input().keyDown(Key::Down);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "City1Scene" && player() && city(); }, 8.0));
    app.input().keyUp(Key::Down);
    app.step(3);
    CityScene* s = city();
    // The chief is pointed at on the first visit.
    Character* chief = named("Chief");
    ASSERT_TRUE(s->fingerIndicator && s->fingerIndicator->activeSelf());
    EXPECT_NEAR(s->fingerIndicator->transform().position().x, chief->transform().position().x, 0.01f);
    // The first visit's panels are closed as a player closes them.
    app.advance(2.1);
    if (s->tutorialPanelMobile && s->tutorialPanelMobile->activeSelf()) tap(s->tutorialPanelMobile->child("Button Close"));
    if (MyStatusBar* bar = s->statusBar.get()) bar->hideTutorialPanel(true);
    app.step(2);
    ASSERT_FALSE(s->isPaused());

    // The development keeper: investing from level 1 to 3 brings the portal keeper and Miner 1.
    EXPECT_FALSE(named("Portal Keeper")->gameObject().activeSelf());
    use(named("City_Development_Boss"));
    CityDevelopmentDialog* dev = opened(s->cityDevDlg);
    ASSERT_NE(dev, nullptr);
    picture("development", dev->lblTitle.get());
    tap(dev->gameObject().child("Invest 50000"));
    EXPECT_EQ(s->city->level(), 3);
    EXPECT_TRUE(named("Portal Keeper")->gameObject().activeSelf());
    EXPECT_TRUE(named("Miner 1")->gameObject().activeSelf());
    EXPECT_FALSE(named("Miner 2")->gameObject().activeSelf());
    EXPECT_EQ(gd->money, 150000);
    closeByButton(*dev);
    EXPECT_FALSE(dev->isVisible());

    // The portal keeper's destinations.
    gd->getCity(MapZoneType::City_2)->unlockPortal();
    use(named("Portal Keeper"));
    TownPortalDialog* portal = opened(s->portalDlg);
    ASSERT_NE(portal, nullptr);
    app.advance(0.5);
    picture("portal", portal->lblTitle.get());
    escape();
    EXPECT_FALSE(portal->isVisible());

    // The miner's menu chooses its material; using the miner then pays out.
    Character* miner = named("Miner 1");
    use(miner);
    ASSERT_TRUE(app.runUntil([&] { return miner->btnAdvance && miner->btnAdvance->activeSelf(); }, 4.0));
    miner->doAdvanceInteract();
    app.step(3);
    GameObject* choose = nullptr;
    for (auto& b : miner->actButtons)
        if (b && b->name() == "S_CHOOSE_MATERIAL") choose = b.get();
    ASSERT_NE(choose, nullptr);
    flows::tapWorld(app, flows::boxCentre(*choose));
    MinerDialog* minerDlg = opened(s->minerDlg);
    ASSERT_NE(minerDlg, nullptr);
    app.advance(0.5);
    picture("miner", minerDlg->lblTitle.get());
    // A material row chosen as a player taps it.
    app.runUntil([&] { return minerDlg->displayPanel && minerDlg->displayPanel->children().size() >= 16; }, 2.0);
    tap(minerDlg->displayPanel->children()[3].get());
    EXPECT_EQ(s->city->getMaterialType(1), ItemMaterialType(4));
    escape();
    EXPECT_FALSE(minerDlg->isVisible());

    // The market: buy, then sell on the own tab.
    use(named("Goods_Shop_Boss"));
    GoodsShopDialog* shop = opened(s->goodsShopDlg);
    ASSERT_NE(shop, nullptr);
    app.advance(1);
    picture("market", shop->lblTitle.get());
    // One unit of the kind the town holds most of.
    GoodsType kind{};
    int most = 0;
    for (const auto& [k, n] : shop->dataDic)
        if (n > most) kind = k, most = n;
    ASSERT_GT(most, 0);
    const int before = *gd->goodsDic.get(kind);
    ASSERT_TRUE(market::trade(app, *shop, kind, 1.f / float(most)));
    EXPECT_GT(*gd->goodsDic.get(kind), before);
    tap(shop->btnOwned.get());
    EXPECT_FALSE(shop->bViewShop);
    ASSERT_TRUE(market::trade(app, *shop, kind, 1));
    EXPECT_EQ(*gd->goodsDic.get(kind), 0);
    closeByButton(*shop);
    EXPECT_FALSE(shop->isVisible());

    // The exchange from the status bar's gem counter.
    ASSERT_TRUE(s->statusBar);
    tap(MyUtils::getChild(&s->statusBar->gameObject(), "Gem Panel/Btn Gem Exchange"));
    GemExchangeDialog* gems = opened(s->gemExchangeDlg);
    ASSERT_NE(gems, nullptr);
    app.advance(0.5);
    picture("exchange", gems->lblTitle.get());
    escape();
    EXPECT_FALSE(gems->isVisible());

    // Through a paid portal into the second city, whose house is for sale.
    use(named("Portal Keeper"));
    portal = opened(s->portalDlg);
    ASSERT_NE(portal, nullptr);
    app.advance(0.5);
    ASSERT_FALSE(portal->displayPanel->children().empty());
    tap(portal->displayPanel->children().front().get());
    EXPECT_EQ(portal->selectedCityIndex, 2);
    tap(portal->btnOpen.get());
    ASSERT_TRUE(app.runUntil([&] { return s->isShowingConfirm() && !s->confirmDlg->bAnimating; }, 3.0));
    tap(s->confirmDlg->btnOkay.get());
    app.advance(1);
    ASSERT_TRUE(s->portal && s->portal->gameObject().activeSelf());
    player()->setPosition(s->portal->transform().position().xy() + Vec2{0, 0.4f});
    app.step(2);
    app.input().keyDown(Key::Down);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "City2Scene" && city() && player(); }, 8.0));
    app.input().keyUp(Key::Down);
    app.step(3);
    s = city();
    EXPECT_FALSE(s->city->isHouseUnlocked());
    GameObject* board = s->findObject("On Sale Board");
    ASSERT_NE(board, nullptr);
    player()->setPosition(board->transform().position().xy() + Vec2{0, -0.3f});
    app.step(3);
    tap(s->btnInteract ? &s->btnInteract->gameObject() : nullptr);
    ASSERT_TRUE(app.runUntil([&] { return s->isShowingConfirm() && !s->confirmDlg->bAnimating; }, 3.0));
    picture("house", s->confirmDlg->desc.get());
    tap(s->confirmDlg->btnCancel.get());
    app.advance(0.6);
    EXPECT_FALSE(s->isShowingConfirm());
    EXPECT_FALSE(s->city->isHouseUnlocked());
    EXPECT_EQ(pictured.size(), 6u);
}

}  // namespace
