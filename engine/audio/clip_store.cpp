#include "engine/audio/clip_store.hpp"

#include <deque>
#include <map>
#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/application.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "engine/time/fast_forward.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {

struct Entry {
    enum Kind { Silent, File, NoAsset, Missing } kind = Silent;
    double length = kDefaultClipLength;
    std::vector<uint8_t> bytes;
};

struct Request {
    std::string key;
    ClipStore::Done done;
    int64_t frame;
};

struct Store {
    std::map<std::string, Entry, std::less<>> catalogue;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> loaded;
    std::deque<Request> pending;
};

Store& store() {
    static Store s;
    return s;
}
// Whether a load waits: read by the hook and the fast-forward source every frame, which then skip
// the function-local store (and its guard) while nothing is pending, as is almost always so.
constinit bool gPending = false;

void deliver();

const bool kRegistered = [] {
    Application::addHook(
        Phase::Async, [] { deliver(); }, &gPending);
    // Sounds loading land next frame: fast-forward gives them that frame at once.
    FastForward::addSource([](DueSoon& d) {
        if (gPending) d.nextFrame = true;
    });
    Statics::onReset([] {
        store() = Store{};
        gPending = false;
    });
    return true;
}();

// Loads (or finds) the clip of a key; status tells why there is none.
const AudioClip* resolve(std::string_view key, ClipLoadStatus& status) {
    (void)kRegistered;
    Store& s = store();
    if (auto it = s.loaded.find(key); it != s.loaded.end()) {
        status = ClipLoadStatus::Ok;
        return it->second.get();
    }
    Entry e;
    if (auto it = s.catalogue.find(key); it != s.catalogue.end()) e = it->second;
    auto clip = std::make_unique<AudioClip>();
    clip->name = ClipStore::clipName(key);
    switch (e.kind) {
        case Entry::Missing:
            status = ClipLoadStatus::Failed;
            return nullptr;
        case Entry::NoAsset:
            status = ClipLoadStatus::NoAsset;
            return nullptr;
        case Entry::Silent:
            clip->length = e.length;
            break;
        case Entry::File: {
            double length = 0;
            clip->h = Audio::backend().load(e.bytes, &length);
            if (!clip->h) {
                Log::warning("cannot decode the sound " + std::string(key));
                status = ClipLoadStatus::Failed;
                return nullptr;
            }
            clip->length = length;
            break;
        }
    }
    status = ClipLoadStatus::Ok;
    const AudioClip* out = clip.get();
    s.loaded.emplace(std::string(key), std::move(clip));
    return out;
}

void deliver() {
    Store& s = store();
    const int64_t now = Time::frameCount();
    // Answers asked for during this frame wait for the next; callbacks may ask again.
    while (!s.pending.empty() && s.pending.front().frame < now) {
        Request r = std::move(s.pending.front());
        s.pending.pop_front();
        gPending = !s.pending.empty();
        ClipLoadStatus status;
        const AudioClip* clip = resolve(r.key, status);
        if (r.done) r.done(status, clip);
    }
}

void define(std::string key, Entry e) {
    (void)kRegistered;
    // A clip already loaded stays as it was: holders keep their pointers.
    store().catalogue[std::move(key)] = std::move(e);
}

}  // namespace

void ClipStore::defineSilent(std::string key, double length) { define(std::move(key), {Entry::Silent, length, {}}); }
void ClipStore::defineFile(std::string key, std::vector<uint8_t> bytes) {
    define(std::move(key), {Entry::File, 0, std::move(bytes)});
}
void ClipStore::defineNoAsset(std::string key) { define(std::move(key), {Entry::NoAsset, 0, {}}); }
void ClipStore::defineMissing(std::string key) { define(std::move(key), {Entry::Missing, 0, {}}); }

const AudioClip* ClipStore::get(std::string_view key, ClipLoadStatus* status) {
    ClipLoadStatus st;
    const AudioClip* clip = resolve(key, st);
    if (status) *status = st;
    return clip;
}

void ClipStore::loadAsync(std::string key, Done done) {
    (void)kRegistered;
    store().pending.push_back({std::move(key), std::move(done), Time::frameCount()});
    gPending = true;
}

int ClipStore::pendingCount() { return int(store().pending.size()); }

std::string ClipStore::clipName(std::string_view key) {
    for (std::string_view root : {"Assets/Sounds/", "BGMs/"})
        if (key.substr(0, root.size()) == root) {
            key.remove_prefix(root.size());
            break;
        }
    size_t dot = key.rfind('.');
    size_t slash = key.rfind('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) key = key.substr(0, dot);
    return std::string(key);
}

}  // namespace eng

