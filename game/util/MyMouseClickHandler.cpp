/*
 * Adds up, frame by frame, how long the left button is held, and raises the four events from that
 * time and from the router's clicks.
 */
#include "game/util/MyMouseClickHandler.hpp"

#include "engine/time/time.hpp"

void MyMouseClickHandler::onUiPress(eng::PointerEvent& e) {
    leftPressedTime = 0;
    bLeftPressed = false;
    bLongPressTriggered = false;
    if (e.button == 0) bLeftPressed = true;
}

void MyMouseClickHandler::onUiRelease(eng::PointerEvent& e) {
    // bLongPressTriggered stays set until the next press, so a click that arrives after a long
    // hold does not raise leftClick as well.
    if (e.button == 0) bLeftPressed = false;
}

void MyMouseClickHandler::onFrame() {
    if (!bLeftPressed) return;
    leftPressedTime += float(eng::Time::deltaTime());
    if (leftPressedTime >= LONG_PRESS_DURATION && !bLongPressTriggered) {
        bLongPressTriggered = true;
        longPress.invoke(&transform());
    }
}

void MyMouseClickHandler::onUiClick(eng::PointerEvent& e) {
    if (e.button == 2) middleClick.invoke(&transform());
    else if (e.button == 1) rightClick.invoke(&transform());
    else if (e.button == 0 && !bLongPressTriggered) leftClick.invoke(&transform());
}
