// The conversation player's monster quiz: the opening line, the questions one by one, the answer
// buttons fading in one after another, right and wrong answers, and the drawing of the questions.
#include <algorithm>
#include <array>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/util/MyUtils.hpp"

namespace {

// Builds a monster quiz and plays it inside the running conversation. buildQuestions fills three
// parallel lists (question, answer names, right index), which showByQuestionMode stores.
// beginQuestion speaks the opening and a tap leads to processQuestion, which speaks the question
// at currIndex. When its typing ends, didFinishTyping opens the answer panel, and doAnswer either
// advances to the next question or marks the quiz as failed. The flags bBeginQuestion,
// bAnswerWrong and bAnswerAll tell the shared tap and typing code which stage is running, so each
// is set before the line it describes is spoken.
constexpr float kAnswerFadeIn = 1.0f;
constexpr float kAnswerStagger = 0.3f;
constexpr float kRightAnswerBlock = 0.1f;
constexpr int kAnswerCount = 4;
// Both draw limits bound loops that may reject a draw, so a question can end up with fewer than
// four answers.
constexpr int kMaxSkillDraws = 100;
constexpr int kMaxValueDraws = 20;

std::string localised(const std::string& key, const TextArgs& args = {}) {
    return MyUtils::getStringWithTagDetection(key, args).value_or(key);
}

// The graphics of an answer button and of its child "Text".
std::vector<eng::Graphic*> graphicsOf(eng::GameObject* button) {
    std::vector<eng::Graphic*> out;
    for (eng::GameObject* part : {button, button ? button->child("Text") : nullptr})
        if (part)
            if (eng::Graphic* g = part->get<eng::Graphic>()) out.push_back(g);
    return out;
}

// A missing prototype or key reads as 0, which the value question treats as never being the right
// answer.
int prototypeValue(MonsterType type, const char* key) {
    auto proto = Monster::getPrototypeValue(type);
    const int* v = proto ? proto->get(std::string(key)) : nullptr;
    return v ? *v : 0;
}

struct Drawn {
    std::string question;
    std::vector<MonsterType> species;
    // An index into species. At -1 no answer is right, and doAnswer then counts any choice as
    // wrong.
    int answer = -1;
};

// A skill question: four species drawn without replacement, at most one of them holding the skill
// (the fourth place waits for a holder), shuffled; the right one is the species whose level-1
// monster has the skill.
Drawn drawSkillQuestion() {
    Drawn d;
    const SkillType target = Skill::getRandomType();
    d.question = localised("Questionnaire/S_QUUESTIONNAIRE_MONSTER_SKILL", {Skill::getNameByType(target)});
    std::vector<MonsterType> pool = Monster::getAllTypes();
    bool bHolderChosen = false;
    for (int draw = 0; draw < kMaxSkillDraws && !pool.empty() && int(d.species.size()) < kAnswerCount; ++draw) {
        const size_t at = size_t(MyUtils::randomInt(int(pool.size())));
        const MonsterType type = pool[at];
        // Removed even if it is rejected below, so no species is looked at twice and the loop also
        // ends when the pool runs dry.
        pool.erase(pool.begin() + std::ptrdiff_t(at));
        const int t = static_cast<int>(target);
        const bool bHolder = prototypeValue(type, "skill_1") == t || prototypeValue(type, "skill_2") == t ||
                             prototypeValue(type, "skill_3") == t;
        if (bHolderChosen) {
            // A second holder would make two answers right, so it is passed over.
            if (bHolder) continue;
        } else if (int(d.species.size()) == kAnswerCount - 1 && !bHolder) {
            // With three species chosen and no holder among them, the last place takes nothing
            // else. If no holder turns up, the question keeps three answers and its index stays at
            // -1.
            continue;
        }
        d.species.push_back(type);
        if (bHolder) bHolderChosen = true;
    }
    // A holder is often the last one added, so without the shuffle the right answer would favour
    // the last place. The index is searched for afterwards because the shuffle moves it.
    MyUtils::shuffle(d.species);
    for (size_t i = 0; i < d.species.size() && d.answer < 0; ++i) {
        MonsterPtr m = Monster::getInstance(d.species[i], 1);
        if (!m) continue;
        for (const SkillPtr& s : m->skills)
            if (s && s->type == target) {
                d.answer = int(i);
                break;
            }
    }
    return d;
}

// An attribute or element question: species drawn at random, a higher value than the best so far
// taking the right place, a lower (or zero) one filling a place, an equal positive one skipped.
Drawn drawValueQuestion(const std::string& question, const char* key) {
    Drawn d;
    d.question = question;
    // Starting from 0 means that a species needs a positive value to be the right one. If all the
    // values drawn are 0, the answer stays at -1.
    int best = 0;
    for (int draw = 0; draw < kMaxValueDraws && int(d.species.size()) < kAnswerCount; ++draw) {
        const MonsterType type = Monster::getRandomType();
        const int v = prototypeValue(type, key);
        // Draws of 3, 5, 5, 2, 0 give places 3, 5, 2, 0: the 3 is right at first, the 5 takes over
        // at index 1, and the second 5 is skipped because a tie would make two answers right.
        if (v > best) {
            best = v;
            // Taken before the push, so the current size is the index this species is about to
            // get.
            d.answer = int(d.species.size());
        } else if (!(v < best || v == 0)) {
            continue;
        }
        d.species.push_back(type);
    }
    return d;
}

}  // namespace

StoryProcessor::Questions StoryProcessor::buildQuestions(int number, QuestionCategory targetCategory) {
    Questions out;
    // The order must match getBasicAttrStringByIndex, because one index picks both the name shown
    // in the question and the value compared.
    static constexpr std::array<const char*, 5> kAttrKeys{"con", "str", "dex", "inte", "luk"};
    static constexpr std::array<const char*, 4> kElementKeys{"e_earth", "e_water", "e_fire", "e_wind"};
    for (int n = 0; n < number; ++n) {
        // A fresh copy for each question. Writing the random pick into the parameter would fix the
        // category for the rest of the quiz.
        QuestionCategory category = targetCategory;
        if (category == QuestionCategory::Unknown)
            category = static_cast<QuestionCategory>(MyUtils::randomIntWithin(1, 3));
        Drawn d;
        switch (category) {
            case QuestionCategory::MonsterSkill: d = drawSkillQuestion(); break;
            case QuestionCategory::MonsterAttr: {
                const int index = MyUtils::randomInt(int(kAttrKeys.size()));
                d = drawValueQuestion(localised("Questionnaire/S_QUUESTIONNAIRE_MONSTER_ATTR",
                                                {GameManager::getBasicAttrStringByIndex(index)}),
                                      kAttrKeys[size_t(index)]);
                break;
            }
            default: {
                const Const::Element e = GameManager::getRandomElementalType();
                d = drawValueQuestion(localised("Questionnaire/S_QUUESTIONNAIRE_MONSTER_ELEMENT",
                                                {GameManager::getElementString(e)}),
                                      kElementKeys[size_t(static_cast<int>(e))]);
                break;
            }
        }
        std::vector<std::string> answers;
        // Names are added in the order of species, which keeps the right answer's index valid for
        // them.
        for (MonsterType t : d.species) answers.push_back(Monster::getDefaultName(t));
        out.questionMsgList.push_back(d.question);
        out.answerMsgList.push_back(std::move(answers));
        out.answerList.push_back(d.answer);
    }
    return out;
}

// ---------------------------------------------------------------- playing the quiz

void StoryProcessor::beginQuestion() {
    // The flags are settled before speak, so that the end of the opening line does not bring up
    // the answers.
    bAnswerWrong = false;
    bAnswerAll = false;
    bBeginQuestion = true;
    hideAnswerPanel();
    if (rightCharObj) rightCharObj->setActive(true);
    speak(rightCharObj.get(), localised("S_ANSWER_BEGIN"));
    if (leftCharObj) leftCharObj->setActive(false);
}

void StoryProcessor::processQuestion() {
    // From here on the end of typing may show the answers, and a tap no longer leads back to this
    // method.
    bBeginQuestion = false;
    hideAnswerPanel();
    // currIndex moves on in doAnswer. With three questions it runs over 0, 1 and 2, and at 3 the
    // closing line is spoken.
    if (currIndex < int(questionMsgList.size())) {
        const std::string& question = questionMsgList[size_t(currIndex)];
        if (question.empty()) {
            MyUtils::logWarning("the message key is empty!");
            return;
        }
        speak(rightCharObj.get(), question);
        return;
    }
    MyUtils::log("####### did finish all questions.");
    bAnswerAll = true;
    speak(rightCharObj.get(), localised("S_ANSWER_ALL_QUESTIONS"));
}

void StoryProcessor::showAnswerPanel() {
    // Reads the same currIndex as the question just spoken, and does nothing if no answer list
    // belongs to it.
    if (!answerPanel || currIndex < 0 || currIndex >= int(answerMsgList.size())) return;
    const std::vector<std::string>& answers = answerMsgList[size_t(currIndex)];
    answerPanel->setActive(true);
    int i = 0;
    for (const auto& child : answerPanel->children()) {
        eng::GameObject* button = child.get();
        // Buttons match answers by child order. With three answers a fourth button is hidden, and
        // it is activated again once a later question needs it.
        if (i >= int(answers.size())) {
            button->setActive(false);
            ++i;
            continue;
        }
        button->setActive(true);
        MyUtils::changeChildText(button, answers[size_t(i)], "Text");
        for (eng::Graphic* g : graphicsOf(button)) {
            // A fade left over from the previous question would otherwise keep changing the alpha
            // reset below.
            eng::tw::kill(*g);
            g->color.a = 0;
            // The buttons come in one after another: the one at index 2 waits 0.6 s and is fully
            // visible at 1.6 s.
            eng::tw::fade(*g, 1, kAnswerFadeIn).delay(kAnswerStagger * float(i));
        }
        ++i;
    }
}

void StoryProcessor::hideAnswerPanel() {
    if (answerPanel) answerPanel->setActive(false);
}

void StoryProcessor::doAnswer(int index) {
    // Once the last question is answered currIndex equals the list's size, so a late press is
    // ignored.
    if (!bQuestionMode || currIndex < 0 || currIndex >= int(answerList.size())) return;
    hideAnswerPanel();
    const int right = answerList[size_t(currIndex)];
    // The test for a non-negative index keeps a question without a right answer from matching an
    // index of -1.
    if (right >= 0 && index == right) {
        // Blocks taps for 0.1 s, so the release that chose the answer does not also complete the
        // next question's typing.
        bBeginning = true;
        stopRoutine(beginningRoutine_);
        beginningRoutine_ = startRoutine(endBeginning());
        ++currIndex;
        processQuestion();
        SoundManager::play("answer_correct_sound");
        return;
    }
    // Set before the line is spoken, so its end does not reopen the answers. The next tap after
    // the typing then ends the conversation through onInteract.
    bAnswerWrong = true;
    speak(rightCharObj.get(), localised("S_ANSWER_WRONG"));
    SoundManager::play("negative_effect2_sound");
}
