#pragma once
// Steps the flows share: from the title's Play button into the home, as a player taps it.
#include <gtest/gtest.h>

#include "engine/testing/test_app.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtils.hpp"

namespace flows {

// Waits for the title's Play button, taps its centre and waits for the home; false on a time-out.
inline bool playFromTitle(eng::TestApp& app) {
    eng::GameObject* play = nullptr;
    bool shown = app.runUntil(
        [&] {
            MyScene* title = MyScene::getCurrScene();
            play = title && title->UICanvas ? title->UICanvas->gameObject().child("BtnPlay") : nullptr;
            return play != nullptr;
        },
        2.0);
    if (!shown) return false;
    app.input().tap(MyUtils::getRectArea(play).center());
    return app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 3.0);
}

}  // namespace flows
