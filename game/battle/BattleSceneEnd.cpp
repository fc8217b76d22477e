// The battle's end: victory, defeat or flight once, the rewards gathered during the fight and
// their blocks on the end screen, the states of the characters fought, and leaving for the map.
#include <charconv>
#include <string>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/progression/Quest.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/CharacterData.hpp"
#include "game/world/EnemyData.hpp"

namespace {

// Fades what the object itself draws (a panel, an image, a text) to alpha.
void fadeObject(eng::GameObject* o, float alpha, float seconds) {
    // A null object is allowed, so callers can pass the result of child() straight in. An object
    // with several of the three components fades in all of them, and one with none is left as it
    // is.
    if (!o) return;
    if (auto* g = o->get<eng::Graphic>()) eng::tw::fade(*g, alpha, seconds);
    if (auto* r = o->get<eng::SpriteRenderer>()) eng::tw::fade(*r, alpha, seconds);
    if (auto* t = o->get<eng::MeshText>()) eng::tw::fade(*t, alpha, seconds);
}

// Passes null through: a missing panel gives a null child, which lets callers look up first and
// test once afterwards.
eng::GameObject* child(eng::GameObject* o, std::string_view name) {
    if (!o) return nullptr;
    eng::Transform* t = o->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// The panel and its "Text" from transparent: the panel to 0.6, the text to 1, over a second.
void showEndPanel(eng::GameObject* panel) {
    if (!panel) return;
    panel->setActive(true);
    eng::GameObject* text = child(panel, "Text");
    // The fades below are given only their end value, so both opacities must be zero before they
    // start; otherwise the panel would begin from whatever alpha it last had.
    MyUtils::setOpacity(panel, 0);
    if (text) MyUtils::setOpacity(text, 0);
    fadeObject(panel, 0.6f, 1);
    fadeObject(text, 1, 1);
}

// No TempData or no target quest counts as an ordinary fight. The answer is lost once
// battleTargetQuest is reset, so it has to be asked before that.
bool isTrialFight(const TempData* td) { return td && td->battleTargetQuest && td->battleTargetQuest->bIsTrial; }

}  // namespace

// Amounts under one key add up: 30 and then 20 for "money" leave 50. Nothing reaches the player's
// data here; gainReward() does that when the battle ends.
void BattleScene::addRewardDic(const std::string& key, int value) { rewardDic[key] += value; }
void BattleScene::addRewardMoney(int money) { addRewardDic("money", money); }
void BattleScene::addRewardGem(int gem) { addRewardDic("gem", gem); }
void BattleScene::addRewardMaterial(ItemMaterialType matType, int value) {
    // The material's number is written into the key, so type 3 becomes "mat-3". gainReward() and
    // _processShowRewardBlocks() read it back from the fifth character on, so the prefix must stay
    // the same in all three places.
    addRewardDic("mat-" + std::to_string(int(matType)), value);
}

// Shared by victory, defeat and flight, which differ here only in the panel and the music. The
// command panel, buttons and grids are put away so that the board offers no more orders under the
// ending mask.
void BattleScene::showEndScreen(eng::GameObject* panel, const std::string& music) {
    if (eng::GameObject* m = endingMask.get()) m->setActive(true);
    hideActionPerformPanel(false);
    hideAllControlButtons(0.5f);
    resetAllGrids(false);
    showEndPanel(panel);
    SoundManager::playBGM(music, true);
}

// Holds the end screen for two seconds: until bLeavable is set, doFinishBattle() ignores the
// request to leave. The hint to continue appears at the same moment the request starts to work.
void BattleScene::makeLeavableLater() {
    delayProcess(2.0f, [this] {
        bLeavable = true;
        showContinueMessage();
    });
}

void BattleScene::processVictory() {
    // The first result stands. A second call, or a defeat reported after the victory, returns
    // here, so rewards, reputation and statistics are counted once.
    if (battleResult != Const::BattleResult::Unknown) return;
    // resume() looks at this flag and starts no monster action after a pause on the end screen;
    // doFinishBattle() needs it as well.
    bEnding = true;
    battleResult = Const::BattleResult::Victory;
    GameData* gd = GameData::Instance;
    TempData* td = TempData::Instance();
    // A boss left as a tomb still counts as fought.
    bool boss = false;
    for (const MonsterSpriteRef& r : enemies)
        if (MonsterSprite* ms = r.get(); ms && ms->isEpic()) boss = true;
    // One epic enemy is enough for the 10 points, and several do not add up: a field with two of
    // them still gives 10, a field with none gives 1.
    if (gd) gd->increaseReputation(boss ? 10 : 1);
    showEndScreen(victoryPanel.get(), "bgm_victory");
    gainReward(false);
    if (gd && td) {
        // Captured monsters wait in TempData during the fight and join only on victory. The list
        // is emptied afterwards so that the next battle does not add them again.
        for (const MonsterPtr& m : td->tmpCapturedMonsters) gd->addCapturedMonster(m);
        td->tmpCapturedMonsters.clear();
        if (td->fightingNpcGuid) {
            // A reference into TempData: it holds as long as fightingNpcGuid is not reset, which
            // leave() does later.
            const std::string& g = *td->fightingNpcGuid;
            // The opponent's record lives in a different place for each kind, so the flags are
            // tested in turn: ghosts in enemyDic, bandits in banditStatusDic, temporary characters
            // in TempData and the rest in GameData. A ghost or bandit whose guid is not found is
            // passed over.
            if (td->bFightingGhost) {
                if (EnemyDataPtr* e = td->enemyDic.get(g); e && *e) (*e)->status = EnemyDataStatus::Dying;
            } else if (td->bFightingBandit) {
                if (CharacterDataStatus* s = td->banditStatusDic.get(g)) *s = CharacterDataStatus::Dying;
            } else if (td->bFightingTempNpc) {
                td->createNPCData(g);
                td->updateNPCStatus(g, CharacterDataStatus::Dying);
            } else {
                gd->createNPCData(g);
                gd->updateNPCStatus(g, CharacterDataStatus::Dying);
            }
        }
        gd->increaseStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT, 1);
    }
    makeLeavableLater();
}

// Handles both a lost battle and a successful flight. A flight grants part of the rewards, a
// defeat none; either costs one reputation point, and a defeat also adds to the lost money. In a
// trial fight the reputation and money losses are skipped.
void BattleScene::processDefeated(bool bFleeSuccess) {
    if (battleResult != Const::BattleResult::Unknown) return;
    bEnding = true;
    battleResult = bFleeSuccess ? Const::BattleResult::Flee : Const::BattleResult::Defeated;
    GameData* gd = GameData::Instance;
    TempData* td = TempData::Instance();
    const bool trial = isTrialFight(td);
    // Kept in the scene because battleTargetQuest is reset further down, while leave() still has
    // to know whether a defeat happened in a trial.
    bEndedInTrial = trial;
    if (bFleeSuccess) {
        gainReward(true);
        if (gd && !trial) gd->decreaseReputation(1);
    } else if (!trial) {
        if (td) td->lostMoney += GameManager::calculateLostMoney();
        if (gd) gd->decreaseReputation(1);
    }
    if (td) {
        td->battleTargetQuest.reset();
        // Monsters caught in a lost or fled battle do not join later.
        td->tmpCapturedMonsters.clear();
    }
    showEndScreen(defeatPanel.get(), "bgm_defeat");
    if (gd && td) {
        // Only characters turn angry after a loss or a flight; the status of a ghost or bandit is
        // left unchanged.
        if (td->fightingNpcGuid && !td->bFightingGhost && !td->bFightingBandit) {
            const std::string& g = *td->fightingNpcGuid;
            if (td->bFightingTempNpc) {
                td->createNPCData(g);
                td->updateNPCStatus(g, CharacterDataStatus::Angry);
            } else {
                gd->createNPCData(g);
                gd->updateNPCStatus(g, CharacterDataStatus::Angry);
            }
        }
        // A successful flight raises this count too.
        gd->increaseStatisticsData(Const::StatisticsType::BATTLE_DEFEATED_COUNT, 1);
    }
    makeLeavableLater();
}

// Pays out the gathered rewards, whole or in part, and starts the display of their blocks. The
// returned map holds the amounts after reduction, the same ones the blocks show.
eng::OrderedMap<std::string, int> BattleScene::gainReward(bool bPartial) {
    GameData* gd = GameData::Instance;
    eng::OrderedMap<std::string, int> granted;
    for (const auto& [key, value] : rewardDic) {
        // Rounded for each key separately, with halves going to the even number: a share of 2.5
        // gives 2 and one of 3.5 gives 4.
        const int amount = bPartial ? eng::roundHalfEvenInt(double(value) * PARTIAL_REWARD_FACTOR) : value;
        if (gd) {
            if (key == "money") gd->increaseMoney(amount);
            else if (key == "gem") gd->increaseGem(amount);
            else if (key.starts_with("mat-")) {
                int type = 0;
                const char* b = key.data() + 4;
                if (std::from_chars(b, key.data() + key.size(), type).ec == std::errc{})
                    gd->increaseMaterial(ItemMaterialType(type), amount);
                else logWarning("unknown reward: " + key);
            }
        }
        // Recorded even without GameData or for an unknown key, so the block still appears on the
        // end screen.
        granted[key] = amount;
    }
    if (eng::GameObject* p = rewardPanel.get()) {
        p->setActive(true);
        fadeObject(p, 0.8f, 1);
        // Height zero at first: the panel unfolds vertically in 0.3 seconds while its fade takes a
        // full second.
        p->transform().localScale = {1, 0, 1};
        eng::tw::scale(p->transform(), {1, 1, 1}, 0.3);
    }
    // Emptied once paid, so another call would grant nothing. The routine works on its own copy of
    // the amounts and does not need rewardDic any more.
    rewardDic.clear();
    stopRoutine(rewardBlocksRoutine);
    rewardBlocksRoutine = startRoutine(_processShowRewardBlocks(granted));
    return granted;
}

eng::Vec2 BattleScene::rewardBlockPosition(int count, eng::Vec2 size) {
    // Blocks fill a column downwards, then move one block width to the right. Block 0 sits at (15,
    // -5); the first block of the second column has the same y and an x of 15 plus one width. The
    // integer division and remainder give column and row.
    return {size.x * float(count / REWARD_BLOCKS_PER_COLUMN) + 15,
            -(size.y * float(count % REWARD_BLOCKS_PER_COLUMN) + 5)};
}

// The map is taken by value because the routine outlives the call that started it.
eng::Routine BattleScene::_processShowRewardBlocks(eng::OrderedMap<std::string, int> rewards) {
    eng::GameObject* panel = rewardPanel.get();
    eng::GameObject* tmpl = child(panel, "Template");
    eng::GameObject* container = child(panel, "Display Panel");
    if (!tmpl || !container) {
        logWarning("the reward panel has no template or display panel!");
        co_return;
    }
    tmpl->setActive(false);
    // Clears the blocks of an earlier display, counting down so that a removal cannot shift the
    // children still to be visited.
    for (size_t i = container->transform().childCount(); i-- > 0;)
        eng::destroy(&container->transform().childAt(i)->gameObject());
    eng::Ref<eng::GameObject> tref(tmpl), cref(container);
    int count = 0;
    for (const auto& [key, amount] : rewards) {
        co_await eng::Wait{0.5};
        // The scene may have gone during the half second of waiting, so the references are tested
        // before each block is made.
        if (!tref || !cref) co_return;
        const eng::Sprite* icon = nullptr;
        if (key == "gem") icon = MyUtils::getSpriteFromSheet("icon_gem");
        else if (key == "money") icon = MyUtils::getSpriteFromSheet("icon_coin");
        else if (key.starts_with("mat-")) {
            int type = 0;
            std::from_chars(key.data() + 4, key.data() + key.size(), type);
            icon = MyUtils::getSpriteFromSheet(ItemMaterial::getSpriteByType(ItemMaterialType(type)));
        }
        eng::GameObject* block = eng::instantiate(*tref.get(), &cref->transform());
        block->setActive(true);
        eng::GameObject* image = child(block, "Image");
        eng::GameObject* text = child(block, "Text");
        if (image) MyUtils::changeSprite(image, icon);
        if (text) MyUtils::changeText(text, std::to_string(amount));
        block->transform().localScale = {1, 1, 1};
        eng::Vec2 size{1, 1};
        if (auto* r = block->get<eng::UiRect>()) size = r->size();
        const eng::Vec2 p = rewardBlockPosition(count, size);
        block->transform().localPosition = {p.x, p.y, 0};
        for (eng::GameObject* o : {image, text}) {
            if (!o) continue;
            MyUtils::setOpacity(o, 0);
            fadeObject(o, 1, 0.5f);
        }
        SoundManager::play("gain_reward_sound");
        ++count;
    }
}

void BattleScene::doFinishBattle() {
    if (!bEnding || !bLeavable) return;
    // Taken back at once, so a second press while the scene is changing does not save and leave
    // again.
    bLeavable = false;
    // Comes before leave(), which saves the game.
    GameManager::resetAliveMonsters();
    leave();
}

void BattleScene::leave() {
    TempData* td = TempData::Instance();
    if (!td) return;
    // Clears the description of this opponent before the save, and hands the result over through
    // TempData for whatever scene comes next.
    td->fightingNpcGuid.reset();
    td->fightingNpcLevel = 0;
    td->bFightingTempNpc = td->bFightingGhost = td->bFightingBandit = td->bMeetEpicEnemy = false;
    td->meetEnemyLevel = 0;
    td->meetEnemyNumber = 0;
    td->battleResult = battleResult;
    td->comingEnemies.clear();
    // A failed save keeps the files before it (the write is crash-safe) and is logged there; the
    // scene changes all the same.
    GameManager::saveData();
    showSavingMaskBlock(true);
    const bool defeated = battleResult == Const::BattleResult::Defeated;
    if (GameManager::isInNewbieWorld()) {
        if (defeated) {
            clearState();
            td->ragePts = 0;
        } else {
            td->ragePts = ragePts;
        }
        GameManager::changeSceneWithGeneralEffect("NewbieWorldScene");
        return;
    }
    if (defeated) {
        td->ragePts = 0;
        // A defeat in a trial skips the way home: it goes on to loadState() below, like a victory
        // or a flight, with the rage already at zero.
        if (!bEndedInTrial) {
            clearState();
            td->playerStartingMsg = "S_CHAR_MSG_PLAYER_DEAD";
            backHome();
            return;
        }
    } else {
        td->ragePts = ragePts;
        if (battleResult == Const::BattleResult::Unknown) return;
    }
    // Returns to the stored place; if that cannot be loaded, home is the fallback, so the player
    // is not left on the finished battlefield.
    if (!loadState()) {
        logWarning("load state failed!");
        backHome();
    }
}

void BattleScene::backHome() {
    TempData* td = TempData::Instance();
    GameData* gd = GameData::Instance;
    if (td && gd) td->currZone = MapZoneType(gd->stayCityIndex);
    GameManager::changeSceneWithGeneralEffect("HomeScene");
}
