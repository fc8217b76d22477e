#pragma once
// The one place that names the keys of the preference store. Every operation is static; the values
// live in the stores: the account identifier and the access token in the protected credential
// store, everything else in the plain preference store. Callers cannot tell the two apart.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/credential_store.hpp"
#include "engine/platform/preference_store.hpp"

class UserPref {
public:
    static constexpr const char* PREF_LANGUAGE_CODE = "LANGUAGE_CODE";
    static constexpr const char* PREF_UID = "UID";      // protected
    static constexpr const char* PREF_TOKEN = "TOKEN";  // protected
    static constexpr const char* PREF_VERIFIED = "VERIFIED";
    static constexpr const char* PREF_REGISTERED = "REGISTERED";
    static constexpr const char* PREF_DEVICE_ID = "DEVICE_ID";
    static constexpr const char* PREF_BGM_VOLUME = "BGM_VOLUME";
    static constexpr const char* PREF_SFX_VOLUME = "SFX_VOLUME";
    static constexpr const char* PREF_JOYSTICK_MODE = "JOYSTICK_MODE";
    static constexpr const char* PREF_SHOW_DAMAGE_TEXT = "SHOW_DAMAGE_TEXT";
    static constexpr const char* PREF_SHOW_RESTORE_HP_TEXT = "SHOW_RESTORE_HP_TEXT";
    static constexpr const char* PREF_SHOW_RESTORE_MP_TEXT = "SHOW_RESTORE_MP_TEXT";
    static constexpr const char* PREF_SHOW_HURT_EFFECT = "SHOW_HURT_EFFECT";
    static constexpr const char* PREF_SHOW_OTHER_FLYING_TEXT = "SHOW_OTHER_FLYING_TEXT";
    static constexpr const char* PREF_DID_VIEW_CREDIT = "DID_VIEW_CREDIT";
    static constexpr const char* PREF_DEVELOPER_MODE = "DEVELOPER_MODE";

    // Reserved: nothing in the game reads or writes these, and no other use may take the names.
    static constexpr const char* PREF_BGM_MAIN_INDEX = "BGM_MAIN_INDEX";  // integer, default 1
    static constexpr const char* PREF_SHOW_TIP = "SHOW_TIP";  // flag, default 1
    static constexpr const char* PREF_LAST_SAVE_DATA_TIME = "LAST_SAVE_DATA_TIME";  // text
    static constexpr const char* PREF_LAST_LOAD_DATA_TIME = "LAST_LOAD_DATA_TIME";  // text
    static constexpr const char* PREF_MINIMAP_MODE = "MINIMAP_MODE";  // flag, default 0
    static constexpr const char* PREF_MONSTER_LIST_SORTING_MODE = "MONSTER_LIST_SORTING_MODE";  // integer, default 0
    static constexpr const char* PREF_SHOW_MINI_MAP = "SHOW_MINI_MAP";  // flag, default 1
    static constexpr const char* PREF_AUTO_HAULING = "AUTO_HAULING";  // flag, default 1
    static constexpr const char* PREF_FULLSCREEN = "FULLSCREEN";  // flag, default 0
    static constexpr const char* PREF_UI_OFFSET_Y = "UI_OFFSET_Y";  // real, default 0

    static constexpr float DEFAULT_VOLUME = 0.8f;
    static constexpr float DIALOG_POS_UNSET = -9999.0f;

    // The stores UserPref works on. Until installed, the engine's current stores.
    static void install(std::shared_ptr<eng::PreferenceStore> prefs, std::shared_ptr<eng::CredentialStore> credentials);
    static eng::PreferenceStore& prefs();
    static eng::CredentialStore& credentials();

    // Language: the empty text means no language has been chosen yet.
    static std::string getLanguageCode();
    // Stores the code and writes the store at once, then re-initialises localisation; a code equal
    // to the stored one does nothing unless bForce.
    static void setLanguageCode(const std::string& langCode, bool bForce = false);

    // Texts: none for an absent key or an empty text; storing none clears the value.
    static std::optional<std::string> getUserId();
    static void setUserId(const std::optional<std::string>& val);
    static std::optional<std::string> getToken();
    static void setToken(const std::optional<std::string>& val);
    static std::optional<std::string> getDeviceId();
    static void setDeviceId(const std::optional<std::string>& val);

    // Flags: true only when the stored integer is exactly 1.
    static bool isVerified();
    static void setVerified(bool b);
    static bool isRegisteredAccount();
    static void setRegisteredAccount(bool b);
    static bool getShowDamageText();
    static void setShowDamageText(bool b);
    static bool getShowRestoreHpText();
    static void setShowRestoreHpText(bool b);
    static bool getShowRestoreMpText();
    static void setShowRestoreMpText(bool b);
    static bool getShowHurtEffect();
    static void setShowHurtEffect(bool b);
    static bool getShowOtherFlyingText();
    static void setShowOtherFlyingText(bool b);
    static bool getDidViewCredit();
    static void setDidViewCredit(bool b);
    static bool getDeveloperMode();
    static void setDeveloperMode(bool b);

    static int getJoystickMode();
    static void setJoystickMode(int mode);
    static float getBGMVolume();
    static void setBGMVolume(float val);
    static float getSFXVolume();
    static void setSFXVolume(float val);

    // Where the player dropped a draggable dialog; -9999 when never stored.
    static float getDialogPosX(const std::string& dlgName);
    static float getDialogPosY(const std::string& dlgName);
    static void setDialogPosX(const std::string& dlgName, float x);
    static void setDialogPosY(const std::string& dlgName, float y);

    // Once-only flags and other integer keys, default 0.
    static int get(const std::string& key);
    static void set(const std::string& key, int val);

    // Writes the preference store to storage at once.
    static void savePeference();
    // Deletes every preference, the protected account values included. The saved game is untouched.
    static void reset();

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    static bool getFlag(const char* key, int fallback);
    static void setFlag(const char* key, bool b);
    static std::optional<std::string> getPrefText(const char* key);
    static void setPrefText(const char* key, const std::optional<std::string>& val);
    static std::optional<std::string> getProtected(const char* key);
    static void setProtected(const char* key, const std::optional<std::string>& val);
};
