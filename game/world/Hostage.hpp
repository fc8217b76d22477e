#pragma once
// Hostage: a captive who waits on a map while its quest is recorded. Using it rescues it once for
// good (its triggered flag is saved), counts towards its quest and sends it on its way.
#include "game/world/Character.hpp"

class Hostage : public eng::ComponentT<Hostage, Character> {
public:
    // Being rescued: no longer counts as near the player.
    bool bLeaving = false;

    void onCreate() override;
    void onStart() override;
    bool isPlayerNearby() const override;
    bool interact() override;
    void initQuest() override {}

    void rescue();
    // The saved quest of questId when the hostage has one.
    QuestPtr getTargetQuest() const;
    // The player's words after a rescue, as a story; false without a target quest.
    bool playerSpeakSomething();
    void didEndSpeak();
};
