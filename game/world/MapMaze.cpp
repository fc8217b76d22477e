/*
 * Holds the record of one maze entrance, turns it into JSON and back, and draws random numbers for
 * its pictures and type. getInstance gives a record with only its index set, and generate picks
 * the two pictures; type, position and visibility are left to the caller. reset makes a used
 * record free again.
 */
#include "game/world/MapMaze.hpp"

#include "game/util/MyUtilsRandom.hpp"
#include "game/util/TextArg.hpp"

namespace {
// "read as numbers": a whole number written by another writer reads as well as a real.
float number(const eng::Json& v) {
    // A position written as 3 may arrive as Int and 3.5 as Real, and both become a float; any
    // other kind, such as a string, throws out of the parse.
    switch (v.kind()) {
        case eng::Json::Kind::Int: return static_cast<float>(v.asInt());
        case eng::Json::Kind::Long: return static_cast<float>(v.asLong());
        case eng::Json::Kind::Real: return v.asFloat();
        default: throw eng::JsonError(std::string("a number is expected, not ") + eng::Json::kindName(v.kind()));
    }
}
}  // namespace

std::string MapMaze::ToString() const {
    return "[MapMaze: " + std::to_string(index) + "] type: " + std::to_string(type) +
           ", imgIndex: " + std::to_string(imgIndex) + ", pos: [" + TextArg(posX).text.value_or("") + "," +
           TextArg(posY).text.value_or("") + "], bVisible: " + (bVisible ? "True" : "False");
}

eng::Json MapMaze::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("index", index);
    if (identifier) o.set("identifier", *identifier);
    o.set("type", type);
    o.set("imgIndex", imgIndex);
    o.set("questObjImgIndex", questObjImgIndex);
    o.set("bVisible", bVisible);
    o.set("posX", static_cast<double>(posX));
    o.set("posY", static_cast<double>(posY));
    return o;
}

bool MapMaze::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        index = obj.required("index").asInt();
        // Without the key an identifier already in the object stays, so parse into a new or reset
        // record.
        if (obj.has("identifier")) identifier = obj["identifier"].asString();
        type = obj.required("type").asInt();
        imgIndex = obj.required("imgIndex").asInt();
        questObjImgIndex = obj.required("questObjImgIndex").asInt();
        bVisible = obj.required("bVisible").asBool();
        posX = number(obj.required("posX"));
        posY = number(obj.required("posY"));
    });
}

MapMazePtr MapMaze::getInstance(int index) {
    auto m = std::make_shared<MapMaze>();
    m->index = index;
    return m;
}

// The added 1 keeps 0 out of the draws, since 0 marks a cleared record: with TOTAL_TYPE at 10 the
// type is 1 to 10.
int MapMaze::getRandomImageIndex() { return 1 + MyUtils::randomInt(TOTAL_IMG_TYPE); }
int MapMaze::getRandomQuestObjImageIndex() { return 1 + MyUtils::randomInt(TOTAL_QUEST_OBJ_IMG_TYPE); }
int MapMaze::getRandomType() { return 1 + MyUtils::randomInt(TOTAL_TYPE); }

void MapMaze::generate() {
    imgIndex = getRandomImageIndex();
    questObjImgIndex = getRandomQuestObjImageIndex();
}

void MapMaze::reset() {
    identifier.reset();
    type = 0;
    imgIndex = 0;
    questObjImgIndex = 0;
    bVisible = false;
}
