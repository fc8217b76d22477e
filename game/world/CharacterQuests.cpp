// Characters' side of quests: which quest a character holds (its story quest or a random job kept
// under its guid), its step at each state when the player uses it, completion and thanks, random
// jobs tied to a random maze of the world map, and the moves a quest's state asks for.
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/world/Character.hpp"
#include "game/world/MapMaze.hpp"

namespace {
// The result is null for an empty id or while GameData does not exist, so a caller has to test it.
// initQuest passes in either the story quest's id or the character's own guid.
QuestPtr savedQuest(const std::string& id) {
    if (id.empty() || !GameData::Instance) return nullptr;
    return GameData::Instance->getQuest(id);
}

MapZoneType currentZone() {
    TempData* td = TempData::Instance();
    return td ? td->currZone : MapZoneType::Unknown;
}

bool hasPrototype(const std::string& id) {
    const StaticTables* t = StaticTables::instance();
    return t && t->questDatas.isObject() && t->questDatas.has(id);
}

// The mazes of the world map no one uses: not visible, and linked by no other saved job (a refused
// job keeps its maze while the maze stays hidden).
std::vector<int> freeMazeIndexes(int mapIndex, const std::string& ownGuid) {
    std::vector<int> out;
    GameData* gd = GameData::Instance;
    for (int idx : GameManager::getAvailableRandomMazeIndexList(mapIndex)) {
        bool taken = false;
        // Without GameData no link can be checked, and the manager's whole list is returned.
        // Example: for listed mazes 3, 5 and 8, with 5 linked by another character's retrieval
        // job, the result is 3 and 8. The job saved under ownGuid is skipped, so it does not block
        // its own maze.
        if (gd)
            for (const auto& [id, q] : gd->questDic)
                if (q && q->type == Quest::Type::Retrieve_Wanted_Item && id != ownGuid && q->linkedMazeIdx == idx) taken = true;
        if (!taken) out.push_back(idx);
    }
    return out;
}

// A maze type for an accepted job: one still free, else any of the ten; never none.
int drawMazeType() {
    std::vector<int> types = GameManager::getAvailableRandomMazeTypeList();
    // The fallback runs from 1 to TOTAL_TYPE inclusive, so once the free types run out, two mazes
    // may share one.
    if (types.empty())
        for (int t = 1; t <= MapMaze::TOTAL_TYPE; ++t) types.push_back(t);
    return MyUtils::randomElement(types);
}
}  // namespace

// ---------------------------------------------------------------- binding

void Character::initQuest() {
    if (bHaveQuest && !questId.empty()) {
        QuestPtr q = savedQuest(questId);
        if (q) {
            // The owner is a plain pointer to this object, so it is set again each time a
            // character binds the quest. The name is stored without its title.
            q->owner = this;
            q->ownerGuid = guid;
            q->ownerName = getName(false);
            q->ownerZone = currentZone();
            // The quest must be bound before the steps below, because completeQuest gives up with
            // a warning when quest is null.
            quest = q;
            TempData* td = TempData::Instance();
            if (td && td->battleTargetQuest && td->battleTargetQuest->identifier == q->identifier) {
                // The player has just won this quest's battle.
                td->battleTargetQuest.reset();
                completeQuest(true);
            } else {
                q->processCheckRoutine(true);
            }
        } else if (hasPrototype(questId)) {
            q = Quest::getInstance(questId);
            q->owner = this;
            q->ownerGuid = guid;
            q->ownerName = getName(false);
            q->ownerZone = currentZone();
            quest = q;
        } else {
            MyUtils::log("cannot get the quest data: " + questId);
        }
    }
    if ((!quest || quest->state == Quest::State::Completed) && !guid.empty() && GameData::Instance) {
        QuestPtr job = savedQuest(guid);
        if (!job) return;
        // A job that is no longer available is dropped from the saved state, and the character
        // keeps whatever quest it had before.
        if (!job->isAvailable()) {
            GameData::Instance->removeQuest(guid);
            return;
        }
        initRandomJobQuest(job);
        quest = job;
    }
}

// Sets up a new job as well as one read back from the saved state. A maze index of 0 means no maze
// is linked yet; any other index is kept, so a reloaded job still points at the same place. The
// messages are filled in only when the maze is found.
void Character::initRandomJobQuest(const QuestPtr& q) {
    if (!q) return;
    q->identifier = guid;
    q->ownerGuid = guid;
    q->owner = this;
    q->ownerName = getName(false);
    q->ownerZone = currentZone();
    if (q->linkedMazeIdx == 0) {
        TempData* td = TempData::Instance();
        const std::vector<int> indexes = freeMazeIndexes(td ? td->currMapIndex : 0, guid);
        const std::vector<int> types = GameManager::getAvailableRandomMazeTypeList();
        // A free type is required here, but none is reserved: the type itself is drawn in
        // questDidChangeState when the job is accepted. On this return linkedMazeIdx stays 0,
        // which doViewJob reads as failure.
        if (indexes.empty() || types.empty()) {
            MyUtils::logWarning("there is no available random maze data or available maze type!");
            return;
        }
        // randomInt leaves out its upper bound: with three free mazes it gives 0 to 2. The test
        // above rules out an empty list.
        q->linkedMazeIdx = indexes[size_t(MyUtils::randomInt(int(indexes.size())))];
    }
    GameData* gd = GameData::Instance;
    MapMazePtr maze = gd ? gd->getMapMazeData(q->linkedMazeIdx) : nullptr;
    if (!maze) {
        MyUtils::logWarning("cannot get maze data! quest.linkedMazeIdx: " + std::to_string(q->linkedMazeIdx));
        return;
    }
    CityPtr city = GameManager::getCurrCity();
    const eng::Vec2 from = city ? city->getPosition() : eng::Vec2{};
    const std::string dir = MyUtils::getDirectionalString(MyUtils::getGeoDirection(from, {maze->posX, maze->posY}));
    // The first line is translated here because it needs the direction from the city to the maze
    // put into it; the others stay keys. If the lookup fails, the key itself is shown.
    q->msgKeyList = {MyUtils::getString("Quest/S_QUEST_MSG_RETRIEVE_WANTED_ITEM_1", {dir}).value_or("S_QUEST_MSG_RETRIEVE_WANTED_ITEM_1"),
                     "S_QUEST_MSG_RETRIEVE_WANTED_ITEM_2"};
    q->acceptMsgKeyList = {"S_QUEST_MSG_ACCEPT_1P"};
    q->denyMsgKeyList = {"S_QUEST_MSG_DENY_1P"};
    q->completedMsgKeyList = {"S_QUEST_MSG_THANK_FOR_RANDOM_JOB"};
}

void Character::doViewJob() {
    didClickInteractButton();
    stopProcessAutoStopInteract();
    hideInteractPanel();
    BaseScene* s = getScene();
    QuestPtr before = quest;
    QuestPtr q = Quest::getInstance(Quest::Type::Retrieve_Wanted_Item);
    initRandomJobQuest(q);
    GameData* gd = GameData::Instance;
    // initRandomJobQuest returns nothing, so its success is judged by what it left behind: a
    // linked index that leads to an existing maze.
    if (q->linkedMazeIdx != 0 && gd && gd->getMapMazeData(q->linkedMazeIdx)) {
        // The member takes shared ownership before the raw pointer goes to showStory, so the quest
        // outlives the local q.
        quest = q;
        if (s) s->showStory(this, q.get(), q->msgKeyList, q->acceptMsgKeyList, q->denyMsgKeyList, nullptr);
        return;
    }
    quest = before;
    if (s) s->showStory(this, nullptr, "S_QUEST_MSG_CREATE_RANDOM_JOB_FAILED", nullptr);
}

// ---------------------------------------------------------------- the step of a use

float Character::triggerQuest() {
    if (!quest) return interactDur;
    BaseScene* s = getScene();
    eng::Ref<Character> self = this;
    switch (quest->state) {
        case Quest::State::Unknown: {
            hideNotifyDlg();
            std::weak_ptr<Quest> wq = quest;
            eng::Ref<BaseScene> sceneRef(s);
            // The delayed call may run after the scene or quest has gone. The weak pointer does
            // not keep the quest alive, so it has to be locked and tested before use.
            delayProcess(0.03f, [self, sceneRef, wq] {
                QuestPtr q = wq.lock();
                if (!sceneRef || !q) {
                    MyUtils::logWarning("scene or quest is null!");
                    return;
                }
                sceneRef->processQuest(self.get(), q.get());
            });
            return -1;
        }
        case Quest::State::Denied: {
            // The quest's own redo message wins if it is set and not empty. The accept and deny
            // lines are passed again, so a refused quest can still be taken.
            const std::string line = quest->redoMessage && !quest->redoMessage->empty() ? *quest->redoMessage
                                                                                       : "S_CHAR_MSG_ASK_ACCEPT_QUEST_1";
            if (s) s->showStory(this, quest.get(), {line}, quest->acceptMsgKeyList, quest->denyMsgKeyList, nullptr);
            return -1;
        }
        case Quest::State::Accepted: {
            // The first demand that matches decides the step: questions, then materials, then
            // enemies. A quest with both questions and materials only asks the questions here.
            if (quest->questionNumber > 0) {
                askMonsterQuestions(quest->questionNumber, quest->questionCategory);
                return -1;
            }
            if (quest->consumeMaterials && !quest->consumeMaterials->empty()) {
                GameData* gd = GameData::Instance;
                // A missing GameData counts as not enough. One short kind is sufficient to fail:
                // if 3 and 2 are needed and 3 and 1 are held, enough becomes false.
                bool enough = gd != nullptr;
                for (const auto& [kind, n] : *quest->consumeMaterials)
                    if (gd && gd->getMaterialNumber(kind) < n) enough = false;
                if (!s) return -1;
                if (!enough) {
                    s->showStory(this, nullptr, "S_QUEST_MSG_REQ_MATERIALS_NOT_ENOUGH", nullptr);
                    return -1;
                }
                // The materials are taken in the story's callback, not when the story is opened.
                // Time has passed by then, so the character, its quest and GameData are tested
                // again.
                s->showStory(this, nullptr, "S_QUEST_MSG_REQ_MATERIALS_ENOUGH", [self] {
                    GameData* g = GameData::Instance;
                    if (!self || !self->quest || !g) return;
                    BaseScene* sc = self->getScene();
                    for (const auto& [kind, n] : *self->quest->consumeMaterials) {
                        g->decreaseMaterial(kind, n);
                        // The count is negated to show a loss: using 3 of a kind pops up -3.
                        if (sc && sc->statusBar) sc->statusBar->showPopupedMaterial(-n, true);
                    }
                    self->completeQuest(true);
                });
                return -1;
            }
            if (quest->hasEnemies()) {
                if (bEnemy) {
                    if (s) s->showStory(this, quest.get(), displayMessage.empty() ? "S_CHAR_MSG_MEET_ENEMY_AGAIN" : displayMessage,
                                        nullptr);
                } else {
                    // A character that is not itself the enemy offers the battle as a trial, so
                    // the quest's opening lines are replaced before the scene processes it again.
                    quest->msgKeyList = {"S_CHAR_MSG_ASK_ACCEPT_QUEST_TRIAL", "S_CHAR_MSG_LETS_START_P"};
                    if (s) s->processQuest(this, quest.get());
                }
                return -1;
            }
            if (bEnemy) {
                fight();
                return -1;
            }
            speak(questUncompletedMsg);
            return 3;
        }
        case Quest::State::Solved:
            hideNotifyDlg();
            // A solved quest is completed without force, unlike the paid, answered and won ones,
            // which pass true.
            completeQuest(false);
            return -1;
        case Quest::State::Completed: return bResponsePlayer ? speakSomething() : interactDur;
    }
    return interactDur;
}

// ---------------------------------------------------------------- completion

void Character::completeQuest(bool bForce) {
    if (!quest) {
        MyUtils::logWarning("quest is null!");
        return;
    }
    eng::Ref<Character> self = this;
    // The order of the condition matters: complete runs first, so an enemy's quest is completed
    // too, and only the gain in feeling is held back from enemies. There is no gain when complete
    // returns false.
    if (quest->complete(bForce, false, [self] {
            if (self) self->questDidCompleted();
        }) &&
        !bEnemy)
        incrFeeling(INCR_FEELING_BY_COMPLETE_QUEST);
}

void Character::questDidCompleted() {
    if (!quest) {
        MyUtils::logWarning("quest is null!");
        return;
    }
    // A quest with its own completion lines needs no thanks from here. Random jobs stop at this
    // point, since initRandomJobQuest gives them such a line.
    if (!quest->completedMsgKeyList.empty()) return;
    if (bSpeakThanks) {
        speak("S_CHAR_MSG_THANK_FOR_HELP");
        processAutoStopInteract(3);
    } else {
        stopInteract();
    }
}

void Character::didAnswerAllQuestions() {
    if (!quest) return;
    eng::Ref<Character> self = this;
    // Completion waits 0.1 and is skipped if the character has gone by then. completeQuest tests
    // the quest again itself.
    delayProcess(0.1f, [self] {
        if (self) self->completeQuest(true);
    });
}

void Character::askMonsterQuestions(int number, int category) {
    if (BaseScene* s = getScene()) s->showStoryByMonsterQuestions(this, number, StoryQuestionCategory(category));
}

// ---------------------------------------------------------------- state changes and moves

void Character::questDidChangeState(Quest* targetQuest) {
    Quest* q = targetQuest ? targetQuest : quest.get();
    if (!q) {
        MyUtils::logWarning("quest is null!");
        return;
    }
    updateDisplay();
    // Both the quest and its state must match, so the move does not start at other steps. An empty
    // moveQuestId means that no move is waiting.
    if (!moveQuestId.empty() && q->identifier == moveQuestId && q->state == moveQuestState) {
        eng::Ref<Character> self = this;
        delayProcess(0.03f, [self] {
            if (self) self->attemptMoveToNewPosition();
        });
    }
    if (q->linkedMazeIdx == 0) return;
    GameData* gd = GameData::Instance;
    MapMazePtr maze = gd ? gd->getMapMazeData(q->linkedMazeIdx) : nullptr;
    if (!maze) {
        MyUtils::logWarning("cannot get maze data! quest.linkedMazeIdx: " + std::to_string(q->linkedMazeIdx));
        return;
    }
    if (q->state == Quest::State::Completed) {
        // The maze is reset before the type list is updated, so the update works from the maze's
        // new state.
        maze->reset();
        GameManager::updateAvailableRandomMazeTypeList();
    } else if (q->state == Quest::State::Accepted) {
        maze->identifier = guid;
        maze->bVisible = true;
        // The type is drawn from the list as it stood before this maze took one, and it must be
        // set before generate. The list is updated only afterwards.
        maze->type = drawMazeType();
        maze->generate();
        GameManager::updateAvailableRandomMazeTypeList();
        // gd cannot be null here, because the maze was obtained through it. The flag is kept per
        // maze type, not per maze.
        gd->randomMazeResetDic[maze->type] = true;
    }
}

void Character::attemptMoveToNewPosition() {
    BaseScene* s = getScene();
    // While a popup is open the move is only noted; dialogDidHide carries it out later.
    if (s && s->isShowingPopupDlg()) {
        bDelayMoveToNewPosition = true;
        return;
    }
    moveToNewPosition();
}

void Character::dialogDidHide() {
    if (isActiveAndEnabled() && bDelayMoveToNewPosition) {
        // The flag is cleared first, so the next dialog to close does not repeat the move. An
        // inactive character keeps the flag.
        bDelayMoveToNewPosition = false;
        moveToNewPosition();
    }
}

void Character::didEndStory() { dialogDidHide(); }

void Character::moveToNewPosition() {
    // A zero offset on both axes means there is nowhere to go, so the fade is skipped too.
    if (moveOffset.x != 0 || moveOffset.y != 0) moveAway(moveOffset, bMoveFadeOut);
}

void Character::showDisplayMessage(MyUtils::MyCallback callback) {
    BaseScene* s = getScene();
    if (displayMessage.empty() || !s) {
        // Nothing to say: what was to follow the line still follows.
        if (callback) callback();
        return;
    }
    s->showStory(this, nullptr, displayMessage, std::move(callback));
}
