#pragma once
// The static data tables as the model records ask for them: GameManager's table fields and
// prototype lookups under their own names, with the same keys and the same answers for a missing
// key. It stands in for the game manager's loader until that is built, which replaces this file.
// Until then the tables are read on first use from the game's asset folder (Data/<table>.json,
// line feeds removed), and tests may replace a table through the public fields.
#include <string>

#include "engine/codec/json.hpp"
#include "game/model/ModelTypes.hpp"

class GameManager {
public:
    // The one instance (Singleton<GameManager>::Instance in the finished game); it loads the tables
    // when first asked.
    static GameManager* Instance();
    // Forgets the instance, so the next Instance() reads the tables again (tests).
    static void resetInstance();

    // Parsed tables, kept for the run; a table that cannot be read or parsed is logged and empty.
    eng::Json monsterBasicDatas;
    eng::Json skillBasicDatas;
    eng::Json magicBasicDatas;
    eng::Json talentBasicDatas;
    eng::Json itemBasicDatas;
    eng::Json goodsBasicDatas;

    // Logs ">>> load static data..." and reads the tables from `dataDir` (the asset folder's
    // "Data" directory by default).
    void loadStaticData(const std::string& dataDir = std::string());

    // Each returns the table's entry under the type's declared name, or none.
    const eng::Json* getMonsterBasicData(MonsterType type) const;  // none, nothing logged
    const eng::Json* getSkillBasicData(SkillType type) const;      // "wrong skill type! " + name
    const eng::Json* getTalentBasicData(TalentType type) const;    // "wrong talent type! " + name
    const eng::Json* getItemBasicData(ItemType type) const;        // "wrong item type! " + name
    const eng::Json* getGoodsBasicData(GoodsType type) const;      // "wrong goods type! " + name
    // The key must be present: a missing one throws eng::JsonError for the caller's parse guard.
    const eng::Json& getMagicBasicData(MagicType type) const;

    // Reads one table file (line feeds removed) and parses it; an empty object on failure.
    static eng::Json readTable(const std::string& path);
};
