#pragma once
// The game's buttons. MyButton is the button of every screen: it darkens its image while pressed,
// recognises a click (a short press that did not drag), a long press, a right click and repeats
// while held, and on a click sends the operation named by the button, with its one integer, to its
// target object, optionally after a delay, with a click sound. MySpriteButton does the same for a
// sprite in the world through its collider, with the press tint and the sound but no gesture timing.
//
// The click message goes to every component of the target that has the operation; a target with
// no such operation, or one that takes another argument kind, logs a warning.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/controls.hpp"

class MyScene;

class MyButton : public eng::ComponentT<MyButton, eng::Button> {
public:
    using OnLongPressedDelegate = eng::Callback<void(MyButton*)>;
    using OnRightClickDelegate = eng::Callback<void(MyButton*)>;
    using OnMouseDownDelegate = eng::Callback<void(MyButton*)>;
    using OnMouseUpDelegate = eng::Callback<void(MyButton*)>;
    using OnKeepPressingDelegate = eng::Callback<void(MyButton*)>;

    static constexpr float KEEP_PRESSING_INTERVAL = 1.0f;
    static constexpr float KEEP_PRESSING_INTERVAL_MIN = 0.01f;
    static constexpr float PRESSED_COLOR_FACTOR = 0.7f;
    static constexpr float CLICK_MAX_DURATION = 0.15f;
    static constexpr float LONG_PRESS_DURATION = 0.5f;
    static constexpr float DRAG_MIN_DISTANCE = 0.04f;  // world units between press and release

    OnLongPressedDelegate onLongPressCB;
    OnRightClickDelegate onRightClickCB;
    OnMouseDownDelegate onMouseDownCB;
    OnMouseUpDelegate onMouseUpCB;
    OnKeepPressingDelegate onKeepPressingCB;

    eng::Ref<MyScene> scene;
    eng::Ref<eng::GameObject> targetObject;
    std::string targetMethodName;
    int targetMethodParam = 0;
    float delay = 0;
    bool bPlaySound = true;
    std::string soundEffectName = "click/click1_sound";
    bool bPlayPressEffect = true;
    eng::Ref<eng::GameObject> displayImageObject;
    bool bDetectDragging = true;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    void onCreate() override;
    void onFrame() override;
    void onUiPress(eng::PointerEvent& e) override;
    void onUiRelease(eng::PointerEvent& e) override;

    virtual void didMouseDown(int buttonIdx);
    virtual void didMouseUp(int buttonIdx);
    virtual void didClick();
    virtual void didLongPressed();
    void highlight();
    void unhighlight();
    bool isLongPressed() const { return bLongPressTriggered; }
    bool isDragging() const { return bDragging; }

    void visitRefs(const eng::RefVisitor& v) override;

private:
    bool bPressed = false, bLongPressTriggered = false, bTriggered = false, bDragging = false;
    float pressedTime = 0;
    float triggerPressingInterval = KEEP_PRESSING_INTERVAL;
    eng::Color orgDisplayImgColor = eng::Color::white();
    eng::Vec2 mouseDownPos;
    int mouseDownButtonIdx = 0;
};

class MySpriteButton : public eng::ComponentT<MySpriteButton> {
public:
    static constexpr float PRESSED_COLOR_FACTOR = 0.7f;

    eng::Ref<eng::GameObject> targetObject;
    std::string targetMethodName;
    int targetMethodParam = 0;
    float delay = 0;
    bool bPlaySound = true;
    std::string soundEffectName = "click/click1_sound";
    bool bPlayPressEffect = true;
    eng::Ref<eng::SpriteRenderer> displaySpriteRender;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    void onStart() override;
    void onColliderPress() override;
    void onColliderRelease() override;
    void onColliderClick() override;
    void visitRefs(const eng::RefVisitor& v) override {
        v(targetObject);
        v(displaySpriteRender);
    }

private:
    eng::Color orgDisplayColor = eng::Color::white();
};

namespace MyButtons {
// Sends name(param) to target now, or after delay seconds on a temporary host that always fires.
void sendClickMessage(eng::GameObject* target, const std::string& name, int param, float delay);
}  // namespace MyButtons
