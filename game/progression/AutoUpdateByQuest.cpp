/*
 * Applies the reveal condition first and the disappear condition second, so when both hold the
 * object ends up inactive; without GameData its active flag is left as it was.
 */
#include "game/progression/AutoUpdateByQuest.hpp"

#include "game/core/GameData.hpp"

void AutoUpdateByQuest::onStart() {
    GameData* gd = GameData::Instance;
    if (!gd) return;
    if (!revealQuestId.empty()) {
        QuestPtr q = gd->getQuest(revealQuestId);
        if (!q) {
            gameObject().setActive(false);
            return;
        }
        gameObject().setActive(q->state >= revealQuestState);
    }
    if (!disappearQuestId.empty()) {
        QuestPtr q = gd->getQuest(disappearQuestId);
        if (q && q->state >= disappearQuestState) gameObject().setActive(false);
    }
}
