// The city's development, miner and town-portal dialogs, the exchange of gems for money, and a saved
// state that lacks the city's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/Const.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MyButton.hpp"
#include "game/world/TownPortal.hpp"
#include "tests/game/town/CityTestSupport.hpp"

namespace {

// The rows made so far, in order; a row's text is its child "Text" (or "Name/Text").
std::vector<eng::GameObject*> rows(const MyDialog& d) {
    // A missing panel gives an empty list. Children without a MyButton and rows already marked for
    // destruction are skipped, so an index used by the tests counts just the rows that are still
    // live.
    std::vector<eng::GameObject*> out;
    if (!d.displayPanel) return out;
    for (const auto& c : d.displayPanel->children())
        if (c->get<MyButton>() && !c->destroying()) out.push_back(c.get());
    return out;
}

// A null object, a missing child and a child without a Text component all give an empty string, so
// a comparison fails with a readable difference instead of a crash.
std::string textOf(eng::GameObject* g, const char* child = "Text") {
    eng::GameObject* c = g ? MyUtils::getChild(g, child) : nullptr;
    const eng::Text* t = c ? c->get<eng::Text>() : nullptr;
    return t ? t->text : std::string();
}

// Searches the texts of the whole scene for an exact match, because the flying text is not
// reachable through the dialog.
bool levelUpShown() {
    for (eng::Text* t : eng::findAll<eng::Text>())
        if (t->text == "+Level") return true;
    return false;
}

struct Development : CityFixture {
    // The second city at the value, the player with the money, its development dialog open.
    CityDevelopmentDialog* openDevelopment(int value, int money, CityScene*& s) {
        // Value and money are set before the scene is entered, so its start already sees them. The
        // scene goes back through s; the returned dialog may be null, which the callers assert on
        // first.
        city(2)->value = value;
        gd->money = money;
        s = enter(2);
        s->showCityDevelopmentDlg();
        return opened(s->cityDevDlg);
    }
};

TEST_F(Development, InvestingRaisesTheValueToItsCapLevelsTheCityUpAndThenIsRefused) {
    CityPtr rec = city(2);
    // The third miner is left locked on purpose: its flag, figure and machine are checked after
    // the investment that reaches level 5.
    rec->unlockPortal();
    rec->unlockMiner1();
    rec->unlockMiner2();
    CityScene* s = nullptr;
    CityDevelopmentDialog* d = openDevelopment(145000, 20000, s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lblCityLv->get<eng::Text>()->text, MyUtils::getString("S_CITY_LEVEL").value_or("") + ": <color=white>4</color>");
    d->doInvest(10000);
    EXPECT_EQ(gd->money, 10000);
    // 145000 + 10000 would be 155000, but the value stops at 150000 while the full 10000 is still
    // taken from the 20000.
    EXPECT_EQ(rec->value, 150000);
    EXPECT_EQ(rec->level(), 5);
    EXPECT_TRUE(rec->isMiner3Unlocked());
    EXPECT_TRUE(s->miner3->gameObject().activeSelf());
    EXPECT_TRUE(s->matMachine3->activeSelf());
    // Two frames pass before the sound and the flying text are looked for.
    app.step(2);
    EXPECT_EQ(app.audio().playCount("level_up2_sound"), 1);
    EXPECT_TRUE(levelUpShown());

    // At the cap the investment is refused before any money is taken, although 10000 would pay for
    // it.
    d->doInvest(1000);
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_CITY_VALUE_IS_MAX"));
    EXPECT_EQ(gd->money, 10000);
    EXPECT_EQ(rec->value, 150000);
}

TEST_F(Development, ALeoInvestsATenthMoreAndAnInvestmentWithinALevelShowsNoLevelText) {
    CityPtr rec = city(2);
    gd->playerZodiacSign = Const::ZodiacSign::Leo;
    CityScene* s = nullptr;
    CityDevelopmentDialog* d = openDevelopment(30000, 5000, s);
    ASSERT_NE(d, nullptr);
    d->doInvest(1000);
    // 1000 plus a tenth is 1100, so 30000 becomes 31100. The bonus is not charged: the money falls
    // by 1000 only.
    EXPECT_EQ(rec->value, 31100);
    EXPECT_EQ(gd->money, 4000);
    app.step(2);
    EXPECT_EQ(app.audio().playCount("click/click2_sound"), 1);
    EXPECT_EQ(app.audio().playCount("level_up2_sound"), 0);
    // The bar behind jumps at once, the bar in front grows over two seconds.
    const float fill = 31100.f / 150000.f;
    // The fill is the share of the 150000 cap, here 31100 / 150000, or about 0.207.
    EXPECT_FLOAT_EQ(d->behindBar->transform().localScale.x, fill);
    EXPECT_LT(d->innerBar->transform().localScale.x, fill);
    // Slightly more than the two seconds of growth, so the front bar has reached its end whatever
    // the frame length.
    app.advance(2.2);
    EXPECT_NEAR(d->innerBar->transform().localScale.x, fill, 1e-4);
    EXPECT_FALSE(levelUpShown());

    // One short of the amount, the nearest value that must be refused; neither the city's value
    // nor the money may move.
    gd->money = 999;
    d->doInvest(1000);
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_MONEY_IS_NOT_ENOUGH"));
    EXPECT_EQ(rec->value, 31100);
    EXPECT_EQ(gd->money, 999);
}

TEST_F(CityFixture, TheMinerDialogHighlightsTheMinersMaterialAndAClickChoosesAnotherOnce) {
    CityPtr rec = city(2);
    rec->value = 150000;
    rec->unlockAll();
    // The two miners get different materials, so a dialog that ignored the miner's number would
    // highlight the wrong row for one of them.
    rec->setMaterialType(1, ItemMaterialType(5));
    rec->setMaterialType(2, ItemMaterialType(1));
    // A fixed time that the later change of material has to leave untouched.
    rec->collectMatTimeDic.insert_or_assign(2, "2024-03-05 06:00:00");
    CityScene* s = enter(2);
    for (int miner : {1, 2}) {
        SCOPED_TRACE(miner);
        s->showMinerDlg(miner);
        MinerDialog* d = opened(s->minerDlg);
        ASSERT_NE(d, nullptr);
        app.advance(0.5);
        ASSERT_EQ(rows(*d).size(), 16u);
        ASSERT_TRUE(d->selectedBlock);
        EXPECT_EQ(d->selectedBlock->get<MyButton>()->targetMethodParam, int(rec->getMaterialType(miner)));
        EXPECT_EQ(d->selectedBlock->get<eng::Image>()->color, MinerDialog::SELECTED_BLOCK_COLOR);
        // The second miner's dialog is left open, since the rest of the test clicks in it.
        if (miner == 2) break;
        // The dialog is hidden without animation and given two frames, so the next opening starts
        // from a hidden dialog.
        d->hide(MyDialog::AnimationMode::Immediately);
        app.step(2);
    }
    MinerDialog* d = s->minerDlg.get();
    // Materials count from 1 and rows from 0, so material 7 is the row at index 6. The row is made
    // the UI's selected object before the handler runs, as a real click would do.
    eng::GameObject* seventh = rows(*d)[6];
    eng::UiEvents::setSelected(seventh);
    d->doClickBlock(7);
    EXPECT_EQ(rec->getMaterialType(2), ItemMaterialType(7));
    EXPECT_EQ(*rec->collectMatTimeDic.get(2), "2024-03-05 06:00:00") << "the miner's clock runs on";
    // Miner 2 started with material 1, so the row at index 0 was the highlighted one and must
    // return to the plain colour.
    EXPECT_EQ(rows(*d)[0]->get<eng::Image>()->color, d->blockColor);
    // The same row again changes nothing.
    d->doClickBlock(7);
    EXPECT_TRUE(app.log().contains("cannot get selected block!"));
    EXPECT_EQ(rec->getMaterialType(2), ItemMaterialType(7));
    // Closing the dialog brings the machines up to date.
    d->doClose();
    app.advance(0.5);
    EXPECT_EQ(s->matMachine2->child("Icon")->get<eng::SpriteRenderer>()->sprite,
              MyUtils::getSpriteFromSheet(ItemMaterial::getSpriteByTypeSmall(ItemMaterialType(7))));

    // Called directly, without a miner's number, show() returns false and logs; the scene's
    // showMinerDlg is the way in.
    EXPECT_FALSE(d->show());
    EXPECT_TRUE(app.log().contains("should not call this method!"));
}

TEST_F(CityFixture, ThePortalListsTheOtherCitiesWithPortalsThenTheDevildomAndChargesOnlyWhenPaid) {
    // City 3 is where the player stands and the village is not a city row, so of these four only
    // cities 1 and 5 are expected in the list.
    for (MapZoneType z : {MapZoneType::City_1, MapZoneType::City_3, MapZoneType::City_5, MapZoneType::Village_Idio})
        gd->getCity(z)->unlockPortal();
    city(3)->value = 30000;
    // One short of the fee of 3000, which shows below as 5000 falling to 2000.
    gd->money = 2999;
    CityScene* s = enter(3);
    s->showTownPortalDlg();
    TownPortalDialog* d = opened(s->portalDlg);
    ASSERT_NE(d, nullptr);
    app.advance(0.5);
    std::vector<std::string> names;
    for (eng::GameObject* r : rows(*d)) names.push_back(textOf(r));
    EXPECT_EQ(names, (std::vector<std::string>{city(1)->name(), city(5)->name()}));
    EXPECT_FALSE(d->mapImg->activeSelf());
    EXPECT_FALSE(d->btnOpen->get<eng::Button>()->interactable) << "nothing to open before a choice";

    // The row at index 1 is city 5. The handler takes the city's number, not the row's index.
    eng::UiEvents::setSelected(rows(*d)[1]);
    d->doClickBlock(5);
    EXPECT_EQ(d->selectedCityIndex, 5);
    EXPECT_TRUE(d->mapImg->activeSelf());
    EXPECT_EQ(d->mapImg->get<eng::Image>()->sprite, MyUtils::getSpriteFromFile("map_city5", "Map Area"));
    EXPECT_TRUE(d->btnOpen->get<eng::Button>()->interactable);
    // The money is checked after the player confirms, so even an unaffordable portal first brings
    // up the question.
    d->doOpenPortal();
    ASSERT_TRUE(confirmUp(s));
    s->confirmDlg->doOkay();
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_MONEY_IS_NOT_ENOUGH"));
    EXPECT_EQ(gd->money, 2999);
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    EXPECT_FALSE(s->portal && s->portal->gameObject().activeSelf());

    gd->money = 5000;
    d->doOpenPortal();
    ASSERT_TRUE(confirmUp(s));
    s->confirmDlg->doOkay();
    app.advance(1);
    EXPECT_EQ(gd->money, 2000);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(app.audio().playCount("buy_sound"), 1);
    ASSERT_TRUE(s->portal);
    EXPECT_TRUE(s->portal->gameObject().activeSelf());

    // Once the world's end is decided the devildom comes last.
    gd->worldCond = Const::WorldEndCond::Peace;
    s->showTownPortalDlg();
    ASSERT_NE(opened(s->portalDlg), nullptr);
    app.advance(0.5);
    names.clear();
    for (eng::GameObject* r : rows(*d)) names.push_back(textOf(r));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.back(), MyUtils::getString("Map/S_ZONE_MAZE_DEVILDOM").value_or(""));
    // The devildom has no city number, so its button carries a constant of its own.
    EXPECT_EQ(rows(*d).back()->get<MyButton>()->targetMethodParam, TownPortalDialog::DEVILDOM_INDEX);
}

TEST_F(CityFixture, TheExchangePaysAThousandAGemTakesTheGemsInFullAndAsksBeforeEachOffer) {
    CityScene* s = enter(2);
    s->showGemExchangeDlg();
    GemExchangeDialog* d = opened(s->gemExchangeDlg);
    ASSERT_NE(d, nullptr);
    app.advance(0.5);
    ASSERT_EQ(rows(*d).size(), 3u);
    std::vector<int> amounts;
    for (const auto& o : d->dataList) amounts.push_back(o.amount);
    EXPECT_EQ(amounts, (std::vector<int>{1000, 10000, 100000}));

    // The offer is an index into dataList; the amounts are the state expected after OK.
    struct Case {
        int gems, money, offer;
        int gemsAfter, moneyAfter;
        bool refused;
    };
    // Offer 1 pays 10000 for 10 gems, so 9 gems are refused and nothing changes. In the last case
    // 99950000 + 100000 passes the limit: the money stops at 99999999, yet all 100 gems are taken.
    const std::vector<Case> cases = {
        {10, 0, 1, 0, 10000, false},
        {9, 0, 1, 9, 0, true},
        {100, 99950000, 2, 0, 99999999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        gd->gem = c.gems;
        gd->money = c.money;
        d->doClickBlock(c.offer);
        ASSERT_TRUE(confirmUp(s));
        s->confirmDlg->doOkay();
        if (c.refused) {
            EXPECT_EQ(takeAlert(s), popupText("S_ALERT_GEM_IS_NOT_ENOUGH"));
        }
        app.advance(2);
        EXPECT_EQ(gd->gem, c.gemsAfter);
        EXPECT_EQ(gd->money, c.moneyAfter);
        // The choice is cleared after a refusal as well as after a payment, so a later OK cannot
        // reuse it.
        EXPECT_EQ(d->selectedIdx, -1);
        EXPECT_TRUE(d->isVisible()) << "one exchange may follow another";
    }
    // A cancelled offer changes nothing; OK on another then pays that one.
    gd->gem = 20;
    gd->money = 0;
    d->doClickBlock(1);
    ASSERT_TRUE(confirmUp(s));
    s->confirmDlg->doCancel();
    app.advance(0.5);
    EXPECT_EQ(gd->gem, 20);
    // Offer 0 costs one gem, giving 19 gems and 1000 money. Had the cancelled offer 1 stayed
    // chosen, ten gems would have gone.
    d->doClickBlock(0);
    ASSERT_TRUE(confirmUp(s));
    s->confirmDlg->doOkay();
    app.advance(2);
    EXPECT_EQ(gd->gem, 19);
    EXPECT_EQ(gd->money, 1000);
    // Three offers make 0 to 2 the valid indexes, so 3 is the first one out of range and is only
    // logged.
    d->doClickBlock(3);
    EXPECT_TRUE(app.log().contains("index is wrong! index: 3"));
}

TEST_F(CityFixture, AGuestNeverSeesTheExchange) {
    UserPref::setUserId(std::string(Const::GUEST_USER_ID));
    CityScene* s = enter(2);
    s->showGemExchangeDlg();
    EXPECT_EQ(takeAlert(s), popupText("S_ALERT_RESTRICTED_FUNC_FOR_GUEST"));
    EXPECT_EQ(app.audio().playCount("error_sound"), 1);
    // The guest is turned away before the dialog is created, so the pointer stays empty.
    EXPECT_FALSE(s->gemExchangeDlg);
}

TEST_F(CityFixture, ASaveWithoutTheCitysRecordEntersWithANewOneAndOnlyThatOne) {
    gd->cityDic.erase(MapZoneType::City_2);
    // Taken after the erase and before the entry, so it holds just the records that entering must
    // not touch.
    const std::string others = gd->toJSON()["cityDic"].dump();
    CityScene* s = enter(2);
    ASSERT_TRUE(s->city);
    // The new record is stored in the saved state, and the scene holds that same object, not a
    // copy.
    EXPECT_EQ(city(2), s->city);
    EXPECT_EQ(s->city->level(), 1);
    EXPECT_TRUE(app.log().contains("the saved state has no record of this city"));
    auto after = gd->toJSON()["cityDic"];
    // With the new record removed again, the rest must match the earlier text exactly.
    after.erase("2");
    EXPECT_EQ(after.dump(), others);

    // A dialog that still finds no town warns and shows nothing.
    s->showCityDevelopmentDlg();
    CityDevelopmentDialog* d = opened(s->cityDevDlg);
    ASSERT_NE(d, nullptr);
    // The dialog has been opened and hidden once so that show() can be called on an existing
    // object. The zone is then set to one without a city, which makes the lookup fail.
    d->hide(MyDialog::AnimationMode::Immediately);
    app.step(2);
    TempData::Instance()->currZone = MapZoneType::Unknown;
    EXPECT_FALSE(d->show());
    EXPECT_TRUE(app.log().contains("city is null!"));
    EXPECT_FALSE(d->isVisible());
}

}  // namespace
