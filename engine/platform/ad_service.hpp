#pragma once
// The advertising service: rewarded videos by placement name. A vendor's library may answer on
// threads of its own, so a service never calls its listeners directly: it posts each callback,
// and the frame's async phase hands them out on the main thread, never inside the call that
// caused them. NoAdService is the desktop's service (no video exists for it); FakeAdService
// (engine/testing) plays what a test scripts.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onAdsReady(const std::string& placement) = 0;
    virtual void onAdsDidError(const std::string& message) = 0;
    virtual void onAdsDidStart(const std::string& placement) = 0;
    virtual void onAdsDidFinish(const std::string& placement, AdResult result) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    // Whether the service works on this machine at all.
    virtual bool isSupported() const = 0;
    // Whether initialize was already asked for.
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // Plays a video of the placement; the callbacks follow in later frames.
    virtual void show(std::string_view placement) = 0;

    // A listener stays until removed; the owner removes it before it goes.
    void addListener(AdListener* listener);
    void removeListener(AdListener* listener);

    // Hands every posted callback to the listeners (the async phase does this every frame).
    void deliver();

    static AdService& current();  // a NoAdService until one is installed
    static void install(std::shared_ptr<AdService> service);  // nullptr restores the default

protected:
    // Safe from any thread.
    void postReady(std::string placement);
    void postError(std::string message);
    void postStarted(std::string placement);
    void postFinished(std::string placement, AdResult result);

private:
    void post(std::function<void(AdListener&)> call);

    std::mutex mutex_;
    std::vector<std::function<void(AdListener&)>> pending_;
    std::vector<AdListener*> listeners_;
};

// No advertising library is available for this desktop: unsupported, never ready.
class NoAdService : public AdService {
public:
    bool isSupported() const override { return false; }
    bool isInitialized() const override { return false; }
    void initialize(const std::string&, bool) override {}
    bool isReady(std::string_view) const override { return false; }
    void show(std::string_view placement) override;
};

}  // namespace eng
