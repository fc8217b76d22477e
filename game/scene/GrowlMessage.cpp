/*
 * Runs a growl on two counters stepped each frame: duration counts down first, then alpha, and at
 * zero the object is switched off. show refills both and switches the object on, so a call in
 * mid-fade starts afresh.
 */
#include "game/scene/GrowlMessage.hpp"

#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/LocalizationManager.hpp"

void GrowlMessage::onCreate() {
    transform().localScale = {1, 1, 1};
    if (imgObj)
        if (auto* img = imgObj->get<eng::Image>()) {
            bgColor = img->color;
            startAlpha = img->color.a;
        }
}

void GrowlMessage::show(const std::string& msg, float aDuration) {
    gameObject().setActive(true);
    if (eng::Text* t = textObj ? textObj->get<eng::Text>() : nullptr) {
        t->fontSize = LocalizationManager::getLanguage() == LocalizationManager::LANGUAGE_CODE_ENGLISH ? 20 : 24;
        t->text = msg;
        // The height comes from the text's preferred height, so font size and text must be set
        // before it is read; the width is kept.
        if (eng::UiRect* r = eng::uiRectOf(gameObject())) r->setSizeDelta({r->sizeDelta().x, t->preferredHeight() + 20});
    }
    duration = aDuration < 0 ? DEFAULT_DURATION : aDuration;
    alpha = startAlpha;
    applyAlpha(startAlpha);
}

void GrowlMessage::applyAlpha(float a) {
    if (eng::Text* t = textObj ? textObj->get<eng::Text>() : nullptr) t->color = {1, 1, 1, a};
    if (eng::Image* img = imgObj ? imgObj->get<eng::Image>() : nullptr) img->color = {bgColor.r, bgColor.g, bgColor.b, a};
}

void GrowlMessage::onFrame() {
    const float dt = float(eng::Time::deltaTime());
    if (duration > 0) {
        duration -= dt;
        return;
    }
    if (alpha > 0) {
        // Fades by one unit of alpha a second. From 0.3, a frame of 0.5 s gives -0.2, which is
        // drawn as 0, and the growl hides in that same frame.
        alpha -= dt;
        applyAlpha(alpha > 0 ? alpha : 0);
    }
    if (alpha <= 0) hide();
}

void GrowlMessage::hide() {
    duration = 0;
    alpha = 0;
    gameObject().setActive(false);
}

bool GrowlMessage::isVisible() const { return gameObject().activeInHierarchy(); }
