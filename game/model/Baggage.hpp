#pragma once
// Baggage: a bag of the player's holding the items no monster wears. Its level sets how many items
// it holds and how many grams of trade goods the player can carry. The bag owns its items and is
// their `baggage`; it clears that link when it lets an item go or is destroyed.
#include <string>
#include <vector>

#include "game/core/MyJsonObject.hpp"
#include "game/model/ModelTypes.hpp"

class Baggage : public MyJsonObject {
public:
    static constexpr int MAX_LEVEL = 5;
    static constexpr int BASE_CAPACITY = 10;
    static constexpr int EXTRA_CAPACITY_PER_LEVEL = 5;
    static constexpr int LOADING_FACTOR = 1000;
    static constexpr int BASE_PRICE = 1000;
    static constexpr float PRICE_FACTOR = 3.0f;
    static constexpr float SELLING_PRICE_FACTOR = 0.25f;
    static constexpr const char* SPRITE_SHEET = "item_icon_atlas";

    int level = 1;
    std::vector<ItemPtr> items;

    Baggage() = default;
    ~Baggage() override;
    Baggage(const Baggage&) = delete;
    Baggage& operator=(const Baggage&) = delete;

    std::string ToString() const override;
    eng::Json toJSON() const override;
    bool parseJSON(const eng::Json& obj) override;

    // An empty bag of min(level, 5).
    static BaggagePtr getInstance(int level);
    // Uniform 1..maxLevel (1 when maxLevel is 1 or less).
    static int getRandomLevel(int maxLevel);

    // Localised "S_BAGGAGE_NAME_" + level; "S_BAGGAGE_DESC" with the capacity in the value colour.
    std::string name() const { return getName(level); }
    static std::string getName(int level);
    std::string desc() const { return getDesc(level); }
    static std::string getDesc(int level);
    // "baggage_" + level from "item_icon_atlas".
    std::string sprite() const { return getSprite(level); }
    static std::string getSprite(int level);

    // Items held: 5 x level + 5. Grams of goods carried: 1000 per item place.
    int capacity() const { return getCapacity(level); }
    static constexpr int getCapacity(int lv) { return BASE_CAPACITY + (lv - 1) * EXTRA_CAPACITY_PER_LEVEL; }
    int loading() const { return getLoading(level); }
    static constexpr int getLoading(int lv) { return getCapacity(lv) * LOADING_FACTOR; }
    // round(1000 x 3^(level - 1)); its quarter when sold.
    int price() const { return getPrice(level); }
    static int getPrice(int level);
    int getSellingPrice() const { return getSellingPrice(level); }
    static int getSellingPrice(int level);

    int getRemainCapacity() const { return capacity() - getItemNumber(); }
    bool isEnoughCapacity() const { return getItemNumber() < capacity(); }
    int getItemNumber() const { return static_cast<int>(items.size()); }
    bool hasItem(const Item* item) const;
    bool hasItem(const ItemPtr& item) const { return hasItem(item.get()); }

    // False when the bag is full; else the item joins the bag and leaves its wearer.
    bool addItem(const ItemPtr& item);
    // False when the item is not in the bag; else it leaves the bag.
    bool removeItem(const Item* item);
    bool removeItem(const ItemPtr& item) { return removeItem(item.get()); }
    // Empties the list; the items keep their bag link.
    void clearItems() { items.clear(); }
    // By type number, highest first; items of one type keep no particular order.
    void sort();

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};
