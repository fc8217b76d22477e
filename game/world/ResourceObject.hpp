#pragma once
// ResourceObject: one resource pile as a record (a level, a kind of pile, the material it yields
// and how much). Nothing in the game makes one yet; the world map's piles are chests.
#include <memory>
#include <string>

#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"

class ResourceObject;
using ResourceObjectPtr = std::shared_ptr<ResourceObject>;

class ResourceObject : public MyJsonObject {
public:
    enum class Type { Unknown = 0, Rock = 1, Dirt = 2, Wood = 3, Garbage = 4 };
    static constexpr int TOTAL_TYPE = 4;
    static constexpr int MAX_LEVEL = 4;
    static constexpr int DEFAULT_AMOUNT = 5;

    int index = 0;
    int level = 1;
    Type type = Type::Unknown;
    ItemMaterialType matType = ItemMaterialType::Unknown;
    int amount = 0;

    // A record with these values, every 0 decided by init.
    static ResourceObjectPtr getInstance(int index, int aLevel, Type aType, ItemMaterialType aMatType, int aAmount);
    static Type getRandomType();
    static std::string typeName(Type t);
    // Decides what is still 0: the level, the type, the material, the amount.
    void init();
    void decideLevel();
    void decideMaterialType();
    void decideAmount();
    float getLevelFactor() const { return 1.0f + 0.7f * float(level - 1); }

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // Every key required.
    bool parseJSON(const eng::Json& obj) override;
};
