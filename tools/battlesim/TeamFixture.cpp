/*
 * Turns fixture text, or draws from the seeded generator, into MonsterSpec entries, and those
 * entries into monsters. Parsing goes down from side to monster to its abilities and preferences,
 * and the path of the entry grows on the way, so that a fault can name its place. The first fault
 * ends the reading and leaves its line in Reader::problem, which parse hands to the caller. The
 * specs are plain data that make only reads, so one fixture can serve any number of battles.
 */
#include "tools/battlesim/TeamFixture.hpp"

#include <type_traits>

#include "game/core/EnumTable.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace {

// Reads one side; false with the problem named after the entry.
class Reader {
public:
    std::string problem;

    // Appends each monster to out as it is read, so a fault leaves the earlier ones there; parse
    // then drops the whole fixture.
    bool side(const eng::Json& root, const char* key, std::vector<MonsterSpec>& out) {
        const eng::Json& list = root[key];
        if (!list.isArray()) return fail(key, "a list of monsters is needed");
        const int n = int(list.size());
        if (n < TeamFixture::MIN_TEAM || n > TeamFixture::MAX_TEAM)
            return fail(key, std::to_string(n) + " monsters; a team has 1 to 12");
        // Wrapped in a string_view to compare the text; == on the bare key would compare pointers.
        const bool enemySide = std::string_view(key) == "enemies";
        // Counts epics among the enemies only: the first makes it 1 and passes, the second makes
        // it 2 and is refused under its own index. On the team's side the first epic already
        // fails.
        int epics = 0;
        for (int i = 0; i < n; ++i) {
            MonsterSpec spec;
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            if (!monster(list.at(size_t(i)), where, spec)) return false;
            // An epic stands on its own anchor cell of the enemies' side: one there at most.
            if (spec.kind == MonsterKind::Epic && (!enemySide || ++epics > 1))
                return fail(where + ".kind", enemySide ? "a second epic" : "an epic fights only among the enemies");
            out.push_back(std::move(spec));
        }
        return true;
    }

private:
    // Returns false in every case, so that a check can record its problem and leave in one
    // statement.
    bool fail(const std::string& where, const std::string& what) {
        problem = where + ": " + what;
        return false;
    }

    // Names of real values only: no "Unknown", no range markers.
    template <class E>
    static bool usable(E e) {
        // A kind passes whatever its number. For magics, multiples of 100 are refused as well as
        // values below 1: 200 fails, 201 passes.
        if constexpr (std::is_same_v<E, MonsterKind>) return true;
        else if constexpr (std::is_same_v<E, MagicType>) return int(e) > 0 && int(e) % 100 != 0;
        else return int(e) > 0;
    }

    template <class E>
    bool named(const eng::Json& v, const std::string& where, const char* what, E& out) {
        std::optional<std::string> s = v.asString();
        std::optional<E> e = s ? enumFromName<E>(*s) : std::nullopt;
        // A string is shown in quotes and any other JSON value as its dump, so the message shows
        // what stood in the file. out is written only when the name is good.
        if (!e || !usable(*e)) return fail(where, std::string("unknown ") + what + " " + (s ? "\"" + *s + "\"" : v.dump()));
        out = *e;
        return true;
    }

    // The kind is tested before the value, so "5" in quotes is refused as well. A second skill of
    // level 9 on the first team monster gives "team[0].skills[1].level: 9 is outside 1..5".
    bool level(const eng::Json& v, const std::string& where, int lo, int hi, int& out) {
        if (v.kind() != eng::Json::Kind::Int || v.asInt() < lo || v.asInt() > hi)
            return fail(where, v.dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        out = v.asInt();
        return true;
    }

    // An ability as its name (level 1) or as {"type": name, "level": n}.
    template <class E>
    bool ability(const eng::Json& v, const std::string& where, const char* what, std::pair<E, int>& out) {
        // Level 1 holds for a bare name and for an object without "level".
        out.second = 1;
        if (v.isObject()) {
            if (v.has("level") && !level(v["level"], where + ".level", 1, 5, out.second)) return false;
            return named(v["type"], where + ".type", what, out.first);
        }
        return named(v, where, what, out.first);
    }

    template <class E>
    bool abilities(const eng::Json& v, const std::string& where, const char* what,
                   std::optional<std::vector<std::pair<E, int>>>& out) {
        if (!v.isArray()) return fail(where, "a list is needed");
        // Engaged even for an empty list, which differs from an absent one: for [] make clears the
        // monster's own abilities and adds none.
        out.emplace();
        for (size_t i = 0; i < v.size(); ++i) {
            std::pair<E, int> a{};
            if (!ability(v.at(i), where + "[" + std::to_string(i) + "]", what, a)) return false;
            out->push_back(a);
        }
        return true;
    }

    // Only the list form is checked here; a length that does not fit is left to checkPref in make.
    bool chances(const eng::Json& v, const std::string& where, std::vector<int>& out) {
        if (!v.isArray()) return fail(where, "a list of percent chances is needed");
        out.clear();
        for (size_t i = 0; i < v.size(); ++i) out.push_back(v.at(i).asInt());
        return true;
    }

    // Species and level are required. Each other entry is read only if present, so an absent one
    // keeps the default of MonsterSpec.
    bool monster(const eng::Json& m, const std::string& where, MonsterSpec& spec) {
        if (!m.isObject()) return fail(where, "a monster is an object");
        if (!named(m["species"], where + ".species", "species", spec.species)) return false;
        if (!level(m["level"], where + ".level", 1, Monster::MAX_LEVEL, spec.level)) return false;
        if (m.has("kind") && !named(m["kind"], where + ".kind", "kind", spec.kind)) return false;
        if (m.has("skills") && !abilities(m["skills"], where + ".skills", "skill", spec.skills)) return false;
        if (m.has("magics") && !abilities(m["magics"], where + ".magics", "magic", spec.magics)) return false;
        if (m.has("talentLevel")) {
            int t = 0;
            if (!level(m["talentLevel"], where + ".talentLevel", 0, 5, t)) return false;
            // A level of 0 is kept as a given value, since make tests whether the optional is set
            // and not its number.
            spec.talentLevel = t;
        }
        if (m.has("preferences")) {
            const eng::Json& p = m["preferences"];
            if (p.isNull()) {
                spec.prefs = MonsterSpec::Prefs::None;
            } else if (!p.isObject()) {
                return fail(where + ".preferences", "an object or null is needed");
            } else {
                spec.prefs = MonsterSpec::Prefs::Custom;
                spec.bUseTalent = p["bUseTalent"].asBool();
                // Each key is paired with the list it fills; a key that is absent leaves its list
                // empty.
                for (auto [key, list] : {std::pair{"actionChanceList", &spec.actionChanceList},
                                         std::pair{"skillChanceList", &spec.skillChanceList},
                                         std::pair{"magicChanceList", &spec.magicChanceList}})
                    if (p.has(key) && !chances(p[key], where + ".preferences." + key, *list)) return false;
            }
        }
        return true;
    }
};

}  // namespace

std::optional<TeamFixture> TeamFixture::parse(std::string_view text, std::string& problem) {
    std::string error;
    std::optional<eng::Json> root = eng::Json::parse(text, &error);
    if (!root || !root->isObject()) {
        problem = "does not parse: " + (root ? std::string("an object is needed") : error);
        return std::nullopt;
    }
    TeamFixture f;
    Reader r;
    // The enemies are read only if the team was good, so the problem reported is the first one in
    // this order.
    if (!r.side(*root, "team", f.team) || !r.side(*root, "enemies", f.enemies)) {
        problem = r.problem;
        return std::nullopt;
    }
    return f;
}

// Builds a new monster on each call and leaves the spec unchanged. The result is null when the
// species gives no monster, and callers have to allow for that.
MonsterPtr MonsterSpec::make() const {
    MonsterPtr m = Monster::getInstance(species, level, kind, false, false);
    if (!m) return nullptr;
    if (skills) {
        // The monster may already have skills from its creation; they go first, so that it ends up
        // with the listed ones only.
        m->clearSkills();
        for (auto [type, lv] : *skills)
            if (SkillPtr s = Skill::getInstance(type, lv, m.get())) m->skills.push_back(s);
    } else {
        m->feedSkillsLevel(false, -1);
    }
    // Listed magics win over randomMagics; with neither, none are added here.
    if (magics) {
        m->clearMagics();
        for (auto [type, lv] : *magics)
            if (MagicPtr g = Magic::getInstance(type, lv, m.get())) m->magics.push_back(g);
    } else if (randomMagics) {
        m->feedRandomMagics(-1);
    }
    if (talentLevel && m->talent) m->talent->level = *talentLevel;
    switch (prefs) {
        case Prefs::Default: break;
        case Prefs::None:
            // The back pointer is cleared while the record can still be reached, and only if it
            // names this monster.
            if (m->pref && m->pref->owner == m.get()) m->pref->owner = nullptr;
            m->pref.reset();
            break;
        case Prefs::Custom:
            m->pref->bCustomize = true;
            m->pref->bUseTalent = bUseTalent;
            // An empty action list keeps the record's own values. The skill and magic lists are
            // assigned even when empty, and the checkPref call below then sees to their length.
            if (!actionChanceList.empty()) m->pref->actionChanceList = actionChanceList;
            m->pref->skillChanceList = skillChanceList;
            m->pref->magicChanceList = magicChanceList;
            break;
    }
    // Lists of the wrong length are rebuilt as the monster rebuilds them.
    m->checkPref();
    return m;
}

// The caller seeds the generator first, so the number and order of draws here decide the teams and
// also the random numbers left for the battle. One more draw, or a changed order, gives other
// battles for the same seed.
TeamFixture TeamFixture::random(int level) {
    const std::vector<MonsterType> all = Monster::getAllTypes();
    TeamFixture f;
    auto draw = [&](std::vector<MonsterSpec>& side, bool mine) {
        const int n = MyUtils::randomIntWithin(1, 6);
        for (int i = 0; i < n; ++i) {
            MonsterSpec s;
            s.species = all[size_t(MyUtils::randomInt(int(all.size())))];
            s.level = level;
            s.randomMagics = true;
            s.talentLevel = 1;
            // mine is tested first, so no chance is drawn for an enemy; swapping the two would
            // shift every later draw.
            if (mine && MyUtils::chance(35)) {
                s.prefs = MonsterSpec::Prefs::Custom;
                s.bUseTalent = true;
                // The four weights add up to 100. The skill and magic lists stay empty, so make
                // leaves them to checkPref.
                s.actionChanceList = {55, 10, 20, 15};
            }
            side.push_back(std::move(s));
        }
    };
    draw(f.team, true);
    draw(f.enemies, false);
    return f;
}
