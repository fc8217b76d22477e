#pragma once
// What the skill, magic and talent performers share about hits that land later: a copy of the
// ability that stays valid however long the performance takes (keeping the caster's record, the
// ability's owner, alive with it), the battle's seeded shuffle, and each monster of an area once.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace performer {

template <class Ability>
std::shared_ptr<const Ability> hold(const Ability* ability, const MonsterSprite* caster) {
    if (!ability) return nullptr;
    struct Pack {
        Ability ability;
        MonsterPtr owner;
    };
    auto pack = std::make_shared<Pack>(Pack{*ability, caster ? caster->dataobj : MonsterPtr()});
    return std::shared_ptr<const Ability>(pack, &pack->ability);
}

// The battle's shuffles draw from its seeded source when it has one.
template <class List>
void shuffle(List& list) {
    MyUtils::shuffle(list, BattleScene::shuffleBytes ? BattleScene::shuffleBytes : MyUtils::cryptoByteSource());
}

// Each monster once, in its first place: the range queries list an epic monster once for every
// cell of it in range, and an area spell strikes it once.
inline std::vector<MonsterSprite*> distinct(std::vector<MonsterSprite*> list) {
    std::vector<MonsterSprite*> out;
    for (MonsterSprite* ms : list)
        if (std::find(out.begin(), out.end(), ms) == out.end()) out.push_back(ms);
    return out;
}

}  // namespace performer
