// The shipped species table: every species present under its exact name, with the sums and
// ranges the monster record relies on. The checker is also run on broken copies, so a check that
// passes everything would show.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/core/StaticTables.hpp"
#include "game/model/ModelTypes.hpp"
#include "game_settings.hpp"

namespace {

// Returns the problems as text instead of failing by itself, so one test can demand an empty list
// and another a filled one. Anything but an object ends the check at once, since the rest looks
// entries up by name.
std::vector<std::string> problemsOf(const eng::Json& table) {
    std::vector<std::string> problems;
    if (!table.isObject()) return {"not an object"};
    std::vector<std::string> expected;
    for (int i = 1; i <= 100; ++i) expected.push_back(std::string(enumName(static_cast<MonsterType>(i))));
    // The comparison covers order as well as spelling, so a missing, extra, renamed or moved
    // species is reported once for the whole table.
    if (table.keys() != expected) problems.push_back("keys are not the 100 species names in order");

    // Accepts an array of exactly n integers from lo to hi and leaves their total in sum. After a
    // false result the total may be partial and must not be used.
    auto ints = [](const eng::Json& a, size_t n, int lo, int hi, int& sum) {
        sum = 0;
        if (!a.isArray() || a.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            const eng::Json& v = a.at(i);
            if (v.kind() != eng::Json::Kind::Int || v.asInt() < lo || v.asInt() > hi) return false;
            sum += v.asInt();
        }
        return true;
    };
    for (const std::string& name : table.keys()) {
        const eng::Json& e = table[name];
        int sum = 0;
        // The call stands left of the ||, so sum is filled before it is compared, and is compared
        // only if the array was valid.
        if (!ints(e["attr"], 5, 0, 10, sum) || sum != 20) problems.push_back(name + ": attr");
        if (!ints(e["element"], 4, 0, 10, sum) || sum != 10) problems.push_back(name + ": element");
        if (!ints(e["skill"], 3, 1, 62, sum)) {
            problems.push_back(name + ": skill");
        } else {
            // Repeats are looked for only after the array has passed, so reading three integers
            // from it cannot go wrong.
            std::set<int> distinct;
            for (size_t i = 0; i < 3; ++i) distinct.insert(e["skill"].at(i).asInt());
            if (distinct.size() != 3) problems.push_back(name + ": repeated skill");
        }
        const eng::Json& talent = e["talent"];
        // The kind is tested first, so asInt is reached only for an integer.
        if (talent.kind() != eng::Json::Kind::Int || talent.asInt() < 0 || talent.asInt() > 20)
            problems.push_back(name + ": talent");
        const eng::Json& pct = e["dmg_base_percent"];
        if (pct.kind() != eng::Json::Kind::Int || pct.asInt() < 0 || pct.asInt() > 100)
            problems.push_back(name + ": dmg_base_percent");
        const eng::Json& dice = e["dmg_dice_number"];
        if (dice.kind() != eng::Json::Kind::Int || dice.asInt() < 1) problems.push_back(name + ": dmg_dice_number");
    }
    return problems;
}

// Reads the file anew on each call, so a copy broken by one case does not affect the next.
eng::Json shipped() {
    return StaticTables::readTable(std::string(game_settings::kAssetsDir) + "/Data/monsters_data.json");
}

}  // namespace

TEST(MonsterDataTable, ShippedTableHoldsEverySpeciesWithValidValues) {
    eng::Json table = shipped();
    EXPECT_EQ(problemsOf(table), std::vector<std::string>{});
}

TEST(MonsterDataTable, CheckerRejectsBrokenCopies) {
    struct Break {
        const char* what;
        void (*apply)(eng::Json&);
    };
    const Break breaks[] = {
        {"potentials not summing to 20", [](eng::Json& t) { t["Lich"]["attr"].at(0) = eng::Json(9); }},
        {"potential above 10", [](eng::Json& t) {
             eng::Json a = eng::Json::array();
             // These add up to 20, so the sum check passes and the limit of 10 alone has to catch
             // the 11.
             for (int v : {11, 9, 0, 0, 0}) a.push(eng::Json(v));
             t["Treant"].set("attr", a);
         }},
        {"elements not summing to 10", [](eng::Json& t) { t["Hydra"]["element"].at(1) = eng::Json(0); }},
        {"three elements", [](eng::Json& t) {
             eng::Json a = eng::Json::array();
             // These add up to 10, leaving the wrong count as the sole problem.
             for (int v : {5, 3, 2}) a.push(eng::Json(v));
             t["Imp"].set("element", a);
         }},
        {"skill out of range", [](eng::Json& t) { t["Roc"]["skill"].at(2) = eng::Json(63); }},
        {"talent out of range", [](eng::Json& t) { t["Roc"].set("talent", eng::Json(21)); }},
        {"no dice", [](eng::Json& t) { t["Ogre"].set("dmg_dice_number", eng::Json(0)); }},
        {"misspelt species", [](eng::Json& t) {
             eng::Json copy = eng::Json::object();
             // The copy keeps the order and changes one name. "Gaint_Spider" is the spelling the
             // enum uses, so the usual spelling must be rejected.
             for (const auto& k : t.keys()) copy.set(k == "Gaint_Spider" ? "Giant_Spider" : k, t[k]);
             t = copy;
         }},
        {"missing species", [](eng::Json& t) { t.erase("Shocker_Lizard"); }},
    };
    for (const auto& b : breaks) {
        eng::Json table = shipped();
        b.apply(table);
        EXPECT_FALSE(problemsOf(table).empty()) << b.what;
    }
}

TEST(MonsterDataTable, EverySpeciesHasNameAndDescriptionInBothLanguages) {
    for (const char* language : {"en", "zh-TW"}) {
        eng::Json terms =
            StaticTables::readTable(std::string(game_settings::kAssetsDir) + "/Localization/" + language + ".json");
        std::vector<std::string> missing;
        char key[64];
        for (int i = 1; i <= 100; ++i) {
            for (const char* kind : {"NAME", "DESC"}) {
                // Species numbers are padded to three digits, as in Monster/S_MONSTER_NAME_007,
                // while the S_SP_NAME keys below are not padded.
                std::snprintf(key, sizeof key, "Monster/S_MONSTER_%s_%03d", kind, i);
                if (!terms[key].isString() || terms[key].asString()->empty()) missing.push_back(key);
            }
        }
        for (int i = 1; i <= 30; ++i) {
            std::snprintf(key, sizeof key, "Monster/S_SP_NAME_%d", i);
            // Here a text only has to exist and may be empty, unlike the names and descriptions
            // above.
            if (!terms[key].isString()) missing.push_back(key);
        }
        // Comparing whole lists makes a failure print all missing keys of a language at once.
        EXPECT_EQ(missing, std::vector<std::string>{}) << language;
    }
}
