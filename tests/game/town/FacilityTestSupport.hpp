#pragma once
// The city's monster facilities on a scene with a player: each dialog made from its own template
// under the scene's canvas as the hub makes it, shown, and worked with the pointer; the message
// pop-ups read and answered; the city scene present for the parts that ask for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/addressables.hpp"
#include "engine/ui/image.hpp"
#include "game/core/GameData.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/town/CityScene.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"

namespace facilities {

struct FacilityFixture : monster_screens::HomeFixture {
    // The city scene the shop and the sheet look for; absent again at the end.
    std::unique_ptr<eng::GameObject> cityStand;

    ~FacilityFixture() { CityScene::Instance = nullptr; }

    void beInCity() {
        cityStand = eng::GameObject::makeDetached("City Scene Stand", false);
        CityScene::Instance = &cityStand->add<CityScene>();
        // Its dialogs hang on the canvas of the scene running.
        CityScene::Instance->UICanvas = scene->UICanvas;
    }

    // The dialog made from "Dialog/" + name under the canvas and set up with the scene.
    template <class D>
    D* make(const std::string& name) {
        const eng::GameObject* tmpl = eng::TemplateRegistry::get(MyUtils::templateKey("Dialog/" + name));
        EXPECT_NE(tmpl, nullptr) << name;
        if (!tmpl) return nullptr;
        D* d = eng::instantiate(*tmpl, scene->UICanvas.get())->get<D>();
        d->scene = scene;
        scene->setupDialog(d);
        app.step();
        return d;
    }
    // Shown, with its slide and every block.
    template <class D>
    D* open(D* d) {
        EXPECT_TRUE(d->show());
        app.advance(2.0);
        return d;
    }

    // The text of the visible alert, or "" when none shows.
    std::string alertText() {
        app.advance(0.5);
        if (!scene->isShowingAlert() || !scene->alertDlg) return "";
        return textOf(scene->alertDlg->desc.get());
    }
    void closeAlert() {
        if (scene->alertDlg) scene->alertDlg->doOkay();
        app.advance(0.5);
    }
    void okay() {
        app.advance(0.5);
        ASSERT_TRUE(scene->isShowingConfirm());
        scene->doConfirmOkay();
        app.advance(0.5);
    }
    static std::string popup(const std::string& key) { return MyUtils::getString("Popup/" + key).value_or(key); }

    void tap(const eng::GameObject* g) {
        ASSERT_NE(g, nullptr);
        tapPointer(centreOf(g));
        app.advance(0.1);
    }
    static eng::GameObject* blockOf(const MyDialog* d, const MonsterPtr& m) {
        for (eng::GameObject* b : blocksIn(d->displayPanel.get()))
            if (const MonsterBlock* mb = b->get<MonsterBlock>(); mb && mb->monster == m) return b;
        return nullptr;
    }
    static bool shows(const eng::GameObject* parent, const char* child) {
        const eng::GameObject* g = parent ? MyUtils::getChild(parent, child) : nullptr;
        return g && g->activeInHierarchy();
    }
    int errors() { return app.audio().playCount("error_sound"); }
};

}  // namespace facilities
