#pragma once
// MyAnimatingTextMaskBlock: the waiting block. Its text gains a dot every interval ("Loading",
// "Loading.", "Loading..", "Loading...", then again without dots) and its icon switches between
// two sprites of the main atlas; the icon turns with its rotator unless told to stand still.
#include <string>

#include "engine/core/object.hpp"

class MyAnimatingTextMaskBlock : public eng::ComponentT<MyAnimatingTextMaskBlock> {
public:
    eng::Ref<eng::GameObject> imgobj;
    eng::Ref<eng::GameObject> txtobj;
    std::string spriteName1, spriteName2;
    float interval = 0.23f;
    std::string displayText = "Loading";
    bool bRotateIcon = true;
    int counter = 0;
    float elapsedTime = 0;

    void setWidth(float width);
    void reset();
    void switchIconDisplay();

    void onStart() override;
    void onFixedStep() override;
    void visitRefs(const eng::RefVisitor& v) override {
        v(imgobj);
        v(txtobj);
    }
};
