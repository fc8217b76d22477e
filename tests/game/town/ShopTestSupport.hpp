#pragma once
// A game scene standing in a city, with the item shop or the blacksmith opened from its shipped
// template the way the city opens it, the player's bags and purses set by the test, and small
// readers for what the dialogs show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/town/BlacksmithDialog.hpp"
#include "game/town/City.hpp"
#include "game/town/ItemShopDialog.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/town/ShopParts.hpp"
#include "tests/game/screens/MonsterScreensSupport.hpp"

namespace shop_test {

struct ShopFixture : monster_screens::HomeFixture {
    CityPtr city;

    ShopFixture() {
        TempData::Instance()->currZone = MapZoneType::City_1;
        city = GameData::Instance->getCity(MapZoneType::City_1);
        GameData::Instance->baggages.clear();
        GameData::Instance->money = 0;
        GameData::Instance->gem = 0;
    }

    // The dialog made from its template under the scene's canvas and set up with the scene.
    template <class D>
    D* make(const char* key) {
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(key));
        if (!proto) return nullptr;
        eng::GameObject* g = eng::instantiate(*proto, scene->UICanvas.get());
        g->setActive(false);
        D* d = g->get<D>();
        scene->setupDialog(d);
        return d;
    }
    ItemShopDialog* openShop() {
        ItemShopDialog* d = make<ItemShopDialog>("Dialog/ItemShopDialog");
        if (d) d->show();
        app.advance(1.0);  // the slide and every block
        return d;
    }
    BlacksmithDialog* openSmith() {
        BlacksmithDialog* d = make<BlacksmithDialog>("Dialog/BlacksmithDialog");
        if (d) d->show(MyDialog::AnimationMode::Slide);
        app.advance(1.0);
        return d;
    }

    static BaggagePtr bag(int level, int items = 0, ItemType type = ItemType::Club) {
        BaggagePtr b = Baggage::getInstance(level);
        for (int i = 0; i < items; ++i) b->addItem(Item::getInstance(type, 1, 80));
        GameData::Instance->baggages.push_back(b);
        return b;
    }
    // A bag of capacity 10 with that many places free.
    static BaggagePtr bagWithRoom(int free) { return bag(1, Baggage::getCapacity(1) - free); }

    std::vector<eng::GameObject*> blocks(const MyDialog* d) const {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* b : blocksIn(d->displayPanel.get()))
            if (b->get<ItemBlock>()) out.push_back(b);
        return out;
    }
    bool showsEmptyMessage(const MyDialog* d) const {
        return MyUtils::getChild(d->displayPanel.get(), "Empty Message") != nullptr;
    }
    std::string growl() const {
        const GrowlMessage* g = scene->growlDlg.get();
        return g && g->gameObject().activeSelf() ? textOf(g->textObj.get()) : std::string();
    }
    static std::string popup(const char* key) { return MyUtils::getString(std::string("Popup/") + key).value_or(key); }
    int errors() { return app.audio().playCount("error_sound"); }
    static bool interactable(const eng::GameObject* btn) {
        const eng::Button* b = btn ? btn->get<eng::Button>() : nullptr;
        return b && b->interactable && btn->activeInHierarchy();
    }
    // Taps a button or block in the middle, then answers the confirmation that follows with okay.
    void tap(const eng::GameObject* g) { tapPointer(centreOf(g)); }
    void tapAndConfirm(const eng::GameObject* g) {
        tap(g);
        app.advance(0.5);  // the confirmation slides in
        scene->doConfirmOkay();
        app.advance(0.5);
    }
};

}  // namespace shop_test
