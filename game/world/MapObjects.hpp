#pragma once
// Stand-ins for the map objects of world exploration that the game scene base handles by name:
// objects that appear by chance per visit, obstacles, chests and treasure bags, and tombs. The
// props, chests and death work replace this file under the same names; the stand-ins keep only
// what the scene relies on.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "game/core/SoundManager.hpp"
#include "game/world/MapObject.hpp"
#include "game/world/RandomObjData.hpp"

// An object that appears by chance on a visit.
class IRandomMapObject {
public:
    virtual ~IRandomMapObject() = default;
    virtual std::string getGuid() const = 0;
    virtual int getAppearChance() const = 0;
    virtual RandomObjDataPtr buildRandomObjData() const = 0;
    virtual void parseRandomObjData(const RandomObjDataPtr& data) = 0;
    virtual void destroySelf(float delay) = 0;
};

class MapObstacle : public eng::ComponentT<MapObstacle, MapObject> {
public:
    std::string destroySound;
    void onDestroy() override {
        MapObject::onDestroy();
        if (!destroySound.empty()) SoundManager::play(destroySound);
    }
};

class Chest : public eng::ComponentT<Chest, MapObject>, public IRandomMapObject {
public:
    int rewardMoney = 0, rewardGem = 0, rewardMaterial = 0, rewardItem = 0;
    int appearChance = 100;
    int imgIndex = 0;
    bool bTriggered = false, bOpened = false;

    void reset() override {
        MapObject::reset();
        bOpened = bTriggered = false;
    }
    // Money, gem and material times one random factor in 0.5 .. 1.5, each to the nearest integer
    // (halves to even).
    void randomizeReward() {
        double f = 0.5 + eng::Random::value();
        rewardMoney = int(std::nearbyint(rewardMoney * f));
        rewardGem = int(std::nearbyint(rewardGem * f));
        rewardMaterial = int(std::nearbyint(rewardMaterial * f));
    }

    std::string getGuid() const override { return guid; }
    int getAppearChance() const override { return appearChance; }
    RandomObjDataPtr buildRandomObjData() const override {
        auto d = std::make_shared<RandomObjData>();
        d->guid = guid;
        d->imgIndex = imgIndex;
        d->value1 = rewardMoney, d->value2 = rewardGem, d->value3 = rewardMaterial;
        return d;
    }
    void parseRandomObjData(const RandomObjDataPtr& d) override {
        if (!d) return;
        imgIndex = d->imgIndex;
        rewardMoney = d->value1, rewardGem = d->value2, rewardMaterial = d->value3;
    }
    void destroySelf(float delay) override { eng::destroy(&gameObject(), delay); }
};

class MapTomb : public eng::ComponentT<MapTomb, MapObject> {
public:
    std::string npcObjName, npcName, npcGuid;
    int npcLevel = 0;
};
