#include "game/screens/ProcessorStandIns.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/Player.hpp"

namespace {
// Takes the callback out of its field, so that a callback that starts the next show can set its
// own without being cleared afterwards.
std::function<void()> take(eng::Callback<void()>& cb) {
    std::function<void()> out = std::move(static_cast<std::function<void()>&>(cb));
    cb = nullptr;
    return out;
}
}  // namespace

// ---------------------------------------------------------------- conversations

void StoryProcessor::onCreate() { scene = GameManager::getCurrScene(); }

void StoryProcessor::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    for (Call& c : calls) {
        v(c.leftChar);
        v(c.rightChar);
    }
}

void StoryProcessor::begin(Call call, OnFinishDelegate callback) {
    call.hadCallback = bool(callback);
    calls.push_back(std::move(call));
    onFinishCB = std::move(callback);
    ++generation_;
    open();
}

void StoryProcessor::showByCharacter(Character* aLeftChar, Character* aRightChar, Quest* aQuest,
                                     const std::vector<std::string>& aMsgKeyList,
                                     const std::vector<std::string>& aAcceptMsgKeyList,
                                     const std::vector<std::string>& aDenyMsgKeyList, OnFinishDelegate callback) {
    Call c;
    c.form = "character";
    c.leftChar = aLeftChar;
    c.rightChar = aRightChar;
    if (aQuest) c.quest = aQuest->weak_from_this();
    c.msgKeyList = aMsgKeyList;
    c.acceptMsgKeyList = aAcceptMsgKeyList;
    c.denyMsgKeyList = aDenyMsgKeyList;
    begin(std::move(c), std::move(callback));
}

void StoryProcessor::showByNpc(const std::string& message, const eng::Sprite* npcFaceSprite, const std::string& npcName,
                               eng::Vec2 size, eng::Vec2 offset, OnFinishDelegate callback) {
    Call c;
    c.form = "npc";
    c.message = message;
    c.npcFaceSprite = npcFaceSprite;
    c.npcName = npcName;
    c.size = size;
    c.offset = offset;
    begin(std::move(c), std::move(callback));
}

void StoryProcessor::showChapter(Const::StoryChapter aChapter, OnFinishDelegate callback) {
    Call c;
    c.form = "chapter";
    c.chapter = aChapter;
    begin(std::move(c), std::move(callback));
}

void StoryProcessor::showMonsterQuestions(Character* aCharacter, int number, QuestionCategory category) {
    Call c;
    c.form = "questions";
    c.rightChar = aCharacter;
    c.number = number;
    c.category = category;
    begin(std::move(c), {});
}

void StoryProcessor::finish() {
    if (!isShowing()) return;
    const int gen = generation_;
    if (std::function<void()> cb = take(onFinishCB)) cb();
    if (generation_ != gen) return;  // the callback started the next conversation
    BaseScene* s = scene ? scene.get() : GameManager::getCurrScene();
    if (s) s->didEndStory();
    if (generation_ != gen) return;
    gameObject().setActive(false);
}

// ---------------------------------------------------------------- card duel

void CardGameProcessor::visitRefs(const eng::RefVisitor& v) { v(targetChar); }

void CardGameProcessor::show(Character* aTargetChar) {
    targetChar = aTargetChar;
    open();
}

void CardGameProcessor::finish() {
    if (isShowing()) gameObject().setActive(false);
}

// ---------------------------------------------------------------- egg hatching

void HatchEggProcessor::show(float aDuration) {
    duration = aDuration;
    open();
    stopRoutine(animRoutine);
    animRoutine = startRoutine(processAnimation(aDuration));
    SoundManager::play("hatch_egg_sound");
}

eng::Routine HatchEggProcessor::processAnimation(float aDuration) {
    co_await eng::Wait{aDuration};
    finish();
}

void HatchEggProcessor::finish() {
    if (!isShowing()) return;
    stopRoutine(animRoutine);
    gameObject().setActive(false);
    if (std::function<void()> cb = take(onFinishCB)) cb();
}
