#pragma once
// Stand-ins for the world scenes' controllers until they are built: each has its static Instance,
// set while that scene runs, which the game scene base asks when it records its state. The stand-in
// home also keeps the battle results handed to it. The world exploration and town work replace
// these under the same names.
#include <vector>

#include "game/scene/BaseScene.hpp"
#include "game/world/MapScene.hpp"

#define MENAGERIE_WORLD_SCENE_BODY(Name)              \
public:                                               \
    static inline Name* Instance = nullptr;           \
    void onCreate() override {                        \
        Instance = this;                              \
        BaseScene::onCreate();                        \
    }                                                 \
    void onDestroyed() override {                     \
        if (Instance == this) Instance = nullptr;     \
        BaseScene::onDestroyed();                     \
    }

class HomeScene : public eng::ComponentT<HomeScene, BaseScene> {
    MENAGERIE_WORLD_SCENE_BODY(HomeScene)
    // Every result handed to this scene's battle-end handler in the run (for tests of the hand-over).
    static inline std::vector<Const::BattleResult> endedBattles;
    void didEndBattle(Const::BattleResult result) override {
        BaseScene::didEndBattle(result);
        endedBattles.push_back(result);
    }
};
class CityScene : public eng::ComponentT<CityScene, BaseScene> {
    MENAGERIE_WORLD_SCENE_BODY(CityScene)
    // The miner dialogs asked for, by miner number (1 .. 3).
    std::vector<int> shownMinerDlgs;
    void showMinerDlg(int index) { shownMinerDlgs.push_back(index); }
};
class PuzzleObject;
class MazeScene : public eng::ComponentT<MazeScene, BaseScene> {
    MENAGERIE_WORLD_SCENE_BODY(MazeScene)
    // The scene handles the world-end choice of the last chapter.
    bool bHandleTheEndCond = false;
    // The world-end choice was made: stored in the saved state (the maze's own ending follows).
    void processTheEndCond(Const::WorldEndCond aCond);
    // A matching piece was put on an auto-checking slot / left it.
    void didPutPuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId, bool bBeginning);
    void didRemovePuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId, bool bBeginning);
    // A piece was used up; true when it was the last active piece of the maze.
    bool didDestroyPuzzleObject(PuzzleObject* obj);
};
class VillageScene : public eng::ComponentT<VillageScene, BaseScene> {
    MENAGERIE_WORLD_SCENE_BODY(VillageScene)
};

#undef MENAGERIE_WORLD_SCENE_BODY
