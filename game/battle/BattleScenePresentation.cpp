// What the battle shows over the whole field: floating numbers and words, effects at world points,
// the talent panel and the light behind the field. Each returns its seconds at once. With the
// display off nothing is made, but the seconds and every change of the battle (the rage meter
// the talent panel empties) stay. Draws that only change the looks come from the presentation
// stream of the generator.
#include <cmath>
#include <string>

#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsText.hpp"

namespace {
constexpr int kTextOrder = -9999;  // the floating texts' default: on top
constexpr int kOrder = MonsterSprite::EFFECT_SORTING_ORDER;
constexpr eng::Color kDarkBlue = eng::Color::fromBytes(29, 61, 126, 255);

// The same switch the monster sprites use, so the field's effects and theirs go on and off
// together.
bool shown() { return MonsterSprite::isDisplayEnabled(); }

// A key without a translation is shown as the key itself, so a gap in the texts stays visible
// instead of giving an empty word.
std::string localised(const char* key) { return MyUtils::getString(key).value_or(key); }
}  // namespace

// ---- floating texts

void BattleScene::showFlyingExp(int val, eng::Vec2 pos) {
    if (!shown()) return;
    // Rises the same half unit as the status words, but over two seconds, which leaves more time
    // to read it.
    showFlyingTextMesh("+" + std::to_string(val) + " Exp", pos, 32, MyColor::orange, 0.5f, 2, true, kTextOrder);
}
void BattleScene::showFlyingLevelUp(eng::Vec2 pos) {
    if (!shown()) return;
    showFlyingTextMesh("Level Up!", pos, 70, MyColor::red, 0.5f, 1, true, kTextOrder, [](eng::GameObject* o) {
        // The blinking is set up in the callback because the text object exists only once the
        // scene has made it; an object without FlyingText simply keeps its red.
        if (auto* ft = o ? o->get<FlyingText>() : nullptr) ft->blink(MyColor::red, MyColor::green);
    });
}
void BattleScene::showFlyingDamage(int val, eng::Vec2 pos) {
    if (!shown()) return;
    // The minus is added here, so the loss is passed as a positive number: 12 is shown as -12. The
    // two restoring texts below add their plus in the same way.
    showFlyingRichMeshText("FlyingDamage", "-" + std::to_string(val), pos, 7, MyColor::white, 0.5f, 1, true, kTextOrder);
}
void BattleScene::showFlyingRestoredHp(int val, eng::Vec2 pos) {
    if (!shown()) return;
    showFlyingRichMeshText("FlyingRestoredHp", "+" + std::to_string(val), pos, 7, MyColor::white, 0.5f, 1, true,
                           kTextOrder);
}
void BattleScene::showFlyingRestoredMp(int val, eng::Vec2 pos) {
    if (!shown()) return;
    showFlyingRichMeshText("FlyingRestoredMp", "+" + std::to_string(val), pos, 7, MyColor::white, 0.5f, 1, true,
                           kTextOrder);
}
void BattleScene::showFlyingBackstab(eng::Vec2 pos) {
    if (!shown()) return;
    showFlyingRichMeshText("FlyingBackstab", "Backstab!", pos, 8, MyColor::white, 1, 1.5f, true, kTextOrder);
}
void BattleScene::showFlyingCriticalHit(eng::Vec2 pos) {
    if (!shown()) return;
    showFlyingRichMeshText("FlyingCritical", "Critical!", pos, 15, MyColor::white, 2, 2, true, kTextOrder);
}
void BattleScene::showFlyingCounter(eng::Vec2 pos) {
    if (!shown()) return;
    showFlyingRichMeshText("FlyingCounter", "Counter!", pos, 7, MyColor::white, 1, 1.5f, true, kTextOrder);
}

namespace {
// The status words: the default size, rising half a unit in a second.
void statusWord(BattleScene& s, const char* key, eng::Vec2 pos, eng::Color color) {
    // Tested before localised() is called, so a battle without display does not even look up the
    // word.
    if (!shown()) return;
    s.showFlyingTextMesh(localised(key), pos, BattleScene::FLYING_TEXT_DEFAULT_FONT_SIZE, color, 0.5f, 1, true,
                         kTextOrder);
}
}  // namespace

// The colour groups the words: light grey for blows that did not land, dark blue for fear and
// chaos, cyan for paralysis, and orange for curse, weakness and slowness.
void BattleScene::showFlyingMiss(eng::Vec2 pos) { statusWord(*this, "S_FLYING_MISS", pos, MyColor::lightgray); }
void BattleScene::showFlyingDodged(eng::Vec2 pos) { statusWord(*this, "S_FLYING_DODGED", pos, MyColor::lightgray); }
void BattleScene::showFlyingFeared(eng::Vec2 pos) { statusWord(*this, "S_FLYING_FEARED", pos, kDarkBlue); }
void BattleScene::showFlyingChaos(eng::Vec2 pos) { statusWord(*this, "S_FLYING_CHAOS", pos, kDarkBlue); }
void BattleScene::showFlyingParalyzed(eng::Vec2 pos) { statusWord(*this, "S_FLYING_PARALYZED", pos, MyColor::cyan); }
void BattleScene::showFlyingCursed(eng::Vec2 pos) { statusWord(*this, "S_FLYING_CURSED", pos, MyColor::orange); }
void BattleScene::showFlyingWeakened(eng::Vec2 pos) { statusWord(*this, "S_FLYING_WEAKENED", pos, MyColor::orange); }
void BattleScene::showFlyingSlowed(eng::Vec2 pos) { statusWord(*this, "S_FLYING_SLOWED", pos, MyColor::orange); }

// ---- effects at world points

namespace {
// Common path of the particle effects below. With the display off the requested duration comes
// back unchanged, so the battle's timing does not depend on anything being drawn. The optional
// function receives the new instance and may move it or set its end.
float sceneParticle(BattleScene& s, const std::string& name, eng::Vec2 pos, float duration, bool bRevertDir = false,
                    std::function<void(eng::GameObject*)> then = {}) {
    if (!shown()) return duration;
    // Stays empty when the caller has nothing to do with the instance.
    MyUtils::MyCallbackWithSceneObject callback;
    // The scene hands over the instance it has just made under its layer: it is ours to move.
    if (then) callback = [then](const eng::GameObject* o) { then(const_cast<eng::GameObject*>(o)); };
    return s.playParticleEffect(name, pos, duration, {}, true, bRevertDir, callback);
}

// A flash or explosion sheet at a world point: it ends itself after its one pass; a missing one
// shows nothing, silently.
void sceneSheet(BattleScene& s, const char* folder, const std::string& name, eng::Vec2 pos, float scale) {
    if (!shown()) return;
    // The template may arrive after this function has returned, even after the scene is gone. The
    // callback therefore holds a reference it can test, and its own copies of the name, position
    // and scale.
    eng::Ref<BattleScene> self(&s);
    eng::Addressables::loadTemplate(MyUtils::templateKey(name, folder),
                                    [self, name, pos, scale](eng::LoadStatus st, const eng::GameObject* proto) {
                                        BattleScene* b = self.get();
                                        eng::Transform* layer = b ? b->getEffectLayer() : nullptr;
                                        if (st != eng::LoadStatus::Ok || !proto || !layer) return;
                                        eng::GameObject* o = eng::instantiate(*proto, layer);
                                        o->setName(name);
                                        o->setActive(true);
                                        o->transform().localScale = {scale, scale, 1};
                                        // Only x and y are replaced: the instance keeps the depth
                                        // it received under the effect layer.
                                        const eng::Vec3 p = o->transform().position();
                                        o->transform().setPosition({pos.x, pos.y, p.z});
                                        MyUtils::setSortingOrder(o, kOrder, false);
                                    });
}
}  // namespace

// Returns its one second at once, whether or not the template has arrived. Unlike the flash and
// explosion sheets, a missing template is logged here.
float BattleScene::playSpoutHitEffect(eng::Vec2 pos) {
    if (!shown()) return 1;
    eng::Ref<BattleScene> self(this);
    eng::Addressables::loadTemplate(MyUtils::templateKey("pe_spout_hit", "Particle Effects"),
                                    [self, pos](eng::LoadStatus st, const eng::GameObject* proto) {
                                        // The scene is resolved first, since both the warning and
                                        // the layer belong to it; if it has gone, the loaded
                                        // template is simply not used.
                                        BattleScene* b = self.get();
                                        if (!b) return;
                                        if (st != eng::LoadStatus::Ok || !proto) {
                                            b->logWarning("cannot get the template data: pe_spout_hit");
                                            return;
                                        }
                                        eng::Transform* layer = b->getEffectLayer();
                                        if (!layer) return;
                                        eng::GameObject* o = eng::instantiate(*proto, layer);
                                        o->setName("Particle Effect");
                                        o->setActive(true);
                                        MyUtils::setSortingOrder(o, kOrder, true);
                                        const eng::Vec3 p = o->transform().position();
                                        o->transform().setPosition({pos.x, pos.y, p.z});
                                    });
    return 1;
}
void BattleScene::playCartoonExplosionEffect(int index, eng::Vec2 pos, float scale) {
    // The index selects the sheet by name: 3 gives "Explosion3_0", and "FlashFX3_0" in the flash
    // function below. An index without a sheet shows nothing.
    sceneSheet(*this, "Cartoon Explosion", "Explosion" + std::to_string(index) + "_0", pos, scale);
}
void BattleScene::playCartoonFlashEffect(int index, eng::Vec2 pos, float scale) {
    sceneSheet(*this, "Cartoon Flash", "FlashFX" + std::to_string(index) + "_0", pos, scale);
}
float BattleScene::playSwordWaveEffect(eng::Vec2 startPos, eng::Vec2 endPos) {
    // The wave is turned round when it flies to the left; with equal x it keeps its normal
    // direction. The move takes the same 0.7 seconds as the effect, at constant speed, so the two
    // lengths must be changed together.
    return sceneParticle(*this, "pe_sword_wave", startPos, 0.7f, endPos.x < startPos.x, [endPos](eng::GameObject* o) {
        const eng::Vec3 p = o->transform().position();
        eng::tw::move(o->transform(), {endPos.x, endPos.y, p.z}, 0.7).ease(eng::Ease::Linear);
    });
}
float BattleScene::playMagicImplosionEffect(eng::Vec2 pos) { return sceneParticle(*this, "pe_magic_implosion", pos, 3); }
float BattleScene::playFleeingSoulsEffect(eng::Vec2 pos) { return sceneParticle(*this, "pe_fleeing_souls", pos, 3); }
// Belongs to the whole field rather than to a monster, so it takes no position and plays at a
// fixed point, as playHurricanEffect() does.
float BattleScene::playWanderingSpiritsEffect() { return sceneParticle(*this, "pe_wandering_spirits", {0, -2}, 3); }
float BattleScene::playAbsorbEnergyEffect(eng::Vec2 pos) { return sceneParticle(*this, "pe_absorb_energy", pos, 3); }
float BattleScene::playDarkSunEffect(eng::Vec2 pos) { return sceneParticle(*this, "pe_dark_sun", pos, 3); }
float BattleScene::playExplosionEffect(eng::Vec2 pos, bool bSmall) {
    return sceneParticle(*this, bSmall ? "pe_explosion_small" : "pe_explosion_large", pos, 3);
}
float BattleScene::playHurricanEffect() { return sceneParticle(*this, "pe_hurrican", {-7, 0}, 3); }
float BattleScene::playSweepEffect(eng::Vec2 pos, bool bRevertDir) {
    return sceneParticle(*this, "pe_sweep_effect", pos, 0.3f, bRevertDir);
}
float BattleScene::playPunctureEffect(eng::Vec2 pos, bool bRevertDir) {
    return sceneParticle(*this, "pe_puncture_effect", pos, 0.3f, bRevertDir);
}
float BattleScene::playDemonTentacleEffect(eng::Vec2 pos, float duration) {
    // The duration only sets when the instance is destroyed, counted from its making. The seconds
    // given back to the caller stay at 1 whatever it is.
    sceneParticle(*this, "pe_demon_tentacle", pos, 1, false, [duration](eng::GameObject* o) { eng::destroy(o, duration); });
    return 1;
}

// ---- the talent panel

float BattleScene::playSpecialAnimation(MonsterSprite* ms) {
    if (!ms || !ms->dataobj || !ms->dataobj->talent) return 0.03f;
    eng::GameObject* panel = specialAnimPanel.get();
    if (panel && shown()) {
        panel->setActive(true);
        if (eng::GameObject* m = panel->child("Display Area/Monster"))
            MyUtils::changeSprite(m, MyUtils::getSpriteOrPlaceholder(ms->dataobj->getSprite(), Monster::SPRITE_SHEET));
        if (eng::GameObject* words = panel->child("Display Area/Words")) {
            static constexpr const char* kWords[] = {"L", "M", "S"};
            // The resting places are read once, before the words are moved for the first time.
            // Reading them at each showing would take the last shifted place as the new start, and
            // the words would drift away. A missing word still gets an entry, so the indices keep
            // matching kWords.
            if (wordInitPosList.empty())
                for (const char* w : kWords) {
                    eng::GameObject* g = words->child(w);
                    wordInitPosList.push_back(g ? g->transform().localPosition.xy() : eng::Vec2{});
                }
            for (size_t i = 0; i < 3 && i < wordInitPosList.size(); ++i) {
                eng::GameObject* g = words->child(kWords[i]);
                if (!g) continue;
                if (auto* sc = g->get<MyScaleChanger>()) sc->reset();
                // Both ends included, x drawn first.
                const float dx = float(eng::Random::looksRange(-10, 11));
                const float dy = float(eng::Random::looksRange(-10, 11));
                const eng::Vec2 at = wordInitPosList[i];
                g->transform().localPosition = {at.x + dx, at.y + dy, g->transform().localPosition.z};
            }
        }
    }
    // Outside the display test on purpose: the meter is part of the battle and must be emptied
    // even when no panel is shown.
    resetRagePts();
    if (shown()) SoundManager::play("special_action_sound");
    // The delayed function keeps a reference, not the bare pointer, because the panel may be
    // destroyed within the delay. A null panel is let through and tested there.
    eng::Ref<eng::GameObject> ref(panel);
    delayProcess(1.5f, [ref] {
        if (eng::GameObject* p = ref.get()) p->setActive(false);
    });
    // Matches the delay above, so a caller that waits this long goes on as the panel closes.
    return 1.5f;
}

// ---- the light behind the field

void BattleScene::showBehindLight(bool bFromLeft) {
    eng::Light2D* light = behindLight.get();
    if (!light) return;
    eng::Transform& t = light->transform();
    const eng::Vec3 p = t.position();
    // Built from the absolute value, so the side depends only on the argument and not on the
    // previous call: with x at 5 or -5, the left gives -5 and the right 5. The rotation is
    // mirrored to match.
    t.setPosition({bFromLeft ? -std::fabs(p.x) : std::fabs(p.x), p.y, p.z});
    t.setRotationZ(bFromLeft ? -150.0f : 150.0f);
    // A light still running is stopped first, or two routines would write the radius in turn. The
    // new one starts again from radius zero.
    stopRoutine(processLightRoutine);
    // Sixty steps of 0.03 seconds make about 1.8 seconds. The peak is orgLightRadius and not the
    // light's present radius, which the routine itself keeps changing.
    processLightRoutine = startRoutine(_processShow2DLight(behindLight, orgLightRadius, 60, 0.033f));
}

// Swells the light from nothing to about maxRadius and back, then switches it off. The reference
// is resolved again after each wait, since the light may be destroyed meanwhile; the steps then
// pass without effect.
eng::Routine BattleScene::_processShow2DLight(eng::Ref<eng::Light2D> lightObj, float maxRadius, int loop,
                                              float percentGap) {
    if (eng::Light2D* l = lightObj.get()) l->gameObject().setActive(true);
    for (int i = 0; i < loop; ++i) {
        float p = percentGap * float(i);
        // Folds the rise into a fall once it passes 1. With a gap of 0.033, step 30 gives 0.99,
        // step 31 turns 1.023 into 0.977, and the last step, 59, turns 1.947 into 0.053.
        if (p > 1) p = 2 - p;
        // The lower limit matters for longer loops: past a p of 2 the folded value turns negative,
        // and the radius is held at zero.
        if (eng::Light2D* l = lightObj.get()) l->radius = std::max(p, 0.0f) * maxRadius;
        co_await eng::Wait{0.03};
    }
    if (eng::Light2D* l = lightObj.get()) l->gameObject().setActive(false);
    co_await eng::NextFrame{};
}
