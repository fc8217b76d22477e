// The fight as the hand-over state describes it: the scene's start and reset, the player's team,
// the enemies of each wave (by area and difficulty, epic, quest and character fights), the start
// cells they stand on, summoned friends and illusions, and the developers' hooks.
#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.hpp"
#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"

namespace {
// Halves to even, as every rounding of the game.
int roundEven(double v) { return int(std::nearbyint(v)); }
// Takes a reference that may be empty, so scenes without some of the panels can still be reset.
void hide(const eng::Ref<eng::GameObject>& o) {
    if (eng::GameObject* g = o.get()) g->setActive(false);
}
}  // namespace

void BattleScene::onStart() {
    BaseScene::onStart();
    // The radius is saved before it is set to 0; in the other order the light's designed size
    // would be lost. The same goes for the light below.
    if (eng::Light2D* l = behindLight.get()) {
        orgLightRadius = l->radius;
        l->radius = 0;
    }
    if (eng::Light2D* l = resurrectLight.get()) {
        orgResurrectLightRadius = l->radius;
        l->radius = 0;
    }
    // One unit each way stands in when there is no template, no sprite renderer in it, or a
    // renderer whose bounds are empty.
    eng::Vec2 sz{1, 1};
    if (eng::GameObject* t = monsterTemplate.get())
        if (auto* s = t->getInChildren<eng::SpriteRenderer>(true)) {
            const eng::Vec3 b = s->bounds().size();
            if (b.x > 0 && b.y > 0) sz = {b.x, b.y};
        }
    // The measured size is unscaled by the monsters' own factor, so it is applied here: bounds of
    // 0.8 by 1.2 at a scale of 1.5 would give 1.2 by 1.8.
    monsterSize = {sz.x * MonsterSprite::getNormalScale(), sz.y * MonsterSprite::getNormalScale()};
    // Goes before reset, which already updates the rage panel. reset then puts the player's team
    // on the board, and processNewBattle starts the fight, so the three keep this order.
    initRagePanel();
    reset();
    processNewBattle();
}

void BattleScene::tick() { BaseScene::tick(); }

// Brings the scene back to the state before the first wave and sets up the player's team but no
// enemies. A caller follows it with processNewBattle, as onStart and testing6 do.
void BattleScene::reset() {
    BaseScene::reset();
    // Must come before createMonsters at the end, because the team is placed only on cells that
    // are unoccupied.
    resetBattlefield();
    zoomOut();
    stopProcessActionRoutine();

    TempData* td = TempData::Instance();
    bEnding = bLeavable = false;
    bPlayerTurn = true;
    bEnableAI = bProcessingActions = bAnimating = bSelectingTarget = false;
    // Without hand-over data the zone is Unknown and the fight flags below come out false, which
    // leads to an ordinary fight.
    const MapZoneType here = td ? td->currZone : MapZoneType::Unknown;
    bInNewbieWorld = here == MapZoneType::Newbie_World;
    bInDevildom = here == MapZoneType::Maze_Devildom;
    bFightingNPC = td && td->fightingNpcGuid.has_value();
    bFightingTempNPC = td && td->bFightingTempNpc;
    bFightingGhost = td && td->bFightingGhost;
    bFightingBandit = td && td->bFightingBandit;
    waitingActList.reset();
    // createEnemies adds battleWave - 1 monsters to the wave, so the count has to be raised to 1
    // before the first wave is made.
    battleWave = 0;
    rounds = 0;
    resetRemainRounds(1);
    rewardDic.clear();
    battleResult = Const::BattleResult::Unknown;

    for (auto* o : {&endingMask, &victoryPanel, &defeatPanel, &rewardPanel, &turnPanel, &notifyMsgPanel, &lblProceed,
                    &actionPerformPanel, &actionMask, &skillsPanel, &magicsPanel, &btnCancelChoose, &btnFinishMove,
                    &btnCancelChooseUI})
        hide(*o);
    for (eng::Transform* layer : {effectLayer.get(), characterLayer.get()}) {
        if (!layer) continue;
        for (size_t i = 0; i < layer->childCount(); ++i) eng::destroy(&layer->childAt(i)->gameObject());
    }
    updateAIButton();
    MyUtils::changeText(lblRound.get(), std::to_string(rounds));
    MyUtils::changeText(lblRemainRound.get(), std::to_string(remainRounds));
    hideAllDialogs();

    // Rage is carried in from the hand-over state rather than emptied, so it can last from one
    // fight to the next.
    ragePts = td ? td->ragePts : 0;
    updateRagePanel();
    if (td && td->battleTargetQuest) bFightingTrial = td->battleTargetQuest->bIsTrial;

    // The sprites are taken off before the list is cleared, since the list is what leads to them.
    for (MonsterSprite* ms : getMonsters()) ms->removeSelf(0);
    monsters.clear();
    createMonsters();
}

// ---- the player's team

std::vector<MonsterSprite*> BattleScene::createMonsters() {
    TempData* td = TempData::Instance();
    std::vector<MonsterPtr> list;
    // comingMonsters counts as given even when it is empty: the team is then empty and the active
    // monsters are not used instead. The list is a copy, so shuffling it later leaves the
    // hand-over order alone.
    if (td && td->comingMonsters) list = *td->comingMonsters;
    else if (GameData* gd = GameData::Instance) list = gd->getActiveMonsters();
    // Cells first, then sprites: generateMonsterSprites skips a monster whose cell index is not on
    // the board.
    decideMonstersPosIndex(list, false);
    return generateMonsterSprites(list, false, true);
}

// ---- start cells

std::vector<int> BattleScene::getPuttablePosIndexList(bool bEnemySide) {
    const int n = BATTLE_FIELD_ROW * BATTLE_FIELD_PUTTABLE_COL_NUMBER;
    // The player's cells are the first n of the board and the enemies' the last n. With 36 cells
    // and n = 12 these would be 0 to 11 and 24 to 35.
    const int first = bEnemySide ? BattleBoard::GRID_COUNT - n : 0;
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(first + i);
    return out;
}

std::vector<int> BattleScene::getEmptyPuttablePosIndexList(bool bEnemySide) const {
    std::vector<int> out;
    for (int i : getPuttablePosIndexList(bEnemySide))
        if (MyGrid* g = getGrid(i); g && !g->isOccupied()) out.push_back(i);
    return out;
}

int BattleScene::getRandomEmptyPosIndex(bool bEnemySide) const {
    const std::vector<int> free = getEmptyPuttablePosIndexList(bEnemySide);
    // Callers must test for -1, which says that the side has no free start cell.
    return free.empty() ? -1 : free[size_t(MyUtils::randomInt(int(free.size())))];
}

void BattleScene::decideMonstersPosIndex(const std::vector<MonsterPtr>& list, bool bEnemySide) {
    std::vector<int> free = getEmptyPuttablePosIndexList(bEnemySide);
    // With no free start cell nothing is assigned and the monsters keep the index they came with;
    // createFriend tests for this case before calling.
    if (free.empty()) return;
    // A byte source set on the scene replaces the usual one, here and in the other shuffles of
    // this file.
    MyUtils::shuffle(free, shuffleBytes ? shuffleBytes : MyUtils::shuffleByteSource());
    // A kept cell is good only when nothing stands on it now and no earlier monster of the list
    // holds it; good kept cells leave the free cells, which go to the others in turn.
    std::vector<int> taken;
    // Remembers by list position who keeps a cell, so that the second loop does not have to repeat
    // the tests.
    std::vector<bool> keeps(list.size(), false);
    for (size_t i = 0; i < list.size(); ++i) {
        const Monster* m = list[i].get();
        // An epic has a fixed cell, given below, and a negative index means that no cell was kept.
        if (!m || m->isEpic() || m->tmpStandPosIndex < 0) continue;
        const MyGrid* g = getGrid(m->tmpStandPosIndex);
        // The search in taken settles two monsters that ask for the same cell: the earlier in the
        // list keeps it and the later one draws a free cell.
        if (!g || g->isOccupied() || std::find(taken.begin(), taken.end(), m->tmpStandPosIndex) != taken.end()) continue;
        keeps[i] = true;
        taken.push_back(m->tmpStandPosIndex);
    }
    // Kept cells must go before any are handed out. With free cells 4, 7, 2 and one monster
    // keeping 7, the next two get 4 and 2. A kept cell may also lie outside the start block, in
    // which case nothing is removed.
    std::erase_if(free, [&](int c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); });
    size_t next = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Monster* m = list[i].get();
        if (!m) continue;
        if (m->isEpic()) m->tmpStandPosIndex = EPIC_MONSTER_POS_INDEX;
        else if (keeps[i]) continue;
        else if (next < free.size()) m->tmpStandPosIndex = free[next++];
        else {
            // This index fails the range check in generateMonsterSprites, so the monster gets no
            // sprite.
            m->tmpStandPosIndex = -1;
            logWarning("there is no available pos index");
        }
    }
}

bool BattleScene::changeMonsterPosIndex(MonsterSprite* ms, int newPosIndex) {
    MyGrid* g = getGrid(newPosIndex);
    if (!g) logWarning("newPosIndex exceeds grids count");
    else if (g->isOccupied()) logWarning("there is already a monster existed in the posIndex: " + std::to_string(newPosIndex));
    else if (ms) ms->currPosIndex = newPosIndex;
    return false;
}

std::vector<MonsterSprite*> BattleScene::generateMonsterSprites(std::vector<MonsterPtr>& dataList, bool bEnemySide,
                                                                bool bPlayAnim) {
    std::vector<MonsterSprite*> out;
    // Reorders the caller's own list, so the sprites are made in random order. Each monster
    // carries its cell with it, so the placement does not change.
    MyUtils::shuffle(dataList, shuffleBytes ? shuffleBytes : MyUtils::shuffleByteSource());
    auto& side = bEnemySide ? enemies : monsters;
    for (const MonsterPtr& m : dataList) {
        if (!m) continue;
        if (m->hp <= 0) {
            log("this monster's HP is zero. " + m->name());
            continue;
        }
        const int cell = m->tmpStandPosIndex;
        if (cell < 0 || cell >= BattleBoard::GRID_COUNT) {
            logWarning("index exceed grids count! index: " + std::to_string(cell));
            continue;
        }
        // Stays null unless one of the two ways below yields a sprite; the second delivers it
        // through a callback, which has to have run before the test that follows.
        MonsterSprite* ms = nullptr;
        eng::GameObject* tmpl = monsterTemplate.get();
        eng::Transform* layer = objectLayer.get();
        if (tmpl && layer) ms = MonsterSprite::createInstanceIn(m, *tmpl, *layer);
        else MonsterSprite::createInstance(m, tmpl, [&ms](MonsterSprite* made) { ms = made; });
        if (!ms) continue;
        ms->gameObject().setName(ms->getName());
        ms->gameObject().transform().setParent(objectLayer.get());
        ms->gameObject().setActive(true);
        ms->currPosIndex = cell;
        // The range check above is what allows g to be used without a null test.
        MyGrid* g = getGrid(cell);
        // An epic claims its whole footprint starting from this cell, while others claim the one
        // cell.
        if (ms->isEpic()) ms->setOccuipedGrids(g);
        else g->setOccupiedObject(ms);
        ms->bEnemy = bEnemySide;
        ms->updateDisplay();
        ms->showHealthBar(2.0f, true);
        if (bEnemySide) ms->changeDirection();
        eng::Vec2 pos = g->getMonsterStandPosition();
        if (ms->isEpic()) {
            if (auto* box = ms->gameObject().get<eng::BoxCollider2D>()) {
                // Cuts one unit off the top and leaves the bottom edge in place: a height of 3
                // around 0 spans -1.5 to 1.5, and a height of 2 around -0.5 spans -1.5 to 0.5.
                box->size.y -= 1;
                box->offset.y -= 0.5f;
            }
            pos.y += MonsterSprite::EPIC_MONSTER_OFFSET_Y;
        }
        ms->setPosition(pos);
        ms->initSortingOrder(0, CAMERA_SIZE_LARGE);
        // The sprite joins its side's list before prepareForBattle runs, so queries made from
        // there can already find it.
        side.emplace_back(ms);
        out.push_back(ms);
        ms->prepareForBattle();
    }
    if (bPlayAnim)
        for (MonsterSprite* ms : out) {
            eng::Transform& t = ms->gameObject().transform();
            // The final place is read before the sprite is moved 2 units outwards, to the left for
            // the player's side and to the right for the enemies; the tween then slides it back
            // in.
            const eng::Vec3 at = t.position();
            t.setPosition({at.x + (bEnemySide ? 2.0f : -2.0f), at.y, at.z});
            eng::tw::move(t, at, 1.0).ease(eng::Ease::Linear);
        }
    return out;
}

MonsterSprite* BattleScene::getMonsterSpriteByData(const Monster* m, bool bEnemy) const {
    for (MonsterSprite* ms : sideOf(bEnemy))
        if (ms->dataobj.get() == m) return ms;
    return nullptr;
}

// ---- enemies

void BattleScene::decideEnemies() {
    TempData* td = TempData::Instance();
    std::string music = "bgm_battle";
    // Handed-over enemies come before the other sources and are used once, since
    // createComingEnemies empties the list; a later wave then falls through to the branches below.
    if (td && !td->comingEnemies.empty()) {
        for (MonsterSprite* ms : createComingEnemies())
            if (ms->isEpic()) music = "bgm_battle_boss";
    } else if (td && td->bMeetEpicEnemy) {
        // Cleared before the epic is made, so the next wave does not bring another one from the
        // same meeting.
        td->bMeetEpicEnemy = false;
        createEpicMonster();
        resetRemainRounds(0);
        MyUtils::changeText(lblRemainRound.get(), std::to_string(remainRounds));
        music = "bgm_battle_boss";
    } else if (battleWave == 1 && !bFightingNPC && MyUtils::chance(0)) {
        createEpicMonster();
        resetRemainRounds(0);
        MyUtils::changeText(lblRemainRound.get(), std::to_string(remainRounds));
        music = "bgm_battle_boss";
    } else {
        // Zero asks createEnemies to work out the number itself.
        createEnemies(0);
    }
    SoundManager::playBGM(music, true);
}

std::vector<MonsterSprite*> BattleScene::createComingEnemies() {
    TempData* td = TempData::Instance();
    if (!td || td->comingEnemies.empty()) {
        logWarning("coming monsters data is empty!");
        return {};
    }
    std::vector<MonsterPtr> copy = td->comingEnemies;
    td->comingEnemies.clear();
    decideMonstersPosIndex(copy, true);
    return generateMonsterSprites(copy, true, true);
}

MonsterSprite* BattleScene::createEpicMonster() {
    // Runs even when a testing type replaces the answer, and it can use up the handed-over enemy
    // type.
    MonsterType type = decideEnemyMonsterType();
    if (TESTING_ENEMY_TYPE != MonsterType::Unknown) type = TESTING_ENEMY_TYPE;
    const int level = decideEnemyLevel();
    MonsterPtr m = Monster::getInstance(type, level, Monster::Kind::Epic, false, true);
    if (!m) {
        logWarning("no epic monster of type " + enum_support::nameOrNumber(type));
        return nullptr;
    }
    m->feedRandomItems();
    // The skill argument grows with the level: level 1 gives 0.4, rounded to 0, plus 1 = 1; level
    // 7 gives 2.8, rounded to 3, plus 1 = 4; level 10 gives 5.
    m->feedSkillsLevel(false, roundEven(double(level) / 10.0 * 4.0) + 1);
    m->feedRandomMagics(-1);
    // Set by hand because decideMonstersPosIndex is not called for a lone epic.
    m->tmpStandPosIndex = EPIC_MONSTER_POS_INDEX;
    std::vector<MonsterPtr> list{m};
    std::vector<MonsterSprite*> made = generateMonsterSprites(list, true, true);
    // generateMonsterSprites may have skipped the monster, so callers can get null here too.
    return made.empty() ? nullptr : made.front();
}

std::vector<MonsterSprite*> BattleScene::createEnemies(int number) {
    TempData* td = TempData::Instance();
    if (number == 0) number = decideEnemyNumber();
    int alive = 0;
    for (MonsterSprite* ms : getEnemies())
        if (ms->isAlive()) ++alive;
    const int level = decideEnemyLevel();
    MonsterType waveType = MonsterType::Unknown;
    // A handed-over type applies to the whole wave and comes before the zone rules of
    // decideEnemyMonsterType. Without one, each monster draws its own type in the loop.
    if (td && td->meetEnemyType != MonsterType::Unknown) {
        waveType = td->meetEnemyType;
        td->meetEnemyType = MonsterType::Unknown;
    }
    bool monsterized = false;
    // Waves grow by one each time, and enemies still alive count towards the total: a number of 5
    // in wave 3 with 2 alive adds 5 + 3 - 1 - 2 = 5. A result of 0 or less adds nobody.
    int count = number + battleWave - 1 - alive;
    // This fight has a single enemy, a baby of level 1, whatever was counted above. The flag is
    // cleared so that it holds for one wave.
    if (td && td->bFightingMonsterizedNPC) {
        td->bFightingMonsterizedNPC = false;
        monsterized = true;
        count = 1;
    }
    std::vector<MonsterPtr> list;
    for (int i = 0; i < count; ++i) {
        MonsterType type = waveType != MonsterType::Unknown ? waveType : decideEnemyMonsterType();
        if (TESTING_ENEMY_TYPE != MonsterType::Unknown) type = TESTING_ENEMY_TYPE;
        // In a fight against an NPC the chance is not even drawn. A baby is made at level 1
        // regardless of the wave's level, so it gets no random magics below.
        const bool baby = monsterized || (!bFightingNPC && MyUtils::chance(3));
        MonsterPtr m = Monster::getInstance(type, baby ? 1 : level, baby ? Monster::Kind::Baby : Monster::Kind::Normal,
                                            false, true);
        if (!m) {
            logWarning("no enemy of type " + enum_support::nameOrNumber(type));
            continue;
        }
        m->feedSkillsLevel(false, -1);
        if (m->level > 1 && m->isSmart()) m->feedRandomMagics(-1);
        list.push_back(m);
    }
    if (list.empty()) return {};
    decideMonstersPosIndex(list, true);
    return generateMonsterSprites(list, true, true);
}

MonsterType BattleScene::decideEnemyMonsterType() {
    TempData* td = TempData::Instance();
    // The two zones are settled before the handed-over type is looked at, so in them it stays
    // unused by this method.
    if (bInNewbieWorld) return MonsterType::Goblin;
    if (bInDevildom) return Monster::getRandomType();
    if (td && td->meetEnemyType != MonsterType::Unknown) {
        const MonsterType t = td->meetEnemyType;
        td->meetEnemyType = MonsterType::Unknown;
        return t;
    }
    std::vector<MonsterType> types;
    if (bTesting) types = Monster::getAllTypes();
    else if (const StaticTables* st = StaticTables::instance())
        if (auto listed = st->getAvailableMonsterTypes(currArea)) types = *listed;
    // With nothing listed for the area the answer is Unknown; callers test the monster they get
    // for null.
    const MonsterType chosen = types.empty() ? MonsterType::Unknown : types[size_t(MyUtils::randomInt(int(types.size())))];
    log("###### currArea: " + enum_support::nameOrNumber(currArea) + ", chosenType: " + enum_support::nameOrNumber(chosen));
    return chosen;
}

int BattleScene::decideEnemyNumber() {
    TempData* td = TempData::Instance();
    int n = 0;
    // A number handed over comes before all the rules below and is used once.
    if (td && td->meetEnemyNumber > 0) {
        n = td->meetEnemyNumber;
        td->meetEnemyNumber = 0;
    } else if (bTesting) n = TESTING_ENEMY_NUMBER;
    else if (bInNewbieWorld) n = 3;
    else if (bInDevildom) n = DEVILDOM_ENEMY_NUMBER;
    else if (bFightingNPC) n = roundEven(double(td ? td->fightingNpcLevel : 0) * 0.7) + 3;
    else {
        // Difficulty 3 gives 2.1, rounded to 2, and so a draw within 4 and 5.
        const int d = roundEven(double(GameManager::getDifficulty()) * 0.7);
        n = MyUtils::randomIntWithin(d + 2, d + 3);
    }
    // The fight has at least one enemy asked for and at most 30, whichever rule gave the number.
    return std::clamp(n, 1, 30);
}

int BattleScene::decideEnemyLevel() {
    TempData* td = TempData::Instance();
    int lv = 0;
    // An NPC's level takes priority over the zone the fight happens in.
    if (bFightingNPC) lv = td ? td->fightingNpcLevel : 1;
    else if (bInNewbieWorld) lv = 1;
    else if (bInDevildom) lv = 10;
    else lv = std::max(GameManager::getDifficulty() + 1, td ? td->meetEnemyLevel : 0);
    // Keeps the level in 1 to 10. In an ordinary fight at difficulty 4 with a met level of 7, the
    // larger of 5 and 7 gives 7; difficulty 12 gives 13, cut to 10.
    return std::clamp(lv, 1, 10);
}

// ---- friends and illusions

MonsterSprite* BattleScene::createFriend(MonsterSprite* refMs, MonsterType type, int level, int standPosIndex) {
    if (!refMs) return nullptr;
    MonsterPtr m = Monster::getInstance(type, level, Monster::Kind::Normal, false, true);
    if (!m) {
        logWarning("no friend of type " + enum_support::nameOrNumber(type));
        return nullptr;
    }
    m->feedSkillsLevel(false, -1);
    m->feedRandomMagics(-1);
    // A negative standPosIndex leaves the choice of cell to the scene, and such a friend also
    // slides in from the side. One given a cell appears on it at once.
    const bool decided = standPosIndex < 0;
    std::vector<MonsterPtr> list{m};
    if (decided) {
        m->tmpStandPosIndex = -1;
        // Without a free cell the index would stay -1 and no sprite would be made, so the summons
        // ends here with null.
        if (getEmptyPuttablePosIndexList(refMs->bEnemy).empty()) return nullptr;
        decideMonstersPosIndex(list, refMs->bEnemy);
    } else {
        m->tmpStandPosIndex = standPosIndex;
    }
    std::vector<MonsterSprite*> made = generateMonsterSprites(list, refMs->bEnemy, false);
    for (MonsterSprite* ms : made) {
        // These marks are set after generateMonsterSprites has run prepareForBattle, so that step
        // does not see them yet.
        ms->bSummoned = true;
        ms->summoner = refMs;
        ms->showSummonedIcon();
        if (decided) {
            eng::Transform& t = ms->gameObject().transform();
            const eng::Vec3 at = t.position();
            t.setPosition({at.x + (ms->bEnemy ? 2.0f : -2.0f), at.y, at.z});
            eng::tw::move(t, at, 1.0).ease(eng::Ease::Linear);
        }
    }
    return made.empty() ? nullptr : made.front();
}

std::vector<MonsterSprite*> BattleScene::createIllusions(MonsterSprite* caster, int number, float hpFactor) {
    if (!caster || !caster->dataobj) return {};
    // The shuffled list of empty cells around the caster fixes both the places and the limit:
    // asked for 3 with 2 cells free, it makes 2.
    std::vector<MyGrid*> cells = getEmptyGridsWithin(caster, 2);
    MyUtils::shuffle(cells, shuffleBytes ? shuffleBytes : MyUtils::shuffleByteSource());
    const Monster& src = *caster->dataobj;
    std::vector<MonsterPtr> list;
    for (int i = 0; i < std::min(number, int(cells.size())); ++i) {
        MonsterPtr m = Monster::getInstance(src.type, src.level, Monster::Kind::Normal, false, false);
        if (!m) continue;
        // The caster's own values go in before assignLevel, so that it works from them and not
        // from the ones the new monster came with.
        m->pCon = src.pCon;
        m->pStr = src.pStr;
        m->pDex = src.pDex;
        m->pInte = src.pInte;
        m->pLuk = src.pLuk;
        m->assignLevel(src.level);
        m->magics.clear();
        m->skills.clear();
        // Cells are given straight from the list, one each, without decideMonstersPosIndex, since
        // illusions stand near the caster and not on the start cells.
        m->tmpStandPosIndex = cells[size_t(i)]->index();
        list.push_back(m);
    }
    std::vector<MonsterSprite*> made = generateMonsterSprites(list, caster->bEnemy, false);
    // The hit points come from the caster's current ones: 50 at a factor of 0.25 gives 12.5,
    // rounded to 12, and 1 gives 0, raised to 1. They are set after the sprites exist, because
    // generateMonsterSprites drops a monster at 0.
    for (MonsterSprite* ms : made) {
        ms->bSummoned = true;
        ms->bFake = true;
        ms->summoner = caster;
        // Rounding can give 0: an illusion is made alive.
        ms->dataobj->hp = std::max(1, roundEven(double(caster->getHp()) * double(hpFactor)));
        ms->playParticleEffect("smoke_puff", {0, 0}, 1.0f, "smoke_sound", true, true);
        // On the player's side an illusion fades in from nothing to 0.4 and stays see-through; an
        // enemy's is left as it was made.
        if (!ms->bEnemy) {
            ms->setOpacity(0);
            ms->fadeTo(0.4f, 2.0f);
        }
    }
    return made;
}

// ---- developer hooks

void BattleScene::testing1() {
    GameManager::logTalents();
    // The current monster draws a random enemy's hate.
    MonsterSprite* target = currMonster.get();
    MonsterSprite* enemy = getRandomEnemy();
    if (enemy && target) enemy->affectEffect(Effect::Type::Hate, 2, 120, 0, 0, target, true);
}

void BattleScene::testing2() {
    MonsterSprite* ms = currMonster.get();
    if (!ms || !ms->dataobj) return;
    ms->dataobj->ap = 90;
    // Raised before enableGrids, so that the cells are worked out with the new steps.
    ms->steps = 7;
    enableGrids();
    // Adds the full amount when the meter is below full, without a cap: 60 becomes 160. At full it
    // changes nothing.
    incrRagePts(100);
}

void BattleScene::testing3() {
    MonsterSprite* ms = currMonster.get();
    if (!ms || !ms->dataobj) return;
    Monster* m = ms->dataobj.get();
    // The old talent may be held elsewhere, so its link back is cut, but only if it points to this
    // monster.
    if (m->talent && m->talent->owner == m) m->talent->owner = nullptr;
    m->talent = Talent::getInstance(TalentType::Nature_Force);
    if (!m->talent) return;
    m->talent->level = 1;
    // Both links are needed before performTalent: owner to the data and ownerSprite to the sprite
    // on the board.
    m->talent->owner = m;
    m->talent->ownerSprite = ms;
    ms->performTalent(true);
}

void BattleScene::testing4() {
    MonsterSprite* ms = currMonster.get();
    if (!ms || !ms->dataobj) return;
    Monster* m = ms->dataobj.get();
    m->clearSkills();
    if (SkillPtr s = Skill::getInstance(SkillType::Angel_Bless, 5, m)) {
        s->ownerSprite = ms;
        m->skills.push_back(s);
    }
}

void BattleScene::testing5() {
    MonsterSprite* ms = currMonster.get();
    if (!ms || !ms->dataobj) return;
    Monster* m = ms->dataobj.get();
    m->mp = 999;
    m->clearMagics();
    // The chance list follows the magics one for one.
    if (m->pref) m->pref->magicChanceList.clear();
    // Once this succeeds, getMagic on the next line is used without a null test.
    if (!m->learnMagic(MagicType::Fireball)) return;
    MagicPtr fireball = m->getMagic(MagicType::Fireball);
    // Set before the targets are asked for, since the range is counted from a sprite on the board.
    fireball->ownerSprite = ms;
    const std::vector<MonsterSprite*> targets = fireball->getTargetMonsters();
    if (targets.empty()) {
        log("testing5: no target in range of the fireball");
        return;
    }
    MonsterSprite* target = targets[size_t(MyUtils::randomInt(int(targets.size())))];
    if (MagicPerformer* performer = MagicPerformer::Instance) performer->performFireball(ms, fireball.get(), target);
}

void BattleScene::testing6() {
    TempData* td = TempData::Instance();
    if (!td) return;
    std::vector<MonsterPtr> team;
    for (int i = 0; i < TESTING_MONSTER_NUMBER; ++i) {
        MonsterType type = TESTING_MONSTER_TYPE != MonsterType::Unknown ? TESTING_MONSTER_TYPE : Monster::getRandomType();
        if (MonsterPtr m = Monster::getInstance(type, decideEnemyLevel(), Monster::Kind::Normal, false, true)) {
            m->feedSkillsLevel(false, 1);
            m->feedRandomMagics(-1);
            if (m->talent) m->talent->level = 1;
            team.push_back(m);
        }
    }
    // Must be in place before reset, whose createMonsters reads the team from here. reset also has
    // to come before the cells below are tested, so that they show the new team's places.
    td->comingMonsters = team;
    reset();
    // Two babies on the first free of these cells; the new battle keeps a free kept cell.
    static constexpr int ENEMY_CELLS[] = {19, 20, 21, 25, 26, 31};
    std::vector<int> taken;
    std::vector<MonsterPtr> babies;
    for (int i = 0; i < 2; ++i) {
        MonsterPtr m = Monster::getInstance(Monster::getRandomType(), 1, Monster::Kind::Baby, false, true);
        if (!m) continue;
        if (m->talent) m->talent->level = MyUtils::chance(50) ? 1 : 0;
        // If all the listed cells are in use, this stays and decideMonstersPosIndex draws a free
        // start cell for the baby.
        m->tmpStandPosIndex = -1;
        for (int cell : ENEMY_CELLS) {
            const MyGrid* g = getGrid(cell);
            if (!g || g->isOccupied() || std::find(taken.begin(), taken.end(), cell) != taken.end()) continue;
            m->tmpStandPosIndex = cell;
            // The babies have no sprites yet, so isOccupied cannot show the first one's cell to
            // the second; this list does.
            taken.push_back(cell);
            break;
        }
        babies.push_back(m);
    }
    // Handed over before processNewBattle, for the new wave to pick up. If no baby could be made
    // the list is empty and decideEnemies goes on to its other sources.
    td->comingEnemies = babies;
    processNewBattle();
}
