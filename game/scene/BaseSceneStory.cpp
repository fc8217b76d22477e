// The game scene's story entries, full-screen processors, progress bar, tutorial step, growls and
// waiting blocks, the arrival quest checks and the world-event announcements.
#include <memory>

#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/progression/Quest.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/CardGameProcessor.hpp"
#include "game/screens/GainMonsterProcessor.hpp"
#include "game/screens/HatchEggProcessor.hpp"
#include "game/util/MyProgressBar.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/world/Player.hpp"

namespace {

// The component P of a new stretched instance, kept in field; a template without one is a broken
// build: its instance goes and the field stays empty, so the next call loads again.
template <class P>
void keepProcessor(eng::GameObject* g, eng::Ref<P>& field, const std::string& name) {
    // With no instance the field keeps what it had; only a component that was found is stored.
    if (!g) return;
    P* p = g->get<P>();
    if (!p) {
        BaseScene::logWarning("the template has no processor! name: " + name);
        eng::destroy(g);
        return;
    }
    field = p;
}

// The processors' templates lie in no folder of their own.
constexpr std::string_view kNoFolder{};

// A term with no translation comes back as the term itself, so the player sees the key rather than
// nothing.
std::string localised(const std::string& term, const TextArgs& args = {}) {
    return MyUtils::getString(term, args).value_or(term);
}

}  // namespace

void BaseScene::visitStoryRefs(const eng::RefVisitor& v) {
    v(storyProcessor);
    v(gainMonsterProcessor);
    v(hatchEggProcessor);
    v(cardGameProcessor);
    v(progressBar);
}

eng::GameObject* BaseScene::instantiateStretched(const eng::GameObject& proto) {
    eng::GameObject* g = eng::instantiate(proto, UICanvas.get(), false);
    MyUtils::setRTLeftRightBottomTop(g, 0, 0, 0, 0);
    return g;
}

// ---------------------------------------------------------------- processors

void BaseScene::showCardGameProcessor(Character* targetChar) {
    // The opponent may be destroyed while the template loads. The weak reference then reads as
    // null, just as it does when the caller named nobody, so hadTarget records which case it is: a
    // lost opponent stops the game from opening, while a call without one goes on to
    // show(nullptr).
    eng::Ref<Character> target = targetChar;
    const bool hadTarget = targetChar != nullptr;
    // withPopup gets a test for a processor already kept, a step that builds one from the
    // template, and the step that uses it. The last checks the field again because keepProcessor
    // leaves it empty when the template lacks the component.
    withPopup(
        "CardGameProcessor", [this] { return bool(cardGameProcessor); },
        [this](const eng::GameObject& proto) {
            keepProcessor(instantiateStretched(proto), cardGameProcessor, "CardGameProcessor");
        },
        [this, target, hadTarget] {
            if (!cardGameProcessor) return;
            if (hadTarget && !target) {
                logWarning("the opponent is gone!");
                return;
            }
            cardGameProcessor->show(target.get());
        },
        kNoFolder);
}

void BaseScene::showGainedMonsters() {
    withPopup(
        "GainMonsterProcessor", [this] { return bool(gainMonsterProcessor); },
        [this](const eng::GameObject& proto) {
            keepProcessor(instantiateStretched(proto), gainMonsterProcessor, "GainMonsterProcessor");
        },
        [this] {
            if (!gainMonsterProcessor) return;
            // The processor keeps this callback beyond the call, so it holds a reference that
            // tests false once the scene is gone, not a bare this.
            eng::Ref<BaseScene> self(this);
            gainMonsterProcessor->onFinishCB = [self] {
                if (self) self->didFinishGainMonster();
            };
            gainMonsterProcessor->show();
        },
        kNoFolder);
}

void BaseScene::playHatchEgg(MyUtils::MyCallback callback, float duration) {
    withPopup(
        "HatchEggProcessor", [this] { return bool(hatchEggProcessor); },
        [this](const eng::GameObject& proto) {
            keepProcessor(instantiateStretched(proto), hatchEggProcessor, "HatchEggProcessor");
        },
        [this, callback = std::move(callback), duration] {
            if (!hatchEggProcessor) return;
            // Set anew on each call and before show, because the processor is reused and would
            // otherwise still hold the previous caller's callback.
            hatchEggProcessor->onFinishCB = callback;
            hatchEggProcessor->show(duration);
        },
        kNoFolder);
}

void BaseScene::showProgress(float duration, const std::string& text, MyUtils::MyCallback callback) {
    withPopup(
        "Progress Bar", [this] { return bool(progressBar); },
        [this](const eng::GameObject& proto) {
            eng::GameObject* g = instantiateStretched(proto);
            keepProcessor(g, progressBar, "Progress Bar");
            if (progressBar) g->setActive(true);
        },
        [this, duration, text, callback = std::move(callback)] {
            if (!progressBar) return;
            progressBar->begin(duration, true, callback);
            progressBar->setText(text);
        },
        kNoFolder);
}

// ---------------------------------------------------------------- story entries

void BaseScene::useStoryProcessor(std::function<void(StoryProcessor&)> call) {
    // The scene is paused before it is known whether the story can start, so the world also stands
    // still while the template loads or the story waits its turn. didEndStory is the counterpart
    // that resumes it.
    pause(false);
    // A story's callback is how its caller moves on (a quest solved, a reward paid): a story never
    // cuts off the one playing or replaces one still waiting for the processor.
    const bool bPlaying = storyProcessor && storyProcessor->isActiveAndEnabled() && !bStoryEnded_;
    // A story starts at once only if the processor exists, is idle and nobody is waiting;
    // otherwise it joins the back of the list, which keeps the order of the requests. For example,
    // if B and C are asked for while A plays, both are stored, the end of A starts B and the end
    // of B starts C.
    if (storyProcessor && !bPlaying && waitingStories_.empty()) {
        playStory(call);
        return;
    }
    waitingStories_.push_back(std::move(call));
    if (storyProcessor) return;  // it plays when the ones before it have ended
    withPopup(
        "StoryProcessor", [this] { return bool(storyProcessor); },
        [this](const eng::GameObject& proto) {
            keepProcessor(instantiateStretched(proto), storyProcessor, "StoryProcessor");
        },
        [this] { playNextWaitingStory(); },
        kNoFolder);
}

// Starts the oldest waiting story and tells whether there was one to start. The call is moved out
// and its slot erased before it runs, so a story that asks for another while starting appends to a
// list that no longer holds itself.
bool BaseScene::playNextWaitingStory() {
    if (waitingStories_.empty() || !storyProcessor) return false;
    std::function<void(StoryProcessor&)> call = std::move(waitingStories_.front());
    waitingStories_.erase(waitingStories_.begin());
    playStory(call);
    return true;
}

void BaseScene::playStory(const std::function<void(StoryProcessor&)>& call) {
    StoryProcessor* sp = storyProcessor.get();
    if (!sp) return;
    // Cleared before the call, not after it: a story that ends while it is still being started
    // sets the flag through didEndStory, and clearing it later would make the processor look busy.
    bStoryEnded_ = false;
    sp->gameObject().setActive(true);
    call(*sp);
    assignUISiblingIndex(&sp->gameObject(), 0, nullptr);
}

void BaseScene::showChapter(Const::StoryChapter chapter, MyUtils::MyCallback callback) {
    useStoryProcessor([chapter, callback = std::move(callback)](StoryProcessor& sp) { sp.showChapter(chapter, callback); });
}

void BaseScene::showStory(Character* leftChar, Character* rightChar, Quest* aQuest,
                          const std::vector<std::string>& aMsgKeyList, const std::vector<std::string>& aAcceptMsgKeyList,
                          const std::vector<std::string>& aDenyMsgKeyList, MyUtils::MyCallback callback) {
    // The call may wait for the processor's template: everything it names is held weakly.
    eng::Ref<Character> left = leftChar, right = rightChar;
    // A quest that no shared_ptr owns gives an empty weak_ptr here, and the story is then played
    // with a null quest.
    std::weak_ptr<Quest> quest = aQuest ? aQuest->weak_from_this() : std::weak_ptr<Quest>();
    useStoryProcessor([left, right, quest, aMsgKeyList, aAcceptMsgKeyList, aDenyMsgKeyList,
                       callback = std::move(callback)](StoryProcessor& sp) {
        // The lock keeps the quest alive for the length of showByCharacter; if it has gone while
        // the story waited, the story still plays, without it.
        std::shared_ptr<Quest> q = quest.lock();
        sp.showByCharacter(left.get(), right.get(), q.get(), aMsgKeyList, aAcceptMsgKeyList, aDenyMsgKeyList, callback);
    });
}

void BaseScene::showStory(Character* aCharacter, Quest* aQuest, const std::vector<std::string>& aMsgKeyList,
                          const std::vector<std::string>& aAcceptMsgKeyList, const std::vector<std::string>& aDenyMsgKeyList,
                          MyUtils::MyCallback callback) {
    // The player is looked up when the story is asked for, not when it starts, and takes the left
    // side.
    showStory(player.get(), aCharacter, aQuest, aMsgKeyList, aAcceptMsgKeyList, aDenyMsgKeyList, std::move(callback));
}

void BaseScene::showStory(Character* aCharacter, Quest* aQuest, const std::string& aMsgKey, MyUtils::MyCallback callback) {
    showStory(player.get(), aCharacter, aQuest, std::vector<std::string>{aMsgKey}, {}, {}, std::move(callback));
}

void BaseScene::showStory(const std::string& aMsgKey, MyUtils::MyCallback callback) {
    // Passes through the overload above, so the player still stands on the left and only the right
    // side and the quest are null.
    showStory(static_cast<Character*>(nullptr), nullptr, aMsgKey, std::move(callback));
}

void BaseScene::showStory(const std::vector<std::string>& aMsgKeyList, MyUtils::MyCallback callback) {
    showStory(player.get(), nullptr, nullptr, aMsgKeyList, {}, {}, std::move(callback));
}

void BaseScene::showStoryByNpc(const std::string& message, const eng::Sprite* npcFaceSprite, const std::string& npcName,
                               MyUtils::MyCallback callback) {
    useStoryProcessor([message, npcFaceSprite, npcName, callback = std::move(callback)](StoryProcessor& sp) {
        const float side = float(StoryProcessor::DEFAULT_FACE_SPRITE_SIZE);
        sp.showByNpc(message, npcFaceSprite, npcName, {side, side}, {0, 0}, callback);
    });
}

void BaseScene::showStoryByMonsterQuestions(Character* aCharacter, int number, StoryQuestionCategory category) {
    // Held weakly for the same reason as in showStory: the request may wait behind other stories,
    // and a character gone by then is passed as null.
    eng::Ref<Character> who = aCharacter;
    useStoryProcessor([who, number, category](StoryProcessor& sp) { sp.showMonsterQuestions(who.get(), number, category); });
}

bool BaseScene::processQuest(Character* aChar, Quest* quest) {
    if (!quest) {
        logWarning("quest is null!");
        return false;
    }
    // No callback is given, so the outcome of the conversation does not come back through here.
    // The true below means only that the story was asked for; it may still be waiting.
    showStory(player.get(), aChar, quest, quest->msgKeyList, quest->acceptMsgKeyList, quest->denyMsgKeyList, nullptr);
    return true;
}

// An encounter that began meanwhile leaves the scene paused for the battle; a story that waited
// for this one plays now and keeps the pause; a reward the story's end brought up resumes the
// scene when it has hidden, so the world does not run on under it.
void BaseScene::didEndStory() {
    // Must come first. The processor's object can still be active at this point, and this flag is
    // what lets useStoryProcessor treat it as idle; playNextWaitingStory clears it again when it
    // starts another story.
    bStoryEnded_ = true;
    // A scene being left stays paused, and stories still waiting are not started.
    if (bLeaving) return;
    if (playNextWaitingStory()) return;
    if (isObtainDlgPending()) return;
    resume();
}

// Starts nothing here and answers false whatever bForce says.
bool BaseScene::triggerStory(bool bForce) {
    (void)bForce;
    return false;
}

bool BaseScene::isShowingPopupDlg() {
    // Looks only at whether the processor is active, not at bStoryEnded_, so a story that has
    // ended still counts as a pop-up until its object is switched off.
    if (storyProcessor && storyProcessor->isActiveAndEnabled()) return true;
    return MyScene::isShowingPopupDlg();
}

void BaseScene::didFinishGainMonster() {}
void BaseScene::onMonsterRename(Monster* m) { (void)m; }

// ---------------------------------------------------------------- tutorial step

void BaseScene::showTutorial(int state) { tutorialState = state; }

void BaseScene::showNextTutorial() {
    log("####### showNextTutorial: " + std::to_string(tutorialState));
    // The step is advanced before it is shown: from state 2, showTutorial receives 3 and stores
    // that same value.
    ++tutorialState;
    showTutorial(tutorialState);
}

// ---------------------------------------------------------------- growls and waiting blocks

void BaseScene::notifyQuestUpdated(Quest* aQuest, bool bPlaySFX) {
    if (!aQuest) {
        logWarning("aQuest is null!");
        return;
    }
    growl(localised("Popup/S_GROWL_QUEST_STATE_UPDATED", {aQuest->name()}), false);
    if (bPlaySFX) SoundManager::playBeep(3);
}

void BaseScene::notifyObjectUpdated(bool bAppear, bool bPlaySFX) {
    growl(localised(std::string("Popup/") + (bAppear ? "S_GROWL_SOMETHING_APPEAR" : "S_GROWL_SOMETHING_DISAPPEAR")),
          false);
    if (bPlaySFX) SoundManager::play("object_appear_sound");
}

void BaseScene::showFunctionDisableMsg() {
    growl("這裡尚未開放！", false);
    SoundManager::playErrorBig();
}

void BaseScene::showLoginingMaskBlock() { showAnimatingTextMaskBlock("Logining", 180, false); }
void BaseScene::showConnectingMaskBlock() { showAnimatingTextMaskBlock("Connecting", 200, false); }

// ---------------------------------------------------------------- arrival checks

void BaseScene::autoCheckQuestState() {
    GameData* gd = GameData::Instance;
    if (!gd) return;
    // Solving comes before completing, so when both ids name the same quest it can be solved and
    // then completed in one pass. The growl and beep follow only if solve reports success.
    if (!autoSolveQuestId.empty()) {
        if (QuestPtr q = gd->getQuest(autoSolveQuestId); q && q->solve(false, nullptr)) notifyQuestUpdated(q.get(), true);
    }
    if (!autoCompleteQuestId.empty()) {
        QuestPtr q = gd->getQuest(autoCompleteQuestId);
        // The ids are not cleared here, so a later call meets the same quest again; the state test
        // keeps a completed one from being completed and announced twice.
        if (q && q->state != Quest::State::Completed && q->complete(true, false, nullptr))
            growl(localised("Popup/S_GROWL_QUEST_IS_COMPLETED", {q->name()}), false);
    }
}

namespace {

// The scene has one alert dialog, and a second alert would replace the first one's text: events
// settled together are announced one after another, each when the previous alert has closed.
void announceInTurn(eng::Ref<BaseScene> scene, std::vector<GameEventPtr> events, size_t next) {
    BaseScene* s = scene.get();
    // Ends the chain when the list is used up or the scene is gone. With three events next runs
    // through 0, 1 and 2, and the call with 3 returns here.
    if (!s || next >= events.size()) return;
    // The pointer is copied out first because the list itself is moved into the callback on the
    // next line.
    const GameEventPtr ev = events[next];
    ev->showResult(*s, [scene, events = std::move(events), next] { announceInTurn(scene, events, next + 1); });
}

}  // namespace

// Returns true when events were decided, which means their announcement is scheduled after
// delayTime, not that it has been shown.
bool BaseScene::checkEventsRoutine(float delayTime) {
    std::vector<GameEventPtr> decided = GameManager::checkEvents();
    if (decided.empty()) return false;
    delayProcess(delayTime, [this, decided] {
        // The alerts work from their own copy of the list, so the loop below can remove every
        // decided event from the game data without waiting for the player to close them. The panel
        // is refreshed after the removals, so it no longer finds these events there.
        announceInTurn(eng::Ref<BaseScene>(this), decided, 0);
        for (const GameEventPtr& ev : decided)
            if (GameData::Instance) GameData::Instance->removeEvent(ev);
        updateEventPanel();
    });
    return true;
}
