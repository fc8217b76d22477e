// The new-game questionnaire's stand-in, until the dream sequence itself is built: it hands over
// what the real one does at its end. "Wake up" writes a name, a face and a sign into the saved
// state, puts six answers (0 to 3, one per question) into the hand-over state and goes home
// behind the general transition.
#include <vector>

#include "content/scenes/MapSceneBuild.hpp"
#include "content/scenes/SceneParts.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"

namespace {

class StandInQuestionnaireScene : public eng::ComponentT<StandInQuestionnaireScene, BaseScene> {
public:
    static constexpr const char* PLAYER_NAME = "Dreamer";

    void doProceed() {
        if (bLeaving) return;
        if (GameData* gd = GameData::Instance) {
            gd->playerName = PLAYER_NAME;
            gd->playerCharIdx = 0;
            gd->playerZodiacSign = Const::ZodiacSign::Aries;
            LocalizationManager::instance().init();
        }
        if (TempData* td = TempData::Instance()) td->answerList = std::vector<int>{0, 1, 2, 3, 0, 1};
        bLeaving = true;
        GameManager::changeScene("HomeScene", 2);
    }
    ENG_MESSAGES(StandInQuestionnaireScene, BaseScene, ENG_MSG(doProceed))
};

const bool registered = [] {
    eng::SceneRegistry::add(62, "QuestionnaireScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(8, 8, 14));
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Title", "A dream", 48, 120);
        eng::GameObject& proceed = SceneParts::addButton(canvas.transform(), "BtnProceed", "Wake up",
                                                         ui::Pin{.pos = {0, -80}, .size = {220, 60}});
        eng::GameObject* ctrl = nullptr;
        auto& scene = map_scene_build::addSceneController<StandInQuestionnaireScene>(canvas, ctrl);
        SceneParts::withoutMapParts(scene);
        eng::Ref<StandInQuestionnaireScene> ref(&scene);
        proceed.get<eng::Button>()->onClick.addListener([ref] {
            if (ref) ref->doProceed();
        });
        ctrl->setActive(true);
    });
    return true;
}();

}  // namespace
