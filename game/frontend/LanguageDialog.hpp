#pragma once
// The language choice: the built-in languages, or the list the game server offers, one row each;
// a click on a row stores that language and starts the game's texts again. The loading scene asks
// it at the very first start (no close button there: a language must be chosen) and the title
// offers it from the settings.
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/math/math.hpp"
#include "game/core/Language.hpp"
#include "game/scene/MyDialog.hpp"

class LanguageDialog : public eng::ComponentT<LanguageDialog, MyDialog> {
public:
    // A list entry with this locale is never shown.
    static constexpr const char* NEW_TEXT_LOCALE = "new_text";

    std::string currLocale;      // the stored code when the dialog opened ("" when none)
    std::string selectedLocale;  // the clicked row's locale
    eng::Ref<eng::GameObject> selectedBlock;
    eng::Color blockColor = eng::Color::white();
    eng::Color selectedBlockColor = eng::Color::white();
    bool bLoadFromServer = true;

    void onCreate() override;
    void initText() override;
    using MyDialog::show;
    bool show() override;
    void hideImmediately() { hide(AnimationMode::Immediately); }

    void initSelections(const std::vector<Language>& list);
    void loadFromServer();
    // A row's click: the row is the UI's current selection.
    void doSelectLanguage();
    void doHelpTranslating();
    // The answers of the language list and of one language's data.
    void didLoadLanguageList(bool result, int respCode, const std::optional<eng::Json>& data);
    void didLoadLanguageData(bool result, int respCode, const std::optional<eng::Json>& data);

    void visitRefs(const eng::RefVisitor& v) override {
        MyDialog::visitRefs(v);
        v(selectedBlock);
    }

    ENG_MESSAGES(LanguageDialog, MyDialog, ENG_MSG(doSelectLanguage), ENG_MSG(doHelpTranslating))

private:
    void willChangeLanguage(const std::string& locale, const std::string& displayName);
    void confirmedSelection();
    void confirmDownload();
    void processRoutineAfterChange();
    int selectedVersion = 0;
};
