#pragma once
// MyProgressBar: a bar that fills over a duration on the physics steps (its x scale shows the
// progress), then stops, hides its object when asked to, and calls back.
#include <functional>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/ui/ui_rect.hpp"


class MyProgressBar : public eng::ComponentT<MyProgressBar> {
public:
    eng::Ref<eng::GameObject> bar;
    eng::Ref<eng::UiRect> barRT;
    eng::Ref<eng::GameObject> lblText;
    float duration = 1;
    bool bWorking = false;
    bool bAutoHide = true;
    float percent = 0;
    eng::Callback<void()> callback;

    void begin(float duration, bool bAutoHide, std::function<void()> aCallback = {});
    void setText(std::string_view key);
    void setPercent(float value, bool bPlayAnim);
    float getPercent() const { return percent; }

    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);

    void onCreate() override;
    void onFixedStep() override;
    void visitRefs(const eng::RefVisitor& v) override {
        v(bar);
        v(barRT);
        v(lblText);
    }
};
