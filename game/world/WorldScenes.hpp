#pragma once
// The world scenes' controllers for the scene base: the world maps, the home, the mazes and the
// villages have their own; the town's is a stand-in until the town hub is built. Each has its static
// Instance, set while that scene runs, which the scene base asks when it records its state.
#include "game/scene/BaseScene.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/HomeScene.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/VillageScene.hpp"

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

class CityScene : public eng::ComponentT<CityScene, BaseScene> {
    MENAGERIE_WORLD_SCENE_BODY(CityScene)
    // The miner dialogs asked for, by miner number (1 .. 3).
    std::vector<int> shownMinerDlgs;
    void showMinerDlg(int index) { shownMinerDlgs.push_back(index); }
};

#undef MENAGERIE_WORLD_SCENE_BODY
