// Pictures of the team manager and the sheet drawn by the SDL code offscreen: the cages with a
// captured monster, the team beside the standby list, and a monster's sheet with its radar, its
// element bars and its gauges. Each picture is written as the frame dump writes it and checked for
// what it must show.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/world/HomeTestSupport.hpp"
#include "tests/sdl/PictureTestSupport.hpp"

namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::array<int, 3> at(eng::Vec2 screen) const {
        const int x = std::clamp(int(screen.x), 0, w - 1), y = std::clamp(int(screen.y), 0, h - 1);
        const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Pixels of the colour (within 8 per channel) inside a screen rectangle.
    int count(const eng::Rect& r, std::array<int, 3> c) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                const auto p = at({float(x), float(y)});
                if (std::abs(p[0] - c[0]) <= 8 && std::abs(p[1] - c[1]) <= 8 && std::abs(p[2] - c[2]) <= 8) ++n;
            }
        return n;
    }
};

struct MonsterScreensPicture : ::testing::Test {
    eng::TestApp app;
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();

    Picture shoot(const std::string& name) {
        app.step(2);
        Picture p;
        EXPECT_TRUE(frame->readRgba(p.rgba, p.w, p.h));
        dumpAndCheck(*frame, name, "MONSTER_SCREENS_PICTURES");
        return p;
    }
    ~MonsterScreensPicture() override { eng::RenderSystem::setRenderer(nullptr); }
};

TEST_F(MonsterScreensPicture, CagesTeamAndSheetAreDrawn) {
    ASSERT_TRUE(frame);
    eng::RenderSystem::setRenderer(frame.get());
    frame->installAsFrameReader();
    BaseScene* home = openHome(app);
    ASSERT_NE(home, nullptr);
    GameData& gd = *GameData::Instance;
    gd.monsters.clear();
    for (int i = 0; i < 5; ++i) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3 + i);
        m->status = i < 2 ? MonsterStatus::Active : MonsterStatus::Standby;
        gd.monsters.push_back(m);
    }
    gd.capturedMonsters = {Monster::getInstance(MonsterType::Treant, 4), Monster::getInstance(MonsterType::Treant, 5)};

    home->showMonsterList(MonsterListDialog::Mode::Captured);
    app.advance(1.0);
    MonsterListDialog* list = home->monsterListDlg.get();
    ASSERT_TRUE(list && list->isVisible());
    const std::array<int, 3> cageColour{70, 58, 40}, blockColour{48, 66, 96};
    Picture cages = shoot("monster_cages");
    EXPECT_GT(cages.count(MyUtils::getRectArea(list->capturedPanel.get()), cageColour), 12 * 200);
    EXPECT_GT(cages.count(MyUtils::getRectArea(list->cages[0].get()), blockColour), 1000);  // a monster in cage 1
    EXPECT_LT(cages.count(MyUtils::getRectArea(list->cages[2].get()), blockColour), 50);    // none in cage 3

    list->doSwitchMonsterList();
    app.advance(0.5);
    Picture team = shoot("monster_team");
    EXPECT_GT(team.count(MyUtils::getRectArea(list->activePanel.get()), blockColour), 2 * 1000);
    EXPECT_GT(team.count(MyUtils::getRectArea(list->scrollablePanel.get()), blockColour), 3 * 1000);

    MonsterPtr shown = gd.monsters[0];
    shown->elementDic = {};
    shown->elementDic[Const::Element::Earth] = 6;
    shown->elementDic[Const::Element::Wind] = 4;
    shown->hp = shown->maxHp;
    home->showMonsterInfoByData(shown.get());
    app.advance(1.0);
    MonsterInfoDialog* sheet = home->monsterInfoDlg.get();
    ASSERT_TRUE(sheet && sheet->isVisible());
    Picture pic = shoot("monster_sheet");
    const eng::Rect bars = MyUtils::getRectArea(sheet->elementalPanel.get());
    EXPECT_GT(pic.count(bars, {0x25, 0xEC, 0x29}), 6 * 150);  // Earth's six bars
    EXPECT_GT(pic.count(bars, {0xFE, 0xCD, 0x0B}), 4 * 150);  // Wind's four
    const eng::Rect gauges = MyUtils::getRectArea(sheet->conditionPanel.get());
    EXPECT_GT(pic.count(gauges, {240, 100, 100}), 25 * 100);  // a full HP gauge
    eng::GameObject* radar = MyUtils::getChild(sheet->basicAttrPanel.get(), "Diagram");
    const eng::Rect r = MyUtils::getRectArea(radar);
    // The radar's fill differs from its rim at the centre; the rim shows near the corners' edge.
    const auto centre = pic.at(r.center());
    EXPECT_NE(centre, (std::array<int, 3>{70, 84, 104}));
    EXPECT_GT(pic.count(r, {70, 84, 104}), 100);
}

}  // namespace
