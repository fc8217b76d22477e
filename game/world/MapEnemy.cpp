#include "game/world/MapEnemy.hpp"

#include "engine/core/random.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/Fade.hpp"

namespace {
eng::GameObject* makeUnderEnemyLayer(BaseScene* scene, const eng::GameObject* tmpl, const char* name, eng::Vec2 pos) {
    eng::Transform* layer = scene ? scene->enemyLayer.get() : nullptr;
    eng::GameObject* obj = eng::instantiate(*tmpl, layer);
    obj->setName(name);
    eng::Vec3 p = obj->transform().position();
    obj->transform().setPosition({pos.x, pos.y, p.z});
    return obj;
}
}  // namespace

void MapEnemy::createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos, bool bFadeEffect,
                              const MyUtils::MyCallbackWithSceneObject& callback) {
    if (!tmpl) return;
    eng::GameObject* obj = makeUnderEnemyLayer(scene, tmpl, "Enemy", pos);
    MapEnemy* e = obj->get<MapEnemy>();
    if (!e) e = &obj->add<MapEnemy>();
    e->scene = scene;
    if (e->bRandomLifetime) e->lifetime += eng::Random::range(-3, 4);
    e->data = EnemyData::getInstance("", EnemyData::Type::MapEnemy, EnemyData::Status::Normal, 0, e->lifetime);
    e->data->pos = pos;
    if (bFadeEffect) {
        MyUtils::setOpacity(obj, 0);
        Fade::In(obj, 1);
    }
    if (callback) callback(obj);
}

void MapEnemy::pause() {
    if (bPaused) return;
    savedVelocity_ = velocity, savedAcceleration_ = acceleration;
    savedMaxForce_ = maxForce, savedMaxSpeed_ = maxSpeed;
    velocity = acceleration = {0, 0};
    maxForce = maxSpeed = 0;
    bPaused = true;
}

void MapEnemy::resume() {
    if (!bPaused) return;
    velocity = savedVelocity_, acceleration = savedAcceleration_;
    maxForce = savedMaxForce_, maxSpeed = savedMaxSpeed_;
    bPaused = false;
}

void MapEnemy::destroySelf(float duration, bool bPlaySoundEffect) {
    (void)bPlaySoundEffect;  // a roaming enemy has no death sound of its own
    stopAllRoutines();
    pause();
    bTriggerEnabled = false;
    Fade::OutAndDestroy(&gameObject(), duration);
}

void MapEnemy::fight() {
    pause();
    if (BaseScene* s = scene.get()) {
        s->meetEnemy();
        s->removeEnemy(this);
    }
}

void Ghost::createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos, const std::string& npcGuid,
                           int aLevel, const MyUtils::MyCallbackWithSceneObject& callback) {
    if (!tmpl) return;
    eng::GameObject* obj = makeUnderEnemyLayer(scene, tmpl, "Ghost", pos);
    Ghost* g = obj->get<Ghost>();
    if (!g) g = &obj->add<Ghost>();
    g->scene = scene;
    g->data = EnemyData::getInstance(npcGuid, EnemyData::Type::Ghost, EnemyData::Status::Normal, aLevel, -1);
    g->data->pos = pos;
    if (callback) callback(obj);
}

void Ghost::destroySelf(float duration, bool bPlaySoundEffect) {
    if (bPlaySoundEffect) SoundManager::play(deathSound);
    MapEnemy::destroySelf(duration, false);
}
