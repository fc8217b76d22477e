// The item shop and the blacksmith as a player uses them: from the title home and down into the
// first city, walking to the item shop's keeper and opening the shop with the interact button; a
// purchase, a sale out of the bag and a lucky draw waited out on the game clock; then along to the
// blacksmith, three axes of the save dragged into the slots with the pointer, the job run for its
// five seconds and the result closed. Each screen is drawn by the offscreen renderer and checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/BlacksmithDialog.hpp"
#include "game/town/CityScene.hpp"
#include "game/town/ItemShopDialog.hpp"
#include "game/town/ShopParts.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyButton.hpp"
#include "game/world/Character.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"

using namespace eng;

namespace {

using flows::centreOf;
using flows::liveChildren;

TestOptions fromTheTitle() {
    TestOptions opt;
    opt.firstScene = "MainScene";
    return opt;
}

struct ShopVisit : ::testing::Test {
    TestApp app{fromTheTitle()};
    flows::FramePictures pictures;

    static CityScene* city() { return CityScene::Instance; }
    static Player* player() { return flows::currentPlayer(); }

    flows::Hand hand{app};
    void tap(const GameObject* g) { hand.tap(g); }
    void drag(const GameObject* from, const GameObject* to) {
        hand.drag(from, to);
        app.step(1);
    }
    // The confirmation that the last tap asked, answered with its okay button.
    void okay() {
        MyScene* s = city();
        ASSERT_TRUE(app.runUntil([&] { return s->isShowingConfirm() && !s->confirmDlg->bAnimating; }, 2.0));
        tap(s->confirmDlg->btnOkay.get());
        app.advance(0.5);
    }
    // Walks with one key held until the condition holds; false when it never does.
    bool walk(Key k, const std::function<bool()>& until) {
        app.input().keyDown(k);
        const bool ok = app.runUntil(until, 8.0);
        app.input().keyUp(k);
        app.step(2);
        return ok;
    }
    // To a keeper behind the counters from the path above them: up to the path, along it to the
    // keeper's column, then down until the keeper is near.
    bool walkTo(Character* keeper, float pathY) {
        const Vec2 at = keeper->getCenterBottomPos();
        auto pos = [] { return player()->getCenterBottomPos(); };
        if (pos().y < pathY - 0.05f && !walk(Key::Up, [&] { return pos().y >= pathY - 0.05f; })) return false;
        if (pos().x < at.x - 0.05f && !walk(Key::Right, [&] { return pos().x >= at.x - 0.05f; })) return false;
        if (pos().x > at.x + 0.05f && !walk(Key::Left, [&] { return pos().x <= at.x + 0.05f; })) return false;
        return keeper->isPlayerNearby() || walk(Key::Down, [&] { return keeper->isPlayerNearby(); });
    }
    // The frame as it stands, drawn offscreen (also into the folder SHOP_PICTURES names); the
    // title's text shows as light pixels over its bar.
    void picture(const std::string& name, const GameObject* title) {
        pictures.take(name, "SHOP_PICTURES");
#ifdef GAME_HAS_SDL
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(pictures.frame && pictures.frame->readRgba(rgba, w, h)) << name;
        const Rect area = MyUtils::getRectArea(title);
        int light = 0;
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x) {
                const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
                if (rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200) ++light;
            }
        EXPECT_GT(light, 100) << name << ": the title's text is drawn";
#else
        (void)title;
#endif
    }
};

}  // namespace

TEST_F(ShopVisit, BuySellDrawThenForgeThreeAxesInTheFirstCity) {
    ASSERT_TRUE(flows::homeFromTitle(app));
    // No monster interrupts the walks.
    TempData::Instance()->bDisableMeetEnemy = true;
    // The save the test starts from: a purse, a bag holding three level-1 axes and a scroll, and
    // the city's intro and guide already seen.
    GameData& gd = *GameData::Instance;
    gd.money = 100000;
    gd.gem = 20;
    gd.baggages.clear();
    BaggagePtr bag = Baggage::getInstance(2);
    const std::vector<ItemPtr> axes{Item::getInstance(ItemType::Axe, 1, 60), Item::getInstance(ItemType::Axe, 1, 70),
                                    Item::getInstance(ItemType::Axe, 1, 95)};
    for (const ItemPtr& a : axes) bag->addItem(a);
    ItemPtr scroll = Item::getInstance(ItemType::Portal_Scroll, 1, 0);
    bag->addItem(scroll);
    gd.baggages.push_back(bag);
    for (const auto& [type, n] : axes[0]->getActualReqMaterials()) gd.materialDic[type] = n;
    UserPref::set("Basic_UI_Intro", 1);
    gd.setTutorialTriggered(CityScene::TUTORIAL_CHIEF_KEY);

    ASSERT_TRUE(walk(Key::Down, [&] { return app.currentScene() == "City1Scene" && city() && player(); }));
    app.step(5);
    if (MyStatusBar* bar = city()->statusBar.get()) bar->hideTutorialPanel(true);
    app.step(2);

    // ---- the item shop
    Character* shopKeeper = city()->getCharacterByName("Item_Shop_Boss");
    ASSERT_NE(shopKeeper, nullptr);
    // The home's door opens onto the path above the counters.
    const Vec2 start = player()->getCenterBottomPos();
    ASSERT_GT(start.y, shopKeeper->getCenterBottomPos().y);
    ASSERT_TRUE(walkTo(shopKeeper, start.y)) << "from " << start.x << ", " << start.y;
    tap(city()->btnInteract ? &city()->btnInteract->gameObject() : nullptr);
    ASSERT_TRUE(app.runUntil([&] { return city()->itemShopDlg && city()->itemShopDlg->isVisible() &&
                                          !city()->itemShopDlg->isAnimating() && !city()->itemShopDlg->isBuilding(); },
                             3.0))
        << "near " << shopKeeper->isPlayerNearby() << " used "
        << (player()->interactingChar ? player()->interactingChar->gameObject().name() : std::string("none")) << " target "
        << (player()->targetMapObj ? player()->targetMapObj->gameObject().name() : std::string("none")) << " button "
        << (city()->btnInteract && city()->btnInteract->gameObject().activeInHierarchy()) << "\n"
        << app.log().tail(30);
    ItemShopDialog* shop = city()->itemShopDlg.get();
    picture("item_shop", shop->lblTitle.get());

    // A purchase: the first offer that is no bag goes into the bag.
    std::vector<GameObject*> blocks = liveChildren(shop->displayPanel.get());
    ASSERT_FALSE(blocks.empty());
    GameObject* pick = nullptr;
    for (GameObject* b : blocks)
        if (ItemPtr it = shop_parts::itemOf(b); it && !it->isBaggage()) pick = b;
    ASSERT_NE(pick, nullptr);
    const ItemPtr bought = shop_parts::itemOf(pick);
    const int price = bought->getBuyingPrice();
    tap(pick);
    tap(shop->btnPurchase.get());
    okay();
    EXPECT_EQ(gd.money, 100000 - price);
    EXPECT_TRUE(bag->hasItem(bought));

    // A sale out of the bag: the scroll, for a quarter of its price.
    tap(shop_parts::baggageIcon(shop->baggagePanel.get(), 0));
    ASSERT_TRUE(app.runUntil([&] { return !shop->isBuilding(); }, 1.0));
    GameObject* scrollBlock = nullptr;
    for (GameObject* b : liveChildren(shop->displayPanel.get()))
        if (shop_parts::itemOf(b) == scroll) scrollBlock = b;
    ASSERT_NE(scrollBlock, nullptr);
    const int moneyBeforeSale = gd.money;
    tap(scrollBlock);
    tap(shop->btnSell.get());
    okay();
    EXPECT_FALSE(bag->hasItem(scroll));
    EXPECT_EQ(gd.money, moneyBeforeSale + eng::roundHalfEvenInt(scroll->price() * 0.25));

    // The lucky draw: ten gems, a new stock presented one block at a time on the game clock.
    tap(MyUtils::getChild(&shop->gameObject(), "Lucky Draw Button"));
    okay();
    EXPECT_EQ(gd.gem, 10);
    EXPECT_TRUE(shop->bGeneratingItems);
    ASSERT_TRUE(app.runUntil([&] { return !shop->bGeneratingItems; }, 10.0));
    EXPECT_EQ(liveChildren(shop->displayPanel.get()).size(), city()->city->shopItems.size());
    picture("item_shop_lucky_draw", shop->lblTitle.get());
    tap(shop->btnClose.get());
    ASSERT_TRUE(app.runUntil([&] { return !shop->isVisible(); }, 2.0));

    // ---- the blacksmith, three places along
    Character* smith = city()->getCharacterByName("Blacksmith_Boss");
    ASSERT_NE(smith, nullptr);
    ASSERT_TRUE(walkTo(smith, start.y));
    tap(&city()->btnInteract->gameObject());
    ASSERT_TRUE(app.runUntil([&] { return city()->blacksmithDlg && city()->blacksmithDlg->isVisible() &&
                                          !city()->blacksmithDlg->isAnimating() && !city()->blacksmithDlg->isBuilding(); },
                             3.0));
    BlacksmithDialog* forge = city()->blacksmithDlg.get();
    for (size_t i = 0; i < axes.size(); ++i) {
        GameObject* from = nullptr;
        for (GameObject* b : liveChildren(forge->displayPanel.get()))
            if (shop_parts::itemOf(b) == axes[i]) from = b;
        ASSERT_NE(from, nullptr) << i;
        drag(from, &forge->slots[i]->gameObject());
        app.advance(0.3);
        EXPECT_EQ(forge->itemDic[i], axes[i]) << i;
    }
    ASSERT_TRUE(forge->btnProcess->activeSelf());
    picture("blacksmith", forge->lblTitle.get());
    tap(forge->btnProcess.get());
    okay();
    EXPECT_TRUE(forge->bProcessing);
    app.advance(5.0);
    ASSERT_TRUE(app.runUntil([&] { return forge->generateItemPanel->activeSelf(); }, 1.0));
    const ItemPtr made = shop_parts::itemOf(forge->generateItemPanel.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type, ItemType::Axe);
    EXPECT_EQ(made->level, 2);
    EXPECT_EQ(made->quality, 60);
    EXPECT_TRUE(bag->hasItem(made));
    for (const ItemPtr& a : axes) EXPECT_FALSE(bag->hasItem(a));
    // Over the dialog's mask: the result panel's own title.
    picture("blacksmith_result", MyUtils::getChild(forge->generateItemPanel.get(), "Title"));
    tap(MyUtils::getChild(forge->generateItemPanel.get(), "Okay Button"));
    EXPECT_FALSE(forge->generateItemPanel->activeSelf());
    pictures.expectDrawn(4);
}
