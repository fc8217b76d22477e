// The real pointer in the real window: the game runs at home in a window larger than its logical
// size, the team manager opens on two team members and one standby monster, and the X server's
// pointer (moved and pressed by xdotool through XTest) drags the standby monster onto the team.
// SDL's own mouse events, with their conversion from window to game pixels, reach the router.
// Exit 0 when the monster has joined the team, 1 when it has not within the time, 77 when
// xdotool is missing (the check is skipped).
#include <string>

#include "engine/core/application.hpp"
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/smoke/PointerSmokeSupport.hpp"

namespace {

enum class Stage { WaitHome, WaitList, Dragging, Done };

struct Driver {
    Stage stage = Stage::WaitHome;
    int frames = 0, stageFrames = 0;
    MonsterPtr joining;
    int result = 1;

    void next(Stage s) {
        stage = s;
        stageFrames = 0;
    }

    void frame() {
        ++frames;
        ++stageFrames;
        BaseScene* home = GameManager::getCurrScene();
        switch (stage) {
            case Stage::WaitHome:
                if (home && GameData::Instance && home->statusBar && stageFrames > 60) {
                    GameData& gd = *GameData::Instance;
                    gd.monsters.clear();
                    for (int i = 0; i < 3; ++i) {
                        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3 + i);
                        m->status = i < 2 ? MonsterStatus::Active : MonsterStatus::Standby;
                        gd.monsters.push_back(m);
                    }
                    joining = gd.monsters.back();
                    home->showMonsterList(MonsterListDialog::Mode::Standby);
                    next(Stage::WaitList);
                }
                break;
            case Stage::WaitList: {
                MonsterListDialog* list = home ? home->monsterListDlg.get() : nullptr;
                if (!list || !list->isVisible() || stageFrames < 90) break;
                eng::GameObject* block = nullptr;
                for (const auto& c : list->displayPanel->children())
                    if (!c->goingAway()) block = c.get();
                if (!block) break;
                const eng::Vec2 from = MyUtils::getRectArea(block).center();
                const eng::Vec2 to = MyUtils::getRectArea(list->activePanel.get()).center();
                if (!pointer_smoke::dragInBackground(from, to)) break;
                next(Stage::Dragging);
                break;
            }
            case Stage::Dragging:
                if (joining && joining->isActive()) {
                    eng::Log::info("the standby monster joined the team");
                    result = 0;
                    next(Stage::Done);
                } else if (stageFrames > 60 * 10) {
                    eng::Log::error("the standby monster did not join the team");
                    next(Stage::Done);
                }
                break;
            case Stage::Done:
                if (stageFrames > 5) eng::Application::quit();
                break;
        }
        if (frames > 60 * 30 && stage != Stage::Done) {
            eng::Log::error("timed out waiting for the home and the team manager");
            next(Stage::Done);
        }
    }
};

Driver g_driver;

}  // namespace

int main() {
    return pointer_smoke::runAtHome("team-drag-smoke", [] { g_driver.frame(); }, [] { return g_driver.result; });
}
