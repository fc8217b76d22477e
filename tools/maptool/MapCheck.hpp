#pragma once
// The map test: every problem of the map files of an asset tree, one line each, naming the file.
//   - rows of the declared size, known tiles, known object kinds and scene layers;
//   - guids of 32 hexadecimal digits, each used once over all the map files;
//   - stand points and teleporters on cells one can walk on;
//   - every stand point, gate, chest and character reachable on foot from the arrival spots (stand
//     points and the teleporters' exit spots), also by a boat of the map: a boat reached on foot
//     goes over the water it floats on and lands on any walkable shore;
//   - teleporter targets that exist (the scene's map file and the named object in it);
//   - quest ids in Data/quests_data, text keys ("S_" values of fields ending in "Key") in every
//     built-in language as "Character/" + key, area and zone names that exist.
#include <string>
#include <vector>

struct MapCheck {
    // assetsDir: the folder holding Maps/, Data/ and Localization/. files: the map files to report
    // on (paths); empty: every map file of assetsDir/Maps. All map files take part in the guid and
    // target checks.
    static std::vector<std::string> run(const std::string& assetsDir, const std::vector<std::string>& files = {});
};
