#pragma once
// A monster's skill: learned with skill points (levels 1..5), active (chosen as an action) or
// passive (always on, or set off by the battle actor at fixed moments: each round, when attacking,
// when attacked, when hurt, on a kill, on death). Performing one spends its action points and hands
// it to the battle's skill executor.
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "game/model/MonsterAbility.hpp"

class Skill : public MonsterAbility {
public:
    using Type = SkillType;
    using WorkingMode = SkillWorkingMode;

    static constexpr int TOTAL_TYPE = 62;
    static constexpr int MAX_LEVEL = 5;
    static constexpr int UPGRADE_REQ_POINTS_FACTOR = 1;

    Type type = Type::Unknown;
    WorkingMode mode = WorkingMode::Active;

    // A skill of a type 1..62 at min(level, 5) with that owner and its prototype; none otherwise.
    static SkillPtr getInstance(Type type, int level, Monster* owner);
    // Loads the prototype of `type`; false (with a warning) for Unknown or a missing prototype.
    bool init();
    // Same type and level, no owner.
    SkillPtr copy() const;

    static std::vector<Type> getAllTypes();
    static Type getRandomType();
    static std::string typeName(Type type);  // "Tail_Attack"

    // ---- record ---------------------------------------------------------------------------------
    std::string ToString() const override;
    eng::Json toJSON() const override;
    bool parseJSON(const eng::Json& obj) override;

    // ---- texts ----------------------------------------------------------------------------------
    static std::string getNameByType(Type type);
    std::string name() const { return getNameByType(type); }
    std::string fullname() const;
    std::string desc() const;
    // Per-mille skills whose percentage values are shown divided by 10.
    static bool isPercentageValueBasedOn1000(Type type);
    std::string getIconName() const { return iconName; }
    static std::string getIconName(Type type);  // the prototype's icon, "" without one
    void playSoundEffect() const;

    // ---- rules ----------------------------------------------------------------------------------
    int getUpgradeReqPts() const { return UPGRADE_REQ_POINTS_FACTOR; }
    int getLearningCost(int /*lv*/) const { return 9999999; }
    int getActualCost() const { return cost; }
    int getActualRounds() const override;
    bool isActive() const { return mode == WorkingMode::Active; }
    bool isPassive() const { return mode != WorkingMode::Active; }
    bool isPermanent() const { return mode == WorkingMode::Permanent; }
    bool isAbleToAffectTarget(const MonsterSprite* target) const;
    static bool isAbleToAffectBoss(Type type);
    bool isAbleToAffectBoss() const { return isAbleToAffectBoss(type); }
    bool isAbleToWorkOnSelf() const override;
    bool isTargetDead() const override;
    // The side (0 any, 1 the player's, 2 the enemy's) whose tombs a dead-target skill of this
    // caster works on: a friend-targeted one raises the caster's own fallen (as the caster counts
    // friends, so Chaos turns it to the other side); the others work on the enemy side's tombs.
    int getTombSide(const MonsterSprite& caster) const;
    bool isOnlyWorkOnSameRow() const { return type == Type::Sweep || type == Type::Puncture; }
    int getMaxEffect() const { return effect2; }

    void assignLevel(int val, bool bForce = false);
    bool incrLevel();
    bool decrLevel();
    void resetLevel() { level = 0; }

    // Whether the skill can be used now; the advance check also asks the board for a target.
    bool isAbleToPerform(bool bAdvanceCheck) const;
    std::optional<std::vector<MyGrid*>> getTargetGrids() const override;
    // Permanent bonuses on the owner, applied while its values are recomputed.
    void affectOwner() const;
    // Spends the cost and runs the executor; the seconds the battle waits.
    float perform(MonsterSprite* target = nullptr);

    static std::optional<eng::OrderedMap<std::string, int>> getPrototypeValue(Type type);
    bool isValid() const;
    bool isHelpful() const { return false; }
};
