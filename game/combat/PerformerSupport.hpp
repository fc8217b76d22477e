#pragma once
// What the skill, magic and talent performers share about hits that land later: a copy of the
// ability that stays valid however long the performance takes (keeping the caster's record, the
// ability's owner, alive with it), the battle's seeded shuffle, and each monster of an area once;
// and how a performer takes its one live place and its scene.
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

// The first performer of its kind keeps the one live place; a later one removes its own object.
template <class Performer>
void claim(Performer*& instance, Performer* self) {
    if (instance && instance != self) {
        eng::destroy(&self->gameObject());
        return;
    }
    instance = self;
}

// The battle scene and its effect layer, taken when a performer starts.
inline void attach(eng::Ref<BattleScene>& scene, eng::Ref<eng::Transform>& effectLayer) {
    scene = BattleScene::Instance;
    if (BattleScene* bs = scene.get()) effectLayer = bs->effectLayer.get();
}

// The battle's shuffles draw from its own source when it has one, else from the shuffles' source
// (the seeded generator in a seeded run, so that the run repeats).
template <class List>
void shuffle(List& list) {
    MyUtils::shuffle(list, BattleScene::shuffleBytes ? BattleScene::shuffleBytes : MyUtils::shuffleByteSource());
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
