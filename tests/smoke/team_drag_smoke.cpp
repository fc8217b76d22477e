// The real pointer in the real window: the game runs at home in a window larger than its logical
// size, the team manager opens on two team members and one standby monster, and the X server's
// pointer (moved and pressed by xdotool through XTest) drags the standby monster onto the team.
// SDL's own mouse events, with their conversion from window to game pixels, reach the router.
// Exit 0 when the monster has joined the team, 1 when it has not within the time, 77 when
// xdotool is missing (the check is skipped).
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/backend/sdl/sdl_app.hpp"
#include "engine/core/application.hpp"
#include "engine/platform/credential_store.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "game_settings.hpp"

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

    // Game pixels (from the bottom-left of the logical screen) to the window's pixels.
    static bool toWindow(eng::Vec2 p, int& x, int& y) {
        SDL_Window* w = SDL_GetWindowFromID(1);
        SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
        if (!r) return false;
        SDL_Rect vp;
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(r, &vp);
        SDL_RenderGetScale(r, &sx, &sy);
        x = int((float(vp.x) + p.x) * sx);
        y = int((float(vp.y) + float(eng::Screen::height()) - p.y) * sy);
        return true;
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
                int x1, y1, x2, y2, xm, ym;
                const eng::Vec2 from = MyUtils::getRectArea(block).center();
                const eng::Vec2 to = MyUtils::getRectArea(list->activePanel.get()).center();
                if (!toWindow(from, x1, y1) || !toWindow(to, x2, y2) || !toWindow((from + to) * 0.5f, xm, ym)) break;
                SDL_Window* w = SDL_GetWindowFromID(1);
                int ww = 0, wh = 0;
                SDL_GetWindowSize(w, &ww, &wh);
                eng::Log::info("window " + std::to_string(ww) + "x" + std::to_string(wh) + ", logical " +
                               std::to_string(eng::Screen::width()) + "x" + std::to_string(eng::Screen::height()) +
                               "; dragging from " + std::to_string(x1) + "," + std::to_string(y1) + " to " +
                               std::to_string(x2) + "," + std::to_string(y2));
                // In the background: the game's loop keeps running while the X pointer moves.
                const std::string wid = "$(xdotool search --sync --name Menagerie | head -1)";
                const std::string cmd = "(W=" + wid + "; xdotool mousemove --window $W " + std::to_string(x1) + " " +
                                        std::to_string(y1) + " sleep 0.3 mousedown 1 sleep 0.4 mousemove --window $W " +
                                        std::to_string(xm) + " " + std::to_string(ym) +
                                        " sleep 0.3 mousemove --window $W " + std::to_string(x2) + " " +
                                        std::to_string(y2) + " sleep 0.4 mouseup 1) >/dev/null 2>&1 &";
                if (std::system(cmd.c_str()) != 0) eng::Log::error("cannot start xdotool");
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
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "xdotool is missing: the real-pointer check is skipped\n");
        return 77;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("team-drag-smoke-" + std::to_string(::getpid()));
    auto data = std::make_shared<eng::FileDataDir>(dir.string());
    if (auto st = data->makeDirs(data->rootDir()); !st) eng::Log::error(st.error());
    eng::DataDir::install(data);
    eng::PreferenceStore::install(std::make_shared<eng::FilePreferenceStore>(data));
    eng::CredentialStore::install(std::make_shared<eng::FileCredentialStore>(data));
    eng::Device::install(std::make_shared<eng::SystemDevice>(game_settings::kAppVersion));
    eng::Application::addHook(eng::Phase::Frame, [] { g_driver.frame(); });
    eng::SceneManager::load("HomeScene");
    eng::SdlAppOptions w;
    w.windowWidth = 1280;  // not the logical size: the window scales the game
    w.windowHeight = 720;
    w.frames = 60 * 40;
    const int rc = eng::SdlApp::run(w);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc != 0 ? rc : g_driver.result;
}
