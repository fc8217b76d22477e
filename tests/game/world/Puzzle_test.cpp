// Puzzles: a wrong piece slides back to where it lay, a handler of answers [1, 2] over slots of 1, 2
// and 3 shows its objects only while both are filled, slots re-build quietly in their first 0.3 s,
// and a piece used up on the last slot solves the maze's quest.
#include <gtest/gtest.h>

#include "game/core/GameData.hpp"
#include "game/world/PuzzleObject.hpp"
#include "game/world/WorldScenes.hpp"
#include "tests/game/world/PropsTestSupport.hpp"

using namespace eng;

namespace {
struct PuzzleFixture : PropsFixture {
    PuzzleObject& piece(const std::string& name, int answer, Vec2 at) {
        PuzzleObject& p = placed<PuzzleObject>("PuzzleObject", name, at);
        p.answer = answer;
        p.guid = "piece-" + name;
        p.initPos = at;  // placed after its creation, as the map would have placed it before
        return p;
    }
    PuzzleReceiver& slot(const std::string& name, int target, Vec2 at, GameObject* layer = nullptr) {
        PuzzleReceiver& r = placed<PuzzleReceiver>("PuzzleReceiver", name, at, layer);
        r.targetAnswer = target;
        return r;
    }
    // Puts the piece down on the point (as the player's release does).
    void drop(PuzzleObject& p, Vec2 at) {
        p.transform().setPosition({at.x, at.y, 0});
        app.step(2);
    }
};
}  // namespace

TEST_F(PuzzleFixture, AWrongPieceSlidesBackWithTheBigErrorSound) {
    start();
    PuzzleReceiver& s = slot("Slot", 1, {5, 5});
    s.bAutoCheck = true;
    PuzzleObject& wrong = piece("Wrong", 2, {2, 2});
    app.advance(0.4);
    drop(wrong, {5, 5});
    EXPECT_EQ(heard("error_big_sound"), 1);
    EXPECT_FALSE(s.isHighlighted()) << "sent back, it no longer fills the slot";
    app.advance(0.25);
    EXPECT_NEAR(wrong.transform().position().x, 5, 1e-3) << "it waits 0.3 s";
    app.advance(1.6);
    const float x = wrong.transform().position().x;
    EXPECT_LT(x, 5);
    EXPECT_GT(x, 2) << "on its way, over 3 s";
    app.advance(1.6);
    EXPECT_NEAR(wrong.transform().position().x, 2, 1e-3);
    EXPECT_NEAR(wrong.transform().position().y, 2, 1e-3);
    // Put down again on a slot of its answer, it stays.
    PuzzleReceiver& right = slot("Right", 2, {8, 8});
    right.bAutoCheck = true;
    app.advance(0.4);
    drop(wrong, {8, 8});
    EXPECT_TRUE(right.isHighlighted());
    EXPECT_TRUE(right.isMatched());
    EXPECT_EQ(heard("error_big_sound"), 1);
}

TEST_F(PuzzleFixture, AHandlerOfOneAndTwoShowsItsObjectsOnlyWhileBothAreFilled) {
    start();
    GameObject* bridge = create("Bridge", &v.objects->transform());
    bridge->setActive(false);
    PuzzleAnswerHandler& h = placed<PuzzleAnswerHandler>("PuzzleAnswerHandler", "Handler", {0, 0});
    h.answerList = {1, 2};
    h.connectedObjects = {bridge};
    PuzzleReceiver* slots[3] = {&slot("One", 1, {4, 4}), &slot("Two", 2, {6, 4}), &slot("Three", 3, {8, 4})};
    for (PuzzleReceiver* r : slots) {
        h.receivers.push_back(r);
        r->handlerList.push_back(&h);
    }
    // Any pieces: the handler looks at the slots' targets, not at the pieces' answers.
    PuzzleObject& a = piece("A", 9, {1, 1});
    PuzzleObject& b = piece("B", 7, {1, 2});
    PuzzleObject& c = piece("C", 8, {1, 3});
    app.advance(0.4);
    drop(c, {8, 4});
    drop(a, {4, 4});
    EXPECT_FALSE(bridge->activeSelf()) << "only one of the two";
    drop(b, {6, 4});
    EXPECT_TRUE(bridge->activeSelf());
    drop(a, {1, 1});
    EXPECT_FALSE(bridge->activeSelf()) << "hidden again";
}

TEST_F(PuzzleFixture, SlotsRebuildQuietlyInTheirFirstMoments) {
    PuzzleReceiver* s = nullptr;
    start([&](Visit& vv) {
        s = &slot("Slot", 1, {5, 5}, vv.objects);
        PuzzleObject& p = placed<PuzzleObject>("PuzzleObject", "Lying", {5, 5}, vv.objects);
        p.answer = 1;
    });
    EXPECT_TRUE(s->isHighlighted()) << "the piece lying in it";
    EXPECT_EQ(heard("cast_magic_sound"), 0) << "silently";
    // Later a piece is heard.
    PuzzleReceiver& other = slot("Other", 2, {9, 9});
    app.advance(0.4);
    PuzzleObject& q = piece("Q", 2, {1, 1});
    drop(q, {9, 9});
    EXPECT_TRUE(other.isHighlighted());
    EXPECT_EQ(heard("cast_magic_sound"), 1);
}

TEST_F(PuzzleFixture, TheLastPieceUsedUpSolvesTheMazesQuest) {
    auto q = std::make_shared<Quest>();
    q->identifier = "Q_PIECES";
    q->state = Quest::State::Accepted;
    GameData::Instance->addQuest(q);
    start<MazeScene>();
    ASSERT_TRUE(MazeScene::Instance);
    PuzzleReceiver& s = slot("Altar Slot", 1, {5, 5});
    s.bAutoDestroyObj = true;
    s.questId = "Q_PIECES";
    PuzzleObject& first = piece("First", 1, {1, 1});
    PuzzleObject& second = piece("Second", 1, {2, 2});
    app.advance(0.4);
    Ref<PuzzleObject> gone = &first;
    drop(first, {5, 5});
    EXPECT_FALSE(gone) << "used up";
    EXPECT_EQ(q->state, Quest::State::Accepted) << "one piece is still left";
    drop(second, {5, 5});
    EXPECT_EQ(q->state, Quest::State::Solved);
}
