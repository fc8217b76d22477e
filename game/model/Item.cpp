/*
 * Creates, restores, prices, describes and applies items. A fresh item gets its type, level and
 * quality first, and only then does init give it a GUID and load the prototype that fills attrList
 * and matDic; parseJSON follows the same order. Attribute values, material counts and prices are
 * derived from those base values on demand, in whole-number arithmetic where possible, so the
 * stored prototype numbers never change with the level. Wearing effects are added straight onto
 * the owner's fields, and consume ends by taking a used scroll out of its bag.
 */
#include "game/model/Item.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/random.hpp"
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/RulesScene.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Magic.hpp"
#include "game/model/ItemSupport.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtils.hpp"

namespace {

int num(ItemType t) { return static_cast<int>(t); }

// 2^e as an exact fraction num / den, for the price's level factor (e may be negative when a level
// of 0 or less came from a damaged save). Shifts are bounded so nothing overflows; the result
// saturates in the end anyway.
void powerOfTwo(int e, int64_t& numer, int64_t& denom) {
    // The side that is not shifted stays 1: e = 3 gives 8 / 1, e = -1 gives 1 / 2, and e = 60 is
    // held at 2^40 / 1.
    numer = 1;
    denom = 1;
    if (e >= 0)
        numer = int64_t{1} << std::min(e, 40);
    else
        denom = int64_t{1} << std::min(-e, 40);
}

void playErrorSound() { SoundManager::playError(); }

// An already localised text as the running game scene's alert or growl; without a game scene the
// warning "cannot get the current scene!".
bool reachScene() {
    if (RulesScene::running()) return true;
    eng::Log::warning("cannot get the current scene!");
    return false;
}
void alert(const std::string& text) {
    if (reachScene()) RulesScene::current().showRulesAlert(text, nullptr);
}
void growl(const std::string& text) {
    if (reachScene()) RulesScene::current().showRulesGrowl(text, true, -1);
}

}  // namespace

// ---- record ---------------------------------------------------------------------------------------

std::string Item::ToString() const {
    std::string attrs;
    for (const auto& a : attrList) attrs += (attrs.empty() ? "" : ", ") + a.ToString();
    return "[Item] type: " + typeName(type) + ", name: " + name() + ", level: " + std::to_string(level) +
           ", quality: " + std::to_string(quality) + "+" + std::to_string(extraQuality) + ", attrs: [" + attrs + "]";
}

// Price, attributes and materials are left out because parseJSON rebuilds them from the type,
// level and qualities. The owner and bag links are not written either; whoever takes the item sets
// them again.
eng::Json Item::toJSON() const {
    eng::Json obj = eng::Json::object();
    obj.set("guid", guid);
    obj.set("type", num(type));
    obj.set("level", level);
    obj.set("quality", quality);
    obj.set("extraQuality", extraQuality);
    obj.set("targetMagicType", static_cast<int>(targetMagicType));
    return obj;
}

// The type has to be read before loadPrototypeData, which looks the prototype up by it. Both lists
// are cleared first because loading adds to them, and the cached price is dropped because it
// belonged to the old values. A record with an empty guid gets a new one.
bool Item::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        guid = obj.required("guid").asString().value_or(std::string());
        type = static_cast<Type>(obj.required("type").asInt());
        level = obj.required("level").asInt();
        quality = obj.required("quality").asInt();
        extraQuality = obj.required("extraQuality").asInt();
        targetMagicType = static_cast<MagicType>(obj.required("targetMagicType").asInt());
        _price = 0;
        if (guid.empty()) guid = generateGUID();
        attrList.clear();
        matDic.clear();
        loadPrototypeData();
    });
}

int Item::decideQuality() { return MyUtils::randomIntWithin(QUALITY_MIN, QUALITY_MAX); }

// ---- creation -------------------------------------------------------------------------------------

ItemPtr Item::getInstance(Type type, int level, int quality) {
    auto item = std::make_shared<Item>();
    item->type = type;
    item->level = level;
    // The quality is settled before the consumable check, so a scroll asked for with quality 0
    // still uses up a random draw, which initConsumable then replaces with 100.
    item->quality = quality == 0 ? item->decideQuality() : quality;
    if (item->isConsumable()) item->initConsumable();
    item->init();
    return item;
}

// The new item's guid is empty, so init gives it an identity of its own. initConsumable is
// deliberately not part of this path: it would draw another magic and lose the one just copied.
// The attributes and materials come from the prototype again, not from this item's lists.
ItemPtr Item::copy() const {
    auto item = std::make_shared<Item>();
    item->type = type;
    item->level = level;
    item->quality = quality;
    item->extraQuality = extraQuality;
    item->targetMagicType = targetMagicType;
    item->init();
    return item;
}

void Item::init() {
    if (type == Type::Unknown) {
        logWarning("unknown item type.");
        return;
    }
    // An existing GUID is kept, so calling this on an item that already has one does not change
    // its identity.
    if (guid.empty()) guid = generateGUID();
    loadPrototypeData();
}

void Item::initConsumable() {
    level = 1;
    quality = 100;
    if (type == Type::Magic_Scroll) targetMagicType = Magic::getRandomType();
}

// Adds to attrList without clearing it, so the list must be empty beforehand or each attribute
// would count twice. Bags and consumables have no prototype here and return false without a log
// line. An exception part way leaves the entries read so far in place.
bool Item::loadPrototypeData() {
    if (isBaggage() || isConsumable()) return false;
    try {
        const eng::Json* proto = StaticTables::instance()->getItemBasicData(type);
        if (proto == nullptr) {
            logWarning("cannot retrieve the prototype data. type: " + typeName(type));
            return false;
        }
        const eng::Json& attr = proto->required("attr");
        for (const std::string& key : attr.keys())
            attrList.push_back(Attribute::getInstance(Attribute::typeFromName(key), attr[key].asInt()));
        const eng::Json& mat = proto->required("mat");
        for (const std::string& key : mat.keys()) {
            // Material keys are numbers written as text. The clamp keeps the later cast to int in
            // range, so a key of 5000 becomes 1000 before typeFromNumber sees it; a key that is no
            // number counts as 0. Two keys that end in the same material share one entry, and the
            // later count wins.
            auto n = jsonrec::parseDecimal(key);
            matDic[ItemMaterial::typeFromNumber(n ? static_cast<int>(std::clamp<long long>(*n, -1, 1000)) : 0)] =
                mat[key].asInt();
        }
        return true;
    } catch (const std::exception& e) {
        logError("get exception: " + describeException(e));
        return false;
    }
}

std::vector<Item::Type> Item::getAllGeneralTypes() {
    std::vector<Type> out;
    for (int i = 1; i <= TOTAL_GENERAL_TYPE; ++i) out.push_back(static_cast<Type>(i));
    return out;
}

Item::Type Item::getRandomGeneralType() { return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_GENERAL_TYPE)); }

std::vector<Item::Type> Item::getAllConsumableTypes() { return {Type::Magic_Scroll, Type::Portal_Scroll}; }

Item::Type Item::getRandomConsumableType() {
    return MyUtils::randomInt(2) == 0 ? Type::Magic_Scroll : Type::Portal_Scroll;
}

int Item::getRandomLevel() { return MyUtils::randomIntWithin(1, MAX_LEVEL); }

// CONSUMABLE_START and CONSUMABLE_END are markers, not items, so both ends are excluded. A new
// consumable type must be numbered between them to be recognised.
bool Item::isConsumable(Type t) {
    const int n = num(t);
    return n > num(Type::CONSUMABLE_START) && n < num(Type::CONSUMABLE_END);
}

// ---- values ---------------------------------------------------------------------------------------

float Item::getLevelFactor(int lv) { return 1.0f + static_cast<float>(lv - 1) * EFFECT_CHANGE_PER_LEVEL; }

// Used for reference values in float; evalPrice computes the same power as an exact fraction
// through powerOfTwo instead.
float Item::getPriceLevelFactor() const { return std::pow(PRICE_FACTOR_PER_LEVEL, static_cast<float>(level - 1)); }

float Item::getQualityFactor() const { return static_cast<float>(quality + extraQuality) / 100.0f; }

// Example: level 3, quality 100 and value 10 give 10 x 100 x 10 / 400 = 25. At level 2 a value of
// 2 gives 1400 / 400 = 3.5, which rounds to 4, while a value of 6 gives 10.5, which rounds to 10.
// A null attribute counts as 0.
int Item::getActualAttrValue(const Attribute* attr) const {
    if (attr == nullptr) return 0;
    // levelFactor = (4 + 3 (level - 1)) / 4 and qualityFactor = (quality + extraQuality) / 100,
    // so the product is an exact fraction over 400.
    const int64_t lf4 = 4 + 3 * (static_cast<int64_t>(level) - 1);
    // Widening before the addition keeps the sum of two large saved ints from overflowing.
    const int64_t q = static_cast<int64_t>(quality) + extraQuality;
    return item_support::clampToInt(item_support::divRoundHalfEven(lf4 * q * attr->value, 400));
}

int Item::getActualAttrValue(int index) const {
    if (index < 0 || index >= static_cast<int>(attrList.size())) return 0;
    return getActualAttrValue(&attrList[static_cast<size_t>(index)]);
}

// Passes true so that the price is worked out afresh on each call: level, quality and the
// notoriety factor can all change after a price was cached, and nothing here clears the cache when
// they do.
int Item::price() {
    if (isBaggage()) return Baggage::getPrice(level);
    return evalPrice(true);
}

int Item::evalPrice(bool bForce) {
    // With bForce false a cached price is returned even if the level or the notoriety factor has
    // changed since. A price that came out as 0 looks the same as one not yet computed and is
    // worked out again.
    if (_price != 0 && !bForce) return _price;
    int64_t base = 0;
    if (type == Type::Magic_Scroll) {
        base = MAGIC_SCROLL_PRICE;
    } else if (type == Type::Portal_Scroll) {
        base = PORTAL_SCROLL_PRICE;
    } else {
        // round(2^(level - 1) x max(q x q, 0.2) x 2000) with q = Q / 100: q x q x 2000 = Q^2 / 5,
        // and 0.2 x 2000 = 400 takes over below Q^2 = 2000.
        const int64_t Q = std::clamp<int64_t>(static_cast<int64_t>(quality) + extraQuality, -3000000, 3000000);
        // Example: Q = 100 at level 3 gives 10000 x 4 / 5 = 8000 before the notoriety factor. Q =
        // 45 gives 2025 / 5 = 405 at level 1, but Q = 44 has the square 1936 and falls to the
        // floor of 400. The clamp above keeps the square at 9 x 10^12 or less.
        int64_t numer = Q * Q;
        int64_t denom = 5;
        if (numer < 2000) {
            numer = 400;
            denom = 1;
        }
        int64_t pn = 1, pd = 1;
        powerOfTwo(level - 1, pn, pd);
        // The size test is done in double because the int64 product itself could overflow: the
        // largest square times 2^40 is far beyond 64 bits. The limit lies just under 2^53, up to
        // which a double holds whole numbers exactly.
        const double exact = static_cast<double>(numer) * static_cast<double>(pn);
        // Whole-number arithmetic while it fits (it always does for real items), so halves stay halves.
        if (exact < 9.0e15)
            base = item_support::divRoundHalfEven(numer * pn, denom * pd);
        else
            base = item_support::roundHalfEven(exact / static_cast<double>(denom * pd));
    }
    // Applies to scrolls as well as equipment, as a second rounding after the base is already
    // whole. Level and quality have no part in a scroll's price.
    const double factor = static_cast<double>(GameData::getNotorietyFactor());
    _price = item_support::roundHalfEven(factor * static_cast<double>(base));
    return _price;
}

// The tenth is taken off in integers: a price of 2000 becomes 18000 / 10 = 1800. Bags get the
// discount too, since price() covers them. Without a GameData instance the full price applies.
int Item::getBuyingPrice() {
    const int p = price();
    if (GameData::Instance && GameData::Instance->playerZodiacSign == Const::ZodiacSign::Taurus)
        return item_support::clampToInt(item_support::divRoundHalfEven(static_cast<int64_t>(p) * 9, 10));
    return p;
}

// Starts from the undiscounted price, so the buyer's zodiac sign has no influence. A price of 2000
// sells for 500, and a price of 2 for 0, because 0.5 rounds to the even 0.
int Item::getSellingPrice() {
    return item_support::clampToInt(item_support::divRoundHalfEven(static_cast<int64_t>(price()), 4));
}

// Level 1 leaves the counts as they are. A count of 5 becomes 15 / 2 = 7.5, so 8, at level 2, and
// 25 / 2 = 12.5, so 12, at level 4. Each material is rounded on its own, and the total only feeds
// the log line.
eng::OrderedMap<ItemMaterialType, int> Item::getActualReqMaterials() const {
    eng::OrderedMap<ItemMaterialType, int> out;
    int64_t total = 0;
    for (const auto& [mat, count] : matDic) {
        // ((level - 1) x 0.5 + 1) x count = (level + 1) x count / 2
        const int n = item_support::clampToInt(
            item_support::divRoundHalfEven((static_cast<int64_t>(level) + 1) * count, 2));
        out[mat] = n;
        total += n;
    }
    log("##### total: " + std::to_string(total));
    return out;
}

// ---- display --------------------------------------------------------------------------------------

std::string Item::name() const {
    if (isBaggage()) return Baggage::getName(level);
    return getNameByType(type);
}

std::string Item::getNameByType(Type t) {
    return MyUtils::getString("Item/S_ITEM_NAME_" + item_support::toUpper(typeName(t))).value_or(std::string());
}

std::string Item::fullname() const { return name() + " " + (level > 0 ? MyUtils::getRomanNumberString(level).value_or(std::string()) : std::string()); }

std::string Item::desc() const {
    if (isBaggage()) return Baggage::getDesc(level);
    if (isConsumable()) {
        // Stays empty for a scroll without a magic, and the text is then filled with an empty
        // argument.
        std::string magic;
        if (targetMagicType != MagicType::Unknown)
            magic = "<color=white>" + Magic::getNameByType(targetMagicType) + "</color>";
        return MyUtils::getString("Item/S_ITEM_DESC_" + item_support::toUpper(typeName(type)), {magic})
            .value_or(std::string());
    }
    std::string out;
    for (size_t i = 0; i < attrList.size(); ++i) {
        const Attribute& a = attrList[i];
        // Shows the value after level and quality, the same number the wearer receives.
        // Percentages are kept in tenths, so 125 appears as 12.5%.
        const int actual = getActualAttrValue(&a);
        std::string value = a.isPercentageValue() ? item_support::formatFixed(actual / 10.0, 1) + "%"
                                                  : std::to_string(actual);
        if (i > 0) out += "\n";
        out += a.name() + " <color=#" + MyUtils::Color2Hex(Const::VALUE_COLOR2) + ">+" + value + "</color>";
    }
    return out;
}

std::string Item::sprite() const {
    if (isBaggage()) return Baggage::getSprite(level);
    return getSpriteByType(type);
}

std::string Item::getSpriteByType(Type t) { return "item_" + item_support::toLower(typeName(t)); }

eng::Color Item::getNameColor() const {
    if (isBaggage()) return DEFAULT_NAME_COLOR;
    // Level 1 and any level outside 2 to 5 take the default colour, so a damaged level still gives
    // a readable name.
    switch (level) {
        case 2: return eng::Color::fromBytes(95, 195, 195);
        case 3: return eng::Color::fromBytes(255, 247, 71);
        case 4: return eng::Color::fromBytes(33, 173, 255);
        case 5: return eng::Color::fromBytes(40, 255, 104);
        default: return DEFAULT_NAME_COLOR;
    }
}

void Item::playSoundEffect() const { SoundManager::play("item/" + item_support::toLower(typeName(type)) + "_sound"); }

// Only the upper end is bounded: 9 becomes 5, while 0 stays 0.
void Item::assignLevel(int val, bool /*bForce*/) { level = std::min(val, MAX_LEVEL); }

bool Item::incrLevel() {
    if (level >= MAX_LEVEL) return false;
    ++level;
    return true;
}

// Stops at 0, one below the level a new item normally starts with. At level 0 the level factor is
// 0.25, so a value of 100 at quality 100 counts as 25.
bool Item::decrLevel() {
    if (level <= 0) return false;
    --level;
    return true;
}

// ---- effect on the wearer -------------------------------------------------------------------------

void Item::affectOwnerBasicAttr() {
    if (owner == nullptr) {
        logWarning("the item's owner is null!");
        return;
    }
    // Adds onto the owner's current totals and keeps no note of what was added. A second call
    // without resetting those totals would count the item twice. Attributes other than the five
    // basic ones are passed over.
    for (const Attribute& a : attrList) {
        const int v = getActualAttrValue(&a);
        switch (a.type) {
            case AttributeType::Con: owner->con += v; break;
            case AttributeType::Str: owner->str += v; break;
            case AttributeType::Dex: owner->dex += v; break;
            case AttributeType::Int: owner->inte += v; break;
            case AttributeType::Luk: owner->luk += v; break;
            default: break;
        }
    }
}

void Item::affectOwner() {
    if (owner == nullptr) {
        logWarning("the item's owner is null!");
        return;
    }
    // Handles general and extra attributes in one pass and skips the basic ones, which
    // affectOwnerBasicAttr adds. It already includes what affectOwnerGeneralAttr does, so running
    // both on the same totals would add the general part twice.
    for (const Attribute& a : attrList) {
        if (a.isGeneralAttr())
            applyGeneralAttr(a, getActualAttrValue(&a));
        else if (a.isExtraAttr())
            owner->addExtraAttribute(a.type, getActualAttrValue(&a));
    }
}

void Item::affectOwnerGeneralAttr() {
    if (owner == nullptr) {
        logWarning("the item's owner is null!");
        return;
    }
    for (const Attribute& a : attrList) {
        if (a.isGeneralAttr()) applyGeneralAttr(a, getActualAttrValue(&a));
    }
}

// Expects a non-null owner, which both callers check first. The cases must match
// Attribute::isGeneralAttr: a type listed there but not here would be dropped silently by the
// default branch.
void Item::applyGeneralAttr(const Attribute& attr, int v) {
    switch (attr.type) {
        case AttributeType::Hp:
            // Maximum and current points rise together, so putting on the bonus does not leave the
            // wearer looking wounded by that amount.
            owner->maxHp += v;
            owner->hp += v;
            break;
        case AttributeType::Mp:
            owner->maxMp += v;
            owner->mp += v;
            break;
        case AttributeType::Damage_Base: owner->dmgBase += v; break;
        case AttributeType::Critical_Hit: owner->r_criticalChance += v; break;
        case AttributeType::Dodge_Chance: owner->r_dodgeChance += v; break;
        case AttributeType::Physical_Resist: owner->r_physicalResist += v; break;
        case AttributeType::Magical_Resist: owner->r_magicalResist += v; break;
        case AttributeType::Regen_Ap: owner->regenAp += v; break;
        default: break;
    }
}

// ---- consumables ----------------------------------------------------------------------------------

bool Item::consume(Monster* targetMonster) {
    if (baggage == nullptr) {
        logWarning("the item's baggage is null!");
        return false;
    }
    RulesScene& scene = RulesScene::current();
    if (type == Type::Portal_Scroll) {
        const std::optional<eng::Vec2> pos = scene.playerPosition();
        if (!pos) {
            // No scene with a player to open the portal beside: the scroll is kept.
            logWarning("cannot get the player!");
            playErrorSound();
            return false;
        }
        // The portal belongs to the city the player is staying in, or to city 1 when there is no
        // GameData instance.
        const int cityIdx = GameData::Instance ? GameData::Instance->stayCityIndex : 1;
        // Duration -1: this portal never hides by itself.
        scene.createTownPortal(cityIdx, *pos + eng::Vec2(0.3f, 0.0f), -1.0f, nullptr);
        scene.hideInventoryDialogs();
    } else if (type == Type::Magic_Scroll && targetMonster != nullptr) {
        if (magicKindOf(targetMagicType) == MagicKind::Unknown) {
            // Only a damaged save gives a scroll without a magic; learning "nothing" would leave
            // the monster with an empty magic slot.
            logWarning("the scroll teaches no magic! type: " + std::to_string(static_cast<int>(targetMagicType)));
            playErrorSound();
            return false;
        }
        if (!targetMonster->isAbleToLearnMagic(targetMagicType)) {
            alert(MyUtils::getString("Popup/S_ALERT_CANNOT_LEARN_MAGIC", {"5"}).value_or(std::string()));
            playErrorSound();
            return false;
        }
        targetMonster->learnMagic(targetMagicType);
        // Fetched again after learning to show the magic's name and level. If it is not found,
        // only the message is lost: the scroll is still used up.
        if (MagicPtr magic = targetMonster->getMagic(targetMagicType)) {
            growl(MyUtils::getString("Popup/S_GROWL_LEARN_A_MAGIC", {magic->name(), std::to_string(magic->level)})
                      .value_or(std::string()));
        } else {
            logWarning("cannot get the magic!");
        }
        SoundManager::play("learn_magic_sound");
    } else {
        playErrorSound();
        return false;
    }
    // The bag may hold the last reference to this item: nothing of it is touched after this.
    baggage->removeItem(this);
    return true;
}

// ---- helpers --------------------------------------------------------------------------------------

std::string Item::typeName(Type t) { return enum_support::nameOrNumber(t); }

// Takes four random 32-bit numbers and writes each as eight hex digits, lowest digit first, for 32
// characters in all. The number 0x12345678 comes out as 87654321. Uniqueness rests on the random
// generator alone; no check against existing items is made.
std::string Item::generateGUID() {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (int i = 0; i < 4; ++i) {
        uint32_t v = eng::Random::next();
        for (int k = 0; k < 8; ++k) {
            out.push_back(kHex[v & 0xF]);
            v >>= 4;
        }
    }
    return out;
}

void Item::log(std::string_view text) { eng::Log::info(text); }
void Item::logWarning(std::string_view text) { eng::Log::warning(text); }
void Item::logError(std::string_view text) { eng::Log::error(text); }
