// The conversation player: its forms, the line convention, taps, the response panel, recording the
// quest and the end of a conversation. The quiz lives in StoryQuiz.cpp.
#include "game/progression/StoryProcessor.hpp"

#include <cctype>

#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/ScrollGuard.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/world/Player.hpp"
#include "game/world/WorldScenes.hpp"

namespace {

// Plays one conversation at a time through a single set of fields. Each form stores speakers,
// lines and callback through takeConversation, dresses the panels, then calls beginConversation,
// which speaks the first line or opens the quiz. From there taps drive it: onInteract completes a
// typing line or calls processNext, which speaks the next line, opens the response panel or calls
// didEnd. The panel's answer switches status and restarts currIndex on the matching branch. didEnd
// settles the quest, runs the callback and informs the characters, then hides and resets the
// fields before telling the scene.
constexpr float kOpeningDelay = 0.1f;
constexpr float kPanelFadeIn = 1.0f;
// Also the wait before deactivateLater switches the panel off, so the fade is finished by the time
// the panel goes.
constexpr float kPanelFadeOut = 0.2f;
constexpr float kTheEndDelay = 0.1f;

// An empty string counts as blank too, as the loop then finds nothing to reject.
bool blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Text without an entry comes back unchanged, so a missing key shows up on screen as the key
// itself.
std::string localised(const std::string& key) { return MyUtils::getStringWithTagDetection(key).value_or(key); }

eng::GameObject* dialogueOf(eng::GameObject* panel) { return panel ? panel->child("Dialogue") : nullptr; }

// Anything but an array gives an empty list, and elements that are not strings are dropped, so the
// result can be shorter than the array.
std::vector<std::string> stringList(const eng::Json& v) {
    std::vector<std::string> out;
    if (!v.isArray()) return out;
    for (size_t i = 0; i < v.size(); ++i)
        if (auto s = v.at(i).asString()) out.push_back(*s);
    return out;
}

// Takes the callback out of its field, so that one which starts the next conversation keeps its own.
std::function<void()> take(eng::Callback<void()>& cb) {
    std::function<void()> out = std::move(static_cast<std::function<void()>&>(cb));
    // A moved-from std::function is left in an unspecified state, so the field is cleared
    // explicitly to make later tests of it read as empty.
    cb = nullptr;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void StoryProcessor::onCreate() {
    scene = GameManager::getCurrScene();
    if (eng::GameObject* img = rightCharObj ? rightCharObj->child("Image") : nullptr) {
        // Remembered before a data-given face can move or resize the portrait. show puts these
        // values back, and showByNpc adds its offset to this position.
        rightImagePos_ = img->transform().localPosition;
        if (const eng::UiRect* rt = eng::uiRectOf(*img)) rightImageSize_ = rt->size();
    }
    // Each dialogue box's scroll view reports its normalised position.
    for (eng::GameObject* panel : {leftCharObj.get(), rightCharObj.get()}) {
        eng::GameObject* box = dialogueOf(panel);
        eng::GameObject* scroll = box ? box->child("Scrollable Panel") : nullptr;
        // A panel without a dialogue box, a scroll child or a ScrollView is skipped, so its lines
        // simply report no scrolling.
        eng::ScrollView* sv = scroll ? scroll->get<eng::ScrollView>() : nullptr;
        if (!sv) continue;
        eng::Ref<StoryProcessor> self = this;
        eng::Ref<eng::ScrollView> view = sv;
        sv->onValueChanged.addListener([self, view](eng::Vec2) {
            // The position is read back from the view instead of the event's argument, and just
            // its vertical part is passed on, with x fixed at 0.
            if (self && view) self->onScrolling({0, view->verticalNormalizedPosition()});
        });
    }
}

void StoryProcessor::onStart() {
    eng::Ref<StoryProcessor> self = this;
    // Both typers report to the same method, because one bSpeaking flag covers whichever side is
    // talking.
    for (TextTyper* t : {tt1.get(), tt2.get()})
        if (t)
            t->onFinishCB = [self] {
                if (self) self->didFinishTyping();
            };
}

// Passes on each eng::Ref field of the class. The quest is held by a shared pointer and is not
// part of this list.
void StoryProcessor::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    v(leftCharObj);
    v(rightCharObj);
    v(tt1);
    v(tt2);
    v(respPanel);
    v(answerPanel);
    v(btnAccept);
    v(btnDeny);
    v(leftChar);
    v(rightChar);
}

// Falls back to the manager when the stored scene is empty. The result can still be null, so
// callers test it.
BaseScene* StoryProcessor::currScene() const { return scene ? scene.get() : GameManager::getCurrScene(); }

// ---------------------------------------------------------------- the forms

void StoryProcessor::showByCharacter(Character* aLeftChar, Character* aRightChar, Quest* aQuest,
                                     const std::vector<std::string>& aMsgKeyList,
                                     const std::vector<std::string>& aAcceptMsgKeyList,
                                     const std::vector<std::string>& aDenyMsgKeyList, OnFinishDelegate callback) {
    // Cleared before show, because beginConversation reads it to choose between the first line and
    // the quiz's opening.
    bQuestionMode = false;
    // The quest must already be owned by a shared_ptr, or shared_from_this throws. The copy held
    // here keeps it alive until reset drops it.
    quest = aQuest ? aQuest->shared_from_this() : nullptr;
    show(aLeftChar, aRightChar, aMsgKeyList, aAcceptMsgKeyList, aDenyMsgKeyList, std::move(callback));
}

void StoryProcessor::showSpeaker(eng::GameObject* panel, Character* who, bool bShowTitle, bool bMirrored) {
    if (!panel || !who) return;
    // The speaker is halted and paused for the talk. hide calls stopInteract on both speakers
    // unless a fight follows.
    who->stop(true);
    who->pause();
    const std::string name = who->getName(bShowTitle);
    MyUtils::changeChildText(panel, name, "Name/Text");
    // A face its sheet lacks shows as a placeholder with the speaker's name.
    const eng::Sprite* face = who->getFaceSprite();
    if (!face) face = MyUtils::getSpriteOrPlaceholder(name, Const::SPRITE_SHEET_FACE);
    MyUtils::changeChildSprite(panel, face, "Image");
    // The scale is written in both cases, so a portrait mirrored for an earlier speaker is turned
    // back when this one is not mirrored.
    if (eng::GameObject* img = panel->child("Image")) img->transform().localScale = {bMirrored ? -1.0f : 1.0f, 1, 1};
}

// The conversation's speakers, lines and answers taken in, and the panels as a new one starts:
// no answer shown, every dialogue box closed until its first line.
void StoryProcessor::takeConversation(Character* aLeftChar, Character* aRightChar,
                                      const std::vector<std::string>& aMsgKeyList,
                                      const std::vector<std::string>& aAcceptMsgKeyList,
                                      const std::vector<std::string>& aDenyMsgKeyList, OnFinishDelegate callback) {
    // Leaves quest, chapter, bQuestionMode and the button texts alone, so a form can set those
    // before it gets here. The lists are copied, and the caller's own may go away afterwards.
    leftChar = aLeftChar;
    rightChar = aRightChar;
    msgKeyList = aMsgKeyList;
    acceptMsgKeyList = aAcceptMsgKeyList;
    denyMsgKeyList = aDenyMsgKeyList;
    onFinishCB = std::move(callback);
    if (respPanel) respPanel->setActive(false);
    hideAnswerPanel();
    gameObject().setActive(true);
    for (eng::GameObject* panel : {leftCharObj.get(), rightCharObj.get()})
        if (eng::GameObject* box = dialogueOf(panel)) box->setActive(false);
    currIndex = 0;
    status = Status::Unknown;
    bSpeaking = false;
    // Both branches need lines for a choice to be offered: two accept lines with no deny lines
    // give false. A caller can still force it afterwards with setAsHaveChoice.
    bHaveChoice = !acceptMsgKeyList.empty() && !denyMsgKeyList.empty();
}

void StoryProcessor::show(Character* aLeftChar, Character* aRightChar, const std::vector<std::string>& aMsgKeyList,
                          const std::vector<std::string>& aAcceptMsgKeyList,
                          const std::vector<std::string>& aDenyMsgKeyList, OnFinishDelegate callback) {
    takeConversation(aLeftChar, aRightChar, aMsgKeyList, aAcceptMsgKeyList, aDenyMsgKeyList, std::move(callback));

    showSpeaker(leftCharObj.get(), aLeftChar, true, false);
    // With no left speaker the panel is hidden here, but speak activates it again if a line is
    // directed to the left.
    if (leftCharObj) leftCharObj->setActive(aLeftChar != nullptr);
    if (aRightChar) {
        // A character's own portrait at the template's place and size (a face given by data may
        // have moved or resized it).
        if (eng::GameObject* img = rightCharObj ? rightCharObj->child("Image") : nullptr) {
            img->transform().localPosition = rightImagePos_;
            if (eng::UiRect* rt = eng::uiRectOf(*img)) RectTransformExtensions::SetSize(*rt, rightImageSize_);
        }
        showSpeaker(rightCharObj.get(), aRightChar, true, true);
        if (rightCharObj) rightCharObj->setActive(true);
        bShowLeftOnly = false;
    } else {
        if (rightCharObj) rightCharObj->setActive(false);
        // Makes speakLine send each line to the left, whatever its key ends with.
        bShowLeftOnly = true;
    }
    beginConversation();
}

// Steps shared by every form: the opening taps are ignored for a moment, then the first line (or
// the quiz's opening) plays.
void StoryProcessor::beginConversation() {
    // Call this after the panels are dressed: the first line is spoken from within, and speakLine
    // picks its side from bShowLeftOnly and from whether the right panel is active.
    hideAnswerPanel();
    bBeginning = true;
    bEnding = false;
    // A timer still running from an earlier start would clear bBeginning too soon and let an
    // opening tap through.
    stopRoutine(beginningRoutine_);
    beginningRoutine_ = startRoutine(endBeginning());
    if (bQuestionMode) beginQuestion();
    else processNext();
}

// Shared with doAnswer, which uses the same short pause after a right answer.
eng::Routine StoryProcessor::endBeginning() {
    co_await eng::Wait{kOpeningDelay};
    bBeginning = false;
}

void StoryProcessor::showByNpc(const std::string& message, const eng::Sprite* npcFaceSprite,
                               const std::string& npcName, eng::Vec2 size, eng::Vec2 offset, OnFinishDelegate callback) {
    showByNpc(std::vector<std::string>{message}, npcFaceSprite, npcName, size, offset, std::move(callback));
    // The line has started: only the speaker given by data shows.
    if (rightCharObj && rightCharObj->activeSelf() && leftCharObj) leftCharObj->setActive(false);
}

void StoryProcessor::showByNpc(const std::vector<std::string>& aMsgKeyList, const eng::Sprite* npcFaceSprite,
                               const std::string& npcName, OnFinishDelegate callback) {
    // The default portrait is a 256 by 256 square at the template's own position.
    const float side = float(DEFAULT_FACE_SPRITE_SIZE);
    showByNpc(aMsgKeyList, npcFaceSprite, npcName, {side, side}, {0, 0}, std::move(callback));
}

void StoryProcessor::showByNpc(const std::vector<std::string>& aMsgKeyList, const eng::Sprite* npcFaceSprite,
                               const std::string& npcName, eng::Vec2 size, eng::Vec2 offset,
                               OnFinishDelegate callback) {
    BaseScene* s = currScene();
    Character* player = s && s->player ? static_cast<Character*>(s->player.get()) : nullptr;
    // The partner is passed as null because it has no Character, so the steps at the end that
    // address rightChar skip it.
    takeConversation(player, nullptr, aMsgKeyList, {}, {}, std::move(callback));

    showSpeaker(leftCharObj.get(), player, false, false);
    if (leftCharObj) leftCharObj->setActive(player != nullptr);
    // Either a name or a face is enough for a partner. With neither, the talk becomes a monologue
    // on the left.
    if (!npcName.empty() || npcFaceSprite) {
        // A name key is looked up in its own section ("S_STORY_NAME_..." under "Story/").
        std::string name = npcName.find("S_") != std::string::npos ? localised(npcName) : npcName;
        if (rightCharObj) {
            MyUtils::changeChildText(rightCharObj.get(), name, "Name/Text");
            MyUtils::changeChildSprite(rightCharObj.get(), npcFaceSprite, "Image");
            if (eng::GameObject* img = rightCharObj->child("Image")) {
                if (eng::UiRect* rt = eng::uiRectOf(*img)) RectTransformExtensions::SetSize(*rt, size);
                // The offset is added to the template position, not to the current one, so
                // repeated calls do not pile up. With the template at (100, 50), an offset of (0,
                // -20) gives (100, 30) each time.
                img->transform().localPosition = rightImagePos_ + eng::Vec3{offset.x, offset.y, 0};
                // Undoes the mirroring that show applies to a character's portrait on this same
                // image.
                img->transform().localScale = {1, 1, 1};
            }
            rightCharObj->setActive(true);
        }
        bShowLeftOnly = false;
    } else {
        if (rightCharObj) rightCharObj->setActive(false);
        bShowLeftOnly = true;
    }
    beginConversation();
}

void StoryProcessor::showChapter(Const::StoryChapter aChapter, OnFinishDelegate callback) {
    const std::string name = enum_support::nameOrNumber(aChapter);
    MyUtils::log("[showChapter] chapter: " + name);
    bQuestionMode = false;
    const StaticTables* tables = StaticTables::instance();
    std::vector<std::string> lines, accepts, denies;
    std::string face, npcName, triggerQuest;
    bool bFound = tables && tables->storyDatas.isObject() && tables->storyDatas.has(name) &&
                  aChapter != Const::StoryChapter::Unknown;
    if (bFound) {
        const eng::Json& d = tables->getStoryData(name);
        // An explicit message list wins over the numbered form, and message_key is read just when
        // "messages" is absent.
        if (d.has("messages")) {
            lines = stringList(d["messages"]);
        } else if (auto key = d["message_key"].asString()) {
            const int count = d["count"].kind() == eng::Json::Kind::Int ? d["count"].asInt() : 0;
            // A key "S_X_" with count 3 gives S_X_1P, S_X_2P and S_X_3P. The closing P makes
            // speakLine put these lines on the left. A count that is not an integer is taken as 0
            // and yields no lines.
            for (int i = 1; i <= count; ++i) lines.push_back(*key + std::to_string(i) + "P");
        }
        accepts = stringList(d["accept_messages"]);
        denies = stringList(d["deny_messages"]);
        // A missing text is stored as empty, which showResponsePanel replaces with the standard
        // accept or decline key.
        acceptButtonText = d["accept_button_text"].asString().value_or(std::string());
        denyButtonText = d["deny_button_text"].asString().value_or(std::string());
        face = d["npc_face"].asString().value_or(std::string());
        npcName = d["npc_name"].asString().value_or(std::string());
        triggerQuest = d["trigger_quest"].asString().value_or(std::string());
    } else {
        MyUtils::logWarning("cannot get the data! chapter: " + name);
    }
    if (bFound && lines.empty()) MyUtils::logWarning("msgList is empty!");
    if (lines.empty()) {
        // Nothing to play: the conversation ends at once, so the scene that paused for it goes on.
        onFinishCB = std::move(callback);
        chapter = aChapter;
        didEnd();
        return;
    }
    if (!triggerQuest.empty()) {
        // A quest the player already has is the one the chapter talks about: a replayed chapter
        // never charges its fee or starts its fight again.
        GameData* gd = GameData::Instance;
        QuestPtr recorded = gd ? gd->getQuest(triggerQuest) : nullptr;
        quest = recorded ? recorded : Quest::getInstance(triggerQuest);
    }
    chapter = aChapter;
    // No face name gives a null sprite, which differs from a named face that cannot be found: that
    // one gets a placeholder.
    const eng::Sprite* faceSprite =
        face.empty() ? nullptr : MyUtils::getSpriteOrPlaceholder(face, Const::SPRITE_SHEET_FACE);
    showByNpc(lines, faceSprite, npcName, std::move(callback));
    // Stored after showByNpc, since that call passes empty branches on and takeConversation would
    // overwrite anything set earlier. This is still in time: the call has consumed just the first
    // line, and bHaveChoice is first read when processNext runs past the last one.
    acceptMsgKeyList = accepts;
    denyMsgKeyList = denies;
    bHaveChoice = !acceptMsgKeyList.empty() && !denyMsgKeyList.empty();
}

void StoryProcessor::showMonsterQuestions(Character* aCharacter, int number, QuestionCategory category) {
    Questions q = buildQuestions(number, category);
    showByQuestionMode(aCharacter, q.questionMsgList, q.answerMsgList, q.answerList);
}

void StoryProcessor::showByQuestionMode(Character* aCharacter, const std::vector<std::string>& aQuestionList,
                                        const std::vector<std::vector<std::string>>& aAnswerMsgList,
                                        const std::vector<int>& aAnswerList) {
    questionMsgList = aQuestionList;
    answerMsgList = aAnswerMsgList;
    answerList = aAnswerList;
    // Set before show, which ends in beginConversation and there starts the quiz instead of the
    // line list.
    bQuestionMode = true;
    BaseScene* s = currScene();
    Character* player = s && s->player ? static_cast<Character*>(s->player.get()) : nullptr;
    // The running conversation's callback (a quiz opened by accepting) stays its own.
    std::function<void()> keep = take(onFinishCB);
    // The line lists are empty because a quiz speaks from questionMsgList. The kept callback has
    // to be handed in again, as takeConversation replaces onFinishCB with whatever it receives.
    show(player, aCharacter, {}, {}, {}, keep);
    if (respPanel) respPanel->setActive(false);
}

// ---------------------------------------------------------------- lines

void StoryProcessor::processNext() {
    // Status selects the list, and currIndex counts within it. That is why doAccept and doDeny set
    // both before coming back here.
    const std::vector<std::string>& list =
        status == Status::Denied ? denyMsgKeyList : status == Status::Accepted ? acceptMsgKeyList : msgKeyList;
    if (currIndex < static_cast<int>(list.size())) {
        const std::string line = list[size_t(currIndex)];
        // Advanced before the line is spoken, so currIndex names the next line. With three lines,
        // calls at 0, 1 and 2 speak, and the fourth call, at 3, falls through to the choice or the
        // end.
        ++currIndex;
        speakLine(line);
        return;
    }
    // A quest refused earlier can be offered again, while one already accepted or completed is
    // not. A conversation without a quest may also ask.
    const bool bOpenQuest = !quest || quest->state == Quest::State::Unknown || quest->state == Quest::State::Denied;
    // Once an answer has set the status, the end of that branch ends the conversation instead of
    // asking again.
    if (status == Status::Unknown && bHaveChoice && bOpenQuest) showResponsePanel();
    else didEnd();
}

void StoryProcessor::speakLine(const std::string& line) {
    // Nothing is spoken, but currIndex has already moved on, so the next tap continues with the
    // following line.
    if (blank(line)) {
        MyUtils::logWarning("the message key is empty!");
        return;
    }
    eng::GameObject* target = nullptr;
    std::string text;
    // Text containing "S_" is treated as a key, and its last letter picks the side: S_TALK_1P is
    // spoken on the left, S_TALK_2N on the right if there is a partner. The letter is taken from
    // the key, not from the translated text.
    if (line.find("S_") != std::string::npos) {
        text = localised(line);
        target = !bShowLeftOnly && line.back() != 'P' ? rightCharObj.get() : leftCharObj.get();
    } else {
        text = line;
        // Plain text carries no side marker, so it goes to the partner whenever the right panel is
        // showing.
        target = !bShowLeftOnly && rightCharObj && rightCharObj->activeSelf() ? rightCharObj.get() : leftCharObj.get();
    }
    speak(target, text);
}

void StoryProcessor::speak(eng::GameObject* target, const std::string& message) {
    if (!target) return;
    // Raised before the typer starts. If a typer finished inside begin, setting the flag
    // afterwards would leave it stuck on.
    bSpeaking = true;
    target->setActive(true);
    eng::GameObject* box = dialogueOf(target);
    if (box) box->setActive(true);
    TextTyper* typer = target == leftCharObj.get() ? tt1.get() : tt2.get();
    if (typer) typer->begin(message, -1);
}

void StoryProcessor::didFinishTyping() {
    bSpeaking = false;
    // Answers appear just after a question has been typed. The opening, the wrong-answer line and
    // the closing line each have a flag that holds them back, so those flags must be set before
    // speak is called.
    if (bQuestionMode && !bBeginQuestion && !bAnswerWrong && !bAnswerAll) showAnswerPanel();
}

// ---------------------------------------------------------------- input

void StoryProcessor::onFrame() {
    if (gameObject().activeInHierarchy()) detectKeyCode();
}

void StoryProcessor::detectKeyCode() {
    if (eng::Input::buttonUp("Fire1")) {
        // The release that pressed accept or decline is swallowed here; otherwise it would also
        // count as a tap on the branch's first line.
        if (bSkipOnce) bSkipOnce = false;
        else onInteract();
    }
    if (eng::Input::keyUp(eng::Key::Return) || eng::Input::keyUp(eng::Key::KeypadEnter)) onInteract();
    // While the panel shows and its buttons still answer (not while it fades away).
    const eng::Button* accept = btnAccept ? btnAccept->get<eng::Button>() : nullptr;
    // hideResponsePanel disables the buttons at once but leaves the panel active for its 0.2 s
    // fade, so the panel's activity alone would let Y or N answer twice.
    if (respPanel && respPanel->activeSelf() && (!accept || accept->interactable)) {
        if (eng::Input::keyDown(eng::Key::Y)) doAccept();
        else if (eng::Input::keyDown(eng::Key::N)) doDeny();
    }
}

void StoryProcessor::onInteract() {
    // Taps are dropped while hidden, during the opening pause, while scrolling and once the end
    // has begun.
    if (!isShowing() || bBeginning || bScrolling || bEnding) return;
    // The first tap completes the text, and a further one moves on. Both typers are told, which
    // saves tracking the side that is speaking.
    if (bSpeaking) {
        for (TextTyper* t : {tt1.get(), tt2.get()})
            if (t) t->displayFull();
        bSpeaking = false;
        return;
    }
    if (!bQuestionMode) {
        processNext();
        return;
    }
    // While a question waits for its answer none of these flags is set, so a tap does nothing and
    // the quiz moves on through doAnswer.
    if (bAnswerWrong) {
        didEnd();
    } else if (bAnswerAll) {
        // Told before didEnd, whose reset clears rightChar.
        if (Character* c = rightChar.get()) c->didAnswerAllQuestions();
        didEnd();
    } else if (bBeginQuestion) {
        processQuestion();
    }
}

void StoryProcessor::onScrolling(eng::Vec2 val) { scroll_guard::onScrolling(*this, val); }

// ---------------------------------------------------------------- the response panel

void StoryProcessor::showResponsePanel() {
    // A tap while the panel is open comes back here through processNext. Returning early keeps it
    // from restarting the fade.
    if (!respPanel || respPanel->activeSelf()) return;
    const std::string accept = acceptButtonText.empty() ? std::string("S_ACCEPT") : acceptButtonText;
    const std::string deny = denyButtonText.empty() ? std::string("S_DECLINE") : denyButtonText;
    MyUtils::changeChildText(btnAccept.get(), localised(accept), "Text");
    MyUtils::changeChildText(btnDeny.get(), localised(deny), "Text");
    respPanel->setActive(true);
    for (eng::GameObject* b : {btnAccept.get(), btnDeny.get()}) {
        if (!b) continue;
        MyUtils::enableButton(b, false, "Text");
        // The button and its label are faded separately, each from fully transparent.
        for (eng::GameObject* part : {b, b->child("Text")}) {
            if (!part) continue;
            MyUtils::setOpacity(part, 0);
            Fade::In(part, kPanelFadeIn);
        }
    }
}

void StoryProcessor::hideResponsePanel() {
    if (!respPanel || !respPanel->activeSelf()) return;
    for (eng::GameObject* b : {btnAccept.get(), btnDeny.get()}) {
        if (!b) continue;
        MyUtils::disableButton(b, false, "Text");
        for (eng::GameObject* part : {b, b->child("Text")})
            if (part) Fade::Out(part, kPanelFadeOut);
    }
    // Switched off after the fade instead of now, since deactivating the panel at once would cut
    // the fade short.
    startRoutine(deactivateLater(respPanel));
}

// The reference is taken by value, so the coroutine keeps its own copy across the wait and can
// test it afterwards.
eng::Routine StoryProcessor::deactivateLater(eng::Ref<eng::GameObject> panel) {
    co_await eng::Wait{kPanelFadeOut};
    if (panel) panel->setActive(false);
}

void StoryProcessor::doAccept() {
    bSkipOnce = true;
    if (QuestPtr q = quest) {
        if (q->state == Quest::State::Unknown || q->state == Quest::State::Denied) {
            // A refused acceptance (the fee not paid) keeps the panel for another choice.
            if (!acceptQuest()) return;
        } else if (q->state != Quest::State::Accepted) {
            // A quest in some other state, such as Completed, cannot be accepted again, so the
            // call ends with the panel still open.
            return;
        }
    }
    hideResponsePanel();
    status = Status::Accepted;
    currIndex = 0;
    // A quest with questions goes to the quiz instead of the accept lines. This needs a partner
    // character to ask them; without one the accept branch plays as usual.
    if (quest && quest->questionNumber > 0 && rightChar) {
        Questions q = buildQuestions(quest->questionNumber, static_cast<QuestionCategory>(quest->questionCategory));
        showByQuestionMode(rightChar.get(), q.questionMsgList, q.answerMsgList, q.answerList);
        return;
    }
    processNext();
}

void StoryProcessor::doDeny() {
    bSkipOnce = true;
    // A quest that was denied before is not denied a second time, and one already accepted keeps
    // its state, though the deny lines still play.
    if (quest && quest->state == Quest::State::Unknown) denyQuest();
    hideResponsePanel();
    status = Status::Denied;
    currIndex = 0;
    processNext();
}

// ---------------------------------------------------------------- recording the quest

bool StoryProcessor::acceptQuest() {
    QuestPtr q = quest;
    // A missing quest or a refused acceptance returns false before anything is recorded, which
    // lets doAccept keep the panel open.
    if (!q || !q->accept(false)) return false;
    if (GameData* gd = GameData::Instance) {
        // A wanted-item job replaces the one of the same name the player had.
        if (q->isRandomJob()) gd->removeQuest(q->identifier);
        gd->addQuest(q);
    }
    // A quest that is not visible is accepted silently: no journal highlight, no stored attention
    // flag and no beep.
    if (q->bVisible) {
        BaseScene* s = currScene();
        if (s && s->statusBar) s->statusBar->showJournalButtonAttention();
        if (TempData* td = TempData::Instance()) td->bShowingAttentionOnJoural = true;
        SoundManager::playBeep(3);
    }
    return true;
}

void StoryProcessor::denyQuest() {
    QuestPtr q = quest;
    if (!q) return;
    q->deny();
    // Refused quests are recorded as well. Their Denied state is one that processNext still treats
    // as open to a new offer.
    if (GameData* gd = GameData::Instance) gd->addQuest(q);
}

// ---------------------------------------------------------------- the end

void StoryProcessor::didEnd() {
    // Guards against a second run while the end is in progress. The flag falls again in reset,
    // which hide calls further down.
    if (bEnding) return;
    bEnding = true;
    if (QuestPtr q = quest) {
        // A quest already being completed (its own completion lines playing here) is paid by that
        // completion alone.
        if (!q->bWillBeCompleted) {
            if (q->bAutoComplete && q->state != Quest::State::Completed) {
                // Recorded first and completed afterwards, so the quest is already in the game
                // data when complete runs.
                if (GameData* gd = GameData::Instance) gd->addQuest(q);
                q->complete(true, false);
                // The first speaker who is not the player, with the left side tried first. It
                // stays null when the partner was given by data and the left speaker is the
                // player.
                Character* npc = leftChar && !leftChar->isPlayer()     ? leftChar.get()
                                 : rightChar && !rightChar->isPlayer() ? rightChar.get()
                                                                       : nullptr;
                if (npc) npc->questDidCompleted();
            } else if (q->state == Quest::State::Unknown) {
                // A quest still undecided at the end, for example one told without a choice, is
                // accepted by listening to the last line. A denied quest is not touched.
                acceptQuest();
            }
        }
        // Only a quest really taken on is fought: a refused fee leaves it unrecorded and unfought.
        if (!q->bWillBeCompleted && q->state == Quest::State::Accepted && q->hasEnemies()) {
            // Read by hide, which then leaves the speakers' interaction running for the fight.
            bWillFight = true;
            q->triggerEnemies();
        }
    }
    // Runs while quest, speakers and status still describe this conversation, and the take ensures
    // it is not called twice.
    if (std::function<void()> cb = take(onFinishCB)) cb();

    MazeScene* maze = MazeScene::Instance;
    if (maze && maze->bHandleTheEndCond && chapter == Const::StoryChapter::The_End_Choices &&
        status != Status::Unknown) {
        // Worked out now and captured by value, because another conversation may have changed
        // status by the time the delayed call runs.
        const Const::WorldEndCond cond =
            status == Status::Accepted ? Const::WorldEndCond::Madness : Const::WorldEndCond::Peace;
        eng::Ref<MazeScene> target = maze;
        maze->delayProcess(kTheEndDelay, [target, cond] {
            if (target) target->processTheEndCond(cond);
        });
    }

    // Has to come before hide, since reset empties both speaker references.
    for (Character* c : {leftChar.get(), rightChar.get()})
        if (c) c->didEndStory();
    // Hidden and reset before the scene hears of the end: the story it plays next (one that
    // waited, or the completion lines of a quest just completed) starts on a clean processor.
    eng::Ref<BaseScene> s = currScene();
    hide();
    if (s) s->didEndStory();
}

void StoryProcessor::hide() {
    gameObject().setActive(false);
    // Depends on bWillFight and the speakers, all of which reset clears, so reset must stay last.
    // Called on its own, hide drops the conversation without running its callback or settling its
    // quest.
    if (!bWillFight)
        for (Character* c : {leftChar.get(), rightChar.get()})
            if (c) c->stopInteract();
    reset();
}

// Leaves status and bSpeaking alone, as takeConversation sets those at the next start. A beginning
// timer still running is likewise stopped by beginConversation.
void StoryProcessor::reset() {
    onFinishCB = nullptr;
    msgKeyList.clear();
    acceptMsgKeyList.clear();
    denyMsgKeyList.clear();
    questionMsgList.clear();
    answerMsgList.clear();
    answerList.clear();
    currIndex = 0;
    bBeginning = false;
    bEnding = false;
    bShowLeftOnly = false;
    bQuestionMode = false;
    bAnswerWrong = false;
    bAnswerAll = false;
    bBeginQuestion = false;
    bScrolling = false;
    bSkipOnce = false;
    bWillFight = false;
    leftChar = nullptr;
    rightChar = nullptr;
    quest = nullptr;
    chapter = Const::StoryChapter::Unknown;
    lastScrollingValue = 0;
    stopRoutine(delayHandler);
    acceptButtonText.clear();
    denyButtonText.clear();
    // Just the resting default: takeConversation works the value out again from the branch lists.
    bHaveChoice = true;
}
