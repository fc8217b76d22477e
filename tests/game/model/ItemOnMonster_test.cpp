// Items on real monsters: equipment raising the recomputed values, and magic scrolls taught from a
// bag, with their refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/scene/NullRulesScene.hpp"
#include "tests/game/model/ItemTestSupport.hpp"

namespace {

using A = AttributeType;
using T = ItemType;

// Puts real monsters next to a small item table with known numbers, a scene that records what it
// is asked to show, and a list of the sounds played.
class ItemOnMonster : public item_test::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // The whole item table is replaced, so the expected values below follow from these three
        // entries and not from the shipped data. A test that needs another general item has to add
        // its entry here.
        GameManager::Instance()->tables().itemBasicDatas = *eng::Json::parse(
            R"({"Axe":{"attr":{"Hp":20,"Critical_Hit":30},"mat":{"4":8}},)"
            R"("Rune_Con":{"attr":{"Con":10},"mat":{"1":8}},)"
            R"("Club":{"attr":{"Stun_Chance":40,"Regen_Ap":2,"Mp":6},"mat":{"8":9}}})");
        // The listener keeps a pointer to this fixture, so TearDown must take it away before the
        // fixture is destroyed; a later sound would otherwise write into freed memory.
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
        scene->bRunning = true;  // stands for the game scene the bag is used in
        RulesScene::install(scene);
    }
    void TearDown() override {
        SoundManager::setListener(nullptr);
        ItemFixture::TearDown();
    }

    static MonsterPtr makeMonster(int level) {
        auto m = Monster::getInstance(MonsterType::Treant, level);
        // An ASSERT can only be used in a function returning void, so a failed creation is
        // reported here and the null pointer still goes back to the caller.
        EXPECT_TRUE(m);
        return m;
    }

    // The texts the scene was asked to show as alerts or growls.
    std::vector<std::string> shown(const std::string& kind) const {
        std::vector<std::string> out;
        // Each recorded call starts with its kind and a space. Both are cut off, so "growl abc"
        // comes back as "abc".
        for (const std::string& call : scene->callsOf(kind + " ")) out.push_back(call.substr(kind.size() + 1));
        return out;
    }

    std::shared_ptr<NullRulesScene> scene = std::make_shared<NullRulesScene>();
    std::vector<std::string> sounds;
};

// A copy of the numbers at one moment. The monster changes in place when it is recomputed, so a
// comparison of before and after needs such a copy.
struct Values {
    int con, str, maxHp, hp, maxMp, crit, regenAp, stun;
    explicit Values(const Monster& m)
        : con(m.con),
          str(m.str),
          maxHp(m.maxHp),
          hp(m.hp),
          maxMp(m.maxMp),
          crit(m.r_criticalChance),
          regenAp(m.regenAp),
          stun(m.getExtraAttribute(AttributeType::Stun_Chance)) {}
};

}  // namespace

TEST_F(ItemOnMonster, EquippingRaisesTheRecomputedValues) {
    auto m = makeMonster(3);
    const Values before(*m);

    // Hp 20 and Critical_Hit 30 at level 1, quality 100.
    ASSERT_TRUE(m->addItem(0, Item::getInstance(T::Axe, 1, 100)));
    // Adding an item does not by itself serve as the recomputation here; feedAttr is called after
    // each change of equipment and before the values are read.
    m->feedAttr(false);
    const Values withAxe(*m);
    EXPECT_EQ(withAxe.maxHp, before.maxHp + 20);
    // The current hit points rise along with the maximum, so an unhurt monster stays unhurt when
    // it puts the item on.
    EXPECT_EQ(withAxe.hp, before.hp + 20);
    EXPECT_EQ(withAxe.crit, before.crit + 30);
    EXPECT_EQ(withAxe.con, before.con);

    // A basic attribute joins the current attributes before the derived values are computed.
    ASSERT_TRUE(m->addItem(1, Item::getInstance(T::Rune_Con, 1, 100)));
    m->feedAttr(false);
    EXPECT_EQ(m->con, before.con + 10);
    // Con feeds into the maximum hit points, so they rise beyond what the axe gave. The exact
    // amount depends on the monster's formula, so only the direction is checked.
    EXPECT_GT(m->maxHp, withAxe.maxHp);

    // General and extra attributes of a level 3 item (factor 2.5).
    ASSERT_TRUE(m->addItem(2, Item::getInstance(T::Club, 3, 100)));
    m->feedAttr(false);
    // At level 3 the table values are multiplied by 2.5: Stun_Chance 40 gives 100, Regen_Ap 2
    // gives 5 and Mp 6 gives 15.
    EXPECT_EQ(m->getExtraAttribute(A::Stun_Chance), 100);
    // The base is taken from a new monster of the same type and level that wears nothing.
    EXPECT_EQ(m->regenAp, Values(*makeMonster(3)).regenAp + 5);
    EXPECT_EQ(m->maxMp, before.maxMp + 15);

    // Taking the items off and recomputing gives the values back.
    m->removeItem(0);
    m->removeItem(1);
    m->removeItem(2);
    m->feedAttr(false);
    const Values after(*m);
    EXPECT_EQ(after.maxHp, before.maxHp);
    EXPECT_EQ(after.crit, before.crit);
    EXPECT_EQ(after.con, before.con);
    EXPECT_EQ(after.stun, 0);
}

TEST_F(ItemOnMonster, MagicScrollTeachesItsMagic) {
    auto m = makeMonster(5);
    // A new monster may already know magics. Clearing them, together with their chances, leaves
    // room and makes sure that Fireball is new to it.
    m->clearMagics();
    m->pref->magicChanceList.clear();
    auto bag = Baggage::getInstance(1);
    auto scroll = Item::getInstance(T::Magic_Scroll, 1, 100);
    scroll->targetMagicType = MagicType::Fireball;
    // The scroll has to lie in a bag for its removal after use to be visible; the check further
    // down looks for it there.
    bag->addItem(scroll);

    EXPECT_TRUE(scroll->consume(m.get()));
    ASSERT_TRUE(m->hasMagic(MagicType::Fireball));
    EXPECT_EQ(m->getMagic(MagicType::Fireball)->level, 1);
    const std::vector<std::string> growls = shown("growl");
    ASSERT_EQ(growls.size(), 1u);
    // The text carries two arguments split by a bar: the name of the magic and 1, the level
    // checked above.
    EXPECT_EQ(growls[0], "Popup/S_GROWL_LEARN_A_MAGIC(" + Magic::getNameByType(MagicType::Fireball) + "|1)");
    EXPECT_EQ(sounds.back(), "learn_magic_sound");
    EXPECT_FALSE(bag->hasItem(scroll));
    EXPECT_TRUE(shown("alert").empty());
}

TEST_F(ItemOnMonster, MagicScrollRefusals) {
    auto m = makeMonster(10);
    m->clearMagics();
    m->pref->magicChanceList.clear();
    ASSERT_TRUE(m->learnMagic(MagicType::Fireball));
    auto full = makeMonster(4);
    full->clearMagics();
    full->pref->magicChanceList.clear();
    // Five magics fill this monster, so the next one is refused even though it does not know it
    // yet.
    for (MagicType t : {MagicType::Icicle, MagicType::Curse, MagicType::Slow, MagicType::Heal, MagicType::Haste})
        ASSERT_TRUE(full->learnMagic(t));

    struct Case {
        const char* what;
        // A plain pointer that owns nothing. The shared pointers m and full keep the monsters
        // alive for the whole test.
        Monster* target;
        MagicType magic;
        bool alert;
    };
    const std::vector<Case> cases = {
        // At level 10 a known magic is already at the highest level a monster can reach.
        {"a magic already known", m.get(), MagicType::Fireball, true},
        {"a sixth magic", full.get(), MagicType::Fireball, true},
        // Only a damaged save gives a scroll without a magic.
        {"a scroll without a magic", m.get(), MagicType::Unknown, false},
    };
    auto bag = Baggage::getInstance(1);
    for (const auto& c : cases) {
        auto scroll = Item::getInstance(T::Magic_Scroll, 1, 100);
        scroll->targetMagicType = c.magic;
        bag->addItem(scroll);
        // The calls and sounds of the previous case would otherwise be counted in this one.
        scene->calls.clear();
        sounds.clear();
        const size_t magicsBefore = c.target->magics.size();
        EXPECT_FALSE(scroll->consume(c.target)) << c.what;
        // A scroll without a magic fails with the error sound alone; the two refusals that concern
        // the monster also show an alert.
        EXPECT_EQ(shown("alert"), c.alert ? std::vector<std::string>{"Popup/S_ALERT_CANNOT_LEARN_MAGIC(5)"}
                                  : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(sounds, std::vector<std::string>{"error_sound"}) << c.what;
        EXPECT_TRUE(shown("growl").empty()) << c.what;
        // A refused scroll is not used up. The bag therefore gathers the scrolls of all cases, and
        // the question is about this very one.
        EXPECT_TRUE(bag->hasItem(scroll)) << c.what;
        EXPECT_EQ(c.target->magics.size(), magicsBefore) << c.what;
    }
    // The refused scroll did not raise the known magic either.
    EXPECT_EQ(m->getMagic(MagicType::Fireball)->level, 1);

    // Without a game scene there is nobody to tell: a warning, and the scroll is kept all the same.
    scene->bRunning = false;
    scene->calls.clear();
    auto scroll = Item::getInstance(T::Magic_Scroll, 1, 100);
    scroll->targetMagicType = MagicType::Fireball;
    bag->addItem(scroll);
    EXPECT_FALSE(scroll->consume(m.get()));
    EXPECT_TRUE(logs.hasWarning("cannot get the current scene!"));
    EXPECT_TRUE(scene->calls.empty());
    EXPECT_TRUE(bag->hasItem(scroll));
}

TEST_F(ItemOnMonster, BehaviourListsFollowTheAbilities) {
    auto m = makeMonster(4);
    m->clearMagics();
    m->pref->magicChanceList.clear();
    m->feedRandomMagics(100);
    // The expected list below writes to its first entry, which needs at least one magic.
    ASSERT_FALSE(m->magics.empty());

    // The first magic takes the whole chance, the others none; one skill entry per active skill.
    std::vector<int> magicChances(m->magics.size(), 0);
    // With three magics the expected list is 100, 0, 0.
    magicChances[0] = 100;
    EXPECT_EQ(m->pref->magicChanceList, magicChances);
    std::vector<int> skillChances(m->getActiveSkills().size(), 0);
    // A monster may have no active skill, and then the list must be empty as well.
    if (!skillChances.empty()) skillChances[0] = 100;
    EXPECT_EQ(m->pref->skillChanceList, skillChances);
    EXPECT_EQ(m->pref->actionChanceList, (std::vector<int>{100, 0, 0, 0}));
    EXPECT_EQ(m->pref->owner, m.get());

    // The preferences travel inside the monster's saved form.
    m->pref->bCustomize = true;
    // These values differ from the defaults checked above, so finding them after loading proves
    // that they were read from the saved form.
    m->pref->actionChanceList = {10, 20, 30, 40};
    auto back = std::make_shared<Monster>();
    // The saved form goes through text and back, as a stored one would, so whatever the text
    // cannot carry would be lost here.
    ASSERT_TRUE(back->parseJSON(*eng::Json::parse(m->toJSON().dump())));
    EXPECT_TRUE(back->pref->bCustomize);
    EXPECT_EQ(back->pref->actionChanceList, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(back->pref->magicChanceList, magicChances);
    // The owner is a pointer to a living monster, so loading has to set it to the new monster and
    // not to the one that was saved.
    EXPECT_EQ(back->pref->owner, back.get());
}

TEST_F(ItemOnMonster, EquipmentTravelsInsideTheMonstersSavedForm) {
    auto m = makeMonster(2);
    // Level 2 and quality 110 differ from the 1 and 100 used elsewhere, so a value lost on the way
    // would be noticed.
    auto axe = Item::getInstance(T::Axe, 2, 110);
    ASSERT_TRUE(m->addItem(3, axe));
    m->feedAttr(false);
    auto back = std::make_shared<Monster>();
    ASSERT_TRUE(back->parseJSON(*eng::Json::parse(m->toJSON().dump())));
    ItemPtr worn = back->getItem(3);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->guid, axe->guid);
    EXPECT_EQ(worn->level, 2);
    EXPECT_EQ(worn->quality, 110);
    // The loaded item belongs to the loaded monster, and being worn it lies in no bag.
    EXPECT_EQ(worn->owner, back.get());
    EXPECT_EQ(worn->baggage, nullptr);
    // feedAttr is not called on the loaded monster, so the values must already be right when
    // parseJSON returns.
    EXPECT_EQ(back->maxHp, m->maxHp);
    EXPECT_EQ(back->r_criticalChance, m->r_criticalChance);
}
