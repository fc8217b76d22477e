/*
 * Names terrains, finds their pictures (Forest gives "tr_forest") and draws a random kind, never
 * Unknown.
 */
#include "game/world/Terrain.hpp"

#include <cctype>

#include "game/core/EnumSupport.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"

std::string Terrain::ToString() const { return "[Terrain: " + enum_support::nameOrNumber(type) + "]"; }

const eng::Sprite* Terrain::getSpriteByType(Type t) {
    std::string name = "tr_" + enum_support::nameOrNumber(t);
    // Without the unsigned char cast, a negative char would be undefined behaviour in tolower.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return MyUtils::getSpriteFromFile(name, "Terrains");
}

Terrain::Type Terrain::getRandomType() { return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_TYPES)); }
