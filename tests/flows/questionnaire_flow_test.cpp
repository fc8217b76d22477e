// A new game from the title's menu: the dream walked by taps and typed keys into the home, with
// pictures of the name prompt, the faces, the sign panel, a question with its answers and the
// white ending with its label.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/world/HomeScene.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"
#include "tests/flows/QuestionnaireSupport.hpp"

using namespace eng;

TEST(QuestionnaireFlow, TheMenusNewGameDreamsThroughTheQuestionnaireIntoTheHomeWithTheMonstersOfItsAnswers) {
    TestApp app;
    UserPref::setLanguageCode("en");
    MainMenuDialog* menu = flows::menuFromTitle(app);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameData::Instance && GameData::Instance->bNewGame);
    flows::tapUi(app, menu->btnPlay.get());
    ASSERT_TRUE(app.runUntil([] { return QuestionnaireScene::Instance != nullptr; }, 3));

    flows::FramePictures pictures;
    flows::QuestionnaireChoices choices;
    choices.face = 1;
    choices.sign = Const::ZodiacSign::Leo;
    // The prompt stands above the band where the game's name is written; its field is what is light.
    choices.atStage = [&](std::string_view stage) {
        pictures.take("questionnaire_" + std::string(stage), "QUESTIONNAIRE_PICTURES", stage == "name_prompt");
    };
    ASSERT_TRUE(flows::answerQuestionnaire(app, "  Robin ", choices));
    pictures.expectDrawn(5);

    ASSERT_NE(HomeScene::Instance, nullptr);
    GameData* gd = GameData::Instance;
    EXPECT_EQ(gd->playerName, "Robin");
    EXPECT_EQ(gd->playerCharIdx, 1);
    EXPECT_EQ(gd->playerZodiacSign, Const::ZodiacSign::Leo);
    ASSERT_EQ(choices.handedOver.size(), 6u);
    // One monster for each of the three attribute answers, each presented in turn.
    ASSERT_TRUE(flows::tapThroughGainedMonsters(app));
    EXPECT_EQ(gd->monsters.size(), 3u);
}
