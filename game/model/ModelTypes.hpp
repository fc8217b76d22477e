/*
 * Gives species, abilities, attributes, items and goods their fixed numbers and pairs each number
 * with a spelled-out name. The numbers travel outside the program's memory: Monster.cpp saves a
 * species and a status as plain integers, casts integers from the species table into skill and
 * talent types, and builds text keys and sprite names from a species number. An enumeration and
 * its name table are two separate lists, so a new value has to be entered in both. Magic numbers
 * carry more than identity, because magicKindOf derives a magic's kind from the range its number
 * lies in.
 */
#pragma once
// Shared types of the monster, item and ability model: forward declarations, owning pointer
// aliases and the enumerations that more than one model class names.
//
// The enumerations are defined here at namespace scope so that the model headers can name each
// other's types without including each other. Each class re-exports its own under the name the
// rest of the game uses:
//   class Skill { public: using Type = SkillType; using WorkingMode = SkillWorkingMode; ... };
//   class Magic { public: using Type = MagicType; using Kind = MagicKind; ... };
//   class Talent { public: using Type = TalentType; ... };
//   class Attribute { public: using Type = AttributeType; ... };
//   class Item { public: using Type = ItemType; ... };
//   class ItemMaterial { public: using Type = ItemMaterialType; ... };
//   class Goods { public: using Type = GoodsType; ... };
//   Monster::Type, Monster::Kind, Monster::Status, ... (game/model/Monster.hpp).
// Every enumeration here has its EnumTable (names as the static tables spell them).
//
// Ownership: records are held by std::shared_ptr (the saved state, a battle, a dictionary keyed
// by record, a cache may all keep the same record). Back-links - an ability's or item's `owner`
// (Monster*), an item's `bag` (Baggage*), a preference record's `owner` - are plain non-owning
// pointers: the owner sets them when it takes the record and clears them when it lets the record
// go or is destroyed.
#include <memory>

#include "game/core/EnumSupport.hpp"

// An incomplete class is enough to declare a pointer, a reference or one of the shared_ptr aliases
// below. Code that creates a record with make_shared or touches its members needs the full class,
// which is why Monster.cpp includes Item.hpp, Magic.hpp, Skill.hpp and the others itself.
class Monster;
class MonsterPref;
class MonsterAbility;
class Skill;
class Magic;
class Talent;
class Effect;
class Attribute;
class Item;
class ItemMaterial;
class Goods;
class Baggage;
class MonsterSprite;

// What Monster (game/model/Monster.cpp) calls on the other model records:
//   MonsterAbility: int level; Monster* owner; virtual void reset();
//   Skill:  SkillType type; SkillWorkingMode mode; void affectOwner();
//           bool isAbleToPerform(bool bAdvanceCheck); bool incrLevel();
//           static SkillPtr getInstance(SkillType type, int level, Monster* owner);
//   Magic:  MagicType type; bool isAbleToPerform(bool bAdvanceCheck); bool incrLevel();
//           static MagicPtr getInstance(MagicType type, int level, Monster* owner);
//           static MagicType getRandomType(); static MagicType getRandomDestructiveType();
//   Talent: TalentType type; static TalentPtr getInstance(TalentType type);  (level 0)
//   Item:   Monster* owner; Baggage* baggage; void affectOwnerBasicAttr(); void affectOwner();
//           static ItemPtr getInstance(ItemType type, int level, int quality);
//           static ItemType getRandomGeneralType();
//   MonsterPref: Monster* owner; bool bCustomize, bUseTalent; std::vector<int> actionChanceList,
//           skillChanceList, magicChanceList; void reset();
//   and each record's default constructor, toJSON and parseJSON (the list readers make them).

using MonsterPtr = std::shared_ptr<Monster>;
using MonsterPrefPtr = std::shared_ptr<MonsterPref>;
using SkillPtr = std::shared_ptr<Skill>;
using MagicPtr = std::shared_ptr<Magic>;
using TalentPtr = std::shared_ptr<Talent>;
using ItemPtr = std::shared_ptr<Item>;
using GoodsPtr = std::shared_ptr<Goods>;
using BaggagePtr = std::shared_ptr<Baggage>;

// Const::Element and Const::ZodiacSign, which the model records use, come from the game constants.
#include "game/core/Const.hpp"

// Treat these numbers as fixed. Monster saves the species as this integer, looks up its prototype
// by it, and forms names from it: Treant (1) has the text key Monster/S_MONSTER_NAME_001 and the
// sprite monster_1. Values 1 to 100 run without a gap, which Monster::getAllTypes and
// Monster::getRandomType rely on when they cast a counter or a random draw to a species, so a new
// ordinary species belongs at the end of that run.
enum class MonsterType : int {
    // Not a playable species: Monster::getInstance logs a warning and returns null for it, so a
    // caller that passes on an unchecked type must be ready for a null monster.
    Unknown = 0,
    Treant = 1,
    Stone_Golem = 2,
    Corrosive_Ooze = 3,
    Skeleton = 4,
    Hydra = 5,
    Cyclops = 6,
    Minotaur = 7,
    Death_Knight = 8,
    Red_Dragon = 9,
    Werewolf = 10,
    Harpy = 11,
    Griffin = 12,
    Vampire = 13,
    Wyvern = 14,
    Centaur = 15,
    Unicorn = 16,
    Evil_Eye = 17,
    Faery = 18,
    Medusa = 19,
    Lich = 20,
    Gargoyle = 21,
    Basilisk = 22,
    Bone_Dragon = 23,
    Zombie = 24,
    Gorgon = 25,
    Manticore = 26,
    Troll = 27,
    Titan = 28,
    Gnoll = 29,
    Nightmare = 30,
    Goblin = 31,
    Naga = 32,
    Wraith = 33,
    Roc = 34,
    Hell_Hound = 35,
    Couatl = 36,
    Chimera = 37,
    Genie = 38,
    Succubus = 39,
    Balor = 40,
    Earth_Elemental = 41,
    Frost_Worm = 42,
    Ghoul = 43,
    Shield_Guardian = 44,
    Mummy_Lord = 45,
    Fire_Elemental = 46,
    Dire_Bear = 47,
    Formian_Warrior = 48,
    Ogre = 49,
    Archangel = 50,
    Air_Elemental = 51,
    Gaint_Spider = 52,
    Imp = 53,
    Troglodyte = 54,
    Pegasus = 55,
    Water_Elemental = 56,
    Silver_Dragon = 57,
    Mind_Flayer = 58,
    Night_Hag = 59,
    Dark_Elf = 60,
    Kraken = 61,
    Remorhaz = 62,
    Bulette = 63,
    Hezrou = 64,
    Dragon_Turtle = 65,
    Girallon = 66,
    Owlbear = 67,
    Chaos_Beast = 68,
    Horned_Devil = 69,
    Tyrannosaurus = 70,
    Displacer_Beast = 71,
    Cockatrice = 72,
    Bebilith = 73,
    Destrachan = 74,
    Locathah = 75,
    Nymph = 76,
    Trumpet_Archon = 77,
    Magmin = 78,
    Dryad = 79,
    Storm_Gaint = 80,
    Phoenix = 81,
    Bugbear = 82,
    Iron_Golem = 83,
    Blackgurard = 84,
    Brozen_Dragon = 85,
    Pit_Fiend = 86,
    Champion = 87,
    Gray_Render = 88,
    Tarasque = 89,
    Spider_Eater = 90,
    Witch_Hunter = 91,
    Shadow = 92,
    Snow_Leopard = 93,
    Mephit = 94,
    Satyr = 95,
    Farie_Dragon = 96,
    Gold_Dragon = 97,
    Rakshasa = 98,
    Toader = 99,
    Shocker_Lizard = 100,
    // Lies far outside the run 1 to 100, so an array sized by the number of species cannot be
    // indexed with it. It is also the largest number that still fits the three-digit text keys.
    Final_Boss = 999,
};

// The kind changes how a monster's numbers are derived. Epic multiplies the attributes, the hp and
// mp pools and the rewards for its death; Baby scales only the two pools by its own factor, and
// makes Monster::getInstance use the better random range for the potentials.
enum class MonsterKind : int {
    Normal = 0,
    Baby = 1,
    Epic = 2,
};

// Active is zero and the other states are negative, so the values fall where the list goes down.
// The integer itself is stored in the save and cast straight back on load, which means that
// renumbering would change the state of monsters already saved.
enum class MonsterStatus : int {
    Active = 0,
    Standby = -1,
    Training = -2,
};

// The order matches the five values of a species' attr array and the order in which Monster lists
// its potentials. Do not cast between this type and AttributeType: the same five attributes start
// at 3 there, so Con is 0 here and 3 there.
enum class MonsterBasicAttrType : int {
    Con = 0,
    Str = 1,
    Dex = 2,
    Int = 3,
    Luk = 4,
};

// Coarse grouping that Monster::getCreatureType derives from the species. It is not stored with
// the monster, so moving a species to another group takes effect for existing monsters too. Beast
// is the group for any species that function does not list.
enum class MonsterCreatureCategory : int {
    Beast = 0,
    Dragon = 1,
    Undead = 2,
    Demon = 3,
    Insect = 4,
    Elemental = 5,
    SmallCreature = 6,
    Male = 7,
    Female = 8,
};

// The skill array of a species' table entry holds these integers, and Monster casts them to this
// type without a range check. The underlying type is fixed to int, so casting a number with no
// enumerator is well defined but gives a value that matches none of the names; code that receives
// a SkillType from data has to allow for that.
enum class SkillType : int {
    Unknown = 0,
    Grab = 1,
    Bite = 2,
    Leech = 3,
    Tail_Attack = 4,
    Claw_Attack = 5,
    Invisible = 6,
    Revive = 7,
    Recharge = 8,
    Charge = 9,
    Devour = 10,
    Curse_Strike = 11,
    Weaken_Strike = 12,
    Slow_Strike = 13,
    Stun_Strike = 14,
    Chaos_Strike = 15,
    Fear = 16,
    Elemental_Attack = 17,
    Elemental_Enhance = 18,
    Illusion = 19,
    War_Cry = 20,
    Rebirth = 21,
    Extra_Strike = 22,
    Call_Companion = 23,
    Stomp = 24,
    Tear = 25,
    Constrict = 26,
    Enhance_Destructive_Magic = 27,
    Enhance_Negative_Magic = 28,
    Enhance_Positive_Magic = 29,
    Rock_Skin = 30,
    Berserk = 31,
    Anger = 32,
    Bloodlust = 33,
    Resist = 34,
    Guard = 35,
    Spout_Venom = 36,
    Roar = 37,
    Multi_Attack = 38,
    Taunt = 39,
    Silence = 40,
    Dodge_Aura = 41,
    Speed_Aura = 42,
    Mighty_Aura = 43,
    Assassin_Aura = 44,
    Angel_Bless = 45,
    Counter_Strike = 46,
    Hurrican = 47,
    Web = 48,
    Jump_Attack = 49,
    Frighten = 50,
    Sweep = 51,
    Puncture = 52,
    Eat_Corpse = 53,
    Summon_Undead = 54,
    Death_Strike = 55,
    Body_Mending = 56,
    Resurrect = 57,
    Assimilate = 58,
    Magic_Resist = 59,
    Demon_Drag = 60,
    Infect = 61,
    Absorb_Energy = 62,
};

// Says when a skill comes into play. Monster treats Active differently from the rest: only Active
// skills are offered by getActiveSkills and getAvailableSkillList, and only they have an entry in
// the preference record's skillChanceList. Changing a skill's mode therefore changes the length
// that list must have.
enum class SkillWorkingMode : int {
    Active = 0,
    Permanent = 1,
    Periodically = 2,
    OnAttack = 3,
    OnBeAttacked = 4,
    OnHurt = 5,
    OnKill = 6,
    OnDead = 7,
};

// Numbers are grouped in hundreds by kind and the gaps leave room for growth. A new magic must
// take a number inside the range of its kind, since magicKindOf looks at nothing else: 107 would
// be a negative magic, 210 a positive one.
enum class MagicType : int {
    // Here the unknown value is -1, unlike the other enumerations, where it is 0. A
    // value-initialised MagicType is therefore DESTRUCTIVE_BEGIN and not Unknown, so a variable
    // that should start as unknown has to be set explicitly.
    Unknown = -1,
    // A marker that opens the destructive range and not a magic: magicKindOf gives it no kind.
    // Loops or random draws over the range have to start one above it.
    DESTRUCTIVE_BEGIN = 0,
    Fireball = 1,
    Toxic_Cloud = 2,
    Icicle = 3,
    Chain_Lightning = 4,
    Arrow_Rain = 5,
    Devour_Soul = 6,
    // Marker in front of the negative magics; 100 itself belongs to no kind, 101 is the first that
    // does.
    NEGATIVE_BEGIN = 100,
    Curse = 101,
    Weaken = 102,
    Slow = 103,
    Confusion = 104,
    Paralyze = 105,
    Chaos = 106,
    // Marker in front of the positive magics. This last range has no upper marker and no upper
    // limit in magicKindOf.
    POSITIVE_BEGIN = 200,
    Heal = 201,
    Rejuvenation = 202,
    Mass_Heal = 203,
    Dispel = 204,
    Stone_Skin = 205,
    Haste = 206,
    Attack_Up = 207,
    Magic_Protection = 208,
    Magic_Shield = 209,
};

// Derived from a MagicType by magicKindOf, so a kind need not be stored beside the type.
enum class MagicKind : int {
    // Has two uses: it is the result for numbers that are no magic, and as an argument to
    // Monster::getAvailableMagicList it means that no filter is applied and magics of every kind
    // are returned.
    Unknown = 0,
    Destructive = 1,
    Negative = 2,
    Positive = 3,
};

// A species' table entry names its talent by this number. The save holds only the talent's level,
// so on load the talent itself comes from the species again; changing a number here changes which
// talent a species' entry means.
enum class TalentType : int {
    // In the species table zero stands for a species without a talent; Monster::loadPrototypeData
    // then creates no Talent, and the pointer stays as it was.
    Unknown = 0,
    Fire_Breathing = 1,
    Sonic_Roar = 2,
    War_Stomp = 3,
    Frenzy_Attack = 4,
    Heavy_Strike = 5,
    Tornado = 6,
    Lightning_Storm = 7,
    Fire_Missile = 8,
    Guardian = 9,
    Nature_Force = 10,
    Banshee_Howl = 11,
    Undead_Legion = 12,
    Shadow_Warrior = 13,
    Heaven_Contract = 14,
    Satan_Agreement = 15,
    Krylde_Curse = 16,
    Magic_Implosion = 17,
    Whirlwind = 18,
    Moon_Blade = 19,
    Furious_Stare = 20,
};

// Key of a monster's dictionary of extra attributes, where contributions to the same key add up.
// The dictionary is rebuilt by Monster::feedAttr and is not written to the save.
enum class AttributeType : int {
    Unknown = 0,
    Hp = 1,
    Mp = 2,
    Con = 3,
    Str = 4,
    Dex = 5,
    Int = 6,
    Luk = 7,
    Damage_Base = 8,
    Critical_Hit = 9,
    Dodge_Chance = 10,
    Stun_Chance = 11,
    Physical_Resist = 12,
    Magical_Resist = 13,
    Destructive_Magic_Power = 14,
    Negative_Magic_Power = 15,
    Positive_Magic_Power = 16,
    Physical_Dmg_Reflection = 17,
    Magical_Dmg_Reflection = 18,
    Magical_Shield = 19,
    // Absorb_Hp to Regen_Ap have the numbers 20 to 24 here and also in ItemType. They remain
    // distinct types, and the compiler accepts no mix without a cast; keep the two runs in step if
    // one of them is ever changed.
    Absorb_Hp = 20,
    Absorb_Mp = 21,
    Regen_Hp = 22,
    Regen_Mp = 23,
    Regen_Ap = 24,
    // Counted in thousandths when experience is handed out: a sum of 150 under this key makes
    // Monster::_increaseExp multiply the gain by 1.15 before any other bonus.
    Extra_Exp = 25,
};

// Three number ranges share this type: ordinary items from 1 to 24, consumables between two
// markers, and Baggage on its own at 9000. A test for one group has to compare ranges, because the
// values are far from contiguous.
enum class ItemType : int {
    Unknown = 0,
    Holy_Grail = 1,
    Magical_Cube = 2,
    Rune_Con = 3,
    Rune_Str = 4,
    Rune_Dex = 5,
    Rune_Int = 6,
    Rune_Luk = 7,
    Axe = 8,
    Necklace_Tooth = 9,
    Shield = 10,
    Magic_Artifact_Resist = 11,
    Magic_Artifact_Dodge = 12,
    Club = 13,
    Book_Scholar = 14,
    Book_Destructive = 15,
    Book_Negative = 16,
    Book_Positive = 17,
    Necklace_Yellow = 18,
    Necklace_Blue = 19,
    Absorb_Hp = 20,
    Absorb_Mp = 21,
    Regen_Hp = 22,
    Regen_Mp = 23,
    Regen_Ap = 24,
    // Lower marker of the consumables, itself no item; the first real one is Magic_Scroll at 1001.
    CONSUMABLE_START = 1000,
    Magic_Scroll = 1001,
    Portal_Scroll = 1002,
    // Upper marker. New consumables take numbers from 1003 up to 1998 so that a comparison against
    // the two markers still finds them.
    CONSUMABLE_END = 1999,
    // Lies outside the consumable markers, so a range test between 1000 and 1999 does not count it
    // as a consumable.
    Baggage = 9000,
};

// Materials run from 1 to 16 without a gap, with zero for none. The three stones are separate
// materials with their own numbers, not grades of a single one.
enum class ItemMaterialType : int {
    Unknown = 0,
    Stone_1 = 1,
    Stone_2 = 2,
    Stone_3 = 3,
    Iron = 4,
    Copper = 5,
    Gold = 6,
    Stick = 7,
    Wood = 8,
    Sulfur = 9,
    Bone = 10,
    Cloth = 11,
    Nail = 12,
    Rope = 13,
    Paper = 14,
    Fur = 15,
    Glass = 16,
};

// Goods run from 1 to 30 without a gap. Entries such as Fish1 and Fish2 are independent values, so
// code that wants any fish has to test both.
enum class GoodsType : int {
    Unknown = 0,
    Apple = 1,
    Banana = 2,
    Beef = 3,
    Berry = 4,
    Bread = 5,
    Cabbage = 6,
    Carrot = 7,
    Cheese = 8,
    Cherry = 9,
    Chicken = 10,
    Coconut = 11,
    Coffee = 12,
    Corn = 13,
    Egg = 14,
    Fish1 = 15,
    Fish2 = 16,
    Flower1 = 17,
    Flower2 = 18,
    Garlic = 19,
    Mushroom1 = 20,
    Mushroom2 = 21,
    Onion = 22,
    Pea = 23,
    Pepper = 24,
    Pork = 25,
    Pumpkin = 26,
    Shrimp = 27,
    Strawberry = 28,
    Tomato = 29,
    Wheat = 30,
};

// Specialisation of the EnumTable template for one enumeration. The compiler does not compare the
// rows with the enumerators: an enumerator added without a row still builds and simply has no name
// here. Each string repeats its enumerator letter for letter, and a changed spelling would no
// longer match text written with the old one.
template <>
struct EnumTable<MonsterType> {
    using E = MonsterType;
    // A static constexpr member is implicitly inline since C++17, so this header can be included
    // in many source files without duplicate definitions. The row index equals the species number
    // up to 100, but Final_Boss stands in row 101 with the number 999, so rows must be found by
    // value and not by index.
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Treant, "Treant"}, {E::Stone_Golem, "Stone_Golem"},
        {E::Corrosive_Ooze, "Corrosive_Ooze"}, {E::Skeleton, "Skeleton"}, {E::Hydra, "Hydra"},
        {E::Cyclops, "Cyclops"}, {E::Minotaur, "Minotaur"}, {E::Death_Knight, "Death_Knight"},
        {E::Red_Dragon, "Red_Dragon"}, {E::Werewolf, "Werewolf"}, {E::Harpy, "Harpy"},
        {E::Griffin, "Griffin"}, {E::Vampire, "Vampire"}, {E::Wyvern, "Wyvern"},
        {E::Centaur, "Centaur"}, {E::Unicorn, "Unicorn"}, {E::Evil_Eye, "Evil_Eye"},
        {E::Faery, "Faery"}, {E::Medusa, "Medusa"}, {E::Lich, "Lich"}, {E::Gargoyle, "Gargoyle"},
        {E::Basilisk, "Basilisk"}, {E::Bone_Dragon, "Bone_Dragon"}, {E::Zombie, "Zombie"},
        {E::Gorgon, "Gorgon"}, {E::Manticore, "Manticore"}, {E::Troll, "Troll"},
        {E::Titan, "Titan"}, {E::Gnoll, "Gnoll"}, {E::Nightmare, "Nightmare"},
        {E::Goblin, "Goblin"}, {E::Naga, "Naga"}, {E::Wraith, "Wraith"}, {E::Roc, "Roc"},
        {E::Hell_Hound, "Hell_Hound"}, {E::Couatl, "Couatl"}, {E::Chimera, "Chimera"},
        {E::Genie, "Genie"}, {E::Succubus, "Succubus"}, {E::Balor, "Balor"},
        {E::Earth_Elemental, "Earth_Elemental"}, {E::Frost_Worm, "Frost_Worm"}, {E::Ghoul, "Ghoul"},
        {E::Shield_Guardian, "Shield_Guardian"}, {E::Mummy_Lord, "Mummy_Lord"},
        {E::Fire_Elemental, "Fire_Elemental"}, {E::Dire_Bear, "Dire_Bear"},
        {E::Formian_Warrior, "Formian_Warrior"}, {E::Ogre, "Ogre"}, {E::Archangel, "Archangel"},
        {E::Air_Elemental, "Air_Elemental"}, {E::Gaint_Spider, "Gaint_Spider"}, {E::Imp, "Imp"},
        {E::Troglodyte, "Troglodyte"}, {E::Pegasus, "Pegasus"},
        {E::Water_Elemental, "Water_Elemental"}, {E::Silver_Dragon, "Silver_Dragon"},
        {E::Mind_Flayer, "Mind_Flayer"}, {E::Night_Hag, "Night_Hag"}, {E::Dark_Elf, "Dark_Elf"},
        {E::Kraken, "Kraken"}, {E::Remorhaz, "Remorhaz"}, {E::Bulette, "Bulette"},
        {E::Hezrou, "Hezrou"}, {E::Dragon_Turtle, "Dragon_Turtle"}, {E::Girallon, "Girallon"},
        {E::Owlbear, "Owlbear"}, {E::Chaos_Beast, "Chaos_Beast"}, {E::Horned_Devil, "Horned_Devil"},
        {E::Tyrannosaurus, "Tyrannosaurus"}, {E::Displacer_Beast, "Displacer_Beast"},
        {E::Cockatrice, "Cockatrice"}, {E::Bebilith, "Bebilith"}, {E::Destrachan, "Destrachan"},
        {E::Locathah, "Locathah"}, {E::Nymph, "Nymph"}, {E::Trumpet_Archon, "Trumpet_Archon"},
        {E::Magmin, "Magmin"}, {E::Dryad, "Dryad"}, {E::Storm_Gaint, "Storm_Gaint"},
        {E::Phoenix, "Phoenix"}, {E::Bugbear, "Bugbear"}, {E::Iron_Golem, "Iron_Golem"},
        {E::Blackgurard, "Blackgurard"}, {E::Brozen_Dragon, "Brozen_Dragon"},
        {E::Pit_Fiend, "Pit_Fiend"}, {E::Champion, "Champion"}, {E::Gray_Render, "Gray_Render"},
        {E::Tarasque, "Tarasque"}, {E::Spider_Eater, "Spider_Eater"},
        {E::Witch_Hunter, "Witch_Hunter"}, {E::Shadow, "Shadow"}, {E::Snow_Leopard, "Snow_Leopard"},
        {E::Mephit, "Mephit"}, {E::Satyr, "Satyr"}, {E::Farie_Dragon, "Farie_Dragon"},
        {E::Gold_Dragon, "Gold_Dragon"}, {E::Rakshasa, "Rakshasa"}, {E::Toader, "Toader"},
        {E::Shocker_Lizard, "Shocker_Lizard"}, {E::Final_Boss, "Final_Boss"},
    };
};

// Normal is the zero value, so a value-initialised kind already has a name in this table.
template <>
struct EnumTable<MonsterKind> {
    using E = MonsterKind;
    static constexpr EnumEntry<E> entries[] = {
        {E::Normal, "Normal"}, {E::Baby, "Baby"}, {E::Epic, "Epic"},
    };
};

// Rows follow the enumerators, whose values go down: Training is row 2 but has the value -2. A
// value used as an index here would leave the array.
template <>
struct EnumTable<MonsterStatus> {
    using E = MonsterStatus;
    static constexpr EnumEntry<E> entries[] = {
        {E::Active, "Active"}, {E::Standby, "Standby"}, {E::Training, "Training"},
    };
};

// These five names also occur in the table of AttributeType with other numbers, so a name alone
// does not identify a value; the enumeration has to be known as well.
template <>
struct EnumTable<MonsterBasicAttrType> {
    using E = MonsterBasicAttrType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Con, "Con"}, {E::Str, "Str"}, {E::Dex, "Dex"}, {E::Int, "Int"}, {E::Luk, "Luk"},
    };
};

// SmallCreature is written as one word, while the two-word names of the other tables use an
// underscore. A lookup by name needs this exact form.
template <>
struct EnumTable<MonsterCreatureCategory> {
    using E = MonsterCreatureCategory;
    static constexpr EnumEntry<E> entries[] = {
        {E::Beast, "Beast"}, {E::Dragon, "Dragon"}, {E::Undead, "Undead"}, {E::Demon, "Demon"},
        {E::Insect, "Insect"}, {E::Elemental, "Elemental"}, {E::SmallCreature, "SmallCreature"},
        {E::Male, "Male"}, {E::Female, "Female"},
    };
};

// Covers Unknown and all 62 skills. A number from data that has no row here is a skill type
// without a name, so text built from it needs a fallback.
template <>
struct EnumTable<SkillType> {
    using E = SkillType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Grab, "Grab"}, {E::Bite, "Bite"}, {E::Leech, "Leech"},
        {E::Tail_Attack, "Tail_Attack"}, {E::Claw_Attack, "Claw_Attack"},
        {E::Invisible, "Invisible"}, {E::Revive, "Revive"}, {E::Recharge, "Recharge"},
        {E::Charge, "Charge"}, {E::Devour, "Devour"}, {E::Curse_Strike, "Curse_Strike"},
        {E::Weaken_Strike, "Weaken_Strike"}, {E::Slow_Strike, "Slow_Strike"},
        {E::Stun_Strike, "Stun_Strike"}, {E::Chaos_Strike, "Chaos_Strike"}, {E::Fear, "Fear"},
        {E::Elemental_Attack, "Elemental_Attack"}, {E::Elemental_Enhance, "Elemental_Enhance"},
        {E::Illusion, "Illusion"}, {E::War_Cry, "War_Cry"}, {E::Rebirth, "Rebirth"},
        {E::Extra_Strike, "Extra_Strike"}, {E::Call_Companion, "Call_Companion"},
        {E::Stomp, "Stomp"}, {E::Tear, "Tear"}, {E::Constrict, "Constrict"},
        {E::Enhance_Destructive_Magic, "Enhance_Destructive_Magic"},
        {E::Enhance_Negative_Magic, "Enhance_Negative_Magic"},
        {E::Enhance_Positive_Magic, "Enhance_Positive_Magic"}, {E::Rock_Skin, "Rock_Skin"},
        {E::Berserk, "Berserk"}, {E::Anger, "Anger"}, {E::Bloodlust, "Bloodlust"},
        {E::Resist, "Resist"}, {E::Guard, "Guard"}, {E::Spout_Venom, "Spout_Venom"},
        {E::Roar, "Roar"}, {E::Multi_Attack, "Multi_Attack"}, {E::Taunt, "Taunt"},
        {E::Silence, "Silence"}, {E::Dodge_Aura, "Dodge_Aura"}, {E::Speed_Aura, "Speed_Aura"},
        {E::Mighty_Aura, "Mighty_Aura"}, {E::Assassin_Aura, "Assassin_Aura"},
        {E::Angel_Bless, "Angel_Bless"}, {E::Counter_Strike, "Counter_Strike"},
        {E::Hurrican, "Hurrican"}, {E::Web, "Web"}, {E::Jump_Attack, "Jump_Attack"},
        {E::Frighten, "Frighten"}, {E::Sweep, "Sweep"}, {E::Puncture, "Puncture"},
        {E::Eat_Corpse, "Eat_Corpse"}, {E::Summon_Undead, "Summon_Undead"},
        {E::Death_Strike, "Death_Strike"}, {E::Body_Mending, "Body_Mending"},
        {E::Resurrect, "Resurrect"}, {E::Assimilate, "Assimilate"},
        {E::Magic_Resist, "Magic_Resist"}, {E::Demon_Drag, "Demon_Drag"}, {E::Infect, "Infect"},
        {E::Absorb_Energy, "Absorb_Energy"},
    };
};

// The names are case-sensitive as string literals: OnBeAttacked and OnHurt are two modes and
// neither is an alias of the other.
template <>
struct EnumTable<SkillWorkingMode> {
    using E = SkillWorkingMode;
    static constexpr EnumEntry<E> entries[] = {
        {E::Active, "Active"}, {E::Permanent, "Permanent"}, {E::Periodically, "Periodically"},
        {E::OnAttack, "OnAttack"}, {E::OnBeAttacked, "OnBeAttacked"}, {E::OnHurt, "OnHurt"},
        {E::OnKill, "OnKill"}, {E::OnDead, "OnDead"},
    };
};

// The three range markers have rows too, so a walk over this table meets names that are no magics;
// filter with magicKindOf, which gives the markers and Unknown no kind.
template <>
struct EnumTable<MagicType> {
    using E = MagicType;
    // Index and number part ways at the first row: Unknown is row 0 with the value -1, and Curse
    // is row 9 with the value 101.
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::DESTRUCTIVE_BEGIN, "DESTRUCTIVE_BEGIN"},
        {E::Fireball, "Fireball"}, {E::Toxic_Cloud, "Toxic_Cloud"}, {E::Icicle, "Icicle"},
        {E::Chain_Lightning, "Chain_Lightning"}, {E::Arrow_Rain, "Arrow_Rain"},
        {E::Devour_Soul, "Devour_Soul"}, {E::NEGATIVE_BEGIN, "NEGATIVE_BEGIN"}, {E::Curse, "Curse"},
        {E::Weaken, "Weaken"}, {E::Slow, "Slow"}, {E::Confusion, "Confusion"},
        {E::Paralyze, "Paralyze"}, {E::Chaos, "Chaos"}, {E::POSITIVE_BEGIN, "POSITIVE_BEGIN"},
        {E::Heal, "Heal"}, {E::Rejuvenation, "Rejuvenation"}, {E::Mass_Heal, "Mass_Heal"},
        {E::Dispel, "Dispel"}, {E::Stone_Skin, "Stone_Skin"}, {E::Haste, "Haste"},
        {E::Attack_Up, "Attack_Up"}, {E::Magic_Protection, "Magic_Protection"},
        {E::Magic_Shield, "Magic_Shield"},
    };
};

// Four rows, one of which is the no-kind value that magicKindOf returns for markers.
template <>
struct EnumTable<MagicKind> {
    using E = MagicKind;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Destructive, "Destructive"}, {E::Negative, "Negative"},
        {E::Positive, "Positive"},
    };
};

// Contains Unknown as a named row, so the zero that marks a species without a talent can still be
// printed.
template <>
struct EnumTable<TalentType> {
    using E = TalentType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Fire_Breathing, "Fire_Breathing"},
        {E::Sonic_Roar, "Sonic_Roar"}, {E::War_Stomp, "War_Stomp"},
        {E::Frenzy_Attack, "Frenzy_Attack"}, {E::Heavy_Strike, "Heavy_Strike"},
        {E::Tornado, "Tornado"}, {E::Lightning_Storm, "Lightning_Storm"},
        {E::Fire_Missile, "Fire_Missile"}, {E::Guardian, "Guardian"},
        {E::Nature_Force, "Nature_Force"}, {E::Banshee_Howl, "Banshee_Howl"},
        {E::Undead_Legion, "Undead_Legion"}, {E::Shadow_Warrior, "Shadow_Warrior"},
        {E::Heaven_Contract, "Heaven_Contract"}, {E::Satan_Agreement, "Satan_Agreement"},
        {E::Krylde_Curse, "Krylde_Curse"}, {E::Magic_Implosion, "Magic_Implosion"},
        {E::Whirlwind, "Whirlwind"}, {E::Moon_Blade, "Moon_Blade"},
        {E::Furious_Stare, "Furious_Stare"},
    };
};

// Hp to Luk come first and the combat values follow, in the order of the numbers 0 to 25, so here
// row and number agree. Inserting a row in the middle would end that agreement.
template <>
struct EnumTable<AttributeType> {
    using E = AttributeType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Hp, "Hp"}, {E::Mp, "Mp"}, {E::Con, "Con"}, {E::Str, "Str"},
        {E::Dex, "Dex"}, {E::Int, "Int"}, {E::Luk, "Luk"}, {E::Damage_Base, "Damage_Base"},
        {E::Critical_Hit, "Critical_Hit"}, {E::Dodge_Chance, "Dodge_Chance"},
        {E::Stun_Chance, "Stun_Chance"}, {E::Physical_Resist, "Physical_Resist"},
        {E::Magical_Resist, "Magical_Resist"},
        {E::Destructive_Magic_Power, "Destructive_Magic_Power"},
        {E::Negative_Magic_Power, "Negative_Magic_Power"},
        {E::Positive_Magic_Power, "Positive_Magic_Power"},
        {E::Physical_Dmg_Reflection, "Physical_Dmg_Reflection"},
        {E::Magical_Dmg_Reflection, "Magical_Dmg_Reflection"},
        {E::Magical_Shield, "Magical_Shield"}, {E::Absorb_Hp, "Absorb_Hp"},
        {E::Absorb_Mp, "Absorb_Mp"}, {E::Regen_Hp, "Regen_Hp"}, {E::Regen_Mp, "Regen_Mp"},
        {E::Regen_Ap, "Regen_Ap"}, {E::Extra_Exp, "Extra_Exp"},
    };
};

// As with the magics, range markers have rows of their own. Beyond Regen_Ap the row index no
// longer equals the number: Magic_Scroll is row 26 and has the number 1001.
template <>
struct EnumTable<ItemType> {
    using E = ItemType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Holy_Grail, "Holy_Grail"}, {E::Magical_Cube, "Magical_Cube"},
        {E::Rune_Con, "Rune_Con"}, {E::Rune_Str, "Rune_Str"}, {E::Rune_Dex, "Rune_Dex"},
        {E::Rune_Int, "Rune_Int"}, {E::Rune_Luk, "Rune_Luk"}, {E::Axe, "Axe"},
        {E::Necklace_Tooth, "Necklace_Tooth"}, {E::Shield, "Shield"},
        {E::Magic_Artifact_Resist, "Magic_Artifact_Resist"},
        {E::Magic_Artifact_Dodge, "Magic_Artifact_Dodge"}, {E::Club, "Club"},
        {E::Book_Scholar, "Book_Scholar"}, {E::Book_Destructive, "Book_Destructive"},
        {E::Book_Negative, "Book_Negative"}, {E::Book_Positive, "Book_Positive"},
        {E::Necklace_Yellow, "Necklace_Yellow"}, {E::Necklace_Blue, "Necklace_Blue"},
        {E::Absorb_Hp, "Absorb_Hp"}, {E::Absorb_Mp, "Absorb_Mp"}, {E::Regen_Hp, "Regen_Hp"},
        {E::Regen_Mp, "Regen_Mp"}, {E::Regen_Ap, "Regen_Ap"},
        {E::CONSUMABLE_START, "CONSUMABLE_START"}, {E::Magic_Scroll, "Magic_Scroll"},
        {E::Portal_Scroll, "Portal_Scroll"}, {E::CONSUMABLE_END, "CONSUMABLE_END"},
        {E::Baggage, "Baggage"},
    };
};

// The digit in Stone_1 to Stone_3 is part of the name and follows an underscore, whereas the goods
// write theirs without one, as in Fish1.
template <>
struct EnumTable<ItemMaterialType> {
    using E = ItemMaterialType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Stone_1, "Stone_1"}, {E::Stone_2, "Stone_2"},
        {E::Stone_3, "Stone_3"}, {E::Iron, "Iron"}, {E::Copper, "Copper"}, {E::Gold, "Gold"},
        {E::Stick, "Stick"}, {E::Wood, "Wood"}, {E::Sulfur, "Sulfur"}, {E::Bone, "Bone"},
        {E::Cloth, "Cloth"}, {E::Nail, "Nail"}, {E::Rope, "Rope"}, {E::Paper, "Paper"},
        {E::Fur, "Fur"}, {E::Glass, "Glass"},
    };
};

// Rows and numbers agree from 0 to 30 as long as new goods are added at the end of both lists.
template <>
struct EnumTable<GoodsType> {
    using E = GoodsType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Apple, "Apple"}, {E::Banana, "Banana"}, {E::Beef, "Beef"},
        {E::Berry, "Berry"}, {E::Bread, "Bread"}, {E::Cabbage, "Cabbage"}, {E::Carrot, "Carrot"},
        {E::Cheese, "Cheese"}, {E::Cherry, "Cherry"}, {E::Chicken, "Chicken"},
        {E::Coconut, "Coconut"}, {E::Coffee, "Coffee"}, {E::Corn, "Corn"}, {E::Egg, "Egg"},
        {E::Fish1, "Fish1"}, {E::Fish2, "Fish2"}, {E::Flower1, "Flower1"}, {E::Flower2, "Flower2"},
        {E::Garlic, "Garlic"}, {E::Mushroom1, "Mushroom1"}, {E::Mushroom2, "Mushroom2"},
        {E::Onion, "Onion"}, {E::Pea, "Pea"}, {E::Pepper, "Pepper"}, {E::Pork, "Pork"},
        {E::Pumpkin, "Pumpkin"}, {E::Shrimp, "Shrimp"}, {E::Strawberry, "Strawberry"},
        {E::Tomato, "Tomato"}, {E::Wheat, "Wheat"},
    };
};

// The kind of a magic follows from its number: 1..99 destructive, 101..199 negative, above 200
// positive, anything else (the markers, Unknown) none.
constexpr MagicKind magicKindOf(MagicType type) {
    // The comparisons need a plain integer, since a scoped enumeration does not convert to int by
    // itself. Being constexpr, the function can also be used in constant expressions.
    const int n = static_cast<int>(type);
    // Fireball (1) and Devour_Soul (6) end here; DESTRUCTIVE_BEGIN (0) fails the lower bound.
    if (n >= 1 && n <= 99) return MagicKind::Destructive;
    // Curse (101) passes, while the marker 100 falls between this range and the one before.
    if (n >= 101 && n <= 199) return MagicKind::Negative;
    // Strictly greater, so the marker 200 is left out and Heal (201) is the first to pass. A
    // number such as 5000 would count as positive as well.
    if (n > 200) return MagicKind::Positive;
    // Reached by -1, 0, 100 and 200, and by any other negative number.
    return MagicKind::Unknown;
}
