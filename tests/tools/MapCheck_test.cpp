// The map test: the shipped map files pass; small planted faults each fail with a line naming the
// file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_settings.hpp"
#include "tools/maptool/MapCheck.hpp"

namespace fs = std::filesystem;

namespace {
// Runs MapCheck over a directory of maps and reads the problem lines it returns, joined here into
// one text so that an empty string means no problem. One test checks the real assets; the others
// use a fixture that builds a small tree in the temporary directory before each test and removes
// it afterwards. Such a test writes a map over an existing one, or adds one, and then looks for
// the expected line. The two basic maps point at each other, so a change to one can bring up
// problems in the other.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// A tree with the shipped tile set, quests and texts, and two small maps: a room whose door leads
// to a field, and the field.
struct MapTree : ::testing::Test {
    fs::path root;
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's trees.
        root = fs::temp_directory_path() / ("mapcheck_" + std::to_string(::getpid()));
        // Clears what a broken-off run with the same process id may have left, since copy_file
        // throws when its target already exists.
        fs::remove_all(root);
        const fs::path shipped(game_settings::kAssetsDir);
        for (const char* dir : {"Maps", "Data", "Localization"}) fs::create_directories(root / dir);
        // The tile set, quests and texts are the real ones, so the tiles, quest ids and text keys
        // used in these tests are judged against the game's own data.
        fs::copy_file(shipped / "Maps" / "tileset.json", root / "Maps" / "tileset.json");
        fs::copy_file(shipped / "Data" / "quests_data.json", root / "Data" / "quests_data.json");
        for (const char* l : {"en.json", "zh-TW.json"}) fs::copy_file(shipped / "Localization" / l, root / "Localization" / l);
        writeRoom(roomRows(), roomObjects());
        // The gate leads back to the room's Door, as that Door leads here. Both names must stay as
        // they are: a target missing from the other map is itself a problem.
        write("FieldScene", R"({"scene": "FieldScene", "controller": {"kind": "MapScene"}, "size": [4, 2],
            "layers": [{"name": "ground", "kind": "ground", "rows": ["....", "...."]}],
            "objects": [{"kind": "Teleporter", "name": "Field Gate", "cell": [0, 1],
                         "fields": {"targetScene": "RoomScene", "targetTeleporter": "Door"}}]})");
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces the whole file if the scene already has one, which lets a test plant one fault
    // after another. The temporary stream closes at the end of the statement, so the map is
    // complete before the check reads it.
    void write(const std::string& scene, const std::string& text) { std::ofstream(root / "Maps" / (scene + ".json")) << text; }
    // A cell is column then row, both from 0 at the top left: the D of the last row is cell [2,
    // 3], where the Door object stands. The messages count from 1 instead, so a fault in cell [2,
    // 1] is told as row 2, column 3.
    static std::vector<std::string> roomRows() { return {"#####", "#___#", "#___#", "##D##"}; }
    // The bare list of objects without its brackets, so that a case can append one more with a
    // leading comma. The stand point, the Door and the Chest are each used by name or by cell in
    // the cases below.
    static std::string roomObjects() {
        return R"({"kind": "StandPoint", "name": "PlayerStandPoint", "cell": [2, 1]},
                  {"kind": "Teleporter", "name": "Door", "cell": [2, 3],
                   "fields": {"targetScene": "FieldScene", "targetTeleporter": "Field Gate"}},
                  {"kind": "Chest", "name": "Chest", "cell": [3, 2], "fields": {"guid": "00112233445566778899aabbccddeeff"}})";
    }
    // Builds the room's map from its rows and objects. The size stays at 5 by 4 whatever rows come
    // in, and that is what makes a row of 4 cells a fault.
    void writeRoom(const std::vector<std::string>& rows, const std::string& objects) {
        std::string r;
        // An empty text marks the first row, which gets no comma before it: rows ab and cd become
        // "ab", "cd".
        for (auto& row : rows) r += (r.empty() ? "\"" : ", \"") + row + "\"";
        write("RoomScene", R"({"scene": "RoomScene", "controller": {"kind": "HomeScene"}, "size": [5, 4],
            "layers": [{"name": "ground", "kind": "ground", "rows": [)" + r + R"(]}], "objects": [)" + objects + "]}");
    }
    // Reads the tree anew from disk at each call, so it sees whatever was written last.
    std::string problems() { return joined(MapCheck::run(root.string())); }
};
}  // namespace

TEST(MapCheckShipped, TheShippedMapsPass) {
    // Compared with an empty text rather than tested for emptiness, so that a failure prints the
    // problem lines themselves.
    EXPECT_EQ(joined(MapCheck::run(game_settings::kAssetsDir)), "");
}

// The ground for the tests below: as the untouched tree gives no line, a line found later comes
// from what the test has planted.
TEST_F(MapTree, TheFixturePasses) { EXPECT_EQ(problems(), ""); }

TEST_F(MapTree, EachPlantedFaultIsNamed) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string objects;
        const char* want;
    };
    const std::string base = roomObjects();
    // The room forked at the top: each prong one cell that a single cell below closes.
    const std::vector<std::string> forkRows = {"#####", "#_#_#", "#___#", "##D##"};
    // The usual objects do not fit the forked room: their stand point [2, 1] is a wall there, and
    // their Chest at [3, 2] would already close the right prong. So the player starts at [2, 2]
    // and the Chest is left out.
    const std::string fork = R"({"kind": "StandPoint", "name": "PlayerStandPoint", "cell": [2, 2]},
        {"kind": "Teleporter", "name": "Door", "cell": [2, 3], "fields": {"targetScene": "FieldScene", "targetTeleporter": "Field Gate"}})";
    // Each case gives the room's rows, its objects and a part of the line wanted. Where a way is
    // closed, the cells matter. In the fork, [1, 1] is reached only through [1, 2], so a door
    // there shuts in a key lying at [1, 1], and a chest at [3, 2] cuts off [3, 1]. In the plain
    // room a door at [3, 1] shuts off nothing, because the cells around it still join through the
    // row below.
    const Case cases[] = {
        {"a short row", {"#####", "#___", "#___#", "##D##"}, base, "RoomScene.json: layer \"ground\" row 2: 4 cells, not 5"},
        {"an unknown tile", {"#####", "#_Q_#", "#___#", "##D##"}, base, "row 2: unknown tile 'Q' at column 3"},
        {"an unknown kind", roomRows(), base + R"(, {"kind": "Dragon", "name": "Smaug", "cell": [1, 1]})", "unknown kind \"Dragon\""},
        {"a guid used twice", roomRows(),
         base + R"(, {"kind": "Chest", "name": "Chest 2", "cell": [1, 2], "fields": {"guid": "00112233445566778899aabbccddeeff"}})",
         "object \"Chest 2\": the guid is used again"},
        {"a short guid", roomRows(),
         base + R"(, {"kind": "Chest", "name": "Chest 3", "cell": [1, 2], "fields": {"guid": "0011"}})",
         "the guid is not 32 hexadecimal digits"},
        {"a gate to a missing scene", roomRows(),
         base + R"(, {"kind": "Teleporter", "name": "Hole", "cell": [1, 1], "fields": {"targetScene": "NoScene"}})",
         "the target scene \"NoScene\" has no map file"},
        {"a gate to a missing object", roomRows(),
         base + R"(, {"kind": "Teleporter", "name": "Hatch", "cell": [1, 1], "fields": {"targetScene": "FieldScene", "targetTeleporter": "Nowhere"}})",
         "the target \"Nowhere\" is not in FieldScene"},
        {"a chest walled in", {"#####", "#_#_#", "#_#_#", "##D##"}, base, "object \"Chest\" cannot be reached"},
        {"a stand point on a wall", roomRows(),
         R"({"kind": "StandPoint", "name": "PlayerStandPoint", "cell": [0, 0]})", "stands on a cell one cannot walk on"},
        {"an unknown quest", roomRows(),
         base + R"(, {"kind": "Spot", "name": "Q", "cell": [1, 1], "fields": {"questId": "NoSuchQuest"}})", "unknown quest \"NoSuchQuest\""},
        {"a missing text", roomRows(),
         base + R"(, {"kind": "Spot", "name": "T", "cell": [1, 1], "fields": {"nameKey": "S_NO_SUCH_NAME"}})",
         "the text Character/S_NO_SUCH_NAME is missing in en"},
        {"a door without a guid", roomRows(),
         base + R"(, {"kind": "MapDoor", "name": "Gate", "cell": [1, 1], "fields": {"pairKeyGuid": "00112233445566778899aabbccddeeff"}})",
         "object \"Gate\": a MapDoor needs a guid"},
        {"a key without a guid", roomRows(), base + R"(, {"kind": "MapKey", "name": "Key", "cell": [1, 1]})",
         "object \"Key\": a MapKey needs a guid"},
        {"a trap without a guid", roomRows(), base + R"(, {"kind": "MapTrap", "name": "Pit", "cell": [1, 1]})",
         "object \"Pit\": a MapTrap needs a guid"},
        {"a puzzle piece without a guid", roomRows(), base + R"(, {"kind": "PuzzleObject", "name": "Stone", "cell": [1, 1]})",
         "object \"Stone\": a PuzzleObject needs a guid"},
        {"a chest without a guid", roomRows(), base + R"(, {"kind": "BeastChest", "name": "Crate", "cell": [1, 2]})",
         "object \"Crate\": a BeastChest needs a guid"},
        {"a teacher without a guid", roomRows(), base + R"(, {"kind": "Teacher", "name": "Tutor", "cell": [1, 1]})",
         "object \"Tutor\": a Teacher needs a guid"},
        {"a door whose key lies nowhere", roomRows(),
         base + R"(, {"kind": "MapDoor", "name": "Gate", "cell": [1, 1],
                      "fields": {"guid": "99112233445566778899aabbccddeeff", "pairKeyGuid": "88112233445566778899aabbccddeeff"}})",
         "the door's key \"88112233445566778899aabbccddeeff\" is placed nowhere"},
        {"a confirming teleporter without its question", roomRows(),
         base + R"(, {"kind": "MyTeleporter", "name": "Ask", "cell": [1, 1],
                      "fields": {"targetScene": "FieldScene", "targetTeleporter": "Field Gate", "bShowConfirm": true}})",
         "object \"Ask\": a confirming teleporter needs its question (confirmMsg)"},
        {"an auto-named teleporter to a missing end", roomRows(),
         base + R"(, {"kind": "MyTeleporter", "name": "Field", "cell": [1, 1], "fields": {"bAutoRenameTargetScene": true,
                      "bAutoRenameTargetTeleporter": true}})",
         "the target \"Field-\" is not in FieldScene"},
        {"a trigger solving no named quest", roomRows(),
         base + R"(, {"kind": "MapTrigger", "name": "Spot", "cell": [1, 1],
                      "fields": {"guid": "77112233445566778899aabbccddeeff", "bTriggerSolveQuest": true}})",
         "a trigger that solves a quest needs its solveQuestId"},
        {"a door standing in the room", roomRows(),
         base + R"(, {"kind": "MapKey", "name": "Key", "cell": [1, 1], "fields": {"guid": "66112233445566778899aabbccddeeff"}},
                    {"kind": "MapDoor", "name": "Gate", "cell": [3, 1],
                     "fields": {"guid": "55112233445566778899aabbccddeeff", "pairKeyGuid": "66112233445566778899aabbccddeeff"}})",
         "object \"Gate\" closes no way: nothing lies behind it"},
        {"a door locking its own key in", forkRows, fork + R"(,
            {"kind": "MapKey", "name": "Key", "cell": [1, 1], "fields": {"guid": "66112233445566778899aabbccddeeff"}},
            {"kind": "MapDoor", "name": "Gate", "cell": [1, 2],
             "fields": {"guid": "55112233445566778899aabbccddeeff", "pairKeyGuid": "66112233445566778899aabbccddeeff"}})",
         "object \"Gate\" locks its own key \"Key\" behind it"},
        {"a chest across the way", forkRows, fork + R"(,
            {"kind": "Chest", "name": "Chest", "cell": [3, 2], "fields": {"guid": "00112233445566778899aabbccddeeff"}})",
         "object \"Chest\" stands across a way and closes it"},
        {"a guarded rock in the open", roomRows(),
         base + R"(, {"kind": "MapObstacle", "name": "Rock", "cell": [1, 1], "fields": {"bAutoDestroy": true},
                      "refs": {"connectedObjArray": ["Chest"]}})",
         "object \"Rock\" closes no way: nothing lies behind it"},
        {"an altar nothing reveals", roomRows(), base + R"(, {"kind": "MapAltar", "name": "Altar", "cell": [1, 1]})",
         "object \"Altar\" is an altar that nothing reveals"},
        {"a guard list naming a missing object", roomRows(),
         base + R"(, {"kind": "MapObstacle", "name": "Rock", "cell": [1, 1], "refs": {"connectedObjArray": ["Chest", "Ghost"]}})",
         "connectedObjArray refers to a missing object \"Ghost\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the whole room again, so no fault carries over into the next one; the
        // field stays as SetUp made it.
        writeRoom(c.rows, c.objects);
        std::string p = problems();
        // Looks for a part of the text and not for the whole, because one fault may bring further
        // lines. With the chest walled in, the stand point's cell [2, 1] has become a wall too,
        // and the case with only a stand point takes away the Door that the field's gate leads to.
        EXPECT_NE(p.find(c.want), std::string::npos) << p;
    }
}

TEST_F(MapTree, ARandomMazeAsksNoTeleportQuestion) {
    // A third map beside the two. The teleporter has its target and its question text, so it is
    // complete in itself, and the zone of the maze is what makes the question a fault.
    write("RMTestScene", R"({"scene": "RMTestScene", "controller": {"kind": "MazeScene", "fields": {"zone": "Random_Maze"}},
        "size": [4, 1], "layers": [{"name": "ground", "kind": "ground", "rows": ["...."]}],
        "objects": [{"kind": "MyTeleporter", "name": "Exit", "cell": [0, 0],
                     "fields": {"targetScene": "FieldScene", "targetTeleporter": "Field Gate", "bShowConfirm": true,
                                "confirmMsg": "S_CONFIRM_RESURRECT_NPC"}}]})");
    // The scene and the object are part of the text looked for, so a like complaint about another
    // map would not do.
    EXPECT_NE(problems().find("RMTestScene.json: object \"Exit\": a random maze asks no teleport question"), std::string::npos);
}

TEST_F(MapTree, ARandomMazeTakesNoTeleportQuestionByNameAFixedOneMay) {
    // Here the question comes from a Spot that names doTeleport as its message, not from a
    // teleporter, so it has to be found by that name.
    const std::string sign = R"({"kind": "StandPoint", "name": "PlayerStandPoint", "cell": [1, 0]},
        {"kind": "Spot", "name": "Sign", "cell": [2, 0], "fields": {"sceneMessage": "doTeleport", "sceneMessageParam": "FieldScene"}})";
    for (const char* zone : {"Random_Maze", "Maze_1"}) {
        SCOPED_TRACE(zone);
        // Both rounds write the same scene, and the zone is the one thing that differs between
        // them.
        write("MazeScene", std::string(R"({"scene": "MazeScene", "controller": {"kind": "MazeScene", "fields": {"zone": ")") + zone +
                               R"("}}, "size": [4, 1], "layers": [{"name": "ground", "kind": "ground", "rows": ["____"]}],
                               "objects": [)" + sign + "]}");
        // Checks both directions at once: the line must be there for Random_Maze and must be
        // absent for Maze_1. Other problem lines do not matter here.
        EXPECT_EQ(problems().find("a teleport question in a random maze") != std::string::npos,
                  std::string(zone) == "Random_Maze");
    }
}

TEST_F(MapTree, ABoatOfTheMapReachesTheFarShore) {
    // The water in column 2 parts the row: the gate at column 0 is on one shore, the Ferryman at
    // column 4 on the other. The gate keeps its name, as the room's Door still leads to it.
    write("FieldScene", R"({"scene": "FieldScene", "controller": {"kind": "MapScene"}, "size": [5, 1],
        "layers": [{"name": "ground", "kind": "ground", "rows": ["..~.."]}],
        "objects": [{"kind": "Teleporter", "name": "Field Gate", "cell": [0, 0],
                     "fields": {"targetScene": "RoomScene", "targetTeleporter": "Door"}},
                    {"kind": "Villager", "name": "Ferryman", "cell": [4, 0]}]})");
    // Shown first without a boat, for otherwise the second half would also pass if water never
    // barred the way.
    EXPECT_NE(problems().find("\"Ferryman\" cannot be reached"), std::string::npos);
    // The same map with one more object, a Boat on the water cell between the shores.
    write("FieldScene", R"({"scene": "FieldScene", "controller": {"kind": "MapScene"}, "size": [5, 1],
        "layers": [{"name": "ground", "kind": "ground", "rows": ["..~.."]}],
        "objects": [{"kind": "Teleporter", "name": "Field Gate", "cell": [0, 0],
                     "fields": {"targetScene": "RoomScene", "targetTeleporter": "Door"}},
                    {"kind": "Boat", "name": "Boat", "cell": [2, 0]},
                    {"kind": "Villager", "name": "Ferryman", "cell": [4, 0]}]})");
    // No line at all: the Ferryman can now be reached, and the Boat may stand on a water cell
    // without being reported itself.
    EXPECT_EQ(problems(), "");
}
