#pragma once
// Sprite animation: a controller is a set of named states, each a run of sprite frames over a
// length in seconds, looping or not, with events that call the object's named messages. The
// animator plays one state at a time; its normalised time grows by 1 per pass of the state (it
// keeps growing after the end of a state that does not loop, which then shows its last frame).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

struct AnimController {
    struct Event {
        float time = 0;  // normalised, 0..1 of the state
        std::string op;  // named message sent to the animator's object
        MsgArg arg;
    };
    struct State {
        std::string name;
        float length = 1;  // seconds of one pass
        bool loop = true;
        std::vector<const Sprite*> frames;  // may be empty (a state that only waits)
        std::vector<Event> events;
    };
    std::string name;
    std::vector<State> states;  // the first is the default state

    const State* find(std::string_view state) const {
        for (auto& s : states)
            if (s.name == state) return &s;
        return nullptr;
    }
};

// Controllers made in code (content/), found by Resources::animController under their path
// ("Animations/AnimController/" + name). Registration survives test resets.
struct AnimControllerRegistry {
    static void add(std::string path, AnimController controller);
    static const AnimController* find(std::string_view path);
};

class SpriteAnimator : public ComponentT<SpriteAnimator> {
public:
    struct StateInfo {
        std::string name;
        float length = 0;
        float normalizedTime = 0;
        bool loop = false;
    };
    // What happens once a state that does not loop has played its one pass: nothing (its last
    // frame stays), or the animator's object, or that object's parent (a sheet animation on the
    // first child of its effect), is destroyed.
    enum class OnEnd { Stay, DestroyObject, DestroyParent };
    const AnimController* controller = nullptr;
    float speed = 1;
    OnEnd onEnd = OnEnd::Stay;

    // Starts a state (unknown names are logged and ignored).
    void play(std::string_view state, float normalizedTime = 0);
    // The state playing; an empty name before any has started.
    StateInfo current() const;
    // Changes the controller and starts its default state.
    void setController(const AnimController* c);

    void onEnabled() override;
    void onFrame() override;
    std::string describe() const override;

private:
    void showFrame();
    std::string state_;
    float normalizedTime_ = 0;
};

}  // namespace eng
