#pragma once
// The common base of a monster's abilities (skills, magics, the talent): the prototype values they
// share (cost, effects, rounds, target, range), the level factor and the choice of target cells
// and monsters on the battle board.
//
// Target rule: targetNumber 0 aims at the owner itself; a positive number at enemies and a negative
// one at friends; magnitude 999 means every valid monster in range, 1 one chosen target. Range is a
// Manhattan distance: 0 none, 1 the adjacent cells, above 1 every cell within it.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/math/math.hpp"
#include "game/combat/MonsterSpriteRef.hpp"
#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"

class MyGrid;

class MonsterAbility : public MyJsonObject {
public:
    static constexpr int TARERT_ALL_VALUE = 999;
    static constexpr int TARERT_SELF_VALUE = 0;
    static constexpr float EFFECT_CHANGE_PER_LEVEL = 0.125f;

    int level = 0;                 // 0 = not learned
    Monster* owner = nullptr;      // the monster that has it (back-pointer, not owned)
    MonsterSpriteRef ownerSprite;  // the owner's battle actor; none outside battle
    int cost = 999;                // action points; for magics the base of the MP cost
    int effect = 0;
    int effect2 = 0;
    int rounds = 0;
    int targetNumber = 0;
    int range = 0;
    bool bPercentage = false;
    std::string iconName;
    int performCount = 0;  // uses since the last reset; for talents the prototype's count

    // Reads the eight common prototype keys; false with a log line on none or a failure.
    virtual bool loadPrototypeData(const eng::Json* json);

    // The eight values loadPrototypeData reads, as kept for the next record of the type.
    struct PrototypeValues {
        int cost = 0, effect = 0, effect2 = 0, rounds = 0, targetNumber = 0, range = 0;
        bool bPercentage = false;
        std::string iconName;
    };
    PrototypeValues prototypeValues() const;
    void setPrototypeValues(const PrototypeValues& v);
    virtual void reset();
    virtual bool isTargetDead() const { return false; }
    virtual bool isAbleToWorkOnSelf() const { return targetNumber <= 0; }
    virtual float getLevelFactor() const;
    virtual int getActualRounds() const { return rounds; }
    // The cells the ability reaches; none without an owner actor or outside battle.
    virtual std::optional<std::vector<MyGrid*>> getTargetGrids() const;

    bool isTargetAll() const { return targetNumber == TARERT_ALL_VALUE || targetNumber == -TARERT_ALL_VALUE; }
    bool isTargetOne() const { return targetNumber == 1 || targetNumber == -1; }
    bool isTargetSelf() const { return targetNumber == TARERT_SELF_VALUE; }
    bool isTargetFriend() const { return targetNumber < 0; }
    bool isTargetEnemy() const { return targetNumber > 0; }

    int getActualEffect() const;
    int getActualEffect2() const;
    float getActualEffectFactor() const { return static_cast<float>(getActualEffect()) / 100.0f; }
    float getActualEffectFactor2() const { return static_cast<float>(getActualEffect2()) / 100.0f; }

    // The monsters on the target cells, each once (never none).
    std::vector<MonsterSprite*> getTargetMonsters() const;
    // Makes every target monster blink and lists it as marked in the battle.
    void showAffectedMonsters() const;

protected:
    // The owner's battle actor and the live battle, or none (with the warning) when either is missing.
    MonsterSprite* battleOwner() const;

    // The saved form of a magic or a skill: {"type": number, "level": level}.
    eng::Json typeLevelJSON(int typeNumber) const;
    // Reads that form. A damaged save must not push the level factor (and every value derived from
    // it) past what the game can reach, so the level is clamped to 0..maxLevel. False, with the
    // error logged, when a key is missing or cannot be read.
    template <class Type>
    bool parseTypeLevel(const eng::Json& obj, Type& type, int maxLevel) {
        return runGuardedParse([&] {
            type = enum_support::fromNumber<Type>(obj.required("type").asInt());
            level = std::clamp(obj.required("level").asInt(), 0, maxLevel);
        });
    }
};

// Number formats of the descriptions: "F0" rounds to a whole number, "F1" keeps one decimal.
namespace ability_format {
std::string f0(double v);
std::string f1(double v);
// Halves to even; inline, as the costs and effects of every ability check round through it.
inline int roundInt(double v) { return eng::roundHalfEvenInt(v); }
}  // namespace ability_format
