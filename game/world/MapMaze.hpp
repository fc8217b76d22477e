#pragma once
// MapMaze: a random-maze entrance of a world map, saved in the saved state's mapMazeDic under its
// index (world-map index x 100 + k).
#include <memory>
#include <optional>
#include <string>

#include "game/core/MyJsonObject.hpp"

class MapMaze;
using MapMazePtr = std::shared_ptr<MapMaze>;

class MapMaze : public MyJsonObject {
public:
    static constexpr int TOTAL_TYPE = 10;
    static constexpr int TOTAL_IMG_TYPE = 3;
    static constexpr int TOTAL_QUEST_OBJ_IMG_TYPE = 7;

    int index = 0;
    std::optional<std::string> identifier;  // the quest (its giver's guid) using the maze
    int type = 0;                           // 1 .. 10, 0 = none
    int imgIndex = 0;
    int questObjImgIndex = 0;
    bool bVisible = false;
    float posX = 0;
    float posY = 0;

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // "identifier" optional, every other key required; positions read as numbers.
    bool parseJSON(const eng::Json& obj) override;

    static MapMazePtr getInstance(int index);
    static int getRandomImageIndex();
    static int getRandomQuestObjImageIndex();
    static int getRandomType();
    // New pictures.
    void generate();
    // Clears identifier, type, pictures and visibility; index and position stay.
    void reset();
};
