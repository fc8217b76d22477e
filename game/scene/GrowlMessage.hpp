#pragma once
// GrowlMessage: the short message at the top right corner. It stays for its duration, then fades
// out over startAlpha seconds and hides itself; a new message replaces one still showing and
// restarts its time.
#include <string>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/core/MyColor.hpp"

class GrowlMessage : public eng::ComponentT<GrowlMessage> {
public:
    static constexpr float DEFAULT_DURATION = 3;

    eng::Ref<eng::GameObject> imgObj;   // the background image
    eng::Ref<eng::GameObject> textObj;  // the UI text
    eng::Color bgColor = MyColor::orange;
    float duration = DEFAULT_DURATION;
    float alpha = 1;
    float startAlpha = 1;

    // A negative duration means the default 3 s.
    void show(const std::string& msg, float aDuration);
    void hide();
    bool isVisible() const;

    void onCreate() override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override {
        v(imgObj);
        v(textObj);
    }

private:
    void applyAlpha(float a);
};
