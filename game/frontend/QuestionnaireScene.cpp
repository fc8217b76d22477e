/*
 * Plays the opening dream as a numbered sequence: narration, name, face, zodiac sign, a book of
 * questions, closing narration and a fade to white. One counter, state, selects the step;
 * processNextState waits, advances it and runs the step, and the step's own ending (typed text
 * finished, button pressed) asks for the next. bChoosing, bAnimating and bLeavable decide which
 * clicks count at a given moment. Name, face and sign go straight into GameData, while the answers
 * gather in answerList and are handed to TempData on leaving for the next scene.
 */
#include "game/frontend/QuestionnaireScene.hpp"

#include <functional>
#include <vector>

#include "engine/codec/utf.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace {

// The one graphic of an object (its image or its text), or none.
eng::Graphic* graphicOf(eng::GameObject* g) { return g ? g->get<eng::Graphic>() : nullptr; }

void setAlpha(eng::GameObject* g, float alpha) {
    if (eng::Graphic* gr = graphicOf(g)) {
        // A fade still running would write its own alpha over this value on a later frame, so it
        // is killed first.
        eng::tw::kill(*gr);
        gr->color.a = alpha;
    }
}

// Replaces any running fade of the object's graphic.
void fadeTo(eng::GameObject* g, float alpha, float seconds) {
    if (eng::Graphic* gr = graphicOf(g)) {
        eng::tw::kill(*gr);
        eng::tw::fade(*gr, alpha, seconds);
    }
}

// The object starts transparent and fades to alpha.
void fadeInFrom0(eng::GameObject* g, float alpha, float seconds) {
    setAlpha(g, 0);
    fadeTo(g, alpha, seconds);
}

// Every graphic of the object and of the objects under it.
void collectGraphics(eng::GameObject* g, std::vector<eng::Graphic*>& out) {
    if (!g) return;
    // The object's own graphic goes in ahead of those below it, which lets fadeWhole treat the
    // front entry as the object's own. If the object has none, the front is the first one found
    // underneath.
    if (eng::Graphic* gr = graphicOf(g)) out.push_back(gr);
    for (const auto& c : g->children()) collectGraphics(c.get(), out);
}

// The whole object fades to alpha; done (when given) runs once, when its own graphic gets there.
void fadeWhole(eng::GameObject* g, float from, float alpha, float seconds, std::function<void()> done = {}) {
    std::vector<eng::Graphic*> all;
    collectGraphics(g, all);
    for (eng::Graphic* gr : all) {
        eng::tw::kill(*gr);
        // A negative from means starting at the present alpha, as the fade-outs in doProceed and
        // closeBook do with -1.
        if (from >= 0) gr->color.a = from;
        eng::TweenHandle h = eng::tw::fade(*gr, alpha, seconds);
        if (done && gr == all.front()) h.onComplete(std::move(done));
    }
    // With nothing to fade no tween would ever report completion, so done runs at once; otherwise
    // a caller waiting to hide the object would wait forever.
    if (all.empty() && done) done();
}

eng::GameObject* childNamed(eng::GameObject* g, const char* name) { return g ? g->child(name) : nullptr; }

// Returns a separate list, empty for a null object, so callers can loop over a missing panel
// without a check.
std::vector<eng::GameObject*> childrenOf(eng::GameObject* g) {
    std::vector<eng::GameObject*> out;
    if (g)
        for (const auto& c : g->children()) out.push_back(c.get());
    return out;
}

// The number a button hands to its operation.
int paramOf(eng::GameObject* g) {
    const MyButton* b = g ? g->get<MyButton>() : nullptr;
    return b ? b->targetMethodParam : -1;
}

// The child of panel whose button carries param; none when there is none.
eng::GameObject* childWithParam(eng::GameObject* panel, int param) {
    // The button test is needed beside the number: paramOf gives -1 for a child without a button,
    // so a search for -1 would otherwise match such a child.
    for (eng::GameObject* c : childrenOf(panel))
        if (c->get<MyButton>() && paramOf(c) == param) return c;
    return nullptr;
}

// Alpha is left to the fades, so a recolour neither reveals a faded answer nor makes a visible one
// jump.
void setColorKeepAlpha(eng::GameObject* g, eng::Color c) {
    if (eng::Graphic* gr = graphicOf(g)) {
        c.a = gr->color.a;
        gr->color = c;
    }
}

void setInteractable(eng::GameObject* g, bool on) {
    if (MyButton* b = g ? g->get<MyButton>() : nullptr) b->interactable = on;
}

bool isSpace(char32_t c) {
    // Beside the ASCII blanks this covers the no-break space and the ideographic space U+3000,
    // which is common in Chinese text.
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == U'\u00A0' ||
           c == U'\u3000';
}

}  // namespace

void QuestionnaireScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(centerMsg);
    v(chooseFacePanel);
    v(faceSelectedBorder);
    v(chooseZodiacSignPanel);
    v(signTemplateBlock);
    v(signSelectedBorder);
    v(bookObj);
    v(question);
    for (auto& a : answerObjs) v(a);
    v(btnSubmit);
    v(btnProceed);
    v(lblProceed);
    v(whiteMask);
}

void QuestionnaireScene::onCreate() {
    BaseScene::onCreate();
    // A second instance destroys itself before wiring anything. onDestroyed compares with
    // Instance, so the duplicate's end does not unregister the first one.
    if (Instance && Instance != this) {
        eng::destroy(&gameObject());
        return;
    }
    Instance = this;
    eng::Ref<QuestionnaireScene> self(this);
    // These two callbacks drive the sequence: the question's typer leads to the answers being
    // revealed, the centre message's typer to the next step.
    if (TextTyper* t = question ? question->get<TextTyper>() : nullptr)
        t->onFinishCB = [self] {
            if (self) self->didFinishDisplayQuestion();
        };
    if (centerMsg)
        centerMsg->onFinishCB = [self] {
            if (self) self->didFinishDisplayCenterMessage();
        };
    // The blocks are copied before the template is hidden, and buildSignButtons switches its
    // copies on explicitly. showSignPanel passes over inactive children, so a hidden template is
    // not faded in.
    buildSignButtons();
    if (signTemplateBlock) signTemplateBlock->setActive(false);
}

void QuestionnaireScene::onDestroyed() {
    if (Instance == this) Instance = nullptr;
    BaseScene::onDestroyed();
}

void QuestionnaireScene::onStart() {
    BaseScene::onStart();
    reset();
}

void QuestionnaireScene::onFrame() {
    BaseScene::onFrame();
    if (bLeavable && eng::Input::mouseUp(0)) {
        // Cleared before leaving, so another click while the scene changes cannot start a second
        // change.
        bLeavable = false;
        leave();
    }
}

// Three rows of four from the left of the middle, in the order of the zodiac.
void QuestionnaireScene::buildSignButtons() {
    eng::GameObject* display = childNamed(chooseZodiacSignPanel.get(), "Display Panel");
    if (!signTemplateBlock || !display) {
        logWarning("the sign panel or its template is missing!");
        return;
    }
    const float halfW = float(eng::Screen::width()) / 2, halfH = float(eng::Screen::height()) / 2;
    for (int k = 1; k <= 12; ++k) {
        const auto sign = static_cast<Const::ZodiacSign>(k);
        eng::GameObject* block = eng::instantiate(*signTemplateBlock, &display->transform());
        block->setName(enum_support::nameOrNumber(sign));
        block->setActive(true);
        // Integer division gives the row and the remainder the column. Sign 1 lands at (halfW -
        // 460, halfH), sign 4 at (halfW + 260, halfH), sign 5 starts the next row at (halfW - 460,
        // halfH - 80), and sign 12 ends at (halfW + 260, halfH - 160).
        block->transform().setPosition(
            {halfW - 460 + 240 * float((k - 1) % 4), halfH - 80 * float((k - 1) / 4), 0});
        MyUtils::changeChildSprite(block, MyUtils::getSpriteOrPlaceholder(GameManager::getZodiacSignSprite(sign)), "Image");
        MyUtils::changeChildText(block, GameManager::getZodiacSignName(sign), "Text");
        // The button carries the enum's number, which doChooseZodiacSign casts back, so the signs'
        // values have to stay 1 to 12.
        if (MyButton* b = block->get<MyButton>()) b->targetMethodParam = k;
    }
}

// Returns everything to the state before step 0 and schedules that step; onStart uses it to begin.
// The reveal and ending routines are stopped here, and processNextState replaces a pending step,
// so nothing from an earlier run carries on.
void QuestionnaireScene::reset() {
    answerList.clear();
    state = 0;
    questionIdx = 0;
    selecetdIndex = -1;
    bLeavable = false;
    bAnimating = false;
    bChoosing = false;
    stopRoutine(revealRoutine_);
    stopRoutine(endingRoutine_);
    if (centerMsg) {
        centerMsg->clear();
        centerMsg->gameObject().setActive(true);
        // Needed for a repeat run, because the ending fades this message out.
        setAlpha(&centerMsg->gameObject(), 1);
    }
    for (eng::GameObject* g : {chooseFacePanel.get(), chooseZodiacSignPanel.get(), bookObj.get(), question.get(),
                               btnSubmit.get(), whiteMask.get(), btnProceed.get(), lblProceed.get(),
                               faceSelectedBorder.get(), signSelectedBorder.get()})
        if (g) g->setActive(false);
    for (auto& a : answerObjs)
        if (a) a->setActive(false);
    setAlpha(faceSelectedBorder.get(), FACE_BORDER_OPACITY);
    setAlpha(signSelectedBorder.get(), SIGN_BORDER_OPACITY);
    processNextState(PROCESS_NEXT_STATE_DELAY);
}

void QuestionnaireScene::processNextState(float delay) {
    // At most one step is pending: a second request replaces the first instead of advancing the
    // count twice.
    stopRoutine(processRoutine);
    processRoutine = startRoutine(processState(delay));
}

eng::Routine QuestionnaireScene::processState(float delay) {
    co_await eng::Wait{delay};
    // The count moves on before the step runs: a step may start the next routine itself.
    const int step = state++;
    runStep(step);
}

// What leads on differs by step. Narrations continue from the typer's finish callback, the name
// from didInputName, the two panels from doProceed, questions from doSubmit, and openBook
// schedules its successor itself. A step that does none of these would halt the story.
void QuestionnaireScene::runStep(int step) {
    switch (step) {
        case 0: narrate(1); break;
        case 1: narrate(2); break;
        case 2: showNamePrompt(); break;
        case 3: narrate(3); break;
        case 4: showFacePanel(); break;
        case 5: narrate(4); break;
        case 6: showSignPanel(); break;
        case 7: narrate(5); break;
        case START_BOOK_STATE: openBook(); break;
        case 15: closeBook(); break;
        case 16: narrate(7); break;
        case 17: narrate(8); break;
        case ENDING_STATE: processEnding(); break;
        default:
            // Questions take the QUESTION_COUNT steps right after the book opens. The numbered
            // cases win over this range, so a change to QUESTION_COUNT means moving the closing
            // steps 15 to 17 and ENDING_STATE as well.
            if (step > START_BOOK_STATE && step <= START_BOOK_STATE + QUESTION_COUNT) showQuestion();
            else logWarning("no questionnaire step " + std::to_string(step));
            break;
    }
}

void QuestionnaireScene::narrate(int n) {
    if (!centerMsg) return;
    centerMsg->begin(LocalizationManager::getString("Story/S_STORY_DREAM_" + std::to_string(n)), -1);
}

void QuestionnaireScene::didFinishDisplayCenterMessage() { processNextState(PROCESS_NEXT_STATE_DELAY); }

// ---------------------------------------------------------------- name

void QuestionnaireScene::showNamePrompt() {
    eng::Ref<QuestionnaireScene> self(this);
    prompt("S_PROMPT_YOUR_NAME", "", NAME_MAX_LENGTH, std::nullopt,
           [self](MyPromptDialog* dlg, const std::string& text) {
               if (self) self->didInputName(dlg, text);
           },
           {}, std::nullopt, std::nullopt, nullptr, true, true);
}

// Works on code points, so a blank of several bytes is removed whole: U+3000 followed by "Ann "
// gives "Ann". Text that is not valid UTF-8 decodes to nothing and yields an empty name, as does
// text made of blanks.
std::string QuestionnaireScene::trimName(const std::string& text) {
    std::u32string cps = eng::utf::decode(text).value_or(std::u32string());
    size_t b = 0, e = cps.size();
    while (b < e && isSpace(cps[b])) ++b;
    while (e > b && isSpace(cps[e - 1])) --e;
    return eng::utf::encode(std::u32string_view(cps).substr(b, e - b));
}

void QuestionnaireScene::didInputName(MyPromptDialog* dlg, const std::string& text) {
    const std::string name = trimName(text);
    // Length is counted in code points, not bytes: a name of two Chinese characters counts as 2
    // although it takes 6 bytes. A short name returns before the prompt is hidden or a step is
    // scheduled, so the player can try again.
    if (int(eng::utf::codepointCount(name)) < NAME_MIN_LENGTH) {
        growl(LocalizationManager::getString("Popup/S_GROWL_NAME_IS_TOO_SHORT", {NAME_MIN_LENGTH}), false);
        SoundManager::playError();
        return;
    }
    if (GameData* gd = GameData::Instance) gd->playerName = name;
    else logWarning("GameData instance is null! the name is not kept: " + name);
    // The narration after the prompt greets the player by the new name.
    LocalizationManager::instance().init();
    processNextState(0.5f);
    if (dlg) {
        dlg->setHideable(true);
        dlg->hide(MyDialog::AnimationMode::Unknown);
    }
}

// ---------------------------------------------------------------- face and sign

void QuestionnaireScene::showFacePanel() {
    if (!chooseFacePanel) return;
    chooseFacePanel->setActive(true);
    bChoosing = true;
    for (eng::GameObject* c : childrenOf(chooseFacePanel.get())) {
        // The frame keeps the opacity reset gave it; fading it in with the faces would overwrite
        // that value.
        if (c == faceSelectedBorder.get()) continue;
        fadeInFrom0(c, 1, 1);
        fadeInFrom0(childNamed(c, "Image"), 1, 1);
    }
}

void QuestionnaireScene::showSignPanel() {
    if (!chooseZodiacSignPanel) return;
    chooseZodiacSignPanel->setActive(true);
    bChoosing = true;
    for (eng::GameObject* c : childrenOf(childNamed(chooseZodiacSignPanel.get(), "Display Panel"))) {
        if (c == signSelectedBorder.get() || !c->activeSelf()) continue;
        fadeInFrom0(c, 0.4f, 1);
        fadeInFrom0(childNamed(c, "Image"), 1, 1);
        fadeInFrom0(childNamed(c, "Text"), 1, 1);
    }
}

// Serves both panels in turn: doProceed fades the button out and deactivates it, so it can appear
// afresh for the sign panel.
void QuestionnaireScene::showProceedButton() {
    // Shown once per panel: a second choice only moves the frame.
    if (!btnProceed || btnProceed->activeSelf()) return;
    btnProceed->setActive(true);
    fadeInFrom0(btnProceed.get(), 0.4f, 0.5f);
    fadeInFrom0(childNamed(btnProceed.get(), "Text"), 1, 0.5f);
}

// index is the number on the face's button, not its place in the panel. The choice is stored at
// once, so picking again before proceeding simply replaces it. A number no button carries changes
// nothing.
void QuestionnaireScene::doChooseFace(int index) {
    if (!bChoosing || !chooseFacePanel || !chooseFacePanel->activeSelf()) return;
    eng::GameObject* face = childWithParam(chooseFacePanel.get(), index);
    if (!face) return;
    if (GameData* gd = GameData::Instance) gd->playerCharIdx = index;
    if (faceSelectedBorder) {
        faceSelectedBorder->transform().setPosition(face->transform().position());
        faceSelectedBorder->setActive(true);
    }
    showProceedButton();
}

void QuestionnaireScene::doChooseZodiacSign(int sign) {
    if (!bChoosing || !chooseZodiacSignPanel || !chooseZodiacSignPanel->activeSelf()) return;
    eng::GameObject* block = childWithParam(childNamed(chooseZodiacSignPanel.get(), "Display Panel"), sign);
    if (!block) return;
    if (GameData* gd = GameData::Instance) gd->playerZodiacSign = static_cast<Const::ZodiacSign>(sign);
    if (signSelectedBorder) {
        // The frame sits at a fixed offset from the block's own position: for sign 1 at (halfW -
        // 460, halfH) it goes to (halfW - 486, halfH + 12).
        signSelectedBorder->transform().setPosition(block->transform().position() + eng::Vec3{-26, 12, 0});
        signSelectedBorder->setActive(true);
    }
    showProceedButton();
}

void QuestionnaireScene::doProceed() {
    if (!bChoosing) return;
    // Closes the choice before the fades start: a second press cannot advance the story twice, and
    // a late click on a face or sign is ignored.
    bChoosing = false;
    // panel is what gets hidden, items is the parent of the things that fade. They differ for the
    // signs, whose blocks sit one level down in "Display Panel". The panel not in use is inactive
    // and is skipped.
    auto fadeOutPanel = [this](eng::GameObject* panel, eng::GameObject* items) {
        if (!panel || !panel->activeSelf()) return;
        for (eng::GameObject* c : childrenOf(items)) {
            fadeTo(c, 0, 0.5f);
            fadeTo(childNamed(c, "Image"), 0, 0.5f);
            fadeTo(childNamed(c, "Text"), 0, 0.5f);
        }
        eng::Ref<eng::GameObject> p(panel);
        // Matches the 0.5 s of the fades, so the panel is switched off as they end rather than
        // vanishing early.
        delayProcess(0.5f, [p] {
            if (p) p->setActive(false);
        });
    };
    fadeOutPanel(chooseFacePanel.get(), chooseFacePanel.get());
    fadeOutPanel(chooseZodiacSignPanel.get(), childNamed(chooseZodiacSignPanel.get(), "Display Panel"));
    if (btnProceed) {
        eng::Ref<eng::GameObject> b(btnProceed);
        fadeWhole(btnProceed.get(), -1, 0, 0.3f, [b] {
            if (b) b->setActive(false);
        });
    }
    processNextState(PROCESS_NEXT_STATE_DELAY);
}

// ---------------------------------------------------------------- the book

void QuestionnaireScene::openBook() {
    if (bookObj) {
        bookObj->setActive(true);
        fadeWhole(bookObj.get(), 0, 1, 0.1f);
    }
    SoundManager::play("book_shut_sound");
    processNextState(0.5f);
}

// Sets up question questionIdx + 1 with its answers hidden and locked; they appear once the text
// has been typed. For the first question the text key ends in "_1" and the answer keys in "_1_A1"
// to "_1_A4". bAnimating stays true from here until revealAnswers is done.
void QuestionnaireScene::showQuestion() {
    const int q = questionIdx + 1;
    bAnimating = true;
    for (auto& a : answerObjs) {
        // Takes the selection colour of the previous question off again.
        setColorKeepAlpha(a.get(), NORMAL_COLOR);
        if (a) a->setActive(false);
        setInteractable(a.get(), false);
    }
    if (btnSubmit) btnSubmit->setActive(false);
    const std::string key = "Questionnaire/S_QUUESTIONNAIRE_" + std::to_string(q);
    if (question) {
        question->setActive(true);
        // doSubmit faded the previous question out, so the text must be made opaque again before
        // typing starts.
        setAlpha(question.get(), 1);
        if (TextTyper* t = question->get<TextTyper>()) t->begin(LocalizationManager::getString(key), -1);
    }
    const bool chinese = GameManager::isChinese();
    // Answers are drawn without replacement, so they appear in random order with no repeats. If
    // the first draw takes position 2, k is 2: answer 1 shows the text "_A3", its button carries
    // 2, and {0, 1, 3} remain. The pool has four entries, so ANSWER_COUNT must not exceed 4.
    std::vector<int> pool{0, 1, 2, 3};
    for (int i = 0; i < ANSWER_COUNT; ++i) {
        const size_t at = size_t(MyUtils::randomInt(int(pool.size())));
        const int k = pool[at];
        pool.erase(pool.begin() + std::ptrdiff_t(at));
        eng::GameObject* a = answerObjs[size_t(i)].get();
        if (!a) continue;
        const std::string text = std::to_string(i + 1) + (chinese ? "．" : ". ") +
                                 LocalizationManager::getString(key + "_A" + std::to_string(k + 1));
        if (auto* t = a->get<eng::Text>()) {
            t->text = text;
            if (chinese) t->bestFit = false;
        }
        // The button keeps the answer's number from the text table, so what is recorded does not
        // depend on the shuffled position.
        if (MyButton* b = a->get<MyButton>()) b->targetMethodParam = k;
    }
    ++questionIdx;
}

void QuestionnaireScene::didFinishDisplayQuestion() {
    stopRoutine(revealRoutine_);
    revealRoutine_ = startRoutine(revealAnswers());
}

// Answer i comes 0.3 s after the one before; clicks count once the last has started.
eng::Routine QuestionnaireScene::revealAnswers() {
    for (int i = 0; i < ANSWER_COUNT; ++i) {
        if (i > 0) co_await eng::Wait{0.3};
        eng::GameObject* a = answerObjs[size_t(i)].get();
        if (a) {
            a->setActive(true);
            fadeInFrom0(a, 1, 1);
        }
    }
    // Both locks open together: bAnimating holds back doSelectAnswer and doSubmit, interactable
    // the buttons themselves.
    bAnimating = false;
    for (auto& a : answerObjs) setInteractable(a.get(), true);
}

// index is the shuffled button's own number. All answers return to the normal colour first, so one
// at most is highlighted, and the choice can be changed until it is submitted.
void QuestionnaireScene::doSelectAnswer(int index) {
    if (bAnimating) return;
    eng::GameObject* picked = nullptr;
    for (auto& a : answerObjs) {
        setColorKeepAlpha(a.get(), NORMAL_COLOR);
        if (a && paramOf(a.get()) == index) picked = a.get();
    }
    if (!picked) return;
    selecetdIndex = index;
    setColorKeepAlpha(picked, SELECTED_COLOR);
    if (btnSubmit) btnSubmit->setActive(true);
}

void QuestionnaireScene::doSubmit() {
    // -1 stands for no choice yet, so an answer is required before the questions go on.
    if (bAnimating || selecetdIndex < 0) return;
    if (btnSubmit) btnSubmit->setActive(false);
    answerList.push_back(selecetdIndex);
    // Locks the answers again while they fade; the lock holds through the next question's typing.
    // With the choice cleared as well, a second press cannot record another answer.
    bAnimating = true;
    selecetdIndex = -1;
    fadeTo(question.get(), 0, 1);
    for (auto& a : answerObjs) fadeTo(a.get(), 0, 1);
    processNextState(PROCESS_NEXT_STATE_DELAY);
}

void QuestionnaireScene::closeBook() {
    if (bookObj) {
        eng::Ref<eng::GameObject> book(bookObj);
        fadeWhole(bookObj.get(), -1, 0, 0.1f, [book] {
            if (book) book->setActive(false);
        });
    }
    // The closing narration starts while the book is still fading, and its finish callback brings
    // the next step.
    narrate(6);
}

// ---------------------------------------------------------------- the ending

void QuestionnaireScene::processEnding() {
    const GameData* gd = GameData::Instance;
    log("[QuestionnaireScene] the dream ends; face: " + std::to_string(gd ? gd->playerCharIdx : -1) +
        ", sign: " + enum_support::nameOrNumber(gd ? gd->playerZodiacSign : Const::ZodiacSign::Unknown));
    if (centerMsg) fadeTo(&centerMsg->gameObject(), 0, 2);
    if (whiteMask) {
        whiteMask->setActive(true);
        fadeInFrom0(whiteMask.get(), 1, PROCESS_ENDING_DURATION);
    }
    SoundManager::play("questionnaire_ending_sound");
    stopRoutine(endingRoutine_);
    // The wait runs for the same PROCESS_ENDING_DURATION as the mask's fade, so the hint to go on
    // appears when the screen has turned white.
    endingRoutine_ = startRoutine(endingRoutine());
}

eng::Routine QuestionnaireScene::endingRoutine() {
    co_await eng::Wait{PROCESS_ENDING_DURATION};
    // Clicks made during the fade have no effect; from now on onFrame takes the next mouse release
    // as the wish to leave.
    bLeavable = true;
    if (lblProceed) {
        lblProceed->setActive(true);
        fadeInFrom0(lblProceed.get(), 1, 1);
    }
}

void QuestionnaireScene::leave() {
    // Handed over before the scene change, since answerList belongs to this scene. It holds one
    // entry per submitted question, in the order asked, each the number of the answer in the text
    // table.
    if (TempData* td = TempData::Instance()) td->answerList = answerList;
    GameManager::changeScene("HomeScene", 2);
}
