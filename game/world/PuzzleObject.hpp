#pragma once
// The puzzles of mazes: pieces the player carries and puts down (PuzzleObject), slots that take a
// piece, compare it with their target and tell the maze (PuzzleReceiver), and answer handlers that
// show or hide objects once a set of slots is filled (PuzzleAnswerHandler).
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "game/world/MapObject.hpp"

class MazeScene;
class PuzzleAnswerHandler;

class PuzzleObject : public eng::ComponentT<PuzzleObject, MapObject> {
public:
    // Seconds before a refused piece starts back, and how long it takes.
    static constexpr float RESTORE_DELAY = 0.3f;
    static constexpr float RESTORE_DURATION = 3.0f;
    int answer = 0;
    std::string pickupSound = "pickup2_sound";
    std::string releaseSound = "put_item_sound";
    eng::Vec2 initPos{-9999, -9999};

    void onCreate() override;
    void onStart() override;
    void onDisabled() override;
    // The scene's player picks it up (a piece already carried is put down first); false without a
    // player.
    bool interact() override;
    void reset() override;
    // Back to where it lay first: collisions off, after 0.3 s a 3-s move there, collisions on.
    void restorePosition();
    bool hasInitPos() const { return initPos.x > -9000 && initPos.y > -9000; }

private:
    eng::Routine restoreRoutine();
};

class PuzzleReceiver : public eng::ComponentT<PuzzleReceiver>, public IMapObject {
public:
    // Seconds after the start in which the slot re-builds quietly.
    static constexpr float BEGINNING_DURATION = 0.3f;
    eng::Ref<MazeScene> scene;
    int targetAnswer = 0;
    const eng::Sprite* normalSprite = nullptr;
    const eng::Sprite* highlightedSprite = nullptr;
    std::string highlightedSound = "cast_magic_sound";
    std::string unhighlightedSound = "cancel";
    eng::Ref<PuzzleObject> connectedObj;
    std::string questId;
    std::string revealObjId;
    bool bAutoAdjustPos = false;
    bool bAutoCheck = false;
    bool bAutoDestroyObj = false;
    bool bHandleSendMessage = false;
    eng::Ref<eng::GameObject> targetObject;
    std::string targetMethodName;
    std::string targetMethodParam;
    std::vector<eng::Ref<PuzzleAnswerHandler>> handlerList;
    bool bBeggining = false;
    bool bHighlighted = false;

    // ---- the map-object interface: a slot is never used by hand
    eng::GameObject* getSceneObject() override { return &gameObject(); }
    bool isActive() const override { return isActiveAndEnabled(); }
    bool isPlayerNearby() const override { return false; }
    void reset() override;
    void pause() override {}
    void resume() override {}
    bool interact() override { return false; }
    std::string getRevealSoundEffectName() const override { return {}; }

    void onStart() override;
    void onVolumeEnter(eng::BoxVolume& other) override;
    void onVolumeExit(eng::BoxVolume& other) override;
    void onFrame() override;
    void highlight();
    void unhighlight();
    bool isHighlighted() const { return bHighlighted; }
    // A piece lies in it and its answer is the slot's.
    bool isMatched() const;
    void sendMessage();
    void visitRefs(const eng::RefVisitor& v) override;

private:
    void recheckHandlers();
    // The piece is gone from it: unhighlight, tell the maze, re-check the handlers.
    void release();
};

class PuzzleAnswerHandler : public eng::ComponentT<PuzzleAnswerHandler> {
public:
    eng::Ref<MazeScene> scene;
    std::vector<eng::Ref<PuzzleReceiver>> receivers;
    std::vector<eng::Ref<PuzzleObject>> objects;  // not consulted
    std::vector<int> answerList;
    std::vector<eng::Ref<eng::GameObject>> connectedObjects;
    bool bRevealObject = true;

    void onStart() override;
    // Which slots hold a piece, by the slots' own targets: all of answerList filled shows (or hides)
    // the connected objects, anything less gives them the other visibility.
    void check(PuzzleReceiver* receiver);
    void visitRefs(const eng::RefVisitor& v) override;
};
