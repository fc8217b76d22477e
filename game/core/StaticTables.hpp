#pragma once
// The static data tables: the eleven designer tables read once per run, the goods prototypes built
// from them and the area-to-species dictionaries, with the prototype lookups the model records ask
// for. The game manager owns and loads the one holder of the run; everything else reads it through
// StaticTables::instance(), which hands it out read-only. Tests plant fixture rows through the
// manager's writable tables().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/codec/ordered_map.hpp"
#include "game/model/Goods.hpp"
#include "game/model/ModelTypes.hpp"

enum class AchievementType : int;
enum class MapAreaType : int;
enum class MapZoneType : int;

class StaticTables {
public:
    // The holder of the run, the game manager's (made, with the tables loaded, on first use); none
    // only while the application shuts down.
    static const StaticTables* instance();
    // Counts the hand-outs of the writable tables (GameManager::tables()): prototype values a
    // record kind keeps after reading them (PrototypeCache) are read again once it has moved. A
    // write must therefore come through a fresh call of tables(), not a reference kept from before
    // a record of that kind was made.
    static uint64_t writeGeneration() { return writeGeneration_; }
    static void noteWritable() { ++writeGeneration_; }

    // The eleven parsed tables; a table that cannot be read is logged and empty.
    eng::Json monsterBasicDatas;
    eng::Json skillBasicDatas;
    eng::Json magicBasicDatas;
    eng::Json talentBasicDatas;
    eng::Json itemBasicDatas;
    eng::Json goodsBasicDatas;
    eng::Json achievementBasicDatas;
    eng::Json mapAreaDatas;
    eng::Json questDatas;
    eng::Json storyDatas;
    eng::Json cityDatas;

    // One shared prototype per kind of goods (1 .. 30), built by initGoods and never changed.
    eng::OrderedMap<GoodsType, Goods> goodsBasicDic;
    // The species of each area in the map-area table's order (an area the table lacks has no
    // entry), and the one area each listed species belongs to; built by initAreaMonsterTypes.
    eng::OrderedMap<MapAreaType, std::vector<MonsterType>> areaMonstersDic;
    eng::OrderedMap<MonsterType, MapAreaType> monsterAreaDic;

    // Logs ">>> load static data..." and reads the tables from `dataDir` (the asset folder's
    // "Data" directory by default).
    void loadStaticData(const std::string& dataDir = std::string());
    void initAreaMonsterTypes();
    // Needs the goods table loaded. A rebuild assigns each prototype in place, so a prototype a
    // reader holds stays valid.
    void initGoods();

    // Reads one table file (line feeds removed) and parses it; an empty object on failure.
    static eng::Json readTable(const std::string& path);

    // Each returns the table's entry under the type's declared name, or none.
    const eng::Json* getMonsterBasicData(MonsterType type) const;  // none, nothing logged
    const eng::Json* getSkillBasicData(SkillType type) const;     // "wrong skill type! " + name
    const eng::Json* getTalentBasicData(TalentType type) const;   // "wrong talent type! " + name
    const eng::Json* getItemBasicData(ItemType type) const;      // "wrong item type! " + name
    const eng::Json* getGoodsBasicData(GoodsType type) const;    // "wrong goods type! " + name
    // The key must be present: a missing one throws eng::JsonError for the caller's parse guard.
    const eng::Json& getMagicBasicData(MagicType type) const;
    // The chapter's entry; the key must be present (a missing one throws eng::JsonError).
    const eng::Json& getStoryData(const std::string& key) const;
    // The whole map-area and city tables.
    const eng::Json& getMapAreaDatas() const { return mapAreaDatas; }
    const eng::Json& getCityDatas() const { return cityDatas; }
    // The shared prototype of the kind of goods; none for a number that names no kind.
    const Goods* getGoodsData(GoodsType gt) const;

    // Entries of the achievement, quest and city tables. The achievement and quest keys must be
    // present: a missing one throws eng::JsonError for the caller's guard. A city without an
    // entry gives none, nothing logged.
    const eng::Json& getAchievementBasicData(AchievementType type) const;
    const eng::Json& getQuestData(const std::string& questId) const;
    const eng::Json* getCityBasicData(MapZoneType aType) const;
    // The species of the area in the map-area table's order, or none (with the warning "there
    // is no monster type data for area! areaIndex: " + name) for an area the table lacks.
    std::optional<std::vector<MonsterType>> getMonsterTypesInArea(MapAreaType area) const;
    // The same as getMonsterTypesInArea (the battle's choice of species).
    std::optional<std::vector<MonsterType>> getAvailableMonsterTypes(MapAreaType area) const {
        return getMonsterTypesInArea(area);
    }
    // The area listing the species; Unknown when none does.
    MapAreaType getMonsterBelongArea(MonsterType mt) const;

private:
    static inline uint64_t writeGeneration_ = 1;
};
