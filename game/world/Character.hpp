#pragma once
// Character: the map object of every person who stands or walks on a map. It steers its foot
// point towards a target through the tile-map movers (the motion itself happens on fixed steps),
// wanders around a pivot, faces, speaks typed lines in its bubble, greets the player once per
// approach, and carries the set-up of its quests, treasure and death that the quest, interaction
// and death code read.
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/Const.hpp"
#include "game/core/EnumTable.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/progression/Quest.hpp"
#include "game/util/Fade.hpp"
#include "game/world/CharacterData.hpp"
#include "game/world/MapObject.hpp"
#include "game/world/SteerJudge.hpp"

namespace eng {
class DirectionalAnimation;
class TileBody;
class CharacterMover;
class Steering;
class Transform;
}  // namespace eng
class MyPromptDialog;

enum class CharacterType : int {
    Unknown = 0, Player = 1, Hostage = 2,
    MonsterEnemy = 90, Devil = 99,
    NORMAL_TYPE_START = 100,
    King = 101, Chief, Guard, Villager, Old_Man, Kid, Traveler, Priest, Sister, Guardian, Ghost, Miner, Bandit,
    Keeper = 114, Captain, Teacher, Wizard, Disciple, Merchant, Apprentice, Thief, Gangster, Royal_Member, Cult_Priest,
    Stranger, Ancient_Priest,
    BOSS_TYPE_START = 1000,
    Adventurer_Guild_Boss = 1001, Item_Shop_Boss, Monster_Shop_Boss, Blacksmith_Boss, Training_Room_Boss, Oracle,
    Portal_Keeper, Gamble_Center_Boss, Monster_Arena_Boss, City_Development_Boss, Goods_Shop_Boss,
};

template <>
struct EnumTable<CharacterType> {
    using E = CharacterType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Player, "Player"}, {E::Hostage, "Hostage"}, {E::MonsterEnemy, "MonsterEnemy"},
        {E::Devil, "Devil"}, {E::NORMAL_TYPE_START, "NORMAL_TYPE_START"}, {E::King, "King"}, {E::Chief, "Chief"},
        {E::Guard, "Guard"}, {E::Villager, "Villager"}, {E::Old_Man, "Old_Man"}, {E::Kid, "Kid"},
        {E::Traveler, "Traveler"}, {E::Priest, "Priest"}, {E::Sister, "Sister"}, {E::Guardian, "Guardian"},
        {E::Ghost, "Ghost"}, {E::Miner, "Miner"}, {E::Bandit, "Bandit"}, {E::Keeper, "Keeper"},
        {E::Captain, "Captain"}, {E::Teacher, "Teacher"}, {E::Wizard, "Wizard"}, {E::Disciple, "Disciple"},
        {E::Merchant, "Merchant"}, {E::Apprentice, "Apprentice"}, {E::Thief, "Thief"}, {E::Gangster, "Gangster"},
        {E::Royal_Member, "Royal_Member"}, {E::Cult_Priest, "Cult_Priest"}, {E::Stranger, "Stranger"},
        {E::Ancient_Priest, "Ancient_Priest"}, {E::BOSS_TYPE_START, "BOSS_TYPE_START"},
        {E::Adventurer_Guild_Boss, "Adventurer_Guild_Boss"}, {E::Item_Shop_Boss, "Item_Shop_Boss"},
        {E::Monster_Shop_Boss, "Monster_Shop_Boss"}, {E::Blacksmith_Boss, "Blacksmith_Boss"},
        {E::Training_Room_Boss, "Training_Room_Boss"}, {E::Oracle, "Oracle"}, {E::Portal_Keeper, "Portal_Keeper"},
        {E::Gamble_Center_Boss, "Gamble_Center_Boss"}, {E::Monster_Arena_Boss, "Monster_Arena_Boss"},
        {E::City_Development_Boss, "City_Development_Boss"}, {E::Goods_Shop_Boss, "Goods_Shop_Boss"},
    };
};

enum class CharacterGender : int { Unknown = 0, Male = 1, Female = 2 };
template <>
struct EnumTable<CharacterGender> {
    using E = CharacterGender;
    static constexpr EnumEntry<E> entries[] = {{E::Unknown, "Unknown"}, {E::Male, "Male"}, {E::Female, "Female"}};
};
enum class CharacterAge : int { Young = 0, Normal = 1, Old = 2 };
template <>
struct EnumTable<CharacterAge> {
    using E = CharacterAge;
    static constexpr EnumEntry<E> entries[] = {{E::Young, "Young"}, {E::Normal, "Normal"}, {E::Old, "Old"}};
};

class Character : public eng::ComponentT<Character, MapObject> {
public:
    using Type = CharacterType;
    using Gender = CharacterGender;
    using Age = CharacterAge;

    static constexpr float MIN_MOVE_DISTANCE = 0.05f;
    static constexpr float MIN_MOVE_DELTA_DISTANCE = 0.0001f;
    static constexpr float RANDOM_MOVE_FACTOR = 0.03f;
    static constexpr int PEACE_CHANCE = 20;
    static constexpr int BECOME_GHOST_CHANCE = 20;
    static constexpr int BANDIT_SHOW_CHANCE = 3;
    static constexpr int TOTAL_NAME_NUMBER = 30;
    static constexpr float DEFAULT_ADVANCE_INTERACT_DURATION = 10.0f;
    static constexpr int INCR_FEELING_BY_COMPLETE_QUEST = 20;
    static constexpr int ASSAULT_DECR_FEELING_PTS = 50;
    static constexpr int CARD_GAME_INCR_FEELING = 10;
    static constexpr int CARD_GAME_DECR_FEELING = 5;
    static constexpr int PRAISE_CHANCE = 50;
    static constexpr int PRAISE_INCR_FEELING = 30;
    static constexpr float INTERACT_BUTTON_PADDING_Y = 5.0f;
    static constexpr float INTERACT_BUTTON_GAP_Y = 2.0f;
    static constexpr int DEFAULT_FEELING_VALUE = 50;
    static constexpr int FRIENDLY_FEELING_VALUE = 80;
    static constexpr int GENERATE_EVENT_INTERVAL = 7200;
    static constexpr int GENERATE_EVENT_CHANCE = 10;
    // A coordinate at or below this means "no point".
    static constexpr float NO_POINT = -9000;

    eng::Ref<eng::Body> rb;
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::DirectionalAnimation> dAnim;
    eng::Ref<eng::TileBody> pcb;
    eng::Ref<eng::CharacterMover> cc;
    eng::Ref<eng::GameObject> shadow;
    eng::Ref<eng::Transform> effectLayer;
    eng::Ref<eng::GameObject> btnAdvance;
    eng::Ref<eng::GameObject> banditSpot;
    eng::Ref<eng::GameObject> interactPanel, interactInnerPanel;
    eng::Ref<eng::GameObject> actButtonTempalte;
    eng::Ref<eng::GameObject> lblName, lblFeeling;
    Type type = Type::Unknown;
    int level = 1;
    Gender gender = Gender::Unknown;
    Age age = Age::Normal;
    std::string faceSpriteName;
    std::string titleKey;
    std::string nameKey;
    std::string deathSoundName;
    int basicFeeling = DEFAULT_FEELING_VALUE;
    std::string interactSoundName;
    float speed = 1;
    bool bIsEpic = false;
    MonsterType monsterType = MonsterType::Unknown;
    bool bEnemy = false;
    bool bFightPlayer = false;
    bool bFollowPlayer = false;
    eng::Ref<eng::Steering> m_moving;
    bool bSavePosition = false;
    bool bAppearByQuest = false;
    std::string revealQuestId;
    Quest::State revealQuestState = Quest::State::Completed;
    std::string disappearQuestId;
    Quest::State disappearQuestState = Quest::State::Completed;
    std::string deadQuestId;
    Quest::State deadQuestState = Quest::State::Completed;
    std::string moveQuestId;
    Quest::State moveQuestState = Quest::State::Completed;
    eng::Vec2 moveOffset;
    bool bMoveFadeOut = false;
    bool bHaveQuest = false;
    std::string questId;
    bool bSpeakThanks = false;
    std::string questUncompletedMsg;
    std::string autoSolveQuestId, autoCompleteQuestId;
    std::vector<eng::Ref<eng::GameObject>> removeObjectsWhenDead, revealObjectsWhenDead;
    bool bMoveRandom = false;
    float randomMoveFactor = 1;
    bool bHaveTreasure = false;
    int treasureMoney = 0, treasureGem = 0, treasureMaterials = 0, treasureItems = 0;
    bool bRequestable = false;
    std::string requestHelpQuestId;
    std::string onDeadQuestId;
    CharacterDataPtr cdata;
    eng::Vec2 targetPos{-9999, -9999};
    eng::Vec2 pivotPos{-9999, -9999};
    eng::Vec2 lastPos;
    QuestPtr quest;
    MyUtils::MyCallback tmpMoveToCB;
    eng::Vec2 interactBtnSize;
    std::map<int, int> tmpGoodsDataDic, tmpGoodsPriceDic;  // goods kind (as its number) to amount / price
    float orgMaxForce = 0, orgMaxSpeed = 0;
    bool bMoving = false;
    bool bMovable = true;
    bool bSpeaking = false;
    bool bSkipCheckDeltaDistance = false;
    bool bThreatened = false;
    bool bOfferGoods = false, bOfferJob = false;
    bool bDelayMoveToNewPosition = false;

    // ---- overrides of the map object
    void reset() override;
    void pause() override;
    void resume() override;
    bool interact() override;
    void _initVariables() override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onFixedStep() override;
    void onDisabled() override;
    void hideRelatedUIs() override;
    void detectPlayer() override;
    void onDestroy() override;
    void periodCall() override;
    void hideDialogue() override;
    void stopInteract() override;
    bool isInteracting() const override { return bSpeaking; }
    void disableCollision() override;
    void enableCollision() override;
    void doAdvanceInteract() override;
    // An enemy character fights the player who walks into it.
    void onVolumeEnter(eng::BoxVolume& other) override;

    // ---- added, in this order
    virtual eng::Vec3 getFrontPos();
    virtual eng::Vec2 getFootPos();
    virtual void moveTo(eng::Vec2 pos, MyUtils::MyCallback callback = {});
    virtual void setPosition(eng::Vec2 pos);
    virtual bool stop(bool bForce);
    virtual void updateMovement(float fAxisX, float fAxisY);
    virtual void onMoving(float deltaDistance);
    virtual void onStop();
    virtual float speakSomething();
    virtual void initQuest();
    virtual void fight();

    // ---- set-up and refresh
    // Quest visibility, the wander pivot, the role's own start and the quest binding.
    virtual void init();
    virtual void updateDisplay();

    // ---- movement
    virtual void moveByDistance(float dx, float dy);
    void moveRandom(float factor, bool bForce);
    void moveRandom(const eng::Rect& boundary, float factor, bool bForce);
    void moveAway();
    void moveAway(eng::Vec2 offset, bool bFadeEffect);
    eng::Vec2 position() const;
    void setPositionXY(eng::Vec2 pos);  // the "position" property: target cleared, depth 0
    float maxSpeed() const;
    void setMaxSpeed(float v);
    bool isTargetPositionExist() const { return targetPos.x > NO_POINT && targetPos.y > NO_POINT; }
    void resetTargetPosition() { targetPos = {-9999, -9999}; }
    virtual float calculateDeltaDistance();
    eng::Vec2 getDirection() const;
    void setDirection(eng::Vec2 v);
    void changeDirection(CommonConst::Direction dir);
    void changeDirection(int direction8);
    void changeDirectionByScale(eng::Vec2 v);
    void faceOther(Character* other);
    void facePlayer();
    void setAnimating(bool b);
    void enableFollow();
    void disableFollow();

    // ---- speech
    bool speak(const std::string& msgKey, bool bForce = false, float speed = 1, MyUtils::MyCallback callback = {});
    void stopSpeaking();
    bool hello();
    void blame();
    void showAdvanceButton();
    void hideAdvanceButton();

    // ---- names, titles, portraits, voices
    std::string getName(bool bShowTitle = false) const;
    std::string getTitle() const;
    static std::string getTitle(Type aType);
    std::string getRandomNameKey() const { return getRandomNameKey(gender, age); }
    static std::string getRandomNameKey(Gender aGender, Age aAge);
    static std::string getRandomFaceSpriteName(Type aType, Gender aGender, Age aAge);
    const eng::Sprite* getFaceSprite() const;
    std::string getEmotionSoundEffectName(const std::string& emotionKey) const;  // empty: none
    std::string getDeathSoundEffectName() const;
    std::string getHappySoundEffectName() const { return getEmotionSoundEffectName("happy"); }
    std::string getAngrySoundEffectName() const { return getEmotionSoundEffectName("angry"); }
    void happy();
    void angry();
    void playDeathSFX();

    // ---- marks, fades, effects
    void showQuestUnknownNotify();
    void showQuestSolvedNotify();
    void showTeachNotify();
    void showPackageNotify();
    void fadeIn(float duration, MyUtils::MyCallback callback = {});
    void fadeOut(float duration, MyUtils::MyCallback callback = {});
    void fadeOutAndHide(float duration, MyUtils::MyCallback callback = {});
    void fadeOutAndDestroy(float duration, MyUtils::MyCallback callback = {});
    void setOpacity(float a);
    void playAnimation(const std::string& objectName, eng::Vec2 pos, eng::Vec2 scale, const std::string& subDir,
                       MyUtils::MyCallbackWithSceneObject callback = {});
    void removeAnimation(const std::string& objectName);
    void playEffectsPack(const std::string& objectName, MyUtils::MyCallbackWithSceneObject callback = {});
    void playEffectsPack(const std::string& objectName, eng::Vec2 pos, eng::Vec2 scale,
                         MyUtils::MyCallbackWithSceneObject callback = {});
    float playHealEffect(bool bPlaySFX);

    // ---- queries
    bool isPlayer() const { return type == Type::Player; }
    bool isHostage() const { return type == Type::Hostage; }
    bool isKid() const { return type == Type::Kid; }
    bool isBandit() const { return type == Type::Bandit; }
    bool isMonsterEnemy() const { return type == Type::MonsterEnemy; }
    bool isNormalNPC() const { return int(type) >= 101 && int(type) <= 999; }
    bool isBossNPC() const { return int(type) > 1000; }
    bool isDead() const { return cdata && cdata->status == CharacterData::Status::Death; }
    bool isAngry() const { return cdata && cdata->status == CharacterData::Status::Angry; }
    Quest* getQuest() const { return quest.get(); }
    Quest::State getQuestState() const { return quest ? quest->state : Quest::State::Unknown; }
    bool setQuestState(Quest::State s);
    bool hasActiveQuest() const { return quest && quest->state != Quest::State::Completed; }
    bool isAbleToTriggerQuest() const { return quest && quest->isTriggerable(); }
    bool isAbleToTeach() const { return type == Type::Teacher && !displayMessage.empty(); }

    // ---- the record of what the character remembers (CharacterInteraction.cpp)
    // The record under the guid: the run's for a temporary character, else the saved one; null
    // when there is none.
    CharacterDataPtr getData() const;
    // A record of status Unknown with the basic feeling under the guid; false when there is one.
    bool createData();
    void updateStatus(CharacterData::Status s);
    // The stored feeling; the basic feeling without a record.
    int getFeeling() const;
    void incrFeeling(int v);
    void decrFeeling(int v);

    // ---- anger, praise, fights and random events
    // Angry at the player: a fight, or peace one time in five; the seconds the use lasts.
    float triggerAngryRoutine();
    void praise();
    // The challenge line, then the fight.
    void prepareToFight();
    bool isAbleToTriggerEvent();
    bool attemptTriggerEvent(bool bForce);
    float triggerEvent();

    // ---- the interaction menu and its entries
    void showInteractPanel();
    void hideInteractPanel();
    void createInteractionActButton(int index, const std::string& textKey, const std::string& method, int param);
    void doHideAdvanceInteract();
    void didClickInteractButton();
    void doMonsterize();
    void doRequestHelp();
    void doBuyGoods();
    void doViewJob();
    void doDonate();
    void doChooseMaterial();
    void doLearn();
    void teach();
    void doAssault();
    void doSocialize();
    void doGiftGiving();
    void didInputDonate(MyPromptDialog* dlg, const std::string& text);
    void didInputGiftGiving(MyPromptDialog* dlg, const std::string& text);
    void didHideGoodsDlg(bool result);
    void didFinishCardGame(Const::CardGameResult result);
    // The menu's buttons, their column and the menu's texts, as laid out; the buttons of the
    // current menu in the order added.
    std::vector<eng::Ref<eng::GameObject>> actButtons;

    // ---- quests (CharacterQuests.cpp)
    void initRandomJobQuest(const QuestPtr& q);
    // The quest step of a use; -1 when a story or a quiz takes over.
    float triggerQuest();
    void completeQuest(bool bForce);
    // The completion of its quest (with its lines, when it has them) has finished.
    virtual void questDidCompleted();
    // Every question of its quiz was answered right: with a quest, it is completed, forced, 0.1 s
    // later.
    virtual void didAnswerAllQuestions();
    void askMonsterQuestions(int number, int category);
    // A quest changed its state (null: the character's own quest).
    virtual void questDidChangeState(Quest* targetQuest);
    void moveToNewPosition();
    void attemptMoveToNewPosition();
    // A dialog the character opened has closed; a story it spoke in has ended.
    virtual void dialogDidHide();
    virtual void didEndStory();
    void showDisplayMessage(MyUtils::MyCallback callback);

    // ---- death, bandits (CharacterDeath.cpp)
    // The death of the character: quest reset, treasure, notoriety, fade, tomb.
    void processDyingRoutine(bool bPlaySfx);
    // A dead character on a later visit: hidden, its objects settled at once, its tomb, maybe its ghost.
    void processDeathAtStart();
    // The scene removes the character by its object name.
    void die();
    // Boss characters decide at their start whether a bandit threatens.
    void setUpBandit();
    void createBandit();
    bool isUnlocked() const;
    static int getNotorietyByType(Type aType);

    ENG_MESSAGES(Character, eng::Component, ENG_MSG(doAdvanceInteract), ENG_MSG(doHideAdvanceInteract),
                 ENG_MSG(didClickInteractButton), ENG_MSG(doMonsterize), ENG_MSG(doRequestHelp), ENG_MSG(doBuyGoods),
                 ENG_MSG(doViewJob), ENG_MSG(doDonate), ENG_MSG(doChooseMaterial), ENG_MSG(doLearn),
                 ENG_MSG(doAssault), ENG_MSG(doSocialize), ENG_MSG(doGiftGiving))

    void visitRefs(const eng::RefVisitor& v) override;

private:
    SteerJudge judge_;
    eng::RoutineHandle zeroDirection_;
    eng::Vec2 rememberedFacing_;
    eng::Routine zeroDirectionLater();
    void steer();
};
