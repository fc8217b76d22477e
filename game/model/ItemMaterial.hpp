#pragma once
// ItemMaterial: a crafting material the player gathers and the blacksmith consumes. The player's
// stock is a map from material to count in the saved state; materials are identified by their
// number in every table key, name and icon.
#include <string>
#include <vector>

#include "game/model/ModelTypes.hpp"

class ItemMaterial {
public:
    using Type = ItemMaterialType;
    static constexpr int TOTAL_TYPE = 16;

    Type type = Type::Unknown;

    static ItemMaterial getInstance(Type type);
    static std::vector<Type> getAllTypes();  // 1..16 in order
    static Type getRandomType();             // uniform 1..16
    static std::string typeName(Type type);  // "Iron"; "Unknown" for a number that has none
    // The material with that number; Unknown when none has it (a table key that is no number).
    static Type typeFromNumber(int number);

    // Localised "Item/S_ITEM_MAT_" + the type number.
    static std::string getNameByType(Type type);
    std::string name() const { return getNameByType(type); }
    // Sprite names and their sheets: "mat_" + number from "item_icon_atlas"; the small one
    // "mat_" + number + "_s" from "map_object_atlas" (shown on map objects).
    static std::string getSpriteByType(Type type);
    static std::string getSpriteByTypeSmall(Type type);
    std::string sprite() const { return getSpriteByType(type); }
    static constexpr const char* SPRITE_SHEET = "item_icon_atlas";
    static constexpr const char* SMALL_SPRITE_SHEET = "map_object_atlas";

    std::string ToString() const { return "[ItemMaterial: " + typeName(type) + "]"; }

    static void log(const std::string& text);
    static void logWarning(const std::string& text);
    static void logError(const std::string& text);
};
