#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/math/math.hpp"
#include "engine/time/due_queue.hpp"
#include "engine/time/fast_forward.hpp"
#include "engine/time/time.hpp"

namespace eng {

// The common tweens (a world move, a float member) run their steps inline rather than through the
// TweenSpec's functions: no accessor objects to build, call through or tear down.
enum class DirectKind : uint8_t { None, Move, Field };

struct TweenState {
    Ref<Object> target;
    bool hasTarget = false;
    double duration = 0;
    double delayLeft = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int passesDone = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool begun = false;
    bool dead = false;
    bool held = false;  // waiting out its delay in the queue by due time
    int64_t bornFrame = 0;
    uint64_t seq = 0;  // creation order: tweens move, complete and are killed in it
    // Both clocks when the delay was set: it runs from then on the clock the tween runs on.
    int64_t delayFromUs = 0, delayFromRealUs = 0;
    DirectKind direct = DirectKind::None;
    // A move's transform and ends, or a field and its ends (x only).
    Transform* moved = nullptr;
    float* field = nullptr;
    Vec3 from, end;
    TweenSpec spec;
    std::function<void()> onComplete;

    bool targetAlive() const { return !hasTarget || target; }
    bool hasBegin() const { return direct != DirectKind::None || spec.begin; }
    bool hasApply() const { return direct != DirectKind::None || spec.apply; }
    bool hasFinish() const { return direct != DirectKind::None || spec.finish; }
    // The steps, the same arithmetic as the TweenSpec functions of these kinds had.
    void begin() {
        switch (direct) {
            case DirectKind::Move: from = moved->position(); return;
            case DirectKind::Field: from.x = *field; return;
            case DirectKind::None: spec.begin(); return;
        }
    }
    void apply(float k) {
        switch (direct) {
            case DirectKind::Move: moved->setPosition(from + (end - from) * k); return;
            case DirectKind::Field: *field = from.x + (end.x - from.x) * k; return;
            case DirectKind::None: spec.apply(k); return;
        }
    }
    void finish() {
        switch (direct) {
            case DirectKind::Move: moved->setPosition(end); return;
            case DirectKind::Field: *field = end.x; return;
            case DirectKind::None: spec.finish(); return;
        }
    }
};

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Killed tweens and those of destroyed targets would otherwise wait out their delays.
struct HeldStale {
    bool operator()(const std::shared_ptr<TweenState>& s) const { return s->dead || !s->targetAlive(); }
};
using HeldQueue = DueQueue<std::shared_ptr<TweenState>, HeldStale>;

struct Registry {
    // The tweens the frame walks (moving, or new), in creation order; delayed ones wait in
    // queues of their clock.
    std::vector<std::shared_ptr<TweenState>> tweens;
    HeldQueue heldScaled, heldUnscaled;
    // The delays ending this frame, kept between frames so that a frame with none costs nothing.
    std::vector<std::shared_ptr<TweenState>> woken;
    uint64_t seqs = 0;
    Ease defaultEase = Ease::OutQuad;
    bool hooked = false;
};

// Never destroyed, and made on first use: read inline, many times a frame.
Registry* gRegistry = nullptr;
[[gnu::noinline]] Registry& makeRegistry() {
    gRegistry = new Registry;
    return *gRegistry;
}
inline Registry& reg() { return gRegistry ? *gRegistry : makeRegistry(); }

// Every tween not yet removed, in creation order.
std::vector<std::shared_ptr<TweenState>> allTweens() {
    auto& r = reg();
    std::vector<std::shared_ptr<TweenState>> out = r.tweens;
    for (auto* q : {&r.heldScaled, &r.heldUnscaled})
        q->forEach([&out](const std::shared_ptr<TweenState>& s) { out.push_back(s); });
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->seq < b->seq; });
    return out;
}

const bool clearedOnReset = Statics::onReset([] { Tweens::clear(); });

// When each tween next needs a frame, for fast-forward frames: a delay's end, or the end of the
// pass it is in (a new tween moves from the next frame on, so it ends its duration after now).
void reportDue(DueSoon& d) {
    auto& r = reg();
    const int64_t frame = Time::frameCount();
    for (const auto& sp : r.tweens) {
        const TweenState& s = *sp;
        if (s.dead || s.held || !s.targetAlive()) continue;
        auto at = [&d, &s](int64_t us) { s.unscaled ? d.atReal(us) : d.atScaled(us); };
        const int64_t now = s.unscaled ? Time::realtimeUs() : Time::timeUs();
        if (s.delayLeft > 0) {
            at((s.unscaled ? s.delayFromRealUs : s.delayFromUs) + Time::toUs(s.delayLeft));
            continue;
        }
        const double left = s.bornFrame >= frame ? s.duration : s.duration - s.elapsed;
        at(now + (left > 0 ? std::max<int64_t>(Time::toUs(left), 1) : 0));
    }
    d.atScaled(r.heldScaled.nextDue());
    d.atReal(r.heldUnscaled.nextDue());
}
[[maybe_unused]] const bool kDueReported = (FastForward::addSource(reportDue), true);

void ensureHooked() {
    (void)clearedOnReset;
    if (reg().hooked) return;
    reg().hooked = true;
    Application::addHook(Phase::Tweens, [] { Tweens::update(); });
}

float bounceOut(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Applies the progress of one pass, mirrored on the way back of a yoyo pass.
void applyPass(TweenState& s, float linear) {
    bool backward = s.loopType == LoopType::Yoyo && (s.passesDone % 2 == 1);
    float t = backward ? 1 - linear : linear;
    if (s.hasApply()) s.apply(easeValue(s.ease, t));
}

void finishNow(TweenState* s, bool runCompletion) {
    if (s->dead) return;
    s->dead = true;
    if (s->targetAlive()) {
        if (!s->begun && s->hasBegin()) s->begin();
        s->begun = true;
        bool endsBackward = s->loopType == LoopType::Yoyo && s->loops > 0 && s->loops % 2 == 0;
        if (endsBackward) {
            if (s->hasApply()) s->apply(0);
        } else if (s->hasFinish()) {
            s->finish();
        }
    }
    if (runCompletion && s->onComplete) s->onComplete();
}
}  // namespace

float easeValue(Ease e, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = (2 * kPi) / 3, c5 = (2 * kPi) / 4.5f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InSine: return 1 - std::cos((t * kPi) / 2);
        case Ease::OutSine: return std::sin((t * kPi) / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce: return 1 - bounceOut(1 - t);
        case Ease::OutBounce: return bounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    }
    return t;
}

void setDefaultEase(Ease e) { reg().defaultEase = e; }
Ease defaultEase() { return reg().defaultEase; }

namespace {
// A new tween joining the walk; the caller fills in its steps.
std::shared_ptr<TweenState> newTween(const Object* target, double seconds) {
    ensureHooked();
    auto s = std::make_shared<TweenState>();
    if (target) {
        s->target = Ref<Object>(const_cast<Object*>(target));
        s->hasTarget = true;
    }
    s->duration = seconds < 0 ? 0 : seconds;
    s->ease = reg().defaultEase;
    s->bornFrame = Time::frameCount();
    s->seq = ++reg().seqs;
    reg().tweens.push_back(s);
    return s;
}
}  // namespace

TweenHandle makeTween(const Object* target, double seconds, TweenSpec spec) {
    auto s = newTween(target, seconds);
    s->spec = std::move(spec);
    return TweenHandle(std::move(s));
}

TweenHandle& TweenHandle::ease(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}
TweenHandle& TweenHandle::delay(double seconds) {
    if (s_) {
        s_->delayLeft = seconds;
        s_->delayFromUs = Time::timeUs();
        s_->delayFromRealUs = Time::realtimeUs();
    }
    return *this;
}
TweenHandle& TweenHandle::loops(int n, LoopType type) {
    if (s_) {
        s_->loops = n == 0 ? 1 : n;
        s_->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::unscaled(bool on) {
    if (s_) s_->unscaled = on;
    return *this;
}
void TweenHandle::kill(bool complete) {
    if (!s_ || s_->dead) return;
    if (complete) finishNow(s_.get(), true);
    s_->dead = true;
}
bool TweenHandle::active() const { return s_ && !s_->dead && s_->targetAlive(); }

namespace {
// A frame with tweens running or delays ending.
[[gnu::noinline]] void step() {
    auto& r = reg();
    auto& list = r.tweens;
    // Delays that end now: back into the walk, in creation order.
    auto& woken = r.woken;
    auto wake = [&woken](std::shared_ptr<TweenState>&& s) { woken.push_back(std::move(s)); };
    r.heldScaled.takeDue(Time::timeUs(), wake);
    r.heldUnscaled.takeDue(Time::realtimeUs(), wake);
    if (!woken.empty()) {
        for (auto& w : woken) w->held = false;
        auto bySeq = [](const std::shared_ptr<TweenState>& a, const std::shared_ptr<TweenState>& b) {
            return a->seq < b->seq;
        };
        std::sort(woken.begin(), woken.end(), bySeq);
        size_t mid = list.size();
        list.insert(list.end(), std::make_move_iterator(woken.begin()), std::make_move_iterator(woken.end()));
        std::inplace_merge(list.begin(), list.begin() + std::ptrdiff_t(mid), list.end(), bySeq);
        woken.clear();
    }
    if (list.empty()) return;
    // Completions may start new tweens: they join at the end and move from the next frame.
    const size_t count = list.size();
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < count; ++i) {
        TweenState* s = list[i].get();
        if (s->dead) continue;
        if (!s->targetAlive()) {
            s->dead = true;
            continue;
        }
        if (s->bornFrame >= frame) continue;  // starts moving the frame after it was made
        double dt = s->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (s->delayLeft > 0) {
            // The delay ends at a time of its clock; until then the tween waits in the queue.
            const int64_t now = s->unscaled ? Time::realtimeUs() : Time::timeUs();
            const int64_t due = (s->unscaled ? s->delayFromRealUs : s->delayFromUs) + Time::toUs(s->delayLeft);
            if (now < due) {
                s->held = true;
                (s->unscaled ? r.heldUnscaled : r.heldScaled).push(due, s->seq, list[i]);
                continue;
            }
            dt = double(now - due) / 1e6;
            s->delayLeft = 0;
        }
        if (!s->begun) {
            s->begun = true;
            if (s->hasBegin()) s->begin();
        }
        s->elapsed += dt;
        for (;;) {
            if (s->duration > 0 && s->elapsed < s->duration) {
                applyPass(*s, float(s->elapsed / s->duration));
                break;
            }
            // A pass ends.
            s->passesDone++;
            bool more = s->loops < 0 || s->passesDone < s->loops;
            if (!more) {
                s->passesDone--;  // the finish looks at the last pass's direction
                finishNow(s, true);
                break;
            }
            s->elapsed = s->duration > 0 ? s->elapsed - s->duration : 0;
            if (s->loopType == LoopType::Restart && s->hasApply()) s->apply(easeValue(s->ease, 0));
            if (s->loopType == LoopType::Incremental && s->hasFinish()) {
                // The next pass starts where this one ended.
                s->finish();
                if (s->hasBegin()) s->begin();
            }
            if (s->duration <= 0) break;
        }
    }
    std::erase_if(list, [](const std::shared_ptr<TweenState>& s) { return s->dead || s->held; });
}
}  // namespace

void Tweens::update() {
    auto& r = reg();
    // Nothing running and no delay ending: the frame has no tween work (many frames).
    if (r.tweens.empty() && !r.heldScaled.anyDueBy(Time::timeUs()) && !r.heldUnscaled.anyDueBy(Time::realtimeUs())) return;
    step();
}

void Tweens::clear() {
    reg().tweens.clear();
    reg().woken.clear();
    reg().heldScaled.clear();
    reg().heldUnscaled.clear();
}

namespace tw {

namespace {
// The accessors and both ends live in one shared block that the three steps hold, so a tween
// costs one allocation for them rather than a copy of each accessor per step.
TweenHandle vec3Tween(Transform& t, double seconds, std::function<Vec3()> get, std::function<void(Vec3)> set,
                      std::function<Vec3(Vec3)> endFrom) {
    struct Ends {
        std::function<Vec3()> get;
        std::function<void(Vec3)> set;
        std::function<Vec3(Vec3)> endFrom;
        Vec3 from, end;
    };
    auto ends = std::make_shared<Ends>(Ends{std::move(get), std::move(set), std::move(endFrom), {}, {}});
    Ends* e = ends.get();
    TweenSpec spec;
    spec.begin = [e] {
        e->from = e->get();
        e->end = e->endFrom(e->from);
    };
    spec.apply = [e](float k) { e->set(e->from + (e->end - e->from) * k); };
    spec.finish = [e] { e->set(e->end); };
    spec.shared = std::move(ends);
    return makeTween(&t, seconds, std::move(spec));
}

// One axis only: the other axes stay free for their own tweens (a zoom runs an X and a Y tween
// side by side on one transform).
TweenHandle axisTween(Transform& t, double seconds, float to, std::function<float()> get,
                      std::function<void(float)> set) {
    struct Ends {
        std::function<float()> get;
        std::function<void(float)> set;
        float from = 0;
        float to = 0;
    };
    auto ends = std::make_shared<Ends>(Ends{std::move(get), std::move(set), 0, to});
    Ends* e = ends.get();
    TweenSpec spec;
    spec.begin = [e] { e->from = e->get(); };
    spec.apply = [e](float k) { e->set(e->from + (e->to - e->from) * k); };
    spec.finish = [e] { e->set(e->to); };
    spec.shared = std::move(ends);
    return makeTween(&t, seconds, std::move(spec));
}
}  // namespace

TweenHandle move(Transform& t, Vec3 to, double seconds) {
    auto s = newTween(&t, seconds);
    s->direct = DirectKind::Move;
    s->moved = &t;
    s->end = to;
    return TweenHandle(std::move(s));
}
TweenHandle moveX(Transform& t, float x, double seconds) {
    Transform* p = &t;
    return axisTween(
        t, seconds, x, [p] { return p->position().x; },
        [p](float v) {
            Vec3 w = p->position();
            w.x = v;
            p->setPosition(w);
        });
}
TweenHandle moveY(Transform& t, float y, double seconds) {
    Transform* p = &t;
    return axisTween(
        t, seconds, y, [p] { return p->position().y; },
        [p](float v) {
            Vec3 w = p->position();
            w.y = v;
            p->setPosition(w);
        });
}
TweenHandle localMove(Transform& t, Vec3 to, double seconds) {
    Transform* p = &t;
    return vec3Tween(
        t, seconds, [p] { return p->localPosition; }, [p](Vec3 v) { p->localPosition = v; },
        [to](Vec3) { return to; });
}
TweenHandle localMoveY(Transform& t, float y, double seconds) {
    Transform* p = &t;
    return axisTween(t, seconds, y, [p] { return p->localPosition.y; }, [p](float v) { p->localPosition.y = v; });
}

TweenHandle jump(Transform& t, Vec3 to, float power, int jumps, double seconds) {
    Transform* p = &t;
    auto from = std::make_shared<Vec3>();
    int n = jumps < 1 ? 1 : jumps;
    TweenSpec spec;
    spec.begin = [=] { *from = p->position(); };
    spec.apply = [=](float k) {
        Vec3 base = *from + (to - *from) * k;
        float f = k * float(n);
        f -= std::floor(f);
        base.y += power * 4 * f * (1 - f);
        p->setPosition(base);
    };
    spec.finish = [=] { p->setPosition(to); };
    return makeTween(&t, seconds, std::move(spec)).ease(Ease::Linear);
}

TweenHandle scale(Transform& t, Vec3 to, double seconds) {
    Transform* p = &t;
    return vec3Tween(
        t, seconds, [p] { return p->localScale; }, [p](Vec3 v) { p->localScale = v; }, [to](Vec3) { return to; });
}
TweenHandle scale(Transform& t, float uniform, double seconds) { return scale(t, Vec3{uniform, uniform, uniform}, seconds); }
TweenHandle scaleX(Transform& t, float x, double seconds) {
    Transform* p = &t;
    return axisTween(t, seconds, x, [p] { return p->localScale.x; }, [p](float v) { p->localScale.x = v; });
}
TweenHandle scaleY(Transform& t, float y, double seconds) {
    Transform* p = &t;
    return axisTween(t, seconds, y, [p] { return p->localScale.y; }, [p](float v) { p->localScale.y = v; });
}
TweenHandle rotateZ(Transform& t, float degrees, double seconds) {
    Transform* p = &t;
    auto from = std::make_shared<float>();
    TweenSpec spec;
    spec.begin = [=] { *from = p->localRotationZ; };
    spec.apply = [=](float k) { p->localRotationZ = *from + (degrees - *from) * k; };
    spec.finish = [=] { p->localRotationZ = degrees; };
    return makeTween(&t, seconds, std::move(spec));
}

namespace {
// Shakes one vector of the transform (its local position or its local scale) around where it is
// at the start, and returns it there exactly.
TweenHandle shakeField(Transform& t, Vec3 Transform::*field, double seconds, Vec3 strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut) {
    struct Shake {
        Transform* p;
        Vec3 Transform::*field;
        Vec3 strength;
        float randomness;
        bool snapping, fadeOut;
        int shakes;
        Vec3 origin;
        std::vector<Vec3> offsets;
    };
    const int shakes = std::max(1, roundHalfEvenInt(double(vibrato) * std::max(seconds, 0.0)));
    auto state = std::make_shared<Shake>(Shake{&t, field, strength, randomness, snapping, fadeOut, shakes, {}, {}});
    Shake* sh = state.get();
    TweenSpec spec;
    spec.begin = [sh] {
        sh->origin = sh->p->*sh->field;
        sh->offsets.clear();
        // Random directions from the presentation stream: a run repeats exactly, and a shake, which
        // only changes how things look, takes no draw of the game's whenever its first frame comes.
        float angle = float(Random::looksValue()) * 360;
        for (int i = 0; i < sh->shakes; ++i) {
            float spread = sh->randomness * (float(Random::looksValue()) * 2 - 1);
            angle += 180 + spread;
            float rad = angle * kPi / 180;
            sh->offsets.push_back(Vec3{std::cos(rad) * sh->strength.x, std::sin(rad) * sh->strength.y, 0});
        }
    };
    spec.apply = [sh](float k) {
        float pos = k * float(sh->shakes);
        int i = std::min(int(pos), sh->shakes - 1);
        float decay = sh->fadeOut ? (1 - k) : 1;
        Vec3 o = sh->offsets[size_t(i)] * decay;
        if (sh->snapping) o = {float(roundHalfEven(o.x)), float(roundHalfEven(o.y)), float(roundHalfEven(o.z))};
        sh->p->*sh->field = sh->origin + o;
    };
    spec.finish = [sh] { sh->p->*sh->field = sh->origin; };
    spec.shared = std::move(state);
    return makeTween(&t, seconds, std::move(spec)).ease(Ease::Linear);
}
}  // namespace

TweenHandle shake(Transform& t, double seconds, Vec3 strength, int vibrato, float randomness, bool snapping,
                  bool fadeOut) {
    return shakeField(t, &Transform::localPosition, seconds, strength, vibrato, randomness, snapping, fadeOut);
}

TweenHandle shakeScale(Transform& t, double seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return shakeField(t, &Transform::localScale, seconds, strength, vibrato, randomness, false, fadeOut);
}

TweenHandle field(float& f, float to, double seconds, const Object& target) {
    auto s = newTween(&target, seconds);
    s->direct = DirectKind::Field;
    s->field = &f;
    s->from.x = f;
    s->end.x = to;
    return TweenHandle(std::move(s));
}

TweenHandle value(float from, float to, double seconds, std::function<void(float)> set, const Object* target) {
    TweenSpec spec;
    spec.apply = [=](float k) {
        if (set) set(from + (to - from) * k);
    };
    spec.finish = [=] {
        if (set) set(to);
    };
    return makeTween(target, seconds, std::move(spec));
}

TweenHandle alpha(std::function<Color()> get, std::function<void(Color)> set, float to, double seconds,
                  const Object* target) {
    auto from = std::make_shared<float>();
    TweenSpec spec;
    spec.begin = [=] { *from = get().a; };
    spec.apply = [=](float k) {
        Color c = get();
        c.a = *from + (to - *from) * k;
        set(c);
    };
    spec.finish = [=] {
        Color c = get();
        c.a = to;
        set(c);
    };
    return makeTween(target, seconds, std::move(spec));
}

TweenHandle color(std::function<Color()> get, std::function<void(Color)> set, Color to, double seconds,
                  const Object* target) {
    auto from = std::make_shared<Color>();
    TweenSpec spec;
    spec.begin = [=] { *from = get(); };
    spec.apply = [=](float k) {
        set(Color{lerp(from->r, to.r, k), lerp(from->g, to.g, k), lerp(from->b, to.b, k), lerp(from->a, to.a, k)});
    };
    spec.finish = [=] { set(to); };
    return makeTween(target, seconds, std::move(spec));
}

int kill(const Object& target, bool complete) {
    int n = 0;
    for (auto& s : allTweens()) {
        if (s->dead || !s->hasTarget || s->target.get() != &target) continue;
        ++n;
        if (complete) finishNow(s.get(), true);
        s->dead = true;
    }
    return n;
}

int complete(const Object& target) { return kill(target, true); }

int countActive(const Object& target) {
    int n = 0;
    for (auto& s : allTweens())
        if (!s->dead && s->hasTarget && s->target.get() == &target) ++n;
    return n;
}

int countAll() {
    int n = 0;
    // A delayed tween whose target is gone would have been dropped by the frame's walk.
    for (auto& s : allTweens())
        if (!s->dead && (!s->held || s->targetAlive())) ++n;
    return n;
}

}  // namespace tw
}  // namespace eng
