/*
 * Lets the player drag a rectangle over a sprite and replaces the sprite with the part inside it.
 * onFrame drives this: a press on the sprite sets startPoint, dragging moves endPoint and the four
 * lines, and the release calls cropSprite. The points are world coordinates with z = 0, which
 * cropSprite turns into pixels of the sprite's texture.
 */
#include "game/util/CropSprite.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"

namespace {
// Converts world lengths to pixels and is also given to the cut sprite, so the source sprite needs
// this same density for the cut to match the drawn rectangle.
constexpr float kPixelsPerUnit = 100;
constexpr float kLineWidth = 0.03f;
}  // namespace

eng::Vec3 CropSprite::pointerWorld() const {
    eng::Vec2 px = eng::Input::pointerPosition();
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {px.x, px.y, 0};
    eng::Vec3 w = cam->screenToWorld({px.x, px.y, 0});
    return {w.x, w.y, 0};
}

void CropSprite::onStart() {
    isMousePressed = false;
    leftLine = eng::Ref<eng::LineRenderer>(createAndGetLine("LeftLine"));
    rightLine = eng::Ref<eng::LineRenderer>(createAndGetLine("RightLine"));
    topLine = eng::Ref<eng::LineRenderer>(createAndGetLine("TopLine"));
    bottomLine = eng::Ref<eng::LineRenderer>(createAndGetLine("BottomLine"));
}

eng::LineRenderer* CropSprite::createAndGetLine(std::string_view lineName) {
    eng::GameObject* g = eng::create(std::string(lineName));
    auto& line = g->add<eng::LineRenderer>();
    line.startWidth = line.endWidth = kLineWidth;
    line.positions.assign(2, eng::Vec3{});
    return &line;
}

// Compares names, not objects, so the sprite needs a collider and a name of its own.
bool CropSprite::isSpriteTouched(const eng::GameObject* sprite) const {
    if (!sprite) return false;
    eng::Collider2D* hit = eng::PointQuery::overlapPoint(pointerWorld().xy());
    return hit && hit->gameObject().name() == sprite->name();
}

void CropSprite::onFrame() {
    if (eng::Input::mouseDown(0) && isSpriteTouched(spriteToCrop.get())) {
        isMousePressed = true;
        // The last block of onFrame also runs in this frame and sets endPoint, so a release
        // without any movement still has both points.
        startPoint = pointerWorld();
    } else if (eng::Input::mouseUp(0)) {
        if (isMousePressed) cropSprite();
        isMousePressed = false;
        return;
    }
    // Off the sprite endPoint keeps its last place on it, so the rectangle can't follow the
    // pointer outside.
    if (isMousePressed && isSpriteTouched(spriteToCrop.get())) {
        endPoint = pointerWorld();
        drawRectangle();
    }
}

void CropSprite::drawRectangle() {
    auto set = [](eng::LineRenderer* l, eng::Vec3 a, eng::Vec3 b) {
        if (!l) return;
        l->positions = {{a.x, a.y, 0}, {b.x, b.y, 0}};
    };
    const eng::Vec3 s = startPoint, e = endPoint;
    set(leftLine.get(), {s.x, e.y}, {s.x, s.y});
    set(rightLine.get(), {e.x, e.y}, {e.x, s.y});
    set(topLine.get(), {s.x, s.y}, {e.x, s.y});
    set(bottomLine.get(), {s.x, e.y}, {e.x, e.y});
}

eng::GameObject* CropSprite::cropSprite() {
    eng::GameObject* target = spriteToCrop.get();
    if (!target) return nullptr;
    auto* renderer = target->get<eng::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return nullptr;
    const eng::Sprite& src = *renderer->sprite;
    eng::Vec3 L = startPoint, R = endPoint;
    // Swaps whole points to put L on the left; top and bottom are then taken separately, so a drag
    // in any direction works.
    if (R.x < L.x) std::swap(L, R);
    float top = std::max(L.y, R.y), bottom = std::min(L.y, R.y);
    eng::Bounds b = renderer->bounds();
    eng::Vec3 c = b.center, s = b.size();
    eng::Vec3 k = target->transform().localScale;
    // Dividing by the scale gives pixels of the unscaled sprite: a drag 0.5 wide is 50 pixels at
    // scale 1 and 25 at scale 2.
    float width = std::fabs(R.x - L.x) * kPixelsPerUnit / k.x;
    float x = std::fabs(L.x - (c.x - s.x * 0.5f)) * kPixelsPerUnit / k.x;
    float height = std::fabs(bottom - top) * kPixelsPerUnit / k.y;
    // The height is subtracted to get the lower edge. With the top 1.5 above the sprite's bottom,
    // a height of 0.5 and scale 1, y is 150 - 50 = 100.
    float y = (top - (c.y - s.y * 0.5f)) / k.y * kPixelsPerUnit - height;

    auto cut = std::make_shared<eng::Sprite>(src);
    cut->name = src.name + "_cropped";
    // The rectangle is measured from the sprite's own lower-left pixel in its texture.
    cut->rect = {src.rect.x + eng::roundHalfEvenInt(x), src.rect.y + eng::roundHalfEvenInt(y), eng::roundHalfEvenInt(width),
                 eng::roundHalfEvenInt(height)};
    cut->textureRect = {};
    // The pivot is the upper left corner, which matches the position (L.x, top) given to the new
    // object.
    cut->pivot = {0, 1};
    cut->pixelsPerUnit = kPixelsPerUnit;

    eng::GameObject* g = eng::create("CroppedSprite");
    g->transform().setPosition({L.x, top, -1});
    g->transform().setParent(target->transform().parent(), true);
    // Set after the parent, so the new object ends up with exactly the target's local scale.
    g->transform().localScale = k;
    // The renderer gets just a raw pointer, so this component holds the shared sprite for as long
    // as the object lives.
    g->add<OwnedSprite>().sprite = cut;
    auto& r = g->add<eng::SpriteRenderer>();
    r.sprite = cut.get();
    r.sortingOrder = renderer->sortingOrder;
    // Comes last, as renderer belongs to the target and is read just above.
    eng::destroy(target);
    return g;
}
