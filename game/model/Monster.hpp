#pragma once
// One creature: a member of the player's collection, an enemy or friend made for one battle, or a
// monster shown in a shop, the handbook or the arena. Holds species, kind, level and experience,
// potentials and basic attributes, elemental points, damage dice, abilities, equipment,
// behaviour preferences and the derived battle values, with its saved form.
//
// Monsters are always held by MonsterPtr (std::shared_ptr); getInstance and the list readers make
// them that way, and records keyed by a monster (the battle's earned-experience table) keep it
// alive until they are cleared. The monster owns its talent, skills, magics, equipped items and
// preferences and is their `owner` (a plain back-pointer, cleared when it lets them go).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"

class Monster : public MyJsonObject, public std::enable_shared_from_this<Monster> {
public:
    using Type = MonsterType;
    using Kind = MonsterKind;
    using Status = MonsterStatus;
    using BasicAttrType = MonsterBasicAttrType;
    using CreatureCategory = MonsterCreatureCategory;

    static constexpr int TOTAL_TYPE = 100;
    static constexpr int TOTAL_BASIC_ATTR = 5;
    static constexpr int INIT_ATTR_PTS = 3;
    static constexpr int DEFAULT_POTENTIAL_ATTR_PTS = 20;
    static constexpr int MAX_POTENTIAL_ATTR_PTS = 30;
    static constexpr int MAX_ATTR_PARAM = 10;
    static constexpr int DEFAULT_ELEMENTAL_PTS = 10;
    static constexpr int MAX_ELEMENTS_PTS = 10;
    static constexpr int MAX_LEVEL = 10;
    static constexpr int MAX_SKILL_NUMBER = 3;
    static constexpr int MAX_MAGIC_NUMBER = 5;
    static constexpr int MAX_ITEMS = 4;
    static constexpr int MAX_ATTR_PTS = 999;
    static constexpr int MAX_ACTION_PTS = 100;
    static constexpr int MAX_RESISTANCE = 900;
    static constexpr int MAX_NAME_LENGTH = 20;
    static constexpr int BASE_EXP = 100;
    static constexpr int BASE_PRICE = 50;
    static constexpr int TRAINING_BASE_PRICE = 500;
    static constexpr int BASE_REQ_EXP = 3000;
    static constexpr int SKILL_POINTS_PER_LEVEL = 2;
    static constexpr int EXTRA_SKILL_POINTS_BY_ZODIAC_SIGN = 2;
    static constexpr float EPIC_MONSTER_ATTR_FACTOR = 5.0f;
    static constexpr float EPIC_MONSTER_REWARD_FACTOR = 10.0f;
    static constexpr float EPIC_HP_MP_FACTOR = 2.0f;
    static constexpr float BABY_HP_MP_FACTOR = 0.5f;
    static constexpr float MAGICAL_SHIELD_ABSORB_DMG_FACTOR = 0.5f;
    static constexpr float DEFAULT_WIDTH = 260.0f;
    static constexpr float DEFAULT_HEIGHT = 300.0f;
    static constexpr int MAX_EXP = 99999999;
    static constexpr int TALENT_LEARNING_POINTS = 10;

    // ---- fields, in record order ----------------------------------------------------------------
    std::string guid;
    Type type = Type::Unknown;
    int level = 1;
    int exp = 0;
    std::string custName;
    Status status = Status::Standby;
    bool bFavorite = false;
    int skillPts = 0;
    int maxSteps = 0;
    int dmgBasePercent = 0;
    int dmgDiceNumber = 1;
    eng::OrderedMap<Const::Element, int> elementDic;
    int baseCon = 0, baseStr = 0, baseDex = 0, baseInte = 0, baseLuk = 0;
    int pCon = 0, pStr = 0, pDex = 0, pInte = 0, pLuk = 0;
    int con = 0, str = 0, dex = 0, inte = 0, luk = 0;
    TalentPtr talent;
    std::vector<SkillPtr> skills;
    std::vector<MagicPtr> magics;
    eng::OrderedMap<int, ItemPtr> itemDic;
    int killCount = 0, deadCount = 0;
    MonsterPrefPtr pref;
    int hp = 0, maxHp = 0, mp = 0, maxMp = 0;
    int ap = 0;
    int regenAp = 0;
    int r_criticalChance = 0;
    int dmgBase = 0, dmgDiceDimension = 0;
    int r_physicalResist = 0, r_magicalResist = 0, r_dodgeChance = 0;
    eng::OrderedMap<AttributeType, int> extraAttrDic;
    Kind kind = Kind::Normal;            // not saved
    int stars = 0;                       // not saved; 0 = not computed
    int tmpScore = 0;                    // not saved
    int tmpStandPosIndex = -1;           // not saved
    Const::ZodiacSign playerZodiac = Const::ZodiacSign::Unknown;  // not saved

    Monster();
    ~Monster() override;
    Monster(const Monster&) = delete;
    Monster& operator=(const Monster&) = delete;

    // ---- record -----------------------------------------------------------------------------------
    std::string ToString() const override;
    eng::Json toJSON() const override;
    bool parseJSON(const eng::Json& obj) override;

    // ---- factory and set-up (record and saved form) ---------------------------------------------
    static MonsterPtr getInstance(Type type, int level, Kind kind = Kind::Normal, bool bBetter = false,
                                  bool bRandomize = false);
    void init();
    bool loadPrototypeData();
    void randomize(bool better);
    void decideCustName();

    static std::vector<Type> getAllTypes();
    static std::vector<Type> getUndeadTypes();
    static std::vector<Type> getDemonTypes();
    static std::vector<Type> getDragonTypes();
    static Type getRandomType();
    static int getRandomLevel();

    // ---- identity, names, pictures ----------------------------------------------------------------
    std::string name() const;
    static std::string getDefaultName(Type type);
    static std::string getDescByType(Type type);
    // Sprites are named here and drawn from their sheet by the screens: "monster_" + the type
    // number from SPRITE_SHEET; the talent's icon, or "gray_11", from TALENT_SPRITE_SHEET.
    static constexpr const char* SPRITE_SHEET = "monster_atlas";
    static constexpr const char* TALENT_SPRITE_SHEET = "magic_icon_atlas";
    static std::string getSpriteName(Type type);
    std::string getSpriteName() const;
    static std::string getSpriteByType(Type type) { return getSpriteName(type); }
    std::string getSprite() const { return getSpriteName(type); }
    std::string getTalentSprite() const;
    std::string basicInfo() const;
    static CreatureCategory getCreatureType(Type type);
    CreatureCategory getCreatureType() const;

    bool isEpic() const { return kind == Kind::Epic; }
    bool isBaby() const { return kind == Kind::Baby; }
    bool isTough() const { return pCon > 5; }
    bool isMighty() const { return pStr > 5; }
    bool isAgile() const { return pDex > 5; }
    bool isSmart() const { return pInte > 5; }
    bool isLucky() const { return pLuk > 5; }
    bool isStronger() const { return getTotalPotentialPoints() > 50; }
    int getTotalPotentialPoints() const { return pCon + pStr + pDex + pInte + pLuk; }
    int getBasicAttr(BasicAttrType t) const;

    // Earth, Water, Fire, Wind; all 0 unless exactly four entries are held.
    std::vector<int> getElementalArray() const;
    int getTotalElementalPoints() const;
    Const::Element getMainElement() const;

    // Log lines prefixed "[name][Llevel] >>> ".
    void log(std::string_view text) const;
    void logWarning(std::string_view text) const;
    void logError(std::string_view text) const;

    // ---- team status and pools --------------------------------------------------------------------
    void setAsActive() { status = Status::Active; }
    void setAsStandby() { status = Status::Standby; }
    void setAsTraining() { status = Status::Training; }
    bool isActive() const { return status == Status::Active; }
    bool isStandby() const { return status == Status::Standby; }
    bool isTraining() const { return status == Status::Training; }
    bool isAlive() const { return hp > 0; }
    bool isDead() const { return hp <= 0; }

    int increaseHp(int points);
    int decreaseHp(int points);
    int increaseMp(int points);
    bool consumeMp(int points, bool bForce = false);
    int increaseAp(int points);
    bool consumeAp(int points, bool bForce = false);
    void reset();
    void prepareForBattle();
    void onDead() { ++deadCount; }
    void onKillEnemy(const Monster* enemy);

    // ---- equipment --------------------------------------------------------------------------------
    bool isEnoughItemCapacity() const { return itemDic.size() < static_cast<size_t>(MAX_ITEMS); }
    bool addItem(int slot, const ItemPtr& item);
    ItemPtr getItem(int slot) const;
    int getItemNumber() const { return static_cast<int>(itemDic.size()); }
    bool removeItem(int slot);
    void clearItems();

    // ---- abilities --------------------------------------------------------------------------------
    SkillPtr getSkill(SkillType type) const;
    MagicPtr getMagic(MagicType type) const;
    bool hasSkill(SkillType skillType) const { return getSkill(skillType) != nullptr; }
    bool hasMagic(MagicType magicType) const { return getMagic(magicType) != nullptr; }
    std::vector<SkillPtr> getActiveSkills() const;
    std::vector<SkillPtr> getAvailableSkillList(bool bAdvanceCheck) const;
    SkillPtr getRandomAvailableSkill(bool bAdvanceCheck) const;
    std::vector<MagicPtr> getAvailableMagicList(MagicKind kind = MagicKind::Unknown) const;
    MagicPtr getRandomAvailableMagic(MagicKind kind = MagicKind::Unknown) const;
    bool hasMagicKind(MagicKind kind) const;
    bool hasDestructiveMagic() const { return hasMagicKind(MagicKind::Destructive); }
    bool hasNegativeMagic() const { return hasMagicKind(MagicKind::Negative); }
    bool hasPostiveMagic() const { return hasMagicKind(MagicKind::Positive); }
    bool hasHealingMagic() const;
    void clearSkills();
    void clearMagics();
    static std::vector<SkillType> getAvailableSkillsForLearning(Type type);
    std::vector<SkillType> getAvailableSkillsForLearning() const { return getAvailableSkillsForLearning(type); }
    // "con", "str", "dex", "inte", "luk", "e_earth", "e_water", "e_fire", "e_wind", "skill_1".."skill_3".
    static std::optional<eng::OrderedMap<std::string, int>> getPrototypeValue(Type type);

    void verify();
    void checkPref();

    // ---- growth: experience and level -------------------------------------------------------------
    static int calculateReqExp(int lv);
    void assignLevel(int lv);
    bool levelUp(bool bForce = false);
    void incrBasicAttr();
    static int getRandomAttrPoint(int p);
    int _increaseExp(int val, bool bConsiderZodiac);
    bool isLevelExceed() const { return level > 9; }
    int getNextLvDiffExp() const;
    int getTotalNextLvDiffExp() const;
    int calculateDeadExp() const;
    static int calculateDeadExp(int lv, float extraFactor);
    int getDeadReward() const;

    // ---- potentials and stars ---------------------------------------------------------------------
    int getStars();
    static int calculateStars(int totalPotential);
    void setAsSuperStrong();

    // ---- derived values ---------------------------------------------------------------------------
    void feedAttr(bool bRemainHpMp, float extraFactor = 0.0f);
    void calculateAttributes();
    int addExtraAttribute(AttributeType t, int value);
    int getExtraAttribute(AttributeType t) const;
    int subExtraAttribute(AttributeType t, int value);
    void clearExtraAttributes() { extraAttrDic.clear(); }
    void checkLimitation();
    int getAvgDamage() const;
    int getRandomDamage() const;
    std::string getDamageString() const;
    float getLuckyFactor() const { return static_cast<float>(luk) / 100.0f; }
    float getInteFactor() const;

    static int calculateHp(int con, int str, int dex, int inte, int luk);
    static int calculateMp(int con, int str, int dex, int inte, int luk);
    static int calculateRegenAp(int con, int str, int dex, int inte, int luk);
    static int calculateDamage(int con, int str, int dex, int inte, int luk);
    static int calculateCriticalHitRate(int con, int str, int dex, int inte, int luk);
    static int calculatePhysicalResist(int con, int str, int dex, int inte, int luk);
    static int calculateMagicResist(int con, int str, int dex, int inte, int luk);
    static int calculateDodgeRate(int con, int str, int dex, int inte, int luk);
    static int calculateMaxSteps(int pCon, int pStr, int pDex, int pInte, int pLuk);
    static int calculateCurrAttr(int lv, int p);

    // ---- prices -----------------------------------------------------------------------------------
    int price() const;
    int getTrainingCost() const;

    // ---- skill points -----------------------------------------------------------------------------
    int getDefaultSkillPoints(bool bConsiderZodicSign) const;
    bool consumeSkillPts(int val);
    void checkSkillPts();
    void feedSkillsLevel(bool bConsiderZodicSign, int guaranteedLevel);

    // ---- magics -----------------------------------------------------------------------------------
    static int getMaxAbilityLevel(int lv);
    int getMaxMagicSkillLv() const { return level / 20 + 1; }
    bool isAbleToLearnMagic(MagicType t) const;
    bool learnMagic(MagicType t);
    bool forgetMagic(MagicType t);
    bool isAbleToLearnSkill(SkillType t) const;

    // ---- outfitting monsters made for battle ------------------------------------------------------
    void feedRandomMagics(int chanceNum);
    void feedRandomItems();

    // ---- developer hooks (game/model/MonsterTesting.cpp); only the testing controls reach them --
    // Made-up species data in place of the table's: potentials 0..9 each, elemental points
    // summing to 10, damage percent 10 with 5 dice, random species skills and random magics; the
    // level's attributes and skill points are assigned anew from them.
    void testing_feedFakePrototypeData();
    // Three rolls over the species' skill types; each type not rolled before joins at a level
    // 1..round(level / 10 x 4) + 1 (at most the highest skill level). Skills held before are let go.
    void testing_feedRandomSkils();

private:
    static std::string generateGUID();
    int zodiacDefaultSkillBonus() const;
    void takeOwnership();
};
