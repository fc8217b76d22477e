/*
 * Holds the registered controllers and plays their states. play() sets the state and its time and
 * shows the frame; onFrame() advances the time, sends the events passed, shows the new frame and
 * finally applies onEnd.
 */
#include "engine/render/sprite_animator.hpp"

#include <cmath>
#include <map>

#include "engine/platform/log.hpp"
#include "engine/render/listing_format.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"

namespace eng {

namespace {
std::map<std::string, AnimController, std::less<>>& controllers() {
    static std::map<std::string, AnimController, std::less<>> m;
    return m;
}
}  // namespace

void AnimControllerRegistry::add(std::string path, AnimController controller) {
    controllers()[std::move(path)] = std::move(controller);
}

const AnimController* AnimControllerRegistry::find(std::string_view path) {
    auto it = controllers().find(path);
    return it == controllers().end() ? nullptr : &it->second;
}

void SpriteAnimator::play(std::string_view state, float normalizedTime) {
    // A failed call leaves the current state and time as they were.
    if (!controller || !controller->find(state)) {
        Log::warning("animator of " + gameObject().name() + " has no state " + std::string(state));
        return;
    }
    state_ = std::string(state);
    normalizedTime_ = normalizedTime;
    showFrame();
}

void SpriteAnimator::setController(const AnimController* c) {
    controller = c;
    state_.clear();
    normalizedTime_ = 0;
    if (c && !c->states.empty()) play(c->states.front().name);
}

SpriteAnimator::StateInfo SpriteAnimator::current() const {
    const AnimController::State* s = controller ? controller->find(state_) : nullptr;
    if (!s) return {};
    return {s->name, s->length, normalizedTime_, s->loop};
}

void SpriteAnimator::onEnabled() {
    // Starts the default state just when the current name is not in the controller, so enabling
    // again resumes where it was.
    if (controller && !controller->find(state_) && !controller->states.empty()) play(controller->states.front().name);
}

void SpriteAnimator::onFrame() {
    const AnimController::State* s = controller ? controller->find(state_) : nullptr;
    if (!s || s->length <= 0) return;
    float before = normalizedTime_;
    normalizedTime_ += float(Time::deltaTime()) * speed / s->length;
    // Events whose time was passed in this step, once per pass (a state that does not loop
    // passes once).
    std::string playing = state_;
    for (const auto& e : s->events) {
        float from = before, to = normalizedTime_;
        if (!s->loop) {
            // The range includes from but not to, so an event exactly on a step's end fires in the
            // next step and not twice.
            if (from <= e.time && e.time < to && from < 1) gameObject().sendMessage(e.op, e.arg);
            continue;
        }
        // A long step can span several passes: from 0.9 to 2.1, an event at 0.05 fires at 1.05 and
        // 2.05.
        for (float pass = std::floor(from); pass <= std::floor(to); pass += 1) {
            float at = pass + e.time;
            if (at >= from && at < to) gameObject().sendMessage(e.op, e.arg);
        }
        // The time now belongs to the new state, so the old one's remaining events and ending must
        // not run.
        if (state_ != playing) return;  // an event started another state
    }
    showFrame();
    // True just in the step that crosses 1, so destruction is requested once per play.
    if (onEnd != OnEnd::Stay && !s->loop && before < 1 && normalizedTime_ >= 1) {
        GameObject* gone = &gameObject();
        if (onEnd == OnEnd::DestroyParent && gone->parent()) gone = gone->parent();
        destroy(gone);
    }
}

void SpriteAnimator::showFrame() {
    const AnimController::State* s = controller ? controller->find(state_) : nullptr;
    if (!s || s->frames.empty()) return;
    auto* r = gameObject().get<SpriteRenderer>();
    if (!r) return;
    float t = s->loop ? normalizedTime_ - std::floor(normalizedTime_) : std::min(normalizedTime_, 1.0f);
    size_t n = s->frames.size();
    // With 4 frames, t = 0.6 picks index 2; t = 1 would give 4, so it is capped at the last frame.
    // The max stops a negative time from becoming a huge index.
    size_t i = std::min(n - 1, size_t(std::max(0.0f, t) * float(n)));
    r->sprite = s->frames[i];
}

std::string SpriteAnimator::describe() const {
    if (state_.empty()) return {};
    return "state=" + state_ + " t=" + listing::num2(normalizedTime_);
}

}  // namespace eng
