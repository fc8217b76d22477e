#pragma once
// EnemyData: the in-memory record of one roaming map enemy or ghost, kept in the hand-over state
// (TempData::enemyDic) while the player is away from its scene; never saved to disk. The map
// enemies that write and read it are built with world exploration.
#include <memory>
#include <string>

#include "engine/math/math.hpp"
#include "game/core/EnumTable.hpp"

enum class EnemyDataType : int { MapEnemy = 0, Ghost = 1 };
enum class EnemyDataStatus : int { Normal = 0, Dying = 1, Death = 2 };

template <>
struct EnumTable<EnemyDataType> {
    using E = EnemyDataType;
    static constexpr EnumEntry<E> entries[] = {{E::MapEnemy, "MapEnemy"}, {E::Ghost, "Ghost"}};
};
template <>
struct EnumTable<EnemyDataStatus> {
    using E = EnemyDataStatus;
    static constexpr EnumEntry<E> entries[] = {{E::Normal, "Normal"}, {E::Dying, "Dying"}, {E::Death, "Death"}};
};

class EnemyData;
using EnemyDataPtr = std::shared_ptr<EnemyData>;

class EnemyData {
public:
    using Type = EnemyDataType;
    using Status = EnemyDataStatus;

    // 32 hexadecimal digits; for a ghost the dead character's guid.
    std::string guid;
    Type type = Type::MapEnemy;
    Status status = Status::Normal;
    int level = 0;  // 0 for roaming enemies; the character's level for a ghost
    int life = 0;   // remaining scene ticks of a roaming enemy; -1 for a ghost
    eng::Vec2 pos{-9999, -9999};  // last known position; (-9999, -9999) when unset

    // A record with those values and an unset position; an empty or blank guid gets a new one.
    static EnemyDataPtr getInstance(const std::string& aGuid, Type aType, Status aStatus, int aLevel, int aLife);

    // "[EnemyData: " + type + "] guid: " + guid + ", status: " + status + ", level: " + level.
    std::string ToString() const;
};
