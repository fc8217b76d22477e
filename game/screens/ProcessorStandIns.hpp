#pragma once
// Stand-ins for the full-screen processors a game scene opens (the conversation player, the card
// duel and the egg hatching) until each is built. They keep the
// names, call forms and finish callbacks their callers use, record every call, and end when a test
// (or a player) says so: finish() ends the running one as the real processor does at its end; a
// release of the primary button or of Return, from 0.1 s after the show, does the same, so a
// running game never waits on them for ever. The egg hatching ends by itself after its duration.
// The screens' own work replaces each class here under the same name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/time.hpp"
#include "game/core/Const.hpp"

class BaseScene;
class Character;
class Quest;
namespace eng {
struct Sprite;
}

// The kinds of question of a monster quiz.
enum class StoryQuestionCategory : int { Unknown = 0, MonsterElement = 1, MonsterAttr = 2, MonsterSkill = 3 };

namespace processors_detail {
// What every stand-in shares: activation on show, the count of shows and the tap that ends it.
template <class Self>
class OverlayStandIn : public eng::ComponentT<Self> {
public:
    int showCount = 0;
    bool isShowing() const { return this->gameObject().activeSelf(); }
    void onFrame() override {
        if (isShowing() && endRequested()) static_cast<Self*>(this)->finish();
    }

protected:
    void open();
    // A release of the primary button or of Return at least 0.1 s (real time) after the show.
    bool endRequested() const;
    double openedAt = 0;
};

template <class Self>
void OverlayStandIn<Self>::open() {
    ++showCount;
    this->gameObject().setActive(true);
    openedAt = eng::Time::realtime();
}

template <class Self>
bool OverlayStandIn<Self>::endRequested() const {
    if (eng::Time::realtime() - openedAt < 0.1) return false;
    return eng::Input::buttonUp("Fire1") || eng::Input::keyUp(eng::Key::Return);
}
}  // namespace processors_detail

class StoryProcessor : public processors_detail::OverlayStandIn<StoryProcessor> {
public:
    using OnFinishDelegate = std::function<void()>;
    using QuestionCategory = StoryQuestionCategory;
    static constexpr int DEFAULT_FACE_SPRITE_SIZE = 256;

    // One recorded call: its form and its arguments (only those of its form are set).
    struct Call {
        std::string form;  // "character", "npc", "chapter" or "questions"
        eng::Ref<Character> leftChar, rightChar;
        std::weak_ptr<Quest> quest;
        std::vector<std::string> msgKeyList, acceptMsgKeyList, denyMsgKeyList;
        std::string message, npcName;
        const eng::Sprite* npcFaceSprite = nullptr;
        eng::Vec2 size, offset;
        Const::StoryChapter chapter = Const::StoryChapter::Unknown;
        int number = 0;
        QuestionCategory category = QuestionCategory::Unknown;
        bool hadCallback = false;
    };
    std::vector<Call> calls;

    // The caller's callback of the running conversation.
    eng::Callback<void()> onFinishCB;
    // The current scene, taken on creation.
    eng::Ref<BaseScene> scene;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    void showByCharacter(Character* aLeftChar, Character* aRightChar, Quest* aQuest,
                         const std::vector<std::string>& aMsgKeyList, const std::vector<std::string>& aAcceptMsgKeyList,
                         const std::vector<std::string>& aDenyMsgKeyList, OnFinishDelegate callback);
    void showByNpc(const std::string& message, const eng::Sprite* npcFaceSprite, const std::string& npcName,
                   eng::Vec2 size, eng::Vec2 offset, OnFinishDelegate callback);
    void showChapter(Const::StoryChapter aChapter, OnFinishDelegate callback);
    void showMonsterQuestions(Character* aCharacter, int number, QuestionCategory category);

    // The end of the running conversation: the caller's callback, then the scene's didEndStory,
    // then the processor hides. A conversation started by the callback or by didEndStory (the
    // scene's next waiting story) keeps the processor (and the scene's pause) for itself. Nothing
    // when none is running.
    void finish();

private:
    void begin(Call call, OnFinishDelegate callback);
    int generation_ = 0;
};

class CardGameProcessor : public processors_detail::OverlayStandIn<CardGameProcessor> {
public:
    eng::Ref<Character> targetChar;
    void visitRefs(const eng::RefVisitor& v) override;
    // Activates the duel against aTargetChar and resets it.
    void show(Character* aTargetChar);
    // The duel is over: it hides.
    void finish();
};

class HatchEggProcessor : public processors_detail::OverlayStandIn<HatchEggProcessor> {
public:
    using OnFinishDelegate = std::function<void()>;
    static constexpr float DEFAULT_ANIMATION_DURATION = 4.0f;
    eng::Callback<void()> onFinishCB;
    float duration = DEFAULT_ANIMATION_DURATION;
    // The hatching over aDuration seconds with "hatch_egg_sound"; it ends by itself then.
    void show(float aDuration);
    // The hatching is over: it hides, then onFinishCB.
    void finish();

private:
    eng::RoutineHandle animRoutine;
    eng::Routine processAnimation(float aDuration);
};
