// Zones and areas in a running game scene: the hand-over state on entry, the zone's music by a
// quest's state, the area kept after leaving its volume.
#include <gtest/gtest.h>

#include "engine/physics/volume.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/world/MapZone.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {
// The tests run inside a loaded and started HomeScene, so zones and areas meet a live scene with
// its own music and TempData.
struct ZoneFixture : ::testing::Test {
    TestApp app;
    ZoneFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
    }
    static TempData& temp() { return *TempData::Instance(); }
    // The zone is created inactive so that a test can fill in its fields first. Activating it is
    // what makes it act, so fields set after setActive(true) would come too late for the
    // hand-over. The object belongs to the scene, and a test that needs it gone must destroy it.
    MapZone& zone(MapZone::Type t, int mapIndex = 0) {
        GameObject* g = create("Zone");
        g->setActive(false);
        auto& z = g->add<MapZone>();
        z.type = t;
        z.mapIndex = mapIndex;
        return z;
    }
};
}  // namespace

TEST_F(ZoneFixture, EntryWritesTheZoneAndTheWorldMapIndex) {
    // A mapIndex of 0 means that none is set and the type decides. The value in before is 7, which
    // differs from each result that has to be written, so a want of 7 means the index was left
    // alone.
    struct Case {
        MapZone::Type type;
        int mapIndex, before, want;
    };
    const Case cases[] = {
        {MapZone::Type::Village_Paretri, 0, 7, 2},   // 504: the second map
        {MapZone::Type::Village_Thuraca, 0, 7, 1},   // 503: still the first
        {MapZone::Type::City_4, 0, 7, 4},
        {MapZone::Type::Maze_Pask_Temple, 0, 7, 7},  // a maze keeps the index
        {MapZone::Type::Maze_Pask_Temple, 3, 7, 3},  // a set index wins whatever the type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        temp().currMapIndex = c.before;
        // The previous zone is reset for each case, as the case before has overwritten it.
        temp().currZone = MapZone::Type::City_1;
        MapZone& z = zone(c.type, c.mapIndex);
        // The hand-over happens during activation itself, so the checks follow without a step.
        z.gameObject().setActive(true);
        EXPECT_EQ(temp().currMapIndex, c.want);
        EXPECT_EQ(temp().currZone, c.type);
        // lastZone must receive the old currZone before that is overwritten; in the other order
        // both would hold the new type.
        EXPECT_EQ(temp().lastZone, MapZone::Type::City_1);
    }
    EXPECT_TRUE(MapZone::isMaze(MapZone::Type::Maze_Devildom));
    // Random_Maze does not count as a maze here, although its name contains the word.
    EXPECT_FALSE(MapZone::isMaze(MapZone::Type::Random_Maze));
}

TEST_F(ZoneFixture, MusicChangesOnlyAtTheExactQuestState) {
    QuestPtr q = Quest::getInstance("ZoneMusicQuest");
    // The quest stays Completed throughout, and the cases vary the state the zone asks for.
    // Completed matches and gives festival_bgm; Solved does not match, even though the quest is
    // finished, and gives home_bgm.
    q->state = QuestState::Completed;
    GameData::Instance->questDic["ZoneMusicQuest"] = q;
    struct Case {
        QuestState wanted;
        const char* music;
    };
    const Case cases[] = {{QuestState::Completed, "festival_bgm"}, {QuestState::Solved, "home_bgm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        // Starting a third track shows that a mismatch does not just leave the music alone:
        // home_bgm has to replace other_bgm.
        SoundManager::playBGM("other_bgm", true);
        MapZone& z = zone(MapZone::Type::Village_Idio);
        z.bChangeBGM = true;
        z.questId = "ZoneMusicQuest";
        z.questState = c.wanted;
        z.newBgmName = "festival_bgm";
        z.gameObject().setActive(true);
        app.step(2);
        EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), c.music);
        // The zone is removed and a step run before the next case, so that two zones never compete
        // for the music.
        destroy(&z.gameObject());
        app.step();
    }
}

TEST_F(ZoneFixture, TheLastAreaEnteredStaysAfterLeavingIt) {
    GameObject* area = create("Forest Area");
    auto& v = area->add<BoxVolume>();
    v.size = {2, 2, 1};
    v.isTrigger = true;
    area->add<MapArea>().type = MapArea::Type::Earth_1;
    GameObject* walker = create("Walker");
    // The walker starts far outside the area, whose 2 by 2 volume reaches one unit from its
    // centre.
    walker->transform().localPosition = {10, 10, 0};
    walker->add<Body>();
    walker->add<BoxVolume>().size = {0.2f, 0.2f, 1};
    GameObject* crate = create("Crate");  // moved in by no player: no area
    crate->add<Body>();
    crate->add<BoxVolume>();
    app.step();
    EXPECT_EQ(temp().currMapArea, MapArea::Type::Unknown);
    // Only now does the walker count as a player. Until here the crate, lying at the area's centre
    // without a PlayerMover, was the one body inside, and the area stayed Unknown. At x = 0.5 the
    // walker is within the half width of 1.
    walker->add<PlayerMover>();
    walker->transform().localPosition = {0.5f, 0, 0};
    app.step();
    EXPECT_EQ(temp().currMapArea, MapArea::Type::Earth_1);
    walker->transform().localPosition = {10, 10, 0};
    // Steps are run after the walker has left, so a reset of the area on leaving would show up
    // here.
    app.step(2);
    EXPECT_EQ(temp().currMapArea, MapArea::Type::Earth_1);
}
