#pragma once
// Stand-in for the battle actor until the battle layer exists. It carries exactly the fields and
// operations that the ability records and the status effects call, with neutral behaviour, so
// that those records can be built and tested now with fakes. The real actor replaces this file
// under the same names.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

class Monster;
class Magic;
class MyGrid;
class MonsterSprite;

// Weak handle to an actor: reads as none once the actor is gone.
using MonsterSpriteRef = eng::Ref<MonsterSprite>;

class MonsterSprite : public eng::Object {
public:
    MonsterSprite() = default;
    MonsterSprite(const MonsterSprite&) = delete;
    MonsterSprite& operator=(const MonsterSprite&) = delete;
    ~MonsterSprite() override = default;

    // Fields the model reads and writes.
    Monster* dataobj = nullptr;  // the wrapped monster (not owned)
    bool bEnemy = false;         // fights on the enemy side
    bool bFake = false;          // an illusion
    int extraSteps = 0;          // bonus steps of an Extra_Steps effect
    int currPosIndex = -1;       // cell index, -1 off the board
    // The scene object that carries the actor; none for an actor made in code.
    eng::Ref<eng::GameObject> hostObject;

    // Makes an actor showing aData from tmpl (else from the template "MonsterSprite", loaded
    // first) as a root object of the running scene and calls callback with it; nothing happens
    // when the load fails or when a shared monster has been released meanwhile. The actor lives as
    // long as its object.
    static void createInstance(Monster* aData, const eng::GameObject* tmpl,
                               std::function<void(MonsterSprite*)> callback);

    // The scene object's name and whether it is active in the scene.
    virtual std::string getObjectName() const { return name(); }
    virtual bool isActiveInScene() const { return true; }

    // Queries of the actor.
    virtual bool isEpic() const { return false; }
    virtual bool isAlive() const { return true; }
    bool isDead() const { return !isAlive(); }
    virtual bool isChaos() const { return false; }
    virtual bool isAttackable() const { return isAlive(); }
    // Same side exclusive-or Chaos on this actor; never itself or none.
    virtual bool isFriend(const MonsterSprite* other) const {
        if (!other || other == this) return false;
        return (other->bEnemy == bEnemy) != isChaos();
    }
    virtual bool isHostile(const MonsterSprite* other) const {
        if (!other || other == this) return false;
        return (other->bEnemy != bEnemy) != isChaos();
    }
    virtual MyGrid* getCurrGrid() const { return nullptr; }
    virtual MyGrid* getFrontGrid() const { return nullptr; }
    virtual std::vector<MyGrid*> getFrontAllGrids() const { return {}; }
    virtual std::vector<MyGrid*> getFrontLineGrids() const { return {}; }
    virtual float getExtraMagicPowerFactor(const Magic&) const { return 1.0f; }

    // Presentation and state changes the status effects start and end.
    virtual void playParalyzedStatus() {}
    virtual void removeParalyzedStatus() {}
    virtual void playStunnedStatus() {}
    virtual void removeStunnedStatus() {}
    virtual void playChaosStatus() {}
    virtual void removeChaosStatus() {}
    virtual void playHateStatus() {}
    virtual void removeHateStatus() {}
    virtual void fadeTo(float /*opacity*/, float /*duration*/) {}
    virtual void fadeIn(float /*duration*/) {}
    virtual void disappear() {}
    virtual void appear() {}
    virtual void showTargetSign() {}
    virtual void hideTargetSign() {}
    virtual void playSpeedUpEffect() {}
    virtual void onDeathMarkGone(MonsterSprite* /*killer*/) {}
    virtual void blink() {}
};
