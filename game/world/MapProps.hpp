#pragma once
// The placed objects of maps and mazes that are neither characters nor chests: signs and direction
// boards, doors and their keys, obstacles that block the way until their guards are gone or a quest
// allows, an altar that heals every monster once, the tomb of a killed villager (a paid
// resurrection), traps that start a fight, invisible triggers (a quest conversation, a solved quest,
// objects shown or hidden, a quest item, a story chapter) and quest objects that count towards a
// quest. Each keeps its one-shot state by its guid through its base.
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "game/core/Const.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/world/MapObject.hpp"

class Character;

class MapSign : public eng::ComponentT<MapSign, MapObject> {
public:
    float duration = 3.0f;  // seconds before the bubble hides; 0 or less: it stays
    std::string paramStr1, paramStr2;
    eng::RoutineHandle autoHideRoutine;

    bool interact() override;
    void onClickDialog() override;
    void _initVariables() override;
    // The bubble with the (localised, wrapped) message; false when there is nothing to show.
    virtual bool show();
    virtual void hide();

protected:
    // Not paused, valid and with a bubble (the board makes its own message).
    bool isAbleToShow() const;
};

class MapDirectionalBoard : public eng::ComponentT<MapDirectionalBoard, MapSign> {
public:
    std::string destination;  // a place-name key below "Map/"
    bool show() override;
};

class MapDoor : public eng::ComponentT<MapDoor, MapSimpleObject> {
public:
    std::string pairKeyGuid;
    std::string getRevealSoundEffectName() const override { return "metal_door_appear_sound"; }
    void onCreate() override;
    void onStart() override;
    bool interact() override;
    // The key is with the player this run, or it was picked and saved in an earlier one.
    bool hasKey() const;
};

class MapKey : public eng::ComponentT<MapKey, MapSimpleObject> {
public:
    eng::Ref<eng::GameObject> shadow;
    int style = 2;
    float shadowOpacity = 1;

    std::string getRevealSoundEffectName() const override { return "key_drop_sound"; }
    void onCreate() override;
    void onStart() override;
    bool interact() override;
    void fadeOutAndHide() override;
    // "quest_item_key" + style of "item_icon_atlas".
    const eng::Sprite* getSprite() const;
    void visitRefs(const eng::RefVisitor& v) override {
        MapSimpleObject::visitRefs(v);
        v(shadow);
    }
};

class MapObstacle : public eng::ComponentT<MapObstacle, MapObject> {
public:
    // Seconds after the start before the guards and quests are looked at.
    static constexpr float CHECK_DELAY = 0.5f;
    std::string onDestroySoundEffectName = "destroy_object_sound";
    bool bAutoDestroy = false;
    std::vector<eng::Ref<eng::GameObject>> connectedObjArray;
    std::string autoDestroyMsg;
    bool bAppearByQuest = false;
    std::string revealQuestId;
    Quest::State revealQuestState = Quest::State::Completed;
    std::string disappearQuestId;
    Quest::State disappearQuestState = Quest::State::Completed;

    void onStart() override;
    bool interact() override;
    void onDestroy() override;
    // The guards still standing: present, active and not a dying or dead villager.
    int countStandingGuards() const;
    void checkGuardsAndQuests();
    void visitRefs(const eng::RefVisitor& v) override {
        MapObject::visitRefs(v);
        for (auto& r : connectedObjArray) v(r);
    }
};

class MapAltar : public eng::ComponentT<MapAltar, MapObject> {
public:
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::SpriteAnimator> animator;

    void onCreate() override;
    void onStart() override;
    bool interact() override;
    void showUsedLook();
    void visitRefs(const eng::RefVisitor& v) override {
        MapObject::visitRefs(v);
        v(sr);
        v(animator);
    }
};

class MapTomb : public eng::ComponentT<MapTomb, MapObject> {
public:
    static constexpr int RESURRECT_COST_BASE = 3000;
    std::string npcObjName, npcName, npcGuid;
    int npcLevel = 0;

    bool interact() override;
    int getCost() const { return npcLevel * RESURRECT_COST_BASE + RESURRECT_COST_BASE; }
    void confirmedResurrect();
    float playResurrectAnim(bool bPlaySFX);
    void fadeOut(float duration, MyUtils::MyCallback callback);
    void fadeOutAndDestroy(float duration, MyUtils::MyCallback callback);
    void disableCollision() override;
    // The developer hook: the effect alone.
    void testing() { playResurrectAnim(true); }
};

class MapTrap : public eng::ComponentT<MapTrap, MapObject> {
public:
    int level = 0, number = 0;
    bool bEpic = false;
    MonsterType monsterType = MonsterType::Unknown;
    std::string reqQuestId;

    void onStart() override;
    void onVolumeEnter(eng::BoxVolume& other) override;
    bool interact() override;
    void trigger();
    virtual void fight();
};

class MapTrigger : public eng::ComponentT<MapTrigger, MapSimpleObject> {
public:
    // Seconds after a run that did not finish before the trigger listens again.
    static constexpr float REARM_DELAY = 10.0f;
    bool bTriggerCharQuest = false;
    std::string targetCharName, targetCharName2;
    bool bTriggerSolveQuest = false;
    std::string solveQuestId;
    std::string failedMsg;
    int killEnemyNumber = 0;
    eng::Ref<eng::GameObject> hideObject, revealObject;
    bool bTriggerStory = false;
    Const::StoryChapter storyChapter = Const::StoryChapter::Unknown;
    bool bUpdateObjects = false;
    std::vector<eng::Ref<eng::GameObject>> connectedObjects;
    bool bRevealObject = true;
    bool bNotify = true;
    bool bGetItem = false;
    std::string itemSprite;
    std::string displayMessage;
    bool bProcessed = false;

    std::string getRevealSoundEffectName() const override { return {}; }
    void onStart() override;
    void onVolumeEnter(eng::BoxVolume& other) override;
    bool interact() override;
    bool trigger();
    virtual bool process(bool bBeginning);
    void storyDidEnd();
    void playerSpeakSomething();
    void visitRefs(const eng::RefVisitor& v) override {
        MapSimpleObject::visitRefs(v);
        v(hideObject);
        v(revealObject);
        for (auto& r : connectedObjects) v(r);
    }

private:
    bool anyPurpose() const { return bTriggerCharQuest || bTriggerSolveQuest || bTriggerStory || bUpdateObjects || bGetItem; }
    bool processCharQuest();
    bool processSolveQuest();
    void processUpdateObjects(bool bStarting);
};

class QuestObject : public eng::ComponentT<QuestObject, MapObject> {
public:
    std::string questId;
    bool bHaveItem = false;
    std::string displaySpriteName;
    bool bIncrProgress = false;
    QuestPtr quest;

    void onStart() override;
    bool interact() override;
    eng::Vec2 getSize() override { return {0, 0}; }
    void updateQuestId(const std::string& id);
    std::string getQuestItemSpriteName() const;
    void playerSpeakSomething();
    void didEndSpeak();
    // Pauses the scene; the quest's solved lines when it is solved and has them, else msg, else
    // the scene resumes at once; the end announces a solved quest and resumes.
    static void speakForQuest(BaseScene& s, const QuestPtr& q, const std::string& msg);
};

// Whether a collider belongs to the player's movement controller.
bool isPlayerCollider(const eng::BoxVolume& other);
