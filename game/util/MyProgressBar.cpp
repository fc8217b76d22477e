/*
 * Runs a timed fill: begin() arms it, each physics step advances percent and the bar's scale, and
 * a later step that finds percent at 1 or more ends the run.
 */
#include "game/util/MyProgressBar.hpp"

#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsText.hpp"

void MyProgressBar::log(std::string_view str) { MyUtils::log(str); }
void MyProgressBar::logWarning(std::string_view str) { MyUtils::logWarning(str); }
void MyProgressBar::logError(std::string_view str) { MyUtils::logError(str); }

void MyProgressBar::onCreate() {
    if (bar) barRT = eng::uiRectOf(*bar);
}

void MyProgressBar::begin(float aDuration, bool aAutoHide, std::function<void()> aCallback) {
    duration = aDuration;
    bAutoHide = aAutoHide;
    percent = 0;
    bWorking = true;
    gameObject().setActive(true);
    callback = std::move(aCallback);
}

void MyProgressBar::setText(std::string_view key) {
    // A key without a text empties the label.
    MyUtils::changeText(lblText.get(), MyUtils::getString(key).value_or(std::string()));
}

void MyProgressBar::setPercent(float value, bool bPlayAnim) {
    percent = value;
    // Without the animation only the number changes here; during a run the next physics step
    // carries a value below 1 into the scale.
    if (bPlayAnim && bar) eng::tw::scaleX(bar->transform(), value, 0.3).ease(eng::Ease::Linear);
}

void MyProgressBar::onFixedStep() {
    if (!bWorking) return;
    if (percent < 1) {
        percent += float(eng::Time::fixedDeltaTime()) / duration;
        if (bar) bar->transform().localScale = {percent, 1, 0};
        return;
    }
    // The run is closed and the object hidden before the callback, so a callback that calls
    // begin() starts a fresh run that stays visible.
    bWorking = false;
    if (bAutoHide) gameObject().setActive(false);
    // A copy is run, since begin() called from inside the callback replaces the member while the
    // function is still executing.
    std::function<void()> cb = static_cast<const std::function<void()>&>(callback);
    if (cb) cb();
}
