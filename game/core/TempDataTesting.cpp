// Developer feeders of the hand-over state: a team, materials, bag items and equipment made up at
// random, and a strong monster in a battle actor, for trying out screens and battles quickly.
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace {

constexpr int TESTING_TEAM_SIZE = 3;
constexpr int TESTING_STAND_CELLS = 12;  // the player's start cells 0..11
constexpr int TESTING_BAG_ITEMS = 10;
constexpr int TESTING_MAX_MATERIAL = 499;
constexpr int TESTING_SPRITE_LEVEL = 99;

// Logs the missing state here, so the feeders only have to return on null.
GameData* savedState() {
    GameData* gd = GameData::Instance;
    if (!gd) TempData::logWarning("GameData instance is null!");
    return gd;
}

// Draws a new type on each call, so a run of items is usually mixed.
ItemPtr randomGeneralItem(int level) { return Item::getInstance(Item::getRandomGeneralType(), level, 0); }

}  // namespace

void TempData::testing_createMonsters(int count, int level, bool bStronger) {
    GameData* gd = savedState();
    if (!gd) return;
    // All three groups are emptied before any monster is made, so the old ones take no room from
    // the new.
    gd->clearTrainingMonsters();
    gd->clearMonsters();
    gd->clearCapturedMonsters();
    // Three different cells: the first picks of a partial shuffle on the seeded generator.
    std::vector<int> cells(TESTING_STAND_CELLS);
    std::iota(cells.begin(), cells.end(), 0);
    // Step i swaps only with cells i to 11, so cells already picked stay put and no value appears
    // twice. Drawing 5 for i = 0 makes cells[0] 5 and cells[5] 0; drawing 5 again for i = 1 gives
    // cells[1] 0.
    for (int i = 0; i < TESTING_TEAM_SIZE; ++i)
        std::swap(cells[size_t(i)], cells[size_t(MyUtils::randomIntWithin(i, TESTING_STAND_CELLS - 1))]);
    for (int i = 0; i < count; ++i) {
        const int lv = level > 0 ? level : Monster::getRandomLevel();
        const bool better = bStronger || MyUtils::chance(30);
        MonsterPtr m = Monster::getInstance(Monster::getRandomType(), lv, Monster::Kind::Normal, better, true);
        // A monster that could not be made still uses up its index, so a failure among the first
        // three leaves a smaller active team.
        if (!m) continue;
        m->feedRandomMagics(-1);
        m->reset();
        bool added = false;
        if (i < TESTING_TEAM_SIZE) {
            m->tmpStandPosIndex = cells[size_t(i)];
            m->setAsActive();
            added = gd->addMonster(m);
        } else if (gd->isAbleToCaptureMonster()) {
            added = gd->addCapturedMonster(m);
        } else {
            // Reached once the captured monsters are full; these extra team members get neither a
            // stand cell nor setAsActive here.
            added = gd->addMonster(m);
        }
        // The first refusal ends the whole run. With count 10 and a refusal at i = 7 the message
        // says 3, the refused monster included.
        if (!added) {
            logWarning("no room for another monster: " + std::to_string(count - i) + " not made");
            return;
        }
    }
}

void TempData::testing_feedMaterials() {
    GameData* gd = savedState();
    if (!gd) return;
    // Assigns instead of adding, so amounts held before are lost.
    for (ItemMaterialType t : ItemMaterial::getAllTypes())
        gd->materialDic[t] = MyUtils::randomIntWithin(0, TESTING_MAX_MATERIAL);
}

void TempData::testing_feedBaggageItems(int level) {
    GameData* gd = savedState();
    if (!gd) return;
    for (int i = 0; i < TESTING_BAG_ITEMS; ++i) {
        // Only a negative level is random here; 0 is passed on as it is, whereas
        // testing_createMonsters treats 0 as random.
        ItemPtr item = randomGeneralItem(level < 0 ? Item::getRandomLevel() : level);
        if (!gd->addBaggageItem(item)) {
            logWarning("the bags are full: " + std::to_string(TESTING_BAG_ITEMS - i) + " items not added");
            return;
        }
    }
}

void TempData::testing_feedItems(const MonsterPtr& m) {
    if (!m) {
        logWarning("m is null!");
        return;
    }
    for (int slot = 0; slot < Monster::MAX_ITEMS; ++slot) {
        // The slot is emptied first, so the new item does not meet the old one.
        m->removeItem(slot);
        m->addItem(slot, randomGeneralItem(Item::getRandomLevel()));
    }
    // One recomputation after the loop covers all the slots.
    m->feedAttr(true, 0.0f);
}

void TempData::testing_createMonsterSprite(std::function<void(MonsterSprite*)> callback, bool bShowInfo) {
    MonsterPtr m = Monster::getInstance(Monster::getRandomType(), TESTING_SPRITE_LEVEL);
    if (!m) return;
    for (int* p : {&m->pCon, &m->pStr, &m->pDex, &m->pInte, &m->pLuk}) *p = Monster::MAX_ATTR_PARAM;
    m->stars = 0;
    m->assignLevel(TESTING_SPRITE_LEVEL);
    // The callback keeps the new monster while the template loads; then its actor shares it.
    MonsterSprite::createInstance(m, nullptr, [m, bShowInfo, callback = std::move(callback)](MonsterSprite* ms) {
        if (!ms) return;
        // Keeping comes first, so the former actor is already given up for destruction when the
        // information sheet and the callback get the new one.
        if (TempData* t = TempData::Instance()) t->keepMonsterSprite(ms);
        if (bShowInfo) {
            // The cast gives null when there is no current scene or it is not a BaseScene; the
            // sheet is then skipped and the callback still runs.
            if (auto* scene = dynamic_cast<BaseScene*>(MyScene::getCurrScene())) scene->showMonsterInfo(ms, nullptr);
        }
        // Calling an empty std::function throws, so a caller may pass none.
        if (callback) callback(ms);
    });
}
