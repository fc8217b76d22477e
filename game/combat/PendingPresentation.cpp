// Stand-ins for battle presentation still to come that the action routine, the confusion check
// and the skills call: each logs that it is not there yet and keeps its contract (what it changes in
// the battle and the seconds its caller waits), so that the battle plays on meanwhile.
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/model/Monster.hpp"

float BattleScene::playSpecialAnimation(MonsterSprite* ms) {
    if (!ms || !ms->dataobj || !ms->dataobj->talent) return 0.03f;
    log("playSpecialAnimation: not available yet");
    // The panel empties the meter as it opens, before the talent itself runs.
    resetRagePts();
    return 1.5f;
}

void MonsterSprite::playCastMagicAnim(bool /*bPlaySFX*/) { notBuiltYet("playCastMagicAnim"); }

float MonsterSprite::playConfusionEffect(bool /*bPlaySFX*/) {
    notBuiltYet("playConfusionEffect");
    return 0.7f;
}

// ---- called by the skills
void MonsterSprite::playLossApEffect() { notBuiltYet("playLossApEffect"); }
void MonsterSprite::playBleedingEffect(float, bool) { notBuiltYet("playBleedingEffect"); }
void MonsterSprite::playLeechEffect(float, bool) { notBuiltYet("playLeechEffect"); }
void MonsterSprite::playClawAttackEffect(bool) { notBuiltYet("playClawAttackEffect"); }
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
float MonsterSprite::playChaosEffect(bool) {
    notBuiltYet("playChaosEffect");
    return 1.2f;
}
void MonsterSprite::playFearEffect(float, bool) { notBuiltYet("playFearEffect"); }
void MonsterSprite::playRockAttackEffect() { notBuiltYet("playRockAttackEffect"); }
void MonsterSprite::playFrozenEffect() { notBuiltYet("playFrozenEffect"); }
void MonsterSprite::playFireColumnEffect() { notBuiltYet("playFireColumnEffect"); }
void MonsterSprite::playWindAttackEffect() { notBuiltYet("playWindAttackEffect"); }
float MonsterSprite::playEnhanceElementEffect(Const::Element, bool) {
    notBuiltYet("playEnhanceElementEffect");
    return 2;
}
float MonsterSprite::playArmorDownEffect() {
    notBuiltYet("playArmorDownEffect");
    return 0.5f;
}
float MonsterSprite::playArmorUpEffect() {
    notBuiltYet("playArmorUpEffect");
    return 0.5f;
}
float MonsterSprite::playPoisonedEffect() {
    notBuiltYet("playPoisonedEffect");
    return 1;
}
float MonsterSprite::playSilentEffect() {
    notBuiltYet("playSilentEffect");
    return 1;
}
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

float BattleScene::playSpoutHitEffect(eng::Vec2) {
    log("playSpoutHitEffect: not available yet");
    return 1;
}
float BattleScene::playSweepEffect(eng::Vec2, bool) {
    log("playSweepEffect: not available yet");
    return 0.3f;
}
float BattleScene::playPunctureEffect(eng::Vec2, bool) {
    log("playPunctureEffect: not available yet");
    return 0.3f;
}
float BattleScene::playDemonTentacleEffect(eng::Vec2, float) {
    log("playDemonTentacleEffect: not available yet");
    return 1;
}
float BattleScene::playHurricanEffect() {
    log("playHurricanEffect: not available yet");
    return 3;
}
