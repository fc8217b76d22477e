#pragma once
// Pointer components that scene data attaches to screen elements: MyMouseClickHandler routes left,
// middle and right clicks and a long press (0.5 s) to events; MyMouseOverHandler the pointer
// entering and leaving. Listeners receive the handler's own transform.
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/pointer_router.hpp"

using MyTransformEvent = eng::Event<eng::Transform*>;

class MyMouseClickHandler : public eng::ComponentT<MyMouseClickHandler>,
                            public eng::UiPressHandler,
                            public eng::UiReleaseHandler,
                            public eng::UiClickHandler {
public:
    static constexpr float LONG_PRESS_DURATION = 0.5f;
    MyTransformEvent leftClick, middleClick, rightClick, longPress;

    void onUiPress(eng::PointerEvent& e) override;
    void onUiRelease(eng::PointerEvent& e) override;
    void onUiClick(eng::PointerEvent& e) override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override {
        leftClick.visitRefs(v);
        middleClick.visitRefs(v);
        rightClick.visitRefs(v);
        longPress.visitRefs(v);
    }

private:
    float leftPressedTime = 0;
    bool bLeftPressed = false;
    bool bLongPressTriggered = false;
};

class MyMouseOverHandler : public eng::ComponentT<MyMouseOverHandler>, public eng::UiEnterExitHandler {
public:
    MyTransformEvent onMouseEnter, onMouseLeave;
    // Data for the listeners (a hover text); read by nothing here.
    std::string text;
    eng::Vec2 offset;
    int fontSize = -1;

    void onUiEnter(eng::PointerEvent&) override { onMouseEnter.invoke(&transform()); }
    void onUiExit(eng::PointerEvent&) override { onMouseLeave.invoke(&transform()); }
    void visitRefs(const eng::RefVisitor& v) override {
        onMouseEnter.visitRefs(v);
        onMouseLeave.visitRefs(v);
    }
};
