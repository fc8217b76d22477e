#pragma once
// HomeScene: the player's house in the town stayed in. Arriving installs the monsters captured
// since the last visit, a new game makes the first monsters from the questionnaire's answers, the
// first visit plays the opening chapter and the tutorial (stash, cage, bed, exit), and the bed
// heals every monster and saves the game.
#include "game/scene/BaseScene.hpp"

class Chest;
class MyDialog;

class HomeScene : public eng::ComponentT<HomeScene, BaseScene> {
public:
    static inline HomeScene* Instance = nullptr;
    // Tutorial steps (the scene base's tutorialState).
    static constexpr int TUTORIAL_NONE = 0, TUTORIAL_STASH = 1, TUTORIAL_CAGE = 101, TUTORIAL_BED = 102,
                         TUTORIAL_EXIT = 201;
    static constexpr float SLEEP_DURATION = 4;

    // Scene data.
    eng::Ref<eng::GameObject> sleepMask, entrance, bed, cage, obstacle;
    eng::Ref<Chest> stash;

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;

    void releaseCapturedMonsters();
    bool generateInitialMonsters();
    bool triggerStory(bool bForce) override;
    void didFinishGainMonster() override;
    void didEndStory() override;
    void showTutorial(int state) override;
    void dialogWillHide(MyDialog* dlg) override;
    void showMonsterStandbyDialog();
    void doClickCage();
    void doClickBed();
    void doClickStash();
    void processSleep();
    void onOpenStash(Chest* chest) { (void)chest; }
    void testing_btn_func1() override;
    void testing_btn_func2() override;
    void testing_btn_func3() override;
    void testing1() override;
    void testing2() override;
    void testing3() override;

    // The first monsters from TempData.answerList (home and newbie world): one per answer at an even
    // position, its element from the answer before it; at home the monster numbered half the
    // answers is made super strong when none up to it has more than 3 stars. False when none was
    // added.
    static bool makeInitialMonsters(BaseScene& scene, bool bAtHome);
    // The 4-s sleep: the mask darkens, every monster is healed at two thirds, the mask lightens;
    // then atEnd.
    static void runSleep(BaseScene& scene, eng::GameObject* mask, MyUtils::MyCallback atEnd);

    ENG_MESSAGES(HomeScene, BaseScene, ENG_MSG(doClickCage), ENG_MSG(doClickBed), ENG_MSG(doClickStash))

private:
    // The saved game: to the server for a registered player (the way out stays closed until it
    // answers), else locally with the growl that it was not sent.
    void saveAfterSleep();
    // The way out is open again (also after a failed server save).
    void openExitAfterSave();
};
