#pragma once
// Terrain: a record of a kind of land. Nothing in the game makes one yet; it names the terrain
// pictures.
#include <string>

#include "engine/render/sprite.hpp"
#include "game/core/EnumTable.hpp"
#include "game/core/MyJsonObject.hpp"

enum class TerrainType : int {
    Unknown = 0, Plain = 1, Forest = 2, Hill = 3, Swamp = 4, Desert = 5,
    Mountain = 6, Underground = 7, Volcano = 8, Ruin = 9, Arena = 10
};

template <>
struct EnumTable<TerrainType> {
    using E = TerrainType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Plain, "Plain"},       {E::Forest, "Forest"},
        {E::Hill, "Hill"},       {E::Swamp, "Swamp"},       {E::Desert, "Desert"},
        {E::Mountain, "Mountain"}, {E::Underground, "Underground"}, {E::Volcano, "Volcano"},
        {E::Ruin, "Ruin"},       {E::Arena, "Arena"},
    };
};

class Terrain : public MyJsonObject {
public:
    using Type = TerrainType;
    static constexpr int TOTAL_TYPES = 10;
    Type type = Type::Unknown;

    // "[Terrain: " + the type's name + "]".
    std::string ToString() const override;
    // The sprite "tr_" + the type's name in lower case from the image folder "Terrains".
    static const eng::Sprite* getSpriteByType(Type t);
    // 1 + a uniform draw from 0..9.
    static Type getRandomType();
};
