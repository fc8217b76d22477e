/*
 * Runs a maze from its creation to its exit and carries the game's ending. onCreate decides from
 * the zone type and the maze index in TempData whether this is a random maze, redirects its exits
 * and binds its record and quest; onStart and onLeave rely on that decision. Puzzles are judged by
 * looking at the slots under the object layer, and the verdict completes a quest or starts a
 * fight. The ending runs as a chain of callbacks from the chosen condition to the credits.
 * Callbacks that come back to the scene hold an eng::Ref and test it first, because the scene may
 * be gone by then.
 */
#include "game/world/MazeScene.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/movers.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/progression/TheEndProcessor.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Character.hpp"
#include "game/world/MapMaze.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/MapProps.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"
#include "game/world/TownPortal.hpp"

namespace {
// The zone the scene's data gives it (on the controller, through the scene's zone object, or
// anywhere under the object layer).
MapZoneType sceneZoneType(const BaseScene& s) {
    // The scene's zone object is asked first, then the controller, then the object layer. A zone
    // object without a MapZone component falls through to the next place.
    if (const MapZone* z = s.zone ? s.zone->get<MapZone>() : nullptr) return z->type;
    if (const MapZone* z = s.gameObject().get<MapZone>()) return z->type;
    if (s.objectLayer) {
        std::vector<MapZone*> zones;
        s.objectLayer->gameObject().collectInChildren<MapZone>(zones, true);
        // With several zones under the layer, the first one collected decides.
        if (!zones.empty()) return zones.front()->type;
    }
    return MapZoneType::Unknown;
}

// Sets scene and spot together, since one without the other would lead to the wrong place. Null is
// accepted, so a caller can pass on the result of a failed lookup.
void retarget(eng::TeleporterBase* t, const std::string& scene, const std::string& target) {
    if (!t) return;
    t->targetScene = scene;
    t->targetTeleporter = target;
}
}  // namespace

// Passes on the references this class adds to the base's, including those in the puzzle list. A
// new eng::Ref member belongs here too.
void MazeScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(ghostLayer);
    v(entrance);
    v(theEndProcessor);
    for (auto& p : tmpPuzzleObjList) v(p);
}

void MazeScene::onCreate() {
    BaseScene::onCreate();
    // A second maze scene removes its own object and stops before it touches TempData or the
    // exits, so the first one stays in charge.
    if (Instance && Instance != this) {
        eng::destroy(&gameObject());
        return;
    }
    Instance = this;
    if (bGenerateGhost && bEnemyTriggerable) MyUtils::logPurple("generate ghost and enemy triggerable both are true!");
    // The devildom's way out is its portal. An arrival through the devil portal points it at the
    // town that opened it; until then (loaded, or back from a battle there) it leads to the town
    // stayed in rather than wherever its scene data says.
    if (sceneZoneType(*this) == MapZoneType::Maze_Devildom && GameData::Instance && objectLayer)
        for (const char* name : {"Entrance", "Portal_Exit"}) {
            eng::Transform* t = objectLayer->find(name);
            if (TownPortal* tp = t ? t->gameObject().get<TownPortal>() : nullptr)
                tp->setTargetCity(GameData::Instance->stayCityIndex, "Town Portal Area");
        }
    TempData* td = TempData::Instance();
    // Index zero means the maze was not entered through a random-maze entrance, so its exits stay
    // as the scene data has them.
    if (!td || td->currMazeIndex == 0) return;
    // Only a maze of the random-maze zone is the one its index names; any other maze reached with
    // the index still set (after a battle lost in a random maze) is itself and drops it.
    if (sceneZoneType(*this) != MapZoneType::Random_Maze) {
        MyUtils::log("not a random maze: the maze index " + std::to_string(td->currMazeIndex) + " is dropped.");
        td->currMazeIndex = 0;
        return;
    }
    bRandomMaze = true;
    // The way out is built from the two indices. With currMapIndex 2 and currMazeIndex 203, the
    // exits lead to "Map2Scene" at "MapMaze_203", the same name MapMazeView::getNameByIndex gives
    // that entrance.
    const std::string mapScene = "Map" + std::to_string(td->currMapIndex) + "Scene";
    const std::string entranceName = "MapMaze_" + std::to_string(td->currMazeIndex);
    // The entrance's teleporter sits on its child "Area". The portal below is a second exit and
    // gets the same target.
    if (eng::Transform* area = entrance ? entrance->transform().find("Area") : nullptr)
        retarget(area->gameObject().get<eng::TeleporterBase>(), mapScene, entranceName);
    if (portal) portal->setTargetScene(mapScene, entranceName);
    // The record and its quest; the reset comes before any object of the maze starts, so that the
    // objects read their cleared flags and the map state read at the start is the cleared fog.
    GameData* gd = GameData::Instance;
    mazeData_ = gd ? gd->getMapMazeData(td->currMazeIndex) : nullptr;
    // Without a record or a quest the exits are already set, so the player can still leave;
    // onStart logs which of the two was missing.
    if (!mazeData_) return;
    mazeQuest_ = mazeData_->identifier ? gd->getQuest(*mazeData_->identifier) : nullptr;
    if (!mazeQuest_) return;
    // The dictionary is keyed by the maze type. Erasing the entry after the reset makes it happen
    // once, and resetRandomMaze needs bRandomMaze, set above, to do anything.
    if (gd->randomMazeResetDic.contains(mazeData_->type)) {
        resetRandomMaze();
        gd->randomMazeResetDic.erase(mazeData_->type);
    }
}

void MazeScene::onDestroyed() {
    // A duplicate scene destroyed by onCreate must not clear the pointer to the one still running.
    if (Instance == this) Instance = nullptr;
    BaseScene::onDestroyed();
}

void MazeScene::onStart() {
    BaseScene::onStart();
    if (!bRandomMaze && enemyLv == 0) MyUtils::logOrange("enemyLv is zero!");
    checkRandomObjGuids(objectLayer.get());
    if (!bRandomMaze) return;
    TempData* td = TempData::Instance();
    if (!mazeData_) {
        logWarning("cannot get the maze data! mazeIdx: " + std::to_string(td ? td->currMazeIndex : 0));
        return;
    }
    if (!mazeQuest_) {
        logWarning("cannot get the quest data! identifier: " + mazeData_->identifier.value_or(""));
        return;
    }
    // The player stands still while the arrival story is shown; the callback is what lets the
    // player move again.
    if (player) player->pause();
    showStory(MyUtils::getString("Quest/S_QUEST_MSG_ARRIVE_CORRECT_MAZE", {mazeQuest_->ownerName})
                  .value_or("S_QUEST_MSG_ARRIVE_CORRECT_MAZE"),
              [self = eng::Ref<MazeScene>(this)] {
                  if (self && self->player) self->player->resume();
              });
    eng::Transform* qt = objectLayer ? objectLayer->find("Quest Object") : nullptr;
    QuestObject* qo = qt ? qt->gameObject().get<QuestObject>() : nullptr;
    if (!qo) return;
    // The states are compared by number, so this depends on their order in QuestState. Once the
    // quest is past Accepted its object has done its duty and is taken out of the maze.
    if (static_cast<int>(mazeQuest_->state) > static_cast<int>(QuestState::Accepted)) {
        eng::destroy(&qo->gameObject());
        return;
    }
    qo->updateQuestId(mazeQuest_->identifier);
    // An index of zero, or a sprite that cannot be loaded, keeps the picture from the scene data.
    // Index 3 asks for "quest_item_random3".
    if (mazeData_->questObjImgIndex > 0) {
        if (auto* sr = qo->gameObject().get<eng::SpriteRenderer>())
            if (const eng::Sprite* s = eng::Resources::sprite(
                    "Images/item_icon_atlas/quest_item_random" + std::to_string(mazeData_->questObjImgIndex)))
                sr->sprite = s;
    }
}

// Does nothing unless onCreate has already marked the maze as random. The loop looks at the direct
// children of the object layer and not at objects nested deeper.
void MazeScene::resetRandomMaze() {
    if (!bRandomMaze) return;
    if (objectLayer) {
        for (size_t i = 0; i < objectLayer->childCount(); ++i)
            if (MapObject* mo = objectLayer->childAt(i)->gameObject().get<MapObject>()) {
                mo->reset();
                mo->setAsNotTriggered();
            }
    }
    if (eng::TileMap::instance()) {
        // The fog is cleared before the save; the other way round the old fog would be stored and
        // come back.
        clearFog();
        saveMapData(false);
    }
}

void MazeScene::onLeave() {
    BaseScene::onLeave();
    if (!bRandomMaze) return;
    // Dropping the index on the way out keeps the next maze from being taken for this one.
    if (TempData* td = TempData::Instance()) td->currMazeIndex = 0;
}

int MazeScene::initEnemies() {
    const int restored = BaseScene::initEnemies();
    // Ghosts are made only when the base restored no enemies; otherwise coming back to the maze
    // would add a new set to those already there. The ghosts are not counted in the return value.
    if (restored > 0 || !bGenerateGhost) return restored;
    const size_t areas = ghostLayer ? ghostLayer->childCount() : 0;
    if (areas == 0) {
        logWarning("there is no ghost area! no ghost is generated.");
        return restored;
    }
    // The level is the higher of the maze's level and the difficulty plus one, capped at 10. Level
    // 3 at difficulty 5 gives 6; level 12 gives 10.
    const int level = std::min(std::max(enemyLv, GameManager::getDifficulty() + 1), 10);
    for (int i = 0; i < ghostNumber; ++i) {
        // The area is drawn anew for each ghost, so one area may hold several and another none.
        eng::GameObject& area = ghostLayer->childAt(size_t(MyUtils::randomInt(int(areas))))->gameObject();
        createGhost(MyUtils::getRandomPosWithin(&area), "", level);
    }
    return restored;
}

void MazeScene::meetEnemy() {
    // The level is stored before the base starts the encounter, so that it is in TempData from the
    // first step of the fight.
    if (TempData* td = TempData::Instance()) td->meetEnemyLevel = enemyLv;
    BaseScene::meetEnemy();
}

// ---------------------------------------------------------------- puzzles

std::vector<PuzzleReceiver*> MazeScene::receivers() const {
    // Collected afresh at each call, so the raw pointers are used at once and not kept. Without an
    // object layer the list is empty, and a check with std::all_of over an empty list is true.
    std::vector<PuzzleReceiver*> out;
    if (objectLayer) objectLayer->gameObject().collectInChildren<PuzzleReceiver>(out, false);
    return out;
}

void MazeScene::triggerAnswerRoutine(std::string questId) {
    if (player) player->stop(true);
    eng::Ref<MazeScene> self(this);
    // The question waits a moment after the player is stopped. The quest id is copied into the
    // callback, since the parameter is gone when it runs.
    delayProcess(0.1f, [self, questId] {
        if (self) self->confirmAnswerPuzzle(questId);
    });
}

void MazeScene::confirmAnswerPuzzle(std::string questId) {
    GameData* gd = GameData::Instance;
    // Two conditions come before the question: the quest must be among the player's data and each
    // slot must hold a piece. Whether the pieces are the right ones is judged only after the
    // player has confirmed.
    if (!gd || !gd->getQuest(questId)) {
        if (player) player->speakNothing();
        return;
    }
    for (PuzzleReceiver* r : receivers())
        if (!r->connectedObj) {
            if (player) player->speak("S_CHAR_MSG_PLAYER_PUZZLE_NOT_FINISHED");
            return;
        }
    eng::Ref<MazeScene> self(this);
    confirm("S_CONFIRM_ANSWER_PUZZLE", [self, questId] {
        if (self) self->confirmedProcessAnswerPuzzle(questId);
    });
}

void MazeScene::confirmedProcessAnswerPuzzle(const std::string& questId) {
    const std::vector<PuzzleReceiver*> slots = receivers();
    // The verdict is taken before the alert opens. The alert then only carries out its result: the
    // quest is completed, or the player meets an enemy.
    const bool bCorrect = std::all_of(slots.begin(), slots.end(), [](PuzzleReceiver* r) { return r->isMatched(); });
    eng::Ref<MazeScene> self(this);
    if (bCorrect) {
        alert("S_ALERT_ANSWER_PUZZLE_CORRECT", [questId] {
            // The quest is looked up again when the alert calls back, and one already completed is
            // left alone, so its completion does not run twice.
            QuestPtr q = GameData::Instance ? GameData::Instance->getQuest(questId) : nullptr;
            if (q && q->state != QuestState::Completed) q->complete(true, false);
        }, std::nullopt, nullptr, true);
        SoundManager::play("rage_max_sound");
        return;
    }
    alert("S_ALERT_ANSWER_PUZZLE_WRONG", [self] {
        if (self) self->meetEnemy();
    }, std::nullopt, nullptr, true);
    SoundManager::playErrorBig();
}

void MazeScene::didPutPuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId,
                                   bool bBegginging) {
    // The object tied to this piece is revealed as soon as the piece is laid, right or wrong; the
    // quest below depends on all slots together.
    if (!revealObjId.empty())
        if (eng::GameObject* g = findObject(revealObjId)) revealObject(g, bBegginging, !bBegginging);
    const std::vector<PuzzleReceiver*> slots = receivers();
    const bool bCorrect = std::all_of(slots.begin(), slots.end(), [](PuzzleReceiver* r) { return r->isMatched(); });
    log("[didPutPuzzleObject] ########### targetAnswer: " + std::to_string(targetAnswer) +
        ", bCorrect: " + (bCorrect ? "true" : "false"));
    if (!bCorrect) return;
    GameData* gd = GameData::Instance;
    if (!gd) return;
    QuestPtr q = gd->getQuest(questId);
    if (!q) {
        // A puzzle can be solved before its quest was taken. The quest is then created as Accepted
        // and added to the game data, so that it can be completed like any other.
        q = Quest::getInstance(questId);
        if (q) {
            q->state = QuestState::Accepted;
            gd->addQuest(q);
        }
    }
    // Laying the last piece again does not complete the quest a second time. With bBegginging set,
    // the flag goes on to the quest and the sound is left out.
    if (q && q->state != QuestState::Completed) q->complete(true, bBegginging);
    if (!bBegginging) SoundManager::play("rage_max_sound");
}

void MazeScene::didRemovePuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId,
                                      bool bBegginging) {
    (void)questId;
    // Taking a piece away hides what it revealed but leaves the quest alone: one completed by
    // didPutPuzzleObject stays completed.
    log("[didRemovePuzzleObject] ########### targetAnswer: " + std::to_string(targetAnswer));
    if (!revealObjId.empty())
        if (eng::GameObject* g = findObject(revealObjId)) removeObject(g, bBegginging, true);
}

// Returns true when no active piece is left besides the given one. With three active pieces the
// first two calls return false and the third returns true.
bool MazeScene::didDestroyPuzzleObject(PuzzleObject* piece) {
    // The list is built on the first call and only shrinks afterwards, so pieces created later are
    // not counted.
    if (!bPuzzleListed_) {
        bPuzzleListed_ = true;
        std::vector<PuzzleObject*> all;
        if (objectLayer) objectLayer->gameObject().collectInChildren<PuzzleObject>(all, true);
        for (PuzzleObject* p : all) tmpPuzzleObjList.emplace_back(p);
    }
    // The piece is removed by its pointer, because its reference may still be valid while it is
    // being destroyed. References that have gone empty are dropped in the same pass.
    std::erase_if(tmpPuzzleObjList, [piece](const eng::Ref<PuzzleObject>& p) { return !p || p.get() == piece; });
    return std::none_of(tmpPuzzleObjList.begin(), tmpPuzzleObjList.end(),
                        [](const eng::Ref<PuzzleObject>& p) { return p && p->gameObject().activeInHierarchy(); });
}

// ---------------------------------------------------------------- teleport question

void MazeScene::doTeleport(std::string sceneName) {
    // Without a scene name there is nothing to ask about, so no question is shown.
    if (sceneName.empty()) {
        log("param is null!");
        return;
    }
    confirm(MyUtils::getString("Popup/S_CONFIRM_TELEPORT", {sceneName}).value_or("S_CONFIRM_TELEPORT"),
            [sceneName] { GameManager::changeScene(sceneName, 2); });
}

// ---------------------------------------------------------------- the world's end

void MazeScene::processTheEndCond(Const::WorldEndCond cond) {
    // The condition is kept twice: the scene's copy picks the ending texts, the copy in the game
    // data is there for the save at the end of this method.
    worldCond = cond;
    if (GameData::Instance) GameData::Instance->worldCond = cond;
    MyUtils::logPurple("[processTheEndCond] >>> world cond: " + enum_support::nameOrNumber(cond));
    // The character acts on Peace and Madness; another condition, or a scene without the
    // character, changes nothing here.
    if (Character* emma = getCharacterByName("Emma")) {
        if (cond == Const::WorldEndCond::Peace) emma->attemptMoveToNewPosition();
        else if (cond == Const::WorldEndCond::Madness) emma->die();
    }
    if (theEndProcessor) {
        eng::Ref<MazeScene> self(this);
        theEndProcessor->show(cond, [self] {
            if (self) self->didFinishTheEndStory();
        });
    }
    // The save comes after the condition is stored and the character has moved or died. It does
    // not depend on the ending's callback.
    GameData::save();
}

void MazeScene::didFinishTheEndStory() { showEndingResult(0); }

// Each alert opens the next when it calls back: from 0 the chain goes to 1, then 2, then the
// credit scene. Indices 0 and 1 have a text for each outcome, the last one is shared. A missing
// text gives an empty alert, so the chain still reaches the credits.
void MazeScene::showEndingResult(int index) {
    const bool peace = worldCond == Const::WorldEndCond::Peace;
    std::string text;
    if (index == 0)
        text = MyUtils::getString(peace ? "Story/S_STORY_THE_END_PEACE_ALERT_1" : "Story/S_STORY_THE_END_MADNESS_ALERT_1")
                   .value_or("");
    else if (index == 1)
        text = MyUtils::getString(peace ? "Story/S_STORY_THE_END_PEACE_ALERT_2" : "Story/S_STORY_THE_END_MADNESS_ALERT_2",
                                  {peace ? 50 : 1})
                   .value_or("");
    else
        text = MyUtils::getString("Story/S_STORY_THE_END_ALERT_3").value_or("");
    SoundManager::playBeep(3);
    eng::Ref<MazeScene> self(this);
    alert(text, [self, index] {
        if (!self) return;
        if (index < 2) self->showEndingResult(index + 1);
        else self->goCreditScene();
    }, std::nullopt, nullptr, true);
}
