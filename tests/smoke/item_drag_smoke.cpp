// The real pointer in the real window on the equipment screen: the game runs at home in a window
// larger than its logical size, a monster's equipment opens with two items in bag 1, and the X
// server's pointer (moved and pressed by xdotool through XTest) drags one onto the first slot,
// where it is equipped, then the other onto bag 2's icon, where it moves.
// Exit 0 when both landed, 1 when not within the time, 77 when xdotool is missing (skipped).
#include <memory>
#include <string>

#include "content/templates/BattleTemplates.hpp"
#include "engine/core/application.hpp"
#include "engine/platform/log.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/util/DraggableGUI.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/smoke/PointerSmokeSupport.hpp"

namespace {

// A single Driver, called once per frame, walks these stages in order: it waits for the home
// scene, gives one monster two runes and opens its equipment, drags the first rune to a slot and
// the second to bag 2, then quits. Each drag runs in a background process, so a stage polls the
// game's data for the outcome instead of waiting for the pointer. A stage that runs out of time
// goes straight to Done, and main hands the driver's result to runAtHome as the exit code.
enum class Stage { WaitHome, WaitDialog, ToSlot, ToBag, Done };

struct Driver {
    Stage stage = Stage::WaitHome;
    // frames counts the whole run for the overall limit; stageFrames restarts in next() and serves
    // each stage's delay and limit.
    int frames = 0, stageFrames = 0;
    MonsterPtr monster;
    ItemPtr toSlot, toBag;
    // Stays at failure until the second item has landed, so every early way to Done exits with 1.
    int result = 1;

    void next(Stage s) {
        stage = s;
        stageFrames = 0;
    }
    // Matches by pointer, not by kind of item, and passes over blocks already on their way out;
    // null when the panel shows no block for the item.
    static eng::GameObject* blockOf(MonsterEqDialog* d, const ItemPtr& item) {
        for (const auto& c : d->displayPanel->children())
            if (!c->goingAway())
                if (const ItemBlock* b = c->get<ItemBlock>(); b && b->item == item) return c.get();
        return nullptr;
    }
    // False when the block, the target or the window is not there yet; the caller then keeps its
    // stage and tries again on the next frame.
    bool drag(MonsterEqDialog* d, const ItemPtr& item, const eng::GameObject* target) {
        eng::GameObject* block = blockOf(d, item);
        return block && target &&
               pointer_smoke::dragInBackground(MyUtils::getRectArea(block).center(), MyUtils::getRectArea(target).center());
    }

    void frame() {
        ++frames;
        ++stageFrames;
        BaseScene* home = GameManager::getCurrScene();
        MonsterEqDialog* eq = home ? home->monsterEqDlg.get() : nullptr;
        switch (stage) {
            case Stage::WaitHome:
                if (home && GameData::Instance && home->statusBar && stageFrames > 60) {
                    GameData& gd = *GameData::Instance;
                    // The roster and bags are replaced, so the indices used later are known:
                    // baggages[0] holds both runes and baggages[1] starts empty.
                    gd.monsters.clear();
                    monster = Monster::getInstance(MonsterType::Treant, 4);
                    monster->status = MonsterStatus::Active;
                    gd.monsters.push_back(monster);
                    gd.baggages.clear();
                    gd.addBaggage(Baggage::getInstance(1));
                    gd.addBaggage(Baggage::getInstance(1));
                    toSlot = Item::getInstance(ItemType::Rune_Con, 1, 100);
                    toBag = Item::getInstance(ItemType::Rune_Str, 1, 100);
                    gd.baggages[0]->addItem(toSlot);
                    gd.baggages[0]->addItem(toBag);
                    // The dialog is opened from a monster's sprite, so one is made here and tied
                    // to the monster first.
                    auto* ms = eng::instantiate(*BattleTemplates::buildMonsterSprite(), nullptr)->get<MonsterSprite>();
                    ms->init(monster);
                    home->showMonsterEquipment(ms);
                    next(Stage::WaitDialog);
                }
                break;
            case Stage::WaitDialog:
                // Ninety frames into the stage, about 1.5 s at 60 frames a second, the block's
                // position is read for the drag.
                if (!eq || !eq->isVisible() || stageFrames < 90) break;
                if (drag(eq, toSlot, &eq->slotTargets()[0]->gameObject())) next(Stage::ToSlot);
                break;
            case Stage::ToSlot:
                if (monster->getItem(0) == toSlot) {
                    eng::Log::info("the item was equipped");
                    if (stageFrames > 60 && drag(eq, toBag, eq->baggageIcon(1))) next(Stage::ToBag);
                } else if (stageFrames > 60 * 10) {
                    eng::Log::error("the item was not equipped");
                    next(Stage::Done);
                }
                break;
            case Stage::ToBag:
                // The item's own back pointer is compared with the second bag, so leaving bag 1
                // alone does not count.
                if (toBag->baggage == GameData::Instance->baggages[1].get()) {
                    eng::Log::info("the item moved to bag 2");
                    result = 0;
                    next(Stage::Done);
                } else if (stageFrames > 60 * 10) {
                    eng::Log::error("the item did not move to bag 2");
                    next(Stage::Done);
                }
                break;
            case Stage::Done:
                if (stageFrames > 5) eng::Application::quit();
                break;
        }
        // 35 s worth of frames, below the 40 s runAtHome allows, so a stall is logged before the
        // window closes. Without the Done test, next() would reset stageFrames every frame and the
        // quit would never come.
        if (frames > 60 * 35 && stage != Stage::Done) {
            eng::Log::error("timed out waiting for the home and the equipment");
            next(Stage::Done);
        }
    }
};

Driver g_driver;

}  // namespace

int main() {
    return pointer_smoke::runAtHome("item-drag-smoke", [] { g_driver.frame(); }, [] { return g_driver.result; });
}
