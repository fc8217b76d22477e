#pragma once
// The map objects that give things: a treasure chest (money, gems, a material, an item), a loot bag,
// a beast chest with a baby monster and the resource piles of the world maps. A chest can also be a
// random object: on the first visit of its scene in a run it stays only with its chance, and that
// outcome holds for the rest of the run (the scene base does the drawing, by IRandomMapObject).
#include <functional>
#include <string>

#include "engine/tilemap/movers.hpp"
#include "game/core/EnumTable.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/world/MapObject.hpp"
#include "game/world/RandomObjData.hpp"

// An object that appears by chance on a visit.
class IRandomMapObject {
public:
    virtual ~IRandomMapObject() = default;
    virtual void initRandomObject() = 0;
    virtual std::string getGuid() const = 0;
    virtual int getAppearChance() const = 0;
    virtual RandomObjDataPtr buildRandomObjData() const = 0;
    virtual void parseRandomObjData(const RandomObjDataPtr& data) = 0;
    virtual void destroySelf(float delay) = 0;
};

enum class ChestType : int { Unknown = 0, Normal = 1, Better = 2, Supper = 3, Loot = 4, Beast = 5, Materials = 6, TreasureBag = 7 };

template <>
struct EnumTable<ChestType> {
    using E = ChestType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Normal, "Normal"}, {E::Better, "Better"},       {E::Supper, "Supper"},
        {E::Loot, "Loot"},       {E::Beast, "Beast"},   {E::Materials, "Materials"}, {E::TreasureBag, "TreasureBag"},
    };
};

// The picture name of that sheet on the object's sprite; without one (no art yet) the drawn block
// takes a shade of the variant (1..4) so that variants still differ.
void showPicture(eng::GameObject& g, const std::string& name, const std::string& sheet, int variant);

class Chest : public eng::ComponentT<Chest, MapObject>, public IRandomMapObject {
public:
    using Type = ChestType;
    // The animation frame of the open lid (frame 0 is the closed one).
    static constexpr int FINAL_FRAME_INDEX = 3;
    using OnOpen = std::function<void(Chest*)>;

    OnOpen onOpenCB;
    eng::Ref<eng::DirectionalAnimation> dAnim;
    Type type = Type::Normal;
    int appearChance = 100;
    int rewardMoney = 0, rewardGem = 0, rewardMaterial = 0;
    int rewardItem = 0;
    float resultDelayTime = 0;
    std::string soundEffectName;
    bool bRandomize = true;
    bool bDestroyAfterOpen = false;
    bool bIsLoot = false;
    bool bDidOpen = false;

    // ---- random object
    void initRandomObject() override {}
    std::string getGuid() const override { return guid; }
    int getAppearChance() const override { return appearChance; }
    RandomObjDataPtr buildRandomObjData() const override;
    void parseRandomObjData(const RandomObjDataPtr& data) override { (void)data; }
    void destroySelf(float delay) override { MapObject::destroySelf(delay); }

    // ---- map object
    void _initVariables() override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    eng::Vec2 getSize() override;
    bool isPlayerNearby() const override;
    void periodCall() override {}
    bool interact() override { return open(); }
    void reset() override;

    virtual void saveStatisticsData();
    virtual bool processGainRoutine();

    // Money, gems and material times one factor drawn from [0.5, 1.5], each to the nearest integer
    // (halves to even); the item count is not scaled.
    void randomizeReward();
    // Money, gems and material times f, each to the nearest integer (halves to even).
    void scaleRewards(double f);
    bool open();
    // One item of a random general type at level 1 and random quality, put into the first baggage
    // with room and marked new; null (with the growl) when no baggage takes it.
    ItemPtr gainRewardItem();
    int evalWorth() const { return rewardMoney + 1000 * rewardGem + 100 * rewardMaterial + 2000 * rewardItem; }
    eng::Vec2 position() const { return transform().position().xy(); }
    void setPosition(eng::Vec2 p) { transform().setPosition({p.x, p.y, 0}); }

    void visitRefs(const eng::RefVisitor& v) override {
        MapObject::visitRefs(v);
        v(dAnim);
    }

protected:
    // Shows the result after resultDelayTime (a global timer): the scene's obtain dialog.
    void showResultLater(int money, int gem, int material, ItemMaterialType matType, ItemPtr item, MonsterPtr monster);
    void closeLid();
};

class BeastChest : public eng::ComponentT<BeastChest, Chest> {
public:
    MonsterType rewardMonster = MonsterType::Unknown;
    // A picture in the image folder "Monsters_extra".
    std::string displayFace;

    bool processGainRoutine() override;
    void saveStatisticsData() override;
    // A baby of rewardMonster at level 1, added to the captured monsters; null when there is no room.
    MonsterPtr gainRewardMonster();
};

// The small pile of a world map's spawn point: a bag that shows one of four pictures.
class ResChest : public eng::ComponentT<ResChest, Chest> {
public:
    int imgIndex = 0;  // 0: not chosen yet

    // The spawn point the world map placed it at (the number attached to it, MyCustValue's num1;
    // -1 without one), told back to the map when it is picked.
    int spawnIndex() const;

    void onCreate() override;
    bool interact() override;
    void initRandomObject() override;
    RandomObjDataPtr buildRandomObjData() const override;
    void parseRandomObjData(const RandomObjDataPtr& data) override;
    // The sprite "resource_" + imgIndex of "map_object_atlas".
    void changeSprite();
};
