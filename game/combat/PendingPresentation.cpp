// Stand-ins for battle presentation still to come that the action routine, the confusion check,
// the skills, the spells and the talents call: each logs that it is not there yet and keeps its
// contract (what it changes in the battle and the seconds its caller waits), so that the battle
// plays on meanwhile.
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsLog.hpp"

// With no actor, no record or no talent it returns 0.03 seconds at once, before the reset further
// down, so the rage points stay as they were and the caller barely waits.
float BattleScene::playSpecialAnimation(MonsterSprite* ms) {
    if (!ms || !ms->dataobj || !ms->dataobj->talent) return 0.03f;
    log("playSpecialAnimation: not available yet");
    // The panel empties the meter as it opens, before the talent itself runs.
    resetRagePts();
    // The caller waits these 1.5 seconds although nothing is drawn. A real animation that lasts a
    // different time must return its own length here.
    return 1.5f;
}

void MonsterSprite::playCastMagicAnim(bool /*bPlaySFX*/) { notBuiltYet("playCastMagicAnim"); }

// The flag is unnamed and has no influence: the caller gets 0.7 seconds either way.
float MonsterSprite::playConfusionEffect(bool /*bPlaySFX*/) {
    notBuiltYet("playConfusionEffect");
    return 0.7f;
}

// ---- called by the skills
void MonsterSprite::playLossApEffect() { notBuiltYet("playLossApEffect"); }
void MonsterSprite::playBleedingEffect(float, bool) { notBuiltYet("playBleedingEffect"); }
// performLeech calls this after the caster has been healed, so nothing in the battle depends on
// it.
void MonsterSprite::playLeechEffect(float, bool) { notBuiltYet("playLeechEffect"); }
void MonsterSprite::playClawAttackEffect(bool) { notBuiltYet("playClawAttackEffect"); }
// performCurseStrike drops this second and returns its own default wait, so a new value here would
// not lengthen that skill's turn.
float MonsterSprite::playAttackDownEffect() {
    notBuiltYet("playAttackDownEffect");
    return 1;
}
float MonsterSprite::playWeakenEffect(bool) {
    notBuiltYet("playWeakenEffect");
    return 1;
}
float MonsterSprite::playSpeedDownEffect() {
    notBuiltYet("playSpeedDownEffect");
    return 1;
}
// performChaosStrike calls this after the effect has been applied and drops the 1.2 seconds, so
// the number matters just to callers that use it.
float MonsterSprite::playChaosEffect(bool) {
    notBuiltYet("playChaosEffect");
    return 1.2f;
}
// The stop-attack flag is set by performFearSkill before this call. This method must not be relied
// on to set it.
void MonsterSprite::playFearEffect(float, bool) { notBuiltYet("playFearEffect"); }
void MonsterSprite::playRockAttackEffect() { notBuiltYet("playRockAttackEffect"); }
void MonsterSprite::playFrozenEffect() { notBuiltYet("playFrozenEffect"); }
void MonsterSprite::playFireColumnEffect() { notBuiltYet("playFireColumnEffect"); }
void MonsterSprite::playWindAttackEffect() { notBuiltYet("playWindAttackEffect"); }
// Logs the same line for whichever element is passed. That includes an element for which
// performElementalEnhance fell back to the earth effect, as it hands over the caster's own element
// unchanged.
float MonsterSprite::playEnhanceElementEffect(Const::Element, bool) {
    notBuiltYet("playEnhanceElementEffect");
    return 2;
}
// performTear calls this whether or not the target took the Vulnerable effect, so the look is no
// proof that the effect is there.
float MonsterSprite::playArmorDownEffect() {
    notBuiltYet("playArmorDownEffect");
    return 0.5f;
}
// In performGuard this is called on the caster, which gets the armor, and not on the monster being
// guarded.
float MonsterSprite::playArmorUpEffect() {
    notBuiltYet("playArmorUpEffect");
    return 0.5f;
}
// performSpoutVenom calls this just when the poison was accepted, so here the look does follow the
// effect.
float MonsterSprite::playPoisonedEffect() {
    notBuiltYet("playPoisonedEffect");
    return 1;
}
float MonsterSprite::playSilentEffect() {
    notBuiltYet("playSilentEffect");
    return 1;
}
// The longest wait among these actor effects, 3 seconds, but performAngelBless returns its own
// default duration instead.
float MonsterSprite::playAngelWingsEffect() {
    notBuiltYet("playAngelWingsEffect");
    return 3;
}
float MonsterSprite::playCriticalUpEffect() {
    notBuiltYet("playCriticalUpEffect");
    return 1;
}
float MonsterSprite::playEnergyLostEffect() {
    notBuiltYet("playEnergyLostEffect");
    return 1;
}
void MonsterSprite::playMagicEffect1Anim(bool) { notBuiltYet("playMagicEffect1Anim"); }
void MonsterSprite::playSprayAuraAnimation(eng::Color) { notBuiltYet("playSprayAuraAnimation"); }
void MonsterSprite::playBlast(float, bool) { notBuiltYet("playBlast"); }
float MonsterSprite::playAngerEffect() {
    notBuiltYet("playAngerEffect");
    return 1;
}
float MonsterSprite::playBloodlustEffect() {
    notBuiltYet("playBloodlustEffect");
    return 1;
}
float MonsterSprite::playResistEffect() {
    notBuiltYet("playResistEffect");
    return 1;
}

// playProjectile passes the point of impact with its sideways offset taken back out, and does not
// use the returned second.
float BattleScene::playSpoutHitEffect(eng::Vec2) {
    log("playSpoutHitEffect: not available yet");
    return 1;
}
// performSweep passes a point 4 units to the caster's side of the target, and true when the caster
// is not in a lower column than the target.
float BattleScene::playSweepEffect(eng::Vec2, bool) {
    log("playSweepEffect: not available yet");
    return 0.3f;
}
float BattleScene::playPunctureEffect(eng::Vec2, bool) {
    log("playPunctureEffect: not available yet");
    return 0.3f;
}
// performDemonDrag passes 2 as the second argument and waits its own 2 seconds, so the 1 returned
// here does not shorten that skill.
float BattleScene::playDemonTentacleEffect(eng::Vec2, float) {
    log("playDemonTentacleEffect: not available yet");
    return 1;
}
float BattleScene::playHurricanEffect() {
    log("playHurricanEffect: not available yet");
    return 3;
}

// ---- what the spells and talents play
namespace {
// Shared by actor and scene methods, so it logs through MyUtils and needs no object. The name is
// turned into a std::string first because two character pointers cannot be joined with +.
void pending(const char* what) { MyUtils::log(std::string(what) + ": not available yet"); }
}  // namespace

void MonsterSprite::playIcicleEffect(float, bool) { pending("playIcicleEffect"); }
void MonsterSprite::playDevourSoulEffect(float, bool) { pending("playDevourSoulEffect"); }
float MonsterSprite::playNegativeMagicAnim(bool) { pending("playNegativeMagicAnim"); return 1; }
float MonsterSprite::playConfusionMagicAnim(bool) { pending("playConfusionMagicAnim"); return 1; }
float MonsterSprite::playParalyzeMagicAnim(bool) { pending("playParalyzeMagicAnim"); return 0.5f; }
float MonsterSprite::playRejuventationEffect(bool) { pending("playRejuventationEffect"); return 0.5f; }
float MonsterSprite::playDispelEffect(bool) { pending("playDispelEffect"); return 0.5f; }
void MonsterSprite::playMagicProtectionEffect(float, bool) { pending("playMagicProtectionEffect"); }
float MonsterSprite::playSwordWhirlEffect() { pending("playSwordWhirlEffect"); return 1.5f; }
float MonsterSprite::playFuriousStareEffect() { pending("playFuriousStareEffect"); return 2.5f; }

float BattleScene::playExplosionEffect(eng::Vec2, bool) { pending("playExplosionEffect"); return 3; }
void BattleScene::showBehindLight(bool) { pending("showBehindLight"); }
float BattleScene::playDarkSunEffect(eng::Vec2) { pending("playDarkSunEffect"); return 3; }
float BattleScene::playAbsorbEnergyEffect(eng::Vec2) { pending("playAbsorbEnergyEffect"); return 3; }
float BattleScene::playWanderingSpiritsEffect() { pending("playWanderingSpiritsEffect"); return 3; }
float BattleScene::playFleeingSoulsEffect(eng::Vec2) { pending("playFleeingSoulsEffect"); return 3; }
float BattleScene::playMagicImplosionEffect(eng::Vec2) { pending("playMagicImplosionEffect"); return 3; }
float BattleScene::playSwordWaveEffect(eng::Vec2, eng::Vec2) { pending("playSwordWaveEffect"); return 0.7f; }
