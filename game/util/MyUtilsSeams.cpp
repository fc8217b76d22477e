/*
 * Writes one alpha into both colours of each MyGradient on an object, and answers every 3D
 * collider query with none.
 */
#include "game/util/MyUtilsSeams.hpp"

#include "game/util/FlashEffects.hpp"

namespace MyUtils::seams {

void setGradientAlpha(eng::GameObject& obj, float alpha) {
    for (auto* g : obj.getAll<MyGradient>()) {
        g->color1.a = alpha;
        g->color2.a = alpha;
    }
}

std::optional<eng::Vec2> colliderSize3D(const eng::GameObject&) { return std::nullopt; }

}  // namespace MyUtils::seams
