#pragma once
// NewbieWorldScene: the dream world of the story's first chapter, a world map of its own: the
// first monsters from the questionnaire, its chapter, roaming enemies from its own spawn list, a
// bed that heals and saves locally, and an exit that benches the monsters and goes home.
#include <vector>

#include "game/world/MapScene.hpp"

class MapEnemySpawnPoint;

class NewbieWorldScene : public eng::ComponentT<NewbieWorldScene, MapScene> {
public:
    static inline NewbieWorldScene* Instance = nullptr;
    static constexpr int SPAWN_INTERVAL = 10;

    // Scene data.
    eng::Ref<eng::GameObject> sleepMask;
    std::vector<eng::Ref<MapEnemySpawnPoint>> spawnAreaList;

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void tick() override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool generateInitialMonsters();
    bool triggerStory(bool bForce) override;
    void didFinishGainMonster() override;
    void didEndStory() override;
    void didEndBattle(Const::BattleResult result) override;
    bool attemptShowTutorialPanel();
    // One pass over the spawn list: every active point rolls its own chance.
    void attemptGenerateEnemies() override;
    void doSleep();
    void processSleep();
    void doExit();
    void testing1() override;
    void testing2() override;
    void testing3() override;

    ENG_MESSAGES(NewbieWorldScene, MapScene, ENG_MSG(doSleep), ENG_MSG(doExit))
};
