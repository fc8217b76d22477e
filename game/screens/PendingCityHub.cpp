/*
 * Looks through the children of the live city scene's canvas and returns the first monster shop
 * that is visible, passing over hidden ones.
 */
#include "game/screens/PendingCityHub.hpp"

#include "game/town/MonsterShopDialog.hpp"
#include "game/world/WorldScenes.hpp"

namespace pending_city_hub {

MonsterShopDialog* visibleMonsterShop() {
    CityScene* city = CityScene::Instance;
    if (!city || !city->UICanvas) return nullptr;
    for (const auto& c : city->UICanvas->gameObject().children())
        if (auto* shop = c->get<MonsterShopDialog>(); shop && shop->isVisible()) return shop;
    return nullptr;
}

}  // namespace pending_city_hub
