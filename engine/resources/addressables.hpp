#pragma once
// Asynchronous loads by key. A completion is never delivered inside the call: requests complete in
// order (FIFO) in the async phase of a later frame, latencyFrames frames after the request's frame
// (default 1: a request made during frame N, or between frames N and N+1, completes in frame N+1).
// A request made while completions run waits for the next frame even with latency 0. Repeated loads
// of a key answer the same never-released asset.
//
// Outcomes: Failed (unknown key), NoAsset (the key exists but yields nothing), Ok (with the asset).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace eng {

class GameObject;

enum class LoadStatus { Failed, NoAsset, Ok };

struct Addressables {
    // Templates: "Assets/templates/[folder/]name.template"; the callback receives the prototype
    // (outside every scene) and instantiates it itself.
    static void loadTemplate(std::string key, std::function<void(LoadStatus, const GameObject*)> done);
    // Sounds: "Assets/Sounds/name.mp3", through the clip store's own asynchronous loads (answered
    // in the async phase of the next frame, in request order).
    static void loadClip(std::string key, std::function<void(LoadStatus, const AudioClip*)> done);
    static void setLatencyFrames(int n);
    static int latencyFrames();
    static size_t pendingCount();

    // Engine side: delivers what is due (the async phase hook).
    static void deliverDue();
};

// Template prototypes made by C++ builders (content/). A builder makes a detached tree with
// GameObject::makeDetached (children through create(name, &parent->transform(), ui)); no hooks run
// on it. It runs once, on first load; a builder answering null makes the key a NoAsset.
struct TemplateRegistry {
    using Build = std::function<std::unique_ptr<GameObject>()>;
    // Registration survives test resets; a second add of a key replaces its builder.
    static void add(std::string key, Build build);
    static bool has(std::string_view key);
    // Every registered key, in sorted order (checks that build them all).
    static std::vector<std::string> keys();
    // Builds on first use; null with status Failed or NoAsset when there is none.
    static const GameObject* get(std::string_view key, LoadStatus* status = nullptr);
    // Drops the built prototypes (test resets); registrations stay.
    static void clearBuilt();
};

}  // namespace eng
