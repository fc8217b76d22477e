/*
 * Runs the enemies that roam a map: it builds them from a template, ages them by scene ticks,
 * fades them and hands over to the scene's battle when the player touches them. createInstance
 * fills in the scene and the data record once the object exists; tick counts that record's life
 * down, and onVolumeEnter leads to the virtual fight. Dying and fighting both begin by stopping
 * routines, steering and trigger. Spawn points roll a percentage and ask their MapScene for an
 * enemy at a random spot.
 */
#include "game/world/MapEnemy.hpp"

#include "engine/physics/volume.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/Fade.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/Player.hpp"

namespace {
eng::GameObject* makeUnderEnemyLayer(BaseScene* scene, const eng::GameObject* tmpl, const char* name, eng::Vec2 pos) {
    // Without a scene the copy is made with a null parent, and its position is still set, at depth
    // 0.
    eng::Transform* layer = scene ? scene->enemyLayer.get() : nullptr;
    eng::GameObject* obj = eng::instantiate(*tmpl, layer);
    obj->setName(name);
    obj->transform().setPosition({pos.x, pos.y, 0});
    return obj;
}

template <class T>
T& componentOf(eng::GameObject& obj) {
    // A component already on the template is used as it is, with the values set there; one is
    // added only when the template has none.
    if (T* c = obj.get<T>()) return *c;
    return obj.add<T>();
}
}  // namespace

// ---------------------------------------------------------------- roaming enemy

void MapEnemy::createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos, bool bFadeEffect,
                              const MyUtils::MyCallbackWithSceneObject& callback) {
    if (!tmpl) return;
    eng::GameObject* obj = makeUnderEnemyLayer(scene, tmpl, "Enemy", pos);
    MapEnemy& e = componentOf<MapEnemy>(*obj);
    e.scene = scene;
    int life = e.lifeTime;
    if (e.bRandomLifeTime) {
        life += MyUtils::randomIntWithin(-3, 3);
        // The varied value goes back into lifeTime, so component and record start out equal: the
        // default 20 becomes a number from 17 to 23.
        e.lifeTime = life;
    }
    e.data = EnemyData::getInstance("", EnemyData::Type::MapEnemy, EnemyData::Status::Normal, 0, life);
    e.data->pos = pos;
    if (bFadeEffect) e.fadeIn(1);
    if (callback) callback(obj);
}

void MapEnemy::_initVariables() {
    m_moving = gameObject().get<eng::Steering>();
    m_collider = gameObject().get<eng::BoxVolume>();
    eng::GameObject* s = gameObject().child("Sprite");
    spriteObj = s;
    eng::GameObject* sh = gameObject().child("Shadow");
    shadow = sh;
}

void MapEnemy::onCreate() {
    _initVariables();
    if (!scene) scene = GameManager::getCurrScene();
}

void MapEnemy::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    v(m_moving);
    v(m_collider);
    v(spriteObj);
    v(shadow);
}

void MapEnemy::pause() {
    eng::Steering* s = m_moving.get();
    // The bPaused_ test protects the kept limits: a second pass would store the zeros written by
    // the first, and resume would then leave the enemy unable to move.
    if (!s || bPaused_) return;
    s->velocity = s->acceleration = {0, 0};
    orgMaxForce = s->maxForce;
    orgMaxSpeed = s->maxSpeed;
    s->maxForce = s->maxSpeed = 0;
    bPaused_ = true;
}

void MapEnemy::resume() {
    eng::Steering* s = m_moving.get();
    if (!s || !bPaused_) return;
    s->maxForce = orgMaxForce;
    s->maxSpeed = orgMaxSpeed;
    bPaused_ = false;
}

void MapEnemy::tick() {
    // The -1 test has to come before the subtraction. A life of 1 drops to 0 in this tick and
    // starts the 0.4 s fade.
    if (!data || data->life == -1) return;
    data->life -= 1;
    if (data->life > 0) return;
    destroySelf(0.4f, false);
    BaseScene* s = scene.get();
    if (!s) return;
    // Refs are captured because scene or enemy may be gone when the delay ends. At 0.05 s the
    // removal falls well within the 0.4 s fade, before the object's own delayed destruction.
    eng::Ref<BaseScene> sceneRef = s;
    eng::Ref<MapEnemy> self = this;
    MyUtils::delayProcess(0.05f, [sceneRef, self] {
        if (sceneRef && self) sceneRef->removeEnemy(self.get());
    });
}

namespace {
// The sprite with the parts drawn on it, and the shadow: each fades on its own.
std::vector<eng::GameObject*> fadingParts(eng::GameObject* sprite, eng::GameObject* shadow) {
    std::vector<eng::GameObject*> out;
    std::vector<eng::SpriteRenderer*> renderers;
    if (sprite) sprite->collectInChildren<eng::SpriteRenderer>(renderers);
    for (eng::SpriteRenderer* r : renderers) out.push_back(&r->gameObject());
    if (shadow) out.push_back(shadow);
    return out;
}
}  // namespace

void MapEnemy::fadeIn(float duration) {
    for (eng::GameObject* g : fadingParts(spriteObj.get(), shadow.get())) {
        // Starting from zero makes the parts appear out of nothing, whatever transparency the
        // template gave them.
        Fade::Set(g, 0);
        Fade::In(g, duration);
    }
}

void MapEnemy::fadeOutAndDestroy(float duration) {
    for (eng::GameObject* g : fadingParts(spriteObj.get(), shadow.get())) Fade::Out(g, duration);
    // The delay equals the fade's length, so the object stays until its parts have faded.
    eng::destroy(&gameObject(), duration);
}

void MapEnemy::disableTrigger() {
    if (m_collider) m_collider->setEnabled(false);
}

void MapEnemy::enableTrigger() {
    if (m_collider) m_collider->setEnabled(true);
}

void MapEnemy::destroySelf(float duration, bool bPlaySoundEffect) {
    (void)bPlaySoundEffect;  // a roaming enemy has no death sound of its own
    stopAllRoutines();
    pause();
    disableTrigger();
    fadeOutAndDestroy(duration);
}

void MapEnemy::stopForBattle() {
    stopAllRoutines();
    pause();
    disableTrigger();
}

void MapEnemy::fight() {
    // Stopping comes before the scene test: an enemy without a scene stands still and no battle
    // begins.
    stopForBattle();
    BaseScene* s = scene.get();
    if (!s) return;
    s->meetEnemy();
    s->removeEnemy(this);
}

void MapEnemy::onVolumeEnter(eng::BoxVolume& other) {
    BaseScene* s = scene.get();
    // Only the volume of the scene's own player counts; contact with other volumes is ignored.
    if (!isActiveAndEnabled() || !s || !s->player || &other.gameObject() != &s->player->gameObject()) return;
    TempData* td = TempData::Instance();
    // This test precedes bTriggered, so a touch while encounters are off does not use the enemy
    // up: a later entry can still start the battle.
    if (td && td->bDisableMeetEnemy) {
        MyUtils::log("meet enemy function is disabled.");
        return;
    }
    // A scene already on its way into a battle (another enemy touched first) starts no second one.
    if (bTriggered || s->bLeaving) return;
    bTriggered = true;
    fight();
}

// ---------------------------------------------------------------- ghost

void Ghost::createInstance(BaseScene* scene, const eng::GameObject* tmpl, eng::Vec2 pos, const std::string& npcGuid,
                           int aLevel, const MyUtils::MyCallbackWithSceneObject& callback) {
    if (!tmpl) return;
    eng::GameObject* obj = makeUnderEnemyLayer(scene, tmpl, "Ghost", pos);
    Ghost& g = componentOf<Ghost>(*obj);
    g.scene = scene;
    g.data = EnemyData::getInstance(npcGuid, EnemyData::Type::Ghost, EnemyData::Status::Normal, aLevel, -1);
    g.data->pos = pos;
    if (callback) callback(obj);
}

void Ghost::destroySelf(float duration, bool bPlaySoundEffect) {
    if (bPlaySoundEffect) SoundManager::play("death/death_ghost_sound");
    MapEnemy::destroySelf(duration, false);
}

void Ghost::fight() {
    // The hand-over is written before meetEnemy, so it is in place when the encounter starts.
    if (TempData* td = TempData::Instance(); td && data) {
        td->fightingNpcGuid = data->guid;
        td->fightingNpcLevel = data->level;
        td->bFightingGhost = true;
    }
    stopForBattle();
    if (BaseScene* s = scene.get()) s->meetEnemy();
}

// ---------------------------------------------------------------- spawn point

void MapEnemySpawnPoint::onCreate() {
    if (!scene) scene = MapScene::Instance;
}

void MapEnemySpawnPoint::visitRefs(const eng::RefVisitor& v) { v(scene); }

bool MapEnemySpawnPoint::attemptGenerate(int chanceOffset) {
    // With the default chanceNum of 30, an offset of 20 makes a 50 percent roll and an offset of
    // 70 a certain success.
    if (!MyUtils::chance(chanceOffset + chanceNum)) return false;
    generate();
    return true;
}

void MapEnemySpawnPoint::generate() {
    MapScene* s = scene ? scene.get() : MapScene::Instance;
    if (!s) return;
    // The bounds are the object's box when it has one (a spawn area drawn on the map), else what
    // it shows.
    eng::Vec2 pos;
    if (const eng::BoxVolume* box = gameObject().get<eng::BoxVolume>()) {
        eng::Bounds b = box->bounds();
        eng::Vec3 lo = b.min(), hi = b.max();
        // Each axis is drawn on its own, so the whole box can be hit: one from (2, 1) to (6, 3)
        // gives x within 2 .. 6 and y within 1 .. 3.
        pos = {MyUtils::randomWithin(lo.x, hi.x), MyUtils::randomWithin(lo.y, hi.y)};
    } else {
        pos = MyUtils::getRandomPosWithin(&gameObject());
    }
    s->createEnemy(pos, true);
}
