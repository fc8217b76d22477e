#pragma once
// Shared by the saved-state, town, quest and achievement tests: a harness with the static tables
// loaded and a small map-area table (the towns' nearby species), and helpers to read a record back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/util/MyUtilsText.hpp"

namespace gamedata_test {

// The entry under key; fails the test (and gives a default value) when there is none.
template <class M, class K>
typename M::mapped_type at(const M& map, const K& key) {
    auto it = map.find(key);
    EXPECT_NE(it, map.end());
    return it == map.end() ? typename M::mapped_type{} : it->second;
}

class SavedStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        // Every area names two species, so the towns' guild jobs always find a target.
        std::string text = "{";
        const char* species[] = {"Treant", "Skeleton", "Hydra", "Harpy", "Griffin", "Goblin", "Lich", "Troll"};
        int i = 0;
        for (MapArea::Type area : MapArea::getAllTypes()) {
            if (i) text += ",";
            text += "\"" + enum_support::nameOrNumber(area) + "\":[\"" + species[i % 8] + "\",\"" +
                    species[(i + 3) % 8] + "\"]";
            ++i;
        }
        text += "}";
        gm->tables().mapAreaDatas = *eng::Json::parse(text);
    }

    static eng::Json parse(const std::string& text) {
        auto v = eng::Json::parse(text);
        EXPECT_TRUE(v.has_value()) << text;
        return v.value_or(eng::Json());
    }

    // Puts the player in a town so that hunting and capture jobs can be made.
    static void standIn(MapZoneType zone) { TempData::Instance()->currZone = zone; }

    eng::TestApp app;
    GameManager* gm = nullptr;
};

}  // namespace gamedata_test
