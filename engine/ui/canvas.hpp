#pragma once
// A canvas: the root of a UI tree. A screen canvas on a root UI object covers the screen in pixels
// (refitted at creation and every frame before drawing); a world canvas draws its graphics in world
// units through the main camera.
#include "engine/core/object.hpp"

namespace eng {

class Canvas : public ComponentT<Canvas> {
public:
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int sortingOrder = 0;

    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;
    void onCreate() override;
    void onEnabled() override { fitToScreen(); }
    // Sizes a root screen canvas to the screen: pivot 0.5 at (w/2, h/2), size (w, h), scale 1.
    void fitToScreen();
    // The canvas a UI object draws in (its nearest canvas ancestor, itself included).
    static Canvas* of(const GameObject& g);
    std::string describe() const override;
};

}  // namespace eng
