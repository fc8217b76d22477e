#pragma once
// A scene component that shows or hides its object by a quest's state when the scene starts: with
// a reveal quest the object is active exactly when that quest is recorded with a state at least
// revealQuestState (and nothing more happens when it is not recorded); then, when the disappear
// quest is recorded with a state at least disappearQuestState, the object is deactivated.
#include <string>

#include "engine/core/object.hpp"
#include "game/progression/Quest.hpp"

class AutoUpdateByQuest : public eng::ComponentT<AutoUpdateByQuest> {
public:
    // Set in the scene data.
    std::string revealQuestId;
    QuestState revealQuestState = QuestState::Completed;
    std::string disappearQuestId;
    QuestState disappearQuestState = QuestState::Completed;

    void onStart() override;
};
