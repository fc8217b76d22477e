/*
 * Lists the languages on offer and switches the game to the chosen one, downloading its text file
 * when needed. show fills the list through initSelections, either from the built-in languages or
 * from the server's answer in didLoadLanguageList. Each row carries its locale as object name and
 * its version in a MyCustValue, and doSelectLanguage reads them back. A usable language goes
 * through willChangeLanguage and confirmedSelection; one that must be fetched goes through
 * confirmDownload and didLoadLanguageData. Both paths store the language code and then call
 * processRoutineAfterChange after a short delay.
 */
#include "game/frontend/LanguageDialog.hpp"

#include "engine/platform/data_dir.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/PersistentData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/util/MyUtils.hpp"
#include "game_settings.hpp"

namespace {
constexpr eng::Color kSelectedVersionColor = eng::Color::fromBytes(225, 225, 225, 255);

// Gives null both when the row has no such child and when the child has no text, so callers test
// one result.
eng::Text* textIn(eng::GameObject& row, const char* name) {
    eng::Transform* t = row.transform().find(name);
    return t ? t->gameObject().get<eng::Text>() : nullptr;
}
}  // namespace

void LanguageDialog::onCreate() {
    MyDialog::onCreate();
    if (templateBlock)
        if (const eng::Image* img = templateBlock->get<eng::Image>()) blockColor = img->color;
}

void LanguageDialog::initText() {
    if (!lblTitle) return;
    eng::Text* t = lblTitle->get<eng::Text>();
    if (!t) return;
    // The title is looked up only while a default language is active; under any other language it
    // is the plain word "Language".
    t->text = Language::isDefault(LocalizationManager::getLanguage())
                  ? MyUtils::getStringWithDetection("S_MAIN_MENU_SET_LANGUAGE").value_or("Language")
                  : std::string("Language");
}

bool LanguageDialog::show() {
    // The loading scene makes the dialog before its own controller.
    if (!scene) scene = MyScene::getCurrScene();
    initText();
    if (!MyDialog::show()) return false;
    hideMask();
    hideLoadingIndicator();
    // Read before the list is built, because initSelections compares each row with currLocale to
    // highlight the active language.
    currLocale = UserPref::getLanguageCode();
    if (bLoadFromServer && MyUtils::isNetworkAvailable()) loadFromServer();
    else initSelections(Language::getDefaultLanguageList());
    // In the loading scene a language must be chosen: there is no way out.
    if (btnClose) btnClose->setActive(LoadingScene::Instance() == nullptr);
    return true;
}

// Rebuilds the list from nothing. n counts only the rows really made, so a skipped entry leaves no
// gap. With rows 80 units high, three rows sit at 0, -90 and -180, and the panel height is 90 * 2
// + 80 = 260.
void LanguageDialog::initSelections(const std::vector<Language>& list) {
    if (!displayPanel || !templateBlock) return;
    MyUtils::removeAllChildren(displayPanel.get());
    selectedBlock = nullptr;
    const float rowH = MyUtils::getBoundarySize(templateBlock.get()).y;
    int n = 0;
    for (const Language& lang : list) {
        if (lang.locale == NEW_TEXT_LOCALE) continue;
        eng::GameObject* row = eng::instantiate(*templateBlock, &displayPanel->transform(), false);
        // The object name is the row's key: doSelectLanguage takes the locale from it, so renaming
        // a row would change what it selects.
        row->setName(lang.locale);
        row->transform().localScale = {1, 1, 1};
        // Full width of the list, one row under the other from the top.
        if (eng::UiRect* r = eng::uiRectOf(*row))
            r->setLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, -(rowH + 10) * float(n)}, {0, rowH});
        row->setActive(true);
        if (eng::Text* name = textIn(*row, "DisplayName")) name->text = lang.displayName.value_or(lang.locale);
        eng::Text* version = textIn(*row, "DisplayVersion");
        if (version) version->text = lang.isDefault() ? std::string("default") : "v." + std::to_string(lang.version);
        MyCustValue* holder = row->get<MyCustValue>();
        if (!holder) holder = &row->add<MyCustValue>();
        holder->num1 = lang.version;
        if (lang.locale == currLocale) {
            if (eng::Image* img = row->get<eng::Image>()) img->color = selectedBlockColor;
            if (version) version->color = kSelectedVersionColor;
        }
        ++n;
    }
    // An empty list is handled apart, since the formula would give a height of -10.
    setDisplayPanelHeight(n == 0 ? 0 : (rowH + 10) * float(n - 1) + rowH);
    resetDisplayPanelPosition();
}

void LanguageDialog::loadFromServer() {
    // The indicator and mask go up before the request, because the list's answer can arrive inside
    // the call itself. Raised afterwards, they would stay up over a list that is already filled.
    showLoadingIndicator(1, true);
    showMask();
    eng::Ref<LanguageDialog> self = this;
    ConnManager::Instance()->getLanguageList([self](bool result, int respCode, const std::optional<eng::Json>& data) {
        if (self) self->didLoadLanguageList(result, respCode, data);
    });
}

void LanguageDialog::didLoadLanguageList(bool result, int respCode, const std::optional<eng::Json>& data) {
    hideLoadingIndicator();
    hideMask();
    if (!result) {
        logWarning("retrieve data failed! respCode: " + std::to_string(respCode));
        initSelections(Language::getDefaultLanguageList());
        return;
    }
    std::vector<Language> list;
    if (data && data->isArray()) {
        for (size_t i = 0; i < data->size(); ++i) {
            const eng::Json& e = data->at(i);
            if (!e.isObject() || !e["locale"].isString() || !e["name"].isString()) {
                logWarning("a language entry without a text locale and name is skipped");
                continue;
            }
            const std::string locale = *e["locale"].asString();
            // The NEW_TEXT_LOCALE entry is let through the locale check here and left out later by
            // initSelections.
            if (locale != NEW_TEXT_LOCALE && !Language::isValidLocale(locale)) {
                logWarning("a language entry with an invalid locale is skipped: " + locale);
                continue;
            }
            Language lang = Language::getInstance(locale, *e["name"].asString());
            // A version that is not a number becomes 0, so a file already held with recorded
            // version 0 counts as current.
            lang.version = e["version"].isNumber() ? int32_t(e["version"].asInt()) : 0;
            lang.priority = e["priority"].isNumber() ? int32_t(e["priority"].asInt()) : 0;
            list.push_back(std::move(lang));
        }
    }
    if (list.empty()) {
        logWarning("no data!");
        list = Language::getDefaultLanguageList();
    }
    initSelections(list);
}

// Decides between switching at once and asking for a download. The climb stops at the direct child
// of displayPanel, which is the row. A selection outside the list climbs to an object without a
// parent and is turned away by the next test.
void LanguageDialog::doSelectLanguage() {
    eng::GameObject* row = eng::UiEvents::selected();
    // The click may come from a child of the row.
    while (row && row->transform().parent() && &row->transform().parent()->gameObject() != displayPanel.get())
        row = &row->transform().parent()->gameObject();
    if (!row || !displayPanel || !row->transform().parent()) {
        logWarning("there is no selected game object");
        return;
    }
    selectedBlock = row;
    selectedLocale = row->name();
    eng::Text* name = textIn(*row, "DisplayName");
    const std::string displayName = name ? name->text : selectedLocale;
    const MyCustValue* holder = row->get<MyCustValue>();
    selectedVersion = holder ? holder->num1 : 0;
    // Default languages need no file, so they skip the file and version checks.
    if (Language::isDefault(selectedLocale)) {
        willChangeLanguage(selectedLocale, displayName);
        return;
    }
    const std::optional<std::string> file = Language::getFilePath(selectedLocale);
    if (!file) return;
    eng::Ref<LanguageDialog> self = this;
    auto download = [self] {
        if (self) self->confirmDownload();
    };
    if (eng::DataDir::current().exists(*file)) {
        // With version 3 recorded and 4 on offer the player is asked to download; with 4 recorded
        // the change goes ahead. Without PersistentData the recorded version counts as 0.
        const int have = PersistentData::Instance ? PersistentData::Instance->getLanguageVersion(selectedLocale) : 0;
        if (have >= selectedVersion) {
            willChangeLanguage(selectedLocale, displayName);
            return;
        }
        confirm(LocalizationManager::getString("Popup/S_CONFIRM_DOWNLOAD_LANGUAGE_NEW_VERSION",
                                               {std::to_string(selectedVersion)}),
                download);
    } else {
        confirm(LocalizationManager::getString("Popup/S_CONFIRM_DOWNLOAD_LANGUAGE"), download);
    }
}

void LanguageDialog::willChangeLanguage(const std::string& locale, const std::string& displayName) {
    if (locale == currLocale) {
        alert("S_ALERT_SAME_LANGUAGE");
        return;
    }
    // In the loading scene the choice is taken without a further question.
    if (LoadingScene::Instance()) {
        confirmedSelection();
        return;
    }
    eng::Ref<LanguageDialog> self = this;
    confirm(LocalizationManager::getString("Popup/S_CONFIRM_CHANGE_LANGUAGE", {displayName}), [self] {
        if (self) self->confirmedSelection();
    });
}

void LanguageDialog::confirmedSelection() {
    hide(AnimationMode::Unknown);
    // Tested again because selectedLocale is a member read at confirmation time, not a value fixed
    // when the question was asked.
    if (selectedLocale == currLocale) {
        log("it's the same language, no need to change.");
        return;
    }
    UserPref::setLanguageCode(selectedLocale, false);
    showLoadingIndicator(1, true);
    showMask();
    if (MyScene* s = MyScene::getCurrScene()) {
        eng::Ref<LanguageDialog> self = this;
        // The delay belongs to the current scene while the work belongs to the dialog, so the
        // dialog is tested again when the time is up.
        s->delayProcess(0.1f, [self] {
            if (self) self->processRoutineAfterChange();
        });
    }
}

void LanguageDialog::processRoutineAfterChange() {
    // The loading scene simply goes on to its next scene; from anywhere else the game passes
    // through the loading scene again.
    if (LoadingScene* ls = LoadingScene::Instance()) ls->goNextScene();
    else GameManager::changeSceneWithGeneralEffect("LoadingScene");
}

// Runs after the player agrees, and asks for the locale selected at that moment.
void LanguageDialog::confirmDownload() {
    showLoadingIndicator(1, true);
    showMask();
    eng::Ref<LanguageDialog> self = this;
    ConnManager::Instance()->getLanguageData(selectedLocale, [self](bool result, int respCode, const std::optional<eng::Json>& data) {
        if (self) self->didLoadLanguageData(result, respCode, data);
    });
}

void LanguageDialog::didLoadLanguageData(bool result, int respCode, const std::optional<eng::Json>& data) {
    // A failed or empty answer writes nothing and keeps the language; the dialog can be used again.
    hideLoadingIndicator();
    hideMask();
    if (!result || !data || !data->isObject() || !(*data)["locale"].isString() || !(*data)["text"].isString()) {
        logWarning("the language data could not be retrieved, respCode: " + std::to_string(respCode));
        return;
    }
    // From here on the locale named in the reply is used, not selectedLocale.
    const std::string locale = *(*data)["locale"].asString();
    // The file comes first: if it cannot be created, neither the version nor the language code is
    // stored, so no record points to a file that was not written.
    if (!Language::createLanguageFile(locale, *(*data)["text"].asString())) return;
    const eng::Json& version = (*data)["version"];
    // A reply without a numeric version records 0, so a later offer of version 1 or higher asks
    // for a download again.
    if (PersistentData::Instance) PersistentData::Instance->setLanguageVersion(locale, version.isNumber() ? version.asInt() : 0);
    UserPref::setLanguageCode(locale, true);
    if (MyScene* s = MyScene::getCurrScene()) {
        eng::Ref<LanguageDialog> self = this;
        s->delayProcess(0.1f, [self] {
            if (self) self->processRoutineAfterChange();
        });
    }
}

void LanguageDialog::doHelpTranslating() { MyUtils::openURL(std::string(game_settings::kMakerSiteUrl) + "/game_text"); }
