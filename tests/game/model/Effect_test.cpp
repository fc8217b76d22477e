/*
 * Checks the rules of timed effects first as plain functions of the type number, then as they act
 * on a fake sprite that records the calls made on it. The rule tests compare each answer with a
 * hand-written expectation and need no owner. The lifecycle tests build an effect with
 * getInstance, call affect for the start and unaffect for the end, and read the owner's recorded
 * calls, the captured sounds and the captured log. Recorders and logs gather across steps, so a
 * test clears them wherever a later check must see only what came after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/random.hpp"
#include "game/model/Effect.hpp"
#include "tests/game/model/AbilityTestSupport.hpp"

using ability_test::FakeSprite;
using ability_test::LogCapture;
using ability_test::SoundRecorder;
using T = Effect::Type;

namespace {

// Both ends belong to the set, so range(20, 23) gives 20, 21, 22 and 23. If a is greater than b
// the set is empty.
std::set<int> range(int a, int b) {
    std::set<int> s;
    for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}

// Merges the parts into one set. A number listed in two parts is kept once, so a slip in the lists
// shows up as a smaller size.
std::set<int> join(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

}  // namespace

// The rule columns against the sets the game design lists for them, over every value and past both ends.
TEST(EffectRules, EveryTypeFollowsItsRuleColumns) {
    const std::set<int> helping = join({{1, 2, 5, 7, 9, 15, 16, 17}, range(20, 23), {25, 27}, range(29, 31),
                                        range(33, 38), {40, 41, 44}});
    const std::set<int> unique = {12, 13, 14, 16, 17, 19, 29, 30, 31, 32, 33, 34, 35, 36, 37, 40, 42};
    const std::set<int> accumulating = {29, 30, 31, 40};
    const std::set<int> periodic = {1, 2, 3, 4, 18, 41};
    const std::set<int> perMille = join({range(5, 11), {13, 15}, range(24, 31), range(34, 38), {40, 42, 43}});
    const std::set<int> epicImmune = {11, 12, 14, 18, 32, 42};
    // The lists are typed by hand, and these sizes catch a wrong range or a number given twice.
    // For helping the parts add up as 8 + 4 + 2 + 3 + 6 + 3 = 26.
    ASSERT_EQ(helping.size(), 26u);
    ASSERT_EQ(perMille.size(), 25u);

    FakeSprite epic("Epic");
    epic.epic = true;
    FakeSprite normal("Normal");
    // -1, 0 and the value past LAST_TYPE are in none of the sets, so such numbers must answer
    // false to the first five questions and must not count as blocked by an epic target.
    for (int v = -1; v <= Effect::LAST_TYPE + 1; ++v) {
        SCOPED_TRACE("type " + std::to_string(v));
        auto t = static_cast<T>(v);
        EXPECT_EQ(Effect::isPositive(t), helping.count(v) == 1);
        EXPECT_EQ(Effect::isUnique(t), unique.count(v) == 1);
        EXPECT_EQ(Effect::isAccumulatable(t), accumulating.count(v) == 1);
        EXPECT_EQ(Effect::isPeriodically(t), periodic.count(v) == 1);
        EXPECT_EQ(Effect::isPercentageValue(t), perMille.count(v) == 1);
        // The set lists the types an epic target resists, so the expectation is turned round: type
        // 12 is in the set and must give false, type 13 is not and must give true.
        EXPECT_EQ(Effect::isAbleToAffectTarget(t, &epic), epicImmune.count(v) == 0);
        EXPECT_TRUE(Effect::isAbleToAffectTarget(t, &normal));
        // With no target there is nobody to be immune, so the answer is true even for the types in
        // epicImmune.
        EXPECT_TRUE(Effect::isAbleToAffectTarget(t, nullptr));
    }
    EXPECT_EQ(Effect::typeName(T::Extra_Steps), "Extra_Steps");
    EXPECT_EQ(Effect::typeName(T::Distracted), "Distracted");
}

TEST(EffectRules, IncreaseValueCapsOnlyTheRaisedValueOfCappedTypes) {
    struct Case {
        T type;
        int v1, v2, amount, index;
        int want1, want2;
    };
    // Anger and Bloodlust stop at 1000 and Resist at 500, while Slayer and Poisoned simply add up.
    // Index 0 raises value1 and index 1 raises value2; any other index, like the 3 in the last
    // case, changes nothing. Anger at 700 plus 600 would be 1300 and becomes 1000. Resist starting
    // at 700 is already over its limit and comes down to 500.
    const Case cases[] = {
        {T::Anger, 700, 0, 600, 0, 1000, 0},     {T::Bloodlust, 999, 0, 5, 0, 1000, 0},
        {T::Slayer, 700, 0, 600, 0, 1300, 0},    {T::Resist, 480, 0, 10, 0, 490, 0},
        {T::Resist, 100, 400, 300, 1, 100, 500}, {T::Resist, 700, 0, 10, 0, 500, 0},
        {T::Poisoned, 100, 0, 50, 0, 150, 0},    {T::Anger, 10, 990, 20, 1, 10, 1000},
        {T::Anger, 10, 20, 5, 3, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Effect::typeName(c.type)) + " +" + std::to_string(c.amount));
        auto e = Effect::getInstance(nullptr, c.type, 3, c.v1, c.v2, 0);
        e->increaseValue(c.amount, c.index);
        EXPECT_EQ(e->value1, c.want1);
        EXPECT_EQ(e->value2, c.want2);
    }
}

TEST(EffectRules, RemainingRoundsRunOutAtZeroAndNeverWhenNegative) {
    struct Case {
        int rounds;
        bool ranOut;
        int after;
    };
    // The count drops first and is then judged: 1 becomes 0 and reports the end, 3 becomes 2 and
    // goes on. A count already at 0 reports the end again without going below zero. A negative
    // count means no end, so it is neither lowered nor reported.
    for (const Case& c : {Case{3, false, 2}, Case{1, true, 0}, Case{0, true, 0}, Case{-1, false, -1}}) {
        auto e = Effect::getInstance(nullptr, T::Poisoned, c.rounds, 10);
        EXPECT_EQ(e->decreseRemainRounds(), c.ranOut) << c.rounds;
        EXPECT_EQ(e->remainRounds, c.after) << c.rounds;
    }
}

TEST(EffectRules, ValueStringShowsPerMilleAsPercent) {
    struct Case {
        T type;
        int value;
        const char* text;
    };
    // Types in the per-mille column are divided by ten and get a percent sign: 155 becomes 15.5%
    // and -25 becomes -2.5%. A whole result drops its decimal, so 150 reads 15% and not 15.0%. The
    // other types print the number as it is.
    const Case cases[] = {
        {T::Poisoned, 155, "155"}, {T::Dodge_Up, 155, "15.5%"}, {T::Dodge_Up, 150, "15%"},
        {T::Dodge_Up, 0, "0%"},    {T::Anger, 1000, "100%"},    {T::Attack_Down, -25, "-2.5%"},
        {T::Magic_Shield, 40, "40"},
    };
    for (const auto& c : cases) {
        auto e = Effect::getInstance(nullptr, c.type, 3, c.value);
        EXPECT_EQ(e->getValueString(), c.text) << Effect::typeName(c.type) << " " << c.value;
    }
}

TEST(EffectRules, SoundNamesFollowTheTypeWithSharedUpAndDownSounds) {
    EXPECT_EQ(Effect::getSoundName(T::Poisoned), "effect/poisoned_sound");
    EXPECT_EQ(Effect::getSoundName(T::Magic_Shield), "effect/magic_shield_sound");
    // Slayer shares the sound of the raised values although its name does not end in Up, so the
    // name alone does not decide the sound.
    for (T t : {T::Dodge_Up, T::Critical_Hit_Up, T::Slayer}) EXPECT_EQ(Effect::getSoundName(t), "effect/attack_up_sound");
    for (T t : {T::Dodge_Down, T::Critical_Hit_Down}) EXPECT_EQ(Effect::getSoundName(t), "effect/attack_down_sound");
}

TEST(EffectRules, RandomTypesCoverOneToThirtyNine) {
    // The fixed seed makes the draws repeat from run to run. With 39 values and 4000 draws each
    // value comes up about 100 times on average, so both ends of the range are expected among
    // them.
    eng::Random::seed(11);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) seen.insert(static_cast<int>(Effect::getRandomType()));
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), Effect::TOTAL_TYPE);
}

// What the start and the end of each type change on the owner.
TEST(EffectLifecycle, StartAndEndChangeTheOwnerByType) {
    struct Case {
        T type;
        std::vector<std::string> onStart, onEnd;
    };
    // An empty list means that no call may be recorded at all, not that the calls are left
    // unchecked. Extra_Steps has one at its end because its steps are taken back through a number,
    // which the next test reads.
    const Case cases[] = {
        {T::Paralyzed, {"playParalyzedStatus"}, {"removeParalyzedStatus"}},
        {T::Stunned, {"playStunnedStatus"}, {"removeStunnedStatus"}},
        {T::Chaos, {"playChaosStatus"}, {"removeChaosStatus"}},
        {T::Hate, {"playHateStatus"}, {"removeHateStatus"}},
        {T::Invisible, {"fadeTo 0.4 1.0"}, {"fadeIn 1.0"}},
        {T::Devoured, {"disappear"}, {"appear"}},
        {T::Marked, {"showTargetSign"}, {"hideTargetSign"}},
        {T::Extra_Steps, {"playSpeedUpEffect"}, {}},
        {T::Death_Mark, {}, {"onDeathMarkGone"}},
        {T::Attack_Up, {}, {}},
        {T::Revive, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Effect::typeName(c.type));
        FakeSprite owner;
        auto e = Effect::getInstance(&owner, c.type, 3, 2);
        e->bPlaySoundEffect = false;
        e->affect();
        EXPECT_EQ(owner.calls, c.onStart);
        // Without this the calls from the start would still be in the list when the end is
        // compared.
        owner.calls.clear();
        e->unaffect();
        EXPECT_EQ(owner.calls, c.onEnd);
    }
}

TEST(EffectLifecycle, ExtraStepsLastOnlyWhileTheEffectDoes) {
    FakeSprite owner;
    // The first value, 3, is the number of extra steps given; the 2 before it is the number of
    // rounds.
    auto e = Effect::getInstance(&owner, T::Extra_Steps, 2, 3);
    e->affect();
    EXPECT_EQ(owner.extraSteps, 3);
    e->unaffect();
    EXPECT_EQ(owner.extraSteps, 0);
}

TEST(EffectLifecycle, StartPlaysItsSoundOnlyWhenAskedAndInvisibleEndAlwaysSounds) {
    SoundRecorder sounds;
    FakeSprite owner;
    auto loud = Effect::getInstance(&owner, T::Poisoned, 3, 5);
    loud->affect();
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0], (std::pair<std::string, bool>{"effect/poisoned_sound", true}));
    // The end of Poisoned is silent, so the count stays at the one sound from the start.
    loud->unaffect();
    EXPECT_EQ(sounds.played.size(), 1u);

    sounds.played.clear();
    auto quiet = Effect::getInstance(&owner, T::Invisible, 3, 0);
    // The flag silences the start only. Invisible still plays its own sound when it ends, whatever
    // the flag says.
    quiet->bPlaySoundEffect = false;
    quiet->affect();
    EXPECT_TRUE(sounds.played.empty());
    quiet->unaffect();
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0], (std::pair<std::string, bool>{"become_visible_sound", false}));
}

// Effects hold their owner and caster weakly: an actor destroyed meanwhile is seen as gone.
TEST(EffectLifecycle, GoneOrInactiveOwnerIsReportedAndLeftAlone) {
    LogCapture logs;
    SoundRecorder sounds;
    auto owner = std::make_unique<FakeSprite>("Owner");
    auto e = Effect::getInstance(owner.get(), T::Devoured, 3, 10);
    // The owner goes before the effect starts, so both affect and unaffect meet an owner that is
    // no longer there. They must warn and return without a sound.
    owner.reset();
    EXPECT_FALSE(e->isValid());
    e->affect();
    e->unaffect();
    EXPECT_TRUE(logs.hasWarning("owner or ownerSprite is null!"));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_NE(e->ToString().find("owner: null"), std::string::npos);

    // The same warning text is expected again below, and the earlier line would satisfy that check
    // by itself.
    logs.lines.clear();
    FakeSprite hidden("Hidden");
    // An inactive owner is treated like a missing one, so the playStunnedStatus call that Stunned
    // normally makes must not appear.
    hidden.active = false;
    auto h = Effect::getInstance(&hidden, T::Stunned, 3, 100);
    h->affect();
    EXPECT_TRUE(logs.hasWarning("owner or ownerSprite is null!"));
    EXPECT_TRUE(hidden.calls.empty());
}

TEST(EffectLifecycle, DeathMarkWhoseCasterWasDestroyedEndsWithoutAKiller) {
    LogCapture logs;
    FakeSprite owner("Marked one");
    auto caster = std::make_unique<FakeSprite>("Caster", true);
    auto e = Effect::getInstance(&owner, T::Death_Mark, 1, 0);
    e->caster = MonsterSpriteRef(caster.get());
    e->affect();
    caster.reset();
    // One round was given, so a single decrease takes it to 0 and reports the end.
    ASSERT_TRUE(e->decreseRemainRounds());
    e->unaffect();
    // The owner still hears that the mark is gone; only the killer it is handed is null.
    EXPECT_EQ(owner.calls, std::vector<std::string>{"onDeathMarkGone"});
    EXPECT_EQ(owner.lastKiller, nullptr);

    // With the caster alive it is handed over as the killer.
    FakeSprite owner2("Other");
    FakeSprite caster2("Caster2", true);
    auto e2 = Effect::getInstance(&owner2, T::Death_Mark, 1, 0);
    e2->caster = MonsterSpriteRef(&caster2);
    e2->unaffect();
    EXPECT_EQ(owner2.lastKiller, &caster2);
}

TEST(EffectLifecycle, TextFormNamesTypeRoundsOwnerAndValues) {
    FakeSprite owner("Slime");
    auto e = Effect::getInstance(&owner, T::Poisoned, 2, 15, 1, 0);
    EXPECT_EQ(e->ToString(), "[Effect: Poisoned] remainRounds: 2, owner: Slime, value: [15, 1, 0]");
}
