// What the conversation player tells a character, in the plain form that keeps its contract until
// the characters' quest code brings the real one: the end of its part of a conversation changes
// nothing; the completion of its quest changes nothing more; a quiz answered in full completes its
// quest, forced, 0.1 s later.
#include "game/world/Character.hpp"

void Character::didEndStory() {}

void Character::questDidCompleted() {}

void Character::didAnswerAllQuestions() {
    if (!quest) return;
    QuestPtr q = quest;
    delayProcess(0.1f, [q] { q->complete(true, false); });
}
