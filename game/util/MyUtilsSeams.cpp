#include "game/util/MyUtilsSeams.hpp"

#include "game/core/Const.hpp"
#include "game/core/UserPref.hpp"

namespace MyUtils::seams {

const eng::AnimController* animController(std::string_view) { return nullptr; }
bool setAnimatorController(eng::GameObject&, const eng::AnimController*) { return false; }
void addAnimator(eng::GameObject&, const eng::AnimController*) {}
bool animatorPlaying(const eng::SpriteAnimator*) { return false; }

std::string gameFontName() {
    // The same choice the game manager makes: the Asian font for Chinese, Japanese and Korean.
    std::string code = UserPref::getLanguageCode();
    bool asia = code == "zh-TW" || code == "zh-CN" || code == "ja" || code == "ko";
    return "Fonts/" + std::string(asia ? Const::DEFAULT_ASIA_FONT_NAME : Const::DEFAULT_FONT_NAME);
}

void setGradientAlpha(eng::GameObject&, float) {}

bool eventSystemPointerOverUi() { return false; }
bool uiHitAt(eng::Vec2) { return false; }
eng::GameObject* selectedUi() { return nullptr; }

bool hasButton(const eng::GameObject&) { return false; }
bool setButtonInteractable(eng::GameObject&, bool) { return false; }
void addButtonClick(eng::GameObject&, MyCallback) {}

std::optional<eng::Vec2> colliderSize3D(const eng::GameObject&) { return std::nullopt; }

}  // namespace MyUtils::seams
