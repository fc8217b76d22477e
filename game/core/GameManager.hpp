#pragma once
// GameManager: the facade of the game core. Here: the manager itself, its one-time initialisation,
// the local save entry points, the start-up of the managers and the rendering resolution. The static
// data tables it loads live in their own read-only holder (StaticTables.hpp), which the model
// records include instead of this header.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/text/font.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/Singleton.hpp"
#include "game/model/ModelTypes.hpp"

class Achievement;
class BaseScene;
class City;
class GameEvent;
class Player;
class StaticTables;
using AchievementPtr = std::shared_ptr<Achievement>;
using CityPtr = std::shared_ptr<City>;
using GameEventPtr = std::shared_ptr<GameEvent>;

namespace eng {
struct Sprite;
}

class GameManager : public Singleton<GameManager> {
public:
    bool bInitialized = false;

    // The static tables of the run, loaded by init. Game code reads them through
    // StaticTables::instance(); the writable form is for the loader and for tests' fixture rows.
    StaticTables& tables();
    // The same tables for reading (StaticTables::instance()): made on first use, not counted as
    // handed out for writing.
    StaticTables& readTables();

    // Loads the static data once (or again when forced).
    void init(bool bForce);

    // What every game scene's creation runs, in this order: the game manager (static tables), the
    // sound manager, the stored language, the saved game, the hand-over state and localisation.
    // After the first scene it only finds the managers there and the data loaded.
    static void startManagers();

    // The local load, save and reset of the saved state.
    static void loadData();
    static void saveData();
    static void resetData(bool bIncludePersistentData);

    // The rendering resolution, chosen by the screen's height-to-width ratio.
    static CommonConst::ResolutionType getResolutionType();
    static void initResolution();
    static bool isResolutionNormal();
    static bool isResolutionWide();
    static float getGeneralToolbarHeight() { return 60; }
    static float getStatusBarHeight() { return 44; }
    static float getGeneralButtonSize() { return 64; }

    // ---- Account tokens, device identity, versions and the cloud save. The tokens stand in for
    // the player's password on the wire; neither they nor the salt are ever logged.
    // MD5 (lower-case hex) of uid + "_" + password + "_" + the token salt.
    static std::string generatePlayerToken(const std::string& uid, const std::string& password);
    // MD5 of token + "_" + the token salt + "_" + timestamp (none: now, UTC). userId takes no part.
    static std::string generateAccessToken(const std::string& userId, const std::string& token,
                                           const std::optional<std::string>& timestamp = std::nullopt);
    // The stored DEVICE_ID unless empty or forced; else the system's identifier, upper case, stored.
    static std::string getDeviceId(bool bForce);
    static CommonConst::Platform getPlatform() { return CommonConst::Platform::Android; }
    // Three decimal integers "major.minor.patch" each; anything else compares as not higher.
    static bool isHigherVersion(const std::optional<std::string>& version,
                                const std::optional<std::string>& targetVersion);
    static bool isLowerVersion(const std::optional<std::string>& version,
                               const std::optional<std::string>& targetVersion);
    static bool isGuestPlayer();
    // One of the build's test accounts (empty outside developer builds); none: the stored UID.
    static bool isTesterUID(const std::optional<std::string>& uid = std::nullopt);
    static bool isRegisteredPlayer();
    static void openAppURL();
    // The cloud save and load through the game-server client; see GameManagerAccount.cpp.
    // onFailure (when given) runs when the save is refused or fails (beside its alert).
    static void saveToServer(bool bShowIndicator, std::function<void()> callback, bool bQuiet,
                             std::function<void()> onFailure = {});
    static void loadFromServer(std::function<void()> callback);
    // Tests: a fixture token salt and test-account list in place of the build's (none: the build's
    // value); both return to the build's values with the other statics.
    static void overrideAccountSettings(const std::optional<std::string>& tokenSalt,
                                        const std::optional<std::vector<std::string>>& testAccounts);

    // The saved achievement record of every key of the achievement table, in key order; missing
    // ones are created in the saved state.
    static std::vector<AchievementPtr> getAllAchievements();
    // The saved record of the town the player is in (TempData::currZone), or none.
    static CityPtr getCurrCity();

    // Scene changes. Every change goes through changeScene: the leaving game scene is told
    // (onExit), the visible dialogs are forgotten without being hidden, and the target loads behind
    // the effect "Transitions/" + transitionTemplate[transitionIndex] (0 .. 9; 2 the general
    // effect, 7 the pixel effect of a battle).
    static const char* const transitionTemplate[10];
    static void changeScene(const std::string& targetSceneName, int transitionIndex);
    static void changeSceneWithGeneralEffect(const std::string& sceneName) { changeScene(sceneName, 2); }
    static void changeSceneWithPixelEffect(const std::string& sceneName) { changeScene(sceneName, 7); }
    static void reloadScene();
    static void loadNextScene();
    static void loadPrevScene();
    void _loadNextScene();
    void _loadPrevScene();
    // The current scene's game-scene controller and its player, or none.
    static BaseScene* getCurrScene();
    static Player* getPlayer();
    // The player onto the named object (its child "ExitSpot" when it has one), facing as stored.
    static void setPlayerPosition(const std::string& targetObjName);
    // The forced relogin: the scene stops and pauses, the alert shows, and when it is closed the
    // hand-over state is reset and the loading scene entered. Without a scene or key, at once.
    static void processReloginRoutine(BaseScene* scene, const std::string& alertMsgKey);
    static void _backLoadingScene();

    // Tests: destroys the manager at once so the next Instance() starts afresh.
    static void resetInstance() { destroyInstanceNow(); }

    // ---- shared rule formulas, queries and random choices (GameManagerRules.cpp) -------------------
    // notoriety / 500 + reputation / 1000 (integer divisions), clamped to 0 .. 10.
    static int getDifficulty();
    // min(1 + reputation / 99,999, 2) and min(1 + 3 x notoriety / 99,999, 4): the saved state's
    // factors (GameData), which the monster and item records read there.
    static float getReputationFactor();
    static float getNotorietyFactor();
    // min(nearest(money x 0.1), 10,000), halves to even.
    static int calculateLostMoney();
    // nearest(4^(number - 4) x 5,000) money and nearest(4^(number - 4) x 500) reputation.
    static int getIncrMaxCompanionsCost(int number);
    static int getIncrMaxCompanionsReqReputation(int number);
    // 1 - resist / 1000; below 0 it is 0.00001.
    static float getResistFactor(int resist);
    // Uniform in [0.8, 1.2].
    static float getRandomFactor();
    static bool isNewbie();
    static bool isInNewbieWorld();
    static bool isInDevildom();
    static bool isWorldMadness();
    static bool isWorldPeace();
    // GameEvent::check on every saved event, in saved order; the events no longer pending. A city
    // attack that can never be decided (no such town, or no town named) leaves the saved list.
    static std::vector<GameEventPtr> checkEvents();
    static void resetAllMonsters();
    static void resetAliveMonsters();
    // GameData::increaseReputation, then the growl "Popup/S_GROWL_INCR_REPUTATION" with val and,
    // when bPlaySfx, "incr_reputation_sound"; without a current scene the warning "cannot get the
    // current scene!" (the reputation has changed).
    static void increaseReputation(int val, bool bPlaySfx);

    // A starting monster for the questionnaire's attribute (0 .. 4) and element.
    static MonsterPtr generateRandomMonster(int targetBasicAttr, Const::Element targetElemental, bool bBetter);
    static Const::Element getRandomElementalType();
    // The maze keys k with mapIndex x 100 < k < mapIndex x 100 + 100 whose maze is not visible.
    static std::vector<int> getAvailableRandomMazeIndexList(int mapIndex);
    // The cache becomes 1 .. 10 less the type of every visible maze (once each).
    static void updateAvailableRandomMazeTypeList();
    // Rebuilds an empty cache, then returns it.
    static std::vector<int> getAvailableRandomMazeTypeList();
    // A uniform element of the cache; 0 when it is empty (it does not rebuild).
    static int getRandomMazeType();
    // The monster species whose element points for element are at least minPts, in species order,
    // and new level-1 monsters of them.
    static std::vector<MonsterType> getMonsterTypeListByElement(Const::Element element, int minPts);
    static std::vector<MonsterPtr> getMonsterListByElement(Const::Element element, int minPts);

    // Texts and pictures.
    static std::string getElementString(Const::Element e);
    static std::optional<std::string> getElementalColorHex(Const::Element e);
    static std::optional<eng::Color> getElementalColor(Const::Element e);
    static std::string getBasicAttrStringByIndex(int index);
    // The player's face: the portrait of the saved character index from the sheet "face_atlas";
    // none without a saved state or for an index outside the portraits.
    static const eng::Sprite* getAvatarSprite();
    // Sprite "icon_zodiac_" + the sign's name in lower case, of the sheet "gui_atlas".
    static std::string getZodiacSignSprite(Const::ZodiacSign sign);
    static std::string getZodiacSignName(Const::ZodiacSign sign);
    static std::string getZodiacSignDesc(Const::ZodiacSign sign);
    // The language checks read the stored language code.
    static bool isAsiaLanguage();
    static bool isChinese();
    static bool isEnglish();
    // The interface font: "Fonts/NotoSerifTC-SemiBold" for Asian languages, else
    // "Fonts/NotoSerif-Regular"; each loaded at its first use and kept for the run. No font (an
    // invalid one) once the game manager has ended at shutdown.
    static eng::FontRef getFont();
    eng::FontRef _getFont();
    // Plays the effect at once and then every interval seconds while the time played is below
    // duration, from a temporary scene object "One shot audio" destroyed after duration seconds.
    static void loopPlaySoundEffect(const std::string& soundEffectName, float duration, float interval);

    // The random maze types still free (see updateAvailableRandomMazeTypeList).
    std::vector<int> availableMazeTypeList;
    std::optional<eng::FontRef> defaultFont;
    std::optional<eng::FontRef> asiaFont;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    // Developer overviews of the static data and the towns, written to the log; they change nothing.
    static void logMonsterMaxSteps();
    static void logTalents();
    static void logItemMaterials();
    static void logMonstersByElement();
    static void logMonstersByElementEqual();
    static void logQuests();
    static void logMapAreas();
    static void logMonsterSkills();
    static void logMonsterTalents();
    static void logLevelUpReqKills();
    static void logGoods();
    static void logCityGoods();

    // The manager loads the tables as soon as it exists, so that a record made before any scene
    // (a tool, a test) finds them; the scenes' own init(false) then finds them loaded.
    void onCreate() override { init(false); }

private:
    // Shared by a copy of the component: the tables are only read once loaded.
    std::shared_ptr<StaticTables> tables_;
};
