/*
 * Holds a monster's automatic-battle preferences, converts them to and from JSON and corrects
 * chance lists that do not total 100. Loading starts from the reset defaults, overwrites them key
 * by key, then normalises all three lists through checkChanceValue.
 */
#include "game/model/MonsterPref.hpp"

#include "game/model/ItemSupport.hpp"

MonsterPrefPtr MonsterPref::getInstance(const eng::Json& json) {
    auto pref = std::make_shared<MonsterPref>();
    // Needed before parsing: a new record's action list is empty, and a failed parse could
    // otherwise leave it so.
    pref->reset();
    pref->parseJSON(json);
    return pref;
}

void MonsterPref::reset() {
    bUseTalent = false;
    actionChanceList = {100, 0, 0, 0};
    skillChanceList.clear();
    magicChanceList.clear();
}

// The first entry within 0..100 absorbs the whole difference: {50, 30, 30} sums to 110 and becomes
// {40, 30, 30}. True means the sum was not 100, even if no entry could be adjusted.
bool MonsterPref::checkChanceValue(std::vector<int>& list) {
    // Summed in 64 bits because loaded entries can be large enough to overflow an int.
    int64_t sum = 0;
    for (int v : list) sum += v;
    if (sum == 100) return false;
    for (int& v : list) {
        if (v >= 0 && v <= 100) {
            // May go negative when the other entries alone exceed 100 by more than this one; the
            // draw over the list still ends.
            v = item_support::clampToInt(static_cast<int64_t>(v) - sum + 100);
            break;
        }
    }
    return true;
}

void MonsterPref::checkAllChanceValue() {
    checkChanceValue(actionChanceList);
    checkChanceValue(skillChanceList);
    checkChanceValue(magicChanceList);
}

std::string MonsterPref::ToString() const {
    return std::string("[MonsterPref] bUseTalent: ") + (bUseTalent ? "True" : "False") +
           ", chance: " + List2JsonArray(actionChanceList).dump();
}

eng::Json MonsterPref::toJSON() const {
    eng::Json obj = eng::Json::object();
    obj.set("bCustomize", bCustomize);
    obj.set("bUseTalent", bUseTalent);
    obj.set("actionChanceList", List2JsonArray(actionChanceList));
    obj.set("skillChanceList", List2JsonArray(skillChanceList));
    obj.set("magicChanceList", List2JsonArray(magicChanceList));
    return obj;
}

bool MonsterPref::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        bCustomize = obj.required("bCustomize").asBool();
        bUseTalent = obj.required("bUseTalent").asBool();
        actionChanceList = JsonArray2IntList(obj.required("actionChanceList"));
        skillChanceList = JsonArray2IntList(obj.required("skillChanceList"));
        magicChanceList = JsonArray2IntList(obj.required("magicChanceList"));
        // Runs last because it needs all three lists filled.
        checkAllChanceValue();
    });
}
