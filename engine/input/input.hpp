#pragma once
// Input latched once per frame from a feed that a backend or a test writes. A press and a release
// in the same frame give both edges (down first). Pointer 0 is the mouse; 1.. are touches, and the
// first touch also counts as the left mouse button ("Fire1").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"

namespace eng {

enum class Key : uint16_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Tab, Return, KeypadEnter, KeypadPlus, KeypadMinus, Space, Backspace, Delete, Left, Right, Up, Down,
    LShift, RShift, LCtrl, RCtrl, LAlt, RAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

struct PointerState {
    int id = 0;
    Vec2 position;       // pixels from the bottom-left corner
    Vec2 pressPosition;
    int button = 0;      // 0 left, 1 right, 2 middle
    bool down = false;   // held at the end of the frame
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

class InputFeed {
public:
    void keyDown(Key k);
    void keyUp(Key k);
    void pointerDown(int id, Vec2 px, int button = 0);
    void pointerMove(int id, Vec2 px);
    void pointerUp(int id, Vec2 px, int button = 0);
    void wheel(Vec2 delta);
    void text(std::string_view utf8);

    struct Event {
        enum Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Wheel, Text } kind;
        Key key = Key::A;
        int id = 0, button = 0;
        Vec2 v;
        std::string text;
    };
    std::vector<Event> events;
};

namespace detail {
// What the latched frame holds at a glance, kept by the latch for the inline checks below: most
// frames have no key, button or pointer at all, and every frame asks.
struct InputGlance {
    bool anyDown = false, anyUp = false;
    bool mouseEdge = false;     // some mouse button went down or up
    bool pointersOrWheel = false;  // a pointer is known, or the wheel turned
};
inline constinit InputGlance inputGlance;
}  // namespace detail

struct Input {
    static bool key(Key k);
    static bool keyDown(Key k);
    static bool keyUp(Key k);
    // Virtual buttons: "Fire1" (left button or touch), "Fire2" (right button), "Fire3" (middle).
    static bool button(std::string_view name);
    static bool buttonDown(std::string_view name);
    static bool buttonUp(std::string_view name);
    // "Horizontal" (Left/A -1, Right/D +1) and "Vertical" (Down/S -1, Up/W +1), raw, no smoothing.
    static float axis(std::string_view name);
    static bool mouse(int b);
    static bool mouseDown(int b);
    static bool mouseUp(int b);
    // Some mouse button (a touch counting as the left one) went down or up this frame.
    static bool anyMouseEdge() { return detail::inputGlance.mouseEdge; }
    static Vec2 pointerPosition();
    static Vec2 scrollDelta();
    static std::string_view typedText();
    static bool anyKeyDown() { return detail::inputGlance.anyDown; }
    // Some key was released this frame.
    static bool anyKeyUp() { return detail::inputGlance.anyUp; }
    // No pointer is known and the wheel did not turn this frame.
    static bool noPointersNorWheel() { return !detail::inputGlance.pointersOrWheel; }
    static const std::vector<PointerState>& pointers();

    // Engine side.
    static InputFeed& feed();
    static void latch();
    static void reset();
};

}  // namespace eng
