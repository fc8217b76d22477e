#pragma once
// MonsterSprite: the battle actor, the scene component that stands for one monster on the board
// (and shows a monster on the details screen, where it has no battle scene and skips every battle
// call). It keeps what belongs to the monster only while it fights: side, turn flags, command,
// steps, status effects, damage taken per attacker and the values effects raise or lower; it walks
// the board and shows itself (scale, facing, fades, blink, shake, symbols, health bar, sounds).
//
// The display can be switched off for the whole process (setDisplayEnabled(false): the simulator,
// headless battles): colours, fades, flash, blink, symbols, bar, label and sounds then do nothing,
// but every operation keeps its returned seconds and callbacks, and what gameplay reads (facing,
// scale, size, positions, moves and shakes) is unchanged.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/battle/BattlefieldObject.hpp"
#include "game/core/Const.hpp"
#include "engine/codec/ordered_map.hpp"
#include "game/combat/MonsterSpriteRef.hpp"
#include "game/model/Effect.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/util/MyUtilsCore.hpp"

class Monster;
class Magic;
class Skill;
class Effect;
class MyGrid;
class BattleBoard;
class MonsterSprite;


class MonsterSprite : public eng::ComponentT<MonsterSprite, AttackableObject> {
public:
    enum class Action : int { Unknown = 0, Rest, Attack, Defend, Skill, Magic, Capture, Talent };
    using MyCallbackWithMonsterSprite = std::function<void(MonsterSprite*)>;

    static constexpr bool ENABLE_DRAGGING_ARROW = true;
    static constexpr float SIZE_NORMAL_SCALE = 0.75f;
    static constexpr float SIZE_NORMAL_SCALE_MOBILE = 0.7f;
    static constexpr float SIZE_BABY_SCALE_FACTOR = 0.5f;
    static constexpr float SIZE_BOSS_SCALE_FACTOR = 2.5f;
    static constexpr float TOTAL_EXP_SHARE_FACTOR = 0.3f;
    static constexpr float NONUSED_EXP_SHARE_FACTOR = 0.5f;
    static constexpr float SOUND_EFFECT_OFFSET = 0.3f;
    static constexpr float DEFEND_DMG_FACTOR = 0.5f;
    static constexpr int DEFAULT_ACTION_AP_COST = 10;
    static constexpr float ELEMENTAL_AFFECT_FACTOR = 0.8f;
    static constexpr float EPIC_MONSTER_OFFSET_Y = 1.3f;
    static constexpr float EPIC_MONSTER_SIZE_OFFSET_Y = 1.0f;
    static constexpr int BACKSTAB_INCR_CRITICAL_RATE = 300;
    static constexpr int PROTECTOR_MAX_DISTANCE = 3;
    static constexpr float ALLY_HELP_ATTACK_DELAY = 0.15f;
    static constexpr float ALLY_DMG_FACTOR = 0.1f;
    static constexpr int MOVE_AI_SEARCH_MAX_STEPS = 8;
    static constexpr int MOVE_AI_SEARCH_MAX_STEPS_HATE = 12;
    static constexpr int GENERAL_PROCESS_SKILL_CHANCE = 30;
    static constexpr float MOVE_DURATION = 0.2f;
    static constexpr float MOVE_BACK_DELAY = 0.18f;
    static constexpr float ACTION_ATTACK_DURATION = 0.2f;
    static constexpr float ACTION_DEFEND_DURATION = 0.4f;
    static constexpr float ACTION_CAST_MAGIC_DURATION = 0.3f;
    static constexpr float ACTION_MAGIC_SKILL_DURATION = 0.7f;

    static constexpr eng::Color ACTIVE_COLOR_ENEMY = eng::Color::fromBytes(255, 102, 0);
    static constexpr eng::Color ACTIVE_COLOR_PLAYER = eng::Color::fromBytes(76, 188, 255);
    static constexpr eng::Color TOMB_BAR_COLOR = eng::Color::fromBytes(146, 0, 245);
    static constexpr eng::Color BLINK_COLOR = eng::Color::fromBytes(100, 100, 255);

    // ---- fields
    MonsterPtr dataobj;                   // shared with the saved state for a player's monster
    std::map<MonsterPtr, int> hurtDic;    // damage received per attacking monster record
    MonsterSpriteRef summoner;
    std::vector<std::shared_ptr<Effect>> effectList;
    int steps = 0;
    int extraSteps = 0;
    Action action = Action::Unknown;
    Action tmpAction = Action::Unknown;
    SkillPtr selectedSkill;
    MagicPtr selectedMagic;
    eng::Ref<BattlefieldObject> targetObj;
    std::vector<MyGrid*> tmpOccupiedGrids;
    bool bTmpStopAttack = false;
    float tmpResurrectHpPercent = 0;
    int tmpSearchCount = 0;
    eng::Color displayColor = eng::Color::white();
    float opacity = 1;
    eng::Vec2 initialPos;
    eng::Vec3 orgSpriteScale{1, 1, 1};
    eng::Vec3 orgShadowScale{1, 1, 1};
    eng::RoutineHandle moveByPathRoutine;
    eng::RoutineHandle blinkRoutine;
    bool bEnemy = false;
    bool bActive = false;
    bool bSummoned = false;
    bool bFake = false;
    bool bDead = false;
    bool bWillDead = false;
    bool bWillRemove = false;
    bool bDefend = false;
    bool bDisappear = false;
    bool bRevertDir = false;
    bool bResurrecting = false;
    bool bEverDead = false;
    bool bMoving = false;

    // Template parts; each may be missing.
    eng::Ref<eng::SpriteRenderer> tomb;
    eng::Ref<eng::SpriteRenderer> iconSummoned;
    eng::Ref<eng::SpriteRenderer> iconEnemy;
    eng::Ref<eng::SpriteRenderer> shadow;
    eng::Ref<eng::Transform> effectLayer;
    eng::Ref<eng::GameObject> shieldAnim;
    eng::Ref<eng::GameObject> activeSymbol;
    eng::Ref<eng::GameObject> enemySymbol;
    eng::Ref<eng::GameObject> targetSign;
    eng::Ref<eng::GameObject> lblName;
    eng::Ref<eng::GameObject> templateBloodSpray;
    eng::Ref<eng::GameObject> templateBloodSprayLarge;

    MonsterSprite() : ComponentT(Kind::Monster) {}
    MonsterSprite(const MonsterSprite& o);
    ~MonsterSprite() override;

    // Whether actors show themselves (see the file comment); on by default.
    static void setDisplayEnabled(bool on);
    static bool isDisplayEnabled();

    // ---- creation and set-up
    static void createInstance(MonsterType type, int level, const eng::GameObject* tmpl,
                               MyCallbackWithMonsterSprite callback);
    // With a template the actor is made and handed over at once; without one the template
    // "MonsterSprite" is loaded first. A shared monster released meanwhile gets no actor.
    static void createInstance(MonsterPtr aData, const eng::GameObject* tmpl, MyCallbackWithMonsterSprite callback);
    // createInstance from a template for an actor its caller puts into parent at once: made there
    // straight away when that ends alike (parent and the character layer init moves a new actor
    // into stand at the scene's origin, live and active in the active scene), otherwise made as
    // createInstance makes it, for the caller to move.
    static MonsterSprite* createInstanceIn(MonsterPtr aData, const eng::GameObject& tmpl, eng::Transform& parent);
    void init(MonsterPtr monster);
    void prepareForBattle();
    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;
    std::string ToString() const override;

    // The scene object's name and whether it is active in the scene (false for an actor not
    // placed on an object).
    virtual std::string getObjectName() const;
    virtual bool isActiveInScene() const;

    // ---- per round
    void resetForNextRound();
    void checkEffects();
    void checkSkills(SkillWorkingMode mode, MonsterSprite* target);
    void resetSteps();
    void onActionDone() { bActive = false; }
    virtual void didFinishAction() {}

    // ---- regeneration
    int getActualRegenHp() const;
    int getActualRegenMp() const;
    // HP gained (capped at max HP), shown as a flying text and the bar; nothing for an actor that
    // is not alive.
    int increaseHp(int val);
    int increaseMp(int val);
    void showFlyingRestoredHp(int val);
    void showFlyingRestoredMp(int val);
    void playReviveEffect(float duration, bool bPlaySFX);
    void playRechargeEffect(float duration, bool bPlaySFX);

    // ---- values under effects
    int getMaxEffectValue(Effect::Type type) const;
    Effect* getEffect(Effect::Type type) const;
    bool hasEffect(Effect::Type type) const { return getEffect(type) != nullptr; }
    int getActualCriticalChance(const MonsterSprite* target = nullptr) const;
    int getActualDodgeChance(const MonsterSprite* attacker = nullptr) const;
    int getActualPhysicalResist() const;
    int getActualMagicalResist() const;
    int getActualRegenAp() const;
    eng::OrderedMap<Const::Element, int> getElementDic() const;
    // One element's points as getElementDic gives them; 0 for an element the monster lacks.
    int getElementPts(Const::Element el) const;
    float getActualDamageFactor(float factor, const MonsterSprite* target = nullptr) const;
    std::string getDamageString() const;
    int getExtraMagicPower(const Magic& magic) const;
    virtual float getExtraMagicPowerFactor(const Magic& magic) const;
    int getActualAbsorbHp() const;
    int getActualAbsorbMp() const;
    int getActualStunChance() const;

    // ---- queries
    virtual bool isEpic() const;
    bool isBaby() const;
    virtual bool isAlive() const;
    bool isDead() const { return !isAlive(); }
    bool isVisible() const override;
    bool isAttackable() const override;
    bool isActionable(bool bIgnoreActive, bool bIgnoreFake) const;
    bool isHostile(const MonsterSprite* other) const;
    bool isFriend(const MonsterSprite* other) const;
    virtual bool isChaos() const;
    bool isHate() const;
    bool isSilent() const;
    MonsterSprite* getHateMonster() const;
    bool isPossibleCastMagic(MagicKind magicKind) const;
    bool isAbleToPerformTalent() const;
    bool isBelongToPlayer() const { return !bEnemy && !bFake && !bSummoned; }
    bool isDangerous() const;
    bool isTough() const;
    bool isMighty() const;
    bool isAgile() const;
    bool isSmart() const;
    bool isLucky() const;
    int getNearbyEnemies();
    bool isNearbyEnemy();
    bool isNearbyAttackableEnemy();
    bool isNearbyTomb();
    bool isNearbyObstacle();
    bool isNearby(const BattlefieldObject* obj);
    bool isNearbyAttackable(const BattlefieldObject* obj);
    virtual MyGrid* getCurrGrid() const;
    int getHp() const override;
    int getMaxHp() const override;
    std::string getName() const override;

    void log(std::string_view str) const;
    void logWarning(std::string_view str) const;
    void logError(std::string_view str) const;

    // ---- pointer input
    void didMouseDown(int buttonIdx) override;
    void didMouseMove() override;
    void didMouseUp(int buttonIdx) override;
    void didClick() override;
    void didRightClick() override;
    void didLongPressed() override;

    // ---- movement on the board
    std::vector<MyGrid*> searchNextMovableGrid(MyGrid* beginGrid, const std::vector<MyGrid*>& path, int maxSteps,
                                               bool bSimulate);
    std::vector<MyGrid*> findPath(MyGrid* targetGrid) const;
    // Starts the walk; the cells that will be walked (0 and no walk for no cell, the own cell or
    // a cell another object occupies).
    int moveToGrid(MyGrid* targetGrid, MyUtils::MyCallback callback = {});
    eng::Routine _moveByPath(std::vector<MyGrid*> path, MyUtils::MyCallback callback);
    bool setOccuipedGrids(MyGrid* g);
    void clearOccupiedGrids();
    std::vector<MyGrid*> getBrotherGrids(const MyGrid* g) const;
    std::vector<MyGrid*> getBrotherGrids() const { return getBrotherGrids(getCurrGrid()); }
    int getDistanceBetween(const MonsterSprite* another) const;
    virtual MyGrid* getFrontGrid() const;
    virtual std::vector<MyGrid*> getFrontAllGrids() const;
    virtual std::vector<MyGrid*> getFrontLineGrids() const;
    float moveTo(eng::Vec2 pos, MyUtils::MyCallback callback, float duration, eng::Ease ease = eng::Ease::Linear,
                 bool bSkipChangeDirection = false);
    float moveTo(const BattlefieldObject* target, MyUtils::MyCallback callback, float duration,
                 eng::Ease ease = eng::Ease::Linear);
    void jumpTo(eng::Vec2 endPos, float power, float duration, MyUtils::MyCallback callback = {}) override;
    void jumpTo(eng::Vec2 endPos, float power, float duration, MyUtils::MyCallback callback, bool bSkipChangeDirection);
    void moveBack(float duration = 0.1f);
    // Knock-away to a random free cell within range; an epic monster stays where it stands.
    void moveToEmptyPosition(int range);
    // The pick-up on the cell the walk ended on acts on the actor; the seconds to wait (0 without).
    float checkCurrentGrid();

    // ---- display
    static float getNormalScale();
    float getDisplayScale() const;
    void setScale(float scale);
    eng::Vec2 getSpriteActualSize() const;
    eng::Vec2 getSize() const override;
    void setPosition(eng::Vec2 pos);
    void restorePosition();
    eng::Vec2 getCenterPosition() const;
    eng::Vec2 getFlyingTextPos() const override;
    eng::Vec2 getAttackPos(const BattlefieldObject* target, float gap) const;
    void setOpacity(float value);
    void restoreMaterial();
    virtual void fadeTo(float toOpacity, float duration, MyUtils::MyCallback callback = {});
    using AttackableObject::fadeIn;
    using AttackableObject::fadeOut;
    virtual void fadeIn(float duration, MyUtils::MyCallback callback);
    virtual void fadeOut(float duration, MyUtils::MyCallback callback);
    void fadeIn(float duration) override { fadeIn(duration, MyUtils::MyCallback{}); }
    void flash(float delay);
    virtual void blink();
    void stopBlink();
    float shake(float power, MyUtils::MyCallback callback, float duration);
    void changeDirection();
    void autoChangeDirection(eng::Vec2 pos);
    void faceObject(const BattlefieldObject* obj);
    void showActiveSymbol();
    void hideActiveSymbol();
    virtual void showTargetSign();
    virtual void hideTargetSign();
    void showSummonedIcon();
    using AttackableObject::showHealthBar;
    void showHealthBar(float duration, bool bFade) override;
    void updateDisplay();
    float playAuraEffect(int index);
    void setSortingOrder(int z) override;
    int getSortingOrder() const override;
    int getAnimSortingOrder() const { return getSortingOrder() + 1; }
    void playSoundEffect(const std::string& name, bool bOffset);
    void removeSelf(float delay = 0.1f);

    // ---- base slots
    void clearExtraDisplay() override;
    // Absolute damage (later work, neutral here).
    int hurt(int points, MonsterSprite* attacker) override;

    // ---- status effects start and end on the actor (called by the effect itself): the state an
    // effect changes here (extra steps, hiding, the death mark's end) and the look that goes with it.
    void onEffectAffected(const Effect& e);
    void onEffectUnaffected(const Effect& e);

    // ---- attack, effects, death, behaviour, actions and presentation. What of the presentation
    // is still to come is neutral: it logs that it is not there yet and returns its seconds.
    // Attack and damage.
    float moveToAttack(BattlefieldObject* target, float dmgFactor, bool bSupport);
    void attack(BattlefieldObject* target, float dmgFactor, MyUtils::MyCallback callback);
    MonsterSprite* getProtector();
    int decideActualDamage(float factor, MonsterSprite* target);
    float compareElement(const MonsterSprite* defender) const;
    static float compareElement(const eng::OrderedMap<Const::Element, int>& attacker,
                                const eng::OrderedMap<Const::Element, int>& defender);
    virtual int hurt(int physicalDmg, int magicalDmg, MonsterSprite* attacker);
    static int calculatePhysicalDamage(const MonsterSprite* target, int dmg);
    static int calculateMagicalDamage(const MonsterSprite* target, int dmg);
    void checkLossHp();
    void saveHurtDic(MonsterSprite* attacker, int dmg);
    void showFlyingDodged();
    void showFlyingBackstab();
    void showFlyingCriticalHit();
    void showFlyingCounter();
    void playBloodSprayAnim(bool bLarge);
    float playShieldAnim(bool bFade, float duration);
    void playMagicShieldEffect(bool bPlaySFX);
    // Effects, capture, death and experience.
    std::shared_ptr<Effect> affectEffect(Effect::Type type, int rounds, int value1, int value2, int value3,
                                         MonsterSprite* caster, bool bPlaySFX);
    std::shared_ptr<Effect> addEffect(Effect::Type type, int rounds, int value1, int value2, int value3);
    void removeEffect(const std::shared_ptr<Effect>& effect);
    void removeEffect(Effect::Type type);
    void removeAllEffects();
    void invisible(int rounds);
    virtual void disappear();
    virtual void appear();
    void attemptCapture(MonsterSprite* target, MyUtils::MyCallback callback);
    bool decideCapture(float luckFactor);
    // The capture chance in percent at an HP share (whole percent) and a luck factor.
    static int getCaptureChance(int hpPercent, float luckFactor);
    void playCaptureAnim();
    void setAsCaptured();
    // Frees every cell that still holds this actor (an epic's whole footprint).
    void freeOccupiedCells();
    void checkDeadRoutine(MonsterSprite* killer);
    virtual void processDeadRoutine(MonsterSprite* killer);
    void onDead();
    void onTombDestroyed();
    virtual void onDeathMarkGone(MonsterSprite* killer);
    float resurrectMe(float hpShare, float delay);
    void playRiseFromGroundAnimation(float duration);
    void showTomb(float duration = 0.3f);
    void hideTomb(float duration = 0.5f);
    static std::string deathSoundName(MonsterCreatureCategory c);
    void playDeathSFX();
    bool isAbleToGainExp() const;
    virtual int increaseExp(int amount);
    bool checkLevelUp();
    virtual void levelUp(bool bPlaySFX);
    static int shareExp(const std::vector<MonsterSprite*>& list, int total);
    void showFlyingExpByRecord();
    // Computer-controlled behaviour: the choice of action, target, skill and magic for a monster
    // without a player's command (processAI always leaves a payable action, at worst Rest), and
    // the walk before it (processMoveAI returns the walking time).
    void processAI();
    void processOffensiveAI();
    void processGeneralAI();
    void processAIByPref();
    bool processDangerousAI();
    bool processSkillAI();
    bool processMagicAI(MagicKind magicKind);
    void processAttackAI();
    bool processSkillAIByPref();
    bool processMagicAIByPref();
    void processDefensiveAI();
    float processMoveAI();
    // Action execution. checkCondition: false when confusion takes the turn, with the seconds to
    // wait; startAction performs the chosen action (choosing one first when none is) and ends
    // after a closing 0.03 s wait; what fails spends nothing.
    eng::Routine startAction();
    bool checkCondition(float& retDuration);
    // The attacker's friends next to the target that can still help, and their support strikes,
    // each 0.15 s after the last (the total delay is returned). Ally and target are held weakly:
    // a help whose ally or target has gone does nothing; one whose attacker has gone still runs.
    std::vector<MonsterSprite*> getTargetNearbyAllies(BattlefieldObject* target);
    float makeAlliesHelpAttack(BattlefieldObject* target, const std::vector<MonsterSprite*>& allyList,
                               float dmgFactor);
    // Moves the battle camera toward the actor, or toward the midpoint with another when given.
    void moveCamera(const BattlefieldObject* another);
    // One rage point for an action of one of the player's own monsters.
    void incrRagePoints();
    float performTalent(bool bForce);
    int getActionReqAp(Action act) const;
    int getSkillMinApCost() const;
    int getMagicMinMpCost() const;
    // Overlay signs fading in to 0.7 over duration and out in its last 0.2 s; one object each,
    // reused. Returns duration.
    float playProtectingEffect(float duration);
    float playWebAnim(float duration);
    // Presentation played on the actor (MonsterSpritePresentation.cpp). Each returns at once the
    // seconds its caller waits, whatever the load takes; with the display off nothing is made
    // and the seconds stay the same. Effects stand on the actor's effect layer under their
    // template's name, in front of the battlefield (order 30,000), and mirror with the actor.
    static constexpr int EFFECT_SORTING_ORDER = 30000;
    // The template of a single animation: "Anim/" + name (the suffix every one of them shares is
    // empty).
    static std::string animTemplateName(std::string_view name);
    void playAnimation(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale, const std::string& folder,
                       std::function<void(eng::GameObject*)> callback);
    void playEffectsPack(const std::string& name, std::function<void(eng::GameObject*)> callback);
    void playEffectsPack(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale,
                         std::function<void(eng::GameObject*)> callback);
    void playCartoonFlash(const std::string& name, std::function<void(eng::GameObject*)> callback);
    void playCartoonFlash(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale,
                          std::function<void(eng::GameObject*)> callback);
    void playCartoonExplosion(const std::string& name, eng::Vec2 localPos, eng::Vec2 scale,
                              std::function<void(eng::GameObject*)> callback);
    float playParticleEffect(const std::string& name, eng::Vec2 localPos, float duration, const std::string& sound,
                             bool bSetSortingOrder, bool bAutoDestroy);
    void removeStatus(const std::string& name);
    void removeAnimation(const std::string& name);
    void clearAnimation();
    void playMagicSFX(const std::string& name);
    bool isFlipHorizontal() const;
    void updateObjectDisplayByDirection(eng::GameObject* obj) const;
    void hideShieldAnim();
    // "Effects Pack" members.
    void playBlast(float duration, bool bPlaySFX);
    void playBleedingEffect(float duration, bool bPlaySFX);
    void playLeechEffect(float duration, bool bPlaySFX);
    float playConfusionEffect(bool bPlaySFX);
    float playHealEffect(bool bPlaySFX);
    float playRejuventationEffect(bool bPlaySFX);
    float playDispelEffect(bool bPlaySFX);
    virtual float playSpeedUpEffect();
    float playSpeedDownEffect();
    float playAttackUpEffect();
    float playAttackDownEffect();
    float playArmorUpEffect();
    float playArmorDownEffect();
    void playMagicProtectionEffect(float duration, bool bPlaySFX);
    float playSilentEffect();
    void playBerserkEffect();
    void playRockAttackEffect();
    void playFireColumnEffect();
    void playWindAttackEffect();
    void playFrozenEffect();
    void playFrozenDisappearEffect();
    void removeFrozenEffect();
    void playIcicleEffect(float duration, bool bPlaySFX);
    void playDevourSoulEffect(float duration, bool bPlaySFX);
    // "Cartoon Flash" members (the revive, recharge and magic shield flashes are above).
    float playParalyzeMagicAnim(bool bPlaySFX);
    // Single animations.
    void playCastMagicAnim(bool bPlaySFX);
    void playMagicEffect1Anim(bool bPlaySFX);
    void playLightningSparkAnimation(bool bPlaySFX);
    void playClawAttackEffect(bool bPlaySFX);
    void playFearEffect(float duration, bool bPlaySFX);
    void playSprayAuraAnimation(eng::Color color);
    void playSmokeAnim(bool bPlaySFX);
    // Particle members; the status markers exist once per actor.
    virtual float playParalyzedStatus();
    virtual void removeParalyzedStatus();
    virtual float playStunnedStatus();
    virtual void removeStunnedStatus();
    virtual float playChaosStatus();
    virtual void removeChaosStatus();
    virtual float playHateStatus();
    virtual void removeHateStatus();
    float playEnergyLostEffect();
    float playFuriousStareEffect();
    float playDarkBeetlesEffect();
    float playSwordWhirlEffect();
    float playSwordSlashEffect();
    float playCriticalUpEffect();
    float playPoisonedEffect();
    float playAngerEffect();
    float playBloodlustEffect();
    float playResistEffect();
    float playWeakenEffect(bool bPlaySFX);
    float playDodgeDownEffect(bool bPlaySFX);
    float playMagicHitAnim(bool bPlaySFX);
    float playNegativeMagicAnim(bool bPlaySFX);
    float playConfusionMagicAnim(bool bPlaySFX);
    float playChaosEffect(bool bPlaySFX);
    float playPositiveMagicAnim(bool bPlaySFX);
    float playLossApEffect();
    float playEnhanceElementEffect(Const::Element element, bool bPlaySFX);
    float playResurrectAnim(bool bPlaySFX);
    // The wings rising from the actor as the scene's floating sprite; 3.
    float playAngelWingsEffect();
    // Developer markers at the actor's position, centre, top and head (kept until removed).
    void testing_createAllPositionPoints();

    // The board of the battle, or none outside battle.
    BattleBoard* board() const;

private:
    // init's set-up once the actor stands where it goes.
    void initInPlace();
    eng::Routine _processBlink(float interval);
    void notBuiltYet(const char* what) const;
    static bool displayEnabled_;
};

template <>
struct EnumTable<MonsterSprite::Action> {
    using A = MonsterSprite::Action;
    static constexpr EnumEntry<A> entries[] = {{A::Unknown, "Unknown"}, {A::Rest, "Rest"},       {A::Attack, "Attack"},
                                               {A::Defend, "Defend"},   {A::Skill, "Skill"},     {A::Magic, "Magic"},
                                               {A::Capture, "Capture"}, {A::Talent, "Talent"}};
};
