#include "engine/resources/addressables.hpp"

#include <deque>
#include <map>

#include "engine/audio/clip_store.hpp"
#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/resources/resources.hpp"
#include "engine/time/fast_forward.hpp"
#include "engine/time/time.hpp"

namespace eng {

namespace {
struct Request {
    int64_t dueFrame;
    std::function<void()> deliver;
};
struct AddrState {
    bool hooked = false;
    int latency = 1;
    std::deque<Request> queue;
};
AddrState& as() {
    static AddrState s;
    return s;
}
// Whether a request waits: read by the hook and the fast-forward source every frame, which then
// skip the function-local state (and its guard) while nothing is queued, as is almost always so.
constinit bool gQueued = false;

struct Registry {
    std::map<std::string, TemplateRegistry::Build, std::less<>> builders;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> built;
    std::map<std::string, bool, std::less<>> empty;  // built, yielded nothing
};
Registry& reg() {
    static Registry r;
    return r;
}

void hookIn() {
    if (as().hooked) return;
    as().hooked = true;
    Application::addHook(Phase::Async, [] { Addressables::deliverDue(); }, &gQueued);
}

[[maybe_unused]] const bool kInstalled = (hookIn(), true);
// Loads land a number of frames on: fast-forward gives them those frames at once.
[[maybe_unused]] const bool kDueReported = (FastForward::addSource([](DueSoon& d) {
                                                if (gQueued) d.nextFrame = true;
                                            }),
                                            true);
[[maybe_unused]] const bool kReset = Statics::onReset([] {
    as().queue.clear();
    gQueued = false;
    as().latency = 1;
    TemplateRegistry::clearBuilt();
});

void enqueue(std::function<void()> deliver) {
    hookIn();
    as().queue.push_back({Time::frameCount() + as().latency, std::move(deliver)});
    gQueued = true;
}

// Kept out of line so that the frames with nothing queued pay none of its set-up.
[[gnu::noinline]] void deliverQueued() {
    // Requests made by the callbacks below land in the emptied queue and wait for a later frame.
    std::deque<Request> batch;
    batch.swap(as().queue);
    gQueued = false;
    std::deque<Request> kept;
    const int64_t now = Time::frameCount();
    for (auto& r : batch) {
        if (r.dueFrame <= now) r.deliver();
        else kept.push_back(std::move(r));
    }
    for (auto& r : as().queue) kept.push_back(std::move(r));
    as().queue.swap(kept);
    gQueued = !as().queue.empty();
}
}  // namespace

void Addressables::loadTemplate(std::string key, std::function<void(LoadStatus, const GameObject*)> done) {
    enqueue([key = std::move(key), done = std::move(done)] {
        LoadStatus st = LoadStatus::Failed;
        const GameObject* proto = TemplateRegistry::get(key, &st);
        if (done) done(st, proto);
    });
}

void Addressables::loadClip(std::string key, std::function<void(LoadStatus, const AudioClip*)> done) {
    Resources::feedClipCatalogue(key);
    // In the one queue of asynchronous loads, so sounds keep the same order and latency as templates.
    enqueue([key = std::move(key), done = std::move(done)] {
        ClipLoadStatus st = ClipLoadStatus::Failed;
        const AudioClip* clip = ClipStore::get(key, &st);
        if (!done) return;
        done(st == ClipLoadStatus::Ok ? LoadStatus::Ok : st == ClipLoadStatus::NoAsset ? LoadStatus::NoAsset
                                                                                        : LoadStatus::Failed,
             clip);
    });
}

void Addressables::setLatencyFrames(int n) { as().latency = n < 0 ? 0 : n; }
int Addressables::latencyFrames() { return as().latency; }
size_t Addressables::pendingCount() { return as().queue.size(); }

void Addressables::deliverDue() {
    if (gQueued) deliverQueued();
}

void TemplateRegistry::add(std::string key, Build build) {
    reg().built.erase(key);
    reg().empty.erase(key);
    reg().builders[std::move(key)] = std::move(build);
}

bool TemplateRegistry::has(std::string_view key) { return reg().builders.count(key) > 0; }

std::vector<std::string> TemplateRegistry::keys() {
    std::vector<std::string> out;
    out.reserve(reg().builders.size());
    for (const auto& entry : reg().builders) out.push_back(entry.first);
    return out;
}

const GameObject* TemplateRegistry::get(std::string_view key, LoadStatus* status) {
    auto set = [&](LoadStatus s) {
        if (status) *status = s;
    };
    auto& r = reg();
    if (auto it = r.built.find(key); it != r.built.end()) {
        set(LoadStatus::Ok);
        return it->second.get();
    }
    if (r.empty.count(key)) {
        set(LoadStatus::NoAsset);
        return nullptr;
    }
    auto b = r.builders.find(key);
    if (b == r.builders.end() || !b->second) {
        set(LoadStatus::Failed);
        return nullptr;
    }
    std::unique_ptr<GameObject> proto = b->second();
    if (!proto) {
        r.empty[std::string(key)] = true;
        set(LoadStatus::NoAsset);
        return nullptr;
    }
    const GameObject* p = proto.get();
    r.built[std::string(key)] = std::move(proto);
    set(LoadStatus::Ok);
    return p;
}

void TemplateRegistry::clearBuilt() {
    reg().built.clear();
    reg().empty.clear();
}

}  // namespace eng
