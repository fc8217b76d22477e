/*
 * Runs the player's home: taking in captured monsters, the first-visit tutorial, and sleeping with
 * the save after it. onCreate() claims Instance and swaps a current zone that is not a town for
 * the town stayed in, which onStart() then uses for the music and the exit. The tutorial moves by
 * events, not in one routine: didEndStory(), dialogWillHide() and the end of a sleep look at
 * tutorialState to choose what follows. Delayed steps hold a Ref to the scene and test it, since
 * the scene may be left before they run.
 */
#include "game/world/HomeScene.hpp"

#include "engine/scene/scene.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ADManager.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyButton.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"

namespace {
eng::Vec2 posOf(const eng::GameObject* g) { return g ? g->transform().position().xy() : eng::Vec2{}; }

Const::Element elementOfAnswer(int answer) {
    switch (answer) {
        case 1: return Const::Element::Fire;
        case 2: return Const::Element::Wind;
        case 3: return Const::Element::Water;
        default: return Const::Element::Earth;
    }
}
}  // namespace

void HomeScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(sleepMask);
    v(entrance);
    v(bed);
    v(cage);
    v(obstacle);
    v(stash);
}

void HomeScene::onCreate() {
    BaseScene::onCreate();
    // A second home removes itself and returns before it touches the shared state; Instance stays
    // with the first.
    if (Instance && Instance != this) {
        eng::destroy(&gameObject());
        return;
    }
    Instance = this;
    if (sleepMask) sleepMask->setActive(false);
    TempData* td = TempData::Instance();
    // Not in a town (none yet, a village, a maze, or the dream world): the home stands in the town
    // stayed in.
    if (td && GameData::Instance && !MapZone::isCity(td->currZone))
        td->currZone = static_cast<MapZoneType>(GameData::Instance->stayCityIndex);
}

void HomeScene::onDestroyed() {
    // The duplicate that onCreate() destroys must not clear the first scene's pointer.
    if (Instance == this) Instance = nullptr;
    BaseScene::onDestroyed();
}

void HomeScene::onStart() {
    BaseScene::onStart();
    releaseCapturedMonsters();
    // After making the first monsters the story is not started here: didFinishGainMonster() starts
    // it when the base scene calls it.
    if (generateInitialMonsters()) {
        pause(false);
    } else if (triggerStory(false) && btnInteract) {
        btnInteract->gameObject().setActive(UserPref::getJoystickMode() == 1);
    }
    // One number names both the music and the town scene: zone 2 gives bgm_city2 and City2Scene.
    // Without TempData it is 0.
    const int zoneNum = TempData::Instance() ? static_cast<int>(TempData::Instance()->currZone) : 0;
    SoundManager::playBGM("bgm_city" + std::to_string(zoneNum), true);
    if (eng::Transform* area = entrance ? entrance->transform().find("Area") : nullptr)
        if (auto* t = area->gameObject().get<eng::TeleporterBase>()) {
            const std::string town = "City" + std::to_string(zoneNum) + "Scene";
            // A town this build does not have would strand the player: the way out stays as set up.
            if (eng::SceneRegistry::indexOf(town) >= 0) t->targetScene = town;
            else logWarning("there is no scene " + town + "! the exit keeps its target " + t->targetScene);
        }
}

void HomeScene::releaseCapturedMonsters() {
    GameData* gd = GameData::Instance;
    if (!gd || gd->capturedMonsters.empty()) return;
    size_t added = 0;
    for (const MonsterPtr& m : gd->capturedMonsters) {
        // Stopping at the first refusal makes the added monsters a front run of the list, so the
        // erase below removes just those: with 5 captured and room for 3, the first 3 go and 2
        // wait for the next visit.
        if (!gd->addMonster(m)) break;
        m->setAsStandby();
        ++added;
    }
    gd->capturedMonsters.erase(gd->capturedMonsters.begin(), gd->capturedMonsters.begin() + std::ptrdiff_t(added));
    if (added == 0) {
        growl("S_GROWL_MONSTERS_ARE_FULL");
        SoundManager::playErrorBig();
        return;
    }
    eng::Ref<HomeScene> self(this);
    delayProcess(0.5f, [self] {
        if (!self) return;
        self->growl("S_GROWL_INSTALL_CATPURED_MONSTERS");
        SoundManager::play("release_monsters_sound");
    });
}

bool HomeScene::makeInitialMonsters(BaseScene& scene, bool bAtHome) {
    TempData* td = TempData::Instance();
    GameData* gd = GameData::Instance;
    // Checked before clearMonsters(), so without answers the monsters already owned stay.
    if (!td || !gd || !td->answerList || td->answerList->empty()) return false;
    gd->clearMonsters();
    const std::vector<int> answers = *td->answerList;
    // For answers {2, 1, 0, 3, 4} this is 2. Attribute 2 is made with earth, 0 with fire (answer
    // 1) and 4 with water (answer 3); at home the second monster made becomes super strong if
    // neither it nor the first has more than 3 stars.
    const int superStrongNumber = int(answers.size()) / 2;
    Const::Element element = Const::Element::Earth;
    int made = 0;
    bool bAnyAbove3 = false;
    for (size_t i = 0; i < answers.size(); ++i) {
        if (i % 2 == 1) {
            element = elementOfAnswer(answers[i]);
            continue;
        }
        // A negative answer makes no monster and does not advance made, so the next one takes its
        // number.
        if (answers[i] < 0) continue;
        MonsterPtr m = GameManager::generateRandomMonster(answers[i], element, true);
        element = Const::Element::Earth;
        if (!m || !gd->addMonster(m)) continue;
        TempData::addNewMonster(m);
        TempData::addGainedMonster(m);
        ++made;
        if (!bAtHome) continue;
        const int stars = m->getStars();
        if (made == superStrongNumber && !bAnyAbove3 && stars <= 3) m->setAsSuperStrong();
        bAnyAbove3 = bAnyAbove3 || stars > 3;
        log("[generateInitialMonsters] stars: " + std::to_string(m->getStars()) + ", attr: " + std::to_string(answers[i]) +
            ", element: " + enum_support::nameOrNumber(m->getMainElement()));
    }
    // Emptied so that the next visit finds no answers and does not replace the monsters again.
    td->answerList->clear();
    scene.showGainedMonsters();
    return made > 0;
}

bool HomeScene::generateInitialMonsters() { return makeInitialMonsters(*this, true); }

bool HomeScene::triggerStory(bool bForce) {
    GameData* gd = GameData::Instance;
    if (!gd || (gd->isStoryTriggered("Begin") && !bForce)) return false;
    // Paused at once, not in the delayed step, so the player cannot walk off during the half
    // second.
    if (player) player->pause();
    if (statusBar) statusBar->updateAllButtons(false);
    eng::Ref<HomeScene> self(this);
    delayProcess(0.5f, [self] {
        if (!self) return;
        self->showChapter(Const::StoryChapter::Begin, {});
        if (GameData::Instance) GameData::Instance->setStoryTriggered("Begin");
        // The way out stays shut from here until showTutorial() reaches TUTORIAL_EXIT.
        if (self->entrance) self->entrance->setActive(false);
        if (self->obstacle) self->obstacle->setActive(true);
    });
    return true;
}

void HomeScene::didFinishGainMonster() {
    BaseScene::didFinishGainMonster();
    // Does nothing once Begin is marked, so monsters gained later do not replay the opening.
    triggerStory(false);
}

void HomeScene::didEndStory() {
    BaseScene::didEndStory();
    // The state tells which chapter has ended: the opening at none, Home at stash, Go_City at bed.
    // The cage step has no case, because closing the monster list ends it in dialogWillHide().
    switch (tutorialState) {
        case TUTORIAL_NONE: showTutorial(TUTORIAL_STASH); break;
        case TUTORIAL_STASH: showTutorial(TUTORIAL_CAGE); break;
        case TUTORIAL_BED:
            showTutorial(TUTORIAL_EXIT);
            growl("S_GROWL_SLEEP_TUTORIAL", true, 10);
            break;
        default: break;
    }
}

void HomeScene::showTutorial(int state) {
    BaseScene::showTutorial(state);
    hideAllFingerIndicators();
    switch (state) {
        case TUTORIAL_STASH:
            if (stash) {
                showFingerIndicator(posOf(&stash->gameObject()), false);
                eng::Ref<HomeScene> self(this);
                stash->onOpenCB = [self](Chest* c) {
                    if (self) self->onOpenStash(c);
                };
            }
            break;
        case TUTORIAL_CAGE: showFingerIndicator(posOf(cage.get()), false); break;
        case TUTORIAL_BED: showFingerIndicator(posOf(bed.get()), false); break;
        case TUTORIAL_EXIT:
            showFingerIndicator(posOf(entrance.get()), true);
            if (entrance) entrance->setActive(true);
            if (obstacle) obstacle->setActive(false);
            if (statusBar) statusBar->updateAllButtons(true);
            break;
        default: break;
    }
}

void HomeScene::dialogWillHide(MyDialog* dlg) {
    BaseScene::dialogWillHide(dlg);
    if (!dlg) return;
    // The stash step ends when the dialog with its reward closes. The Home chapter follows a
    // second later, and its end leads didEndStory() to the cage step.
    if (tutorialState == TUTORIAL_STASH && obtainDlg && dlg == static_cast<MyDialog*>(obtainDlg.get())) {
        hideAllFingerIndicators();
        if (player) player->pause();
        eng::Ref<HomeScene> self(this);
        delayProcess(1.0f, [self] {
            if (self) self->showChapter(Const::StoryChapter::Home, {});
        });
    } else if (tutorialState == TUTORIAL_CAGE && monsterListDlg && dlg == static_cast<MyDialog*>(monsterListDlg.get())) {
        showNextTutorial();
    }
}

void HomeScene::showMonsterStandbyDialog() {
    eng::Ref<HomeScene> self(this);
    showMonsterList(MonsterListDialog::Mode::Standby, [self] {
        if (!self || self->tutorialState != TUTORIAL_CAGE) return;
        self->hideAllFingerIndicators();
        self->delayProcess(0.3f, [self] {
            if (self && self->monsterListDlg) self->monsterListDlg->showDraggingTutorial();
        });
    });
}

void HomeScene::doClickCage() {
    // Blocks the stash step (1) and lets the cage step (101) through; outside the tutorial (0) the
    // cage opens too.
    if (tutorialState != TUTORIAL_NONE && tutorialState <= 100) return;
    showMonsterStandbyDialog();
}

void HomeScene::doClickBed() {
    // The bed is shut from stash to cage, 1 to 101, and opens at 102.
    if (tutorialState >= TUTORIAL_STASH && tutorialState <= TUTORIAL_CAGE) return;
    eng::Ref<HomeScene> self(this);
    confirm("S_CONFIRM_SLEEP", [self] {
        if (self) self->processSleep();
    });
}

void HomeScene::doClickStash() { log("[HomeScene] doClickStash"); }

// With a duration of 4 the mask is dark after 1.33 s, the monsters are healed behind it at 2.67 s,
// and the player moves again at 4 s. It is static and takes the scene, so other scenes can use it;
// without a mask the timing is the same. If the scene goes away in between, atEnd does not run.
void HomeScene::runSleep(BaseScene& scene, eng::GameObject* mask, MyUtils::MyCallback atEnd) {
    const float d = SLEEP_DURATION;
    SoundManager::play("process_sleep_sound");
    eng::Ref<eng::GameObject> maskRef(mask);
    if (mask) {
        mask->setActive(true);
        Fade::Set(mask, 0);
        Fade::In(mask, d / 3);
    }
    if (scene.player) scene.player->pause();
    eng::Ref<BaseScene> self(&scene);
    scene.delayProcess(2 * d / 3, [self, maskRef, d, atEnd] {
        if (!self) return;
        GameManager::resetAllMonsters();
        if (maskRef) Fade::Out(maskRef.get(), d / 3);
        self->delayProcess(d / 3, [self, maskRef, atEnd] {
            if (!self) return;
            if (maskRef) maskRef->setActive(false);
            if (self->player) self->player->resume();
            if (atEnd) atEnd();
        });
    });
}

void HomeScene::processSleep() {
    if (tutorialState == TUTORIAL_BED) hideAllFingerIndicators();
    TempData* td = TempData::Instance();
    // Remembers this town as the place to return to; onCreate() reads it back when the zone is not
    // a town. A zone that is not a town leaves the old value.
    if (td && GameData::Instance && MapZone::isCity(td->currZone))
        GameData::Instance->stayCityIndex = static_cast<int>(td->currZone);
    else
        logWarning("currZone is not a city value!");
    eng::Ref<HomeScene> self(this);
    runSleep(*this, sleepMask.get(), [self] {
        if (!self) return;
        // Runs after the healing, so the save sees the healed monsters.
        self->saveAfterSleep();
        if (self->tutorialState == TUTORIAL_BED) self->showChapter(Const::StoryChapter::Go_City, {});
    });
}

void HomeScene::saveAfterSleep() {
    if (!GameManager::isRegisteredPlayer()) {
        GameManager::saveData();
        showSavingMaskBlock(true);
        growl("S_GROWL_GAME_DATA_NOT_SAVE_TO_SERVER", true, 10);
        return;
    }
    showSavingMaskBlock(false);
    if (obstacle) obstacle->setActive(true);
    eng::Ref<HomeScene> self(this);
    auto reopen = [self] {
        if (self) self->openExitAfterSave();
    };
    // The local save comes first, so it does not depend on the server's answer.
    GameManager::saveData();
    GameManager::saveToServer(false, reopen, false, reopen);
}

void HomeScene::openExitAfterSave() {
    // In the bed step the obstacle stays: the exit step of the tutorial removes it.
    if (obstacle && tutorialState != TUTORIAL_BED) obstacle->setActive(false);
    hideAnimatingTextMaskBlock();
}

// ---------------------------------------------------------------- developer hooks

namespace {
bool uidChecked() {
    if (GameManager::isTesterUID()) return true;
    MyUtils::log("check uid failed!");
    return false;
}
}  // namespace

void HomeScene::testing_btn_func1() {
    if (uidChecked()) showMonsterStandbyDialog();
}

void HomeScene::testing_btn_func2() {
    if (!uidChecked() || !GameData::Instance) return;
    MonsterPtr m = GameManager::generateRandomMonster(MyUtils::randomInt(5), GameManager::getRandomElementalType(), true);
    if (!m) return;
    m->setAsSuperStrong();
    if (GameData::Instance->addMonster(m)) m->setAsStandby();
}

void HomeScene::testing_btn_func3() {
    if (uidChecked()) ADManager::Instance()->showRewardedVideo();
}

void HomeScene::testing1() {
    BaseScene::testing1();
    if (!GameData::Instance) return;
    // Refused monsters are dropped and the loop runs on, so 30 is the upper limit.
    for (int i = 0; i < 30; ++i) {
        MonsterPtr m = GameManager::generateRandomMonster(MyUtils::randomInt(5), GameManager::getRandomElementalType(), false);
        if (m && GameData::Instance->addMonster(m)) m->setAsStandby();
    }
}

void HomeScene::testing2() {
    BaseScene::testing2();
    if (!GameData::Instance) return;
    MonsterPtr m = GameManager::generateRandomMonster(MyUtils::randomInt(5), GameManager::getRandomElementalType(), true);
    if (m && GameData::Instance->addMonster(m)) m->setAsStandby();
}

void HomeScene::testing3() {
    BaseScene::testing3();
    meetEnemy();
}
