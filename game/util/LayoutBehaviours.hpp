#pragma once
// Placement on screen (AutoPositionAdjustment keeps a UI element aligned and inside the screen
// with a padding) and depth sorting of sprites by how low they stand (AutoSortingOrder: lower on
// the screen is drawn in front).
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/core/CommonConst.hpp"

class AutoPositionAdjustment : public eng::ComponentT<AutoPositionAdjustment> {
public:
    CommonConst::HorizontalAlignment horizonalAlignemnt = CommonConst::HorizontalAlignment::Center;
    CommonConst::VerticalAlignment verticalAlignment = CommonConst::VerticalAlignment::Middle;
    eng::Vec2 offset{0, 0};
    float padding = 0;

    void process();
    // Puts the element's lower-left corner at (x, y) on a canvas in screen pixels.
    void setPosition(float x, float y);
    void onCreate() override { process(); }
};

class AutoSortingOrder : public eng::ComponentT<AutoSortingOrder> {
public:
    bool bIncludeChildren = false;
    int offset = 0;

    // (own x, own y - half the height of its bounds).
    virtual eng::Vec2 getCenterBottomPos() const;
    void onStart() override;
};
