/*
 * Turns the JSON text of a scene's map into a checked description, and that into live objects.
 * load fetches the text and hands it to parse, which notes problems and carries on with defaults;
 * build then fills a tile map, creates the objects under layers held inactive, and ties references
 * by name in a second pass. load and fillTileMap share one static tile set, so a legend character
 * means the same tile when it is checked and when it is placed. Rows count downwards in the file
 * but upwards in the world, and cellCentre and fillTileMap both make that flip.
 */
#include "content/maps/MapFile.hpp"

#include "content/maps/PropFields.hpp"

#include <algorithm>

#include "engine/physics/volume.hpp"
#include "engine/platform/log.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/town/CityView.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/MyTeleporter.hpp"
#include "game/world/Player.hpp"

namespace {
// These names must match the comparisons in buildObject. StandPoint and Spot have no branch there
// and become bare named positions, as would a new name added here alone. A name listed here wins
// over a template of the same name, since buildObject tests for built-in kinds first.
constexpr std::string_view kBuiltIn[] = {"StandPoint", "Spot", "Teleporter", "MyTeleporter", "Area", "SpawnBounds", "Volume"};

// The match is exact, so "Ground" gives nothing; parse then reports the layer and leaves its kind
// at the default, Ground.
std::optional<eng::TileMap::Layer::Kind> layerKind(std::string_view s) {
    using K = eng::TileMap::Layer;
    if (s == "ground") return K::Ground;
    if (s == "overlay") return K::Overlay;
    if (s == "collision") return K::Collision;
    if (s == "fog") return K::Fog;
    return std::nullopt;
}

// Fills one spec and its children, adding a line to errors for each problem but never giving up. A
// faulty object therefore still reaches the list, and build has to cope with it: buildObject
// returns null for an unknown kind, for example.
void parseObject(const eng::Json& o, const std::string& where, MapObjectSpec& out, std::vector<std::string>& errors) {
    out.kind = o["kind"].asString().value_or("");
    out.name = o["name"].asString().value_or("");
    // A missing key keeps the default "object"; a key that holds no string becomes "" and is
    // reported below.
    if (o.has("layer")) out.layer = o["layer"].asString().value_or("");
    std::string at = where + ": object \"" + out.name + "\"";
    if (out.name.empty()) errors.push_back(where + ": an object without a name");
    if (out.kind.empty()) errors.push_back(at + ": no kind");
    else if (!MapFile::isKnownKind(out.kind)) errors.push_back(at + ": unknown kind \"" + out.kind + "\"");
    if (out.layer != "object" && out.layer != "character" && out.layer != "enemy")
        errors.push_back(at + ": unknown scene layer \"" + out.layer + "\"");
    const eng::Json& cell = o["cell"];
    const eng::Json& rect = o["rect"];
    // A cell counts only as two whole numbers: [3, 4] becomes {3, 4, 1, 1}, while [2.5, 4] falls
    // through to the rect test. A valid cell wins if both are given. With neither, the spec keeps
    // its default of one cell at (0, 0).
    if (cell.isArray() && cell.size() == 2 && cell.at(0).kind() == eng::Json::Kind::Int && cell.at(1).kind() == eng::Json::Kind::Int) {
        out.cells = {cell.at(0).asInt(), cell.at(1).asInt(), 1, 1};
    } else if (rect.isArray() && rect.size() == 4) {
        out.cells = {rect.at(0).asInt(), rect.at(1).asInt(), rect.at(2).asInt(), rect.at(3).asInt()};
        out.hasRect = true;
        if (out.cells.width < 1 || out.cells.height < 1) errors.push_back(at + ": an empty rectangle");
    } else {
        errors.push_back(at + ": needs a \"cell\" [x, y] or a \"rect\" [x, y, w, h]");
    }
    // Without a usable "fields" the spec keeps its empty object, so applyFields can query it
    // without a check of its own.
    if (o.has("fields")) {
        if (o["fields"].isObject()) out.fields = o["fields"];
        else errors.push_back(at + ": \"fields\" is not an object");
    }
    // A list turns into repeated pairs under one field: "objects": ["A", "B"] gives {objects, A}
    // and {objects, B}. build applies them in this order, so the order in the file is the order in
    // the component's list.
    const eng::Json& refs = o["refs"];
    for (const std::string& k : refs.keys()) {
        // A list field takes an array of names, one reference each.
        if (refs[k].isArray())
            for (size_t i = 0; i < refs[k].size(); ++i) out.refs.push_back({k, refs[k].at(i).asString().value_or("")});
        else
            out.refs.push_back({k, refs[k].asString().value_or("")});
    }
    const eng::Json& ch = o["children"];
    for (size_t i = 0; i < ch.size(); ++i) {
        MapObjectSpec c;
        // The child gets the file's prefix, not the parent's, so its messages name the file and
        // the child alone.
        parseObject(ch.at(i), where, c, errors);
        out.children.push_back(std::move(c));
    }
}
}  // namespace

bool MapFile::isBuiltInKind(std::string_view kind) {
    return std::find(std::begin(kBuiltIn), std::end(kBuiltIn), kind) != std::end(kBuiltIn);
}

// The answer depends on the templates registered at the time, so they must be registered before a
// map is parsed or its objects are reported as unknown.
bool MapFile::isKnownKind(std::string_view kind) {
    return isBuiltInKind(kind) || eng::TemplateRegistry::has(MyUtils::templateKey(kind));
}

// Two things end the parse early: text that is not JSON and a top level that is not an object.
// Anything else adds a line to errors and goes on, so the caller must look at errors to learn
// whether the map was sound.
MapFile MapFile::parse(std::string_view fileName, std::string_view text, const eng::TileSet& tiles) {
    MapFile m;
    m.file = std::string(fileName);
    std::string error;
    auto parsed = eng::Json::parse(text, &error);
    if (!parsed || !parsed->isObject()) {
        // error is filled by the parser; text that parses to, say, an array has no such message
        // and gets "not an object".
        m.errors.push_back(m.file + ": does not parse: " + (parsed ? std::string("not an object") : error));
        return m;
    }
    const eng::Json& j = *parsed;
    m.scene = j["scene"].asString().value_or("");
    if (m.scene.empty()) m.errors.push_back(m.file + ": no scene name");
    m.controllerKind = j["controller"]["kind"].asString().value_or("");
    if (m.controllerKind.empty()) m.errors.push_back(m.file + ": no controller kind");
    if (j["controller"]["fields"].isObject()) m.controllerFields = j["controller"]["fields"];
    const eng::Json& size = j["size"];
    m.width = size.at(0).asInt();
    m.height = size.at(1).asInt();
    // A bad size becomes 0 by 0. Each layer that has rows is then reported for its row count as
    // well, and fillTileMap writes no cells.
    if (m.width <= 0 || m.height <= 0 || m.width > 4096 || m.height > 4096) {
        m.errors.push_back(m.file + ": the size must be two whole numbers from 1 to 4096");
        m.width = m.height = 0;
    }
    // The default of 0.32 stands when the key is missing or the value is refused, so cellSize
    // stays positive for the position sums below.
    if (j.has("cellSize")) {
        double c = j["cellSize"].asDouble();
        if (c > 0) m.cellSize = float(c);
        else m.errors.push_back(m.file + ": the cell size must be a positive real");
    }
    const eng::Json& layers = j["layers"];
    for (size_t i = 0; i < layers.size(); ++i) {
        const eng::Json& l = layers.at(i);
        MapLayerSpec spec;
        spec.name = l["name"].asString().value_or("");
        std::string where = m.file + ": layer \"" + spec.name + "\"";
        // An unnamed layer is given by its index from 0, while rows and columns in the messages
        // below count from 1.
        if (spec.name.empty()) m.errors.push_back(m.file + ": layer " + std::to_string(i) + " has no name");
        auto kind = layerKind(l["kind"].asString().value_or(""));
        if (!kind) m.errors.push_back(where + ": unknown layer kind");
        else spec.kind = *kind;
        spec.order = l["order"].asInt();
        const eng::Json& rows = l["rows"];
        // Wrong row counts and lengths are reported but the rows are kept as they are; fillTileMap
        // cuts them to the map's size.
        if (int(rows.size()) != m.height) m.errors.push_back(where + ": " + std::to_string(rows.size()) + " rows, not " + std::to_string(m.height));
        for (size_t r = 0; r < rows.size(); ++r) {
            std::string row = rows.at(r).asString().value_or("");
            std::string at = where + " row " + std::to_string(r + 1);
            if (int(row.size()) != m.width)
                m.errors.push_back(at + ": " + std::to_string(row.size()) + " cells, not " + std::to_string(m.width));
            // idOfLegend gives 0 for a character the set does not know. Such a cell is blanked
            // after it is reported, so the rest of the row is still used and the stored rows hold
            // known legends and spaces.
            for (size_t c = 0; c < row.size(); ++c)
                if (row[c] != ' ' && !tiles.idOfLegend(row[c])) {
                    m.errors.push_back(at + ": unknown tile '" + std::string(1, row[c]) + "' at column " + std::to_string(c + 1));
                    row[c] = ' ';
                }
            spec.rows.push_back(std::move(row));
        }
        m.layers.push_back(std::move(spec));
    }
    const eng::Json& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        MapObjectSpec o;
        parseObject(objects.at(i), m.file, o, m.errors);
        m.objects.push_back(std::move(o));
    }
    return m;
}

// The first call loads the set and later calls return the same one. A failed load is kept too, as
// an empty set: it is not tried again, and every tile character in a map is then reported as
// unknown.
const std::shared_ptr<const eng::TileSet>& MapFile::tileset() {
    static std::shared_ptr<const eng::TileSet> set;
    if (!set) {
        std::vector<std::string> errors;
        const std::string* text = eng::Resources::text("Maps/tileset");
        auto parsed = text ? eng::Json::parse(*text) : std::nullopt;
        if (!parsed) errors.push_back("Maps/tileset.json: missing or does not parse");
        // fromJson adds its own lines to errors, so faults in single tiles are logged along with a
        // missing file while the set is still used.
        set = std::make_shared<eng::TileSet>(parsed ? eng::TileSet::fromJson(*parsed, &errors) : eng::TileSet{});
        for (const std::string& e : errors) eng::Log::error("Maps/tileset.json: " + e);
    }
    return set;
}

// Gives nothing only when the text cannot be read. A map with errors is logged and returned all
// the same, with the lines still in errors, so having a value does not mean the file was sound.
// The ".json" is added for the messages; the lookup goes without it.
std::optional<MapFile> MapFile::load(std::string_view sceneName) {
    std::string path = "Maps/" + std::string(sceneName);
    const std::string* text = eng::Resources::text(path);
    if (!text) {
        eng::Log::error("cannot read the map file " + path + ".json");
        return std::nullopt;
    }
    MapFile m = parse(path + ".json", *text, *tileset());
    for (const std::string& e : m.errors) eng::Log::error(e);
    return m;
}

// With height 10 and cells of 0.32, cell (0, 0) has its centre at (0.16, 3.04) and cell (2, 9) at
// (0.8, 0.16). The height must be set first, since it turns the row count round.
eng::Vec2 MapFile::cellCentre(int x, int yFromTop) const {
    return {(float(x) + 0.5f) * cellSize, (float(height - 1 - yFromTop) + 0.5f) * cellSize};
}

// The midpoint between the centres of the two corner cells. With height 10 and cells of 0.32, the
// rect [2, 1, 3, 2] has corner cells (2, 1) and (4, 2) and so its centre at (1.12, 2.56). One cell
// gives its own centre.
eng::Vec2 MapFile::rectCentre(const eng::RectI& r) const {
    eng::Vec2 a = cellCentre(r.x, r.y), b = cellCentre(r.x + r.width - 1, r.y + r.height - 1);
    return (a + b) * 0.5f;
}

// Old layers are cleared first, so a map that is filled again does not keep them. Legends are
// looked up in the shared set, not in the one given to parse, so a file parsed against another set
// may come out with different tiles.
void MapFile::fillTileMap(eng::TileMap& map) const {
    const auto& set = tileset();
    map.tileset = set;
    map.cellSize = {cellSize, cellSize};
    map.layers.clear();
    map.resize(width, height);
    for (const MapLayerSpec& l : layers) {
        int li = map.addLayer(l.name, l.kind, l.order);
        // Both limits are needed because parse keeps rows of the wrong size: surplus cells are
        // dropped and missing ones are not written. With height 10, the first row goes to y = 9
        // and the tenth to y = 0.
        for (size_t r = 0; r < l.rows.size() && int(r) < height; ++r)
            for (size_t c = 0; c < l.rows[r].size() && int(c) < width; ++c)
                map.setTile(li, int(c), height - 1 - int(r), set->idOfLegend(l.rows[r][c]));
    }
    // Comes last, so that it sees all the layers and cells written above.
    map.saveStateToData();
}

namespace {
// What a character does for its quests, fights and death, as the map sets it up.
void applyCharacterRole(const eng::Json& f, Character& c) {
    // These helpers leave the character's present value alone when the key is missing, so a
    // template's settings hold unless the map overrides them. text also keeps the old value if the
    // key holds something other than a string.
    auto text = [&](const char* k, std::string& out) {
        if (f.has(k)) out = f[k].asString().value_or(out);
    };
    auto flag = [&](const char* k, bool& out) {
        if (f.has(k)) out = f[k].asBool();
    };
    auto number = [&](const char* k, int& out) {
        if (f.has(k)) out = f[k].asInt();
    };
    number("basicFeeling", c.basicFeeling);
    flag("bEnemy", c.bEnemy);
    flag("bFightPlayer", c.bFightPlayer);
    flag("bResponsePlayer", c.bResponsePlayer);
    flag("bMoveRandom", c.bMoveRandom);
    flag("bHaveQuest", c.bHaveQuest);
    text("questId", c.questId);
    flag("bSpeakThanks", c.bSpeakThanks);
    text("questUncompletedMsg", c.questUncompletedMsg);
    text("moveQuestId", c.moveQuestId);
    if (f.has("moveQuestState"))
        c.moveQuestState = enum_support::fromNameIgnoreCase<Quest::State>(f["moveQuestState"].asString().value_or(""));
    // The two parts of an offset may be of different JSON kinds: in [1, 0.5] the first is read as
    // an int and converted, the second as a float.
    auto real = [](const eng::Json& v) { return v.kind() == eng::Json::Kind::Int ? float(v.asInt()) : v.asFloat(); };
    if (f.has("moveOffset")) c.moveOffset = {real(f["moveOffset"].at(0)), real(f["moveOffset"].at(1))};
    flag("bMoveFadeOut", c.bMoveFadeOut);
    flag("bRequestable", c.bRequestable);
    text("requestHelpQuestId", c.requestHelpQuestId);
    text("onDeadQuestId", c.onDeadQuestId);
    flag("bHaveTreasure", c.bHaveTreasure);
    number("treasureMoney", c.treasureMoney);
    number("treasureGem", c.treasureGem);
    number("treasureMaterials", c.treasureMaterials);
    number("treasureItems", c.treasureItems);
}

// Divides the references between two passes: the general one in build skips these fields and
// resolveDeathRefs takes only them. A third list would need a case in both functions, since
// resolveDeathRefs treats any name but the first as the reveal list.
bool isDeathList(const std::string& field) {
    return field == "removeObjectsWhenDead" || field == "revealObjectsWhenDead";
}

// Characters' lists of the objects their death removes or reveals, by the objects' names
// (several separated by commas), once every object of the map exists.
template <class Lookup>
void resolveDeathRefs(const MapObjectSpec& s, Character& c, const Lookup& byName) {
    for (const auto& [field, names] : s.refs) {
        if (!isDeathList(field)) continue;
        auto& list = field == "removeObjectsWhenDead" ? c.removeObjectsWhenDead : c.revealObjectsWhenDead;
        size_t b = 0;
        // The test allows b == size, where substr gives an empty name, so an empty string or a
        // trailing comma ends the loop cleanly. "A,,B" gives A, an empty name that is skipped, and
        // B. Spaces are not trimmed: "A, B" looks for " B".
        while (b <= names.size()) {
            size_t e = names.find(',', b);
            if (e == std::string::npos) e = names.size();
            std::string name = names.substr(b, e - b);
            if (!name.empty()) {
                if (eng::GameObject* o = byName(name))
                    list.emplace_back(o);
                else
                    eng::Log::warning("object \"" + s.name + "\": " + field + " refers to a missing object \"" + name + "\"");
            }
            b = e + 1;
        }
    }
}

// Each block asks for one component and does nothing if the object lacks it, so one object can
// pass through several blocks. prop_fields::apply comes last, and where both handle a key, its
// value stands.
void applyFields(const MapObjectSpec& s, eng::GameObject& g, BaseScene& scene) {
    const eng::Json& f = s.fields;
    // A named message to the scene's controller when the object is used (a puzzle question, a
    // teleport question).
    if (auto* o = g.get<MapObject>(); o && f.has("sceneMessage")) {
        // A "targetMethodName" or "bHandleSendMessage" in the same fields overrides these in
        // prop_fields::apply, and a "targetObject" reference later replaces the scene as the
        // target.
        o->bHandleSendMessage = true;
        o->targetObject = &scene.gameObject();
        o->targetMethodName = f["sceneMessage"].asString().value_or("");
        o->targetMethodParam = f["sceneMessageParam"].asString().value_or("");
    }
    // There is no has test here, so a missing key clears the target even if a template had set
    // one.
    if (auto* t = g.get<eng::TeleporterBase>()) {
        t->targetScene = f["targetScene"].asString().value_or("");
        t->targetTeleporter = f["targetTeleporter"].asString().value_or("");
    }
    if (auto* a = g.get<MapArea>()) a->type = enum_support::fromNameIgnoreCase<MapArea::Type>(f["type"].asString().value_or(""));
    if (auto* o = g.get<MapObject>(); o && f.has("guid")) o->guid = f["guid"].asString().value_or("");
    // Hidden until something reveals it (a quest, a character's death).
    if (f.has("active") && !f["active"].asBool()) g.setActive(false);
    // The three rewards are written even when their keys are missing, so amounts set in a template
    // do not survive; appearChance keeps its value.
    if (auto* c = g.get<Chest>()) {
        c->rewardMoney = f["rewardMoney"].asInt();
        c->rewardGem = f["rewardGem"].asInt();
        c->rewardMaterial = f["rewardMaterial"].asInt();
        if (f.has("appearChance")) c->appearChance = f["appearChance"].asInt();
    }
    if (auto* c = g.get<Character>()) {
        if (f.has("nameKey")) c->nameKey = f["nameKey"].asString().value_or("");
        if (f.has("gender")) c->gender = enum_support::fromNameIgnoreCase<Character::Gender>(f["gender"].asString().value_or(""));
        if (f.has("displayMessage")) c->displayMessage = f["displayMessage"].asString().value_or("");
        if (f.has("type")) c->type = enum_support::fromNameIgnoreCase<Character::Type>(f["type"].asString().value_or(""));
        if (f.has("level")) c->level = f["level"].asInt();
        if (f.has("param")) c->targetMethodParam = f["param"].asString().value_or("");
        applyCharacterRole(f, *c);
    }
    if (auto* sp = g.get<MapEnemySpawnPoint>(); sp && f.has("chance")) sp->chanceNum = f["chance"].asInt();
    // The view is switched on after its type is in, and only if the map names a type; otherwise it
    // stays as the template left it.
    if (auto* cv = g.get<CityView>(); cv && f.has("cityType")) {
        cv->cityType = enum_support::fromNameIgnoreCase<MapZone::Type>(f["cityType"].asString().value_or(""));
        cv->setEnabled(true);
    }
    prop_fields::apply(f, g);
}

using Built = std::vector<std::pair<const MapObjectSpec*, eng::GameObject*>>;

// Creates one object and, through recursion, its children. Each parent enters built before its
// children, so a search by name runs in file order, depth first. built points into the map's own
// specs, so those must not move or change until build is done. An unknown kind returns before the
// loop over children, so its whole branch is left out.
eng::GameObject* buildObject(const MapFile& m, const MapObjectSpec& s, eng::Transform* parent, Built& built,
                             BaseScene& scene) {
    eng::GameObject* g = nullptr;
    if (MapFile::isBuiltInKind(s.kind)) {
        g = eng::create(s.name, parent);
        if (s.kind == "Teleporter" || s.kind == "Area" || s.kind == "SpawnBounds" || s.kind == "Volume") {
            auto& v = g->add<eng::BoxVolume>();
            // A 3 by 2 rect with cells of 0.32 gives a box of 0.96 by 0.64. Teleporters and areas
            // are triggers, spawn bounds and plain volumes are not.
            v.size = {float(s.cells.width) * m.cellSize, float(s.cells.height) * m.cellSize, 1};
            v.isTrigger = s.kind == "Teleporter" || s.kind == "Area";
        }
        if (s.kind == "Teleporter") g->add<eng::TeleporterBase>();
        if (s.kind == "Area") g->add<MapArea>();
        if (s.kind == "SpawnBounds") g->add<MapEnemySpawnPoint>();
        if (s.kind == "MyTeleporter") {
            // The spot keeps the name; its child "Area" is the volume with the teleporter, as a
            // teleporter of the same scene looks its partner up.
            eng::GameObject* area = eng::create("Area", &g->transform());
            auto& v = area->add<eng::BoxVolume>();
            v.size = {float(s.cells.width) * m.cellSize, float(s.cells.height) * m.cellSize, 1};
            v.isTrigger = true;
            area->add<MyTeleporter>();
        }
    } else if (const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(s.kind))) {
        g = eng::instantiate(*proto, parent);
        // The copy takes the map's name, since references find objects by it.
        g->setName(s.name);
    } else {
        return nullptr;
    }
    // This is a world position worked out from map cells, so a child's cell also counts from the
    // map's corner and not from its parent.
    eng::Vec2 pos = m.rectCentre(s.cells);
    g->transform().setPosition({pos.x, pos.y, 0});
    // The "Area" child of a MyTeleporter must exist by now, because prop_fields::apply looks for
    // it to pass the fields on.
    applyFields(s, *g, scene);
    built.push_back({&s, g});
    for (const MapObjectSpec& c : s.children) buildObject(m, c, &g->transform(), built, scene);
    return g;
}
}  // namespace

// Works in a fixed order: tiles, objects, references, death lists, then the layers are released.
// The returned map is a component of the new "TileMap" object, so the caller does not own it.
eng::TileMap* MapFile::build(BaseScene& target) const {
    eng::GameObject* mapObj = eng::create("TileMap");
    auto& map = mapObj->add<eng::TileMap>();
    fillTileMap(map);
    map.rebuild();
    // The objects come alive only once their set-up and references are in: a layer is held
    // inactive while it is filled.
    std::vector<std::pair<eng::GameObject*, bool>> held;
    for (eng::Transform* l : {target.objectLayer.get(), target.characterLayer.get(), target.enemyLayer.get()})
        if (l) {
            // The earlier state is kept so that a layer the scene had switched off is not switched
            // on at the end.
            held.push_back({&l->gameObject(), l->gameObject().activeSelf()});
            l->gameObject().setActive(false);
        }
    Built built;
    for (const MapObjectSpec& s : objects) {
        // Any other layer name, including one parse has reported, falls to the object layer.
        eng::Transform* parent = s.layer == "character" ? target.characterLayer.get()
                                 : s.layer == "enemy"   ? target.enemyLayer.get()
                                                        : target.objectLayer.get();
        buildObject(*this, s, parent, built, target);
    }
    // References by name, once every object exists: an object's own part first, else the first
    // object of that name.
    for (auto& [spec, g] : built)
        for (const auto& [field, wanted] : spec->refs) {
            // A character's death lists name several objects: resolved below.
            if (isDeathList(field)) continue;
            eng::Transform* own = g->transform().find(wanted);
            eng::GameObject* t = own ? &own->gameObject() : nullptr;
            // The test on t does two jobs: it skips the search when the object's own part was
            // found, and it stops at the first match.
            for (auto it = built.begin(); !t && it != built.end(); ++it)
                if (it->first->name == wanted) t = it->second;
            // A missing target costs one field: it keeps what it had, and the other references
            // still go in.
            if (!t) {
                eng::Log::warning(file + ": object \"" + spec->name + "\": " + field + " refers to a missing object \"" + wanted + "\"");
                continue;
            }
            // applyRef has no case for this field, so it is set here; on an object that is not a
            // Character it does nothing.
            if (field == "banditSpot") {
                if (auto* c = g->get<Character>()) c->banditSpot = t;
            } else {
                prop_fields::applyRef(*g, field, t);
            }
        }
    // Death lists may also name objects the scene had before the map: what the file did not build
    // is looked up in the scene. The general references above have no such fallback.
    const auto byName = [&built, &target](const std::string& name) -> eng::GameObject* {
        for (auto& [spec, g] : built)
            if (spec->name == name) return g;
        return target.findObject(name);
    };
    for (auto& [spec, g] : built)
        if (Character* c = g->get<Character>(); c && !spec->refs.empty()) resolveDeathRefs(*spec, *c, byName);
    // Objects may start running from here on, so set-up added to build belongs above this line.
    for (auto& [layer, wasActive] : held) layer->setActive(wasActive);
    return &map;
}
