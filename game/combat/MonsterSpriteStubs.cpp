// The actor's operations that attack resolution, effects and death, the computer-controlled
// behaviour, action execution and the battle's presentation fill in. Until then each is neutral:
// it logs that it is not there yet, changes nothing and, for presentation, returns its seconds.
#include "engine/core/object.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Monster.hpp"

void MonsterSprite::onEffectAffected(const Effect& e) {
    using T = Effect::Type;
    switch (e.type) {
        case T::Paralyzed: playParalyzedStatus(); break;
        case T::Stunned: playStunnedStatus(); break;
        case T::Chaos: playChaosStatus(); break;
        case T::Hate: playHateStatus(); break;
        case T::Invisible: fadeTo(0.4f, 1.0f); break;
        case T::Devoured: disappear(); break;
        case T::Marked: showTargetSign(); break;
        case T::Extra_Steps:
            extraSteps = e.value1;
            playSpeedUpEffect();
            break;
        default: break;
    }
}

void MonsterSprite::onEffectUnaffected(const Effect& e) {
    using T = Effect::Type;
    switch (e.type) {
        case T::Paralyzed: removeParalyzedStatus(); break;
        case T::Stunned: removeStunnedStatus(); break;
        case T::Chaos: removeChaosStatus(); break;
        case T::Hate: removeHateStatus(); break;
        case T::Invisible:
            fadeIn(1.0f);
            if (isDisplayEnabled()) SoundManager::play("become_visible_sound", 0, false, -1);
            break;
        case T::Devoured: appear(); break;
        // A caster that is gone hands over no killer: the owner dies in nobody's name.
        case T::Death_Mark: onDeathMarkGone(e.caster.get()); break;
        case T::Marked: hideTargetSign(); break;
        case T::Extra_Steps: extraSteps = 0; break;
        default: break;
    }
}

// ---- attack and damage
int MonsterSprite::hurt(int points, MonsterSprite* /*attacker*/) {
    notBuiltYet("hurt");
    (void)points;
    return 0;
}
int MonsterSprite::hurt(int /*physicalDmg*/, int /*magicalDmg*/, MonsterSprite* /*attacker*/) {
    notBuiltYet("hurt");
    return 0;
}
float MonsterSprite::moveToAttack(BattlefieldObject* /*target*/, MyUtils::MyCallback callback) {
    notBuiltYet("moveToAttack");
    if (callback) callback();
    return 0;
}
float MonsterSprite::attack(BattlefieldObject* /*target*/, float /*dmgFactor*/, MyUtils::MyCallback callback) {
    notBuiltYet("attack");
    if (callback) callback();
    return 0;
}
void MonsterSprite::checkLossHp() {}

// ---- effects, capture, death and experience
std::shared_ptr<Effect> MonsterSprite::affectEffect(Effect::Type type, int rounds, int value1, int value2, int value3,
                                                    MonsterSprite* /*caster*/, bool /*bPlaySFX*/) {
    log("affectEffect " + std::string(Effect::typeName(type)) + " rounds " + std::to_string(rounds) + " value " +
        std::to_string(value1) + " " + std::to_string(value2) + " " + std::to_string(value3) + ": not available yet");
    return nullptr;
}
void MonsterSprite::addEffect(std::shared_ptr<Effect> /*effect*/) { notBuiltYet("addEffect"); }
void MonsterSprite::removeEffect(Effect::Type /*type*/) { notBuiltYet("removeEffect"); }
void MonsterSprite::removeEffect(const std::shared_ptr<Effect>& /*effect*/) { notBuiltYet("removeEffect"); }
void MonsterSprite::removeAllEffects() { notBuiltYet("removeAllEffects"); }
void MonsterSprite::invisible() { notBuiltYet("invisible"); }
void MonsterSprite::disappear() { notBuiltYet("disappear"); }
void MonsterSprite::appear() { notBuiltYet("appear"); }
void MonsterSprite::processDeadRoutine(MonsterSprite* /*killer*/) { notBuiltYet("processDeadRoutine"); }
void MonsterSprite::onDeathMarkGone(MonsterSprite* /*killer*/) { notBuiltYet("onDeathMarkGone"); }
void MonsterSprite::showTomb() { notBuiltYet("showTomb"); }
void MonsterSprite::hideTomb() { notBuiltYet("hideTomb"); }
bool MonsterSprite::isAbleToGainExp() const { return false; }
int MonsterSprite::increaseExp(int /*exp*/, bool /*bShowFlyingText*/) {
    notBuiltYet("increaseExp");
    return 0;
}
bool MonsterSprite::levelUp() {
    notBuiltYet("levelUp");
    return false;
}

// ---- behaviour and action execution
void MonsterSprite::processAI(MyUtils::MyCallback callback) {
    notBuiltYet("processAI");
    if (callback) callback();
}
float MonsterSprite::processAction(MyUtils::MyCallback callback) {
    notBuiltYet("processAction");
    if (callback) callback();
    return 0;
}

// ---- presentation played on the actor
void MonsterSprite::playParalyzedStatus() { notBuiltYet("playParalyzedStatus"); }
void MonsterSprite::removeParalyzedStatus() { notBuiltYet("removeParalyzedStatus"); }
void MonsterSprite::playStunnedStatus() { notBuiltYet("playStunnedStatus"); }
void MonsterSprite::removeStunnedStatus() { notBuiltYet("removeStunnedStatus"); }
void MonsterSprite::playChaosStatus() { notBuiltYet("playChaosStatus"); }
void MonsterSprite::removeChaosStatus() { notBuiltYet("removeChaosStatus"); }
void MonsterSprite::playHateStatus() { notBuiltYet("playHateStatus"); }
void MonsterSprite::removeHateStatus() { notBuiltYet("removeHateStatus"); }
void MonsterSprite::playSpeedUpEffect() { notBuiltYet("playSpeedUpEffect"); }
float MonsterSprite::playHealEffect(bool /*bPlaySFX*/) {
    notBuiltYet("playHealEffect");
    return 0.4f;
}
float MonsterSprite::playAttackUpEffect() {
    notBuiltYet("playAttackUpEffect");
    return 0.5f;
}
void MonsterSprite::playBerserkEffect() { notBuiltYet("playBerserkEffect"); }
float MonsterSprite::playPositiveMagicAnim(bool /*bPlaySFX*/) {
    notBuiltYet("playPositiveMagicAnim");
    return 1;
}
void MonsterSprite::playMagicShieldEffect(bool /*bPlaySFX*/) { notBuiltYet("playMagicShieldEffect"); }
void MonsterSprite::playMagicSFX(const std::string& name) {
    if (isValid() && isDisplayEnabled()) SoundManager::play("magic/" + name);
}
void MonsterSprite::playCartoonFlash(const std::string& name, std::function<void(eng::GameObject*)> /*callback*/) {
    notBuiltYet(("playCartoonFlash " + name).c_str());
}
float MonsterSprite::playParticleEffect(const std::string& name, eng::Vec2 /*localPos*/, float duration,
                                        const std::string& sound, bool /*bSetSortingOrder*/, bool /*bAutoDestroy*/) {
    notBuiltYet(("playParticleEffect " + name).c_str());
    if (!sound.empty()) playSoundEffect(sound, false);
    return duration;
}
void MonsterSprite::clearAnimation() {}
void MonsterSprite::clearExtraDisplay() {
    AttackableObject::clearExtraDisplay();
    clearAnimation();
}
