/*
 * Runs GameManager's dump functions on a fresh saved state and reads the captured log to see that
 * they wrote something, then checks which portrait the saved character index gives. Both tests
 * build an eng::TestApp first, since its log is what they inspect. GameData::reset() supplies the
 * GameData::Instance that the rest of each test relies on.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"

TEST(GameManagerDumps, EachWritesItsOverviewAndChangesNothing) {
    eng::TestApp app;
    GameManager::Instance();
    GameData::reset();
    // The JSON text taken before the loop is compared once after it, so a change made by one of
    // the dumps to the saved state shows up there.
    const std::string before = GameData::Instance->toJSONText();
    struct Case {
        const char* name;
        void (*dump)();
    } cases[] = {
        {"logMonsterMaxSteps", GameManager::logMonsterMaxSteps}, {"logTalents", GameManager::logTalents},
        {"logItemMaterials", GameManager::logItemMaterials},     {"logMonstersByElement", GameManager::logMonstersByElement},
        {"logMonstersByElementEqual", GameManager::logMonstersByElementEqual},
        {"logQuests", GameManager::logQuests},                   {"logMapAreas", GameManager::logMapAreas},
        {"logMonsterSkills", GameManager::logMonsterSkills},     {"logMonsterTalents", GameManager::logMonsterTalents},
        {"logLevelUpReqKills", GameManager::logLevelUpReqKills}, {"logGoods", GameManager::logGoods},
        {"logCityGoods", GameManager::logCityGoods},
    };
    for (const auto& c : cases) {
        app.log().clear();
        c.dump();
        EXPECT_TRUE(app.log().contains(std::string("[") + c.name + "]")) << c.name;
        // The line with the bracketed name counts as one, so a dump that finds no entries stops at
        // 1 and fails.
        EXPECT_GT(app.log().lines().size(), 1u) << c.name << " wrote no entries";
        EXPECT_FALSE(app.log().contains("", eng::Log::Warning)) << c.name;
    }
    EXPECT_EQ(GameData::Instance->toJSONText(), before);
}

TEST(GameManagerAvatar, TheSavedCharacterIndexPicksThePortrait) {
    eng::TestApp app;
    EXPECT_EQ(GameManager::getAvatarSprite(), nullptr);  // no saved state yet
    GameData::reset();
    GameData::Instance->playerCharIdx = 1;
    const eng::Sprite* face = GameManager::getAvatarSprite();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name, "face_f_04");
    // An index without a portrait gives null plus a warning that carries the index.
    GameData::Instance->playerCharIdx = 9;
    EXPECT_EQ(GameManager::getAvatarSprite(), nullptr);
    EXPECT_TRUE(app.log().contains("wrong player character index! 9", eng::Log::Warning));
}
