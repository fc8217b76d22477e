#pragma once
// StoryProcessor: the one conversation player of a game scene. The player speaks on the left, a
// partner (a character of the map, or a face and name given by data) on the right, each with a
// portrait, a name and a dialogue box typed by its TextTyper. It plays a list of lines between two
// characters, optionally tied to a quest with accept and decline branches; a single message of a
// speaker given by face and name; a chapter of the story table "Data/story_data"; and the monster
// quiz. Taps (the primary button's release, Return or keypad Enter) complete a typing line or go
// on; the response panel answers by pointer or by the Y and N keys. The scene makes it from the
// template "StoryProcessor", pauses while it plays and resumes when it ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "game/core/Const.hpp"
#include "game/progression/Quest.hpp"

class BaseScene;
class Character;
class TextTyper;
namespace eng {
struct Sprite;
}

// The kinds of question of a monster quiz.
enum class StoryQuestionCategory : int { Unknown = 0, MonsterElement = 1, MonsterAttr = 2, MonsterSkill = 3 };

class StoryProcessor : public eng::ComponentT<StoryProcessor> {
public:
    using OnFinishDelegate = std::function<void()>;
    using QuestionCategory = StoryQuestionCategory;
    // Which list is playing.
    enum class Status : int { Unknown = 0, Accepted = 1, Denied = 2 };
    // Portrait width and height of a face given by data.
    static constexpr int DEFAULT_FACE_SPRITE_SIZE = 256;

    // The caller's callback of the running conversation.
    eng::Callback<void()> onFinishCB;
    // The current scene, taken on creation.
    eng::Ref<BaseScene> scene;
    // Parts of the template: the speaker panels (children "Name"/"Text", "Image", "Dialogue"),
    // their typers, the response panel with its two buttons and the quiz's answer panel (its
    // children are the answer buttons, each with a child "Text").
    eng::Ref<eng::GameObject> leftCharObj, rightCharObj;
    eng::Ref<TextTyper> tt1, tt2;
    eng::Ref<eng::GameObject> respPanel;
    eng::Ref<eng::GameObject> answerPanel;
    eng::Ref<eng::GameObject> btnAccept, btnDeny;

    Status status = Status::Unknown;
    std::vector<std::string> msgKeyList, acceptMsgKeyList, denyMsgKeyList;
    // Quiz questions (already localised), the answer texts of each and the right answer's index
    // (-1: none is right).
    std::vector<std::string> questionMsgList;
    std::vector<std::vector<std::string>> answerMsgList;
    std::vector<int> answerList;
    // The next line, or the current question.
    int currIndex = 0;
    // Taps are ignored: the first 0.1 s of a conversation and after a right answer.
    bool bBeginning = false;
    bool bEnding = false;
    // No partner: every line is spoken on the left.
    bool bShowLeftOnly = false;
    bool bHaveChoice = true;
    bool bQuestionMode = false;
    bool bSpeaking = false;
    bool bScrolling = false;
    // The next release of the primary button is the accept or decline button's own.
    bool bSkipOnce = false;
    bool bAnswerWrong = false, bAnswerAll = false, bBeginQuestion = false;
    // The conversation ends in its quest's fight.
    bool bWillFight = false;
    // The speakers; none for a partner given by data.
    eng::Ref<Character> leftChar, rightChar;
    QuestPtr quest;
    Const::StoryChapter chapter = Const::StoryChapter::Unknown;
    float lastScrollingValue = 0;
    eng::RoutineHandle delayHandler;
    // A chapter's own button texts (keys).
    std::string acceptButtonText, denyButtonText;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- the conversation forms
    // Leaves quiz mode, ties the quest, then show.
    void showByCharacter(Character* aLeftChar, Character* aRightChar, Quest* aQuest,
                         const std::vector<std::string>& aMsgKeyList, const std::vector<std::string>& aAcceptMsgKeyList,
                         const std::vector<std::string>& aDenyMsgKeyList, OnFinishDelegate callback);
    void show(Character* aLeftChar, Character* aRightChar, const std::vector<std::string>& aMsgKeyList,
              const std::vector<std::string>& aAcceptMsgKeyList, const std::vector<std::string>& aDenyMsgKeyList,
              OnFinishDelegate callback);
    // One message of a speaker given by face and name; the player's panel hides once it starts.
    void showByNpc(const std::string& message, const eng::Sprite* npcFaceSprite, const std::string& npcName,
                   eng::Vec2 size, eng::Vec2 offset, OnFinishDelegate callback);
    // Lines between the player and a speaker given by face and name.
    void showByNpc(const std::vector<std::string>& aMsgKeyList, const eng::Sprite* npcFaceSprite,
                   const std::string& npcName, eng::Vec2 size, eng::Vec2 offset, OnFinishDelegate callback);
    void showByNpc(const std::vector<std::string>& aMsgKeyList, const eng::Sprite* npcFaceSprite,
                   const std::string& npcName, OnFinishDelegate callback);
    // A chapter of the story table; one without an entry or without lines ends at once.
    void showChapter(Const::StoryChapter aChapter, OnFinishDelegate callback);
    void showMonsterQuestions(Character* aCharacter, int number, QuestionCategory category);
    void showByQuestionMode(Character* aCharacter, const std::vector<std::string>& aQuestionList,
                            const std::vector<std::vector<std::string>>& aAnswerMsgList,
                            const std::vector<int>& aAnswerList);
    // Allows the response panel for the running conversation.
    void setAsHaveChoice() { bHaveChoice = true; }

    // ---- input
    // Every frame: the primary button's release (unless skipped once), Return or keypad Enter
    // taps; Y and N answer the response panel while it shows.
    virtual void detectKeyCode();
    void onInteract();
    void doAccept();
    void doDeny();
    void doAnswer(int index);
    // The dialogue boxes' scroll position (normalised) changed.
    void onScrolling(eng::Vec2 val);

    // ---- panels and the end
    void hide();
    void reset();
    void showResponsePanel();
    void hideResponsePanel();
    void showAnswerPanel();
    void hideAnswerPanel();

    // The quiz of number questions of a category (Unknown: a random one per question), drawn
    // with the seeded generator: questions, answers and the right answer of each.
    struct Questions {
        std::vector<std::string> questionMsgList;
        std::vector<std::vector<std::string>> answerMsgList;
        std::vector<int> answerList;
    };
    static Questions buildQuestions(int number, QuestionCategory targetCategory);

    bool isShowing() const { return gameObject().activeSelf(); }

    ENG_MESSAGES(StoryProcessor, eng::Component, ENG_MSG(doAccept), ENG_MSG(doDeny), ENG_MSG(doAnswer))

private:
    void processNext();
    void speakLine(const std::string& line);
    void speak(eng::GameObject* target, const std::string& message);
    void didFinishTyping();
    void didEnd();
    bool acceptQuest();
    void denyQuest();
    void beginQuestion();
    void processQuestion();
    void takeConversation(Character* aLeftChar, Character* aRightChar, const std::vector<std::string>& aMsgKeyList,
                          const std::vector<std::string>& aAcceptMsgKeyList,
                          const std::vector<std::string>& aDenyMsgKeyList, OnFinishDelegate callback);
    void beginConversation();
    void showSpeaker(eng::GameObject* panel, Character* who, bool bShowTitle, bool bMirrored);
    BaseScene* currScene() const;
    eng::Routine endBeginning();
    eng::Routine deactivateLater(eng::Ref<eng::GameObject> panel);
    eng::RoutineHandle beginningRoutine_;
    // The right portrait's place and size in the template, for faces given by data.
    eng::Vec3 rightImagePos_;
    eng::Vec2 rightImageSize_;
};
