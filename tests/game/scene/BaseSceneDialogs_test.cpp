// The game scene's shared dialogs: where each opener draws its dialog, the chains that close the
// dialogs opened from another, one template load per dialog however many requests arrive, the
// reward pop-ups that queue and keep the scene paused, and the status bar's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/BattleTemplates.hpp"
#include "content/templates/DialogTemplates.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/HudSeams.hpp"
#include "game/scene/NullRulesScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/ObtainRequestQueue.hpp"
#include "game/scene/SceneMasks.hpp"
#include "game/town/City.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using eng::GameObject;
using AM = MyDialog::AnimationMode;

namespace {

// The scene pointer is read once, after the load, so it stands only for the first scene. Tests
// that change scene read GameManager::getCurrScene() again and use that result instead. The load
// happens in the constructor, so a test that must prepare something before the scene starts can't
// use this fixture.
struct SharedDialogs : ::testing::Test {
    eng::TestApp app;
    BaseScene* scene = nullptr;

    SharedDialogs() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        // A few frames let the loaded scene start, so that getCurrScene() returns it. The tests
        // that change scene step the same three frames before they look for the new one.
        app.step(3);
        scene = GameManager::getCurrScene();
    }

    // Shows and lets the animations end.
    void settle(double seconds = 0.5) { app.advance(seconds); }

    // Sibling indexes compare only between children of one parent; the dialogs and the alert mask
    // all hang on the scene's UICanvas. A null dialog gives -1, and -1 + 1 is a real index, so
    // tests assert that a dialog exists before they compare its place with a neighbour's.
    int indexOf(const MyDialog* d) const { return d ? d->transform().siblingIndex() : -1; }
    int alertMaskIndex() const { return scene->alertMask ? scene->alertMask->transform().siblingIndex() : -1; }

};

// Stands in for the character the player talks to. It overrides only the call that reports hidden
// dialogs, and counts it, so a test can tell no call, one call and a repeated call apart.
class ListeningNpc : public eng::ComponentT<ListeningNpc, Character> {
public:
    int told = 0;
    void dialogDidHide() override { ++told; }
};

// A real battle actor of a new monster, made from the actor template (the details screen's kind).
MonsterSprite* actorFor(std::vector<eng::Ref<MonsterSprite>>& keep) {
    eng::GameObject* go = eng::instantiate(*BattleTemplates::buildMonsterSprite(), nullptr);
    auto* ms = go->get<MonsterSprite>();
    ms->init(Monster::getInstance(MonsterType::Treant, 3));
    // The caller's vector takes a reference to the actor, so a test that passed the result
    // straight on can still reach it, as sprites[0] for example.
    keep.emplace_back(ms);
    return ms;
}

}  // namespace

TEST_F(SharedDialogs, EachOpenerMakesItsDialogOnceAndDrawsItByTheMaskRule) {
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->alertMask);
    struct Case {
        std::string name;
        std::function<void()> open;
        // A getter and not a pointer, because the scene's field is empty until the template has
        // arrived and has to be read again after the wait.
        std::function<MyDialog*()> dialog;
        // Above the alert mask (the reward pop-up) or just below it.
        bool aboveAlertMask;
    };
    BaseScene* s = scene;
    const std::vector<Case> cases = {
        {"handbook", [s] { s->showMonsterHandbook(MonsterHandbookDialog::Mode::Intro, nullptr); },
         [s] { return s->monsterHandbookDlg.get(); }, false},
        {"list", [s] { s->showMonsterList(MonsterListDialog::Mode::Captured); }, [s] { return s->monsterListDlg.get(); },
         false},
        {"material", [s] { s->showMaterialDlg(); }, [s] { return s->materialDlg.get(); }, false},
        {"journal", [s] { s->showJournalDlg(); }, [s] { return s->journalDlg.get(); }, false},
        {"player", [s] { s->showPlayerInfoDlg(true); }, [s] { return s->playerInfoDlg.get(); }, false},
        {"items", [s] { s->showItemListDlg(); }, [s] { return s->itemListDlg.get(); }, false},
        {"achievements", [s] { s->showAchievemntDlg(); }, [s] { return s->achDlg.get(); }, false},
        {"reward", [s] { s->showObtainDlg(5, 0, 0, ItemMaterialType{}, nullptr, nullptr, {}); },
         [s] { return s->obtainDlg.get(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(c.dialog(), nullptr);  // its template arrives in a later frame
        settle();
        MyDialog* dlg = c.dialog();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->transform().parent(), scene->UICanvas.get());
        // With the alert mask at sibling 7, for instance, the reward must stand at 8 and every
        // other dialog at 6. The mask's index is read again in each case, since a dialog inserted
        // below the mask pushes the mask up by one.
        if (c.aboveAlertMask) EXPECT_EQ(indexOf(dlg), alertMaskIndex() + 1);
        else EXPECT_EQ(indexOf(dlg), alertMaskIndex() - 1);
        // Closing and opening again reuses the same dialog, at once.
        ASSERT_TRUE(dlg->hide(AM::Unknown));
        // A hide with AM::Unknown may animate, so visibility is checked only after the wait. The
        // immediate hide at the end of the loop needs no such wait.
        settle();
        EXPECT_FALSE(dlg->isVisible());
        c.open();
        // No frame has passed since the call, so this holds only if the second opening skips the
        // template load and shows the object it already has.
        EXPECT_EQ(c.dialog(), dlg);
        EXPECT_TRUE(dlg->gameObject().activeSelf());
        settle();
        // Each case ends with its dialog closed, so the next one opens over nothing visible.
        dlg->hide(AM::Immediately);
        app.step();
    }
    EXPECT_EQ(scene->monsterHandbookDlg->mode, MonsterHandbookDialog::Mode::Intro);
    EXPECT_EQ(scene->monsterListDlg->mode, MonsterListDialog::Mode::Captured);
    // Both dialogs were opened twice by now, so a count of one shows that the second opening left
    // no spare copy in the scene.
    EXPECT_EQ(uitest::countLive<MonsterListDialog>(), 1);
    EXPECT_EQ(uitest::countLive<ObtainDialog>(), 1);
}

TEST_F(SharedDialogs, InformationAboveAVisibleListAndClosingTheListClosesIt) {
    std::vector<eng::Ref<MonsterSprite>> sprites;
    MonsterSprite* ms = actorFor(sprites);
    int listCallbacks = 0;
    scene->showMonsterList(MonsterListDialog::Mode::Captured, [&] { ++listCallbacks; });
    settle();
    ASSERT_TRUE(scene->monsterListDlg);
    // The callback belongs to the opening of the list: it has run by the time the list shows, with
    // nothing closed yet.
    EXPECT_EQ(listCallbacks, 1);
    // A dialog by the mask rule after the list, so that "just above the list" is told apart.
    scene->showMaterialDlg();
    settle();
    scene->showMonsterInfo(ms, nullptr);
    settle();
    MonsterInfoDialog* info = scene->monsterInfoDlg.get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->monster.get(), ms);
    // The order must be list, information, material. With the list at 4 and the material dialog at
    // 5, the information dialog takes 5 and moves the material dialog to 6. Placed by the mask
    // rule it would stand above the material dialog, and both this line and the next would fail.
    EXPECT_EQ(indexOf(info), indexOf(scene->monsterListDlg.get()) + 1);
    EXPECT_LT(indexOf(info), indexOf(scene->materialDlg.get()));

    // Only the list is told to hide. The information dialog has to follow it, while the material
    // dialog, which wasn't opened from the list, has to stay.
    ASSERT_TRUE(scene->monsterListDlg->hide(AM::Unknown));
    settle();
    EXPECT_FALSE(scene->monsterListDlg->isVisible());
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(scene->materialDlg->isVisible());
}

TEST_F(SharedDialogs, EquipmentAndBehaviourDialogsFollowTheInformationDialog) {
    std::vector<eng::Ref<MonsterSprite>> sprites;
    MonsterSprite* ms = actorFor(sprites);
    scene->showMonsterInfo(ms, nullptr);
    settle();
    // Opened after the information dialog so that it lies between that dialog and the alert mask.
    // Without it, "just above the information dialog" and "just below the mask" would be the same
    // place.
    scene->showMaterialDlg();
    settle();
    MonsterInfoDialog* info = scene->monsterInfoDlg.get();
    ASSERT_NE(info, nullptr);

    // With the information dialog visible: drawn just above it, zooming in.
    scene->showMonsterAIDialog(ms);
    settle();
    ASSERT_TRUE(scene->monsterAIDlg);
    EXPECT_EQ(scene->monsterAIDlg->animMode, AM::Zoom);
    EXPECT_EQ(indexOf(scene->monsterAIDlg.get()), indexOf(info) + 1);
    EXPECT_LT(indexOf(scene->monsterAIDlg.get()), indexOf(scene->materialDlg.get()));

    // Closing it while the information dialog shows tells the information dialog, which takes
    // its own overlay away.
    info->showMask();
    ASSERT_TRUE(scene->monsterAIDlg->hide(AM::Unknown));
    settle();
    // The overlay object has to exist for the next check to mean anything: it is switched off, not
    // destroyed.
    ASSERT_TRUE(info->mask);
    EXPECT_FALSE(info->mask->activeSelf());

    // Closing the information dialog closes the one open above it.
    scene->showMonsterAIDialog(ms);
    settle();
    ASSERT_TRUE(scene->monsterAIDlg->isVisible());
    // The chain runs in both directions: closing the upper dialog only notifies the information
    // dialog, which stays open, but closing the information dialog takes the upper one with it.
    ASSERT_TRUE(info->hide(AM::Unknown));
    settle();
    EXPECT_FALSE(scene->monsterAIDlg->isVisible());

    // With the information dialog hidden: drawn by the mask rule, above the material dialog.
    scene->showMonsterEquipment(ms);
    settle();
    ASSERT_TRUE(scene->monsterEqDlg);
    EXPECT_EQ(scene->monsterEqDlg->animMode, AM::Zoom);
    // The information dialog still exists here but is hidden, so the opener has to decide by
    // visibility and not by whether the dialog was ever made.
    EXPECT_EQ(indexOf(scene->monsterEqDlg.get()), alertMaskIndex() - 1);
    EXPECT_GT(indexOf(scene->monsterEqDlg.get()), indexOf(scene->materialDlg.get()));
}

TEST_F(SharedDialogs, HandbookIsDrawnJustAboveTheDialogThatOpenedIt) {
    scene->showMonsterList(MonsterListDialog::Mode::Captured);
    settle();
    scene->showJournalDlg();
    settle();
    // The second argument is the object that the handbook is to stand above. The first test passes
    // nullptr there and gets the place just below the alert mask.
    scene->showMonsterHandbook(MonsterHandbookDialog::Mode::HatchEgg, &scene->monsterListDlg->gameObject());
    settle();
    ASSERT_TRUE(scene->monsterHandbookDlg);
    // The journal was opened after the list and so lies above it. The handbook has to slip in
    // between, giving the order list, handbook, journal.
    EXPECT_EQ(indexOf(scene->monsterHandbookDlg.get()), indexOf(scene->monsterListDlg.get()) + 1);
    EXPECT_LT(indexOf(scene->monsterHandbookDlg.get()), indexOf(scene->journalDlg.get()));
}

TEST_F(SharedDialogs, RequestsWhileATemplateLoadsMakeOneDialogShowingTheNewest) {
    std::vector<eng::Ref<MonsterSprite>> sprites;
    MonsterSprite* a = actorFor(sprites);
    MonsterSprite* b = actorFor(sprites);
    std::vector<int> ran;
    // Both list requests come in one frame, before the template can arrive. The later one replaces
    // the mode and the callback of the earlier one, whose callback then never runs. Reward
    // requests behave differently: they queue, and each callback runs.
    scene->showMonsterList(MonsterListDialog::Mode::Standby, [&] { ran.push_back(1); });
    scene->showMonsterList(MonsterListDialog::Mode::Captured, [&] { ran.push_back(2); });
    scene->showMonsterInfo(a, nullptr);
    scene->showMonsterInfo(b, nullptr);
    settle();
    EXPECT_EQ(uitest::countLive<MonsterListDialog>(), 1);
    EXPECT_EQ(uitest::countLive<MonsterInfoDialog>(), 1);
    ASSERT_TRUE(scene->monsterListDlg && scene->monsterInfoDlg);
    EXPECT_EQ(scene->monsterListDlg->mode, MonsterListDialog::Mode::Captured);
    EXPECT_EQ(ran, (std::vector<int>{2}));
    EXPECT_EQ(scene->monsterInfoDlg->monster.get(), b);
}

TEST_F(SharedDialogs, AFailedLoadShowsNothingYetTheRewardCallbackRunsAndTheNextCallLoadsAgain) {
    // A factory that returns an empty pointer makes the load fail without touching the openers.
    auto none = [] { return std::unique_ptr<GameObject>(); };
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/JournalDialog"), none);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/ObtainDialog"), none);
    // Templates that were already built are dropped, so the next request goes to the factories
    // just registered.
    eng::TemplateRegistry::clearBuilt();
    bool rewardDone = false;
    scene->showJournalDlg();
    scene->showObtainDlg(3, 0, 0, ItemMaterialType{}, nullptr, nullptr, [&] { rewardDone = true; });
    settle();
    EXPECT_FALSE(scene->journalDlg);
    EXPECT_FALSE(scene->obtainDlg);
    EXPECT_TRUE(app.log().contains("cannot get the template data! filepath: "));
    EXPECT_FALSE(app.log().contains("template is null!")) << "the failed load is reported once";
    // Nothing could show the reward: its caller is not kept waiting, nor the scene paused.
    EXPECT_TRUE(rewardDone);
    EXPECT_FALSE(scene->isPaused());

    registerSharedDialogTemplates();
    eng::TemplateRegistry::clearBuilt();
    // The same scene asks again after its failed load. This works only if the failure left no mark
    // that a load is still under way, which would make later requests wait for a template that
    // never comes.
    scene->showJournalDlg();
    settle();
    ASSERT_TRUE(scene->journalDlg);
    EXPECT_TRUE(scene->journalDlg->isVisible());
}

TEST_F(SharedDialogs, InformationDialogFromTheScenesOwnTemplate) {
    // The test owns this prototype and the scene is given its plain pointer, so proto has to live
    // until the dialog has been made from it.
    auto proto = GameObject::makeDetached("Own Info", true);
    proto->add<MonsterInfoDialog>();
    scene->monsterInfoDlgTemplate = proto.get();
    std::vector<eng::Ref<MonsterSprite>> sprites;
    scene->showMonsterInfo(actorFor(sprites), nullptr);
    // No load: made at once from the scene's template.
    ASSERT_TRUE(scene->monsterInfoDlg);
    // The object's name tells which template was used, as the copy keeps the name of its
    // prototype.
    EXPECT_EQ(scene->monsterInfoDlg->gameObject().name(), "Own Info");

    // The with-template forms without a template and without a dialog warn and show nothing.
    scene->showMonsterEquipmentWithTemplate(sprites[0].get(), nullptr);
    // Neither dialog exists yet and no template is passed, so there is nothing to show and nothing
    // to make one from. The call has to return with a warning and leave the scene's field empty.
    scene->showMonsterAIDialogWithTemplate(sprites[0].get(), nullptr);
    EXPECT_FALSE(scene->monsterEqDlg);
    EXPECT_FALSE(scene->monsterAIDlg);
    EXPECT_TRUE(app.log().contains("template is null!"));
}

TEST_F(SharedDialogs, InformationFromAMonsterReusesTheSpriteOfTheSameMonster) {
    auto m1 = std::make_shared<Monster>();
    auto m2 = std::make_shared<Monster>();
    TempData& td = *TempData::Instance();

    scene->showMonsterInfoByData(m1.get());
    settle();
    // This reference turns false when the sprite is destroyed, so it can later show the end of the
    // former sprite without touching a dead object.
    eng::Ref<MonsterSprite> first = td.tmpMonsterSprite;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dataobj.get(), m1.get());
    ASSERT_TRUE(first->hasObject());
    // The sprite only carries the monster's data to the dialog, so it stays inactive and isn't
    // seen in the scene.
    EXPECT_FALSE(first->gameObject().activeSelf());
    ASSERT_TRUE(scene->monsterInfoDlg);
    EXPECT_EQ(scene->monsterInfoDlg->monster.get(), first.get());

    // The same monster: no new sprite.
    ASSERT_TRUE(scene->monsterInfoDlg->hide(AM::Immediately));
    scene->showMonsterInfoByData(m1.get());
    settle();
    // The sprite is matched by its monster: m1 is asked for twice, so the second request has to
    // find the sprite of the first and hand it to the dialog again.
    EXPECT_EQ(td.tmpMonsterSprite.get(), first.get());
    EXPECT_TRUE(first);
    EXPECT_TRUE(scene->monsterInfoDlg->isVisible());
    EXPECT_EQ(scene->monsterInfoDlg->monster.get(), first.get());

    // Another monster: a new sprite, the former one destroyed.
    ASSERT_TRUE(scene->monsterInfoDlg->hide(AM::Immediately));
    scene->showMonsterInfoByData(m2.get());
    settle();
    ASSERT_TRUE(td.tmpMonsterSprite);
    EXPECT_NE(td.tmpMonsterSprite.get(), first.get());
    EXPECT_EQ(td.tmpMonsterSprite->dataobj.get(), m2.get());
    // One temporary sprite is kept at a time. Making the one for m2 must destroy the one for m1,
    // or a hidden sprite would stay behind for each monster looked at.
    EXPECT_FALSE(first);
    EXPECT_EQ(scene->monsterInfoDlg->monster.get(), td.tmpMonsterSprite.get());
}

// The monster sprite's template arrives frames later: a monster released meanwhile gets no sprite
// (its address may already hold another monster) and no dialog.
TEST_F(SharedDialogs, InformationFromAMonsterGoneWhileTheSpriteLoadsShowsNothing) {
    auto m = std::make_shared<Monster>();
    scene->showMonsterInfoByData(m.get());
    // m is the sole owner, so the monster is destroyed here, after the request and before the
    // sprite's template has arrived. The request was given a plain pointer and has to notice by
    // other means that its monster is gone.
    m.reset();
    settle();
    EXPECT_FALSE(TempData::Instance()->tmpMonsterSprite);
    EXPECT_FALSE(scene->monsterInfoDlg);
}

TEST_F(SharedDialogs, InformationFromAMonsterAfterASceneChangeMakesANewSprite) {
    auto m = std::make_shared<Monster>();
    scene->showMonsterInfoByData(m.get());
    settle();
    eng::Ref<MonsterSprite> old = TempData::Instance()->tmpMonsterSprite;
    ASSERT_TRUE(old);
    GameManager::changeSceneWithGeneralEffect("MainScene");
    app.step(3);
    // The sprite went with its scene; the hand-over state no longer reaches it.
    EXPECT_FALSE(old);
    EXPECT_FALSE(TempData::Instance()->tmpMonsterSprite);
    // The fixture's scene pointer belongs to the scene just left, so the new one is fetched here.
    BaseScene* title = GameManager::getCurrScene();
    ASSERT_NE(title, nullptr);
    // The monster itself is still alive and is the same one as before. A match by monster alone is
    // not enough: the sprite must also still exist, or the dialog would be given a dead one.
    title->showMonsterInfoByData(m.get());
    settle();
    ASSERT_TRUE(TempData::Instance()->tmpMonsterSprite);
    EXPECT_EQ(TempData::Instance()->tmpMonsterSprite->dataobj.get(), m.get());
    ASSERT_TRUE(title->monsterInfoDlg);
    EXPECT_EQ(title->monsterInfoDlg->monster.get(), TempData::Instance()->tmpMonsterSprite.get());
}

TEST_F(SharedDialogs, GoodsShopOnlyInATownAndItsGoodsRenewFirst) {
    struct Case {
        const char* name;
        MapZoneType zone;
        bool shown;
    };
    // The case outside a town comes first, while no shop dialog has been made yet. In the reverse
    // order the shop opened in town would still be visible when the outside case is checked.
    for (const Case& c : {Case{"outside", MapZoneType::Unknown, false}, Case{"in a town", MapZoneType::City_1, true}}) {
        SCOPED_TRACE(c.name);
        CityPtr city = GameData::Instance->getCity(MapZoneType::City_1);
        ASSERT_TRUE(city);
        // Two and a half periods back, so that two whole periods are due. The spare half keeps the
        // few moments the test takes from reaching a third period or falling short of the second.
        const eng::DateTime before = MyUtils::getNowDate().addSeconds(-2.5 * City::GENERATE_PERIOD);
        city->lastGenerateGoodsTime = before;
        TempData::Instance()->currZone = c.zone;
        scene->showGoodsShopDlg();
        settle();
        EXPECT_EQ(bool(scene->goodsShopDlg) && scene->goodsShopDlg->isVisible(), c.shown);
        // Compares the two times by their age. In town the stored time goes from 2.5 periods old
        // to 0.5, a move of 2 periods: it advances by whole periods and is not set to now.
        // Outside, both ages are equal and the move is 0.
        const int moved = MyUtils::getElapsedSeconds(before) - MyUtils::getElapsedSeconds(city->lastGenerateGoodsTime);
        EXPECT_EQ(moved, c.shown ? 2 * City::GENERATE_PERIOD : 0);
    }
    EXPECT_TRUE(app.log().contains("cannot get the city data! currZone: Unknown"));
    EXPECT_FALSE(scene->goodsShopDlg->fromChar) << "the town's own market";
}

TEST_F(SharedDialogs, TwoRewardRequestsInOneFrameShowBothRunEachCallbackOnceThenResume) {
    std::vector<int> ran;
    scene->showObtainDlg(10, 0, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(1); });
    // The first reward holds only money and the second only gems, so the amounts tell which is
    // showing and whether the former ones were cleared.
    scene->showObtainDlg(0, 2, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(2); });
    EXPECT_TRUE(scene->isPaused());  // at once, before the template has arrived
    settle();
    ASSERT_TRUE(scene->obtainDlg);
    EXPECT_EQ(uitest::countLive<ObtainDialog>(), 1);
    ObtainDialog* dlg = scene->obtainDlg.get();
    EXPECT_EQ(dlg->money, 10);
    EXPECT_TRUE(scene->alertMask->activeSelf());

    ASSERT_TRUE(dlg->hide(AM::Unknown));
    settle();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // The same dialog object now shows the second reward. Its money is back to 0 and not still 10,
    // so each request sets all the amounts and not just its own.
    EXPECT_EQ(dlg->money, 0);
    EXPECT_EQ(dlg->gem, 2);
    EXPECT_TRUE(scene->isPaused());  // the second reward still shows

    ASSERT_TRUE(dlg->hide(AM::Unknown));
    settle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(scene->alertMask->activeSelf());
    // A further wait, to catch a callback that would run a second time some frames after the last
    // hide.
    settle(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// A test that watches the rules' reward requests keeps watching them once a game scene has
// started: the rules reach the scene the test installed, not the one that started after it.
TEST(SharedDialogsRulesScene, ASceneInstalledBeforeTheGameSceneStartsStaysInPlace) {
    eng::TestApp app;
    auto watcher = std::make_shared<NullRulesScene>();
    watcher->bHoldEnds = true;
    // Has to come before the load, which is why this is a plain TEST: the SharedDialogs
    // constructor would have started the scene already.
    RulesScene::install(watcher);
    homeSeenBefore();
    app.loadScene("HomeScene");
    app.step(3);
    ASSERT_NE(GameManager::getCurrScene(), nullptr);
    RulesScene::current().showRulesReward(RulesScene::ObtainRequest{});
    // The request went through RulesScene::current(), so a count of one shows that the starting
    // scene did not put itself in the watcher's place.
    EXPECT_EQ(watcher->count("reward"), 1);
}

TEST_F(SharedDialogs, RewardRequestsOfTheGameRulesReachTheScenesPopup) {
    ASSERT_TRUE(RulesScene::running());
    std::vector<int> ran;
    for (int i = 1; i <= 2; ++i) {
        RulesScene::ObtainRequest r;
        r.moneyNum = i * 100;
        // The callback runs after this loop has ended, so i is captured by value; ran outlives the
        // callbacks and is taken by reference.
        r.callback = [&ran, i] { ran.push_back(i); };
        ObtainRequestQueue::showObtainDlg(std::move(r));
    }
    EXPECT_TRUE(scene->isPaused());
    settle();
    ASSERT_TRUE(scene->obtainDlg);
    ObtainDialog* dlg = scene->obtainDlg.get();
    // The alert mask's click hides the reward.
    for (int shown = 1; shown <= 2; ++shown) {
        EXPECT_EQ(dlg->money, shown * 100);
        ASSERT_TRUE(dlg->isVisible());
        // Goes through the mask's own click handler and not through hide(). Each click closes one
        // reward: the first pass sees 100 and lets the queued 200 show, the second sees 200 and
        // leaves the queue empty.
        scene->alertMask->get<AlertMask>()->doClick();
        settle();
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ObtainRequestQueue::isShowing());
    EXPECT_FALSE(scene->isPaused());
}

TEST_F(SharedDialogs, ARewardOfTheRulesOpenAtASceneChangeNeverBlocksTheNextOne) {
    std::vector<int> ran;
    auto request = [&ran](int i) {
        RulesScene::ObtainRequest r;
        r.moneyNum = i;
        r.callback = [&ran, i] { ran.push_back(i); };
        ObtainRequestQueue::showObtainDlg(std::move(r));
    };
    request(1);
    settle();
    ASSERT_TRUE(scene->obtainDlg && scene->obtainDlg->isVisible());
    GameManager::changeSceneWithGeneralEffect("MainScene");
    app.step(3);
    ASSERT_EQ(app.currentScene(), "MainScene");
    // Nobody closed the reward, yet its callback has run: the scene change counts as its end, so
    // the caller is not left waiting.
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // If the queue still believed that a reward was showing, the next request would wait behind a
    // dialog that went with the old scene.
    EXPECT_FALSE(ObtainRequestQueue::isShowing());

    BaseScene* title = GameManager::getCurrScene();
    ASSERT_NE(title, nullptr);
    request(2);
    settle();
    ASSERT_TRUE(title->obtainDlg && title->obtainDlg->isVisible());
    EXPECT_EQ(title->obtainDlg->money, 2);
    ASSERT_TRUE(title->obtainDlg->hide(AM::Unknown));
    settle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(SharedDialogs, AClosedRewardFliesItsAmountsIntoTheStatusBarAndCallsBackAtOnce) {
    ASSERT_TRUE(scene->statusBar);
    auto flyingIcons = [&] {
        int n = 0;
        // The icons are direct children of the canvas. Those already on their way out are skipped,
        // because they can still be listed until their removal is complete.
        for (const auto& c : scene->UICanvas->gameObject().children())
            if (c->name() == "Flying Icon" && !c->goingAway()) ++n;
        return n;
    };
    bool ran = false;
    scene->showObtainDlg(30, 2, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran = true; });
    settle();
    ASSERT_TRUE(scene->obtainDlg && scene->obtainDlg->isVisible());
    EXPECT_EQ(flyingIcons(), 0);
    scene->alertMask->get<AlertMask>()->doClick();
    settle(0.3);
    EXPECT_TRUE(ran);  // before the icons have arrived
    EXPECT_FALSE(scene->isPaused());
    // The times add up from the click: the callback has run by 0.3 s, icons are on the canvas at
    // 0.6 s, and all are gone by 3.6 s.
    settle(0.3);
    EXPECT_GT(flyingIcons(), 0);
    settle(3);
    EXPECT_EQ(flyingIcons(), 0);
}

TEST_F(SharedDialogs, RewardOpenedWhileTheSceneIsPausedKeepsItPausedUntilItHides) {
    // The scene is paused before the reward asks for its own pause. The two don't add up: the one
    // resume when the reward hides ends both.
    ASSERT_TRUE(scene->pause(true));
    bool ran = false;
    scene->showObtainDlg(1, 1, 1, ItemMaterialType{}, nullptr, nullptr, [&] { ran = true; });
    settle(3);
    EXPECT_TRUE(scene->isPaused());
    ASSERT_TRUE(scene->obtainDlg && scene->obtainDlg->isVisible());
    ASSERT_TRUE(scene->obtainDlg->hide(AM::Unknown));
    settle();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(scene->isPaused());

    // The picture form does not pause, yet its hiding resumes.
    scene->showObtainDlg(static_cast<const eng::Sprite*>(nullptr), {});
    settle();
    EXPECT_FALSE(scene->isPaused());
    ASSERT_TRUE(scene->obtainDlg->isVisible());
    EXPECT_EQ(scene->obtainDlg->money, 0);  // the picture's pop-up, not the earlier reward
}

TEST_F(SharedDialogs, VisibleDialogsComeInTheirFixedOrderAndHideAllClosesThem) {
    std::vector<eng::Ref<MonsterSprite>> sprites;
    MonsterSprite* ms = actorFor(sprites);
    bool rewardDone = false;
    // Opened in another order than listed.
    scene->showAchievemntDlg();
    scene->showObtainDlg(1, 0, 0, ItemMaterialType{}, nullptr, nullptr, [&] { rewardDone = true; });
    scene->showJournalDlg();
    scene->showMonsterInfo(ms, nullptr);
    scene->showMonsterList(MonsterListDialog::Mode::Captured);
    settle();
    scene->alert("S_ALERT_EVENT_MEET_ENEMY");
    settle();
    // The order is fixed by the kind of dialog and not by time: the alert opens last and is listed
    // first, the achievements open first and are listed last.
    const std::vector<MyDialog*> expected = {scene->alertDlg.get(),   scene->monsterListDlg.get(),
                                             scene->monsterInfoDlg.get(), scene->journalDlg.get(),
                                             scene->obtainDlg.get(),  scene->achDlg.get()};
    EXPECT_EQ(scene->getCurrVisibleDialogs(), expected);
    EXPECT_TRUE(scene->isShowingPopupDlg());

    scene->hideAllDialogs();
    // No frame passes after hideAllDialogs(), so the dialogs must leave both the scene's list and
    // the shared visible stack within the call. The same goes for the reward's callback, the
    // resume and the background mask.
    EXPECT_TRUE(scene->getCurrVisibleDialogs().empty());
    EXPECT_TRUE(MyDialog::getVisibleDialogs().empty());
    EXPECT_TRUE(rewardDone);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(scene->bgMask->activeSelf());
}

TEST_F(SharedDialogs, PauseAndResumeReachTheTopDialogOnly) {
    scene->showJournalDlg();
    settle();
    scene->showMaterialDlg();
    settle();
    // The material dialog was opened last and is therefore the top one. The journal below it must
    // keep its own state untouched.
    ASSERT_TRUE(scene->pause(false));
    EXPECT_TRUE(scene->materialDlg->bPaused);
    EXPECT_FALSE(scene->journalDlg->bPaused);
    ASSERT_TRUE(scene->resume());
    EXPECT_FALSE(scene->materialDlg->bPaused);
}

TEST_F(SharedDialogs, TheInteractingCharacterHearsWhenTheLastDialogHides) {
    ASSERT_TRUE(scene->player);
    auto& npc = eng::create("Npc", scene->characterLayer.get())->add<ListeningNpc>();
    scene->player->interactingChar = &npc;
    scene->showJournalDlg();
    scene->showMaterialDlg();
    settle();
    ASSERT_TRUE(scene->journalDlg->hide(AM::Unknown));
    settle();
    // The material dialog is still visible, so the conversation isn't over and the character must
    // not be told yet.
    EXPECT_EQ(npc.told, 0);
    ASSERT_TRUE(scene->materialDlg->hide(AM::Unknown));
    settle();
    EXPECT_EQ(npc.told, 1);
    // The player lets go of the character once it has been told, so dialogs that hide later no
    // longer reach it.
    EXPECT_FALSE(scene->player->interactingChar);
}

TEST_F(SharedDialogs, APortalScrollUsedInTheSceneOpensAPortalBesideThePlayerAndHidesTheLists) {
    ASSERT_TRUE(scene->player);
    ASSERT_TRUE(GameData::Instance);
    // This index chooses where the portal leads: 2 gives "City2Scene".
    GameData::Instance->stayCityIndex = 2;
    scene->showMonsterList(MonsterListDialog::Mode::Captured);
    scene->showItemListDlg();
    settle();
    ASSERT_TRUE(scene->monsterListDlg && scene->monsterListDlg->isVisible());
    ASSERT_TRUE(scene->itemListDlg && scene->itemListDlg->isVisible());

    auto bag = Baggage::getInstance(1);
    auto scroll = Item::getInstance(ItemType::Portal_Scroll, 1, 100);
    bag->addItem(scroll);
    // Read before the scroll is used, because the portal is placed from where the player stands at
    // that moment: 0.3 to the right and at the same height.
    const eng::Vec2 at = scene->player->transform().position().xy();
    // The scroll gets neither the bag nor the scene as an argument, yet it has to leave the bag
    // and open the portal in the running scene.
    EXPECT_TRUE(scroll->consume(nullptr));
    EXPECT_FALSE(bag->hasItem(scroll));

    settle();
    EXPECT_FALSE(scene->monsterListDlg->isVisible());
    EXPECT_FALSE(scene->itemListDlg->isVisible());
    ASSERT_TRUE(scene->portal);
    EXPECT_EQ(scene->portal->targetScene(), "City2Scene");
    EXPECT_EQ(scene->portal->targetSpot(), "Town Portal Area");
    EXPECT_TRUE(scene->portal->gameObject().activeSelf());
    EXPECT_TRUE(scene->portal->isTeleporterEnabled());
    const eng::Vec3 p = scene->portal->transform().position();
    EXPECT_FLOAT_EQ(p.x, at.x + 0.3f);
    EXPECT_FLOAT_EQ(p.y, at.y);
    app.advance(40);
    EXPECT_TRUE(scene->portal->gameObject().activeSelf()) << "a scroll's portal never hides by itself";
}

TEST_F(SharedDialogs, StatusBarButtonsOpenTheDialogsByName) {
    struct Case {
        const char* opener;
        std::function<MyDialog*()> dialog;
        int mode;
    };
    BaseScene* s = scene;
    const std::vector<Case> cases = {
        {"showPlayerInfoDlg", [s] { return s->playerInfoDlg.get(); }, 0},
        {"showMonsterList", [s] { return s->monsterListDlg.get(); }, int(MonsterListDialog::Mode::Captured)},
        {"showMaterialDlg", [s] { return s->materialDlg.get(); }, 0},
        {"showItemListDlg", [s] { return s->itemListDlg.get(); }, 0},
        {"showJournalDlg", [s] { return s->journalDlg.get(); }, 0},
        {"showMonsterHandbook", [s] { return s->monsterHandbookDlg.get(); }, int(MonsterHandbookDialog::Mode::Intro)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        // The dialogs are opened by name and stay open from one case to the next, so each has to
        // show over those before it.
        HudSeams::openDialog(scene, c.opener);
        settle();
        MyDialog* dlg = c.dialog();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->isVisible());
    }
    EXPECT_EQ(scene->monsterListDlg->mode, MonsterListDialog::Mode::Captured);
    EXPECT_EQ(scene->monsterHandbookDlg->mode, MonsterHandbookDialog::Mode::Intro);
    // A name that matches no opener is logged and otherwise ignored; it must not stop the caller.
    HudSeams::openDialog(scene, "showNothing");
    EXPECT_TRUE(app.log().contains("unknown dialog opener: showNothing"));
}

// Closing the reward at once (alone, or with every dialog) lets a reward that waited its turn
// show: it stands in the visible stack (Escape, pause and the scene change reach it) over its alert
// mask like any reward.
TEST_F(SharedDialogs, AfterAnImmediateCloseAWaitingRewardShowsOverItsMaskAndInTheVisibleStack) {
    struct Case {
        std::string name;
        std::function<void()> close;
    };
    BaseScene* s = scene;
    const std::vector<Case> cases = {
        {"hide all", [s] { s->hideAllDialogs(); }},
        {"the reward alone", [s] { s->obtainDlg->hide(AM::Immediately); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since both run in the same scene and the second expects to
        // count from 1 again.
        std::vector<int> ran;
        scene->showObtainDlg(10, 0, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(1); });
        scene->showObtainDlg(0, 2, 0, ItemMaterialType{}, nullptr, nullptr, [&] { ran.push_back(2); });
        settle();
        c.close();
        // Checked with no frame in between: an immediate close runs the first reward's callback
        // within the call. The second reward must not be swept away by it, even by "hide all", and
        // is expected only after the wait.
        EXPECT_EQ(ran, (std::vector<int>{1}));
        settle();
        ObtainDialog* dlg = scene->obtainDlg.get();
        ASSERT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->gem, 2);
        // Escape closes the last visible dialog, so a reward shown from the queue without joining
        // the stack could not be closed that way.
        EXPECT_EQ(MyDialog::getLastVisibleDialog(), dlg);
        EXPECT_TRUE(scene->alertMask->activeSelf());
        EXPECT_TRUE(scene->isPaused());
        EXPECT_TRUE(scene->escapeLastVisibleDialog());
        settle();
        // Escape ends the second reward as a normal close does: its callback runs, the mask goes
        // and the scene resumes. The next case therefore starts with an empty queue.
        EXPECT_EQ(ran, (std::vector<int>{1, 2}));
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_FALSE(scene->alertMask->activeSelf());
        EXPECT_FALSE(scene->isPaused());
    }
}
