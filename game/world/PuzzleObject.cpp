/*
 * Runs the maze puzzles from the moment a piece enters a slot to the moment objects appear or
 * vanish. A slot keeps one piece at a time, lights up, and depending on its flags snaps, checks or
 * destroys the piece and reports to the maze. It then asks its handlers to count their lit slots
 * again. The slot also polls its piece each frame, because a piece whose collisions are off sends
 * no exit event. The lit flag is the state shared between slots and handlers, so it must change
 * before the handlers are asked.
 */
#include "game/world/PuzzleObject.hpp"

#include <algorithm>

#include "engine/physics/volume.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/Fade.hpp"
#include "game/world/Player.hpp"
#include "game/world/WorldScenes.hpp"

// ---------------------------------------------------------------- PuzzleObject

void PuzzleObject::onCreate() {
    MapObject::onCreate();
    // Taken before onStart loads a saved position, so reset and restorePosition lead back to the
    // original place and not to where the piece was last left.
    initPos = transform().position().xy();
}

void PuzzleObject::onStart() {
    MapObject::onStart();
    loadPosition();
}

void PuzzleObject::onDisabled() {
    // Pieces keep where they were left for the rest of the run.
    if (!guid.empty()) savePosition();
}

bool PuzzleObject::interact() {
    Player* p = getScene() ? getScene()->player.get() : nullptr;
    if (!p) return false;
    p->pickupObject(this);
    return true;
}

void PuzzleObject::reset() {
    MapObject::reset();
    if (hasInitPos()) transform().setPosition({initPos.x, initPos.y, transform().position().z});
}

// The piece has no collisions for the whole 3.3 s, delay included, which also makes the slot that
// refused it let go in its next onFrame.
void PuzzleObject::restorePosition() {
    if (!hasInitPos()) return;
    disableCollision();
    const eng::Vec3 to{initPos.x, initPos.y, transform().position().z};
    // The move can outlive the piece, so the callback holds a Ref and tests it instead of
    // capturing this.
    eng::Ref<PuzzleObject> self = this;
    eng::tw::move(transform(), to, RESTORE_DURATION).ease(eng::Ease::Linear).delay(RESTORE_DELAY).onComplete([self] {
        if (self) self->enableCollision();
    });
}

// ---------------------------------------------------------------- PuzzleReceiver

void PuzzleReceiver::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    v(connectedObj);
    v(targetObject);
    for (auto& h : handlerList) v(h);
}

void PuzzleReceiver::onStart() {
    scene = MazeScene::Instance;
    // Pieces restored to their saved places may enter their slots right after the start; until the
    // flag drops, no slot sounds play and the maze is told that the change belongs to the
    // beginning.
    bBeggining = true;
    eng::Ref<PuzzleReceiver> self = this;
    MyUtils::delayProcess(BEGINNING_DURATION, [self] {
        if (self) self->bBeggining = false;
    });
}

void PuzzleReceiver::highlight() {
    // Set even when there is no sprite to swap, since the handlers and onFrame read this flag and
    // not the picture.
    bHighlighted = true;
    if (highlightedSprite)
        if (auto* sr = gameObject().get<eng::SpriteRenderer>()) sr->sprite = highlightedSprite;
    if (!bBeggining && !highlightedSound.empty()) SoundManager::play(highlightedSound);
}

void PuzzleReceiver::unhighlight() {
    bHighlighted = false;
    if (normalSprite)
        if (auto* sr = gameObject().get<eng::SpriteRenderer>()) sr->sprite = normalSprite;
    if (!bBeggining && !unhighlightedSound.empty()) SoundManager::play(unhighlightedSound);
}

bool PuzzleReceiver::isMatched() const { return connectedObj && connectedObj->answer == targetAnswer; }

// Neither the maze nor the handlers are told, and onFrame then finds an empty, unlit slot and does
// nothing.
void PuzzleReceiver::reset() {
    connectedObj.reset();
    unhighlight();
}

// Goes out whenever a piece takes the slot, with a right or a wrong answer, and not when the piece
// leaves.
void PuzzleReceiver::sendMessage() {
    if (!bHandleSendMessage || !targetObject || targetMethodName.empty()) return;
    eng::sendMessageRequired(*targetObject, targetMethodName, targetMethodParam);
}

void PuzzleReceiver::recheckHandlers() {
    for (auto& h : handlerList)
        if (h) h->check(this);
}

void PuzzleReceiver::onVolumeEnter(eng::BoxVolume& other) {
    PuzzleObject* piece = other.gameObject().get<PuzzleObject>();
    // A slot that already has a piece ignores further ones.
    if (!piece || connectedObj) return;
    connectedObj = piece;
    highlight();
    if (bAutoAdjustPos) {
        const eng::Vec3 p = transform().position();
        piece->transform().setPosition({p.x, p.y + 0.05f, piece->transform().position().z});
    }
    MazeScene* maze = scene.get();
    if (bAutoCheck) {
        if (piece->answer == targetAnswer) {
            if (maze) maze->didPutPuzzleObject(questId, targetAnswer, revealObjId, bBeggining);
        } else {
            // The refused piece stays connected for now; the slot is freed by onFrame once it sees
            // the collisions off.
            piece->restorePosition();
            SoundManager::playErrorBig();
        }
    }
    if (bAutoDestroyObj) {
        eng::destroy(&piece->gameObject());
        if (maze && maze->didDestroyPuzzleObject(piece)) {
            QuestPtr q = questId.empty() || !GameData::Instance ? nullptr : GameData::Instance->getQuest(questId);
            if (q && q->solve(false, nullptr)) {
                if (q->solvedMsgKeyList.empty()) {
                    maze->notifyQuestUpdated(q.get(), true);
                } else {
                    if (maze->player) maze->player->pause();
                    eng::Ref<MazeScene> sc = maze;
                    // With a story to tell, the maze hears of the solved quest only after the
                    // story ends; the scene may be gone by then, hence the test.
                    maze->showStory(q->solvedMsgKeyList, [sc, q] {
                        if (sc) sc->notifyQuestUpdated(q.get(), true);
                    });
                }
            }
        }
    }
    recheckHandlers();
    sendMessage();
}

void PuzzleReceiver::onFrame() {
    // A piece lifted by the player, or sent back, turns its collisions off, and a volume switched
    // off leaves without a word: the slot looks for itself whether its piece is still in it.
    PuzzleObject* p = connectedObj.get();
    // A lit slot without a piece, for example after the piece was destroyed, still goes on to
    // release, which unlights it, so this happens once.
    if (!p && !bHighlighted) return;
    const auto* mine = gameObject().get<eng::BoxVolume>();
    const auto* theirs = p ? p->gameObject().get<eng::BoxVolume>() : nullptr;
    const bool inside = p && p->isActive() && mine && theirs && theirs->isActiveAndEnabled() && mine->overlapsXY(*theirs);
    if (!inside) release();
}

void PuzzleReceiver::onVolumeExit(eng::BoxVolume& other) {
    // After onFrame has released the piece, a late exit event finds no connected piece and stops
    // here, so the maze is not told twice.
    if (!connectedObj || &other.gameObject() != &connectedObj->gameObject()) return;
    release();
}

void PuzzleReceiver::release() {
    connectedObj.reset();
    unhighlight();
    if (bAutoCheck)
        if (MazeScene* maze = scene.get()) maze->didRemovePuzzleObject(questId, targetAnswer, revealObjId, bBeggining);
    recheckHandlers();
}

// ---------------------------------------------------------------- PuzzleAnswerHandler

void PuzzleAnswerHandler::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    for (auto& r : receivers) v(r);
    for (auto& o : objects) v(o);
    for (auto& c : connectedObjects) v(c);
}

void PuzzleAnswerHandler::onStart() { scene = MazeScene::Instance; }

// Counts lit slots by their own targets and never looks at the pieces' answers. It runs on each
// fill and each release, so the connected objects follow the slots both ways.
void PuzzleAnswerHandler::check(PuzzleReceiver* receiver) {
    (void)receiver;
    if (receivers.empty()) return;
    std::vector<int> remaining = answerList;
    for (const auto& r : receivers) {
        if (!r || !r->isHighlighted()) continue;
        // Each lit slot strikes out one entry, so duplicates need as many slots: with answers 2,
        // 2, 5 and lit slots 2 and 5, one 2 remains and the set is not complete.
        if (auto it = std::find(remaining.begin(), remaining.end(), r->targetAnswer); it != remaining.end()) remaining.erase(it);
    }
    if (connectedObjects.empty()) return;
    if (!remaining.empty()) {
        for (const auto& c : connectedObjects)
            if (c) c->setActive(!bRevealObject);
        return;
    }
    BaseScene* s = scene ? static_cast<BaseScene*>(scene.get()) : GameManager::getCurrScene();
    // While the scene is still being set up, the objects take their final state at once, with no
    // fade and no notice.
    const bool bStarting = s && s->bIniting;
    for (const auto& c : connectedObjects) {
        if (!c) continue;
        c->setActive(bRevealObject);
        if (!bStarting) {
            Fade::Set(c.get(), 0);
            Fade::In(c.get(), 1.0f);
        }
    }
    if (!bStarting && s) s->notifyObjectUpdated(bRevealObject, true);
}
