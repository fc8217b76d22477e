#pragma once
// VillageScene: a small town bound to its saved town record; its life comes from its characters.
#include <memory>

#include "game/scene/BaseScene.hpp"

class City;

class VillageScene : public eng::ComponentT<VillageScene, BaseScene> {
public:
    static inline VillageScene* Instance = nullptr;
    eng::Ref<eng::GameObject> entrance;
    std::shared_ptr<City> city;

    void _initVariables() override;
    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;
};
