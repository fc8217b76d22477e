// The game's first scene. Until the loading scene proper is built, a scene controller stands in
// for it: it brings the managers up exactly as every game scene's creation will.
#include "engine/scene/scene.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/MyScene.hpp"

namespace {
class StandInLoadingScene : public eng::ComponentT<StandInLoadingScene, MyScene> {
public:
    void onCreate() override {
        MyScene::onCreate();
        GameManager::startManagers();
    }
};

const bool registered = [] {
    eng::SceneRegistry::add(0, "LoadingScene", [](eng::SceneBuilder&) {
        eng::create("The Scene Controller")->add<StandInLoadingScene>();
    });
    return true;
}();
}  // namespace
