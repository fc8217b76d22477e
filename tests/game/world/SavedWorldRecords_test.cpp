// The small saved records: characters, random-maze entrances, scene resource records and world
// events, with the keys they require.
#include <gtest/gtest.h>

#include "engine/platform/log.hpp"
#include "game/core/SceneData.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game/world/CharacterData.hpp"
#include "game/world/MapMaze.hpp"
#include "tests/game/core/GameDataTestSupport.hpp"

using gamedata_test::SavedStateTest;

using SavedWorldRecords = SavedStateTest;

// A record passes when parsing its JSON into a fresh object and writing it again gives equal JSON.
// That compares the saved keys at once, but says nothing of a field that toJSON leaves out.
TEST_F(SavedWorldRecords, EachRecordReadsBackItsOwnForm) {
    CharacterDataPtr c = CharacterData::getInstance(CharacterData::Status::Happy);
    c->feeling = 77;
    c->bDidPraise = true;
    CharacterData cb;
    ASSERT_TRUE(cb.parseJSON(c->toJSON()));
    EXPECT_EQ(cb.toJSON(), c->toJSON());
    EXPECT_EQ(cb.ToString(), "[CharacterData] status: Happy, feeling: 77");

    MapMazePtr m = MapMaze::getInstance(305);
    m->type = 7;
    m->generate();
    m->posX = 4.0f;
    EXPECT_FALSE(m->toJSON().has("identifier"));
    MapMaze mb;
    ASSERT_TRUE(mb.parseJSON(m->toJSON()));
    EXPECT_EQ(mb.toJSON(), m->toJSON());
    // The picture index comes from generate(), so only its range of 1 to 3 is checked, here on the
    // copy that was read back.
    EXPECT_GE(mb.imgIndex, 1);
    EXPECT_LE(mb.imgIndex, 3);
    // reset() clears the type but keeps the index and the position, so the maze stays the same
    // entrance in the same place.
    mb.reset();
    EXPECT_EQ(mb.type, 0);
    EXPECT_EQ(mb.index, 305);
    EXPECT_FLOAT_EQ(mb.posX, 4.0f);

    GameEvent e;
    e.type = GameEvent::Type::Attack_City;
    e.value1 = 2;
    e.message = "m";
    GameEvent eb;
    ASSERT_TRUE(eb.parseJSON(e.toJSON()));
    EXPECT_EQ(eb.toJSON(), e.toJSON());
    // Every event key is optional: a saved event without "date" is dated when it is read.
    app.wall().advance(100);
    GameEvent bare;
    ASSERT_TRUE(bare.parseJSON(parse(R"({"type":1,"value1":2})")));
    EXPECT_EQ(bare.date, MyUtils::getNowDate());
}

// Each case spoils a single key and keeps the others well formed, so the failure can only come
// from that key.
TEST_F(SavedWorldRecords, MissingOrMistypedRequiredKeysFailTheRecord) {
    struct Case {
        const char* what;
        std::function<bool()> parse;
    } cases[] = {
        {"character without feeling",
         [] { return CharacterData().parseJSON(*eng::Json::parse(R"({"status":1,"bDidPraise":false,"lastTriggerEventDate":"2024-01-01 00:00:00"})")); }},
        {"character with a text feeling",
         [] { return CharacterData().parseJSON(*eng::Json::parse(R"({"status":1,"feeling":"9","bDidPraise":false,"lastTriggerEventDate":"2024-01-01 00:00:00"})")); }},
        {"maze without posY",
         [] { return MapMaze().parseJSON(*eng::Json::parse(R"({"index":1,"type":1,"imgIndex":1,"questObjImgIndex":1,"bVisible":true,"posX":1.0})")); }},
        {"maze with a text position",
         [] { return MapMaze().parseJSON(*eng::Json::parse(R"({"index":1,"type":1,"imgIndex":1,"questObjImgIndex":1,"bVisible":true,"posX":"1","posY":2})")); }},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or the error logged by an earlier one would satisfy the check
        // below.
        app.log().clear();
        EXPECT_FALSE(c.parse()) << c.what;
        EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error)) << c.what;
    }
    // A whole-number position from another writer reads as a number.
    MapMaze m;
    EXPECT_TRUE(m.parseJSON(parse(R"({"index":1,"type":1,"imgIndex":1,"questObjImgIndex":1,"bVisible":true,"posX":3,"posY":2.5})")));
    EXPECT_FLOAT_EQ(m.posX, 3.0f);
}

// The rows work out to a period of 600 s: 1199 s behind gives one unit and leaves 599 s towards
// the next. The count stops at 30, yet the periods are still spent: 28 plus 5 gives 30, with the
// base time at now.
TEST_F(SavedWorldRecords, ResourceSpotsRegenerateByWholePeriods) {
    struct Case {
        double offset;  // seconds the base time lies behind now (negative: ahead)
        // Forcing adds a unit before its period is over and pays for it in advance: 10 s behind
        // becomes 590 s ahead.
        bool force;
        int startCount;
        bool result;
        int count;
        double newBehind;  // seconds the base time lies behind now afterwards
    } cases[] = {
        {1199, false, 0, true, 1, 599},  {6000, false, 0, true, 10, 0},   {3000, false, 28, true, 30, 0},
        {10, true, 0, true, 1, -590},    {-700, false, 4, false, 0, 0},   {-100, false, 4, false, 4, -100},
        {599, false, 2, false, 2, 599},
    };
    for (const auto& c : cases) {
        SceneData s;
        s.resCount = c.startCount;
        s.bHasGeneratedRes = true;
        s.lastGenerateResTime = MyUtils::getNowDate().addSeconds(-c.offset);
        EXPECT_EQ(s.attemptGenerateResource(c.force), c.result) << c.offset;
        EXPECT_EQ(s.resCount, c.count) << c.offset;
        // Exact equality holds only while the clock stands still between setting the base time and
        // reading it here.
        EXPECT_DOUBLE_EQ(MyUtils::getNowDate().secondsSince(s.lastGenerateResTime), c.newBehind) << c.offset;
    }
    // The row at -700 is a whole period ahead, so its count falls below zero: the stock drops to 0
    // and the base time returns to now. At -100 no whole period has passed and nothing changes.
    EXPECT_TRUE(app.log().contains("the generating count is less than zero. lastGenerateResTime: ", eng::Log::Warning));
    SceneData s;
    s.resCount = 3;
    SceneData back;
    ASSERT_TRUE(back.parseJSON(s.toJSON()));
    EXPECT_EQ(back.resCount, 3);
    // The keys are compared in order as well, and bHasGeneratedRes is not among them.
    EXPECT_EQ(s.toJSON().keys(), (std::vector<std::string>{"resCount", "lastGenerateResTime"}));
}
