#pragma once
// A deterministic text picture of the loaded scenes, for tests and headless runs:
//   frame 12 t=0.240 scene=LoadingScene timeScale=1.00
//   obj  The Scene Controller [LoadingScene]
//   obj  The Scene Controller/Light (inactive)
#include <string>

namespace eng {

struct ListingOptions {
    bool includeInactive = false;
    bool includePersistent = true;
};

struct SceneListing {
    static std::string build(const ListingOptions& opt = {});
};

// The renderer of headless runs: draws nothing.
struct NullRenderer {
    static void install();
};

}  // namespace eng
