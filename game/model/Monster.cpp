/*
 * Builds monsters, from the species table or from a save, and keeps their numbers consistent as
 * they grow, learn, carry items and fight. Species potentials and level give the base attributes;
 * feedAttr turns those, together with items and skills, into the current attributes, pools, damage
 * dice and chances, and has to run again after a change to any of its inputs. Records that a
 * monster takes get their owner set to it, and code that replaces them clears that pointer first.
 * The chance lists in the preference record run parallel to the magics and the active skills, so
 * edits to one side must reach the other, with checkPref as the repair. Skill points are likewise
 * recomputed from level and learned abilities by checkSkillPts.
 */
#include "game/model/Monster.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/random.hpp"
#include "engine/math/math.hpp"
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemSupport.hpp"
#include "game/model/Magic.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/PrototypeCache.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsText.hpp"

namespace {

// The localised text of a term; one that is not found comes back unchanged.
std::string text(const std::string& term) { return MyUtils::getString(term).value_or(term); }

// Round to nearest, halves to even, of a single-precision value; saturates at the int range so a
// damaged value cannot make the conversion undefined.
int rnd(float v) {
    // NaN fails both comparisons below and would reach the conversion, so it is turned into 0
    // first.
    if (std::isnan(v)) return 0;
    // A float cannot hold 2147483647; the literal becomes 2147483648. Together with >= this
    // catches the first value that no longer fits an int.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The formulas below inherit
    // this, so a change of rounding would shift many derived values by one.
    return eng::roundHalfEvenInt(static_cast<double>(v));
}

// Truncation toward zero, saturating like rnd.
int trunc32(float v) {
    // The same guards as in rnd; the cast at the end is undefined for NaN and for values outside
    // the int range.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

// Pads to at least three digits: 7 gives 007. Numbers above 999 or below 0 take the slower path
// and keep all their digits.
std::string threeDigits(int n) {
    // Names and descriptions are looked up by it many times a turn: the usual case without printf.
    if (n >= 0 && n <= 999) return {char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10)};
    // The longest int, -2147483648, needs 11 characters and the terminator, so 16 bytes suffice.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", n);
    return buffer;
}

// Takes a long long so that the caller can add two ints without overflow and have the sum cut back
// into range here.
int clampInt(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

}  // namespace

Monster::Monster() = default;

// Detaches the monster from its records. Each record is shared and may have been taken by another
// monster in the meantime, so its owner is cleared only if it still points here; without that test
// the new owner's link would be lost.
Monster::~Monster() {
    // Whoever still holds one of our records must not follow a pointer to a gone monster.
    for (auto& s : skills)
        if (s && s->owner == this) s->owner = nullptr;
    for (auto& m : magics)
        if (m && m->owner == this) m->owner = nullptr;
    if (talent && talent->owner == this) talent->owner = nullptr;
    for (auto& [slot, item] : itemDic)
        if (item && item->owner == this) item->owner = nullptr;
    if (pref && pref->owner == this) pref->owner = nullptr;
}

// ---- factory and set-up -------------------------------------------------------------------------

MonsterPtr Monster::getInstance(Type type, int level, Kind kind, bool bBetter, bool bRandomize) {
    // Callers have to expect null for this type.
    if (type == Type::Unknown) {
        MyJsonObject::logWarning("monster type is unknown!");
        return nullptr;
    }
    // Must be owned by a shared_ptr: _increaseExp uses weak_from_this to find the owning pointer,
    // and finds none for a monster on the stack.
    auto m = std::make_shared<Monster>();
    m->type = type;
    m->kind = kind;
    // Needs the type set above, since init looks up the species. The kind must also be in place
    // before assignLevel, which derives the pools from it.
    m->init();
    // A baby gets the better roll whatever the caller passes in bBetter.
    const bool better = kind == Kind::Baby || bBetter;
    if (bRandomize) m->randomize(better);
    // Comes after randomize because the stars, and with them the chance of a special name, depend
    // on the final potentials.
    if (better) m->decideCustName();
    // Last step, as the base attributes are level times potential; with an earlier call the random
    // changes to the potentials would not be in them.
    m->assignLevel(level);
    return m;
}

// Common start for new and loaded monsters. It reads the species by type, so the type has to be
// set beforehand.
void Monster::init() {
    // parseJSON stores the saved guid before it calls init, and this test keeps it; new monsters
    // arrive with an empty one.
    if (guid.empty()) guid = generateGUID();
    loadPrototypeData();
    // Starting values only; assignLevel or parseJSON replaces them.
    baseCon = baseStr = baseDex = baseInte = baseLuk = INIT_ATTR_PTS;
    if (!pref) pref = std::make_shared<MonsterPref>();
    pref->reset();
    pref->owner = this;
    // Runs after the species' skills were added, so that the chance list for active skills gets
    // the right length.
    checkPref();
    // A record read inside a saved state's parse sees that state (GameData::Instance points at it).
    if (playerZodiac == Const::ZodiacSign::Unknown && GameData::Instance)
        playerZodiac = GameData::Instance->playerZodiacSign;
}

namespace {

// What a species' prototype gives a fresh record, as read from its table entry.
struct SpeciesValues {
    // Con, Str, Dex, Inte, Luk, the order in which setAttrs hands them out.
    int attr[5] = {};
    int dmgBasePercent = 0, dmgDiceNumber = 0;
    bool fourElements = false;  // otherwise the elements stay as they were, with a warning
    // Earth, Water, Fire, Wind.
    int element[4] = {};
    int talentType = 0;
    // Numbers and not Skill objects, because each monster needs its own skills with its own owner
    // and levels; sharing them through the cache would mix up the monsters.
    std::vector<int> skillTypes;
};

}  // namespace

// Fills in what the species defines, but only for a monster whose potentials are still all zero.
// Otherwise it just checks the totals, so a second call neither resets the potentials nor adds the
// skills twice. An unknown species is logged and still returns true; false means that reading the
// entry failed.
bool Monster::loadPrototypeData() {
    // Monsters are made many times a battle: a species read in full is kept for the next one.
    static PrototypeCache<SpeciesValues> kept;
    // A potential sum of zero marks a monster that has not been given its species' values.
    const bool fresh = getTotalPotentialPoints() == 0;
    // The cache is consulted for fresh monsters only. The rest go to the table, where a species
    // without an entry is reported.
    const SpeciesValues* known = fresh ? kept.find(static_cast<int>(type)) : nullptr;
    const eng::Json* proto = known ? nullptr : StaticTables::instance()->getMonsterBasicData(type);
    if (!known && !proto) {
        logWarning("cannot get monster basic data! type: " + enum_support::nameOrNumber(type));
        return true;
    }
    // Collects the values while they are read, so that they can be cached once the whole entry has
    // proved readable.
    SpeciesValues read;
    auto setAttrs = [this](const SpeciesValues& v) {
        pCon = v.attr[0];
        pStr = v.attr[1];
        pDex = v.attr[2];
        pInte = v.attr[3];
        pLuk = v.attr[4];
    };
    auto setElements = [this](const SpeciesValues& v) {
        // The entry did not hold exactly four elements. The dictionary is left alone, and the
        // total check further down warns as well.
        if (!v.fourElements) {
            logWarning("[" + name() + "] ### elements data is not 4.");
            return;
        }
        // getElementalArray expects exactly four keys, so stale ones have to go first.
        elementDic.clear();
        elementDic[Const::Element::Earth] = v.element[0];
        elementDic[Const::Element::Water] = v.element[1];
        elementDic[Const::Element::Fire] = v.element[2];
        elementDic[Const::Element::Wind] = v.element[3];
    };
    auto addTalent = [this](int talentType) {
        // Zero in the table means no talent.
        if (talentType == 0) return;
        talent = Talent::getInstance(static_cast<TalentType>(talentType));
        if (talent) {
            // The species grants the talent unlearned. checkSkillPts charges for a talent only
            // when its level is above 0.
            talent->level = 0;
            talent->owner = this;
        }
    };
    auto addSkill = [this](int skillType) {
        // Skills start at level 0; a number for which getInstance returns null is skipped.
        SkillPtr s = Skill::getInstance(static_cast<SkillType>(skillType), 0, this);
        if (s) skills.push_back(s);
    };
    const bool ok = MyJsonObject::runGuardedParse([&] {
        // Both branches have to set the same things in the same way. A new species value must be
        // read from the table, stored in the read record, and applied in the cached branch too, or
        // the second monster of a species would differ from the first.
        if (known) {
            setAttrs(*known);
            dmgBasePercent = known->dmgBasePercent;
            dmgDiceNumber = known->dmgDiceNumber;
            setElements(*known);
            addTalent(known->talentType);
            for (int t : known->skillTypes) addSkill(t);
        } else if (fresh) {
            const eng::Json& attr = proto->required("attr");
            // Throwing leaves the guarded block and makes the result false. More than five values
            // are accepted and the surplus ignored.
            if (!attr.isArray() || attr.size() < 5) throw eng::JsonError("\"attr\" holds fewer than 5 values");
            for (size_t i = 0; i < 5; ++i) read.attr[i] = attr.at(i).asInt();
            // Applied only after all five were read, so a failure in the middle leaves the
            // potentials untouched.
            setAttrs(read);
            dmgBasePercent = read.dmgBasePercent = proto->required("dmg_base_percent").asInt();
            dmgDiceNumber = read.dmgDiceNumber = proto->required("dmg_dice_number").asInt();
            const eng::Json& element = proto->required("element");
            // A wrong element count is tolerated with a warning, unlike a short attr array, which
            // ends the read.
            read.fourElements = element.size() == 4 && element.isArray();
            if (read.fourElements)
                for (size_t i = 0; i < 4; ++i) read.element[i] = element.at(i).asInt();
            setElements(read);
            read.talentType = proto->required("talent").asInt();
            addTalent(read.talentType);
            const eng::Json& skillTypes = proto->required("skill");
            for (size_t i = 0; i < skillTypes.size(); ++i) {
                read.skillTypes.push_back(skillTypes.at(i).asInt());
                addSkill(read.skillTypes.back());
            }
        }
        // These checks cover all paths and only warn; a monster with odd totals is still usable.
        const int totalPP = getTotalPotentialPoints();
        if (totalPP != DEFAULT_POTENTIAL_ATTR_PTS)
            logWarning("total potential attributes is invalid! totalPP: " + std::to_string(totalPP));
        const int totalEE = getTotalElementalPoints();
        if (totalEE != DEFAULT_ELEMENTAL_PTS)
            logWarning("total elemental points is invalid! totalEE: " + std::to_string(totalEE));
        if (totalEE > MAX_ELEMENTS_PTS)
            logWarning("total element points is invalid! totalElements: " + std::to_string(totalEE));
    });
    // Only a complete read is cached. After a failure the next monster of the species reads the
    // table again, so half-filled values are never handed out.
    if (ok && fresh && !known) kept.keep(static_cast<int>(type), std::move(read));
    return ok;
}

// Shifts each potential on its own by 0 to 2 when better, otherwise by -1 to 1. The clamp keeps it
// between 0 and MAX_ATTR_PARAM, so a potential already at the limit gains nothing.
void Monster::randomize(bool better) {
    for (int* p : {&pCon, &pStr, &pDex, &pInte, &pLuk}) {
        *p += better ? MyUtils::randomIntWithin(0, 2) : MyUtils::randomIntWithin(-1, 1);
        *p = std::clamp(*p, 0, MAX_ATTR_PARAM);
    }
}

// Recomputes the stars and gives a monster of two stars or more one of 30 special names. A name
// that is already set stays. The key number is not padded, so 7 gives S_SP_NAME_7.
void Monster::decideCustName() {
    stars = calculateStars(getTotalPotentialPoints());
    if (custName.empty() && stars > 1) {
        custName = text("Monster/S_SP_NAME_" +
                                              std::to_string(MyUtils::randomIntWithin(1, 30)));
    }
}

// Casts a counter to species, which works because their numbers run without gaps from 1. Unknown
// is left out by the start value.
std::vector<Monster::Type> Monster::getAllTypes() {
    std::vector<Type> out;
    for (int i = 1; i <= TOTAL_TYPE; ++i) out.push_back(static_cast<Type>(i));
    return out;
}

// A list kept by hand and independent of getCreatureType: Ghoul is in it although that function
// files it under Beast, and Mummy_Lord is Undead there but not listed here. A new species has to
// be considered in both places.
std::vector<Monster::Type> Monster::getUndeadTypes() {
    return {Type::Skeleton, Type::Lich, Type::Death_Knight, Type::Vampire,
            Type::Ghoul,    Type::Zombie, Type::Bone_Dragon, Type::Wraith};
}

// Also separate from the Demon category: Succubus is listed here and counts as Female in
// getCreatureType.
std::vector<Monster::Type> Monster::getDemonTypes() {
    return {Type::Nightmare, Type::Balor, Type::Succubus, Type::Horned_Devil,
            Type::Shadow,    Type::Mephit, Type::Pit_Fiend};
}

// Bone_Dragon is found among the undead list instead, though its category is Dragon.
std::vector<Monster::Type> Monster::getDragonTypes() {
    return {Type::Red_Dragon, Type::Silver_Dragon, Type::Gold_Dragon, Type::Brozen_Dragon};
}

// Both bounds are included, giving the same range as getAllTypes.
Monster::Type Monster::getRandomType() {
    return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_TYPE));
}

int Monster::getRandomLevel() {
    return MyUtils::randomIntWithin(1, MAX_LEVEL);
}

// Returns 32 lower-case hexadecimal digits without dashes. Nothing checks for duplicates;
// uniqueness rests on 128 random bits.
std::string Monster::generateGUID() {
    static const char* digits = "0123456789abcdef";
    std::string out(32, '0');
    // The draws of Random::next (the high half of each output), from the generator itself: a
    // monster is made several times a battle, and each call finds the generator anew.
    std::mt19937_64& gen = eng::Random::engine();
    // One generator output per character, of which four bits are used. Sixteen divides the range
    // evenly, so no digit is favoured.
    for (auto& c : out) c = digits[static_cast<uint32_t>(gen() >> 32) & 15u];
    return out;
}

// ---- identity -----------------------------------------------------------------------------------

std::string Monster::name() const {
    return custName.empty() ? getDefaultName(type) : custName;
}

std::string Monster::getDefaultName(Type type) {
    // The key of each species put together once: actors are named after their species each battle.
    static item_support::NamesByValue<Type> keys;
    // Only the key is kept; the localised text is looked up on each call.
    return text(keys.get(type, [](Type t) { return "Monster/S_MONSTER_NAME_" + threeDigits(static_cast<int>(t)); }));
}

std::string Monster::getDescByType(Type type) {
    return text("Monster/S_MONSTER_DESC_" + threeDigits(static_cast<int>(type)));
}

std::string Monster::getSpriteName(Type type) {
    // Not padded, unlike the text keys: species 7 is monster_7.
    return "monster_" + std::to_string(static_cast<int>(type));
}

std::string Monster::getSpriteName() const {
    return getSpriteName(type);
}

std::string Monster::getTalentSprite() const {
    // A monster without a talent shows a fixed placeholder icon, so callers get a usable name
    // either way.
    return talent ? talent->getIconName() : std::string("gray_11");
}

// Shows the five potentials, not the current attributes, as rich text with a coloured number after
// each label.
std::string Monster::basicInfo() const {
    const char* labels[] = {"S_ATTR_CON", "S_ATTR_STR", "S_ATTR_DEX", "S_ATTR_INT", "S_ATTR_LUK"};
    const int values[] = {pCon, pStr, pDex, pInte, pLuk};
    std::string out;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) out += "   ";
        out += text(labels[i]) + "<size=24><color=" + "#DD405E" + ">" +
               std::to_string(values[i]) + "</color></size>";
    }
    return out;
}

// Each species has one category even where two would fit, so Bone_Dragon is a Dragon here and not
// Undead.
Monster::CreatureCategory Monster::getCreatureType(Type t) {
    using C = CreatureCategory;
    switch (t) {
        case Type::Red_Dragon: case Type::Bone_Dragon: case Type::Silver_Dragon:
        case Type::Tyrannosaurus: case Type::Brozen_Dragon: case Type::Gold_Dragon:
            return C::Dragon;
        case Type::Skeleton: case Type::Death_Knight: case Type::Vampire: case Type::Lich:
        case Type::Zombie: case Type::Wraith: case Type::Mummy_Lord: case Type::Shadow:
            return C::Undead;
        case Type::Balor: case Type::Mind_Flayer: case Type::Horned_Devil: case Type::Blackgurard:
            return C::Demon;
        case Type::Formian_Warrior: case Type::Gaint_Spider: case Type::Bebilith: case Type::Spider_Eater:
            return C::Insect;
        case Type::Earth_Elemental: case Type::Fire_Elemental: case Type::Air_Elemental:
        case Type::Water_Elemental:
            return C::Elemental;
        case Type::Faery: case Type::Goblin: case Type::Imp: case Type::Locathah: case Type::Magmin:
        case Type::Farie_Dragon:
            return C::SmallCreature;
        case Type::Centaur: case Type::Genie: case Type::Champion: case Type::Witch_Hunter: case Type::Satyr:
            return C::Male;
        case Type::Harpy: case Type::Medusa: case Type::Naga: case Type::Succubus: case Type::Dark_Elf:
        case Type::Nymph: case Type::Trumpet_Archon: case Type::Dryad: case Type::Mephit:
            return C::Female;
        // Collects the species not named above, and also Unknown and Final_Boss.
        default:
            return C::Beast;
    }
}

Monster::CreatureCategory Monster::getCreatureType() const {
    return getCreatureType(type);
}

// Returns the base value, before items, the epic factor and feedAttr's lower limit.
int Monster::getBasicAttr(BasicAttrType t) const {
    switch (t) {
        case BasicAttrType::Con: return baseCon;
        case BasicAttrType::Str: return baseStr;
        case BasicAttrType::Dex: return baseDex;
        case BasicAttrType::Int: return baseInte;
        case BasicAttrType::Luk: return baseLuk;
    }
    // Reached only by a number cast to the type that has no enumerator.
    return 0;
}

std::vector<int> Monster::getElementalArray() const {
    std::vector<int> out(4, 0);
    // An incomplete dictionary counts as no elements at all and gives four zeros, which lets
    // callers index 0 to 3 without a check.
    if (elementDic.size() != 4) return out;
    const Const::Element order[] = {Const::Element::Earth, Const::Element::Water, Const::Element::Fire,
                                    Const::Element::Wind};
    for (int i = 0; i < 4; ++i) {
        const int* v = elementDic.get(order[i]);
        out[i] = v ? *v : 0;
    }
    return out;
}

int Monster::getTotalElementalPoints() const {
    int sum = 0;
    for (int v : getElementalArray()) sum += v;
    return sum;
}

Const::Element Monster::getMainElement() const {
    std::vector<int> points = getElementalArray();
    int best = 0;
    // Strictly greater, so the earlier element wins a tie: 3, 5, 5, 2 gives Water, and four zeros
    // give Earth.
    for (int i = 1; i < 4; ++i)
        if (points[i] > points[best]) best = i;
    // The cast holds only while Const::Element numbers Earth, Water, Fire and Wind from 0 to 3 in
    // the order of getElementalArray.
    return static_cast<Const::Element>(best);
}

std::string Monster::ToString() const {
    std::vector<int> e = getElementalArray();
    return "[Monster] type: " + enum_support::nameOrNumber(type) + ", lv: " + std::to_string(level) +
           ", name: " + name() + ", potentials: " + std::to_string(pCon) + "/" + std::to_string(pStr) + "/" +
           std::to_string(pDex) + "/" + std::to_string(pInte) + "/" + std::to_string(pLuk) + " (" +
           std::to_string(getTotalPotentialPoints()) + "), elements: " + std::to_string(e[0]) + "/" +
           std::to_string(e[1]) + "/" + std::to_string(e[2]) + "/" + std::to_string(e[3]);
}

void Monster::log(std::string_view text) const {
    if (!eng::Log::infoEnabled()) return;  // the line is not even put together
    eng::Log::info("[" + name() + "][L" + std::to_string(level) + "] >>> " + std::string(text));
}

void Monster::logWarning(std::string_view text) const {
    eng::Log::warning("[" + name() + "][L" + std::to_string(level) + "] >>> " + std::string(text));
}

void Monster::logError(std::string_view text) const {
    eng::Log::error("[" + name() + "][L" + std::to_string(level) + "] >>> " + std::string(text));
}

// ---- pools --------------------------------------------------------------------------------------

int Monster::increaseHp(int points) {
    // Kept to report the real change: with 45 of 50 hp, healing 10 returns 5.
    const int before = hp;
    hp = std::min(hp + points, maxHp);
    return hp - before;
}

int Monster::decreaseHp(int points) {
    // Zero or negative damage and a monster without hp change nothing, so a blow cannot heal and a
    // dead monster cannot lose more.
    if (points <= 0 || hp <= 0) return 0;
    // Limits the loss to what is left: 20 points against 8 hp return 8 and leave 0.
    const int lost = std::min(points, hp);
    hp -= lost;
    return lost;
}

int Monster::increaseMp(int points) {
    const int before = mp;
    // Capped at maxMp; the result is again the change and not the request.
    mp = std::min(mp + points, maxMp);
    return mp - before;
}

bool Monster::consumeMp(int points, bool bForce) {
    // Without bForce a cost that cannot be paid is refused and mp stays as it was.
    if (mp < points && !bForce) return false;
    // Under bForce the pool may be too small: a cost of 5 with 3 mp leaves 0 and still returns
    // true.
    mp = std::max(mp - points, 0);
    return true;
}

int Monster::increaseAp(int points) {
    const int before = ap;
    // Action points have the fixed cap MAX_ACTION_PTS, not one derived from attributes.
    ap = std::min(ap + points, MAX_ACTION_PTS);
    return ap - before;
}

bool Monster::consumeAp(int points, bool bForce) {
    // Same contract as consumeMp.
    if (ap < points && !bForce) return false;
    ap = std::max(ap - points, 0);
    return true;
}

void Monster::reset() {
    ap = 0;
    // Refills from the derived maxima, so feedAttr must have run before.
    hp = maxHp;
    mp = maxMp;
    for (auto& s : skills)
        if (s) s->reset();
    for (auto& m : magics)
        if (m) m->reset();
}

void Monster::prepareForBattle() {
    // Gives a starting stock of action points from the derived regeneration. Unlike reset, this
    // leaves hp and mp alone, so losses from earlier fights carry over.
    ap = 3 * regenAp;
    for (auto& s : skills)
        if (s) s->reset();
    for (auto& m : magics)
        if (m) m->reset();
}

void Monster::onKillEnemy(const Monster*) {
    ++killCount;
}

// ---- equipment ----------------------------------------------------------------------------------

bool Monster::addItem(int slot, const ItemPtr& item) {
    // A slot below 0 (only a damaged save has one) and an occupied slot are refused like a fifth item.
    if (item && slot >= 0 && slot <= MAX_ITEMS - 1 && isEnoughItemCapacity() && !itemDic.contains(slot)) {
        itemDic[slot] = item;
        // An item belongs either to a monster or to a baggage, hence the baggage link is cleared
        // together with setting the owner. The attributes are not recomputed here; feedRandomItems
        // and parseJSON call feedAttr once after adding all items.
        item->owner = this;
        item->baggage = nullptr;
        return true;
    }
    logWarning("add item failed! index: " + std::to_string(slot) + ", it: " + (item ? item->ToString() : "null"));
    return false;
}

ItemPtr Monster::getItem(int slot) const {
    const ItemPtr* item = itemDic.get(slot);
    // An empty slot gives null.
    return item ? *item : nullptr;
}

bool Monster::removeItem(int slot) {
    // Taken before the erase: this copy keeps the item alive so that its owner can still be
    // cleared afterwards.
    ItemPtr item = getItem(slot);
    // Asks for the slot and not for the item, so a slot that holds a null pointer can be removed
    // as well.
    if (!itemDic.contains(slot)) return false;
    itemDic.erase(slot);
    if (item && item->owner == this) item->owner = nullptr;
    return true;
}

void Monster::clearItems() {
    itemDic.clear();
}

// ---- abilities ----------------------------------------------------------------------------------

SkillPtr Monster::getSkill(SkillType t) const {
    // The first match wins, and empty entries are skipped.
    for (const auto& s : skills)
        if (s && s->type == t) return s;
    return nullptr;
}

MagicPtr Monster::getMagic(MagicType t) const {
    for (const auto& m : magics)
        if (m && m->type == t) return m;
    return nullptr;
}

namespace {
// Also used by checkPref to count the skills that need a chance entry; both uses have to agree on
// what counts as active.
bool isActiveSkill(const SkillPtr& s) { return s && s->mode == SkillWorkingMode::Active; }
}  // namespace

std::vector<SkillPtr> Monster::getActiveSkills() const {
    std::vector<SkillPtr> out;
    for (const auto& s : skills)
        if (isActiveSkill(s)) out.push_back(s);
    return out;
}

std::vector<SkillPtr> Monster::getAvailableSkillList(bool bAdvanceCheck) const {
    // The active skills in order, as getActiveSkills lists them, without the list in between.
    std::vector<SkillPtr> out;
    for (const auto& s : skills)
        if (isActiveSkill(s) && s->isAbleToPerform(bAdvanceCheck)) out.push_back(s);
    return out;
}

SkillPtr Monster::getRandomAvailableSkill(bool bAdvanceCheck) const {
    std::vector<SkillPtr> list = getAvailableSkillList(bAdvanceCheck);
    // An empty list would make the index range 0 to -1.
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(MyUtils::randomIntWithin(0, static_cast<int>(list.size()) - 1))];
}

std::vector<MagicPtr> Monster::getAvailableMagicList(MagicKind k) const {
    std::vector<MagicPtr> out;
    for (const auto& m : magics) {
        // Magics that cannot be performed now are left out before the kind is looked at.
        if (!m || !m->isAbleToPerform(false)) continue;
        // MagicKind::Unknown works as a wildcard here.
        if (k == MagicKind::Unknown || magicKindOf(m->type) == k) out.push_back(m);
    }
    return out;
}

MagicPtr Monster::getRandomAvailableMagic(MagicKind k) const {
    std::vector<MagicPtr> list = getAvailableMagicList(k);
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(MyUtils::randomIntWithin(0, static_cast<int>(list.size()) - 1))];
}

// Looks at what the monster has learned, whether or not it can be performed at the moment.
bool Monster::hasMagicKind(MagicKind k) const {
    for (const auto& m : magics)
        if (m && magicKindOf(m->type) == k) return true;
    return false;
}

bool Monster::hasHealingMagic() const {
    return hasMagic(MagicType::Heal) || hasMagic(MagicType::Rejuvenation) || hasMagic(MagicType::Mass_Heal);
}

// Owners are cleared before the list, since other holders may keep a skill alive after it leaves
// this monster.
void Monster::clearSkills() {
    for (auto& s : skills)
        if (s && s->owner == this) s->owner = nullptr;
    skills.clear();
}

void Monster::clearMagics() {
    for (auto& m : magics)
        if (m && m->owner == this) m->owner = nullptr;
    magics.clear();
}

// Lists the species' skills in table order. A species without an entry gives an empty list.
std::vector<SkillType> Monster::getAvailableSkillsForLearning(Type t) {
    std::vector<SkillType> out;
    const eng::Json* proto = StaticTables::instance()->getMonsterBasicData(t);
    if (!proto) return out;
    const eng::Json& list = (*proto)["skill"];
    for (size_t i = 0; i < list.size(); ++i) out.push_back(static_cast<SkillType>(list.at(i).asInt()));
    return out;
}

// Flattens a species entry into twelve named numbers: five potentials, four elements and three
// skills. The result is all or nothing, with nullopt when the species is absent or one of the
// arrays is too short.
std::optional<eng::OrderedMap<std::string, int>> Monster::getPrototypeValue(Type t) {
    const eng::Json* proto = StaticTables::instance()->getMonsterBasicData(t);
    if (!proto) {
        MyJsonObject::logWarning("cannot get monster basic data! type: " + enum_support::nameOrNumber(t));
        return std::nullopt;
    }
    eng::OrderedMap<std::string, int> out;
    bool ok = MyJsonObject::runGuardedParse([&] {
        // Returns a reference into the table and not a copy. Longer arrays pass, and the values
        // beyond count are ignored.
        auto read = [&](const char* key, size_t count) -> const eng::Json& {
            const eng::Json& a = proto->required(key);
            if (!a.isArray() || a.size() < count)
                throw eng::JsonError(std::string("\"") + key + "\" holds fewer than " + std::to_string(count) +
                                     " values");
            return a;
        };
        const eng::Json& attr = read("attr", 5);
        const char* attrKeys[] = {"con", "str", "dex", "inte", "luk"};
        for (size_t i = 0; i < 5; ++i) out[attrKeys[i]] = attr.at(i).asInt();
        const eng::Json& element = read("element", 4);
        const char* elementKeys[] = {"e_earth", "e_water", "e_fire", "e_wind"};
        for (size_t i = 0; i < 4; ++i) out[elementKeys[i]] = element.at(i).asInt();
        const eng::Json& skill = read("skill", 3);
        // Keys are numbered from 1: skill_1 to skill_3.
        for (size_t i = 0; i < 3; ++i) out["skill_" + std::to_string(i + 1)] = skill.at(i).asInt();
    });
    // Values read before the failure are dropped with the local map.
    if (!ok) return std::nullopt;
    return out;
}

// Repairs the two things that depend on the ability lists: the chance lists and the free skill
// points.
void Monster::verify() {
    checkPref();
    checkSkillPts();
}

void Monster::checkPref() {
    if (!pref) return;
    auto realign = [](std::vector<int>& list, size_t n) {
        // Only the length is compared. A list of the right length keeps its chances, even if
        // abilities were exchanged.
        if (list.size() == n) return;
        // On a mismatch the old chances can no longer be assigned to abilities, so all weight goes
        // to the first entry: three magics give 100, 0, 0. With no abilities the list stays empty.
        list.assign(n, 0);
        if (n > 0) list[0] = 100;
    };
    realign(pref->magicChanceList, magics.size());
    // Counts active skills only, because the list has no entries for passive ones.
    realign(pref->skillChanceList, size_t(std::count_if(skills.begin(), skills.end(), isActiveSkill)));
}

// ---- saved form ---------------------------------------------------------------------------------

eng::Json Monster::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("guid", guid);
    o.set("type", static_cast<int>(type));
    o.set("level", level);
    o.set("exp", exp);
    o.set("custName", custName);
    o.set("status", static_cast<int>(status));
    o.set("bFavorite", bFavorite);
    o.set("skillPts", skillPts);
    o.set("pCon", pCon);
    o.set("pStr", pStr);
    o.set("pDex", pDex);
    o.set("pInte", pInte);
    o.set("pLuk", pLuk);
    o.set("baseCon", baseCon);
    o.set("baseStr", baseStr);
    o.set("baseDex", baseDex);
    o.set("baseInte", baseInte);
    o.set("baseLuk", baseLuk);
    // Only the level is stored. Which talent it is follows from the species when the monster is
    // loaded.
    o.set("talent_lv", talent ? talent->level : 0);
    o.set("skills", List2JsonArray(skills));
    o.set("magics", List2JsonArray(magics));
    o.set("items", Dic2JsonObject(itemDic));
    o.set("killCount", killCount);
    o.set("deadCount", deadCount);
    o.set("pref", pref ? pref->toJSON() : eng::Json());
    return o;
}

bool Monster::parseJSON(const eng::Json& obj) {
    return MyJsonObject::runGuardedParse([&] {
        // Guid and type come before init: the first so that no new one is generated, the second so
        // that the right species is looked up.
        guid = obj.required("guid").asString().value_or(std::string());
        type = static_cast<Type>(obj.required("type").asInt());
        init();
        // A damaged or edited save may hold any level; the experience table only covers 1..10.
        level = std::clamp(obj.required("level").asInt(), 1, MAX_LEVEL);
        exp = obj.required("exp").asInt();
        custName = obj.required("custName").asString().value_or(std::string());
        status = static_cast<Status>(obj.required("status").asInt());
        bFavorite = obj.required("bFavorite").asBool();
        // The key is optional, and the closing checkSkillPts recomputes the points in any case.
        if (obj.has("skillPts")) skillPts = obj["skillPts"].asInt();
        // Replaces the species' potentials that init loaded, since randomize may have given this
        // monster different ones.
        pCon = obj.required("pCon").asInt();
        pStr = obj.required("pStr").asInt();
        pDex = obj.required("pDex").asInt();
        pInte = obj.required("pInte").asInt();
        pLuk = obj.required("pLuk").asInt();
        baseCon = obj.required("baseCon").asInt();
        baseStr = obj.required("baseStr").asInt();
        baseDex = obj.required("baseDex").asInt();
        baseInte = obj.required("baseInte").asInt();
        baseLuk = obj.required("baseLuk").asInt();
        // The talent object was created by init from the species; a species without one does not
        // need the key.
        if (talent) talent->level = obj.required("talent_lv").asInt();
        killCount = obj.required("killCount").asInt();
        deadCount = obj.required("deadCount").asInt();

        auto newPref = std::make_shared<MonsterPref>();
        // Starts from the defaults, so that fields the parse does not set still hold something
        // meaningful.
        newPref->reset();
        const bool prefOk = newPref->parseJSON(obj.required("pref"));
        if (pref && pref->owner == this) pref->owner = nullptr;
        pref = newPref;
        pref->owner = this;
        // Thrown only after the new record is attached, so even a failed load leaves a preference
        // record with its owner. Fields read up to this point keep their loaded values; nothing is
        // rolled back.
        if (!prefOk) throw eng::JsonError("the behaviour preferences cannot be read");

        // Without the key the skills that init took from the species remain.
        if (obj.has("skills")) {
            // Read first and swapped in afterwards: if reading throws, the present list and its
            // owners are intact.
            auto loaded = JsonArray2List<Skill>(obj["skills"], false);
            clearSkills();
            skills = std::move(loaded);
            for (auto& s : skills)
                if (s) s->owner = this;
        }
        if (obj.has("magics")) {
            auto loaded = JsonArray2List<Magic>(obj["magics"], false);
            clearMagics();
            magics = std::move(loaded);
            for (auto& m : magics)
                if (m) m->owner = this;
        }
        if (obj.has("items")) {
            auto loaded = JsonObject2Dic<int, Item>(obj["items"]);
            clearItems();
            for (auto& [slot, item] : loaded) {
                if (!item) continue;
                // Goes through addItem, which sets the owner and refuses slots out of range; a
                // refused item is logged and the load continues.
                addItem(slot, item);
            }
        }
        // Needs the loaded bases, skills and items, so it has to come after them. False leaves the
        // monster with full pools.
        feedAttr(false, 0.0f);
        checkPref();
        checkSkillPts();
    });
}

// ---- growth -------------------------------------------------------------------------------------

int Monster::calculateReqExp(int lv) {
    const float l = static_cast<float>(lv);
    // Total experience needed to reach a level. Each term is truncated on its own: level 1 gives
    // 1000 - 250 - 750 = 0, level 2 gives 4924 - 500 - 1846 = 2578. Truncating only the final sum
    // could shift a threshold by a point or two.
    return trunc32(std::pow(l, 2.3f) * 1000.0f) - trunc32(l * 250.0f) - trunc32(std::pow(l, 1.3f) * 750.0f);
}

// Sets a level from scratch, with the average growth instead of the random growth of levelUp.
// Experience is set to the exact threshold and the skill points to the full allowance, regardless
// of levels already learned.
void Monster::assignLevel(int lv) {
    // The level has to be set first; the lines below read it. Zero and negative levels become 1.
    level = lv < 2 ? 1 : lv;
    skillPts = getDefaultSkillPoints(true);
    exp = calculateReqExp(level);
    baseCon = level * pCon + INIT_ATTR_PTS;
    baseStr = level * pStr + INIT_ATTR_PTS;
    baseDex = level * pDex + INIT_ATTR_PTS;
    baseInte = level * pInte + INIT_ATTR_PTS;
    baseLuk = level * pLuk + INIT_ATTR_PTS;
    feedAttr(false, 0.0f);
}

bool Monster::levelUp(bool bForce) {
    // Experience is a running total and is not used up by the level. bForce skips this test but
    // not the maximum below.
    if (exp < calculateReqExp(level + 1) && !bForce) return false;
    if (level >= MAX_LEVEL) {
        log("the monster has reached the maximum level.");
        return false;
    }
    ++level;
    // Ends in feedAttr with false, so a level gained also refills hp and mp.
    incrBasicAttr();
    skillPts += SKILL_POINTS_PER_LEVEL;
    return true;
}

void Monster::incrBasicAttr() {
    int* bases[] = {&baseCon, &baseStr, &baseDex, &baseInte, &baseLuk};
    const int potentials[] = {pCon, pStr, pDex, pInte, pLuk};
    for (int i = 0; i < 5; ++i) {
        *bases[i] += getRandomAttrPoint(potentials[i]);
        // Lifts a base value of 2 or less back to the starting value.
        if (*bases[i] <= 2) *bases[i] = INIT_ATTR_PTS;
    }
    feedAttr(false, 0.0f);
}

int Monster::getRandomAttrPoint(int p) {
    if (p <= 0) return 0;
    // The spread is 1 for a potential of 1 and 2 above that: 1 gives 0 to 2, 2 gives 0 to 4 and 5
    // gives 3 to 7. A positive potential can thus yield no gain but never a loss.
    const int d = p == 1 ? 1 : 2;
    const float lo = static_cast<float>(p - d);
    const float hi = static_cast<float>(p + d);
    const int result = rnd(MyUtils::randomWithin(lo, hi));
    eng::Log::info("getRandomAttrPoint p: " + std::to_string(p) + ", d: " + std::to_string(d) + ", range: " +
                   std::to_string(p - d) + ".." + std::to_string(p + d) + ", result: " + std::to_string(result));
    return result;
}

int Monster::_increaseExp(int val, bool bConsiderZodiac) {
    // At the maximum level nothing is gained or recorded.
    if (level >= MAX_LEVEL) return 0;
    float x = 1.0f;
    const int extra = getExtraAttribute(AttributeType::Extra_Exp);
    if (extra > 0) x += static_cast<float>(extra) / 1000.0f;
    // Bonuses are added, not multiplied: an extra of 150 and Pisces give 1 + 0.15 + 0.1 = 1.25, so
    // 200 becomes 250.
    if (bConsiderZodiac && playerZodiac == Const::ZodiacSign::Pisces) x += 0.1f;
    const int gained = rnd(x * static_cast<float>(val));
    // The sum is formed in long long so that it cannot wrap before the cap is applied. The level
    // is not touched; that is left to levelUp.
    exp = clampInt(static_cast<long long>(exp) + gained, INT_MIN, MAX_EXP);
    // Gives null if no shared_ptr owns the monster; the gain still counts but is not recorded.
    if (MonsterPtr self = weak_from_this().lock()) {
        if (TempData* temp = TempData::Instance()) temp->increaseMonsterEarnedExpRecord(self, gained);
    }
    // The gain before the cap at MAX_EXP, so it can exceed the rise in exp.
    return gained;
}

int Monster::getNextLvDiffExp() const {
    // Zero or negative once there is enough experience for the next level.
    return calculateReqExp(level + 1) - exp;
}

int Monster::getTotalNextLvDiffExp() const {
    // Width of the whole level, independent of progress; from level 1 to 2 it is 2578.
    return calculateReqExp(level + 1) - calculateReqExp(level);
}

int Monster::calculateDeadExp() const {
    const float f = isEpic() ? EPIC_MONSTER_REWARD_FACTOR : 1.0f;
    // Grows by half of the base per level: level 1 gives BASE_EXP, level 3 twice that, before the
    // epic factor.
    return rnd(f * (static_cast<float>(level - 1) * 0.5f + 1.0f) * static_cast<float>(BASE_EXP));
}

int Monster::calculateDeadExp(int lv, float extraFactor) {
    // The same curve without a monster at hand; the caller supplies the epic or any other factor.
    return rnd((static_cast<float>(lv - 1) * 0.5f + 1.0f) * static_cast<float>(BASE_EXP) * extraFactor);
}

int Monster::getDeadReward() const {
    const float f = isEpic() ? EPIC_MONSTER_REWARD_FACTOR : 1.0f;
    // Scales with potential too: a normal monster of level 3 with 20 potential points gives 2 * 12
    // * 1 = 24.
    return rnd(f * (static_cast<float>(level - 1) * 0.5f + 1.0f) * 12.0f *
               (static_cast<float>(getTotalPotentialPoints()) / 20.0f));
}

// ---- potentials and stars -----------------------------------------------------------------------

int Monster::calculateStars(int totalPotential) {
    // Stars measure the surplus over the default total: up to 2 points give one star, 3 or 4 two,
    // 5 or 6 three, 7 or 8 four, and 9 or more five.
    const int s = totalPotential - DEFAULT_POTENTIAL_ATTR_PTS;
    if (s > 8) return 5;
    if (s > 6) return 4;
    if (s > 4) return 3;
    if (s > 2) return 2;
    return 1;
}

int Monster::getStars() {
    // Zero means not calculated yet. The value is then kept, so code that changes potentials has
    // to recompute it, as setAsSuperStrong does.
    if (stars == 0) stars = calculateStars(getTotalPotentialPoints());
    return stars;
}

void Monster::setAsSuperStrong() {
    const int total = getTotalPotentialPoints();
    MyUtils::logPurple("[" + name() + "] set as super strong! org total attributes: " + std::to_string(total));
    // Aims for a total of 27 or 28: from 20 points, 7 or 8 are added. A monster already at 28 or
    // more gets none, as the loop does not run.
    int count = MyUtils::randomIntWithin(27 - total, 28 - total);
    int* potentials[] = {&pCon, &pStr, &pDex, &pInte, &pLuk};
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        bool raised = false;
        while (!raised) {
            int* p = potentials[MyUtils::randomIntWithin(0, 4)];
            // A potential of 10 or more is not raised further, and another one is drawn.
            if (*p > 9) {
                ++failures;
                eng::Log::info("##### cannot get a suitable attribute. loop: " + std::to_string(failures));
                // The counter runs across all points and is not reset, so the 21st failed draw
                // ends the whole raise, possibly short of the target. This keeps the loop finite
                // when few potentials can still grow.
                if (failures > 20) break;
                continue;
            }
            *p += 1;
            raised = true;
        }
        if (failures > 20) break;
    }
    MyUtils::logOrange("[" + name() + "] after adjusted total attributes: " +
                               std::to_string(getTotalPotentialPoints()));
    stars = calculateStars(getTotalPotentialPoints());
    // Rebuilds the base attributes from the new potentials at the same level; experience and skill
    // points are reset along with them.
    assignLevel(level);
}

// ---- derived values -----------------------------------------------------------------------------

void Monster::feedAttr(bool bRemainHpMp, float extraFactor) {
    // Saved now because calculateAttributes below fills the pools.
    const int oldHp = hp, oldMp = mp, oldAp = ap;
    // The extra factor is added to the kind's factor and not multiplied with it.
    const float f = (isEpic() ? EPIC_MONSTER_ATTR_FACTOR : 1.0f) + extraFactor;
    con = rnd(f * static_cast<float>(baseCon));
    str = rnd(f * static_cast<float>(baseStr));
    dex = rnd(f * static_cast<float>(baseDex));
    inte = rnd(f * static_cast<float>(baseInte));
    luk = rnd(f * static_cast<float>(baseLuk));
    // Item bonuses to the five attributes come before calculateAttributes, because hp, damage and
    // chances are computed from the result.
    for (auto& [slot, item] : itemDic)
        if (item) item->affectOwnerBasicAttr();
    // An item may lower an attribute, but not below the starting value.
    for (int* a : {&con, &str, &dex, &inte, &luk})
        if (*a < INIT_ATTR_PTS) *a = INIT_ATTR_PTS;
    calculateAttributes();
    // Extra attributes are running sums, so they have to be emptied before the skills and items
    // contribute again; otherwise each call would count them once more.
    extraAttrDic.clear();
    for (auto& s : skills)
        if (s) s->affectOwner();
    for (auto& [slot, item] : itemDic)
        if (item) item->affectOwner();
    // For changes during play, such as new equipment, which should not act as a healing.
    if (bRemainHpMp) {
        hp = oldHp;
        mp = oldMp;
        ap = oldAp;
    }
    // Comes last so that the caps also hold for what skills and items added.
    checkLimitation();
}

void Monster::calculateAttributes() {
    maxHp = hp = calculateHp(con, str, dex, inte, luk);
    maxMp = mp = calculateMp(con, str, dex, inte, luk);
    // The factors are applied to values already rounded, and the pools are set full together with
    // their maxima.
    if (isEpic()) {
        maxHp = hp = rnd(EPIC_HP_MP_FACTOR * static_cast<float>(maxHp));
        maxMp = mp = rnd(EPIC_HP_MP_FACTOR * static_cast<float>(maxMp));
    } else if (isBaby()) {
        maxHp = hp = rnd(BABY_HP_MP_FACTOR * static_cast<float>(maxHp));
        maxMp = mp = rnd(BABY_HP_MP_FACTOR * static_cast<float>(maxMp));
    }
    regenAp = calculateRegenAp(con, str, dex, inte, luk);
    // Uses the potentials and not the grown attributes, so the steps do not rise with the level.
    maxSteps = calculateMaxSteps(pCon, pStr, pDex, pInte, pLuk);
    const int avg = getAvgDamage();
    // Splits the average damage into a fixed part and dice. With an average of 21 and 40 percent,
    // the fixed part is 8.
    dmgBase = rnd(static_cast<float>(avg) * static_cast<float>(dmgBasePercent) / 100.0f);
    // A die with D sides averages (D + 1) / 2, so the rest is doubled and divided by the number of
    // dice: 2 * 13 / 3 gives 8, hence 3d8 + 8 with an average of 21.5. The test avoids a division
    // by zero for species without dice.
    const int q = dmgDiceNumber == 0 ? 0 : (2 * (avg - dmgBase)) / dmgDiceNumber;
    // At least one side, which keeps the range of each roll valid when the fixed part takes all
    // the damage.
    dmgDiceDimension = q > 1 ? q : 1;
    r_criticalChance = calculateCriticalHitRate(con, str, dex, inte, luk);
    r_physicalResist = calculatePhysicalResist(con, str, dex, inte, luk);
    r_magicalResist = calculateMagicResist(con, str, dex, inte, luk);
    r_dodgeChance = calculateDodgeRate(con, str, dex, inte, luk);
}

int Monster::addExtraAttribute(AttributeType t, int value) {
    int& entry = extraAttrDic[t];
    // Contributions to one attribute accumulate, and the new sum is returned.
    entry += value;
    return entry;
}

int Monster::getExtraAttribute(AttributeType t) const {
    const int* v = extraAttrDic.get(t);
    return v ? *v : 0;
}

int Monster::subExtraAttribute(AttributeType t, int value) {
    int* v = extraAttrDic.get(t);
    // A key that is absent is not created; there is nothing to subtract from.
    if (!v) return 0;
    *v = std::max(*v - value, 0);
    return *v;
}

// Caps the four chances from above only.
void Monster::checkLimitation() {
    r_criticalChance = std::min(r_criticalChance, MAX_RESISTANCE);
    r_dodgeChance = std::min(r_dodgeChance, MAX_RESISTANCE);
    r_physicalResist = std::min(r_physicalResist, MAX_RESISTANCE);
    r_magicalResist = std::min(r_magicalResist, MAX_RESISTANCE);
}

int Monster::getAvgDamage() const {
    return calculateDamage(con, str, dex, inte, luk);
}

int Monster::getRandomDamage() const {
    int damage = dmgBase;
    // Each die is rolled separately, so 3d8 + 8 ranges from 11 to 32 with the middle more likely
    // than the ends.
    for (int i = 0; i < dmgDiceNumber; ++i) damage += MyUtils::randomIntWithin(1, dmgDiceDimension);
    return damage;
}

std::string Monster::getDamageString() const {
    std::string out = std::to_string(dmgDiceNumber) + "d" + std::to_string(dmgDiceDimension);
    // A fixed part of zero is left out: 3d8 instead of 3d8 + 0.
    if (dmgBase > 0) out += " + " + std::to_string(dmgBase);
    return out;
}

float Monster::getInteFactor() const {
    // The square root flattens growth: a quarter of MAX_ATTR_PTS already gives 0.5, and an
    // intelligence above the maximum gives more than 1.
    return std::sqrt(static_cast<float>(inte) / static_cast<float>(MAX_ATTR_PTS));
}

int Monster::calculateHp(int con, int str, int, int, int luk) {
    // Con 100 with str and luk 50 each gives 130 + 10 + 10 = 150, before the epic or baby factor.
    return rnd(1.3f * static_cast<float>(con) + 0.1f * static_cast<float>(str + luk) + 10.0f);
}

int Monster::calculateMp(int, int, int, int inte, int luk) {
    // Inte 100 and luk 40 give 156.
    return rnd(1.5f * static_cast<float>(inte) + 0.15f * static_cast<float>(luk));
}

int Monster::calculateRegenAp(int, int, int dex, int, int luk) {
    // Dex 60 and luk 40 give the root of 64 plus 5, that is 13; quadrupling both adds only 8.
    return rnd(std::sqrt(0.1f * static_cast<float>(luk) + static_cast<float>(dex)) + 5.0f);
}

int Monster::calculateDamage(int, int str, int, int, int luk) {
    // Str 100 and luk 50 give 10 + 1 + 1 = 12, the average that calculateAttributes splits into
    // base and dice.
    return rnd(0.1f * static_cast<float>(str) + 1.0f + 0.02f * static_cast<float>(luk));
}

int Monster::calculateCriticalHitRate(int, int str, int dex, int, int luk) {
    // Luck weighs five times as much as str or dex: 60, 40 and luk 20 give 20.
    return rnd(0.1f * static_cast<float>(str + dex) + 0.5f * static_cast<float>(luk));
}

int Monster::calculatePhysicalResist(int con, int str, int dex, int, int luk) {
    // Dex 50 and a sum of 150 for the other three give 4 + 3 = 7.
    return rnd(0.08f * static_cast<float>(dex) + 0.02f * static_cast<float>(con + str + luk));
}

int Monster::calculateMagicResist(int, int, int, int inte, int luk) {
    // Inte 50 and luk 20 give 32.
    return rnd(0.6f * static_cast<float>(inte) + 0.1f * static_cast<float>(luk));
}

int Monster::calculateDodgeRate(int, int, int dex, int, int luk) {
    // Dex 40 and luk 20 give 24. Like the other chances, the result is capped later in
    // checkLimitation.
    return rnd(0.5f * static_cast<float>(dex) + 0.2f * static_cast<float>(luk));
}

int Monster::calculateMaxSteps(int, int pStr, int pDex, int, int pLuk) {
    // Expects potentials: 5, 5 and luk 4 give 0.4 + 1.5 + 0.2 + 1 = 3.1, so 3 steps.
    return rnd(0.08f * static_cast<float>(pStr) + 0.3f * static_cast<float>(pDex) +
               0.05f * static_cast<float>(pLuk) + 1.0f);
}

int Monster::calculateCurrAttr(int lv, int p) {
    // Mirrors the formula in assignLevel and should be changed together with it.
    return rnd(static_cast<float>(lv) * static_cast<float>(p)) + INIT_ATTR_PTS;
}

// ---- prices -------------------------------------------------------------------------------------

int Monster::price() const {
    const float repF = GameData::getReputationFactor();
    const float z = playerZodiac == Const::ZodiacSign::Aries ? 1.1f : 1.0f;
    const float potential = static_cast<float>(getTotalPotentialPoints()) / 20.0f;
    // Potential dominates through the fifth power: 24 points give 1.2 to the fifth, about 2.49
    // times the price of 20 points, while the level counts with less than its first power.
    return rnd(repF * (std::pow(potential, 5.0f) * std::pow(static_cast<float>(level), 0.75f)) * z *
               static_cast<float>(BASE_PRICE));
}

int Monster::getTrainingCost() const {
    // Rises in proportion to the level; the sign Sagittarius takes off a tenth.
    const float z = playerZodiac == Const::ZodiacSign::Sagittarius ? 0.9f : 1.0f;
    return rnd(z * static_cast<float>(level) * static_cast<float>(TRAINING_BASE_PRICE));
}

// ---- skill points -------------------------------------------------------------------------------

int Monster::zodiacDefaultSkillBonus() const {
    return playerZodiac == Const::ZodiacSign::Libra ? EXTRA_SKILL_POINTS_BY_ZODIAC_SIGN : 0;
}

int Monster::getDefaultSkillPoints(bool bConsiderZodicSign) const {
    // The first level grants no points, so level 1 leaves only the sign's bonus, if it is asked
    // for.
    return SKILL_POINTS_PER_LEVEL * level - SKILL_POINTS_PER_LEVEL + (bConsiderZodicSign ? zodiacDefaultSkillBonus() : 0);
}

bool Monster::consumeSkillPts(int val) {
    // Refuses without change when there are too few points.
    if (skillPts < val) return false;
    skillPts -= val;
    return true;
}

// Overwrites skillPts with the allowance for the level minus what is spent: one point per skill
// level and a flat price for a learned talent. Magics cost nothing here. The result can be
// negative if more was learned than the level allows.
void Monster::checkSkillPts() {
    int points = getDefaultSkillPoints(true);
    for (const auto& s : skills)
        if (s) points -= s->level;
    if (talent && talent->level > 0) points -= TALENT_LEARNING_POINTS;
    skillPts = points;
}

void Monster::feedSkillsLevel(bool bConsiderZodicSign, int guaranteedLevel) {
    int n = getDefaultSkillPoints(bConsiderZodicSign);
    // Shuffles a copy, so that the real order, to which the chance list is aligned, stays. The
    // copied pointers lead to the same skills, so the levels set below are real.
    std::vector<SkillPtr> order = skills;
    MyUtils::shuffle(order);
    for (auto& s : order) {
        if (!s) continue;
        s->level = 0;
        for (int i = 1; i <= 5; ++i) {
            // Guaranteed levels are given even without points. With 7 points, a guarantee of 1 and
            // three skills, the first takes 5 levels, the second 2 and the third its guaranteed
            // one, leaving -1.
            if (i > guaranteedLevel && n < 1) break;
            s->level = i;
            --n;
        }
    }
    if (talent) {
        talent->level = 0;
        // The talent gets what the skills left over, and then only on an even chance.
        if (n >= TALENT_LEARNING_POINTS && MyUtils::chance(50)) {
            talent->level = 1;
            n -= TALENT_LEARNING_POINTS;
        }
    }
    skillPts = n;
}

// ---- magics -------------------------------------------------------------------------------------

int Monster::getMaxAbilityLevel(int lv) {
    // One more level for every 20: levels 1 to 19 allow 1, 20 allows 2, and 80 or more allow 5.
    return lv < 100 ? lv / 20 + 1 : 5;
}

bool Monster::isAbleToLearnMagic(MagicType t) const {
    // A known magic can be learned again to raise its level; only a new one needs a free place.
    if (MagicPtr m = getMagic(t)) return m->level < getMaxAbilityLevel(level);
    return magics.size() < static_cast<size_t>(MAX_MAGIC_NUMBER);
}

bool Monster::learnMagic(MagicType t) {
    // incrLevel decides whether the level may rise, and its answer is passed on.
    if (MagicPtr m = getMagic(t)) return m->incrLevel();
    if (magics.size() >= static_cast<size_t>(MAX_MAGIC_NUMBER)) return false;
    MagicPtr m = Magic::getInstance(t, 1, this);
    if (!m) return false;
    magics.push_back(m);
    // Adds the parallel entry: the first magic gets all the weight, later ones start at 0 until
    // the preferences are changed.
    if (pref) pref->magicChanceList.push_back(magics.size() == 1 ? 100 : 0);
    return true;
}

bool Monster::forgetMagic(MagicType t) {
    for (size_t i = 0; i < magics.size(); ++i) {
        if (!magics[i] || magics[i]->type != t) continue;
        // Done before the erase, after which the entry at this index is a different magic or none.
        if (magics[i]->owner == this) magics[i]->owner = nullptr;
        magics.erase(magics.begin() + static_cast<std::ptrdiff_t>(i));
        // The same index is removed on both sides, so the remaining magics keep their own chances.
        // The size test covers a list that is shorter than the magics.
        if (pref && i < pref->magicChanceList.size())
            pref->magicChanceList.erase(pref->magicChanceList.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

bool Monster::isAbleToLearnSkill(SkillType t) const {
    // Same rule as for magics, with its own limit on the number of skills.
    if (SkillPtr s = getSkill(t)) return s->level < getMaxAbilityLevel(level);
    return skills.size() < static_cast<size_t>(MAX_SKILL_NUMBER);
}

// ---- outfitting ---------------------------------------------------------------------------------

void Monster::feedRandomMagics(int chanceNum) {
    clearMagics();
    std::vector<MagicType> added;
    // Five rolls give at most five magics; failed chances and duplicates are not repeated, so
    // there are often fewer.
    for (int roll = 0; roll < 5; ++roll) {
        // -1 asks for a chance derived from the potential: pInte 5 gives 60 percent.
        if (chanceNum == -1) chanceNum = pInte * 12;
        const int c = isEpic() ? 100 : chanceNum;
        if (!MyUtils::chance(c)) continue;
        // Only the first roll is limited to destructive magic, and it can fail its chance like the
        // others.
        const MagicType t = roll == 0 ? Magic::getRandomDestructiveType() : Magic::getRandomType();
        if (std::find(added.begin(), added.end(), t) != added.end()) continue;
        // Upper limit by level, from 1 at level 1 through 3 at level 5 to 5 at level 10.
        const int m = rnd(static_cast<float>(level) / 10.0f * 4.0f) + 1;
        // An epic monster gets the limit itself, others a random level up to it.
        const int lv = isEpic() ? m : MyUtils::randomIntWithin(1, m);
        MagicPtr magic = Magic::getInstance(t, lv, this);
        if (!magic) continue;
        added.push_back(t);
        magics.push_back(magic);
        if (pref) pref->magicChanceList.push_back(magics.size() == 1 ? 100 : 0);
    }
}

void Monster::feedRandomItems() {
    for (int slot = 0; slot < MAX_ITEMS; ++slot) {
        // Each slot is filled on an even chance, so a monster may end up with no items. A slot
        // that is already occupied is refused by addItem.
        if (!MyUtils::chance(50)) continue;
        const ItemType t = Item::getRandomGeneralType();
        // The same level limit as for random magics.
        const int maxLv = rnd(static_cast<float>(level) / 10.0f * 4.0f) + 1;
        ItemPtr item = Item::getInstance(t, MyUtils::randomIntWithin(1, maxLv), 0);
        if (item) addItem(slot, item);
    }
    // One recalculation after all items; true keeps the present hp, mp and action points.
    feedAttr(true, 0.0f);
}
