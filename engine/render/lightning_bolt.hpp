#pragma once
// A lightning bolt between two world points: trigger() draws a new jagged line from `from` to
// `to` that stays for `life` seconds of game time, then is gone until the next trigger. Both ends
// lie exactly on the two points; the kinks in between come from the presentation stream, so a
// bolt never changes what the game draws. It has no frame step: its age is read from the game
// clock when it is drawn or asked.
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace eng {

class LightningBolt : public ComponentT<LightningBolt, Renderer> {
public:
    Vec2 from, to;
    float life = 0.25f;     // seconds a bolt stays
    int segments = 10;      // straight pieces between the ends
    float jag = 0.3f;       // largest sideways kink, world units
    float width = 0.08f;    // world units
    Color color{0.75f, 0.85f, 1, 1};

    // A new bolt between from and to (the old one, if still shown, is replaced).
    void trigger();
    void trigger(Vec2 fromPos, Vec2 toPos) {
        from = fromPos;
        to = toPos;
        trigger();
    }
    bool isAlive() const;
    // The bolt's world points, ends included; empty when none is shown.
    const std::vector<Vec3>& points() const;

    Bounds bounds() const override;
    void emit(DrawContext& ctx) const override;
    std::string describe() const override;

private:
    float age() const;
    std::vector<Vec3> points_;
    double bornAt_ = 0;  // game time of the trigger
};

}  // namespace eng
