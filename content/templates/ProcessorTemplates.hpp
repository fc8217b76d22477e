#pragma once
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

class TextTyper;

// Registers the templates of the game scene's full-screen processors (done once at start up; again
// puts the game's own builders back).
void registerProcessorTemplates();

// A typed text that scrolls inside box, inset by inset pixels: "Scrollable Panel" / "Viewport"
// (clipped) / "Text", the text hung from the viewport's top, growing downwards as it is typed by its
// own TextTyper (answered), which keeps the newest line in view.
TextTyper& typedScrollText(eng::GameObject& box, int fontSize, eng::Vec2 inset);
