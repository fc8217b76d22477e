/*
 * Carries a service's callbacks from the thread that posts them to the listeners in the async
 * phase. Each post helper wraps its arguments in a closure and queues it; deliver takes the whole
 * queue and runs it in order. The mutex guards the queue alone, so the listener list and the
 * installed service belong to the main thread.
 */
#include "engine/platform/ad_service.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {
std::shared_ptr<AdService>& installed() {
    static std::shared_ptr<AdService> s;
    return s;
}
[[maybe_unused]] const bool kReset = Statics::onReset([] { installed().reset(); });
// The service is looked up on each run, so a newly installed one is served without another hook.
// Unlike current, this does not create the default.
[[maybe_unused]] const bool kHooked = (Application::addHook(Phase::Async, [] {
                                           if (installed()) installed()->deliver();
                                       }),
                                       true);
}  // namespace

AdService& AdService::current() {
    if (!installed()) installed() = std::make_shared<NoAdService>();
    return *installed();
}

void AdService::install(std::shared_ptr<AdService> service) { installed() = std::move(service); }

void AdService::addListener(AdListener* listener) {
    // Null and repeated listeners are ignored, so a listener hears each callback once and one
    // removal is enough.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AdService::removeListener(AdListener* listener) { std::erase(listeners_, listener); }

void AdService::post(std::function<void(AdListener&)> call) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(call));
}

void AdService::deliver() {
    std::vector<std::function<void(AdListener&)>> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the queue under the lock and calling outside it lets a callback post again
        // without deadlock; what it posts waits for the next deliver.
        calls.swap(pending_);
    }
    for (auto& call : calls) {
        // A listener may remove itself (or another) inside its callback.
        const std::vector<AdListener*> now = listeners_;
        // If A removes B during a call, B is skipped for that call; a listener added meanwhile
        // first hears the next one.
        for (AdListener* l : now)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    }
}

void AdService::postReady(std::string placement) {
    post([p = std::move(placement)](AdListener& l) { l.onAdsReady(p); });
}
void AdService::postError(std::string message) {
    post([m = std::move(message)](AdListener& l) { l.onAdsDidError(m); });
}
void AdService::postStarted(std::string placement) {
    post([p = std::move(placement)](AdListener& l) { l.onAdsDidStart(p); });
}
void AdService::postFinished(std::string placement, AdResult result) {
    post([p = std::move(placement), result](AdListener& l) { l.onAdsDidFinish(p, result); });
}

void NoAdService::show(std::string_view placement) {
    Log::warning("no advertising service on this platform: placement \"" + std::string(placement) + "\" not shown");
}

}  // namespace eng
