// Rounds and side-turns: the battle start, the countdown to the next wave, the side change, the
// queue of monsters still to act and the routine that plays one computer-controlled monster's
// turn, the turn label, and the actors' reports of hurt, death and removal that end the battle.
// Everything waits on the game clock (routine waits, delayed calls, tween ends).
#include <algorithm>

#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsFactory.hpp"
#include "game/util/MyUtilsGeometry.hpp"

namespace {
// Also sweeps out refs whose monster no longer exists, so each removal tidies the whole list.
void eraseFrom(std::vector<MonsterSpriteRef>& list, const MonsterSprite* ms) {
    std::erase_if(list, [ms](const MonsterSpriteRef& r) { return r.get() == ms || !r; });
}
// Lifts the effect of that type cast by the caster from every monster of the list.
void liftEffectsOf(const std::vector<MonsterSprite*>& list, Effect::Type type, const MonsterSprite* caster) {
    for (MonsterSprite* ms : list) {
        // Matches are collected first and removed afterwards, because removing an effect while
        // walking effectList could invalidate the loop. The shared pointers keep each effect alive
        // until its removal is done.
        std::vector<std::shared_ptr<Effect>> lifted;
        for (const auto& e : ms->effectList)
            if (e && e->type == type && e->caster.get() == caster) lifted.push_back(e);
        for (const auto& e : lifted) ms->removeEffect(e);
    }
}
}  // namespace

// Stops only the step that takes the next monster from the queue; a turn already being played runs
// in processMonsterActionRoutine and goes on.
void BattleScene::stopProcessActionRoutine() { stopRoutine(processNextRoutine); }

// Replaces the enemies with a new wave and opens the first round 1.2 seconds later. Until then
// bAnimating makes onClickObject refuse targets.
void BattleScene::processNewBattle() {
    bAnimating = true;
    for (MonsterSprite* ms : getEnemies()) ms->removeSelf(0);
    enemies.clear();
    processNextWave(1);
    delayProcess(1.2f, [this] {
        bAnimating = false;
        animationDidStop();
    });
}

// Without any monsters on the player's side the battle is lost at once, as a round would have
// nobody to command.
void BattleScene::animationDidStop() {
    if (eng::GameObject* p = topPanel.get()) p->transform().setAsFirstSibling();
    if (getMonsters().empty()) processDefeated(false);
    else processNextRound();
}

void BattleScene::resetRemainRounds(int offset) {
    TempData* td = TempData::Instance();
    if (isFightingBoss() || (td && td->battleTargetQuest)) {
        // A new wave comes in the round that starts with a count of 1, so from 1000 that is the
        // thousandth round: in practice such battles stay with their one wave.
        remainRounds = 1000;
        return;
    }
    // A draw of 16 with offset 2 and difficulty 1 gives 19 rounds. For a newbie the result is then
    // replaced by 30.
    remainRounds = MyUtils::randomIntWithin(15, 18) + offset + GameManager::getDifficulty();
    if (GameManager::isNewbie()) remainRounds = 30;
}

// Opens a round with the player's side. The enemies are made inactive and the player's living
// monsters are reset before anything is started, since the turns that follow depend on that state.
void BattleScene::processNextRound() {
    bPlayerTurn = true;
    bProcessingActions = false;
    ++rounds;
    MyUtils::changeText(lblRound.get(), std::to_string(rounds));
    resetMonsterAsInactive(getEnemies());
    resetMonsterStatus(getMonsters());
    // Kept as a lambda because it runs either at once or after the delay for a new wave. The pause
    // is tested when it runs, so a pause made during that delay still holds the round back.
    auto proceed = [this] {
        resetUIDisplay();
        if (isPaused()) return;
        if (bEnableAI) startMonsterActions();
        else focusNextMonster();
    };
    // Read before the countdown: a count of 1 falls to 0, brings the wave and is set anew, so the
    // label shows the fresh count and not 0.
    const bool wave = remainRounds == 1;
    --remainRounds;
    if (wave) {
        processNextWave(1);
        resetRemainRounds(0);
    }
    MyUtils::changeText(lblRemainRound.get(), std::to_string(remainRounds));
    if (wave) delayProcess(1.2f, proceed);
    else proceed();
}

void BattleScene::processNextWave(int incrWave) {
    bProcessingActions = false;
    battleWave += incrWave;
    // The queue step is stopped before decideEnemies changes who is on the field, so it cannot go
    // on with the queue of the wave before.
    stopProcessActionRoutine();
    zoomOut();
    MyUtils::clearAllTempObjects();
    decideEnemies();
    MyUtils::changeText(lblBattleWave.get(), std::to_string(battleWave));
    // The record only rises; a wave below it leaves it alone.
    if (GameData* gd = GameData::Instance) gd->highestBattleWave = std::max(gd->highestBattleWave, battleWave);
    showTurnLabel(bPlayerTurn, 1.5f, 0.6f);
    if (isPresentationEnabled()) SoundManager::play("footstep_sound");
}

void BattleScene::showTurnLabel(bool bPlayer, float duration, float opacity) {
    eng::GameObject* panel = turnPanel.get();
    // Nothing waits for the label: without the presentation it is not shown at all.
    if (!panel || !isPresentationEnabled()) return;
    eng::Transform* text = panel->transform().find("Text");
    MyUtils::changeChildText(panel, LocalizationManager::getString(bPlayer ? "S_PLAYER_TURN" : "S_ENEMY_TURN"));
    panel->transform().localPosition = {0, 0, panel->transform().localPosition.z};
    // A fade still running on the panel from an earlier label would keep writing its opacity, so
    // it is ended before the new start values are set.
    eng::tw::kill(panel->transform());
    MyUtils::setOpacity(panel, 0);
    if (text) MyUtils::setOpacity(&text->gameObject(), 0);
    panel->setActive(true);
    SoundManager::play("popup_sound");
    eng::Ref<eng::GameObject> p(panel), t(text ? &text->gameObject() : nullptr);
    // The fade holds a ref and looks the object up again at its start; if it is gone, an empty
    // handle is returned and no tween is made.
    auto fade = [](const eng::Ref<eng::GameObject>& o, float from, float to, float secs) {
        if (eng::GameObject* g = o.get())
            return eng::tw::value(from, to, secs, [o](float v) { MyUtils::setOpacity(o.get(), v); }, &g->transform());
        return eng::TweenHandle{};
    };
    if (t) fade(t, 0, 1, 0.4 * duration);
    // With a duration of 1.5 the label fades in for 0.6 seconds, stays for 0.6 and fades out for
    // 0.3. The panel rises only to the given opacity, while the text becomes fully opaque.
    fade(p, 0, opacity, 0.4 * duration).onComplete([this, p, t, fade, opacity, duration] {
        delayProcess(0.4f * duration, [p, t, fade, opacity, duration] {
            fade(p, opacity, 0, 0.2 * duration);
            if (t) fade(t, 1, 0, 0.2 * duration);
        });
    });
}

void BattleScene::onAllMonstersFinishAction() {
    stopRoutine(processMonsterActionRoutine);
    processMonsterActionRoutine.reset();
    // The side change runs as a routine of its own whose handle is not kept, so stopping the queue
    // or the action routine does not cut it off.
    startRoutine(changeSide());
}

eng::Routine BattleScene::changeSide() {
    bProcessingActions = false;
    // Once the end of the battle is decided no side gets another turn; the delayed victory or
    // defeat takes over.
    if (bEnding) co_return;
    if (bPlayerTurn) {
        MyUtils::disableButton(btnChangeSide.get());
        MyUtils::disableButton(btnFlee.get());
    }
    bAnimating = true;
    showTurnLabel(!bPlayerTurn, 1.5f, 0.6f);
    // The argument of sideOf means the enemy side, so during the player's turn this walks the
    // enemies: the side about to act. Its pending resurrections start before resetMonsterStatus,
    // which passes over monsters that are not alive, and the percentage is zeroed so that each
    // happens once.
    for (MonsterSprite* ms : sideOf(bPlayerTurn)) {
        if (ms->tmpResurrectHpPercent > 0) {
            ms->resurrectMe(ms->tmpResurrectHpPercent, 1.0f);
            ms->tmpResurrectHpPercent = 0;
        }
    }
    co_await eng::Wait{CHANGE_SIDE_DELAY};
    // A round is the player's side followed by the enemies. Only after the enemies does
    // processNextRound count a new one and raise bPlayerTurn again.
    if (bPlayerTurn) {
        bPlayerTurn = false;
        resetMonsterAsInactive(getMonsters());
        resetMonsterStatus(getEnemies());
        startMonsterActions();
    } else {
        processNextRound();
    }
    bAnimating = false;
}

void BattleScene::startMonsterActions() {
    // The queue is built afresh for the side to act, so nothing left from an earlier turn remains
    // in it. It holds refs, so a monster gone before its turn shows up as null.
    waitingActList.emplace();
    for (const MonsterSpriteRef& r : bPlayerTurn ? monsters : enemies) waitingActList->push_back(r);
    if (bProcessingActions) logWarning("it's already processing actions.");
    else processNextMonsterAction();
}

void BattleScene::processNextMonsterAction() {
    if (bEnding) return;
    stopRoutine(processNextRoutine);
    // A monster able to act takes its turn at once, as the routine below would without waiting:
    // only the pause before passing over one, or before the side's end, needs a routine. (A scene
    // that can start no routine leaves the queue as it is, as the routine's refusal did.)
    const bool canStart = gameObject().live() && gameObject().activeInHierarchy() && !destroying();
    if (canStart && waitingActList && !waitingActList->empty()) {
        MonsterSprite* ms = waitingActList->front().get();
        // An action other than Unknown means the monster already has one, so it is passed over.
        // One that is ready leaves the queue before its turn starts, or it would be picked again.
        if (ms && ms->isActionable(false, false) && ms->action == MonsterSprite::Action::Unknown) {
            waitingActList->erase(waitingActList->begin());
            startTurnOf(ms);
            return;
        }
    }
    processNextRoutine = startRoutine(_processNextMonsterAction());
}

void BattleScene::startTurnOf(MonsterSprite* ms) {
    // The turn is handed to the action routine, whose end starts the next monster: nothing polls
    // for it frame by frame.
    stopRoutine(processMonsterActionRoutine);
    // The handle is kept so that the next turn, or the end of the side, can stop this one; one
    // monster's turn runs at a time.
    processMonsterActionRoutine = startRoutine(processMonsterAction(ms));
    updateActionMessage(ms, false);
}

eng::Routine BattleScene::_processNextMonsterAction() {
    if (!waitingActList || waitingActList->empty()) {
        co_await eng::Wait{0.03};
        onAllMonstersFinishAction();
        co_return;
    }
    // The ref is copied because the erase below destroys the queue's own entry. After the wait it
    // is asked again, as the monster may be gone by then and ms would dangle.
    MonsterSpriteRef ref = waitingActList->front();
    waitingActList->erase(waitingActList->begin());
    MonsterSprite* ms = ref.get();
    if (ms && ms->isActionable(false, false) && ms->action == MonsterSprite::Action::Unknown) {
        startTurnOf(ms);
        co_return;
    }
    co_await eng::Wait{0.03};
    onMonsterFinishAction(ref.get());
}

eng::Routine BattleScene::processMonsterAction(MonsterSprite* msIn) {
    MonsterSpriteRef ref(msIn);
    if (msIn) {
        if (getSelectedActionRange(msIn) > 2) moveCamera(msIn);
        else zoomIn(msIn, false);
    }
    co_await eng::Wait{PROCESS_NEXT_ACTION_DELAY};
    // The loop never repeats, since each path through it ends in a break. It serves as a block
    // that can be left early while still reaching the common ending below.
    for (;;) {
        MonsterSprite* ms = ref.get();
        if (!ms || !ms->isValid()) {
            logWarning("ms is null or invalid!");
            co_await eng::Wait{PROCESS_NEXT_ACTION_DELAY};
            break;
        }
        if (bProcessingActions) {
            co_await eng::Wait{PROCESS_NEXT_ACTION_DELAY};
            break;
        }
        // Raised until the common ending. Meanwhile startMonsterActions fills its queue without
        // starting it, and onClickObject refuses targets.
        bProcessingActions = true;
        if (!ms->isActionable(false, false)) {
            log(ms->getName() + " is not active.");
            co_await eng::Wait{PROCESS_NEXT_ACTION_DELAY};
            break;
        }
        ms->showActiveSymbol();
        float wait = 0;
        // When the condition fails, the monster neither walks nor acts, and the routine waits for
        // the time left in wait, which is 0 unless checkCondition changes it.
        if (!ms->checkCondition(wait)) {
            co_await eng::Wait{wait};
        } else {
            if (ms->steps > 0) {
                // The returned time covers the walk; a walk of 1.5 seconds gives a wait of 1.7, so
                // the cell is checked only after arrival. The ref is read again after each wait,
                // because the monster may have gone in the meantime.
                const float walk = ms->processMoveAI();
                co_await eng::Wait{walk + 0.2};
                if (MonsterSprite* m = ref.get()) {
                    const float pick = m->checkCurrentGrid();
                    co_await eng::Wait{pick};
                }
            }
            if (MonsterSprite* m = ref.get()) {
                ++actionRoutineCount;
                co_await m->startAction();
            }
        }
        if (MonsterSprite* m = ref.get()) m->onActionDone();
        co_await eng::Wait{PROCESS_NEXT_ACTION_DELAY};
        break;
    }
    if (MonsterSprite* m = ref.get()) m->hideActiveSymbol();
    // Must be lowered before the report below: that call can start the next monster's turn, which
    // gives up when it finds the flag raised.
    bProcessingActions = false;
    onMonsterFinishAction(ref.get());
}

void BattleScene::onMonsterFinishAction(MonsterSprite* ms) {
    board.disableAllColliders();
    if (!ms) {
        logWarning("ms is null!");
        // The turn still moves on: an actor gone in its own turn must not stall the side.
        if (!isPaused() && (!bPlayerTurn || bEnableAI)) processNextMonsterAction();
        return;
    }
    // The finished monster settles its own state before another is chosen. While paused, nothing
    // further is started and the chain of turns ends here.
    ms->didFinishAction();
    if (isPaused()) {
        logWarning("paused!!");
        return;
    }
    if (!bPlayerTurn || bEnableAI) processNextMonsterAction();
    else focusNextMonster();
}

// A newcomer acts after all those already waiting, and one already queued is not added again, so
// it does not get two turns. Before the first queue exists the call does nothing.
void BattleScene::addWaitingList(MonsterSprite* ms) {
    if (!waitingActList || !ms) return;
    for (const MonsterSpriteRef& r : *waitingActList)
        if (r.get() == ms) return;
    waitingActList->emplace_back(ms);
}

void BattleScene::resetMonsterAsInactive(const std::vector<MonsterSprite*>& list) {
    for (MonsterSprite* ms : list) ms->bActive = false;
}

void BattleScene::resetMonsterStatus(const std::vector<MonsterSprite*>& list) {
    for (MonsterSprite* ms : list)
        if (ms->isAlive()) ms->resetForNextRound();
}

// ---- actor events

void BattleScene::onMonsterJoin(MonsterSprite* ms) {
    // Joining a side does not enter the current queue; without addWaitingList the monster first
    // acts when its side's queue is next built.
    if (!ms) return;
    log("###### monster [" + ms->getName() + "] join...");
    (ms->bEnemy ? enemies : monsters).emplace_back(ms);
}

// Only the player's monsters feed the gauge, one point for each report, however large the damage.
void BattleScene::onMonsterHurt(MonsterSprite* ms) {
    if (!ms || ms->bEnemy) return;
    incrRagePts(1);
}


void BattleScene::onMonsterDead(MonsterSprite* ms) {
    if (!ms) return;
    log(ms->getName() + " is dead...");
    // An enemy marked as having died before pays nothing, so raising one and felling it again
    // earns no second reward.
    if (ms->bEnemy && !ms->bEverDead && ms->dataobj) {
        addRewardMoney(ms->dataobj->getDeadReward());
        if (ms->isEpic()) addRewardGem(1);
    }
    // The dead monster loses its place in the queue but stays in its side's list, where changeSide
    // can still find and resurrect it.
    if (waitingActList) eraseFrom(*waitingActList, ms);
    // While the side fights on, what the dead monster had cast must end with it: Hate on its
    // opponents, Protecting on its own side. If nobody remains, the battle ends instead.
    if (checkRemainAliveList(sideOf(ms->bEnemy))) {
        liftEffectsOf(sideOf(!ms->bEnemy), Effect::Type::Hate, ms);
        liftEffectsOf(sideOf(ms->bEnemy), Effect::Type::Protecting, ms);
    } else if (ms->bEnemy) {
        onAllEnemiesRemoved();
    } else {
        onAllMonstersRemoved();
    }
}

void BattleScene::onMonsterRemove(MonsterSprite* ms, bool bBeingCaptured) {
    if (!ms) return;
    log("###### monster [" + ms->getName() + "] is removed...");
    if (waitingActList) eraseFrom(*waitingActList, ms);
    auto& side = ms->bEnemy ? enemies : monsters;
    // Looked up before the erase, which does not tell whether it found anything. A monster missing
    // from the list is only logged, and the rest still runs.
    const bool held = std::any_of(side.begin(), side.end(), [ms](const MonsterSpriteRef& r) { return r.get() == ms; });
    if (!held) logWarning("the list doesn't contain the key: " + std::to_string(ms->currPosIndex));
    eraseFrom(side, ms);
    if (!checkRemainAliveList(sideOf(ms->bEnemy))) {
        if (ms->bEnemy) onAllEnemiesRemoved();
        else onAllMonstersRemoved();
    } else if (bBeingCaptured) {
        liftEffectsOf(sideOf(!ms->bEnemy), Effect::Type::Hate, ms);
        liftEffectsOf(sideOf(ms->bEnemy), Effect::Type::Protecting, ms);
    }
}

// Fakes do not keep a side in the battle, while a dead monster being resurrected does. A side with
// only a living fake counts as beaten, and so does an empty one.
bool BattleScene::checkRemainAliveList(const std::vector<MonsterSprite*>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const MonsterSprite* ms) { return !ms->bFake && (ms->isAlive() || ms->bResurrecting); });
}

void BattleScene::onAllEnemiesRemoved() {
    // Takes effect at once, before the delayed result: processNextMonsterAction and changeSide
    // both return when they see it, so no new turn starts during that second.
    bEnding = true;
    delayProcess(1.0f, [this] { processVictory(); });
}

void BattleScene::onAllMonstersRemoved() {
    bEnding = true;
    delayProcess(1.0f, [this] { processDefeated(false); });
}

// Gives the first epic enemy in list order without testing whether it is alive, or null if there
// is none.
MonsterSprite* BattleScene::getEnemyBoss() const {
    for (MonsterSprite* ms : sideOf(true))
        if (ms->isEpic()) return ms;
    return nullptr;
}
