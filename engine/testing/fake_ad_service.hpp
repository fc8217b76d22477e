#pragma once
// An advertising service that plays what a test scripts. Every callback is posted, so it reaches
// the listener in the next frame's async phase, as a real service's would.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ad_service.hpp"

namespace eng {

class FakeAdService : public AdService {
public:
    bool supported = true;
    bool initialized = false;
    std::string gameId;
    bool testMode = true;
    std::set<std::string, std::less<>> ready;  // placements that can be shown now
    std::vector<std::string> shown;            // every show, in order
    // When set, a show starts at once and finishes with this result (both in the next frame).
    std::optional<AdResult> autoPlay;

    bool isSupported() const override { return supported; }
    bool isInitialized() const override { return initialized; }
    void initialize(const std::string& id, bool test) override {
        initialized = true;
        gameId = id;
        testMode = test;
    }
    bool isReady(std::string_view placement) const override { return ready.find(placement) != ready.end(); }
    void show(std::string_view placement) override {
        shown.emplace_back(placement);
        ready.erase(std::string(placement));  // a shown video is used up
        if (autoPlay) {
            postStarted(std::string(placement));
            postFinished(std::string(placement), *autoPlay);
        }
    }

    // The script.
    void makeReady(const std::string& placement) {
        ready.insert(placement);
        postReady(placement);
    }
    void start(const std::string& placement) { postStarted(placement); }
    void finish(const std::string& placement, AdResult result) { postFinished(placement, result); }
    void fail(const std::string& message) { postError(message); }
};

}  // namespace eng
