#pragma once
// Zones and areas of the world as the saved state, the towns and the quests name them: the two
// enumerations with their names (as localisation keys and static tables spell them) and the few
// classification and name queries those records need. The zone and area scene components are
// built with world exploration and take these types over.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/EnumSupport.hpp"

enum class MapZoneType : int {
    Newbie_World = -999,
    Unknown = 0,
    City_1 = 1,
    City_2 = 2,
    City_3 = 3,
    City_4 = 4,
    City_5 = 5,
    CITY_END = 6,
    VILLAGE_BEGIN = 500,
    Village_Idio = 501,
    Village_Rendos = 502,
    Village_Thuraca = 503,
    Village_Paretri = 504,
    Village_Myndamis = 505,
    Village_Arsinth = 506,
    Village_Kerkanos = 507,
    Village_Zakrarta = 508,
    Village_Laoderma = 509,
    Village_Mariunt = 510,
    Village_Chalcin = 511,
    Village_Salazal = 512,
    Village_Tireoz = 513,
    Village_Mutemouth = 514,
    Village_Baerney = 515,
    VILLAGE_END = 516,
    Maze_Begin = 1000,
    Maze_1 = 1001,
    Maze_2 = 1002,
    Maze_3 = 1003,
    Maze_4 = 1004,
    Maze_5 = 1005,
    Maze_6 = 1006,
    Maze_7 = 1007,
    Maze_Pymarid = 1008,
    Maze_Desert_Castle = 1009,
    Maze_Ocean_Watchtower = 1010,
    Maze_Ancient_Tower = 1011,
    Maze_Pymarid2 = 1012,
    Maze_Mountain_Tunnel = 1013,
    Maze_Floating_Temple = 1014,
    Maze_Pask_Temple = 1015,
    Maze_Ardus_Tower = 1016,
    Maze_Ardus_Temple = 1017,
    Maze_Fedyna_Tunnel = 1018,
    Maze_Noxlaya_Tunnel = 1019,
    Maze_Elf_Ruin = 1020,
    Maze_Desert_Tower = 1021,
    Maze_Dark_Dungeon = 1022,
    Maze_Iriel_Tower = 1023,
    Maze_Swamp_Temple = 1024,
    Maze_Swamp_Cave = 1025,
    Maze_Volcano_Tower = 1026,
    Maze_Valley_Temple = 1027,
    Maze_Coast_Ruin = 1028,
    Maze_Devildom = 3000,
    Maze_End = 3001,
    Random_Maze = 5000,
};

template <>
struct EnumTable<MapZoneType> {
    using E = MapZoneType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Newbie_World, "Newbie_World"},
        {E::Unknown, "Unknown"},
        {E::City_1, "City_1"},
        {E::City_2, "City_2"},
        {E::City_3, "City_3"},
        {E::City_4, "City_4"},
        {E::City_5, "City_5"},
        {E::CITY_END, "CITY_END"},
        {E::VILLAGE_BEGIN, "VILLAGE_BEGIN"},
        {E::Village_Idio, "Village_Idio"},
        {E::Village_Rendos, "Village_Rendos"},
        {E::Village_Thuraca, "Village_Thuraca"},
        {E::Village_Paretri, "Village_Paretri"},
        {E::Village_Myndamis, "Village_Myndamis"},
        {E::Village_Arsinth, "Village_Arsinth"},
        {E::Village_Kerkanos, "Village_Kerkanos"},
        {E::Village_Zakrarta, "Village_Zakrarta"},
        {E::Village_Laoderma, "Village_Laoderma"},
        {E::Village_Mariunt, "Village_Mariunt"},
        {E::Village_Chalcin, "Village_Chalcin"},
        {E::Village_Salazal, "Village_Salazal"},
        {E::Village_Tireoz, "Village_Tireoz"},
        {E::Village_Mutemouth, "Village_Mutemouth"},
        {E::Village_Baerney, "Village_Baerney"},
        {E::VILLAGE_END, "VILLAGE_END"},
        {E::Maze_Begin, "Maze_Begin"},
        {E::Maze_1, "Maze_1"},
        {E::Maze_2, "Maze_2"},
        {E::Maze_3, "Maze_3"},
        {E::Maze_4, "Maze_4"},
        {E::Maze_5, "Maze_5"},
        {E::Maze_6, "Maze_6"},
        {E::Maze_7, "Maze_7"},
        {E::Maze_Pymarid, "Maze_Pymarid"},
        {E::Maze_Desert_Castle, "Maze_Desert_Castle"},
        {E::Maze_Ocean_Watchtower, "Maze_Ocean_Watchtower"},
        {E::Maze_Ancient_Tower, "Maze_Ancient_Tower"},
        {E::Maze_Pymarid2, "Maze_Pymarid2"},
        {E::Maze_Mountain_Tunnel, "Maze_Mountain_Tunnel"},
        {E::Maze_Floating_Temple, "Maze_Floating_Temple"},
        {E::Maze_Pask_Temple, "Maze_Pask_Temple"},
        {E::Maze_Ardus_Tower, "Maze_Ardus_Tower"},
        {E::Maze_Ardus_Temple, "Maze_Ardus_Temple"},
        {E::Maze_Fedyna_Tunnel, "Maze_Fedyna_Tunnel"},
        {E::Maze_Noxlaya_Tunnel, "Maze_Noxlaya_Tunnel"},
        {E::Maze_Elf_Ruin, "Maze_Elf_Ruin"},
        {E::Maze_Desert_Tower, "Maze_Desert_Tower"},
        {E::Maze_Dark_Dungeon, "Maze_Dark_Dungeon"},
        {E::Maze_Iriel_Tower, "Maze_Iriel_Tower"},
        {E::Maze_Swamp_Temple, "Maze_Swamp_Temple"},
        {E::Maze_Swamp_Cave, "Maze_Swamp_Cave"},
        {E::Maze_Volcano_Tower, "Maze_Volcano_Tower"},
        {E::Maze_Valley_Temple, "Maze_Valley_Temple"},
        {E::Maze_Coast_Ruin, "Maze_Coast_Ruin"},
        {E::Maze_Devildom, "Maze_Devildom"},
        {E::Maze_End, "Maze_End"},
        {E::Random_Maze, "Random_Maze"},
    };
};

enum class MapAreaType : int {
    Unknown = 0,
    Earth_1 = 100,
    Earth_2 = 101,
    Earth_3 = 102,
    Earth_4 = 103,
    Earth_5 = 104,
    Water_1 = 200,
    Water_2 = 201,
    Water_3 = 202,
    Water_4 = 203,
    Water_5 = 204,
    Fire_1 = 300,
    Fire_2 = 301,
    Fire_3 = 302,
    Fire_4 = 303,
    Fire_5 = 304,
    Wind_1 = 400,
    Wind_2 = 401,
    Wind_3 = 402,
    Wind_4 = 403,
    Wind_5 = 404,
};

template <>
struct EnumTable<MapAreaType> {
    using E = MapAreaType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Earth_1, "Earth_1"}, {E::Earth_2, "Earth_2"}, {E::Earth_3, "Earth_3"},
        {E::Earth_4, "Earth_4"}, {E::Earth_5, "Earth_5"}, {E::Water_1, "Water_1"}, {E::Water_2, "Water_2"},
        {E::Water_3, "Water_3"}, {E::Water_4, "Water_4"}, {E::Water_5, "Water_5"}, {E::Fire_1, "Fire_1"},
        {E::Fire_2, "Fire_2"},   {E::Fire_3, "Fire_3"},   {E::Fire_4, "Fire_4"},   {E::Fire_5, "Fire_5"},
        {E::Wind_1, "Wind_1"},   {E::Wind_2, "Wind_2"},   {E::Wind_3, "Wind_3"},   {E::Wind_4, "Wind_4"},
        {E::Wind_5, "Wind_5"},
    };
};

enum class QuestState : int;

// The zone of a scene, placed once in it: where the player is as a whole (a city, a village, a
// maze...). Created with the scene's objects, it writes the zone and the world-map index into the
// hand-over state; at start it may change the music by a quest's state.
class MapZone : public eng::ComponentT<MapZone> {
public:
    using Type = MapZoneType;
    Type type = Type::Unknown;
    int mapIndex = 0;  // 0: derived from the type
    bool bChangeBGM = false;
    std::string questId;
    QuestState questState = static_cast<QuestState>(3);  // Completed
    std::string newBgmName;

    // The localised name of this zone's type.
    std::string getName() const { return getNameByType(type); }
    static bool isCity(Type t) { return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 5; }
    static bool isVillage(Type t) { return static_cast<int>(t) >= 501 && static_cast<int>(t) <= 515; }
    static bool isMaze(Type t) { return static_cast<int>(t) >= 1001 && static_cast<int>(t) <= 3000; }
    bool isCity() const { return isCity(type); }
    bool isVillage() const { return isVillage(type); }
    bool isMaze() const { return isMaze(type); }
    // The localised "Map/S_ZONE_" + the type's name in upper case.
    static std::string getNameByType(Type t);
    // The world-map index a zone of that type lies on (cities their own number, villages three to
    // a map); current otherwise.
    static int deriveMapIndex(Type t, int current);

    // Bodies in MapZoneScene.cpp: they reach the hand-over state, the saved quests and the scene.
    void onCreate() override;
    void onStart() override;
};

// A region of a world map with a trigger volume: entering it makes it the current area.
class MapArea : public eng::ComponentT<MapArea> {
public:
    using Type = MapAreaType;
    Type type = Type::Unknown;

    std::string getName() const { return getNameByType(type); }
    // The 20 elemental areas, Earth_1 .. Wind_5 (Unknown not listed).
    static std::vector<Type> getAllTypes();
    // The localised "Map/S_MAP_AREA_" + the type's name in upper case.
    static std::string getNameByType(Type t);

    // Only the player's mover counts; leaving changes nothing (the last area entered stays).
    void onVolumeEnter(eng::BoxVolume& other) override;
};
