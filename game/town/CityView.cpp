/*
 * Copies an active marker's world position into its town's saved record; without a record it logs
 * a warning and stores nothing.
 */
#include "game/town/CityView.hpp"

#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"

void CityView::init() {
    if (!gameObject().activeInHierarchy()) return;
    data = GameData::Instance ? GameData::Instance->getCity(cityType) : nullptr;
    if (!data) {
        logWarning("cannot get the city data! cityType: " + enum_support::nameOrNumber(cityType));
        return;
    }
    // Only x and y are kept; z is dropped.
    eng::Vec3 p = gameObject().transform().position();
    data->posX = p.x;
    data->posY = p.y;
}

void CityView::log(std::string_view text) { eng::Log::info(text); }
void CityView::logWarning(std::string_view text) { eng::Log::warning(text); }
void CityView::logError(std::string_view text) { eng::Log::error(text); }
