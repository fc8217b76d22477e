#pragma once
// Waits for the city hub's own dialog fields: until the hub keeps its monster shop, the shop is
// found on the live city scene's canvas. Goes when the hub lands.
class MonsterShopDialog;

namespace pending_city_hub {
// The city scene's monster shop while it is visible; null outside a city or when it is hidden.
MonsterShopDialog* visibleMonsterShop();
}  // namespace pending_city_hub
