/*
 * Turns zone and area types into localised names, with the key itself as fallback, and derives map
 * indices from zone types.
 */
#include "game/world/MapZone.hpp"

#include <cctype>

#include "game/util/MyUtilsText.hpp"

namespace {
std::string upper(std::string s) {
    // toupper is undefined for negative char values, hence the unsigned cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string localised(const std::string& key) { return MyUtils::getString(key).value_or(key); }
}  // namespace

std::string MapZone::getNameByType(Type t) {
    return localised("Map/S_ZONE_" + upper(enum_support::nameOrNumber(t)));
}

std::vector<MapArea::Type> MapArea::getAllTypes() {
    std::vector<Type> out;
    for (int element = 1; element <= 4; ++element)
        for (int k = 0; k < 5; ++k) out.push_back(static_cast<Type>(element * 100 + k));
    return out;
}

std::string MapArea::getNameByType(Type t) {
    return localised("Map/S_MAP_AREA_" + upper(enum_support::nameOrNumber(t)));
}

int MapZone::deriveMapIndex(Type t, int current) {
    const int v = static_cast<int>(t);
    if (isCity(t)) return v;
    // Integer division groups villages by three: 501 to 503 give 1, 504 gives 2, 515 gives 5.
    if (isVillage(t)) return (v - 501) / 3 + 1;
    return current;
}
