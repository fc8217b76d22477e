#pragma once
// The radial fill that the scene shows at the pointer while something is held: it fills over
// `duration` seconds after being shown, then hides itself and reports that it finished.
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"

class MyPressingIndicator : public eng::ComponentT<MyPressingIndicator> {
public:
    using OnFinishDelegate = eng::Callback<void()>;

    eng::Ref<eng::Image> imgComp;  // the radial-fill image
    float duration = 0.5f;
    float percent = 0;
    bool bStopped = false;
    OnFinishDelegate onFinishCB;

    // At pos (screen pixels; the indicator lives on the screen canvas), empty, and activated.
    void show(eng::Vec2 pos);
    void hide();
    bool isVisible() const;
    void setPercent(float val);
    void didFinish();
    void onStart() override { percent = 0; }
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override { v(imgComp); }
};
