/*
 * Stages the dream world from first entry to exit. Start-up asks for the first monsters; if none
 * are being made it goes straight to the chapter, otherwise didFinishGainMonster leads there. The
 * end of the chapter resumes play, rolls the spawn points and saves. Sleeping and leaving both
 * pause the scene and ask first. Callbacks that touch the scene hold a Ref to it and test it,
 * because the scene can be gone by the time they run.
 */
#include "game/world/NewbieWorldScene.hpp"

#include "game/core/CommonConst.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/HomeScene.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/Player.hpp"

void NewbieWorldScene::visitRefs(const eng::RefVisitor& v) {
    MapScene::visitRefs(v);
    v(sleepMask);
    for (auto& s : spawnAreaList) v(s);
}

void NewbieWorldScene::onCreate() {
    MapScene::onCreate();
    // A second copy removes its own object and leaves Instance pointing at the first scene.
    if (Instance && Instance != this) {
        eng::destroy(&gameObject());
        return;
    }
    Instance = this;
    if (sleepMask) sleepMask->setActive(false);
}

void NewbieWorldScene::onDestroyed() {
    // The comparison keeps a duplicate's destruction from unregistering the scene that is really
    // in use.
    if (Instance == this) Instance = nullptr;
    MapScene::onDestroyed();
}

void NewbieWorldScene::onStart() {
    MapScene::onStart();
    if (TempData* td = TempData::Instance()) td->currZone = MapZoneType::Newbie_World;
    if (statusBar) {
        // The blanket update comes first so that it cannot undo the two activations below.
        statusBar->updateAllButtons(false);
        if (statusBar->btnPlayerInfo) statusBar->btnPlayerInfo->gameObject().setActive(true);
        if (statusBar->btnCompanion) statusBar->btnCompanion->gameObject().setActive(true);
    }
    // True leaves the scene paused while the monsters are handed out, and the story waits for
    // didFinishGainMonster.
    if (generateInitialMonsters()) pause(false);
    else triggerStory(false);
}

// Only the spawn countdown (from 10) and the enemies' lives: none of the scene base's per-second work.
void NewbieWorldScene::tick() {
    if (!bPaused) tickEnemies(SPAWN_INTERVAL);
}

bool NewbieWorldScene::generateInitialMonsters() { return HomeScene::makeInitialMonsters(*this, false); }

bool NewbieWorldScene::triggerStory(bool bForce) {
    GameData* gd = GameData::Instance;
    if (!gd || (gd->isStoryTriggered("Dream_World") && !bForce)) return false;
    pause(false);
    if (player) player->pause();
    eng::Ref<NewbieWorldScene> self(this);
    delayProcess(0.5f, [self] {
        if (!self) return;
        // The story is marked when the delay ends, just before the chapter shows, not when the
        // trigger is accepted.
        if (GameData::Instance) GameData::Instance->setStoryTriggered("Dream_World");
        self->showChapter(Const::StoryChapter::Dream_World, {});
    });
    return true;
}

void NewbieWorldScene::didFinishGainMonster() {
    MapScene::didFinishGainMonster();
    triggerStory(false);
}

void NewbieWorldScene::didEndStory() {
    MapScene::didEndStory();
    // Scene and player were paused separately by triggerStory, so each needs its own resume.
    // Saving comes last so that the tutorial's tip count goes into the save.
    resume();
    if (player) player->resume();
    attemptGenerateEnemies();
    attemptShowTutorialPanel();
    GameManager::saveData();
}

void NewbieWorldScene::didEndBattle(Const::BattleResult result) {
    MapScene::didEndBattle(result);
    if (result == Const::BattleResult::Defeated) clearEnemies();
}

bool NewbieWorldScene::attemptShowTutorialPanel() {
    GameData* gd = GameData::Instance;
    if (GameManager::getPlatform() != CommonConst::Platform::PC || !gd || gd->getTipCount("PC_Control_Tutorial") > 0)
        return false;
    // The count rises before the panel opens, so later calls stop at the check above.
    gd->increaseTipCount("PC_Control_Tutorial", 99);
    showTutorialPanel(2);
    return true;
}

void NewbieWorldScene::attemptGenerateEnemies() {
    for (const eng::Ref<MapEnemySpawnPoint>& p : spawnAreaList) {
        if (!p || !p->enabled() || !p->gameObject().activeInHierarchy()) {
            logWarning("cannot find MapEnemySpawnArea component!");
            continue;
        }
        // Offset 0 leaves the point its own chance: with the default of 30, rolls 0 to 29 out of 0
        // to 99 make an enemy.
        p->attemptGenerate(0);
    }
}

void NewbieWorldScene::doSleep() {
    // Declining resumes at once; accepting keeps the pause until the callback in processSleep.
    pause(false);
    eng::Ref<NewbieWorldScene> self(this);
    confirm("S_CONFIRM_HEAL_MONSTERS", [self] {
        if (self) self->processSleep();
    }, [self] {
        if (self) self->resume();
    });
}

void NewbieWorldScene::processSleep() {
    eng::Ref<NewbieWorldScene> self(this);
    HomeScene::runSleep(*this, sleepMask.get(), [self] {
        if (!self) return;
        self->resume();
        if (self->player) self->player->resume();
        GameManager::saveData();
        self->showSavingMaskBlock(true);
    });
}

void NewbieWorldScene::doExit() {
    pause(false);
    eng::Ref<NewbieWorldScene> self(this);
    // This callback works on the global game data alone, so it captures no scene. It does not
    // resume either, since the scene is about to change.
    confirm("S_CONFIRM_LEAVE_NEWBIE_WORLD", [] {
        GameData* gd = GameData::Instance;
        if (!gd) return;
        gd->bInNewbieWorld = false;
        for (const MonsterPtr& m : gd->monsters) m->setAsStandby();
        GameManager::changeScene("HomeScene", 6);
    }, [self] {
        if (self) self->resume();
    });
}

void NewbieWorldScene::testing1() {
    MapScene::testing1();
    triggerStory(true);
}

void NewbieWorldScene::testing2() {
    MapScene::testing2();
    clearEnemies();
}

void NewbieWorldScene::testing3() {
    MapScene::testing3();
    if (TempData* td = TempData::Instance()) {
        std::vector<int> answers;
        // Each answer is 0 to 3, and the six replace the stored list before the monsters are
        // requested.
        for (int i = 0; i < 6; ++i) answers.push_back(MyUtils::randomInt(4));
        td->answerList = answers;
    }
    generateInitialMonsters();
}
