#pragma once
// A deterministic text picture of the loaded scenes, for tests and headless runs:
//   frame 12 t=0.240 scene=LoadingScene timeScale=1.00
//   obj  The Scene Controller [LoadingScene]
//   obj  The Scene Controller/Light (inactive)
#include <string>

#include "engine/render/draw_list.hpp"

namespace eng {

struct ListingOptions {
    bool includeInactive = false;
    bool includePersistent = true;
};

struct SceneListing {
    static std::string build(const ListingOptions& opt = {});
};

// The renderer of headless runs: draws nothing, counts the lists it was handed.
class NullRenderer : public IRenderer {
public:
    void draw(const DrawList&) override { ++framesDrawn_; }
    int framesDrawn() const { return framesDrawn_; }
    // Installs the render system with the one null renderer.
    static void install();
    static NullRenderer& instance();

private:
    int framesDrawn_ = 0;
};

}  // namespace eng
