#pragma once
// Stand-ins for scenes whose own work comes later, registered under their real names so that the
// start-up, the scene changes and the ending can be walked now:
//  - "MainScene", the title: the game's name, a play button that goes home and a "User" button that
//    opens the login dialog (its account and language dialogs are the real ones);
//  - "CreditScene", the credits: a title and a close button that leaves to the scene recorded
//    before the credits, or home when none was (to the title when the title opened them).
// The world maps "Map1Scene" .. "Map5Scene" are built the same way from their map files.
#include "game/frontend/PendingTitleScene.hpp"
#include "game/scene/BaseScene.hpp"

class StandInTitleScene : public eng::ComponentT<StandInTitleScene, MainScene> {};

class StandInCreditScene : public eng::ComponentT<StandInCreditScene, BaseScene> {
public:
    void doClose() { leave(); }
    void leave();
    ENG_MESSAGES(StandInCreditScene, BaseScene, ENG_MSG(doClose))
};
