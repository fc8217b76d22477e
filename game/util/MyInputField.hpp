#pragma once
// The game's text input: the UI input field with a deselection callback.
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/ui/controls.hpp"

class MyInputField : public eng::ComponentT<MyInputField, eng::InputField> {
public:
    using OnDeselectDelagte = eng::Callback<void(MyInputField*)>;
    static constexpr float ANIM_DURATION_ZOOM = 0.15f;
    OnDeselectDelagte deselectCB;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    // Logs "deselected..." with the field's name and type (never its content, which may be a
    // password), then raises deselectCB. The field's own deselection handling is not run.
    void onUiDeselect() override;
};
