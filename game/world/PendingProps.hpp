#pragma once
// Until the chests come: the resource pile of a world map with the contract the map relies on. A
// pile is a bag opened once: it gives its material, fades away and tells the world map which
// spot (the number attached when it was placed) is free again. Its picture number 1..4 is drawn
// on creation and kept in its random-object record.
#include "game/world/MapObjects.hpp"

class ResChest : public eng::ComponentT<ResChest, Chest> {
public:
    // The picture shown ("resource_" + number); 0: not chosen yet.
    int imgIndex = 0;
    bool bDidOpen = false;

    void onCreate() override;
    // Opens the pile: false when it was opened before (the player says nothing happens) or holds
    // nothing.
    bool interact() override;
    bool isPlayerNearby() const override { return !bDidOpen && Chest::isPlayerNearby(); }
    virtual void initRandomObject();
    RandomObjDataPtr buildRandomObjData() const override;
    void parseRandomObjData(const RandomObjDataPtr& d) override;
    void changeSprite();
};
