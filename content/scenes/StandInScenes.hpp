#pragma once
// Stand-ins for scenes whose own work comes later, registered under their real names so that the
// start-up, the scene changes and the ending can be walked now:
//  - "CreditScene", the credits: a title and a close button that leaves to the scene recorded
//    before the credits, or home when none was (to the title when the title opened them).
// The world maps "Map1Scene" .. "Map5Scene" are built the same way from their map files.
#include "game/scene/BaseScene.hpp"

class StandInCreditScene : public eng::ComponentT<StandInCreditScene, BaseScene> {
public:
    void doClose() { leave(); }
    void leave();
    ENG_MESSAGES(StandInCreditScene, BaseScene, ENG_MSG(doClose))
};
