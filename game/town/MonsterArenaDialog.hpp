#pragma once
// The monster arena: four level-10 monsters, drawn once and kept in the hand-over state until a
// fight is settled, fight until one is left. Stakes go on any of the four; the survivor's stake
// comes back three times over into the pot. The fight is a small real-time simulation in the
// dialog: each monster is a battle actor (MonsterSprite) in its spawn area that gains action points
// on a half-second period and then attacks, heals itself or throws a fireball at a random opponent;
// nothing of the battle scene is used.
#include <string>
#include <vector>

#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/town/BettingDialog.hpp"

class MonsterSprite;

class MonsterArenaDialog : public eng::ComponentT<MonsterArenaDialog, BettingDialog> {
public:
    static constexpr int TOTAL_MONSTERS = 4;
    static constexpr int DEFAULT_MONSTER_LEVEL = 10;
    static constexpr float HP_BAR_WIDTH = 100;
    static constexpr float PERIOD_CALL_INTERVAL = 0.5f;
    static constexpr float PREPARE_TIME = 3.0f;
    static constexpr float WIN_ODDS = 3.0f;
    static constexpr int PERFORM_ACTION_REQ_AP = 30;
    static constexpr int MANA_COST_FACTOR = 2;
    static constexpr int MAX_AP = 100;
    static constexpr float ENTRANCE_DISTANCE = 200;
    static constexpr float RESET_DELAY = 1.5f;

    // Parts of the template (the fighter template is the base's templateBlock, the effect layer
    // its displayPanel).
    std::vector<eng::Ref<eng::GameObject>> spawnAreas;
    eng::Ref<eng::GameObject> fireballTemplate;
    eng::Ref<eng::GameObject> fireballExplosion;
    eng::Ref<eng::GameObject> healAnimTemplate;

    float periodCallInterval = PERIOD_CALL_INTERVAL;
    float preareTime = PREPARE_TIME;
    // The four monsters of the coming fight: the hand-over state's own list.
    std::vector<MonsterPtr>* dataList = nullptr;
    std::vector<eng::Ref<MonsterSprite>> monsters;
    std::vector<eng::Ref<MonsterSprite>> waitingList;
    std::string orgBgmName;
    bool bFoughtBefore = false;

    void onCreate() override;
    void onStart() override;
    void detectKeyCode() override { MyDialog::detectKeyCode(); }
    using MyDialog::show;
    bool show() override;
    using MyDialog::doClose;
    void doClose() override;
    bool isEscapable() override { return BettingDialog::isEscapable(); }
    void visitRefs(const eng::RefVisitor& v) override;

    void doBet(int index);
    void doStart();
    // The sheet of the monster behind the pressed button: a fighter's, else a bet block's.
    void showMonsterInfo(eng::GameObject* btnObj);
    // Bound to the bet blocks' and fighters' info buttons: the pressed one is the selected object.
    void doShowMonsterInfo(int index);

    void reset();
    void resetMonsters();
    void startFight();
    void periodCall();
    void processActions();
    void processSmartAI(MonsterSprite* ms, MonsterSprite* target);
    void processAttack(MonsterSprite* ms, MonsterSprite* target);
    void checkDead(MonsterSprite* ms);
    void stopPeriodCall();
    void finish();
    void updateHpBar(MonsterSprite* ms);
    void showFlyingNumber(int n, MonsterSprite* ms);
    // The fighter object's centre in the world.
    static eng::Vec3 centreOf(const MonsterSprite* ms);

    ENG_MESSAGES(MonsterArenaDialog, BettingDialog, ENG_MSG(doBet), ENG_MSG(doStart), ENG_MSG(doShowMonsterInfo))

protected:
    int& rememberedBetValue() override;
    std::string tutorialKey() const override { return "MonsterArenaDialog_Tutorial"; }

private:
    void playHealAnim(MonsterSprite* ms);
    void playFireballAnim(MonsterSprite* ms, MonsterSprite* target);
    void afterSettle();
    eng::Routine processPeriods();
    eng::RoutineHandle periodRoutine;
};
