#pragma once
// The game's teleporter: the tile map's teleporter with a quest gate, an optional question, a fade
// of the player, sounds, target names derived from its parent's name and a guard against running
// twice. It sits on the child "Area" of the object named as its spot, so that a teleporter of the
// same scene finds its partner by that name. A random-maze entrance of a world map is one whose
// target, picture and visibility come from the saved random-maze record.
#include <string>

#include "engine/tilemap/movers.hpp"
#include "game/progression/Quest.hpp"
#include "game/world/MapMaze.hpp"

class BaseScene;
class Player;
namespace eng {
class BoxVolume;
}

class MyTeleporter : public eng::ComponentT<MyTeleporter, eng::TeleporterBase> {
public:
    // Seconds after the start before the volume reacts to the player.
    static constexpr float ENABLE_TRIGGABLE_DELAY = 0.1f;

    eng::Ref<eng::BoxVolume> boxCollider;
    std::string reqQuestId;
    Quest::State reqQuestState = Quest::State::Accepted;
    bool bAutoRenameTargetScene = false;
    bool bAutoRenameTargetTeleporter = false;
    bool bPlayFadeEffect = true;
    bool bCityToDevildom = false;
    bool bSavePlayerDir = false;
    bool bShowConfirm = false;
    std::string confirmMsg;
    std::string confirmMsgParam;
    std::string soundEffectName;
    eng::Ref<BaseScene> scene;
    bool bProcessing = false;
    bool bTriggerable = false;

    void onCreate() override;
    void onStart() override;
    void onVolumeEnter(eng::BoxVolume& other) override;
    void onVolumeExit(eng::BoxVolume& other) override;
    // The tile map's teleporter asks; the request goes through DoTeleport.
    void doTeleport(eng::GameObject& who) override { DoTeleport(&who); }

    void enable();
    void disable();
    // The teleport request: the guard, the player check, the quest gate, then the move or the question.
    virtual void DoTeleport(eng::GameObject* obj);
    void processTeleportRoutine(Player* player);
    // The names the two auto-renames give for a parent of that name.
    static std::string autoTargetScene(const std::string& parentName);
    static std::string autoTargetTeleporter(const std::string& parentName);
    // The question, localised, with its parameter.
    std::string confirmText() const;

    void visitRefs(const eng::RefVisitor& v) override;

protected:
    BaseScene* getScene() const;

private:
    void teleportInScene(Player& player, bool bResumeScene);
    void teleportToScene(Player& player);
    bool bConfirmed_ = false;
};

// A random-maze entrance on a world map: "MapMaze_" + index, where the maze's exit brings the
// player back.
class MapMazeView : public eng::ComponentT<MapMazeView, MyTeleporter> {
public:
    int index = 0;  // world-map index x 100 + k
    MapMazePtr data;

    void onCreate() override;
    void onStart() override;
    void init();
    // The sprite "maze_" + the record's imgIndex of "map_object_atlas".
    void changeSprite();
    void DoTeleport(eng::GameObject* obj) override;
    static std::string getNameByIndex(int index) { return "MapMaze_" + std::to_string(index); }
    void destroySelf(float delay);
};
