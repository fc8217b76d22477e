/*
 * Checks the map files of an asset tree against each other and against the tile set, the quest
 * data and the language tables, and gathers one line of text per problem. The run first parses
 * every map and collects the key guids, because doors, teleporters and guids may point from one
 * map into another; after that it judges the maps one by one in order of file name. For each map a
 * grid of passable cells is built, and a flood fill from the arrival spots gives the cells one can
 * stand on. The same fill, run again with an object's cells blocked, tells whether that object
 * closes a way. Maps that were not asked for go through the same steps, but their own problems are
 * held back.
 */
#include "tools/maptool/MapCheck.hpp"

#include "tools/assetcheck/SourceScan.hpp"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "content/maps/MapFile.hpp"
#include "engine/physics/volume.hpp"
#include "engine/resources/addressables.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MyTeleporter.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"

namespace fs = std::filesystem;

namespace {
std::optional<std::string> readAll(const fs::path& p) { return assetcheck::readText(p); }

// Gives nothing both when the file cannot be read and when its text does not parse, so a caller
// cannot tell the two apart; the message about the tile set names both for that reason.
std::optional<eng::Json> readJson(const fs::path& p) {
    auto t = readAll(p);
    return t ? eng::Json::parse(*t) : std::nullopt;
}

// Digits of either case pass. The cast matters because std::isxdigit is undefined for a negative
// char, which a byte above 127 is where char is signed.
bool isGuid(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit((unsigned char)c) != 0; });
}

// Depth first: an object is handed to fn before its children, with a null parent at the top level.
// The parent pointer refers into the list being walked, so the list must not change during the
// walk.
void walk(const std::vector<MapObjectSpec>& list, const std::function<void(const MapObjectSpec&, const MapObjectSpec*)>& fn,
          const MapObjectSpec* parent = nullptr) {
    for (const MapObjectSpec& o : list) {
        fn(o, parent);
        walk(o.children, fn, &o);
    }
}

// The template an object of this kind is made from, whose components tell what the kind can do.
// Built-in kinds have none and give null, so callers test the result before asking for a
// component.
const eng::GameObject* protoOf(const std::string& kind) {
    return MapFile::isBuiltInKind(kind) ? nullptr : eng::TemplateRegistry::get(MyUtils::templateKey(kind));
}

bool isTeleporterKind(const std::string& kind) {
    return kind == "Teleporter" || kind == "MyTeleporter" || kind == "TownPortal";
}

// Kinds whose one-shot state is kept by their guid, so that a placed one without it could never
// stay opened, picked, sprung or taught.
bool needsGuid(const std::string& kind) {
    const eng::GameObject* proto = protoOf(kind);
    if (!proto) return false;
    // A puzzle piece keeps where it was put down by its guid.
    if (proto->get<MapKey>() || proto->get<MapDoor>() || proto->get<MapTrap>() || proto->get<PuzzleObject>()) return true;
    // A chest is decided here and never gets as far as the character test. One that is destroyed
    // when opened, or that is a ResChest, does without a guid.
    if (const Chest* c = proto->get<Chest>()) return !proto->get<ResChest>() && !c->bDestroyAfterOpen;
    const Character* ch = proto->get<Character>();
    return ch && ch->type == Character::Type::Teacher;
}

// A missing field counts as false, and in textOf a missing or non-text field counts as empty, so
// the checks below treat "not given" and "given but empty" alike.
bool flagOf(const MapObjectSpec& o, const char* key) { return o.fields.has(key) && o.fields[key].asBool(); }
std::string textOf(const MapObjectSpec& o, const char* key) { return o.fields[key].asString().value_or(""); }

// Placed characters other than the player; run() demands that each of them can be reached.
bool isCharacterKind(const std::string& kind) {
    if (MapFile::isBuiltInKind(kind)) return false;
    const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(kind));
    return proto && proto->get<Character>() && !proto->get<Player>();
}

// What may pass over each cell, as bit flags. Storage runs from the bottom row up, as in the tile
// map, while callers count rows from the top as the map objects do; at() and without() do the
// turning, so nothing else should index pass with a row counted from the top.
struct Grid {
    int w = 0, h = 0;
    std::vector<uint32_t> pass;  // by map cell (bottom row first)
    uint32_t at(int x, int yTop) const {
        // Outside the map there are no flags at all, so the edge acts like a wall for a walker and
        // a boat alike.
        if (x < 0 || yTop < 0 || x >= w || yTop >= h) return 0;
        // With w = 5 and h = 4, the cell x = 2, yTop = 1 lies in stored row 4 - 1 - 1 = 2, at
        // index 2 * 5 + 2 = 12.
        return pass[size_t(h - 1 - yTop) * size_t(w) + size_t(x)];
    }
    // A copy in which the given cells let nothing through, as if something solid stood on them.
    // The original stays as it was, so that the fills with and without the object can be compared.
    // Cells beyond the edge are skipped, since an object may be placed partly outside.
    Grid without(eng::RectI cells) const {
        Grid g = *this;
        for (int y = cells.y; y < cells.y + cells.height; ++y)
            for (int x = cells.x; x < cells.x + cells.width; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h) g.pass[size_t(h - 1 - y) * size_t(w) + size_t(x)] = 0;
        return g;
    }
};

// Lets a real tile map work out the flags from the map's layers, so the check follows the same
// passability as the engine's tile map. The flags are copied out because the tile map belongs to
// the temporary holder object.
Grid gridOf(const MapFile& m) {
    auto holder = eng::GameObject::makeDetached("Check");
    auto& map = holder->add<eng::TileMap>();
    m.fillTileMap(map);
    Grid g{m.width, m.height, {}};
    g.pass.resize(size_t(m.width) * size_t(m.height));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) g.pass[size_t(y) * size_t(m.width) + size_t(x)] = map.passAt({x, y});
    return g;
}

// Cells reachable (top-left counting, as an index yTop * w + x) on foot, and by boat from boats
// reached on foot.
std::vector<char> reachable(const Grid& g, const std::vector<eng::Vec2i>& starts, const std::vector<eng::Vec2i>& boats) {
    // Two marks per cell, since a cell may be visited once on foot and once afloat. Sharing one
    // mark would let a boat's visit to a cell that allows both stop a walker from going on there.
    std::vector<char> foot(size_t(g.w) * size_t(g.h), 0), water(foot.size(), 0);
    std::deque<std::pair<eng::Vec2i, bool>> q;  // cell, afloat
    auto idx = [&](eng::Vec2i c) { return size_t(c.y) * size_t(g.w) + size_t(c.x); };
    // The one gate into the queue: it refuses cells off the map, cells whose flags do not suit the
    // way of travel, and cells already seen that way. Because a cell is marked when queued, it
    // enters at most once per way and the loop must end.
    auto push = [&](eng::Vec2i c, bool afloat) {
        if (c.x < 0 || c.y < 0 || c.x >= g.w || c.y >= g.h) return;
        uint32_t p = g.at(c.x, c.y);
        if (afloat ? !(p & eng::PassBoat) : !(p & eng::PassWalk)) return;
        std::vector<char>& seen = afloat ? water : foot;
        if (seen[idx(c)]) return;
        seen[idx(c)] = 1;
        q.push_back({c, afloat});
    };
    // A start on a cell that cannot be walked on is dropped by push, so such an arrival spot opens
    // nothing.
    for (eng::Vec2i s : starts) push(s, false);
    std::set<std::pair<int, int>> boatCells;
    for (eng::Vec2i b : boats) boatCells.insert({b.x, b.y});
    bool boatReached = false;
    while (!q.empty()) {
        auto [c, afloat] = q.front();
        q.pop_front();
        const eng::Vec2i n[4] = {{c.x + 1, c.y}, {c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}};
        if (!afloat) {
            // A boat is boarded from the cell beside it, so its own cell need not be walkable. The
            // flag keeps the launching to a single time.
            for (eng::Vec2i d : n)
                if (!boatReached && boatCells.count({d.x, d.y})) {
                    boatReached = true;
                    for (eng::Vec2i b : boats) push(b, true);
                }
        }
        // A walker spreads to walkable neighbours only; a boat tries each neighbour both as water
        // and as land. A fill can therefore cross a lake and go on walking from the far shore.
        for (eng::Vec2i d : n) {
            push(d, afloat);
            if (afloat) push(d, false);  // landing on a shore
        }
    }
    // Cells seen only from a boat are not part of the answer: an object counts as reached when one
    // can stand by it.
    return foot;
}
}  // namespace

std::vector<std::string> MapCheck::run(const std::string& assetsDir, const std::vector<std::string>& files) {
    std::vector<std::string> problems;
    const fs::path root(assetsDir);
    std::vector<std::string> errors;
    auto tileJson = readJson(root / "Maps" / "tileset.json");
    // Without a tile set no map can be parsed, so this is the single problem reported. Faults
    // inside a tile set that does parse are listed and the run goes on.
    if (!tileJson) return {"Maps/tileset.json: missing or does not parse"};
    eng::TileSet tiles = eng::TileSet::fromJson(*tileJson, &errors);
    for (auto& e : errors) problems.push_back("Maps/tileset.json: " + e);

    // If the quest file cannot be read the set stays empty, and each non-empty quest id in the
    // maps is then reported as unknown.
    std::set<std::string> quests;
    if (auto q = readJson(root / "Data" / "quests_data.json"))
        for (auto& k : q->keys()) quests.insert(k);
    // A language file that cannot be read becomes an empty table, so the missing file shows up as
    // missing texts in that language.
    std::vector<std::pair<std::string, eng::Json>> langs;
    for (const char* l : {"en", "zh-TW"})
        langs.push_back({l, readJson(root / "Localization" / (std::string(l) + ".json")).value_or(eng::Json::object())});

    // Every map file of the tree, by scene; the ones reported on.
    std::map<std::string, MapFile> maps;
    std::vector<fs::path> all;
    if (fs::is_directory(root / "Maps"))
        for (auto& e : fs::directory_iterator(root / "Maps"))
            if (e.path().extension() == ".json" && e.path().filename() != "tileset.json") all.push_back(e.path());
    std::vector<fs::path> wanted;
    for (const std::string& f : files) wanted.push_back(fs::path(f));
    // Named files outside the Maps folder join the full list, so they take part in the guid and
    // target checks as well. Paths are compared as spelled; a second spelling of the same file is
    // read again but ends in the same entry, as byFile goes by file name.
    for (const fs::path& p : wanted)
        if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
    // Directory order is unspecified. Where two files give the same scene or file name the later
    // one replaces the earlier, and sorting makes that the same on every run.
    std::sort(all.begin(), all.end());
    if (wanted.empty()) wanted = all;
    std::set<std::string> report;
    std::map<std::string, MapFile> byFile;
    for (const fs::path& p : all) {
        auto text = readAll(p);
        std::string name = p.filename().string();
        // An unreadable file still gets an empty entry with its one error, so it is reported by
        // the same route as parse errors.
        MapFile m = text ? MapFile::parse(name, *text, tiles) : MapFile{};
        if (!text) m.errors.push_back(name + ": cannot be read");
        if (std::find(wanted.begin(), wanted.end(), p) != wanted.end()) report.insert(name);
        // The copy into maps has to come before the move below, which empties m.
        if (!m.scene.empty()) maps[m.scene] = m;
        byFile[name] = std::move(m);
    }

    // The guids of every placed key, which the doors name.
    std::set<std::string> keyGuids;
    // This must be complete before the first door is looked at, since a door may name a key placed
    // in another map. A key without a guid adds an empty text, which matches no door because an
    // empty pairKeyGuid is caught first.
    for (auto& [file, mf] : byFile)
        walk(mf.objects, [&](const MapObjectSpec& o, const MapObjectSpec*) {
            const eng::GameObject* proto = protoOf(o.kind);
            if (proto && proto->get<MapKey>()) keyGuids.insert(textOf(o, "guid"));
        });

    // From a guid to its first user, written as file: "object". The part before the first colon is
    // cut out again below to learn which file that was, so the form of this text matters.
    std::map<std::string, std::string> guidOwner;
    for (auto& [name, m] : byFile) {
        const bool mine = report.count(name) > 0;
        // Problems of maps that were not asked for are dropped here instead of skipping those
        // maps, because their guids must still be recorded.
        auto fail = [&](const std::string& line) {
            if (mine) problems.push_back(line);
        };
        for (auto& e : m.errors) fail(e);
        // Teleporters find their target by scene name, and the file name has to agree with it:
        // scene "Harbor" belongs in Harbor.json.
        if (!m.scene.empty() && m.scene + ".json" != name) fail(name + ": the scene is named \"" + m.scene + "\"");
        if (m.controllerFields.has("zone")) {
            std::string z = m.controllerFields["zone"].asString().value_or("");
            // The lookup gives Unknown for a name it does not know, so the word "Unknown" itself,
            // spelled exactly so, is let through first.
            if (z != "Unknown" && enum_support::fromNameIgnoreCase<MapZoneType>(z) == MapZoneType::Unknown)
                fail(name + ": unknown zone \"" + z + "\"");
        }
        Grid grid = gridOf(m);
        // Gathered in a walk of its own, because a reference may name an object that comes later
        // in the list.
        std::set<std::string> names;
        walk(m.objects, [&](const MapObjectSpec& o, const MapObjectSpec*) { names.insert(o.name); });
        std::vector<eng::Vec2i> starts, boats;
        walk(m.objects, [&](const MapObjectSpec& o, const MapObjectSpec* parent) {
            std::string at = name + ": object \"" + o.name + "\"";
            const eng::RectI& c = o.cells;
            // The far edge is exclusive: on a map 40 wide, an object at x = 39 with width 1 ends
            // at 40 and fits, while width 2 ends at 41 and fails. The other checks still run for
            // such an object.
            if (c.x < 0 || c.y < 0 || c.x + c.width > m.width || c.y + c.height > m.height) fail(at + ": outside the map");
            if (o.kind == "StandPoint" || isTeleporterKind(o.kind) || (o.name == "ExitSpot" && parent)) {
                if (!(grid.at(c.x, c.y) & eng::PassWalk)) fail(at + ": stands on a cell one cannot walk on");
                if (o.kind == "StandPoint" || o.name == "ExitSpot") starts.push_back({c.x, c.y});
            }
            if (o.kind == "Boat") boats.push_back({c.x, c.y});
            if (o.fields.has("guid")) {
                std::string g = o.fields["guid"].asString().value_or("");
                if (!isGuid(g)) fail(at + ": the guid is not 32 hexadecimal digits");
                else if (auto it = guidOwner.find(g); it != guidOwner.end()) {
                    // Goes round fail() because a clash concerns two files. If only a.json is
                    // asked for and b.json repeats one of its guids, the clash turns up while
                    // b.json is walked; the owner text begins with a.json, so it is still
                    // reported.
                    if (mine || report.count(it->second.substr(0, it->second.find(':'))))
                        problems.push_back(at + ": the guid is used again (first by " + it->second + ")");
                } else {
                    guidOwner[g] = name + ": \"" + o.name + "\"";
                }
            }
            for (const std::string& k : o.fields.keys()) {
                std::string v = o.fields[k].asString().value_or("");
                // An empty id means that no quest is set and passes.
                bool questField = k == "questId" || k == "reqQuestId" || k == "revealQuestId" || k == "solveQuestId" ||
                                  k == "disappearQuestId";
                if (questField && !v.empty() && !quests.count(v)) fail(at + ": unknown quest \"" + v + "\"");
                // The length test leaves out a field called just "Key". For a field textKey
                // holding "S_Hello", each language must have an entry "Character/S_Hello".
                if (k.size() > 3 && k.ends_with("Key") && v.starts_with("S_"))
                    for (auto& [lang, table] : langs)
                        if (!table.has("Character/" + v)) fail(at + ": the text Character/" + v + " is missing in " + lang);
            }
            // A random maze is reset for every job: a way out of it other than its own exit would
            // lose the job's way back to its entrance.
            if (m.controllerFields["zone"].asString().value_or("") == "Random_Maze" &&
                o.fields["sceneMessage"].asString().value_or("") == "doTeleport")
                fail(at + ": a teleport question in a random maze");
            if (o.kind == "Area") {
                std::string t = o.fields["type"].asString().value_or("");
                if (enum_support::fromNameIgnoreCase<MapAreaType>(t) == MapAreaType::Unknown)
                    fail(at + ": unknown area \"" + t + "\"");
            }
            // References are looked up in this map alone, children included.
            for (auto& [field, target] : o.refs)
                if (!names.count(target)) fail(at + ": " + field + " refers to a missing object \"" + target + "\"");
            if (needsGuid(o.kind) && textOf(o, "guid").empty()) fail(at + ": a " + o.kind + " needs a guid");
            if (const eng::GameObject* proto = protoOf(o.kind)) {
                if (proto->get<MapDoor>()) {
                    const std::string key = textOf(o, "pairKeyGuid");
                    if (key.empty()) fail(at + ": a door needs the guid of its key (pairKeyGuid)");
                    else if (!keyGuids.count(key)) fail(at + ": the door's key \"" + key + "\" is placed nowhere");
                }
                if (proto->get<MapTrigger>()) {
                    if (flagOf(o, "bTriggerSolveQuest") && textOf(o, "solveQuestId").empty())
                        fail(at + ": a trigger that solves a quest needs its solveQuestId");
                    if (flagOf(o, "bTriggerCharQuest") && textOf(o, "targetCharName").empty())
                        fail(at + ": a trigger of a character's quest needs its targetCharName");
                    if (flagOf(o, "bGetItem") && textOf(o, "itemSprite").empty())
                        fail(at + ": a trigger that gives an item needs its itemSprite");
                }
            }
            if (o.kind == "MyTeleporter" && flagOf(o, "bShowConfirm")) {
                if (textOf(o, "confirmMsg").empty()) fail(at + ": a confirming teleporter needs its question (confirmMsg)");
                if (m.controllerFields["zone"].asString().value_or("") == "Random_Maze")
                    fail(at + ": a random maze asks no teleport question");
            }
            if (isTeleporterKind(o.kind)) {
                std::string scene = o.fields["targetScene"].asString().value_or("");
                std::string target = o.fields["targetTeleporter"].asString().value_or("");
                // Names derived from the spot's own name, as the teleporter does when it is made.
                if (o.kind == "MyTeleporter" && flagOf(o, "bAutoRenameTargetScene")) scene = MyTeleporter::autoTargetScene(o.name);
                if (o.kind == "MyTeleporter" && flagOf(o, "bAutoRenameTargetTeleporter"))
                    target = MyTeleporter::autoTargetTeleporter(o.name);
                // True for an empty text too, since all_of holds over nothing: an empty or blank
                // scene means a teleport within the same map.
                bool same = std::all_of(scene.begin(), scene.end(), [](char ch) { return std::isspace((unsigned char)ch); });
                // Stays null when the scene has no map file, so that a wrong scene gives one
                // problem and not a second one about the target in it.
                const MapFile* dest = same ? &m : nullptr;
                if (!same) {
                    auto it = maps.find(scene);
                    if (it == maps.end()) fail(at + ": the target scene \"" + scene + "\" has no map file");
                    else dest = &it->second;
                }
                if (dest) {
                    bool found = false;
                    walk(dest->objects, [&](const MapObjectSpec& d, const MapObjectSpec*) { found = found || d.name == target; });
                    if (!found) fail(at + ": the target \"" + target + "\" is not in " + dest->scene);
                }
                // One arrives at the exit spot if the teleporter has one among its direct
                // children, which the walk adds to starts when it visits the child. Otherwise the
                // teleporter's own cell is the arrival spot.
                bool hasExit = std::any_of(o.children.begin(), o.children.end(), [](auto& ch) { return ch.name == "ExitSpot"; });
                if (!hasExit) starts.push_back({c.x, c.y});
            }
        });
        // A map with no objects at all is let off, which is the state in which maptool gen leaves
        // a new layout.
        if (starts.empty() && !m.objects.empty()) fail(name + ": no arrival spot (a stand point or a teleporter)");
        std::vector<char> foot = reachable(grid, starts, boats);
        // An object counts as reached when one can stand on one of its cells or directly beside
        // one, so a chest on a cell that cannot be walked on still passes if a neighbouring cell
        // is open.
        auto reached = [&](const eng::RectI& r) {
            for (int y = r.y - 1; y <= r.y + r.height; ++y)
                for (int x = r.x - 1; x <= r.x + r.width; ++x) {
                    // For a single cell at (3, 2) the loops cover x 2 to 4 and y 1 to 3; the four
                    // corners such as (2, 1) are left out, as movement goes in four directions,
                    // and five cells remain.
                    bool corner = (y < r.y || y >= r.y + r.height) && (x < r.x || x >= r.x + r.width);
                    if (corner || x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
                    if (foot[size_t(y) * size_t(m.width) + size_t(x)]) return true;
                }
            return false;
        };
        walk(m.objects, [&](const MapObjectSpec& o, const MapObjectSpec*) {
            const eng::GameObject* proto = protoOf(o.kind);
            bool must = o.kind == "StandPoint" || isTeleporterKind(o.kind) || (proto && proto->get<Chest>()) ||
                        isCharacterKind(o.kind);
            if (must && !reached(o.cells)) fail(name + ": object \"" + o.name + "\" cannot be reached from the arrival spots");
            // A door or a guarded rock stands across a way: with it in place, part of the map that
            // was open is closed, and a door's own key lies on the near side.
            const bool door = proto && proto->get<MapDoor>();
            const bool guarded = proto && proto->get<MapObstacle>() && flagOf(o, "bAutoDestroy") &&
                                 std::any_of(o.refs.begin(), o.refs.end(), [](const auto& r) { return r.first == "connectedObjArray"; });
            // Anything else solid that stays put (a chest, a sign, an altar, a stone; not a boat)
            // leaves every way open. The home's exit obstacle closes its way on purpose until the
            // tutorial opens it, and a town's sale board stands before the house door until the
            // house is bought.
            const eng::BoxVolume* box = proto ? proto->get<eng::BoxVolume>() : nullptr;
            const bool solid = box && !box->isTrigger && proto->get<MapObject>() && !proto->get<Character>() &&
                               !proto->get<MapObstacle>() && !proto->get<MapVehicle>() && !door && o.kind != "ExitObstacle" &&
                               o.kind != "OnSaleBoard";
            if (!door && !guarded && !solid) return;
            // The same starts and boats with the object's cells blocked. This costs one more fill
            // of the whole map for each object that gets this far.
            const std::vector<char> shut = reachable(grid.without(o.cells), starts, boats);
            const size_t open = size_t(std::count(foot.begin(), foot.end(), 1)), left = size_t(std::count(shut.begin(), shut.end(), 1));
            // The object's own cells are lost in any case and must not count as closed off. With
            // 100 cells open, a one-cell chest in a field leaves 99, and 99 + 1 is not below 100;
            // in a corridor with 10 cells behind it, 89 are left, and 90 is below 100, so it
            // closes a way.
            const size_t own = size_t(o.cells.width * o.cells.height);
            if (solid) {
                if (left + own < open) fail(name + ": object \"" + o.name + "\" stands across a way and closes it");
                return;
            }
            // The reverse test for doors and guarded rocks: 99 + 1 reaches 100, so nothing was cut
            // off and the object is pointless there, while 89 + 1 does not, and it does guard
            // something.
            if (left + own >= open) fail(name + ": object \"" + o.name + "\" closes no way: nothing lies behind it");
            if (!door) return;
            // Looks at keys in this map only. A key placed in another map has been matched through
            // keyGuids already, and the fill says nothing about the way to it.
            walk(m.objects, [&](const MapObjectSpec& k, const MapObjectSpec*) {
                const eng::GameObject* kp = protoOf(k.kind);
                if (!kp || !kp->get<MapKey>() || textOf(k, "guid") != textOf(o, "pairKeyGuid")) return;
                if (!shut[size_t(k.cells.y) * size_t(m.width) + size_t(k.cells.x)])
                    fail(name + ": object \"" + o.name + "\" locks its own key \"" + k.name + "\" behind it");
            });
        });
        // An altar stays hidden until something reveals it.
        walk(m.objects, [&](const MapObjectSpec& o, const MapObjectSpec*) {
            const eng::GameObject* proto = protoOf(o.kind);
            if (!proto || !proto->get<MapAltar>()) return;
            bool revealed = false;
            // An altar may be named by a reference of another object or by a plain revealObjId
            // field. Either is enough, and both are compared by object name within this map.
            walk(m.objects, [&](const MapObjectSpec& r, const MapObjectSpec*) {
                for (const auto& [field, target] : r.refs)
                    revealed = revealed || ((field == "connectedObjects" || field == "revealObject") && target == o.name);
                revealed = revealed || textOf(r, "revealObjId") == o.name;
            });
            if (!revealed) fail(name + ": object \"" + o.name + "\" is an altar that nothing reveals");
        });
    }
    return problems;
}
