#pragma once
// MyLoadingIndicator: a radial fill that grows over `duration` seconds, owned by a scene or by a
// dialog. Looping, it starts again at 0; otherwise it hides itself at the end and reports it.
// With bControlBySelf the owner sets the fill itself through setPercent.
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"

class MyLoadingIndicator : public eng::ComponentT<MyLoadingIndicator> {
public:
    using OnFinishDelegate = eng::Callback<void()>;

    eng::Ref<eng::Image> imgComp;  // template data
    float duration = 1;
    bool bControlBySelf = false;
    bool bLoop = false;
    float percent = 0;
    OnFinishDelegate onFinishCB;

    void show();
    void hide();
    bool isVisible() const;
    void setPercent(float v);

    void onStart() override { percent = 0; }
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override { v(imgComp); }
};
