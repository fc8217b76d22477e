/*
 * Animates a waiting display on the fixed-step clock: whenever the interval has passed, one
 * counter advances and chooses both the number of dots and the icon. reset restarts that cycle,
 * and the display changes at the next switch.
 */
#include "game/util/MyAnimatingTextMaskBlock.hpp"

#include "engine/time/time.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/LayoutBehaviours.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsResources.hpp"

void MyAnimatingTextMaskBlock::setWidth(float width) {
    if (eng::UiRect* rt = eng::uiRectOf(gameObject())) RectTransformExtensions::SetWidth(*rt, width);
    // The alignment depends on the element's size, so it is worked out again after the width
    // changes.
    if (auto* adj = gameObject().get<AutoPositionAdjustment>()) adj->process();
}

void MyAnimatingTextMaskBlock::reset() {
    counter = 0;
    elapsedTime = 0;
}

void MyAnimatingTextMaskBlock::onStart() {
    // Removes only the rotator component; the icon itself stays and can still switch sprites.
    if (!bRotateIcon && imgobj)
        if (auto* r = imgobj->get<MyRotater>()) eng::destroy(r);
}

void MyAnimatingTextMaskBlock::onFixedStep() {
    elapsedTime += float(eng::Time::fixedDeltaTime());
    if (elapsedTime > interval) {
        elapsedTime = 0;
        switchIconDisplay();
    }
}

void MyAnimatingTextMaskBlock::switchIconDisplay() {
    // Counter values 0 to 3 give none to three dots, and 4 starts again with none.
    MyUtils::changeText(txtobj.get(), displayText + std::string(size_t(counter % 4), '.'));
    // Without both names the icon keeps its sprite. Otherwise even counts show the first and odd
    // counts the second.
    if (!spriteName1.empty() && !spriteName2.empty())
        MyUtils::changeSprite(imgobj.get(), MyUtils::getSpriteFromSheet(counter % 2 == 0 ? spriteName1 : spriteName2));
    ++counter;
}
