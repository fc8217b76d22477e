// The world map's own parts: the resource piles on the spawn points across visits, periods and
// restarts, few or no spots, the pile beside a character, the music of the world's state, and the
// leave-vehicle button.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/SoundManager.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/world/Character.hpp"
#include "game/world/Chest.hpp"
#include "tests/game/world/WorldMapTestSupport.hpp"

using namespace eng;

namespace {
// The index of a pile's spawn spot is kept in num1 of its MyCustValue. The tests use it both as a
// child index of the spawn layer and as a value to look for in resAppearIndexList. The component
// is dereferenced without a check, so pass only objects that carry it, such as those from piles().
int spotOf(const GameObject* pile) { return pile->get<MyCustValue>()->num1; }
}  // namespace

TEST_F(WorldMapVisit, ThreePilesLieOnThreeSpotsAndATakenOneFreesItsSpot) {
    record().resCount = 3;
    MapScene& s = enter();
    std::vector<GameObject*> shown = piles();
    ASSERT_EQ(shown.size(), 3u);
    // A set drops duplicates, so its size of three below shows that no two piles share a spot.
    std::set<int> used;
    for (GameObject* p : shown) {
        const int spot = spotOf(p);
        used.insert(spot);
        EXPECT_EQ(p->transform().position().xy(), s.spawnLayer->childAt(size_t(spot))->position().xy());
        EXPECT_TRUE(p->get<ResChest>()->guid.empty()) << "a pile has no guid of its own";
    }
    EXPECT_EQ(used.size(), 3u);

    // The player walks up to one and takes it.
    GameObject* taken = shown[1];
    // The spot is read while the pile is still untouched, because the record is searched for it
    // after the pile has been taken.
    const int freed = spotOf(taken);
    player().setCenterBottomPos(taken->transform().position().xy());
    // triggerNearbyObjects() returns the object it acted on as an IMapObject, so the chest is cast
    // to that base to compare like with like.
    EXPECT_EQ(s.triggerNearbyObjects(), static_cast<IMapObject*>(taken->get<ResChest>()));
    EXPECT_EQ(record().resCount, 2);
    EXPECT_EQ(std::count(record().resAppearIndexList.begin(), record().resAppearIndexList.end(), freed), 0);
    EXPECT_EQ(record().resAppearIndexList.size(), 2u);
    int materials = 0;
    // The amounts are summed over all kinds, so the check holds whichever material the pile
    // yields.
    for (const auto& [kind, n] : GameData::Instance->getMaterialDic()) materials += n;
    EXPECT_GT(materials, 0);
    // The record is checked at once, but the objects only after 1.1 seconds, because a taken pile
    // fades out before it goes.
    app.advance(1.1);
    EXPECT_EQ(piles().size(), 2u) << "the bag faded away";
    // The next period tops the list up again; the freed spot is among those to draw from.
    record().lastGenerateResTime = record().lastGenerateResTime.addSeconds(-SceneData::PERIOD);
    // With the time stamp set back by one PERIOD, this call finds a new period due without any
    // waiting or a second entry, and takes both the count and the list from 2 back to 3.
    s.generateResourceObjects(false);
    EXPECT_EQ(record().resCount, 3);
    EXPECT_EQ(record().resAppearIndexList.size(), 3u);
}

TEST_F(WorldMapVisit, TheSamePilesWithinAPeriodAndFreshSpotsAfterARestart) {
    record().resCount = 3;
    enter();
    // This is a copy, not a reference, so it still holds the first draw whatever the second entry
    // does to the record.
    const std::vector<int> first = record().resAppearIndexList;
    ASSERT_EQ(first.size(), 3u);
    leave();
    enter();
    EXPECT_EQ(record().resAppearIndexList, first);
    std::vector<int> again;
    for (GameObject* p : piles()) again.push_back(spotOf(p));
    // Vectors compare in order, so the piles must also come back in the sequence of the recorded
    // list, not just on the same spots.
    EXPECT_EQ(again, first);
    leave();
    // A restart reads the record from the save: the count stays, the spots are drawn anew.
    SceneDataPtr loaded = SceneData::getInstance();
    // A trip through JSON stands for saving and loading. The loaded record then replaces the one
    // in GameData, and since its list is empty before entry, the three indexes found afterwards
    // must have been drawn by that entry.
    ASSERT_TRUE(loaded->parseJSON(record().toJSON()));
    GameData::Instance->setSceneData(APPEAR_NAME, loaded);
    EXPECT_TRUE(loaded->resAppearIndexList.empty());
    enter();
    EXPECT_EQ(record().resAppearIndexList.size(), 3u);
    EXPECT_EQ(piles().size(), 3u);
}

TEST_F(WorldMapVisit, FewerSpotsThanPilesDueOrNoneAtAll) {
    struct Case {
        const char* what;
        size_t spotCount;
        size_t wantPiles;
    };
    for (const Case c : {Case{"two spots, five due", 2, 2}, Case{"an empty spawn layer", 0, 0}}) {
        SCOPED_TRACE(c.what);
        spots.assign(c.spotCount, Vec2{1, 0});
        // The spots lie in a row one unit apart, so two spots become (1, 0) and (2, 0).
        for (size_t i = 0; i < c.spotCount; ++i) spots[i].x = float(i + 1);
        record().resCount = 5;
        // The list and the flag are cleared together, so each case draws afresh instead of showing
        // the piles of the case before.
        record().resAppearIndexList.clear();
        record().bHasGeneratedRes = false;
        // The log is emptied before entry, so the error count below belongs to this case alone.
        app.log().clear();
        enter();
        EXPECT_EQ(piles().size(), c.wantPiles);
        EXPECT_EQ(record().resAppearIndexList.size(), c.wantPiles);
        EXPECT_EQ(record().resCount, 5) << "the piles due stay due";
        EXPECT_EQ(app.log().count("", int(Log::Error)), 0) << app.log().tail(20);
        leave();
    }
}

TEST_F(WorldMapVisit, TheActionKeyNearAPileAndACharacterUsesTheCharacter) {
    record().resCount = 1;
    MapScene& s = enter();
    ASSERT_EQ(piles().size(), 1u);
    GameObject* pile = piles()[0];
    GameObject* villager = copyOf("Villager", s.characterLayer.get());
    app.step();
    const Vec2 at = pile->transform().position().xy();
    // The villager stands 0.2 to the side while the player stands exactly on the pile. Distance
    // alone would pick the pile, so the result shows that a character goes first.
    villager->get<Character>()->setCenterBottomPos(at + Vec2{0.2f, 0});
    player().setCenterBottomPos(at);
    EXPECT_EQ(s.triggerNearbyObjects(), static_cast<IMapObject*>(villager->get<Character>()));
    EXPECT_EQ(record().resCount, 1) << "the pile was left alone";
}

TEST_F(WorldMapVisit, TheWorldsStateChoosesTheMusic) {
    struct Case {
        Const::WorldEndCond cond;
        const char* music;
    };
    for (const Case c : {Case{Const::WorldEndCond::Peace, "bgm_map2"}, Case{Const::WorldEndCond::Madness, "bgm_map3"},
                         Case{Const::WorldEndCond::Unknown, "plain_map_bgm"}}) {
        SCOPED_TRACE(c.music);
        GameData::Instance->worldCond = c.cond;
        // Another track is started first, so an entry that changes no music leaves other_bgm
        // playing and fails the check.
        SoundManager::playBGM("other_bgm", true);
        // The scene's own bgmName is set in each case: Peace and Madness must override it, and
        // only Unknown falls back to it.
        enter([](MapScene& m) { m.bgmName = "plain_map_bgm"; });
        EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), c.music);
        leave();
    }
}

TEST_F(WorldMapVisit, TheLeaveVehicleButtonTakesTheInteractButtonsPlace) {
    MapScene& s = enter();
    EXPECT_EQ(MapScene::Instance, &s);
    EXPECT_EQ(TempData::Instance()->currMapIndex, 2);
    EXPECT_FALSE(s.btnLeaveVehicle->gameObject().activeSelf()) << "hidden on creation";
    // Showing one button hides the other and the reverse, so both are checked after each call; a
    // change to one side alone would leave two buttons or none.
    s.showLeaveVehicleButton();
    EXPECT_TRUE(s.btnLeaveVehicle->gameObject().activeSelf());
    EXPECT_FALSE(s.btnInteract->gameObject().activeSelf());
    s.hideLeaveVehicleButton();
    EXPECT_FALSE(s.btnLeaveVehicle->gameObject().activeSelf());
    EXPECT_TRUE(s.btnInteract->gameObject().activeSelf());
}
