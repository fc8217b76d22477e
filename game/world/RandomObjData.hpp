#pragma once
// RandomObjData: the in-memory record of a map object that appeared by chance on a scene's first
// visit of the run (TempData::sceneAppearedRandomObjs), so that later visits show it the same way.
#include <memory>
#include <string>

class RandomObjData;
using RandomObjDataPtr = std::shared_ptr<RandomObjData>;

class RandomObjData {
public:
    std::string guid;  // the object's guid
    int imgIndex = 0;  // the picture chosen for the object
    int value1 = 0, value2 = 0, value3 = 0;

    // "[RandomObjData] guid: " + guid + ", imgIndex: " + imgIndex + ", values: [" + v1 + "," + v2 + "," + v3 + "]".
    std::string ToString() const {
        return "[RandomObjData] guid: " + guid + ", imgIndex: " + std::to_string(imgIndex) + ", values: [" +
               std::to_string(value1) + "," + std::to_string(value2) + "," + std::to_string(value3) + "]";
    }
};
