/*
 * Builds the record of a roaming enemy or ghost and gives it a random guid when the caller has
 * none.
 */
#include "game/world/EnemyData.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/random.hpp"
#include "game/core/EnumSupport.hpp"

namespace {
std::string newGuid() {
    static const char* digits = "0123456789abcdef";
    std::string out(32, '0');
    // The mask keeps four bits, one digit: 43 & 15 = 11 gives 'b'.
    for (auto& c : out) c = digits[eng::Random::next() & 15u];
    return out;
}
}  // namespace

EnemyDataPtr EnemyData::getInstance(const std::string& aGuid, Type aType, Status aStatus, int aLevel, int aLife) {
    auto d = std::make_shared<EnemyData>();
    // An empty string counts as blank, since all_of is true for no characters; the cast keeps
    // negative char values out of isspace.
    bool blank = std::all_of(aGuid.begin(), aGuid.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    d->guid = blank ? newGuid() : aGuid;
    d->type = aType;
    d->status = aStatus;
    d->level = aLevel;
    d->life = aLife;
    return d;
}

std::string EnemyData::ToString() const {
    return "[EnemyData: " + enum_support::nameOrNumber(type) + "] guid: " + guid +
           ", status: " + enum_support::nameOrNumber(status) + ", level: " + std::to_string(level);
}
