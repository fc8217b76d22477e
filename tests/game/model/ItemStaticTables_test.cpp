// The shipped item and goods tables against the rules the records and the markets rely on. Each
// checker is also run on broken copies, so a rule that stopped being checked shows up here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Goods.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemAttribute.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/core/StaticTables.hpp"
#include "game_settings.hpp"
#include "game/model/ItemSupport.hpp"

namespace {

using eng::Json;
using Problems = std::vector<std::string>;

// The kind is tested before the value, so the real 10.0 and the text "7" both fail, as do 0 and
// negative numbers.
bool isPositiveInt(const Json& v) { return v.kind() == Json::Kind::Int && v.asInt() > 0; }

// The attribute an item named after one must carry (runes, absorbing and regenerating items).
AttributeType namesakeAttribute(ItemType t) {
    // Unknown stands for an item that is not named after an attribute; the checker then asks for
    // no particular one.
    switch (t) {
        case ItemType::Rune_Con: return AttributeType::Con;
        case ItemType::Rune_Str: return AttributeType::Str;
        case ItemType::Rune_Dex: return AttributeType::Dex;
        case ItemType::Rune_Int: return AttributeType::Int;
        case ItemType::Rune_Luk: return AttributeType::Luk;
        case ItemType::Absorb_Hp: return AttributeType::Absorb_Hp;
        case ItemType::Absorb_Mp: return AttributeType::Absorb_Mp;
        case ItemType::Regen_Hp: return AttributeType::Regen_Hp;
        case ItemType::Regen_Mp: return AttributeType::Regen_Mp;
        case ItemType::Regen_Ap: return AttributeType::Regen_Ap;
        default: return AttributeType::Unknown;
    }
}

// Gathers every broken rule as a line of text and does not stop at the first, so one run shows all
// that has to be mended. An empty result means that the table keeps the rules.
Problems itemTableProblems(const Json& table) {
    Problems out;
    if (!table.isObject()) return {"the table is not an object"};
    // Prototypes are looked up by the exact type name; consumables and bags have none.
    if (table.size() != static_cast<size_t>(Item::TOTAL_GENERAL_TYPE))
        out.push_back("the table holds " + std::to_string(table.size()) + " entries");
    // Together with the count above this also finds surplus entries: if the count is right and
    // every expected name is present, there is no room for another one.
    for (int i = 1; i <= Item::TOTAL_GENERAL_TYPE; ++i) {
        const ItemType t = static_cast<ItemType>(i);
        const std::string name = enum_support::nameOrNumber(t);
        if (!table.has(name)) {
            out.push_back(name + ": missing");
            // One line is enough for a missing entry; checking its fields would only repeat the
            // same problem in other words.
            continue;
        }
        const Json& e = table[name];
        const Json& attr = e["attr"];
        const Json& mat = e["mat"];
        if (!attr.isObject() || attr.size() == 0) out.push_back(name + ": no attributes");
        if (!mat.isObject() || mat.size() == 0) out.push_back(name + ": no materials");
        // Starts as true for an item like Axe, which has no namesake. For Rune_Dex it starts as
        // false, and only the attribute Dex turns it to true.
        bool hasNamesake = namesakeAttribute(t) == AttributeType::Unknown;
        for (const std::string& a : attr.keys()) {
            // An unknown name would silently become an attribute that changes nothing.
            AttributeType at = Attribute::typeFromName(a);
            if (at == AttributeType::Unknown) out.push_back(name + ": unknown attribute " + a);
            // A real would read as 0 under the typed-read rule.
            if (!isPositiveInt(attr[a])) out.push_back(name + ": attribute " + a + " is not a positive integer");
            if (at == namesakeAttribute(t)) hasNamesake = true;
        }
        if (!hasNamesake) out.push_back(name + ": lacks the attribute it is named after");
        int64_t total = 0;
        for (const std::string& m : mat.keys()) {
            // A key that is no material number counts as material 0.
            auto n = jsonrec::parseDecimal(m);
            // The number must be there before it is compared. The trim test also refuses a key
            // with blanks around it, even if its number could be read.
            if (!n || *n < 1 || *n > ItemMaterial::TOTAL_TYPE || item_support::trim(m) != m)
                out.push_back(name + ": material key " + m + " is no material number");
            if (!isPositiveInt(mat[m])) out.push_back(name + ": material " + m + " is not a positive integer");
            // A count reported as wrong still goes into the sum, so a single bad count can show up
            // as two problems.
            total += mat[m].asInt();
        }
        // Every item takes the same number of material units to forge at level 1.
        if (total != Item::ITEM_MATERIALS_BASE_NUMBER)
            out.push_back(name + ": materials sum to " + std::to_string(total));
    }
    return out;
}

// Works like the item checker: it gathers all problems, and an empty result means a table that
// keeps the rules.
Problems goodsTableProblems(const Json& table) {
    Problems out;
    if (!table.isObject()) return {"the table is not an object"};
    if (table.size() != static_cast<size_t>(Goods::TOTAL_TYPE))
        out.push_back("the table holds " + std::to_string(table.size()) + " entries");
    for (GoodsType t : Goods::getAllTypes()) {
        const std::string name = Goods::typeName(t);
        if (!table.has(name)) {
            out.push_back(name + ": missing");
            continue;
        }
        const Json& e = table[name];
        for (const char* key : {"base_price", "sigma", "weight", "max_number"}) {
            // The key is looked for before its kind is read. A price of 60.0 fails here although
            // its value would be acceptable.
            if (!e.has(key) || e[key].kind() != Json::Kind::Int) out.push_back(name + ": " + key + " is not an integer");
        }
        if (e["base_price"].asInt() <= 0) out.push_back(name + ": base_price not positive");
        // The market divides a traded amount by the maximum number.
        if (e["max_number"].asInt() <= 0) out.push_back(name + ": max_number not positive");
        // One unit must fit into the smallest bag's loading.
        const int w = e["weight"].asInt();
        // The smallest weight allowed is 1, and a weight equal to the whole loading of a level 1
        // bag still passes.
        if (w <= 0 || w > Baggage::getLoading(1)) out.push_back(name + ": weight out of range");
        // Demand lives in 0..200; a step of round(sigma / 100 x 7) beyond 7 would swing it wildly.
        const int s = e["sigma"].asInt();
        // Both ends are allowed. A sigma of 100 gives a step of exactly 7, while 150 would give
        // 150 / 100 x 7 = 10.5 before rounding.
        if (s < 0 || s > 100) out.push_back(name + ": sigma out of range");
    }
    return out;
}

// The file itself, as the game manager reads it.
Json shippedTable(const std::string& file) {
    return StaticTables::readTable(std::string(game_settings::kAssetsDir) + "/Data/" + file);
}

// Puts each problem on its own line, so a failing test prints the full list.
std::string join(const Problems& p) {
    std::string out;
    for (const auto& s : p) out += s + "\n";
    return out;
}

// One way to spoil a table: apply changes the copy it is given, and what names the case when the
// checker misses it.
struct Breakage {
    const char* what;
    std::function<void(Json&)> apply;
};

}  // namespace

TEST(ItemStaticTables, ShippedItemTableKeepsEveryRule) {
    const Json table = shippedTable("items_data.json");
    const Problems p = itemTableProblems(table);
    EXPECT_TRUE(p.empty()) << join(p);
}

TEST(ItemStaticTables, ShippedGoodsTableKeepsEveryRule) {
    const Json table = shippedTable("goods_data.json");
    const Problems p = goodsTableProblems(table);
    EXPECT_TRUE(p.empty()) << join(p);
}

TEST(ItemStaticTables, BrokenItemTablesAreCaught) {
    const Json shipped = shippedTable("items_data.json");
    const std::vector<Breakage> cases = {
        {"an entry missing", [](Json& t) { t.erase("Regen_Ap"); }},
        {"a type name in the wrong case",
         [](Json& t) {
             // The entry is copied before it is erased and then stored under the other spelling.
             // The number of entries stays the same, so the count cannot reveal the change and
             // only the lookup by exact name does.
             Json e = t["Holy_Grail"];
             t.erase("Holy_Grail");
             t.set("Holy_grail", e);
         }},
        {"an entry for a consumable", [](Json& t) { t.set("Magic_Scroll", t["Axe"]); }},
        {"an unknown attribute name", [](Json& t) { t["Axe"]["attr"].set("Hitpoints", 5); }},
        {"an attribute written as a real", [](Json& t) { t["Shield"]["attr"].set("Hp", 10.0); }},
        {"an attribute of zero", [](Json& t) { t["Club"]["attr"].set("Stun_Chance", 0); }},
        {"a rune without its attribute",
         [](Json& t) {
             // Another valid attribute takes the place of the erased one. The list is therefore
             // neither empty nor malformed, and only the rule about the namesake can object.
             t["Rune_Dex"]["attr"].erase("Dex");
             t["Rune_Dex"]["attr"].set("Str", 8);
         }},
        {"no attributes", [](Json& t) { t["Regen_Mp"].set("attr", Json::object()); }},
        {"a material key that is no number",
         [](Json& t) {
             // The old key is taken out and a new one put in, so the entry still has materials and
             // the key itself is what is wrong.
             t["Rune_Con"]["mat"].erase("2");
             t["Rune_Con"]["mat"].set("Stone_2", 7);
         }},
        {"a material number beyond the last",
         [](Json& t) {
             t["Rune_Con"]["mat"].erase("2");
             t["Rune_Con"]["mat"].set("17", 7);
         }},
        {"a material count written as text", [](Json& t) { t["Rune_Str"]["mat"].set("4", "7"); }},
        {"materials not summing to the base number", [](Json& t) { t["Rune_Luk"]["mat"].set("6", 8); }},
        {"no materials", [](Json& t) { t["Rune_Int"].erase("mat"); }},
    };
    for (const auto& c : cases) {
        // Each case spoils its own copy. Damage left from an earlier case would make the checker
        // complain whatever the present case does.
        Json broken = shipped;
        c.apply(broken);
        // Any reported problem satisfies this, whichever rule it comes from. A new case should
        // therefore break as little as possible besides the rule it is meant for.
        EXPECT_FALSE(itemTableProblems(broken).empty()) << c.what;
    }
}

TEST(ItemStaticTables, BrokenGoodsTablesAreCaught) {
    const Json shipped = shippedTable("goods_data.json");
    const std::vector<Breakage> cases = {
        {"a kind missing", [](Json& t) { t.erase("Wheat"); }},
        {"a kind in the wrong case",
         [](Json& t) {
             // As with the items, renaming keeps the count right and leaves the discovery to the
             // lookup by exact name.
             Json e = t["Fish1"];
             t.erase("Fish1");
             t.set("fish1", e);
         }},
        {"a key missing", [](Json& t) { t["Apple"].erase("sigma"); }},
        {"a price written as a real", [](Json& t) { t["Beef"].set("base_price", 60.0); }},
        {"a price of zero", [](Json& t) { t["Egg"].set("base_price", 0); }},
        {"a maximum number of zero", [](Json& t) { t["Pea"].set("max_number", 0); }},
        {"a weight beyond the smallest bag", [](Json& t) { t["Pumpkin"].set("weight", 10001); }},
        {"a weight of zero", [](Json& t) { t["Pepper"].set("weight", 0); }},
        {"a sigma beyond 100", [](Json& t) { t["Coffee"].set("sigma", 150); }},
        {"a negative sigma", [](Json& t) { t["Corn"].set("sigma", -5); }},
    };
    for (const auto& c : cases) {
        Json broken = shipped;
        c.apply(broken);
        // The shipped table passes the same checker in its own test, so a problem found here comes
        // from the change just applied.
        EXPECT_FALSE(goodsTableProblems(broken).empty()) << c.what;
    }
}
