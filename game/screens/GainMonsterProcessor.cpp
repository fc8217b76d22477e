/*
 * Takes newly gained monsters off a shared queue and presents them one at a time on an overlay.
 * show() borrows the queue from TempData and processNext() hands its front entry to present(),
 * which resets the visuals and starts two timers: showInfo() fades in the message and starts the
 * stars, becomeLeavable() unlocks clicking. A click then either presents the next entry or, with
 * the queue empty, runs hide(). Each presentation stops the routines of the one before it, so the
 * timers belong to the monster on screen.
 */
#include "game/screens/GainMonsterProcessor.hpp"

#include <string>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Every graphic of the object itself and of its child "Text".
std::vector<eng::Graphic*> messageGraphics(eng::GameObject* messageObj) {
    std::vector<eng::Graphic*> out;
    if (!messageObj) return out;
    if (eng::Graphic* g = messageObj->get<eng::Graphic>()) out.push_back(g);
    if (eng::GameObject* txt = MyUtils::getChild(messageObj, "Text"))
        if (eng::Graphic* g = txt->get<eng::Graphic>()) out.push_back(g);
    return out;
}

float widthOf(const eng::GameObject* obj) {
    if (const eng::UiRect* rt = eng::uiRectOf(*obj)) return rt->size().x;
    return 0;
}
}  // namespace

void GainMonsterProcessor::onCreate() {
    if (iconStarTemplate) iconStarTemplate->setActive(false);
}

void GainMonsterProcessor::visitRefs(const eng::RefVisitor& v) {
    v(bg);
    v(monsterImg);
    v(messageObj);
    v(scorePanel);
    v(iconStarTemplate);
}

void GainMonsterProcessor::show() {
    TempData* temp = TempData::Instance();
    // A pointer into TempData, not a copy, so entries erased by processNext() are gone for other
    // readers of the list too. With an empty queue the overlay is not activated and onFinishCB is
    // not called.
    remainList = temp ? &temp->gainedMonsterList : nullptr;
    processNext();
}

bool GainMonsterProcessor::processNext() {
    if (!remainList || remainList->empty()) return false;
    // Held in a local because the erase below destroys the list's own entry.
    MonsterPtr next = remainList->front();
    present(next);
    monster = next;
    remainList->erase(remainList->begin());
    return true;
}

void GainMonsterProcessor::present(const MonsterPtr& m) {
    bLeavable = false;
    gameObject().setActive(true);
    if (monsterImg) {
        monsterImg->transform().localScale = {1, 1, 1};
        if (m) MyUtils::changeSprite(monsterImg.get(), MyUtils::getSpriteOrPlaceholder(m->getSprite(), Monster::SPRITE_SHEET));
    }
    if (messageObj) {
        const std::string text = MyUtils::getStringWithDetection("S_GAIN_SOMETHING").value_or("S_GAIN_SOMETHING") +
                                 " - " + (m ? Monster::getDefaultName(m->type) : std::string());
        MyUtils::changeChildText(messageObj.get(), text);
        // Only alpha is cleared, so the text keeps its colour and showInfo() can fade the same
        // graphics back to 1.
        for (eng::Graphic* g : messageGraphics(messageObj.get())) g->color.a = 0;
    }
    if (bg) {
        if (auto* sc = bg->get<MyScaleChanger>()) {
            sc->bStopped = false;
            sc->reset();
        }
        if (auto* rot = bg->get<MyRotater>()) rot->begin();
    }
    if (monsterImg) {
        if (auto* sc = monsterImg->get<MyScaleChanger>()) {
            sc->bStopped = false;
            sc->reset();
        }
    }
    hideStars();
    // A leftover leavable timer would unlock the click too early for this monster, and a leftover
    // star routine would add stars to the cleared panel.
    stopRoutine(infoRoutine);
    stopRoutine(starRoutine);
    stopRoutine(leavableRoutine);
    infoRoutine = startRoutine(showInfo(m));
    SoundManager::play("gain_something_sound");
    leavableRoutine = startRoutine(becomeLeavable());
}

eng::Routine GainMonsterProcessor::becomeLeavable() {
    co_await eng::Wait{LEAVABLE_DELAY};
    bLeavable = true;
}

eng::Routine GainMonsterProcessor::showInfo(MonsterPtr m) {
    co_await eng::Wait{SHOW_INFO_DELAY};
    for (eng::Graphic* g : messageGraphics(messageObj.get())) eng::tw::fade(*g, 1, 1.0);
    showStars(m ? m->getStars() : 0);
}

void GainMonsterProcessor::showStars(int number) {
    stopRoutine(starRoutine);
    starRoutine = startRoutine(processShowStarAnim(number, STAR_INTERVAL));
}

void GainMonsterProcessor::hideStars() {
    if (scorePanel) MyUtils::removeAllChildren(scorePanel.get());
}

eng::Routine GainMonsterProcessor::processShowStarAnim(int number, float interval) {
    if (!scorePanel || !iconStarTemplate) co_return;
    // Stars alternate right and left of the centre, one star width apart.
    const float offset = widthOf(iconStarTemplate.get()) / 2;
    // Each new star starts at the centre and pushes the others outwards by half a width. With
    // width w, two stars end at +w/2 and -w/2, three at +w, -w and 0, four at +3w/2, -3w/2, +w/2
    // and -w/2.
    for (int i = 0; i < number; ++i) {
        eng::GameObject* star = eng::instantiate(*iconStarTemplate, &scorePanel->transform());
        star->setName("Star " + std::to_string(i));
        star->transform().localPosition = {0, 0, 0};
        star->transform().localScale = {1, 1, 1};
        star->setActive(true);
        eng::tw::shakeScale(star->transform(), 0.3, {1, 1, 1}, 10, 90, true);
        SoundManager::play("bell_sound");
        std::vector<eng::GameObject*> stars;
        // Stars from an earlier run may still be listed while they are being removed; counting
        // them would upset the odd and even placing.
        for (const auto& c : scorePanel->children())
            if (!c->goingAway()) stars.push_back(c.get());
        const size_t c = stars.size();
        for (size_t j = 0; j < c; ++j) {
            // With an odd count the newest star stays in the middle.
            if (c % 2 == 1 && j == c - 1) continue;
            eng::Transform* t = &stars[j]->transform();
            // Reads the settled position only because the 0.3 s slide is shorter than
            // STAR_INTERVAL (0.4 s); a shorter interval would start the next slide from a halfway
            // point.
            const float from = t->localPosition.x;
            const float to = from + (j % 2 == 0 ? offset : -offset);
            eng::tw::value(from, to, 0.3, [t](float x) { t->localPosition.x = x; }, t);
        }
        co_await eng::Wait{interval};
    }
}

void GainMonsterProcessor::onClick() {
    if (!bLeavable || !isShowing()) return;
    if (!processNext()) hide();
}

void GainMonsterProcessor::hide() {
    stopRoutine(infoRoutine);
    stopRoutine(starRoutine);
    stopRoutine(leavableRoutine);
    // The overlay is closed and its state cleared before the callback runs, so the callback can
    // call show() again without its new run being undone here.
    gameObject().setActive(false);
    bLeavable = false;
    monster = nullptr;
    // A copy: the callback stays for the next run even when it sets another.
    const std::function<void()> cb = static_cast<const std::function<void()>&>(onFinishCB);
    if (cb) cb();
}
