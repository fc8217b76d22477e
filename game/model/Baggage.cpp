/*
 * Holds unworn items up to a limit set by the bag's level, and derives the bag's price, texts and
 * icon name from that level. List and back link have to agree: addItem and parseJSON set an item's
 * baggage pointer, while removeItem, parseJSON and the destructor clear it. Code that changes the
 * list directly has to keep that link itself.
 */
#include "game/model/Baggage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.hpp"
#include "game/core/Const.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemSupport.hpp"
#include "game/util/MyUtils.hpp"

Baggage::~Baggage() {
    for (const auto& item : items) {
        // Items are shared and can outlive the bag, so the link must not be left pointing here.
        // The comparison spares an item that has since been linked to another bag.
        if (item && item->baggage == this) item->baggage = nullptr;
    }
}

std::string Baggage::ToString() const {
    return "[Baggage] level: " + std::to_string(level) + ", items: " + std::to_string(items.size());
}

eng::Json Baggage::toJSON() const {
    eng::Json obj = eng::Json::object();
    obj.set("level", level);
    obj.set("items", List2JsonArray(items));
    return obj;
}

bool Baggage::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        level = obj.required("level").asInt();
        // Items whose own parse failed stay, as far as they were read.
        auto loaded = JsonArray2List<Item>(obj.required("items"), false);
        // The new list is fully read before the old items are unlinked, and they are unlinked
        // before the assignment drops them, since afterwards they could no longer be reached from
        // here.
        for (const auto& item : items) {
            if (item && item->baggage == this) item->baggage = nullptr;
        }
        items = std::move(loaded);
        for (const auto& item : items) {
            item->owner = nullptr;
            item->baggage = this;
        }
    });
}

BaggagePtr Baggage::getInstance(int level) {
    auto bag = std::make_shared<Baggage>();
    // Only the top is limited: 7 becomes 5, while 0 or less is kept as given.
    bag->level = std::min(level, MAX_LEVEL);
    return bag;
}

int Baggage::getRandomLevel(int maxLevel) {
    if (maxLevel <= 1) return 1;
    return MyUtils::randomIntWithin(1, maxLevel);
}

std::string Baggage::getName(int level) { return MyUtils::getString("S_BAGGAGE_NAME_" + std::to_string(level)).value_or(std::string()); }

std::string Baggage::getDesc(int level) {
    const std::string cap = "<color=#" + MyUtils::Color2Hex(Const::VALUE_COLOR2) + ">" +
                            std::to_string(getCapacity(level)) + "</color>";
    return MyUtils::getString("S_BAGGAGE_DESC", {cap}).value_or(std::string());
}

std::string Baggage::getSprite(int level) { return "baggage_" + std::to_string(level); }

// Each level costs three times the one before: level 1 gives 1000, level 3 gives 1000 x 9 = 9000.
int Baggage::getPrice(int level) {
    return item_support::roundHalfEven(BASE_PRICE * std::pow(static_cast<double>(PRICE_FACTOR), level - 1));
}

// Works from the rounded price, not from the level: level 3 sells for 9000 / 4 = 2250.
int Baggage::getSellingPrice(int level) {
    return item_support::clampToInt(item_support::divRoundHalfEven(getPrice(level), 4));
}

bool Baggage::hasItem(const Item* item) const {
    return std::any_of(items.begin(), items.end(), [&](const ItemPtr& i) { return i.get() == item; });
}

// Touches no other bag's list. An item that changes bags has to leave the old one through
// removeItem first; done afterwards, that call would clear the link set here.
bool Baggage::addItem(const ItemPtr& item) {
    if (!item) {
        logWarning("the item is null!");
        return false;
    }
    if (!isEnoughCapacity()) return false;
    items.push_back(item);
    item->owner = nullptr;
    item->baggage = this;
    return true;
}

bool Baggage::removeItem(const Item* item) {
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemPtr& i) { return i.get() == item; });
    if (it == items.end()) return false;
    ItemPtr keep = *it;  // the item must outlive its removal from the list
    items.erase(it);
    keep->baggage = nullptr;
    return true;
}

void Baggage::sort() {
    std::sort(items.begin(), items.end(), [](const ItemPtr& a, const ItemPtr& b) {
        // A null entry counts as -1 and so goes behind items whose type number is 0 or more. The
        // comparison must stay a strict ">", because std::sort requires that equal elements never
        // come before each other.
        const int ta = a ? static_cast<int>(a->type) : -1;
        const int tb = b ? static_cast<int>(b->type) : -1;
        return ta > tb;
    });
}

void Baggage::log(std::string_view text) { eng::Log::info(text); }
void Baggage::logWarning(std::string_view text) { eng::Log::warning(text); }
void Baggage::logError(std::string_view text) { eng::Log::error(text); }
