/*
 * Fills in and stores the record of a resource pile. A value passed as 0 or Unknown is drawn at
 * random by init, while the others are kept. The draws depend on each other: the material needs
 * the type, and the amount needs the level, so init works in that order. The JSON form holds plain
 * numbers.
 */
#include "game/world/ResourceObject.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/EnumSupport.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace {
using M = ItemMaterialType;
// The four materials of each kind of pile.
constexpr std::array<std::array<M, 4>, 4> kMaterials{{
    {M::Stone_2, M::Stone_3, M::Iron, M::Copper},
    {M::Stone_1, M::Gold, M::Sulfur, M::Bone},
    {M::Stick, M::Wood, M::Rope, M::Fur},
    {M::Cloth, M::Nail, M::Paper, M::Glass},
}};
}  // namespace

ResourceObjectPtr ResourceObject::getInstance(int index, int aLevel, Type aType, ItemMaterialType aMatType, int aAmount) {
    auto r = std::make_shared<ResourceObject>();
    r->index = index;
    r->level = aLevel;
    r->type = aType;
    r->matType = aMatType;
    r->amount = aAmount;
    r->init();
    return r;
}

// The 1 skips Unknown; the kinds must stay numbered 1 to TOTAL_TYPE without gaps.
ResourceObject::Type ResourceObject::getRandomType() { return Type(1 + MyUtils::randomInt(TOTAL_TYPE)); }

std::string ResourceObject::typeName(Type t) {
    switch (t) {
        case Type::Rock: return "Rock";
        case Type::Dirt: return "Dirt";
        case Type::Wood: return "Wood";
        case Type::Garbage: return "Garbage";
        default: return "Unknown";
    }
}

void ResourceObject::init() {
    if (level == 0) decideLevel();
    if (type == Type::Unknown) type = getRandomType();
    if (matType == ItemMaterialType::Unknown) decideMaterialType();
    if (amount == 0) decideAmount();
}

void ResourceObject::decideLevel() {
    const int d = MyUtils::randomInt(100);
    // Out of 100 draws, 0-4 give level 4, 5-9 level 3, 10-19 level 2 and the other 80 level 1.
    level = d < 5 ? 4 : d < 10 ? 3 : d < 20 ? 2 : 1;
}

void ResourceObject::decideMaterialType() {
    const int t = int(type);
    // Guards the table index; an unknown kind leaves the material as it was.
    if (t < 1 || t > TOTAL_TYPE) return;
    matType = kMaterials[size_t(t - 1)][size_t(MyUtils::randomInt(4))];
}

void ResourceObject::decideAmount() {
    const float f = getLevelFactor();
    // The bounds grow with the level: level 1 gives 4 to 6, level 2 (factor 1.7) 7 to 10, level 4
    // (factor 3.1) 12 to 19.
    const int lo = int(std::nearbyint(4.0f * f)), hi = int(std::nearbyint(6.0f * f));
    amount = std::max(1, MyUtils::randomIntWithin(lo, hi));
}

std::string ResourceObject::ToString() const {
    return "[ResourceObject: " + std::to_string(index) + "] type: " + typeName(type) + ", level: " + std::to_string(level) +
           ", matType: " + enum_support::nameOrNumber(matType) + ", amount: " + std::to_string(amount);
}

eng::Json ResourceObject::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("index", index);
    o.set("level", level);
    // Kind and material are saved as numbers, so renumbering either enum changes what stored
    // records mean.
    o.set("type", int(type));
    o.set("matType", int(matType));
    o.set("amount", amount);
    return o;
}

bool ResourceObject::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        index = obj.required("index").asInt();
        level = obj.required("level").asInt();
        type = Type(obj.required("type").asInt());
        matType = ItemMaterialType(obj.required("matType").asInt());
        amount = obj.required("amount").asInt();
    });
}
