/*
 * Turns named settings into reads and writes on two stores, one for plain preferences and one for
 * protected values. Each access finds its store through prefs() or credentials(), which prefer an
 * installed store and otherwise use the engine's current one. Small helpers fix how flags and
 * optional texts are represented, and the public getters add the key and the fallback. Setters do
 * not call savePeference themselves, except for the language, so a caller that needs the values in
 * storage at once has to call it.
 */
#include "game/core/UserPref.hpp"

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/core/LocalizationManager.hpp"

namespace {
struct Installed {
    std::shared_ptr<eng::PreferenceStore> prefs;
    std::shared_ptr<eng::CredentialStore> credentials;
};
// The local static is built on first use, so it is ready even when another file's static
// initialiser gets here first.
Installed& installed() {
    static Installed s;
    return s;
}
// Exists for its side effect: initialising it registers a handler that drops both installed
// stores, after which lookups fall back to the engine's current ones.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { installed() = {}; });

// Makes an empty text and an absent one look the same to callers.
std::optional<std::string> noneIfEmpty(std::optional<std::string> v) {
    if (v && v->empty()) return std::nullopt;
    return v;
}
}  // namespace

void UserPref::install(std::shared_ptr<eng::PreferenceStore> prefs,
                       std::shared_ptr<eng::CredentialStore> credentials) {
    // Replaces both stores together. A null argument leaves that one on the engine's current
    // store.
    installed() = Installed{std::move(prefs), std::move(credentials)};
}

// Looked up on every call, so a new install takes effect at once. The reference should not be held
// across an install or a statics reset, which may release the store behind it.
eng::PreferenceStore& UserPref::prefs() {
    auto& p = installed().prefs;
    return p ? *p : eng::PreferenceStore::current();
}

eng::CredentialStore& UserPref::credentials() {
    auto& c = installed().credentials;
    return c ? *c : eng::CredentialStore::current();
}

void UserPref::log(std::string_view text) { eng::Log::info(text); }
void UserPref::logWarning(std::string_view text) { eng::Log::warning(text); }
void UserPref::logError(std::string_view text) { eng::Log::error(text); }

// ---- helpers ----------------------------------------------------------------------------------

bool UserPref::getFlag(const char* key, int fallback) { return prefs().getInt(key, fallback) == 1; }

// Writes just the two values getFlag tells apart. Any other stored number reads as false, even for
// a flag whose fallback is 1: a stored 2 gives false.
void UserPref::setFlag(const char* key, bool b) { prefs().setInt(key, b ? 1 : 0); }

std::optional<std::string> UserPref::getPrefText(const char* key) { return noneIfEmpty(prefs().getString(key)); }

// None removes the key, while an empty text is stored under it; getPrefText returns none in both
// cases.
void UserPref::setPrefText(const char* key, const std::optional<std::string>& val) {
    if (val) {
        prefs().setString(key, *val);
    } else {
        prefs().remove(key);
    }
}

std::optional<std::string> UserPref::getProtected(const char* key) { return noneIfEmpty(credentials().get(key)); }

// Follows the same rule as setPrefText, but in the credential store, which savePeference does not
// write.
void UserPref::setProtected(const char* key, const std::optional<std::string>& val) {
    if (val) {
        credentials().set(key, *val);
    } else {
        credentials().remove(key);
    }
}

// ---- language ---------------------------------------------------------------------------------

std::string UserPref::getLanguageCode() { return prefs().getString(PREF_LANGUAGE_CODE, ""); }

void UserPref::setLanguageCode(const std::string& langCode, bool bForce) {
    std::string stored = getLanguageCode();
    // With nothing stored the current code is the empty text, so passing an empty code without
    // bForce also stops here.
    if (!bForce && langCode == stored) {
        log("same language, no need to change...");
        return;
    }
    // The code is stored before localisation starts again, so getLanguageCode already returns the
    // new one while init runs.
    prefs().setString(PREF_LANGUAGE_CODE, langCode);
    savePeference();
    LocalizationManager::instance().init();
}

// ---- texts ------------------------------------------------------------------------------------

std::optional<std::string> UserPref::getUserId() { return getProtected(PREF_UID); }
void UserPref::setUserId(const std::optional<std::string>& val) { setProtected(PREF_UID, val); }
std::optional<std::string> UserPref::getToken() { return getProtected(PREF_TOKEN); }
void UserPref::setToken(const std::optional<std::string>& val) { setProtected(PREF_TOKEN, val); }
std::optional<std::string> UserPref::getDeviceId() { return getPrefText(PREF_DEVICE_ID); }
void UserPref::setDeviceId(const std::optional<std::string>& val) { setPrefText(PREF_DEVICE_ID, val); }

// ---- flags ------------------------------------------------------------------------------------

bool UserPref::isVerified() { return getFlag(PREF_VERIFIED, 0); }
void UserPref::setVerified(bool b) { setFlag(PREF_VERIFIED, b); }
bool UserPref::isRegisteredAccount() { return getFlag(PREF_REGISTERED, 0); }
void UserPref::setRegisteredAccount(bool b) { setFlag(PREF_REGISTERED, b); }
// The display switches fall back to 1, so they count as on until the player turns them off; the
// account, credits and developer flags fall back to 0.
bool UserPref::getShowDamageText() { return getFlag(PREF_SHOW_DAMAGE_TEXT, 1); }
void UserPref::setShowDamageText(bool b) { setFlag(PREF_SHOW_DAMAGE_TEXT, b); }
bool UserPref::getShowRestoreHpText() { return getFlag(PREF_SHOW_RESTORE_HP_TEXT, 1); }
void UserPref::setShowRestoreHpText(bool b) { setFlag(PREF_SHOW_RESTORE_HP_TEXT, b); }
bool UserPref::getShowRestoreMpText() { return getFlag(PREF_SHOW_RESTORE_MP_TEXT, 1); }
void UserPref::setShowRestoreMpText(bool b) { setFlag(PREF_SHOW_RESTORE_MP_TEXT, b); }
bool UserPref::getShowHurtEffect() { return getFlag(PREF_SHOW_HURT_EFFECT, 1); }
void UserPref::setShowHurtEffect(bool b) { setFlag(PREF_SHOW_HURT_EFFECT, b); }
bool UserPref::getShowOtherFlyingText() { return getFlag(PREF_SHOW_OTHER_FLYING_TEXT, 1); }
void UserPref::setShowOtherFlyingText(bool b) { setFlag(PREF_SHOW_OTHER_FLYING_TEXT, b); }
bool UserPref::getDidViewCredit() { return getFlag(PREF_DID_VIEW_CREDIT, 0); }
void UserPref::setDidViewCredit(bool b) { setFlag(PREF_DID_VIEW_CREDIT, b); }
bool UserPref::getDeveloperMode() { return getFlag(PREF_DEVELOPER_MODE, 0); }
void UserPref::setDeveloperMode(bool b) { setFlag(PREF_DEVELOPER_MODE, b); }

// ---- numbers ----------------------------------------------------------------------------------

int UserPref::getJoystickMode() { return prefs().getInt(PREF_JOYSTICK_MODE, 0); }
void UserPref::setJoystickMode(int mode) { prefs().setInt(PREF_JOYSTICK_MODE, mode); }
float UserPref::getBGMVolume() { return prefs().getFloat(PREF_BGM_VOLUME, DEFAULT_VOLUME); }
// The value is stored as given, with no clamping here, so keeping it in range is up to the caller.
// The same goes for the other volume and the joystick mode.
void UserPref::setBGMVolume(float val) { prefs().setFloat(PREF_BGM_VOLUME, val); }
float UserPref::getSFXVolume() { return prefs().getFloat(PREF_SFX_VOLUME, DEFAULT_VOLUME); }
void UserPref::setSFXVolume(float val) { prefs().setFloat(PREF_SFX_VOLUME, val); }

// The key is built from the dialog's name: "Bag" gives "Bag_pos_x". Renaming a dialog therefore
// loses its stored position. Each axis has its own key and its own fallback, so one may be set
// while the other is not.
float UserPref::getDialogPosX(const std::string& dlgName) {
    return prefs().getFloat(dlgName + "_pos_x", DIALOG_POS_UNSET);
}
float UserPref::getDialogPosY(const std::string& dlgName) {
    return prefs().getFloat(dlgName + "_pos_y", DIALOG_POS_UNSET);
}
void UserPref::setDialogPosX(const std::string& dlgName, float x) { prefs().setFloat(dlgName + "_pos_x", x); }
void UserPref::setDialogPosY(const std::string& dlgName, float y) { prefs().setFloat(dlgName + "_pos_y", y); }

int UserPref::get(const std::string& key) { return prefs().getInt(key, 0); }
// Shares one key space with the named preferences and the dialog positions, so a key equal to one
// of those would overwrite it.
void UserPref::set(const std::string& key, int val) { prefs().setInt(key, val); }

// ---- storage ----------------------------------------------------------------------------------

void UserPref::savePeference() {
    // A failed save is only logged; the caller gets no sign of it and the program goes on.
    if (auto st = prefs().save(); !st) logError("cannot save the preferences: " + st.error());
}

void UserPref::reset() {
    log("clear all preferneces!");
    // Afterwards the getters return their fallbacks, for example an empty language code and
    // volumes of 0.8. Localisation is not initialised again here.
    prefs().deleteAll();
    credentials().clear();
}
