#include "game/util/CaptureScreenshot.hpp"

#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsGeometry.hpp"

void CaptureScreenshot::takeScreenshot() { startRoutine(captureRoutine()); }

eng::Routine CaptureScreenshot::captureRoutine() {
    co_await eng::EndOfFrame{};
    if (!eng::uiRectOf(gameObject())) co_return;
    eng::Vec2 boundary = MyUtils::getBoundarySize(&gameObject());
    // Both sides use the horizontal scale, as the element is meant to be scaled evenly.
    float scaleX = transform().lossyScale().x;
    width = int(scaleX * boundary.x);
    height = int(scaleX * boundary.y);
    auto texture = std::make_shared<eng::PixelImage>(width, height);
    eng::Vec3 pos = transform().position();
    eng::FrameCapture::read(eng::Vec2i{int(pos.x), int(pos.y)}, *texture);
    if (outputTexturCB) outputTexturCB(texture);
}
