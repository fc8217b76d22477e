#pragma once
// Stand-ins for the world scenes' controllers until they are built: each has its static Instance,
// set while that scene runs, which the game scene base asks when it records its state. The world
// exploration and town work replace these under the same names. The home, the mazes and the
// villages have their own controllers, included here for the scene base.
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
