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

class MonsterSprite;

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

// The city's other facilities, opened from the city hub.
class ItemShopDialog : public screens_detail::RecordingDialog<ItemShopDialog> {
public:
    using MyDialog::show;
    bool show() override { return record(); }
};

class BlacksmithDialog : public screens_detail::RecordingDialog<BlacksmithDialog> {
public:
    using MyDialog::show;
    bool show(AnimationMode aAnimMode) { return record(int(aAnimMode)); }
};

class MonsterArenaDialog : public screens_detail::RecordingDialog<MonsterArenaDialog> {
public:
    using MyDialog::show;
    bool show() override { return record(); }
};

class SlotMachineDialog : public screens_detail::RecordingDialog<SlotMachineDialog> {
public:
    using MyDialog::show;
    bool show() override { return record(); }
};

