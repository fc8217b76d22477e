#pragma once
// A map visit with a walking player for the tests of placed objects: objects made from the shipped
// templates at a point near or far from the player, the sounds heard and the growls shown.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/volume.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/text.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/MapObjects.hpp"
#include "game/world/Player.hpp"
#include "tests/game/scene/MapSceneTestSupport.hpp"

struct PropsFixture : MapSceneFixture {
    Visit v;
    std::vector<std::string> sounds;

    void SetUp() override {
        MapSceneFixture::SetUp();
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    void TearDown() override { SoundManager::setListener({}); }

    // The visit with the shipped player; `fill` places objects before the scene starts.
    template <class T = BaseScene>
    void start(const std::function<void(Visit&)>& fill = {}) {
        v = enter<T>([&](Visit& vv) {
            vv.scene->bCreatePlayer = true;
            vv.scene->playerTemplateArray = {"Player"};
            if (fill) fill(vv);
        });
        app.step(2);
    }
    Player& player() const { return *v.scene->player; }
    eng::Vec2 playerFoot() const { return v.scene->player->transform().position().xy(); }

    // The template of that kind, made under the layer (the object layer when none) at pos.
    static eng::GameObject* place(const std::string& kind, const std::string& name, eng::GameObject* layer, eng::Vec2 pos) {
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(kind));
        if (!proto) return nullptr;
        eng::GameObject* g = eng::instantiate(*proto, &layer->transform());
        g->setName(name);
        g->transform().setPosition({pos.x, pos.y, 0});
        return g;
    }
    template <class T>
    T& placed(const std::string& kind, const std::string& name, eng::Vec2 pos, eng::GameObject* layer = nullptr) {
        eng::GameObject* g = place(kind, name, layer ? layer : v.objects, pos);
        return *g->get<T>();
    }
    int heard(const std::string& name) const { return int(std::count(sounds.begin(), sounds.end(), name)); }
    std::string growlText() {
        app.runUntil([this] { return v.scene->growlDlg && v.scene->growlDlg->gameObject().activeSelf(); }, 1.0);
        const GrowlMessage* g = v.scene->growlDlg.get();
        const eng::Text* t = g && g->textObj ? g->textObj->get<eng::Text>() : nullptr;
        return t && g->gameObject().activeSelf() ? t->text : std::string();
    }
};
