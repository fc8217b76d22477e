#pragma once
// Stand-ins for the shared dialogs the game scene opens (the monster, inventory, progression and
// town screens) until each is built: plain dialogs that really show, hide and report their
// visibility, and record how they were asked to show. Each keeps the name and the show form its
// callers use; the screen's own work replaces its class here under the same name.
#include <vector>

#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/screens/ItemListDialog.hpp"
#include "game/screens/MaterialDialog.hpp"
#include "game/screens/MonsterAIDialog.hpp"
#include "game/screens/MonsterEqDialog.hpp"
#include "game/screens/MonsterInfoDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/town/MonsterArenaDialog.hpp"
#include "game/town/SlotMachineDialog.hpp"

class MonsterSprite;
class Character;

namespace screens_detail {
// The record every stand-in keeps: how many shows were asked and the last mode given.
template <class Self>
class RecordingDialog : public eng::ComponentT<Self, MyDialog> {
public:
    int showCount = 0;
    int lastMode = 0;

protected:
    bool record(int mode = 0) {
        ++showCount;
        lastMode = mode;
        return MyDialog::show();
    }
};
}  // namespace screens_detail

class GoodsShopDialog : public screens_detail::RecordingDialog<GoodsShopDialog> {
public:
    using MyDialog::show;
    const Character* lastFromChar = nullptr;
    // The travelling trader it was opened for, and whether the player bought from it since.
    eng::Ref<Character> trader;
    bool bTraded = false;
    bool show(const Character* aFromChar);
    // The player buys n of the trader's offered kind: its offered amount goes down.
    void buy(int goodsKind, int n);
    // The trader hears whether something was traded.
    void didHide() override;
    void visitRefs(const eng::RefVisitor& v) override;
};

