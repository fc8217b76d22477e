#include "game/util/MyUtilsSeams.hpp"

#include "game/core/Const.hpp"
#include "game/core/UserPref.hpp"
#include "game/util/FlashEffects.hpp"

namespace MyUtils::seams {

std::string gameFontName() {
    // The same choice the game manager makes: the Asian font for Chinese, Japanese and Korean.
    std::string code = UserPref::getLanguageCode();
    bool asia = code == "zh-TW" || code == "zh-CN" || code == "ja" || code == "ko";
    return "Fonts/" + std::string(asia ? Const::DEFAULT_ASIA_FONT_NAME : Const::DEFAULT_FONT_NAME);
}

void setGradientAlpha(eng::GameObject& obj, float alpha) {
    for (auto* g : obj.getAll<MyGradient>()) {
        g->color1.a = alpha;
        g->color2.a = alpha;
    }
}

std::optional<eng::Vec2> colliderSize3D(const eng::GameObject&) { return std::nullopt; }

}  // namespace MyUtils::seams
