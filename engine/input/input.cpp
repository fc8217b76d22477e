/*
 * Turns queued input events into a per-frame snapshot that the query functions read. The feed only
 * appends events; the latch clears the last frame's edges, replays the queue in order and
 * refreshes the small glance struct behind the header's inline checks. Held state carries over
 * between frames, while edges, scroll and typed text last until the next latch.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <array>

namespace eng {

namespace {
constexpr size_t kKeys = size_t(Key::Count);
struct InputState {
    InputFeed feed;
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    std::vector<PointerState> pointers;
    Vec2 pointerPos;
    Vec2 scroll;
    std::string typed;
    bool anyDown = false, anyUp = false;
    bool mouseEdge = false;  // some mouse button went down or up this frame
    // The last latch took events, so it may have left edges that the next one clears.
    bool edges = false;
};
// Never destroyed, and made on first use: read inline, many times a frame.
InputState* gState = nullptr;
[[gnu::noinline]] InputState& makeState() {
    gState = new InputState;
    return *gState;
}
inline InputState& st() { return gState ? *gState : makeState(); }
// The result points into the vector, so a push_back or erase may invalidate it; use it within one
// event only.
PointerState* findPointer(int id) {
    for (auto& p : st().pointers)
        if (p.id == id) return &p;
    return nullptr;
}
// The mouse button that a pointer's press stands for: touches act as the left button.
int mouseButtonOf(int id, int button) { return id == 0 ? button : 0; }
}  // namespace

void InputFeed::keyDown(Key k) { events.push_back({Event::KeyDown, k}); }
void InputFeed::keyUp(Key k) { events.push_back({Event::KeyUp, k}); }
// Key::A only fills the slot here: the latch reads the key for key events alone.
void InputFeed::pointerDown(int id, Vec2 px, int button) { events.push_back({Event::PointerDown, Key::A, id, button, px}); }
void InputFeed::pointerMove(int id, Vec2 px) { events.push_back({Event::PointerMove, Key::A, id, 0, px}); }
void InputFeed::pointerUp(int id, Vec2 px, int button) { events.push_back({Event::PointerUp, Key::A, id, button, px}); }
void InputFeed::wheel(Vec2 d) { events.push_back({Event::Wheel, Key::A, 0, 0, d}); }
void InputFeed::text(std::string_view utf8) {
    Event e{Event::Text};
    // Copied, because the event outlives this call and the caller's buffer may not.
    e.text = std::string(utf8);
    events.push_back(std::move(e));
}

InputFeed& Input::feed() { return st().feed; }

namespace {
// Must follow every change to the latched state, or the inline checks would answer from an older
// frame.
void glance(const InputState& s) {
    detail::inputGlance = {s.anyDown, s.anyUp, s.mouseEdge,
                           !s.pointers.empty() || s.scroll.x != 0 || s.scroll.y != 0};
}

// A latch with events to take or edges of the last frame to clear.
[[gnu::noinline]] void latchChanges() {
    auto& s = st();
    // Noted before the queue is emptied. A frame with events forces one more latch, which clears
    // the edges they left even if nothing new arrives.
    s.edges = !s.feed.events.empty();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = {};
    s.typed.clear();
    s.anyDown = s.anyUp = false;
    s.mouseEdge = false;
    // Pointers released last frame are gone; the rest lose their edges.
    std::erase_if(s.pointers, [](const PointerState& p) { return !p.down && p.id != 0; });
    // Pointer 0 outlives its release, so the mouse keeps its entry. A touch lifted in frame 5 is
    // still listed in frame 5 and goes in frame 6.
    for (auto& p : s.pointers) p.pressed = p.released = false;

    auto events = std::move(s.feed.events);
    // A moved-from vector has unspecified contents, so this makes sure that the queue is empty.
    s.feed.events.clear();
    for (auto& e : events) {
        switch (e.kind) {
            case InputFeed::Event::KeyDown: {
                size_t k = size_t(e.key);
                // Only a change from up to down makes an edge, so repeated KeyDown events for a
                // held key add nothing.
                if (!s.held[k]) s.down[k] = true, s.anyDown = true;
                s.held[k] = true;
                break;
            }
            case InputFeed::Event::KeyUp: {
                size_t k = size_t(e.key);
                if (s.held[k]) s.up[k] = true, s.anyUp = true;
                s.held[k] = false;
                break;
            }
            case InputFeed::Event::PointerDown: {
                PointerState* p = findPointer(e.id);
                if (!p) {
                    s.pointers.push_back(PointerState{e.id});
                    p = &s.pointers.back();
                }
                p->position = p->pressPosition = e.v;
                p->button = e.button;
                p->down = true;
                p->pressed = true;
                s.pointerPos = e.v;
                int mb = mouseButtonOf(e.id, e.button);
                // Other button numbers still update the pointer entry but must not index the
                // three-element mouse arrays.
                if (mb >= 0 && mb < 3) {
                    if (!s.mouseHeld[mb]) s.mouseDown[mb] = true;
                    s.mouseHeld[mb] = true;
                }
                // Set for pointer presses too, so anyKeyDown() is also true on a click or touch.
                s.anyDown = true;
                break;
            }
            case InputFeed::Event::PointerMove: {
                PointerState* p = findPointer(e.id);
                // The mouse can move before any press, so its move creates the entry. A move of an
                // unknown touch changes only pointerPos.
                if (!p && e.id == 0) {
                    s.pointers.push_back(PointerState{0});
                    p = &s.pointers.back();
                }
                if (p) p->position = e.v;
                s.pointerPos = e.v;
                break;
            }
            case InputFeed::Event::PointerUp: {
                PointerState* p = findPointer(e.id);
                if (p) {
                    p->position = e.v;
                    p->down = false;
                    p->released = true;
                }
                s.pointerPos = e.v;
                int mb = mouseButtonOf(e.id, e.button);
                if (mb >= 0 && mb < 3) {
                    if (s.mouseHeld[mb] || s.mouseDown[mb]) s.mouseUp[mb] = true;
                    s.mouseHeld[mb] = false;
                }
                break;
            }
            // Wheel events in one frame add up: y steps of 1 and 2 give 3.
            case InputFeed::Event::Wheel: s.scroll += e.v; break;
            case InputFeed::Event::Text: s.typed += e.text; break;
        }
    }
    for (size_t b = 0; b < 3; ++b)
        if (s.mouseDown[b] || s.mouseUp[b]) s.mouseEdge = true;
    glance(s);
}
}  // namespace

void Input::latch() {
    const auto& s = st();
    // No events now and no edges left from the last frame: nothing changes (most frames).
    if (s.feed.events.empty() && !s.edges) return;
    latchChanges();
}

void Input::reset() {
    // Assigned in place, so references from feed() stay valid, but queued events and held keys are
    // dropped.
    st() = InputState{};
    glance(st());
}

// The down edge counts as well, so a key pressed and released within one frame still reads as
// pressed for that frame.
bool Input::key(Key k) { return st().held[size_t(k)] || st().down[size_t(k)]; }
bool Input::keyDown(Key k) { return st().down[size_t(k)]; }
bool Input::keyUp(Key k) { return st().up[size_t(k)]; }

namespace {
// Unknown names give -1, which the callers turn into false.
int buttonIndex(std::string_view name) {
    if (name == "Fire1") return 0;
    if (name == "Fire2") return 1;
    if (name == "Fire3") return 2;
    return -1;
}
}  // namespace

bool Input::button(std::string_view name) {
    int b = buttonIndex(name);
    return b >= 0 && mouse(b);
}
bool Input::buttonDown(std::string_view name) {
    int b = buttonIndex(name);
    return b >= 0 && mouseDown(b);
}
bool Input::buttonUp(std::string_view name) {
    int b = buttonIndex(name);
    return b >= 0 && mouseUp(b);
}

float Input::axis(std::string_view name) {
    // Opposite keys cancel: Left with D gives 1 - 1 = 0, while Right with D is still 1.
    auto held = [](Key a, Key b) { return key(a) || key(b); };
    if (name == "Horizontal") return (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
    if (name == "Vertical") return (held(Key::Up, Key::W) ? 1.0f : 0.0f) - (held(Key::Down, Key::S) ? 1.0f : 0.0f);
    return 0;
}

// The range test comes before the cast, since a negative b would become a huge index.
bool Input::mouse(int b) { return b >= 0 && b < 3 && (st().mouseHeld[size_t(b)] || st().mouseDown[size_t(b)]); }
bool Input::mouseDown(int b) { return b >= 0 && b < 3 && st().mouseDown[size_t(b)]; }
bool Input::mouseUp(int b) { return b >= 0 && b < 3 && st().mouseUp[size_t(b)]; }
Vec2 Input::pointerPosition() { return st().pointerPos; }
Vec2 Input::scrollDelta() { return st().scroll; }
// The view points into the latched string; copy the text to keep it past the next latch or reset.
std::string_view Input::typedText() { return st().typed; }
const std::vector<PointerState>& Input::pointers() { return st().pointers; }

}  // namespace eng
