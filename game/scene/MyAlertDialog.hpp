#pragma once
// The scene's message pop-ups: the alert (one okay button, an optional custom panel and closable
// delay, a callback once it has hidden), the confirmation (okay and cancel, one answer per show)
// and the prompt (a text input; without cancel it stays open until its callback accepts the text).
#include <functional>
#include <optional>
#include <string>

#include "engine/text/text_layout.hpp"
#include "game/scene/MyDialog.hpp"

namespace eng {
class InputField;
}

class MyAlertDialog : public eng::ComponentT<MyAlertDialog, MyDialog> {
public:
    using OnHideDelegate = eng::Callback<void()>;
    static constexpr float PADDING_X = 30;
    static constexpr float PADDING_Y = 300;

    eng::Ref<eng::GameObject> desc;          // the message text
    eng::Ref<eng::GameObject> btnOkay;       // its height counts in the dialog's height
    eng::Ref<eng::GameObject> custPanel;     // the custom panel's slot
    eng::Ref<eng::GameObject> iconTriangle;  // shown once the alert may be closed
    OnHideDelegate onHideCB;
    float totalHeightOffset = 90;
    float maxWidth = 800;
    bool bHideable = true;

    void onCreate() override;
    void onFixedStep() override;
    void detectKeyCode() override {}
    bool hide(AnimationMode mode) override;
    void adjustContentHeight() override;
    void didHide() override;
    void setClosableDelay(float val) override;
    virtual void doOkay();

    // Refused (false) while the dialog still animates.
    bool show(const std::string& msg, eng::TextAnchor alignment, const std::optional<std::string>& buttonText,
              eng::GameObject* aCustPanel);
    using MyDialog::show;
    void setHideable(bool b) { bHideable = b; }
    float getDescriptionHeight() const;
    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(MyAlertDialog, MyDialog, ENG_MSG(doOkay))
};

class MyConfirmDialog : public eng::ComponentT<MyConfirmDialog, MyAlertDialog> {
public:
    using OnCancelDelegate = eng::Callback<void()>;
    using OnOkayDelegate = eng::Callback<void()>;

    eng::Ref<eng::GameObject> btnCancel;
    OnCancelDelegate onCancelCB;
    OnOkayDelegate onOkayCB;
    // Set at the first answer of a show: okay or cancel runs one callback per show, whichever is
    // pressed first, so a second press while the dialog slides cannot spend twice. A show or a new
    // request clears it.
    bool bAnswered = false;

    void detectKeyCode() override {}
    using MyAlertDialog::doClose;
    void doClose() override { doCancel(); }
    void doOkay() override;
    void doCancel();
    bool show(const std::string& msg, eng::TextAnchor alignment, const std::optional<std::string>& buttonOkayText,
              const std::optional<std::string>& buttonCancelText, eng::GameObject* aCustPanel, bool aPlaySoundEffect);
    using MyDialog::show;
    void visitRefs(const eng::RefVisitor& v) override {
        MyAlertDialog::visitRefs(v);
        v(btnCancel);
    }

    ENG_MESSAGES(MyConfirmDialog, MyAlertDialog, ENG_MSG(doCancel))
};

class MyPromptDialog : public eng::ComponentT<MyPromptDialog, MyAlertDialog> {
public:
    using OnCancelDelegate = eng::Callback<void()>;
    using OnOkayDelegate = eng::Callback<void(MyPromptDialog*, const std::string&)>;

    eng::Ref<eng::GameObject> btnCancel;
    eng::Ref<eng::InputField> inputer;
    int maxLength = 256;
    OnCancelDelegate onCancelCB;
    OnOkayDelegate onOkayCB;

    void detectKeyCode() override {}
    bool hide(AnimationMode mode) override;
    void doOkay() override;
    void doCancel();
    bool show(const std::string& msg, eng::TextAnchor alignment, const std::optional<std::string>& buttonOkayText,
              const std::optional<std::string>& buttonCancelText, eng::GameObject* aCustPanel, bool aPlaySoundEffect);
    using MyDialog::show;
    void setMaxLength(int n);
    std::string getInputtedText() const;
    void setInputtedText(const std::string& text);
    void clearInputtedText() { setInputtedText(std::string()); }
    void setPlaceholderText(const std::string& text);
    void hideCancelButton();
    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(MyPromptDialog, MyAlertDialog, ENG_MSG(doCancel))
};
