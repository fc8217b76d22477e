// The game's first scene. It stands in for the loading scene until that is built: a scene
// controller object and nothing else.
#include "engine/scene/scene.hpp"

namespace {
const bool registered = [] {
    eng::SceneRegistry::add(0, "LoadingScene", [](eng::SceneBuilder&) { eng::create("The Scene Controller"); });
    return true;
}();
}  // namespace
