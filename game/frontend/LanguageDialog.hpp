#pragma once
// Stand-in for the language dialog of the front end until it is built: the choice between the
// built-in languages. Choosing one stores it, shows the dialog's loading indicator and mask and,
// 0.1 s later, goes on: to the next scene from the loading scene, else back to the loading scene.
// The front-end work replaces this file under the same names.
#include <string>

#include "game/scene/MyDialog.hpp"

class LanguageDialog : public eng::ComponentT<LanguageDialog, MyDialog> {
public:
    // In the loading scene the close button is hidden: the only way on is a choice.
    using MyDialog::show;
    bool show() override;
    void hideImmediately() { hide(AnimationMode::Immediately); }
    // A language button's click.
    void chooseLanguage(const std::string& langCode);
};
