// Pictures of the item screens drawn by the SDL code offscreen: the behaviour preferences with
// their sliders, the equipment with a worn item and the bags, the inventory and the material bag.
// Each picture is written as the frame dump writes it and checked for what it must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/ItemListDialog.hpp"
#include "game/screens/MaterialDialog.hpp"
#include "game/screens/MonsterAIDialog.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "content/templates/BattleTemplates.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "tests/game/world/HomeTestSupport.hpp"
#include "tests/sdl/PictureTestSupport.hpp"

namespace {

struct ItemScreensPicture : OffscreenPicture {
    void shoot(const std::string& name) {
        app.step(2);
        ASSERT_TRUE(frame->readRgba(rgba, w, h));
        dumpAndCheck(*frame, name, "ITEM_SCREENS_PICTURES");
    }
    // Opens a dialog through the scene, waits for it, and draws it into the named picture.
    template <class D>
    D* open(const std::function<void()>& opener, const eng::Ref<D>& field, const std::string& name) {
        opener();
        app.advance(1.0);
        D* d = field.get();
        EXPECT_TRUE(d && d->isVisible()) << name;
        if (d) shoot(name);
        return d;
    }
    void close(MyDialog* d) {
        if (d) d->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
    // Pixels of the colour (or, with bOther, of any other colour) inside the object's screen
    // rectangle.
    int count(const eng::GameObject* g, eng::Color c, bool bOther = false) const {
        const eng::Rect r = MyUtils::getRectArea(g);
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); ++x)
                if (near(atScreen({float(x), float(y)}), c, 0.04f) != bOther) ++n;
        return n;
    }
};

TEST_F(ItemScreensPicture, BehaviourEquipmentInventoryAndMaterialBagAreDrawn) {
    BaseScene* home = openHome(app);
    ASSERT_NE(home, nullptr);
    GameData& gd = *GameData::Instance;
    gd.monsters.clear();
    MonsterPtr m = Monster::getInstance(MonsterType::Treant, 4);
    m->status = MonsterStatus::Active;
    gd.monsters.push_back(m);
    ASSERT_TRUE(m->addItem(0, Item::getInstance(ItemType::Rune_Con, 3, 100)));
    gd.baggages.clear();
    gd.addBaggage(Baggage::getInstance(1));
    gd.addBaggage(Baggage::getInstance(2));
    for (ItemType t : {ItemType::Holy_Grail, ItemType::Rune_Str, ItemType::Magic_Scroll, ItemType::Portal_Scroll})
        gd.baggages[0]->addItem(Item::getInstance(t, 2, 100));
    gd.materialDic[ItemMaterialType(1)] = 4;
    gd.materialDic[ItemMaterialType(6)] = 9;

    const eng::Color slot = eng::Color::fromBytes(22, 30, 44), tile = eng::Color::fromBytes(48, 66, 96);
    const eng::Color panel = eng::Color::fromBytes(36, 52, 76);
    const std::unique_ptr<eng::GameObject> actorProto = BattleTemplates::buildMonsterSprite();
    auto* ms = eng::instantiate(*actorProto, nullptr)->get<MonsterSprite>();
    ms->init(m);

    m->pref->bCustomize = true;
    m->pref->actionChanceList = {70, 10, 10, 10};
    MonsterAIDialog* ai = open([&] { home->showMonsterAIDialog(ms); }, home->monsterAIDlg, "behaviour_dialog");
    ASSERT_NE(ai, nullptr);
    // Attack's fill takes most of its track, Defend's little of it.
    const eng::GameObject* attackFill = MyUtils::getChild(ai->actionSettingsPanel.get(), "Attack/Slider/Fill");
    const eng::GameObject* defendFill = MyUtils::getChild(ai->actionSettingsPanel.get(), "Defend/Slider/Fill");
    EXPECT_GT(count(attackFill, MyColor::skyblue), 4 * count(defendFill, MyColor::skyblue));
    close(ai);

    MonsterEqDialog* eq = open([&] { home->showMonsterEquipment(ms); }, home->monsterEqDlg, "equipment_dialog");
    ASSERT_NE(eq, nullptr);
    // Slot 1 is covered by its item's tile, slot 2 shows its empty dark square.
    const eng::GameObject* worn = MyUtils::getChild(eq->equipmentPanel.get(), "Dropbox 1");
    const eng::GameObject* empty = MyUtils::getChild(eq->equipmentPanel.get(), "Dropbox 2");
    EXPECT_LT(count(worn, slot), count(empty, slot) / 2);
    // The four blocks of bag 1 (their pictures and level glows) over the list's own colour.
    EXPECT_GT(count(MyUtils::getChild(eq->scrollablePanel.get(), "Viewport"), panel, true), 4 * 70 * 70);
    EXPECT_GT(count(MyUtils::getChild(eq->baggageIcon(0), "BG"), ItemBagDialog::SELECTED_ICON_COLOR), 0);
    close(eq);

    ItemListDialog* inv = open([&] { home->showItemListDlg(); }, home->itemListDlg, "inventory_dialog");
    ASSERT_NE(inv, nullptr);
    EXPECT_GT(count(MyUtils::getChild(inv->scrollablePanel.get(), "Viewport"), panel, true), 4 * 70 * 70);
    close(inv);

    MaterialDialog* bag = open([&] { home->showMaterialDlg(); }, home->materialDlg, "material_dialog");
    ASSERT_NE(bag, nullptr);
    EXPECT_GT(count(bag->scrollablePanel.get(), tile), 2 * 1000);  // two kinds held
    EXPECT_GT(count(bag->btnViewMaterails.get(), MaterialDialog::SELECTED_ICON_COLOR), 1000);
}

}  // namespace
