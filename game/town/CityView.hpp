#pragma once
// CityView: the marker of one town on the world map. When it starts it finds its town's saved
// record and stores the marker's world position there (quest texts take compass directions from
// it).
#include <string_view>

#include "engine/core/object.hpp"
#include "game/town/City.hpp"

class CityView : public eng::ComponentT<CityView> {
public:
    MapZoneType cityType = MapZoneType::Unknown;  // set in the scene
    CityPtr data;

    void onStart() override { init(); }
    void init();

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};
