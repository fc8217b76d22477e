#pragma once
// SceneData: the per-scene record of regenerating resource spots, kept in the saved state under
// the scene's appear name.
#include <memory>
#include <string>
#include <vector>

#include "engine/time/datetime.hpp"
#include "game/core/MyJsonObject.hpp"

class SceneData;
using SceneDataPtr = std::shared_ptr<SceneData>;

class SceneData : public MyJsonObject {
public:
    static constexpr int PERIOD = 600;   // seconds per regenerated spot
    static constexpr int MAX_COUNT = 30;

    int resCount = 0;
    eng::DateTime lastGenerateResTime;
    // Not saved: after a load the scene chooses its spawn points again.
    bool bHasGeneratedRes = false;
    std::vector<int> resAppearIndexList;

    SceneData();

    // "[MapSceneData] resCount: " + count + ", lastGenerateResTime: " + time text.
    std::string ToString() const override;
    eng::Json toJSON() const override;
    bool parseJSON(const eng::Json& obj) override;

    static SceneDataPtr getInstance();
    void reset();
    // Credits the whole periods since lastGenerateResTime (one when forced within the first);
    // a base time a period or more ahead without force is a clock error: warning and reset.
    bool attemptGenerateResource(bool bForce);
};
