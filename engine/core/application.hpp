#pragma once
// The frame loop. One frame runs, in this order:
//  (1) latch input; (2) start phase (onStart of new components); (3) fixed steps (onFixedStep,
//  fixed-step routines); (4) pointer router; (5) onFrame; (6) routines; (7) async completions;
//  (8) tweens and animators; (9) onLateFrame; (10) layout and render; (11) end-of-frame routines;
//  (12) deferred destruction; (13) scene swap; (14) network poll.
// Modules plug their work into a phase with addHook. A frame costs what is due: phases (3), (5) and
// (9) visit only the components whose class has that hook, and routines, delayed destructions and
// delayed tweens wait in queues by due time (see FrameSchedule).
#include <cstdint>
#include <functional>

namespace eng {

class Object;
class Component;
class GameObject;

enum class Phase { Input, Start, FixedStep, Pointer, Frame, Routines, Async, Tweens, LateFrame, Render, EndOfFrame,
                   Destroy, SceneSwap, Network, Count };

class Application {
public:
    static void frame(int64_t unscaledDeltaUs);
    static void frameSeconds(double unscaledDelta);
    // One frame as long as the next due work needs (see FastForward); idleUs when nothing has a
    // time of its own. Returns the frame's real-time length.
    static int64_t fastForwardFrame(int64_t idleUs);

    // Module work in a phase, run in registration order; hooks outlive resets. A hook given a
    // flag is called only on frames when the flag is up: a module with nothing to do on most
    // frames keeps one, rather than being called to find that out.
    static void addHook(Phase phase, std::function<void()> fn, const bool* wanted = nullptr);

    static bool isQuitting();
    // Orderly shutdown: onAppQuit everywhere, then every object is destroyed with its hooks.
    static void quit();
    // Tells every component the application went to (true) or came back from (false) the background.
    static void broadcastAppPause(bool paused);
    // Test harness: destroys every object and clears clocks, input and scenes.
    static void resetForTests();

    // Engine side.
    static void scheduleDestroy(Object* obj, double delaySeconds);
    static void registerStart(Component* c);
    static void processDestroys();
    // Carries out every delayed destruction now, whatever its time (a batch run between two runs).
    static void destroyDelayedNow();
    static void forEachLiveComponent(const std::function<void(Component&)>& fn);

private:
    static void runStarts();
};

}  // namespace eng
