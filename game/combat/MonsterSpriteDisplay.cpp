// How the battle actor looks: scale by kind, size and positions, colour and opacity, fades, flash,
// blink and shake, facing, the symbols above it, its health bar, drawing order, sounds, removal.
// With the display off the looks are skipped; seconds, callbacks, facing, scale and positions stay.
#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween_targets.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsDisplay.hpp"

namespace {
eng::Vec2 v2(eng::Vec3 v) { return {v.x, v.y}; }
// Takes the colour by value, so a fade target can be built from displayColor without changing the
// stored one.
eng::Color withAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}
// Null counts as not shown, and so does a part that is itself active but sits under an inactive
// parent.
bool shown(const eng::SpriteRenderer* s) { return s && s->gameObject().activeInHierarchy(); }
}  // namespace

float MonsterSprite::getNormalScale() {
    return GameManager::getResolutionType() == CommonConst::ResolutionType::Normal ? SIZE_NORMAL_SCALE
                                                                                  : SIZE_NORMAL_SCALE_MOBILE;
}

// Epic is tested before baby, so the boss factor wins if both hold.
float MonsterSprite::getDisplayScale() const {
    const float n = getNormalScale();
    if (isEpic()) return n * SIZE_BOSS_SCALE_FACTOR;
    if (isBaby()) return n * SIZE_BABY_SCALE_FACTOR;
    return n;
}

void MonsterSprite::setScale(float scale) {
    eng::SpriteRenderer* s = sr.get();
    if (!s) return;
    // Starts again from the stored scale and a zero offset, so a second call does not shrink a
    // baby's picture twice or keep the offset of the first.
    s->transform().localScale = orgSpriteScale;
    s->transform().localPosition = {0, 0, 0};
    eng::SpriteRenderer* sh = shadow.get();
    // The shadow follows the picture's width: 2.3 units keep its original size, 4.6 double it, and
    // with no picture the width is 0 and the shadow shrinks to nothing. The width is read before
    // the actor's own scale changes below, so moving this line changes the result.
    const float f = getSpriteActualSize().x / 2.3f;
    if (sh) sh->transform().localScale = {orgShadowScale.x * f, orgShadowScale.y * f, orgShadowScale.z};
    const float n = getNormalScale();
    if (scale >= n) {
        transform().localScale = {scale, scale, 1};
        return;
    }
    // A baby keeps the actor's scale and shrinks its sprite, standing on its shadow.
    transform().localScale = {n, n, 1};
    // With a normal scale of 2 and a requested 1.2, r is 0.6, and picture and shadow both shrink
    // to 0.6 of their size while the actor stays at 2.
    const float r = scale / n;
    s->transform().localScale = {orgSpriteScale.x * r, orgSpriteScale.y * r, orgSpriteScale.z};
    if (sh) {
        sh->transform().localScale = {sh->transform().localScale.x * r, sh->transform().localScale.y * r,
                                      sh->transform().localScale.z};
        const eng::Vec3 sp = sh->transform().localPosition;
        // The bounds are in world units, so dividing by the actor's world scale gives a height in
        // the actor's local units. It must be read after the shrink above. A picture 1.2 high
        // under a scale of 1.5 gives 0.8, which lifts it 0.36 above the shadow. The tiny floor
        // avoids a division by zero.
        const float h = s->sprite ? s->bounds().size().y / std::max(transform().lossyScale().y, 1e-6f) : 0.0f;
        s->transform().localPosition = {sp.x, sp.y + 0.45f * h, 0};
    }
}

// World size of the picture as drawn now, so it changes with the actor's scale; {0, 0} without a
// picture.
eng::Vec2 MonsterSprite::getSpriteActualSize() const {
    const eng::SpriteRenderer* s = sr.get();
    if (!s || !s->sprite) return {0, 0};
    return v2(s->bounds().size());
}

// The collider decides if there is one, otherwise the picture with its own scale divided out. The
// y scale serves both axes, since changeDirection can make the picture's x scale negative. A 2 x 3
// collider at scale 1.5 gives 3 x 4.5; an epic's extra height is added before scaling.
eng::Vec2 MonsterSprite::getSize() const {
    eng::Vec2 size{0, 0};
    if (const eng::BoxCollider2D* c = box2d.get()) {
        const float sy = hasObject() ? transform().localScale.y : 1.0f;
        size = {c->size.x * sy, (c->size.y + (isEpic() ? EPIC_MONSTER_SIZE_OFFSET_Y : 0.0f)) * sy};
    } else if (const eng::SpriteRenderer* s = sr.get(); s && s->sprite) {
        const eng::Vec3 b = s->bounds().size();
        const float sy = s->transform().localScale.y;
        if (sy != 0) size = {b.x / sy, b.y / sy};
    }
    return checkedSize(size);
}

// The given point is where the actor stands, and initialPos is its centre, half a height above:
// with height 2, (1, 0) is stored as (1, 1). It is stored even without an object, and z is left
// alone.
void MonsterSprite::setPosition(eng::Vec2 pos) {
    initialPos = {pos.x, pos.y + getSize().y / 2};
    if (hasObject()) transform().setPosition({initialPos.x, initialPos.y, transform().position().z});
}

// Returns to the place last given to setPosition, whatever moved the actor since.
void MonsterSprite::restorePosition() {
    if (hasObject()) transform().setPosition({initialPos.x, initialPos.y, transform().position().z});
}

eng::Vec2 MonsterSprite::getCenterPosition() const { return hasObject() ? v2(transform().position()) : eng::Vec2{}; }

// A whole picture height above the centre, not half, so the text starts clear of the head.
eng::Vec2 MonsterSprite::getFlyingTextPos() const {
    const eng::Vec2 p = getCenterPosition();
    return {p.x, p.y + getSpriteActualSize().y};
}

// Finds the spot beside the target where this actor stands to strike. A difference in axis y
// decides first, so a diagonal target is approached from the side; above or below is used only
// when axis y is equal. With the target at x 5, 2 wide, a gap of 0.5 and a larger axis y, x
// becomes 5 - 1.5 = 3.5. If both axes are equal, the target's own position stays.
eng::Vec2 MonsterSprite::getAttackPos(const BattlefieldObject* target, float gap) const {
    if (!target) return {0, 0};
    eng::Vec2 p = target->getPosition();
    const eng::Vec2 s = target->getSize();
    const eng::Vec2 ta = target->getAxis(), me = getAxis();
    const float dc = ta.y - me.y, dr = ta.x - me.x;
    if (dc > 0) p.x -= s.x / 2 + gap;
    else if (dc < 0) p.x += s.x / 2 + gap;
    else {
        const float g = s.y / 2 + gap;
        if (dr > 0) p.y += g;
        else if (dr < 0) p.y -= g;
    }
    // An epic target moves the spot 0.7 along x, to the right for an attacker on its left and to
    // the left otherwise: 3.5 above becomes 4.2. isMonster() must come first, as it justifies the
    // cast.
    if (target->isMonster() && static_cast<const MonsterSprite*>(target)->isEpic())
        p.x += (getCenterPosition().x < target->getPosition().x) ? 0.7f : -0.7f;
    return p;
}

// The value is stored in opacity and displayColor even with the display off; only the picture and
// the health bar are then left untouched.
void MonsterSprite::setOpacity(float value) {
    eng::SpriteRenderer* s = sr.get();
    if (!s) return;
    opacity = value;
    displayColor.a = value;
    if (!displayEnabled_) return;
    s->color = displayColor;
    if (eng::GameObject* bar = healthBar.get()) MyUtils::setOpacity(bar, value);
}

// Undoes the material set by flash().
void MonsterSprite::restoreMaterial() {
    if (!displayEnabled_ || !isValid() || !sr) return;
    MyUtils::resetSpriteMaterial(sr.get());
}

// Without a valid actor or a picture this returns at once and drops the callback, so work hung on
// it, such as removing the actor, does not happen then.
void MonsterSprite::fadeTo(float toOpacity, float duration, MyUtils::MyCallback callback) {
    eng::SpriteRenderer* s = sr.get();
    if (!isValid() || !s) return;
    if (!displayEnabled_) {
        // The callback still comes when the fade would have ended, and under the same terms: a
        // tween on the picture that changes nothing, so that it also comes for an actor that is
        // hidden by then and goes with the picture's tweens when they are killed.
        if (callback) eng::tw::value(0, 1, duration, {}, s).onComplete(std::move(callback));
        return;
    }
    // A flash may still be on; its material has to go before the colour fade starts.
    restoreMaterial();
    // The callback hangs on the picture's tween alone; the other parts fade beside it and report
    // nothing.
    eng::TweenHandle h = eng::tw::color(*s, withAlpha(displayColor, toOpacity), duration);
    if (callback) h.onComplete(std::move(callback));
    // The shadow stays fainter than the body: a fade to 1 ends at 0.375 black, a fade to 0.1 at
    // 0.0375.
    if (eng::SpriteRenderer* sh = shadow.get()) eng::tw::color(*sh, withAlpha(MyColor::black, toOpacity * 0.375f), duration);
    for (eng::SpriteRenderer* part : {tomb.get(), iconSummoned.get(), iconEnemy.get()})
        if (shown(part)) eng::tw::color(*part, withAlpha(displayColor, toOpacity), duration);
    if (eng::GameObject* bar = healthBar.get()) Fade::To(bar, duration, toOpacity);
}

void MonsterSprite::fadeIn(float duration, MyUtils::MyCallback callback) { fadeTo(1, duration, std::move(callback)); }
void MonsterSprite::fadeOut(float duration, MyUtils::MyCallback callback) { fadeTo(0, duration, std::move(callback)); }

void MonsterSprite::flash(float delay) {
    if (!displayEnabled_ || !isValid() || !isVisible() || !sr) return;
    MyUtils::changeMaterial(sr.get(), "FlashMaterial");
    // The actor may be destroyed before the delay ends, so the callback holds a reference it can
    // test.
    eng::Ref<MonsterSprite> self(this);
    delayProcess(delay, [self] {
        if (self) self->restoreMaterial();
    });
}

void MonsterSprite::blink() {
    if (!displayEnabled_ || !isValid() || !isVisible() || !sr) return;
    // A second call replaces the running loop; two loops would pull the same colours against each
    // other.
    stopRoutine(blinkRoutine);
    blinkRoutine = startRoutine(_processBlink(0.5f));
}

// Endless: half a cycle towards BLINK_COLOR, half back to white, until the routine is stopped from
// outside. The renderers are fetched again after each wait because they may be gone by then.
eng::Routine MonsterSprite::_processBlink(float interval) {
    // Chosen once at the start, so a tomb that appears during the blinking does not join in.
    eng::SpriteRenderer* tombSr = shown(tomb.get()) ? tomb.get() : nullptr;
    eng::Ref<eng::SpriteRenderer> tombRef(tombSr);
    for (;;) {
        if (eng::SpriteRenderer* s = sr.get()) eng::tw::color(*s, BLINK_COLOR, interval);
        if (eng::SpriteRenderer* t = tombRef.get()) eng::tw::color(*t, BLINK_COLOR, interval);
        co_await eng::Wait{interval};
        if (eng::SpriteRenderer* s = sr.get()) eng::tw::color(*s, MyColor::white, interval);
        if (eng::SpriteRenderer* t = tombRef.get()) eng::tw::color(*t, MyColor::white, interval);
        co_await eng::Wait{interval};
    }
}

void MonsterSprite::stopBlink() {
    if (!displayEnabled_ || !isValid() || !isVisible() || !sr) return;
    stopRoutine(blinkRoutine);
    // Only this actor's own colour tweens: another actor's walk, the camera's zoom or a dialog's
    // slide must still reach their ends.
    eng::tw::kill(*sr);
    // A killed tween leaves the colour wherever it had got to, so white is set directly.
    sr->color = MyColor::white;
    if (eng::SpriteRenderer* t = tomb.get(); shown(t)) {
        eng::tw::kill(*t);
        t->color = MyColor::white;
    }
}

// Returns the seconds the shake takes, for callers that wait on it. While the actor moves, or
// without an object, it returns 0 and the callback is not called.
float MonsterSprite::shake(float power, MyUtils::MyCallback callback, float duration) {
    if (bMoving || !hasObject()) return 0;
    eng::Ref<MonsterSprite> self(this);
    // The picture shakes, not the actor: where the actor stands is what the battle reads (to face,
    // to walk up to it), and a shake seen at one frame or another would change the battle.
    eng::SpriteRenderer* s = sr.get();
    // A power of 3 swings the picture by 0.45 along x. With no picture, a tween of zero strength
    // runs on the actor instead, so the callback still arrives after the same time.
    const float strength = s ? power * 0.15f : 0.0f;
    eng::tw::shake(s ? s->transform() : transform(), duration, {strength, 0, 0}, 10, 0, false, true)
        .ease(eng::Ease::Linear)
        .onComplete([self, callback = std::move(callback)] {
            // The actor is back in place before the callback runs. Only this step needs the actor
            // to exist.
            if (self) self->restorePosition();
            if (callback) callback();
        });
    return duration;
}

// Mirrors the picture and the side on which the icons sit, not the actor's own transform.
// bRevertDir records the state, so flipping the scale elsewhere without it would mislead
// autoChangeDirection.
void MonsterSprite::changeDirection() {
    eng::SpriteRenderer* s = sr.get();
    if (!s) return;
    s->transform().localScale.x = -s->transform().localScale.x;
    for (eng::SpriteRenderer* icon : {iconEnemy.get(), iconSummoned.get()})
        if (icon) icon->transform().localPosition.x = -icon->transform().localPosition.x;
    bRevertDir = !bRevertDir;
}

// Unreverted means facing larger x. A point at exactly the same x leaves the facing as it is.
void MonsterSprite::autoChangeDirection(eng::Vec2 pos) {
    const float x = getCenterPosition().x;
    if ((pos.x > x && bRevertDir) || (pos.x < x && !bRevertDir)) changeDirection();
}

void MonsterSprite::faceObject(const BattlefieldObject* obj) {
    if (obj) autoChangeDirection(obj->getPosition());
}

void MonsterSprite::showActiveSymbol() {
    eng::GameObject* o = activeSymbol.get();
    if (!displayEnabled_ || !o) return;
    o->transform().localPosition = {0, DEFAULT_INDICATOR_POS_Y, 0};
    o->setActive(true);
    MyUtils::setColor(o, bEnemy ? ACTIVE_COLOR_ENEMY : ACTIVE_COLOR_PLAYER);
    if (auto* sh = o->get<MyShaker>()) {
        sh->reset();
        sh->distance = 5;
    }
}

// Hiding does not ask whether the display is on, so a symbol shown earlier can still be cleared
// after it is switched off.
void MonsterSprite::hideActiveSymbol() {
    if (eng::GameObject* o = activeSymbol.get()) o->setActive(false);
}

void MonsterSprite::showTargetSign() {
    if (eng::GameObject* o = targetSign.get(); o && displayEnabled_) o->setActive(true);
}

void MonsterSprite::hideTargetSign() {
    if (eng::GameObject* o = targetSign.get()) o->setActive(false);
}

void MonsterSprite::showSummonedIcon() {
    if (eng::SpriteRenderer* s = iconSummoned.get(); s && displayEnabled_) s->gameObject().setActive(true);
}

// Both arguments are ignored; the bar is shown with a fixed 2 and true. The floor of 1 on the
// maximum avoids a division by zero.
void MonsterSprite::showHealthBar(float /*duration*/, bool /*bFade*/) {
    if (!isValid() || !displayEnabled_ || !dataobj) return;
    const float m = float(std::max(getMaxHp(), 1));
    const bool alive = isAlive();
    // A tomb keeps its remaining strength as HP at or below zero. With a maximum of 100, a living
    // 30 fills 0.3, while a tomb at 0 is full and one at -30 fills 0.7.
    const float fill = alive ? float(getHp()) / m : float(getHp() + getMaxHp()) / m;
    AttackableObject::showHealthBar(alive ? HP_BAR_COLOR : TOMB_BAR_COLOR, fill, 2, true);
}

// Can be called again: auras already playing are not doubled, and the shaker is added once. Auras
// are for both sides, the icon for enemies, the shaker and the coloured name for enemy babies.
void MonsterSprite::updateDisplay() {
    if (dataobj) {
        for (const SkillPtr& s : dataobj->skills) {
            if (!s) continue;
            switch (s->type) {
                case SkillType::Dodge_Aura: playAuraEffect(1); break;
                case SkillType::Speed_Aura: playAuraEffect(2); break;
                case SkillType::Mighty_Aura: playAuraEffect(3); break;
                case SkillType::Assassin_Aura: playAuraEffect(4); break;
                default: break;
            }
        }
    }
    if (!bEnemy || !displayEnabled_) return;
    if (eng::SpriteRenderer* icon = iconEnemy.get()) icon->gameObject().setActive(true);
    if (!isBaby() || !dataobj) return;
    if (!gameObject().get<MyShaker>()) {
        auto& sh = gameObject().add<MyShaker>();
        sh.speed = 30;
        sh.distance = 10;
    }
    if (eng::GameObject* lbl = lblName.get()) {
        if (auto* t = lbl->get<eng::MeshText>()) {
            t->text = dataobj->custName;
            // The colour shows the stars from 1 to 5; another count keeps the label's present
            // colour.
            switch (dataobj->getStars()) {
                case 1: t->color = MyColor::white; break;
                case 2: t->color = eng::Color::fromBytes(84, 185, 255); break;
                case 3: t->color = eng::Color::fromBytes(75, 238, 86); break;
                case 4: t->color = MyColor::gold; break;
                case 5: t->color = eng::Color::fromBytes(255, 111, 54); break;
                default: break;
            }
            lbl->setActive(true);
            // Centres the name by moving it left by half its width, so it has to follow the new
            // text: a width of 1.2 gives -0.6.
            lbl->transform().localPosition.x = -t->bounds().size().x / 2;
        }
    }
}

float MonsterSprite::playAuraEffect(int index) {
    // setSortingOrder recognises auras by this prefix, so the two must change together.
    const std::string name = "pe_aura_" + std::to_string(index);
    if (eng::Transform* layer = effectLayer.get(); layer && layer->find(name)) return 1;
    return playParticleEffect(name, {0, -1.2f}, 1, {}, false, false);
}

// Layers the parts around z: icons and ordinary effects one above the body, tomb and shadow below
// it.
void MonsterSprite::setSortingOrder(int z) {
    AttackableObject::setSortingOrder(z);
    for (eng::SpriteRenderer* icon : {iconSummoned.get(), iconEnemy.get()})
        if (icon) icon->sortingOrder = z + 1;
    if (eng::SpriteRenderer* t = tomb.get()) t->sortingOrder = z - 9;
    if (eng::SpriteRenderer* s = shadow.get()) s->sortingOrder = z - SHADOW_SORTING_ORDER_OFFSET;
    if (eng::Transform* layer = effectLayer.get()) {
        for (size_t i = 0; i < layer->childCount(); ++i) {
            eng::GameObject& ch = layer->childAt(i)->gameObject();
            // A prefix test: rfind from position 0 matches only at the start. Auras keep the order
            // they already have.
            if (ch.name().rfind("pe_aura_", 0) == 0) continue;
            for (eng::Renderer* r : ch.getAll<eng::Renderer>()) r->sortingOrder = z + 1;
        }
    }
}

int MonsterSprite::getSortingOrder() const {
    const eng::SpriteRenderer* s = sr.get();
    return s ? s->sortingOrder : 0;
}

void MonsterSprite::playSoundEffect(const std::string& name, bool bOffset) {
    if (!isValid() || !displayEnabled_) return;
    SoundManager::play(name, bOffset ? SOUND_EFFECT_OFFSET : 0.0f, true);
}

void MonsterSprite::removeSelf(float delay) {
    if (hasObject()) eng::destroy(&gameObject(), delay);
}
