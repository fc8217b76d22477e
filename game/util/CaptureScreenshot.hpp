#pragma once
// CaptureScreenshot: sits on a UI element and copies the screen area the element covers into a
// picture at the end of the frame, for a control that wants to share or keep it.
#include <functional>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/time/routine.hpp"

class CaptureScreenshot : public eng::ComponentT<CaptureScreenshot> {
public:
    using OutputTextureCallback = std::function<void(const std::shared_ptr<eng::PixelImage>&)>;
    // Receives each capture.
    OutputTextureCallback outputTexturCB;
    // The size in pixels of the last capture.
    int width = 0;
    int height = 0;

    void onStart() override {}
    // Captures once the current frame has been drawn.
    void takeScreenshot();

private:
    eng::Routine captureRoutine();

    // A control bound to the capture calls it by name.
    ENG_MESSAGES(CaptureScreenshot, eng::Component, ENG_MSG(takeScreenshot))
};
