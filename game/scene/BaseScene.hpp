#pragma once
// BaseScene: the controller every game scene derives from. On creation it brings the long-lived
// services up; on start it runs the arrival sequence (map state, music, the player, lost money, a
// finished battle's result, world events, quest checks); it pauses and resumes the world, sends the
// player back to the loading scene after a long stay in the background, keeps the scene's state
// across scene changes and opens the battle on an encounter.
//
// The HUD, the on-screen controls, the shared dialogs and the map enemies and objects have their
// slots here with empty bodies; the scenes and the HUD and map-service work fill them.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/time/routine.hpp"
#include "game/core/Const.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/core/RulesScene.hpp"
#include "game/scene/MyScene.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/screens/MonsterHandbookDialog.hpp"
#include "game/screens/SharedDialogs.hpp"
#include "game/screens/AchievementDialog.hpp"
#include "game/screens/JournalDialog.hpp"
#include "game/screens/PlayerInfoDialog.hpp"
#include "game/town/GemExchangeDialog.hpp"
#include "game/town/GoodsShopDialog.hpp"

class Player;
class Character;
class IMapObject;
class MapZone;
class TownPortal;
class MyButton;
class MyStatusBar;
class EventPanel;
class SceneData;
class Monster;
class Quest;
class MonsterSprite;
class MapEnemy;
class SceneObjectsHandler;
class StoryProcessor;
class GainMonsterProcessor;
class HatchEggProcessor;
class CardGameProcessor;
class MyProgressBar;
enum class StoryQuestionCategory : int;
namespace eng {
struct Sprite;
}
enum class CharacterType : int;

class BaseScene : public eng::ComponentT<BaseScene, MyScene>, public RulesScene {
public:
    static constexpr float MIN_JOYSTICK_CHECK_DISTANCE = 0.1f;

    // Scene settings (scene data).
    bool bCreatePlayer = true;
    bool bShowStatusBar = true;
    bool bShowAreaName = true;
    bool bShowEvent = true;
    // Whether this scene settles the money a lost battle left owing. The battle scene does not: a
    // battle lost within half a second of its start would otherwise pay it there, out of sight,
    // rather than in the scene the player comes back to.
    bool bCollectLostMoney = true;
    bool bShowMinimap = false;
    bool bPlayingBGM = true;
    std::string bgmName;
    bool bEnemyTriggerable = false;
    bool bAutoCheckQuest = false;
    std::string autoSolveQuestId, autoCompleteQuestId;
    bool bAutoHidePortal = true;
    bool bLoadPlayerPos = true;
    float miniCameraSize = 16;
    std::string sceneAppearName;
    // The zone the whole scene belongs to (its MapZone says whether it changes the music itself).
    eng::Ref<eng::GameObject> zone;
    // Template names, one per selectable player character.
    std::vector<std::string> playerTemplateArray;
    eng::Ref<eng::GameObject> playerStandPoint;
    eng::Ref<eng::GameObject> joystickObj;
    eng::Ref<MyButton> btnInteract, btnReleaseObj;
    eng::Ref<eng::Transform> characterLayer, enemyLayer;
    eng::Ref<TownPortal> portal, devilPortal;

    // HUD parts made at run time.
    eng::Ref<MyStatusBar> statusBar;
    eng::Ref<eng::GameObject> lblAreaName;
    eng::Ref<EventPanel> eventPanel;
    eng::Ref<eng::GameObject> flashPanel;

    // Run-time state.
    bool bIniting = false;
    bool bHaneleMapBySelf = false;
    eng::Ref<Player> player;
    int tutorialState = 0;
    eng::Ref<Character> interactingChar;

    // Lifecycle.
    void onCreate() override;
    void onStart() override;
    void onFixedStep() override;
    // Its step only steers the player by the joystick (a scene class with a step of its own
    // answers for that too).
    bool wantsFixedSteps() const override;
    void onAppPause(bool paused) override;
    void visitRefs(const eng::RefVisitor& v) override;

    // MyScene's slots this class overrides.
    void _initVariables() override {}
    void didMouseDown(eng::Vec3 worldPos) override;
    void didMouseUp(eng::Vec3 worldPos) override;
    void detectKeyCode() override;
    void loadFromTemplate() override;
    void onExit() override;
    bool pause(bool bShowLabel) override;
    bool resume() override;
    bool isShowingPopupDlg() override;
    std::vector<MyDialog*> getCurrVisibleDialogs() override;
    void showMask() override;
    void hideMask() override;
    virtual void dialogWillHide(MyDialog* dlg);
    virtual void dialogDidHide(MyDialog* dlg);
    void tick() override;
    void clearState() override;
    void saveState() override;
    bool loadState() override;

    // Slots of the game scene, in this order.
    virtual void initTestingMode();
    virtual void onLeave() {}
    virtual void playBGM(bool bForce);
    virtual void didEndBattle(Const::BattleResult result) { (void)result; }
    virtual void didEndStory();
    virtual bool checkEventsRoutine(float delayTime);
    virtual void resetTempObjects();
    virtual void pressNumberKey(int number) { (void)number; }
    virtual bool isAbleToSaveData() { return true; }
    virtual void showTutorial(int state);
    virtual bool processQuest(Character* aChar, Quest* quest);
    virtual bool isEscapable() { return true; }
    virtual void doEscFunction();
    virtual void showMonsterInfo(MonsterSprite* ms, eng::GameObject* parentDlgObj);
    virtual bool triggerStory(bool bForce);
    virtual void didFinishGainMonster();
    virtual void onMonsterRename(Monster* m);
    virtual void doInteraction();
    virtual IMapObject* triggerNearbyObjects();
    void meetEnemy() override;
    // Makes the enemies recorded when this scene was last left; the count of recorded guids found.
    virtual int initEnemies();
    virtual void initAppearedObjects();
    virtual void testing_btn_func1() {}
    virtual void testing_btn_func2() {}
    virtual void testing_btn_func3() {}
    virtual void testing1() { testingHook(1); }
    virtual void testing2() { testingHook(2); }
    virtual void testing3() { testingHook(3); }
    virtual void testing4() { testingHook(4); }
    virtual void testing5() { testingHook(5); }
    virtual void testing6() { testingHook(6); }
    virtual void testing7() { testingHook(7); }
    virtual void testing8() { testingHook(8); }
    virtual void testing9() { testingHook(9); }
    // The developer panel (the UI canvas's "Testing Panel", found by initTestingMode) and the
    // hooks its buttons reach by name; nothing in the game calls them.
    eng::Ref<eng::GameObject> testingPanel;
    void doHideTestingPanel();
    void testing_changeLang();
    void testing_switchVolume();
    void testing_resetAllChests();
    void testing_updateQuests();
    void testing_completeQuests();

    // ---- On-screen controls, taps, keys and Escape.
    // On the 4:3 layout the joystick grows and the two buttons take 128 x 128 px at the lower right;
    // other layouts keep the scene's own.
    virtual void initByResolutionType();
    // The joystick shows only in joystick mode (otherwise the player walks by tapping); the interact
    // button shows while the player holds nothing, the release button while it holds something.
    virtual void showControlUI();
    void updateJoystick();
    void updateInteractButton();
    void updateReleaseObjButton();
    void hideControlUI();
    // Escape's dialog step: the top visible dialog refuses (growl and error sound) when it may not
    // be escaped, else runs its own Escape handling and closes unless that consumed it. True
    // whenever there was a dialog.
    bool escapeLastVisibleDialog();
    // The same for any scene controller, also one without the game scene base.
    static bool escapeTopDialog(MyScene& scene);
    // The interact button sends "doInteraction" to the scene; a scene's reset button may send
    // "resetTempObjects".
    // Scene data binds the market and the exchange by name too.
    ENG_MESSAGES(BaseScene, eng::Component, ENG_MSG(doInteraction), ENG_MSG(resetTempObjects),
                 ENG_MSG(showGemExchangeDlg),
                 ::eng::MessageTable::Entry{"showGoodsShopDlg", [](eng::Component& c, const eng::MsgArg&) {
                                                static_cast<BaseScene&>(c).showGoodsShopDlg();
                                            }})
    // (end of controls and input)

    // ---- HUD parts: status bar, area name, minimap, event panel, click effects.
    // Each part comes from its own template, loaded once per scene; the parts may appear after
    // onStart, and a part already in the scene is kept.
    eng::Ref<MyButton> btnMinimap;
    eng::Ref<eng::GameObject> minimap;
    eng::Ref<eng::Camera> miniCamera;
    // Shows the name of the place the player is in (the scene's zone, the map area, the zone in the
    // hand-over state, or the city stayed in at home); the label keeps its text when none applies.
    void showAreaName();
    // The area label's "Text" shows text, refitted; only with bShowAreaName and a label.
    void updateAreaName(const std::string& text);
    // The minimap shows while the minimap button (or Tab) is held, the player's mark placed on it.
    // The button argument is not used.
    void showMinimap(MyButton* btn = nullptr);
    void hideMinimap(MyButton* btn = nullptr);
    // A short-lived ring at the tap: in the world at pos, or on the canvas at the UI position pos.
    void playClickEffect(eng::Vec2 pos);
    void playClickEffectUI(eng::Vec2 pos);
    // Refreshes the status bar (with the counters' pop) and the event panel, when present.
    void updateStatusBar() override;
    void updateEventPanel();
    // The HUD templates asked for by this scene: each is loaded at most once; made(scene, template)
    // runs when its load has completed and the scene is still there (and not on its way out). False
    // when already asked for.
    bool requestHudLoad(const std::string& name, std::function<void(BaseScene&, const eng::GameObject&)> made);
    std::set<std::string> hudLoadsRequested;
    // (end of HUD parts)

    // Start-up steps.
    void createPlayer();
    void checkObjects();
    void processLostMoneyRoutine();
    void autoCheckQuestState();

    // The map's own state.
    std::string getMapDataName() const;
    void loadMapData();
    void saveMapData(bool bForce);
    void clearFog();

    // Scene state.
    SceneData* getData();
    void goCreditScene();

    // ---- Map enemies. The living enemies of the map in creation order; the enemy and ghost
    // templates and the enemy layer are scene data.
    std::vector<eng::Ref<MapEnemy>> mapEnemies;
    eng::Ref<eng::GameObject> enemyTemplate, ghostTemplate;
    // Callback (when given) gets the new enemy, before the call returns. No template: a warning.
    void createEnemy(eng::Vec2 pos, bool bFadeEffect, const MyUtils::MyCallbackWithSceneObject& callback = {});
    void createGhost(eng::Vec2 pos, const std::string& guid, int level,
                     const MyUtils::MyCallbackWithSceneObject& callback = {});
    // Records each living enemy (with its position) for the next visit of this scene in the run.
    void saveEnemyData();
    // Forgets the records of every scene and dissolves the enemies here.
    void clearEnemies();
    MapEnemy* getEnemy(const std::string& npcGuid) const;
    void removeEnemy(MapEnemy* e);
    void pauseAllEnemies();
    void resumeAllEnemies();

    // ---- Map services. Characters live under characterLayer, other map objects under the object
    // layer, particle effects under the effect layer; objects are found by name or path.
    eng::Ref<SceneObjectsHandler> objHandler;
    eng::Ref<eng::GameObject> tombArea;
    std::vector<std::string> objGuidList;

    std::vector<Character*> getCharacterList(CharacterType aCharType) const;
    Character* getCharacter(CharacterType aCharType, int index) const;
    Character* getCharacterByName(const std::string& charObjName) const;
    void updateCharacters(bool bInit) override;
    std::vector<std::string> getRelatedQuestIds() const;

    eng::GameObject* findObject(const std::string& objectId) const;
    void hideObject(const std::string& objectId, bool bImmediately) override;
    void removeObject(const std::string& objectId, bool bImmediately, bool bOnlyHide) override;
    void removeObject(eng::GameObject* gobj, bool bImmediately, bool bOnlyHide);
    void revealObject(const std::string& objectId, bool bImmediately) override;
    void revealObject(eng::GameObject* gobj, bool bImmediately, bool bPlaySoundEffect);

    // The first visit of the run rolls each random object's chance; later visits show exactly
    // the objects that appeared then.
    void checkRandomObjects(eng::Transform* layer);
    // Reports random objects that share a guid.
    void checkRandomObjGuids(eng::Transform* layer);

    void createTownPortal(int cityIdx, eng::Vec2 pos, float duration, MyUtils::MyCallback callback) override;
    void createTownPortal(int cityIdx, float duration);
    void createDevilPortal(eng::Vec2 pos, float duration, MyUtils::MyCallback callback);
    void createDevilPortal();
    // Arrival portals: shown for 1 s where the player arrives, never enterable.
    void displayTownPortal(eng::Vec2 pos);
    void displayDevilPortal(eng::Vec2 pos);

    void createTomb(Character* c, float fadeDur);
    void createTreasureBag(eng::Vec2 pos, int money, int gem, int materials, int items);

    // The two pointing fingers of the tutorials: in the world (object layer) and on the UI canvas,
    // each made from its template on first use.
    eng::Ref<eng::GameObject> fingerIndicator, fingerIndicatorUI;
    // Shows and hides asked of each finger so far; a template load answers only the latest.
    int fingerRequests = 0, fingerUIRequests = 0;
    void showFingerIndicator(eng::Vec2 pos, bool bInvert);
    void showFingerIndicatorUI(eng::Vec2 pos, bool bInvert, MyUtils::MyCallback callback = {});
    // From its current position to pos (start + pos when bShiftMode) over duration, loop passes
    // (-1: without end), each from the start; back at the start when all passes are done.
    void moveFingerIndicatorUI(eng::Vec2 pos, float duration, bool bShiftMode, int loop);
    void hideFingerIndicator();
    void hideFingerIndicatorUI();
    void hideAllFingerIndicators();

    // The effect appears when its template has loaded; the result is duration, unchanged.
    float playParticleEffect(const std::string& peName, eng::Vec2 pos, float duration, const std::string& soundName,
                             bool bSetSortingOrder, bool bRevertDir, const MyUtils::MyCallbackWithSceneObject& callback = {});

    // ---- Shared dialogs: the openers and the dialogs they keep.
    // Each dialog is made from its template on first use, placed in the canvas's draw order and
    // then reused. While a template loads, only the newest request of its opener waits for it;
    // reward pop-up requests all wait and show one after another.
    eng::Ref<MonsterHandbookDialog> monsterHandbookDlg;
    eng::Ref<MonsterListDialog> monsterListDlg;
    eng::Ref<MonsterInfoDialog> monsterInfoDlg;
    eng::Ref<MonsterEqDialog> monsterEqDlg;
    eng::Ref<MonsterAIDialog> monsterAIDlg;
    eng::Ref<MaterialDialog> materialDlg;
    eng::Ref<JournalDialog> journalDlg;
    eng::Ref<PlayerInfoDialog> playerInfoDlg;
    eng::Ref<ItemListDialog> itemListDlg;
    eng::Ref<ObtainDialog> obtainDlg;
    eng::Ref<GoodsShopDialog> goodsShopDlg;
    eng::Ref<AchievementDialog> achDlg;
    eng::Ref<GemExchangeDialog> gemExchangeDlg;
    // Scene data: the monster sprite made to feed the information dialog, and the information
    // dialog's own template (else "Dialog/MonsterInfoDialog").
    eng::Ref<eng::GameObject> monsterSpriteTemplate, monsterInfoDlgTemplate;

    void showMonsterHandbook(MonsterHandbookDialog::Mode mode, eng::GameObject* parentDlgObj);
    void showMonsterList(MonsterListDialog::Mode mode, MyUtils::MyCallback callback = {});
    void showMonsterInfoByData(Monster* m);
    void showMonsterInfoWithTemplate(MonsterSprite* ms, eng::GameObject* parentDlgObj, const eng::GameObject* tmpl);
    void showMonsterEquipment(MonsterSprite* ms);
    void showMonsterEquipmentWithTemplate(MonsterSprite* ms, const eng::GameObject* tmpl);
    void showMonsterAIDialog(MonsterSprite* ms);
    void showMonsterAIDialogWithTemplate(MonsterSprite* ms, const eng::GameObject* tmpl);
    void showMaterialDlg();
    void showJournalDlg();
    void showPlayerInfoDlg(bool bForce);
    void showItemListDlg();
    // Pauses the scene first; the scene resumes when the pop-up has hidden. The item and the
    // monster are kept until their pop-up has hidden.
    void showObtainDlg(int moneyNum, int gemNum, int materialNum, ItemMaterialType aMatType, ItemPtr aItem,
                       MonsterPtr aMonster, MyUtils::MyCallback callback);
    void showObtainDlg(const eng::Sprite* aSprite, MyUtils::MyCallback callback);
    // Only in a town or village (else nothing at all); the town's goods are renewed first.
    void showGoodsShopDlg() { showGoodsShopDlg(nullptr); }
    void showGoodsShopDlg(Character* fromChar);
    void showAchievemntDlg();
    // Gems for money; a guest is refused with an alert and the error sound.
    void showGemExchangeDlg();
    void hideAllDialogs();
    // A reward pop-up shows, waits for its turn or waits for its template: its hiding will resume
    // the scene.
    bool isObtainDlgPending() const;
    // The game rules' reward request (RulesScene): its hiding tells the rules' queue, which then
    // shows the next one.
    void showRulesReward(const ObtainRequest& r) override;
    // The rules' conversation between the player and rightChar (RulesScene::showRulesStory).
    void showRulesStory(Character* rightChar, Quest* aQuest, const std::vector<std::string>& msgKeyList,
                        const std::vector<std::string>& acceptMsgKeyList, const std::vector<std::string>& denyMsgKeyList,
                        Callback onEnd) override;
    // The status bar's rising money change, when the scene has its status bar.
    void showPopupedMoney(int val) override;
    // The scene controller's pop-ups, asked by the rules (RulesScene).
    void showRulesGrowl(const std::string& key, bool bPlaySoundEffect, float duration) override;
    void showRulesAlert(const std::string& key, Callback callback) override;
    void showRulesAlertCust(const std::string& key, Callback callback, const std::string& iconSheet,
                            const std::string& iconName, const std::string& custText, float custPanelH) override;
    // Where the player stands, and the monster and item lists hidden, for an item used from a bag
    // (RulesScene).
    std::optional<eng::Vec2> playerPosition() const override;
    void hideInventoryDialogs() override;
    // A reward of the game rules still open when the scene goes away counts as hidden, so that
    // its callback runs and later rewards are not kept waiting.
    void onDestroyed() override;

private:
    // One load per dialog template at a time. The requests waiting for it run in order when it
    // arrives (with null when it failed); an opener that keeps only its newest request replaces
    // the waiting one.
    struct DialogLoad {
        bool loading = false;
        // Its requests hear of a failed load too (with null): a reward's caller is owed its
        // callback. The others are simply not shown.
        bool bAnswerFailure = false;
        std::vector<std::function<void(const eng::GameObject*)>> requests;
    };
    std::map<std::string, DialogLoad> dialogLoads_;

protected:
    // The one load of a dialog template: request runs at once when the dialog exists (bExists)
    // and nothing loads, else when the template arrives (only the newest unless bKeepEvery).
    void withDialogTemplate(const std::string& name, bool bExists, bool bKeepEvery,
                            std::function<void(const eng::GameObject*)> request);

private:
    void showObtainWithTemplate(const ObtainDialog::Request& r, bool bSpriteForm, const eng::GameObject* tmpl);
    void visitDialogRefs(const eng::RefVisitor& v);

public:
    // (end of shared dialogs)

    // ---- Story, processors, tutorial steps and growls.
    // The full-screen processors and the progress bar: each made from its template on first use
    // (one load however many calls wait for it; the newest waiting call runs when it arrives),
    // stretched over the UI canvas and kept for the scene's life. They are not dialogs: no dialog
    // hooks, no mask rule.
    eng::Ref<StoryProcessor> storyProcessor;
    eng::Ref<GainMonsterProcessor> gainMonsterProcessor;
    eng::Ref<HatchEggProcessor> hatchEggProcessor;
    eng::Ref<CardGameProcessor> cardGameProcessor;
    eng::Ref<MyProgressBar> progressBar;

    void showCardGameProcessor(Character* targetChar);
    // Its finish callback is didFinishGainMonster, set again before every show.
    void showGainedMonsters();
    void playHatchEgg(MyUtils::MyCallback callback, float duration);
    // Fills over duration, hides itself, then calls back.
    void showProgress(float duration, const std::string& text, MyUtils::MyCallback callback);

    // Story entries. Each pauses the scene at once (before the processor may have loaded), plays
    // on the story processor, then draws it by the ordinary rule. The processor's end calls
    // didEndStory. Callbacks run when the conversation ends. One conversation at a time: a story
    // asked while the processor loads or while another plays waits its turn (in order) and plays
    // when the one before it has ended, so that no conversation's callback is lost.
    void showChapter(Const::StoryChapter chapter, MyUtils::MyCallback callback) override;
    void showStory(Character* leftChar, Character* rightChar, Quest* aQuest, const std::vector<std::string>& aMsgKeyList,
                   const std::vector<std::string>& aAcceptMsgKeyList, const std::vector<std::string>& aDenyMsgKeyList,
                   MyUtils::MyCallback callback);
    // The player on the left.
    void showStory(Character* aCharacter, Quest* aQuest, const std::vector<std::string>& aMsgKeyList,
                   const std::vector<std::string>& aAcceptMsgKeyList, const std::vector<std::string>& aDenyMsgKeyList,
                   MyUtils::MyCallback callback);
    // One line, no accept and no deny lines.
    void showStory(Character* aCharacter, Quest* aQuest, const std::string& aMsgKey, MyUtils::MyCallback callback);
    // One line, no partner, no quest.
    void showStory(const std::string& aMsgKey, MyUtils::MyCallback callback);
    // Lines of the player alone.
    void showStory(const std::vector<std::string>& aMsgKeyList, MyUtils::MyCallback callback);
    // One line of a speaker given by face and name (a 256 x 256 face at offset (0, 0)).
    void showStoryByNpc(const std::string& message, const eng::Sprite* npcFaceSprite, const std::string& npcName,
                        MyUtils::MyCallback callback);
    void showStoryByMonsterQuestions(Character* aCharacter, int number, StoryQuestionCategory category);

    // The tutorial step.
    void showNextTutorial();
    int getTutorialState() const { return tutorialState; }
    bool isShowingTutorial() const { return false; }

    // Growls.
    void notifyQuestUpdated(Quest* aQuest, bool bPlaySFX) override;
    void notifyObjectUpdated(bool bAppear, bool bPlaySFX);
    void showFunctionDisableMsg();

    // Waiting blocks of the title scene (not hidden by themselves).
    void showLoginingMaskBlock();
    void showConnectingMaskBlock();

protected:
    // The instance of a processor template under the UI canvas, stretched over it.
    eng::GameObject* instantiateStretched(const eng::GameObject& proto);
    // pause(false), then call on the story processor once it exists and nothing plays before it.
    void useStoryProcessor(std::function<void(StoryProcessor&)> call);
    // Plays the oldest waiting story; false when none waits or there is no processor.
    bool playNextWaitingStory();
    void playStory(const std::function<void(StoryProcessor&)>& call);
    std::vector<std::function<void(StoryProcessor&)>> waitingStories_;
    // From didEndStory until the processor hides, its being active no longer means a conversation
    // plays: a story asked then (by a scene's own didEndStory) plays at once.
    bool bStoryEnded_ = false;
    void visitStoryRefs(const eng::RefVisitor& v);

public:
    // (end of story, processors, tutorial steps and growls)

    // Encounter entry.
    bool isAbleToTriggerEnemy() const;
    void flash();
    void unflash();

    // Every scaled timer stands still for `duration` seconds of real time. The time scale comes
    // back to 1 when the wait ends and also when the wait is cut short (the scene stops its
    // routines or goes away), so a scene change never leaves the game frozen.
    void freezeTime(float duration);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

protected:
    void testingHook(int n);

private:
    eng::Routine freezeTimeRoutine(float duration);
    std::shared_ptr<SceneData> theData;
};
