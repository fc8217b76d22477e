#pragma once
// QuestionnaireScene: the dream a new game begins with. Typed narration lines lead on by
// themselves; in between the player gives a name, picks a face and a zodiac sign and answers six
// questions in a book; a white fade ends the dream and the next release of the pointer wakes the
// player in the home. Name, face and sign go into the saved state as they are chosen; the six
// answers (the number of each chosen text, wherever it stood on screen) are handed to the home,
// which makes the first monsters from them.
//
// One step routine runs at a time: every processNextState cancels the one before.
#include <array>
#include <string>
#include <vector>

#include "engine/time/routine.hpp"
#include "game/scene/BaseScene.hpp"

class MyPromptDialog;
class TextTyper;

class QuestionnaireScene : public eng::ComponentT<QuestionnaireScene, BaseScene> {
public:
    // The scene's one controller; a second one destroys its own object on creation.
    static inline QuestionnaireScene* Instance = nullptr;

    static constexpr int START_BOOK_STATE = 8;
    static constexpr int ENDING_STATE = 18;
    static constexpr float PROCESS_NEXT_STATE_DELAY = 2.0f;
    static constexpr float PROCESS_ENDING_DURATION = 5.0f;
    static constexpr int NAME_MAX_LENGTH = 20;
    static constexpr int NAME_MIN_LENGTH = 2;
    static constexpr int QUESTION_COUNT = 6;
    static constexpr int ANSWER_COUNT = 4;
    static constexpr float FACE_BORDER_OPACITY = 0.588f;
    static constexpr float SIGN_BORDER_OPACITY = 0.784f;
    static inline const eng::Color NORMAL_COLOR = eng::Color::fromBytes(53, 35, 35);
    static inline const eng::Color SELECTED_COLOR = eng::Color::fromBytes(173, 46, 45);

    // Scene data.
    eng::Ref<TextTyper> centerMsg;
    eng::Ref<eng::GameObject> chooseFacePanel, faceSelectedBorder;
    // The sign panel's child "Display Panel" holds the twelve signs and the frame.
    eng::Ref<eng::GameObject> chooseZodiacSignPanel, signTemplateBlock, signSelectedBorder;
    eng::Ref<eng::GameObject> bookObj;
    eng::Ref<eng::GameObject> question;  // carries a TextTyper
    std::array<eng::Ref<eng::GameObject>, ANSWER_COUNT> answerObjs;
    eng::Ref<eng::GameObject> btnSubmit, btnProceed, lblProceed, whiteMask;

    // Run-time state.
    int state = 0;  // the next step, 0 to 18; 19 after the ending
    int questionIdx = 0;
    int selecetdIndex = -1;
    std::vector<int> answerList;
    eng::RoutineHandle processRoutine;
    bool bAnimating = false;
    bool bLeavable = false;
    // A face or sign panel is up and takes choices (cleared by proceeding, as the panel fades).
    bool bChoosing = false;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;

    void reset() override;
    void processNextState(float delay);
    void didFinishDisplayCenterMessage();
    void didFinishDisplayQuestion();

    void doChooseFace(int index);
    void doChooseZodiacSign(int sign);
    void doProceed();
    void doSelectAnswer(int index);
    void doSubmit();
    void leave();

    // The okay of the name prompt: a trimmed name of two characters or more is taken, anything
    // shorter keeps the prompt open with the growl.
    void didInputName(MyPromptDialog* dlg, const std::string& text);
    // The name as it is kept: white space (also the full-width space) cut from both ends.
    static std::string trimName(const std::string& text);

    ENG_MESSAGES(QuestionnaireScene, BaseScene, ENG_MSG(doChooseFace), ENG_MSG(doChooseZodiacSign), ENG_MSG(doProceed),
                 ENG_MSG(doSelectAnswer), ENG_MSG(doSubmit))

private:
    eng::Routine processState(float delay);
    eng::Routine revealAnswers();
    eng::Routine endingRoutine();
    void runStep(int step);
    void narrate(int n);
    void showNamePrompt();
    void showFacePanel();
    void showSignPanel();
    void openBook();
    void showQuestion();
    void closeBook();
    void processEnding();
    void buildSignButtons();
    void showProceedButton();

    eng::RoutineHandle revealRoutine_;
    eng::RoutineHandle endingRoutine_;
};
