// Characters on a real map (the home, with its walls): steering and its stops, orders while paused,
// the wander draws and periods, facing, speech, greetings, names, voices and the quest rules of
// init.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {
// Loads the home scene and gives it three frames before a test starts, so the scene and its player
// exist when scene() and player() are called. Sounds are recorded by name in the order they are
// reported.
struct CharacterFixture : ::testing::Test {
    TestApp app;
    std::vector<std::string> sounds;
    CharacterFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    // The listener is set through a static call and holds a pointer to this fixture, so it must be
    // removed before sounds goes away; a later sound would otherwise write to a dead object.
    ~CharacterFixture() override { SoundManager::setListener({}); }
    static BaseScene& scene() { return *GameManager::getCurrScene(); }
    static Player& player() { return *scene().player; }
    // A villager from its template, standing with its feet at foot (after its start).
    Character& villager(Vec2 foot, const std::function<void(Character&)>& setUp = {}) {
        GameObject* g = instantiate(*TemplateRegistry::get(MyUtils::templateKey("Villager")), scene().characterLayer.get());
        Character& c = *g->get<Character>();
        // Both are off before the first frame, so a villager neither wanders nor greets by itself
        // unless setUp, which runs later, turns them on again.
        c.bMoveRandom = false;
        c.bDetectPlayer = false;
        c.setPosition(foot + Vec2{0, 0.05f});
        // Must come before the step: the character's start runs in it and reads fields such as
        // periodCallDuration and the quest ids. Changes made after villager() returns are too late
        // for that.
        if (setUp) setUp(c);
        app.step();
        return c;
    }
    // Gives the full line handed to the typer, however much of it is already visible, or an empty
    // string when there is no typer.
    std::string typed(Character& c) {
        const GameObject* msg = c.getMessageObject();
        const TextTyper* t = msg ? msg->get<TextTyper>() : nullptr;
        return t ? t->fullText() : std::string();
    }
    static std::string text(const std::string& key) { return LocalizationManager::getString("Character/" + key); }
};
}  // namespace

TEST_F(CharacterFixture, AWallStopsAWalkFromItsSecondFrameOnAndTheCallbackRunsOnce) {
    // The player's stand point is four cells below the top wall.
    Character& c = villager(player().getCenterBottomPos() + Vec2{0.4f, 0});
    int arrived = 0;
    // The target lies beyond the wall, so the walk cannot arrive; the callback runs all the same,
    // because being stopped ends the order too.
    c.moveTo(c.getCenterBottomPos() + Vec2{0, 5}, [&] { ++arrived; });
    ASSERT_TRUE(app.runUntil([&] { return !c.isTargetPositionExist(); }, 8.0));
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(c.bMoving);
    // Against the wall now: a new order is not judged on its first frame, then stops on the next.
    c.moveTo(c.getCenterBottomPos() + Vec2{0, 5}, [&] { ++arrived; });
    app.step();
    EXPECT_TRUE(c.isTargetPositionExist()) << "the first frame is never tested";
    app.step(2);
    EXPECT_FALSE(c.isTargetPositionExist());
    EXPECT_EQ(arrived, 2);
}

TEST_F(CharacterFixture, ATargetWithinReachEndsTheMoveOnTheNextFrame) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{0.4f, 0});
    int arrived = 0;
    // 0.04 is already within the distance that counts as arrived, so one frame ends the order and
    // the callback still runs.
    c.moveTo(c.getCenterBottomPos() + Vec2{0.04f, 0}, [&] { ++arrived; });
    app.step();
    EXPECT_FALSE(c.isTargetPositionExist());
    EXPECT_EQ(arrived, 1);
}

TEST_F(CharacterFixture, OrdersWhilePausedOrUnmovableAreIgnoredAndALaterOrderReplacesTheCallback) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{0.4f, 0});
    // first is shared by the three orders that must never report: one given while paused, one
    // while unmovable, and one whose target and callback are replaced before it can finish.
    int first = 0, second = 0;
    c.pause();
    c.moveTo(c.getCenterBottomPos() + Vec2{0.5f, 0}, [&] { ++first; });
    EXPECT_FALSE(c.isTargetPositionExist());
    c.resume();
    c.bMovable = false;
    c.moveTo(c.getCenterBottomPos() + Vec2{0.5f, 0}, [&] { ++first; });
    EXPECT_FALSE(c.isTargetPositionExist());
    c.bMovable = true;
    c.moveTo(c.getCenterBottomPos() + Vec2{0.5f, 0}, [&] { ++first; });
    c.moveTo(c.getCenterBottomPos() + Vec2{-0.3f, 0}, [&] { ++second; });
    ASSERT_TRUE(app.runUntil([&] { return !c.isTargetPositionExist(); }, 4.0));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CharacterFixture, AWanderStepDrawsAThenBAroundThePivotWithinTheBoundary) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{0.4f, 0});
    const Vec2 pivot = c.pivotPos;
    // The same seed gives the same two draws that moveRandom will make, first for x, then for y.
    // Any other draw between the second seeding and the call would shift them.
    Random::seed(77);
    const int a = MyUtils::randomIntWithin(-10, 10);
    const int b = MyUtils::randomIntWithin(-10, 10);
    Random::seed(77);
    c.moveRandom(0.03f, true);
    // With draws from -10 to 10, a step of 0.03 keeps the target within 0.3 of the pivot on each
    // axis.
    EXPECT_NEAR(c.targetPos.x, pivot.x + float(a) * 0.03f, 1e-5);
    EXPECT_NEAR(c.targetPos.y, pivot.y + float(b) * 0.03f, 1e-5);
    // Clamped into the boundary; refused while moving unless forced.
    c.moveRandom(Rect{pivot.x, pivot.y, 0, 0}, 1.0f, true);
    // The boundary has no size and lies at the pivot, so whatever is drawn is clamped to that
    // point.
    EXPECT_EQ(c.targetPos, pivot);
    c.bMoving = true;
    // The target is cleared first; only then does a missing target show that the unforced call was
    // refused.
    c.resetTargetPosition();
    c.moveRandom(0.03f, false);
    EXPECT_FALSE(c.isTargetPositionExist());
}

TEST_F(CharacterFixture, AVillagerSetUpWithOneSecondGetsAStaggeredPeriod) {
    std::vector<float> allowed;
    // Ten values from 0.8 to 1.52. std::find compares floats exactly, so they must come out the
    // same to the last bit as the character's own.
    for (int i = 0; i < 10; ++i) allowed.push_back(0.8f + float(i) * 0.08f);
    // A villager's period of 1 is replaced at its start by one of the values above, while 2 is
    // kept as set.
    for (float setUp : {1.0f, 2.0f}) {
        Character& c = villager(player().getCenterBottomPos() + Vec2{0.4f, 0}, [&](Character& v) { v.periodCallDuration = setUp; });
        if (setUp == 2.0f) {
            EXPECT_FLOAT_EQ(c.periodCallDuration, 2.0f);
        } else {
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), c.periodCallDuration), allowed.end()) << c.periodCallDuration;
        }
        destroy(&c.gameObject());
        app.step();
    }
    // Another role keeps its period.
    Character& guard = villager(player().getCenterBottomPos() + Vec2{0.4f, 0}, [](Character& v) { v.type = Character::Type::Guard; });
    EXPECT_FLOAT_EQ(guard.periodCallDuration, 1.0f);
}

TEST_F(CharacterFixture, FacingByDirectionCodeOtherCharactersAndTheFrontPoint) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{0.6f, 0});
    struct Case {
        int code;
        Vec2 facing;
    };
    // 0, 2, 4 and 6 are down, right, up and left; the codes 1 and 5 clear the facing to zero
    // instead of keeping the last one.
    for (const Case& k : {Case{0, {0, -1}}, Case{2, {1, 0}}, Case{4, {0, 1}}, Case{6, {-1, 0}}, Case{5, {0, 0}}, Case{1, {0, 0}}}) {
        c.changeDirection(k.code);
        EXPECT_EQ(c.getDirection(), k.facing) << k.code;
    }
    c.facePlayer();
    EXPECT_EQ(c.getDirection(), (Vec2{-1, 0}));
    c.faceOther(nullptr);
    EXPECT_TRUE(app.log().contains("other is null!"));

    const Vec2 cb = c.getCenterBottomPos(), s = c.getSize();
    const float z = c.z();
    c.changeDirection(CommonConst::Direction::Right);
    // Facing right, the point lies half a width to the side and a third of the height up. The tiny
    // z shift is negative for right and down but positive for up, so the point never has exactly
    // the character's depth.
    EXPECT_EQ(c.getFrontPos(), (Vec3{cb.x + s.x / 2, cb.y + s.y / 3, z - 1e-5f}));
    c.changeDirection(CommonConst::Direction::Up);
    EXPECT_EQ(c.getFrontPos(), (Vec3{cb.x, cb.y + s.y / 2 + s.y / 4, z + 1e-5f}));
    c.changeDirection(CommonConst::Direction::Down);
    EXPECT_EQ(c.getFrontPos(), (Vec3{cb.x, cb.y + s.y / 2 - s.y / 3, z - 1e-5f}));
    c.setDirection({1, 1});
    // The diagonal matches none of the directions above and gives the bottom centre, with z 0
    // instead of the character's own.
    EXPECT_EQ(c.getFrontPos(), (Vec3{cb.x, cb.y, 0}));
    // The foot point and placement are each other's inverse.
    c.setPosition({3, 2});
    EXPECT_NEAR(c.getFootPos().x, 3, 1e-5);
    EXPECT_NEAR(c.getFootPos().y, 2, 1e-5);
}

TEST_F(CharacterFixture, ALineIsTypedIntoTheBubbleAndABusyBubbleRefusesAnother) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{2, 0});
    int done = 0;
    // Empty text is refused and leaves the bubble free for the next line.
    EXPECT_FALSE(c.speak("", false, 1, {}));
    ASSERT_TRUE(c.speak("S_CHAR_MSG_BLAME_1", false, 1, [&] { ++done; }));
    EXPECT_TRUE(c.bSpeaking);
    EXPECT_TRUE(c.dialogue->activeSelf());
    EXPECT_EQ(typed(c), text("S_CHAR_MSG_BLAME_1"));
    // Busy: refused quietly; forced over a showing bubble: refused with the warning.
    EXPECT_FALSE(c.speak("S_CHAR_MSG_HELLO_1", false, 1, {}));
    // Asked before the forced call, because the log keeps its lines and would hold the warning
    // afterwards.
    EXPECT_FALSE(app.log().contains("cannot get the dialogue game object or invalid!"));
    EXPECT_FALSE(c.speak("S_CHAR_MSG_HELLO_1", true, 1, {}));
    EXPECT_TRUE(app.log().contains("cannot get the dialogue game object or invalid!"));
    // bSpeaking ends with the line, but the message remains in the bubble until it is hidden or
    // replaced.
    ASSERT_TRUE(app.runUntil([&] { return !c.bSpeaking; }, 3.0));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(c.btnAdvance->activeSelf()) << "the advance button shows once the line is typed";
    EXPECT_EQ(c.getMessageObject()->get<MeshText>()->text, text("S_CHAR_MSG_BLAME_1"));
    // A text that is no key is shown as it is.
    c.hideDialogue();
    ASSERT_TRUE(c.speak("Plain words", false, 1, {}));
    EXPECT_EQ(typed(c), "Plain words");
    // Walking off closes the bubble.
    c.moveTo(c.getCenterBottomPos() + Vec2{0.2f, 0});
    EXPECT_FALSE(c.dialogue->activeSelf());
    EXPECT_FALSE(c.bSpeaking);
}

TEST_F(CharacterFixture, GreetingsByRole) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{2, 0});
    auto hello = [&](Character::Type t) {
        // A busy bubble would refuse the new line and typed would then return the previous one, so
        // it is closed before every greeting.
        c.hideDialogue();
        c.type = t;
        c.hello();
        return typed(c);
    };
    auto oneOf = [&](const std::string& prefix, int n, const std::string& got) {
        for (int i = 1; i <= n; ++i)
            if (got == text(prefix + std::to_string(i))) return true;
        return false;
    };
    // The line is drawn at random, so each round accepts any of the numbered ones; repeating gives
    // a line from a wrong pool more chances to show.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(oneOf("S_CHAR_MSG_HELLO_", 10, hello(Character::Type::Ghost)));
        EXPECT_TRUE(oneOf("S_CHAR_MSG_HELLO_TRAVELER_", 3, hello(Character::Type::Traveler)));
    }
    EXPECT_EQ(hello(Character::Type::Portal_Keeper), text("S_CHAR_MSG_PORTAL_KEEPER"));
    EXPECT_EQ(hello(Character::Type::Item_Shop_Boss), text("S_CHAR_MSG_ITEM_SHOP_BOSS"));
    EXPECT_EQ(hello(Character::Type::Kid), text("S_CHAR_MSG_KID"));
    // The own line: a set-up message for its time, else an enemy blames, else a greeting.
    c.hideDialogue();
    c.type = Character::Type::Villager;
    c.displayMessage = "S_CHAR_MSG_CALL_HELP";
    c.displayMsgDuration = 4;
    // speakSomething returns how long the line lasts: the set-up message uses its own 4 seconds,
    // the enemy's line below 3.
    EXPECT_FLOAT_EQ(c.speakSomething(), 4);
    EXPECT_EQ(typed(c), text("S_CHAR_MSG_CALL_HELP"));
    c.hideDialogue();
    c.displayMessage.clear();
    c.bEnemy = true;
    EXPECT_FLOAT_EQ(c.speakSomething(), 3);
    EXPECT_EQ(typed(c), text("S_CHAR_MSG_BLAME_1"));
}

TEST_F(CharacterFixture, NamesWithAndWithoutTitles) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{2, 0});
    const std::string teacher = LocalizationManager::getString("Character/S_CHAR_TYPE_TEACHER");
    c.type = Character::Type::Teacher;
    c.nameKey = "Orm";
    EXPECT_EQ(c.getName(true), teacher + " Orm");
    EXPECT_EQ(c.getName(false), "Orm");
    // A name of blanks counts as no name, and the title then stands alone without a trailing
    // blank.
    c.nameKey = "  ";
    EXPECT_EQ(c.getName(true), teacher);
    c.nameKey = "S_CHAR_NAME_FEMALE_7";
    EXPECT_EQ(c.getName(false), text("S_CHAR_NAME_FEMALE_7"));
    c.titleKey = "Elder";
    EXPECT_EQ(c.getTitle(), "Elder");
    Player& p = player();
    p.nameKey = "Mira";
    EXPECT_EQ(p.getName(true), "Mira") << "the player has no title and no leading blank";
    EXPECT_EQ(Character::getTitle(Character::Type::Old_Man), LocalizationManager::getString("Character/S_CHAR_TYPE_OLD_MAN"));
    const std::string key = Character::getRandomNameKey(Character::Gender::Female, Character::Age::Old);
    EXPECT_EQ(key.rfind("S_CHAR_NAME_FEMALE_", 0), 0u);
    // A lookup that finds no text gives back its own id, so a result that differs from the id
    // shows that the text exists.
    EXPECT_NE(text(key), "Character/" + key) << "every name key has a text";
    EXPECT_EQ(Character::getRandomFaceSpriteName(Character::Type::Guard, Character::Gender::Unknown, Character::Age::Normal), "face_unknown");
}

TEST_F(CharacterFixture, VoicesByAgeAndGenderAndTheDeathSounds) {
    Character& c = villager(player().getCenterBottomPos() + Vec2{2, 0});
    struct Case {
        Character::Age age;
        Character::Gender gender;
        const char* happy;
    };
    // A young character has the kid voice even with unknown gender, while an old one of unknown
    // gender has no voice and gives an empty name.
    for (const Case& k : {Case{Character::Age::Young, Character::Gender::Unknown, "happy/happy_kid_sound"},
                          Case{Character::Age::Old, Character::Gender::Female, "happy/happy_female_old_sound"},
                          Case{Character::Age::Normal, Character::Gender::Male, "happy/happy_male_sound"},
                          Case{Character::Age::Old, Character::Gender::Unknown, ""}}) {
        // The last row's values stay on the character, and the death sounds below depend on them,
        // so the order of the rows matters.
        c.age = k.age;
        c.gender = k.gender;
        EXPECT_EQ(c.getHappySoundEffectName(), k.happy);
    }
    // An old character of unknown gender dies with the slash alone.
    sounds.clear();
    c.playDeathSFX();
    EXPECT_EQ(sounds, (std::vector<std::string>{"attack/attack_slash_sound"}));
    c.deathSoundName = "death/custom_sound";
    app.advance(1);
    sounds.clear();
    c.playDeathSFX();
    // The slash comes first; a set deathSoundName follows it even though this age and gender have
    // no voice.
    EXPECT_EQ(sounds, (std::vector<std::string>{"attack/attack_slash_sound", "death/custom_sound"}));
}

TEST_F(CharacterFixture, TheGreetingRunsOncePerApproach) {
    const Vec2 foot = player().getCenterBottomPos();
    Character& c = villager(foot + Vec2{0.3f, 0}, [](Character& v) {
        // Not 1, so the period is not staggered and the look for the player comes every 0.5 s.
        v.periodCallDuration = 0.5f;
        v.bDetectPlayer = true;
    });
    ASSERT_TRUE(app.runUntil([&] { return c.bSpeaking; }, 2.0));
    EXPECT_EQ(player().targetMapObj.get(), &c) << "the action key now uses it";
    ASSERT_TRUE(app.runUntil([&] { return !c.bSpeaking; }, 3.0));
    // 1.5 s covers three periods, enough for a second greeting if bDidInteract did not hold it
    // back.
    app.advance(1.5);
    EXPECT_FALSE(c.bSpeaking) << "no second greeting while the player stays";
    // Away and back: once more.
    c.setPosition(foot + Vec2{2, 0});
    // 0.7 s is longer than one period, so at least one look finds the player gone and clears
    // bDidInteract, which allows the next greeting.
    app.advance(0.7);
    EXPECT_EQ(player().targetMapObj.get(), nullptr);
    EXPECT_FALSE(c.bDidInteract);
    c.setPosition(foot + Vec2{0.3f, 0.05f});
    ASSERT_TRUE(app.runUntil([&] { return c.bSpeaking; }, 2.0));
}

TEST_F(CharacterFixture, InitShowsHidesBuriesAndMovesByQuestStates) {
    // Quests go into the shared GameData, where the characters look them up at their start, so
    // they must be added before the first villager is made.
    auto quest = [](const std::string& id, Quest::State s) {
        QuestPtr q = std::make_shared<Quest>();
        q->identifier = id;
        q->state = s;
        GameData::Instance->addQuest(q);
    };
    quest("Q_REVEAL", Quest::State::Accepted);
    quest("Q_GONE", Quest::State::Completed);
    quest("Q_DEAD", Quest::State::Solved);
    quest("Q_MOVE", Quest::State::Completed);
    struct Case {
        const char* what;
        std::function<void(Character&)> setUp;
        bool active;
        bool bones;
        bool moved;
    };
    // Q_REVEAL is only Accepted: it reveals a character that waits for Accepted, not one that
    // waits for Solved. Rows that set no state rely on the defaults of Character.
    const Case cases[] = {
        {"revealed once the quest is accepted", [](Character& c) { c.revealQuestId = "Q_REVEAL"; c.revealQuestState = Quest::State::Accepted; }, true, false, false},
        {"not revealed before it is solved", [](Character& c) { c.revealQuestId = "Q_REVEAL"; c.revealQuestState = Quest::State::Solved; c.disappearQuestId = "Q_GONE"; }, false, false, false},
        {"a missing quest reveals nothing", [](Character& c) { c.revealQuestId = "Q_NONE"; }, false, false, false},
        {"gone once its quest is done", [](Character& c) { c.disappearQuestId = "Q_GONE"; }, false, false, false},
        {"bones once its quest is solved", [](Character& c) { c.deadQuestId = "Q_DEAD"; c.deadQuestState = Quest::State::Solved; }, false, true, false},
        {"moved by its offset", [](Character& c) { c.moveQuestId = "Q_MOVE"; c.moveOffset = {1, 0}; }, true, false, true},
    };
    const Vec2 foot = player().getCenterBottomPos() + Vec2{0.4f, 0};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Character& c = villager(foot, [&](Character& v) {
            // Bones are an object of their own in the layer, found by the character's name. A
            // separate name for each case keeps the search below from matching bones left by an
            // earlier one.
            v.gameObject().setName(std::string("Npc ") + k.what);
            v.bAppearByQuest = true;
            k.setUp(v);
        });
        EXPECT_EQ(c.gameObject().activeSelf(), k.active);
        const bool bones = scene().characterLayer->find("Bones of " + c.gameObject().name()) != nullptr;
        EXPECT_EQ(bones, k.bones);
        // The offset is 1 and an unmoved character stands at foot, so half the offset separates
        // the two.
        EXPECT_EQ(c.getFootPos().x > foot.x + 0.5f, k.moved);
        destroy(&c.gameObject());
        app.step();
    }
}

TEST_F(CharacterFixture, UsingAVillagerWithTheActionKeyMakesItAnswerAndRestWhileItTalks) {
    const Vec2 foot = player().getCenterBottomPos();
    // villager() has turned detection off, so the key press has to find this one at 0.3 without
    // the villager's own look for the player.
    Character& c = villager(foot + Vec2{0.3f, 0});
    app.input().key(Key::Return);
    app.step();
    EXPECT_TRUE(c.bSpeaking) << "it answers the player";
    EXPECT_EQ(player().interactingChar.get(), &c);
    EXPECT_FALSE(c.bInteractable);
    // Its greeting lasts 3 s and the cool-down waits for the typing to end.
    app.advance(2.5);
    EXPECT_FALSE(c.bInteractable);
    ASSERT_TRUE(app.runUntil([&] { return c.bInteractable; }, 3.0));
    EXPECT_FALSE(c.dialogue->activeSelf()) << "the end of the use closes the bubble";
    // Nothing in reach: the player says so.
    c.setPosition(foot + Vec2{3, 0.05f});
    // Gives the player a frame to lose the villager before the key is pressed.
    app.step();
    app.input().key(Key::Return);
    app.step();
    EXPECT_EQ(typed(player()), text("S_CHAR_MSG_PLAYER_NOTHING_HAPPEN"));
}
