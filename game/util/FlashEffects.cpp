/*
 * Changes how objects look, each component working on its own. MyBlink and MyFadeEffect advance
 * their own elapsedTime per frame and MyFlash does so on fixed steps. ChangeColorByScale has no
 * clock and follows the current scale, and MyGradient recolours vertices when its mesh hook is
 * called.
 */
#include "game/util/FlashEffects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/util/MyUtilsDisplay.hpp"

// ---- MyBlink --------------------------------------------------------------------------------

void MyBlink::onStart() {
    // The first kind found is the one that blinks. Its colour is remembered here, and onFrame
    // writes it back with a new alpha, overwriting colour changes made elsewhere.
    if (auto* s = gameObject().get<eng::SpriteRenderer>()) {
        sr = s;
        color = s->color;
    } else if (auto* i = gameObject().get<eng::Image>()) {
        imgobj = i;
        color = i->color;
    } else if (auto* t = gameObject().get<eng::Text>()) {
        textobj = t;
        color = t->color;
    }
}

void MyBlink::onFrame() {
    if (elapsedTime > delay) {
        float a;
        if (bFadeEffect) {
            // Maps the sine from -1..1 to the opacity range; a full wave lasts 2 pi times
            // interval, about 3.1 seconds at 0.5.
            a = minOpacity + (std::sin(elapsedTime / interval) + 1) * 0.5f * (maxOpacity - minOpacity);
        } else {
            if (interval <= 0) interval = 0.5f;
            // Rounding puts the first switch at half an interval: with 0.5, the opacity is
            // maxOpacity up to 0.25 s, minOpacity until 0.75 s, then maxOpacity again.
            long long n = (long long)eng::roundHalfEven(double(elapsedTime / interval));
            a = (n % 2 != 0) ? minOpacity : maxOpacity;
        }
        eng::Color c = color;
        c.a = a;
        if (sr) sr->color = c;
        else if (imgobj) imgobj->color = c;
        else if (textobj) textobj->color = c;
    }
    elapsedTime += float(eng::Time::deltaTime());
}

// ---- MyFlash --------------------------------------------------------------------------------

void MyFlash::start() {
    gameObject().setActive(true);
    elapsedTime = 0;
    count = 0;
    bStopped = false;
}

void MyFlash::stop() {
    gameObject().setActive(false);
    bStopped = true;
}

void MyFlash::process() {
    bool was = bState;
    bState = !bState;
    MyUtils::setColor(&gameObject(), was ? color2 : color1);
}

void MyFlash::onFixedStep() {
    if (bStopped) return;
    if (elapsedTime > delay + interval && (maxCount < 0 || (maxCount > 0 && count < maxCount))) {
        process();
        // Goes back to delay, not zero, so the delay is waited out only once. With delay 1 and
        // interval 0.03, the first switch needs more than 1.03 s and later ones count from 1.
        elapsedTime = delay;
        ++count;
    }
    elapsedTime += float(eng::Time::fixedDeltaTime());
}

// ---- MyFadeEffect ---------------------------------------------------------------------------

void MyFadeEffect::onFrame() {
    if (bStopped || !isActiveAndEnabled()) return;
    // Swings around the middle of the range: with 0.2 and 0.8 it starts at 0.5 and moves 0.3
    // either way.
    float o = (maxOpacity - minOpacity) * 0.5f * std::sin(elapsedTime * speed) + (minOpacity + maxOpacity) * 0.5f;
    MyUtils::setOpacity(&gameObject(), o);
    elapsedTime += float(eng::Time::deltaTime());
}

// ---- ChangeColorByScale ---------------------------------------------------------------------

void ChangeColorByScale::onStart() {
    if (!image) image = gameObject().get<eng::Image>();
}

void ChangeColorByScale::onFrame() {
    if (!image) return;
    eng::Vec3 ls = transform().localScale;
    float s = selectedAxis == SelectedAxis::xAxis ? ls.x : (selectedAxis == SelectedAxis::yAxis ? ls.y : ls.z);
    // A scale of 0.5 with minValue 0.2 and maxValue 0.6 gives 0.4, the share of maxColor in the
    // mix.
    float t = eng::clamp01(minValue + (maxValue - minValue) * eng::clamp01(s));
    // The image keeps its own alpha, so a fade running on it is not disturbed.
    float a = image->color.a;
    eng::Color lo = minColor, hi = maxColor;
    lo.a = a;
    hi.a = a;
    image->color = {eng::lerp(lo.r, hi.r, t), eng::lerp(lo.g, hi.g, t), eng::lerp(lo.b, hi.b, t), a};
}

// ---- MyGradient -----------------------------------------------------------------------------

namespace {
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // The difference is computed as int, so falling values work: 200 to 100 at 0.25 gives 175.
    return uint8_t(std::clamp(int(std::nearbyint(a + (b - a) * t)), 0, 255));
}
eng::Rgba8 lerp8(eng::Rgba8 a, eng::Rgba8 b, float t) {
    t = eng::clamp01(t);
    return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t), lerpByte(a.a, b.a, t)};
}
}  // namespace

void MyGradient::ModifyMesh(eng::UiMesh& vh) const {
    if (!isActiveAndEnabled()) return;
    std::vector<eng::UiVertex> list;
    vh.getUIVertexStream(list);
    ModifyVertices(list);
    vh.addUIVertexTriangleStream(list);
}

void MyGradient::ModifyVertices(std::vector<eng::UiVertex>& vertexList) const {
    // The extent search below starts from the first vertex, so the list must not be empty.
    if (vertexList.empty()) return;
    bool vertical = TextType == Type::Vertical;
    float lo = vertical ? vertexList[0].position.y : vertexList[0].position.x, hi = lo;
    for (const auto& v : vertexList) {
        float p = vertical ? v.position.y : v.position.x;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    eng::Rgba8 c1 = eng::Rgba8::from(color1), c2 = eng::Rgba8::from(color2);
    float span = hi - lo;
    for (auto& v : vertexList) {
        // The share of color1: with y from 0 to 40, a vertex at 10 gets 0.25. Horizontal measures
        // from the right edge, which gives the left edge 1.
        float t;
        if (span <= 0) t = 1;
        else if (vertical) t = (v.position.y - lo) / span;
        else t = (hi - v.position.x) / span;
        v.color = lerp8(c2, c1, t);
    }
}
