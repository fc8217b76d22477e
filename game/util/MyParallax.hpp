#pragma once
// Screen fitting. MyParallax scrolls its object sideways at a constant speed and wraps it to the
// other side of the view once it has left it (clouds, far backgrounds); AutoFillScreen stretches a
// sprite or UI element over the screen once at creation.
#include "engine/core/object.hpp"

class MyParallax : public eng::ComponentT<MyParallax> {
public:
    using OnResetPosition = eng::Callback<void(MyParallax*)>;
    float speed = 1;  // world units per second; negative moves left
    eng::Vec2 offset;  // the view's left and bottom edges relative to its centre, set at creation
    float marginX = 0;
    bool bPaused = false;
    OnResetPosition onResetPositionCB;

    void onCreate() override;
    void onStart() override {}
    void onFrame() override;
    eng::Vec2 getSize() const;
};

class AutoFillScreen : public eng::ComponentT<AutoFillScreen> {
public:
    eng::Vec2 padding;
    void onCreate() override;
};
