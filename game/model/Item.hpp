#pragma once
// Item: a piece of equipment a monster wears in one of its four slots, raising its attributes, or a
// consumable scroll used from the inventory; a bag offered in a shop is an item of type Baggage.
// An item lies in one slot (`owner` set) or in one bag (`baggage` set), never both. Both links are
// plain back-pointers that the slot or bag sets when it takes the item and clears when it lets it
// go. Items are held by ItemPtr.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "game/core/MyJsonObject.hpp"
#include "game/model/ItemAttribute.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/ModelTypes.hpp"

namespace eng {
class GameObject;
}

class Item : public MyJsonObject {
public:
    using Type = ItemType;

    static constexpr int TOTAL_GENERAL_TYPE = 24;
    static constexpr int TOTAL_CONSUMABLE_TYPE = 2;
    static constexpr int QUALITY_MIN = 50;
    static constexpr int QUALITY_MAX = 150;
    static constexpr int EXTRA_QUALITY_MAX = 100;
    static constexpr int MAX_LEVEL = 5;
    static constexpr int BASE_PRICE = 2000;
    static constexpr int MAGIC_SCROLL_PRICE = 1000;
    static constexpr int PORTAL_SCROLL_PRICE = 500;
    static constexpr int POTION_PRICE = 200;
    static constexpr int ITEM_MATERIALS_BASE_NUMBER = 15;
    static constexpr float EFFECT_CHANGE_PER_LEVEL = 0.75f;
    static constexpr float PRICE_FACTOR_PER_LEVEL = 2.0f;
    static constexpr float MATERIAL_FACTOR_PER_LEVEL = 0.5f;
    static constexpr float SELLING_PRICE_FACTOR = 0.25f;
    static constexpr eng::Color DEFAULT_NAME_COLOR = eng::Color::fromBytes(240, 240, 240, 255);
    static constexpr const char* SPRITE_SHEET = "item_icon_atlas";

    // ---- fields, in record order ----------------------------------------------------------------
    std::string guid;
    Type type = Type::Unknown;
    int level = 1;
    Monster* owner = nullptr;     // the monster wearing it
    Baggage* baggage = nullptr;   // the bag holding it
    int quality = 100;            // 50..150 percent
    int extraQuality = 0;         // added to the quality; saved, never raised here
    int _price = 0;               // cached price; 0 = not computed
    MagicType targetMagicType = MagicType::Unknown;  // the magic a Magic_Scroll teaches
    std::vector<Attribute> attrList;                  // from the prototype
    eng::OrderedMap<ItemMaterialType, int> matDic;    // crafting materials at level 1

    Item() = default;
    ~Item() override = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // ---- record -----------------------------------------------------------------------------------
    std::string ToString() const override;
    eng::Json toJSON() const override;
    bool parseJSON(const eng::Json& obj) override;
    // The quality of a new item when none is asked for: uniform 50..150, both ends included.
    virtual int decideQuality();

    // ---- creation ---------------------------------------------------------------------------------
    // quality 0 draws one (decideQuality). Consumables get level 1 and quality 100, a Magic_Scroll a
    // random magic to teach. Type Unknown logs "unknown item type." and gets no identity.
    static ItemPtr getInstance(Type type, int level = 1, int quality = 0);
    // Same type, level, qualities and taught magic; a new identity, no owner, no bag.
    ItemPtr copy() const;
    void init();
    void initConsumable();
    bool loadPrototypeData();

    static std::vector<Type> getAllGeneralTypes();      // 1..24
    static Type getRandomGeneralType();                 // uniform 1..24
    static std::vector<Type> getAllConsumableTypes();   // Magic_Scroll, Portal_Scroll
    static Type getRandomConsumableType();
    static int getRandomLevel();                        // uniform 1..5

    bool isConsumable() const { return isConsumable(type); }
    static bool isConsumable(Type t);
    bool isBaggage() const { return type == Type::Baggage; }

    // ---- values -----------------------------------------------------------------------------------
    float getLevelFactor() const { return getLevelFactor(level); }
    static float getLevelFactor(int lv);                // 1 + (lv - 1) x 0.75
    float getPriceLevelFactor() const;                  // 2^(level - 1)
    float getQualityFactor() const;                     // (quality + extraQuality) / 100
    // round(levelFactor x qualityFactor x value), halves to even, computed exactly.
    int getActualAttrValue(const Attribute* attr) const;
    int getActualAttrValue(const Attribute& attr) const { return getActualAttrValue(&attr); }
    int getActualAttrValue(int index) const;

    // For the Baggage type the bag price of its level; else evalPrice(true).
    int price();
    int evalPrice(bool bForce);
    int getBuyingPrice();   // the price, less 10 % for a player born under Taurus
    int getSellingPrice();  // round(price x 0.25)
    // Materials to forge the item at its level: round(((level - 1) x 0.5 + 1) x count) each.
    eng::OrderedMap<ItemMaterialType, int> getActualReqMaterials() const;

    // ---- display ----------------------------------------------------------------------------------
    std::string name() const;
    static std::string getNameByType(Type t);
    std::string fullname() const;
    std::string desc() const;
    // Sprite names in "item_icon_atlas" ("item_" + lower-case type name); a bag's icon for Baggage.
    std::string sprite() const;
    static std::string getSpriteByType(Type t);
    eng::Color getNameColor() const;
    void playSoundEffect() const;
    // The item's picture: a copy of the template "Item Image Panel", size x size, showing the icon
    // and, for an item of level 2 to 5, its level frame ("Effect 1" to "Effect 4" at 1.4 x size).
    // It arrives in a later frame: inside container (stretched over it) when one is given, then to
    // the callback. Nothing is made when the template fails or the container went away meanwhile.
    static constexpr float LEVEL_FRAME_SCALE = 1.4f;
    void createImagePanel(eng::GameObject* container, float size,
                          std::function<void(eng::GameObject*)> callback = {}) const;

    bool isValid() const { return true; }
    void reset() {}
    void assignLevel(int val, bool bForce = false);
    bool incrLevel();
    bool decrLevel();
    void resetLevel() { level = 1; }

    // ---- effect on the wearer (only the monster's recomputation calls these) --------------------
    void affectOwnerBasicAttr();
    void affectOwner();
    void affectOwnerGeneralAttr();

    // ---- consumables ------------------------------------------------------------------------------
    // Uses a scroll from its bag on the target monster (none for a Portal_Scroll); true when the
    // item was used up and left its bag.
    bool consume(Monster* targetMonster);

    static std::string typeName(Type t);
    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    static std::string generateGUID();
    void applyGeneralAttr(const Attribute& attr, int actual);
};
