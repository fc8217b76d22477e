// Developer overviews (each writes a header line and one line per entry of the data it looks at)
// and the player's portrait.
// Reached only from developer hooks; they change nothing.
#include <map>
#include <string>

#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/Monster.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/Player.hpp"

namespace {
// Writes static tables, level costs and city stock to the log, and picks the portrait sprite. Most
// of the log methods are one-line calls that choose a table and its fields: tableOf finds the
// table, and dumpTable or dumpByElement prints it under a header. When the tables or the game
// state are not loaded, the header still appears with no entries after it.
void header(const char* name) { GameManager::log(std::string("======================== [") + name + "] ========================"); }

// One line per entry of a static table: its key and the fields asked for, as compact JSON.
void dumpTable(const char* name, const eng::Json& table, std::initializer_list<const char*> fields) {
    header(name);
    for (const std::string& key : table.keys()) {
        const eng::Json& entry = table[key];
        std::string line = key + ":";
        // A field the entry lacks is left out and not printed as null, so asking for "type" and
        // "state" on an entry with only type 1 gives "key: type=1".
        for (const char* f : fields)
            if (entry.has(f)) line += std::string(" ") + f + "=" + entry[f].dump();
        GameManager::log(line);
    }
}

// Returns a reference, so the fallback has to be a static object and not a temporary. An empty
// table has no keys, and the callers' loops simply do nothing.
const eng::Json& tableOf(eng::Json StaticTables::*member) {
    static const eng::Json empty = eng::Json::object();
    const StaticTables* tables = StaticTables::instance();
    return tables ? tables->*member : empty;
}

// Species by their leading element, with its points; equal=true lists only species whose leading
// element is unique (no tie with another element).
void dumpByElement(const char* name, bool equalOnly) {
    header(name);
    // Lines are collected first because species of one element are scattered over the table. The
    // map prints them sorted by element name, and an element that leads no species gets no line.
    std::map<std::string, std::string> lines;
    const eng::Json& table = tableOf(&StaticTables::monsterBasicDatas);
    for (const std::string& key : table.keys()) {
        const eng::Json& el = table[key]["element"];
        // Without any points there is no leading element, and at(best) would have nothing to read.
        if (el.size() == 0) continue;
        size_t best = 0;
        // Counts the later elements that equal the current best, and starts over when a higher one
        // is found. Points 2, 2, 5, 1 end with best = 2 and tie = 0; points 3, 5, 5, 1 end with
        // best = 1 and tie = 1.
        int tie = 0;
        for (size_t i = 1; i < el.size(); ++i) {
            if (el.at(i).asInt() > el.at(best).asInt()) {
                best = i;
                tie = 0;
            } else if (el.at(i).asInt() == el.at(best).asInt()) {
                ++tie;
            }
        }
        if (equalOnly && tie > 0) continue;
        // The position in the array is used as the Element value, so the table must list points in
        // enum order. Where ties are kept, the species is filed under the first of the tied
        // elements.
        std::string elementName = enum_support::nameOrNumber(static_cast<Const::Element>(best));
        lines[elementName] += " " + key + "(" + std::to_string(el.at(best).asInt()) + ")";
    }
    for (auto& [element, text] : lines) GameManager::log(element + ":" + text);
}
}  // namespace

void GameManager::logMonsterMaxSteps() { dumpTable("logMonsterMaxSteps", tableOf(&StaticTables::monsterBasicDatas), {"attr"}); }
void GameManager::logTalents() { dumpTable("logTalents", tableOf(&StaticTables::talentBasicDatas), {"mode", "target", "value"}); }
// Both spellings are requested, and whichever an entry has is printed.
void GameManager::logItemMaterials() { dumpTable("logItemMaterials", tableOf(&StaticTables::itemBasicDatas), {"materials", "material"}); }
void GameManager::logMonstersByElement() { dumpByElement("logMonstersByElement", false); }
void GameManager::logMonstersByElementEqual() { dumpByElement("logMonstersByElementEqual", true); }
void GameManager::logQuests() { dumpTable("logQuests", tableOf(&StaticTables::questDatas), {"type", "state", "reward_money", "reward_gem"}); }
void GameManager::logMapAreas() { dumpTable("logMapAreas", tableOf(&StaticTables::mapAreaDatas), {"monsters", "level"}); }
void GameManager::logMonsterSkills() { dumpTable("logMonsterSkills", tableOf(&StaticTables::monsterBasicDatas), {"skill"}); }
void GameManager::logMonsterTalents() { dumpTable("logMonsterTalents", tableOf(&StaticTables::monsterBasicDatas), {"talent"}); }
void GameManager::logGoods() { dumpTable("logGoods", tableOf(&StaticTables::goodsBasicDatas), {"price", "weight", "max_number"}); }

void GameManager::logLevelUpReqKills() {
    header("logLevelUpReqKills");
    // Kills of same-level enemies a monster needs for each level: required experience over the
    // experience one such enemy gives.
    for (int lv = 1; lv < Monster::MAX_LEVEL; ++lv) {
        int req = Monster::calculateReqExp(lv + 1);
        // The integer division below rounds up, since a part of a kill still takes a whole enemy:
        // 100 required at 30 each is 129 / 30 = 4. If an enemy gives nothing, 0 is printed and no
        // division takes place.
        int per = Monster::calculateDeadExp(lv, 1);
        log("level " + std::to_string(lv) + ": required exp " + std::to_string(req) + ", kills " +
            std::to_string(per > 0 ? (req + per - 1) / per : 0));
    }
}

void GameManager::logCityGoods() {
    header("logCityGoods");
    if (!GameData::Instance) {
        logWarning("GameData instance is null!");
        return;
    }
    for (auto& [zone, city] : GameData::Instance->cityDic) {
        // A zone may be present in the map without a city behind it.
        if (!city) continue;
        std::string line = enum_support::nameOrNumber(zone) + ":";
        for (auto& [goods, n] : city->goodsDic) line += " " + enum_support::nameOrNumber(goods) + "=" + std::to_string(n);
        log(line);
    }
}

const eng::Sprite* GameManager::getAvatarSprite() {
    if (!GameData::Instance) return nullptr;
    const int idx = GameData::Instance->playerCharIdx;
    // Checked as a signed number before the cast to size_t, where -1 would turn into a huge index.
    // Callers must expect nullptr, both here and when no game state is loaded.
    if (idx < 0 || idx >= int(Player::FACE_SPRITE_NAMES.size())) {
        logWarning("wrong player character index! " + std::to_string(idx));
        return nullptr;
    }
    return MyUtils::getSpriteFromSheet(Player::FACE_SPRITE_NAMES[size_t(idx)], "face_atlas");
}
