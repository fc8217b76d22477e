#pragma once
// The largest saved state a player can reach, for the save benchmark and the save-size bound: the
// full team of 30 monsters each wearing four items, 12 captured, four bags of the highest level
// filled, every town, and 100 quests (the story quests and guild jobs for the rest). Needs the
// static tables (StaticTables::instance()) and a state to fill (GameData::reset()).
#include <string>

#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"

namespace large_state {

inline ItemPtr randomItem() {
    return Item::getInstance(Item::getRandomGeneralType(), Item::getRandomLevel(), 100);
}

inline void fill(GameData& d) {
    const std::vector<MonsterType> types = Monster::getAllTypes();
    auto monster = [&](int i) {
        MonsterPtr m = Monster::getInstance(types[size_t(i) % types.size()], Monster::MAX_LEVEL);
        m->custName = "Monster name " + std::to_string(i);
        return m;
    };
    d.monsters.clear();
    for (int i = 0; i < Const::MAX_MONSTERS; ++i) {
        MonsterPtr m = monster(i);
        for (int slot = 0; slot < Monster::MAX_ITEMS; ++slot) m->addItem(slot, randomItem());
        d.monsters.push_back(m);
    }
    d.capturedMonsters.clear();
    for (int i = 0; i < Const::MAX_CAPTURED_MONSTERS; ++i) d.capturedMonsters.push_back(monster(100 + i));
    d.baggages.clear();
    for (int b = 0; b < Const::MAX_BAGGAGES; ++b) {
        BaggagePtr bag = Baggage::getInstance(Baggage::MAX_LEVEL);
        while (bag->isEnoughCapacity()) bag->addItem(randomItem());
        d.baggages.push_back(bag);
    }
    for (const std::string& id : StaticTables::instance()->questDatas.keys()) {
        QuestPtr q = Quest::getInstance(id);
        q->state = Quest::State::Accepted;
        d.questDic.insert_or_assign(id, q);
    }
    const QuestType jobs[] = {QuestType::CollectRes, QuestType::WinSlotMachine, QuestType::WinMonsterArena};
    for (int i = 0; d.questDic.size() < 100; ++i) {
        QuestPtr q = Quest::getInstance(jobs[size_t(i) % 3]);
        d.questDic.insert_or_assign(q->identifier, q);
    }
    d.playerName = "A player name of twenty";
}

}  // namespace large_state
