#pragma once
// Drag and drop for sprites in the world: a press over the object picks it up; it follows the
// pointer on physics steps, moving only by steps larger than MIN_DRAG_DISTANCE; the release drops
// it. Scrollable is a panel dragged with the pointer and kept inside the bounds of its content,
// with animated steps for arrow buttons.
#include "engine/core/object.hpp"

class Draggable : public eng::ComponentT<Draggable> {
public:
    static constexpr float MIN_DRAG_DISTANCE = 0.05f;
    using OnDragDelete = eng::Callback<void()>;
    using OnDropDelete = eng::Callback<void()>;
    using OnDraggingDelete = eng::Callback<void(eng::Vec2)>;

    OnDragDelete onDragCB;
    OnDropDelete onDropCB;
    OnDraggingDelete onDraggingCB;
    // Carried for users; not applied here.
    eng::Color mouseOverColor = eng::Color::fromBytes(200, 200, 255, 200);
    eng::Color originalColor = eng::Color::white();

    void onFrame() override;
    void onFixedStep() override { OnDragging(); }
    void OnDrag();
    void OnDrop();
    bool OnDragging();
    bool isDragging() const { return bDragging; }
    void stopDragging() { bDragging = false; }

private:
    bool bDragging = false;
    float distance = 0;
    eng::Vec2 offset;
    eng::Vec2 lastDragPos;
};

class Droppable : public eng::ComponentT<Droppable> {
public:
    eng::Color draggingOverColor = eng::Color::white();
    eng::Color originalColor = eng::Color::black();
    virtual void changeColor();
    virtual void restoreColor();
};

class Scrollable : public eng::ComponentT<Scrollable> {
public:
    static constexpr float SHIFT_DISTANCE = 5.0f;
    static constexpr float SHIFT_DURATION = 0.3f;
    using ShiftCallback = eng::Callback<void(eng::Vec2)>;

    ShiftCallback onShift;
    bool bHorizontal = true, bVertical = true;
    bool bDisableMouseScrolling = false;
    float totalWidth = 0, totalHeight = 0;

    void onFrame() override;
    // Moves the panel by d, kept so that the accumulated shift stays between
    // (panel size - content size - 0.1) and 0; animated steps run one at a time.
    void shift(eng::Vec2 distance, bool bAnimate);
    void shiftRight() { shift({-SHIFT_DISTANCE, 0}, true); }
    void shiftLeft() { shift({SHIFT_DISTANCE, 0}, true); }
    void shiftUpper() { shift({0, -SHIFT_DISTANCE}, true); }
    void shiftDown() { shift({0, SHIFT_DISTANCE}, true); }
    void reset(float aTotalWidth, float aTotalHeight) {
        totalWidth = aTotalWidth;
        totalHeight = aTotalHeight;
    }
    void disable() {
        bScrolling = false;
        bDisable = true;
    }
    void enable() { bDisable = false; }
    bool isAnimating() const { return bAnimating; }
    eng::Vec2 getOverallDiffPos() const { return overallDiffPos; }
    void resetOverallDiffPos() { overallDiffPos = {}; }

    ENG_MESSAGES(Scrollable, eng::Component, ENG_MSG(shiftRight), ENG_MSG(shiftLeft), ENG_MSG(shiftUpper),
                 ENG_MSG(shiftDown))

private:
    bool bScrolling = false, bDisable = false, bAnimating = false;
    eng::Vec2 lastPos;
    eng::Vec2 overallDiffPos;
};
