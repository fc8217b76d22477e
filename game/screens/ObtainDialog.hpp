#pragma once
// ObtainDialog: the reward pop-up. This is the stand-in the scene framework works with until the
// reward presentation itself is built: a plain dialog that shows, hides and records what it was
// asked to show. Requests never replace one another: one that arrives while the pop-up is showing
// or animating waits its turn and is shown when the current one has hidden, so every callback runs
// exactly once, after its own reward has hidden.
#include <deque>
#include <vector>

#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/util/MyUtils.hpp"

namespace eng {
struct Sprite;
}
class Item;
class Monster;

class ObtainDialog : public eng::ComponentT<ObtainDialog, MyDialog> {
public:
    struct Request {
        int moneyNum = 0, gemNum = 0, materialNum = 0;
        ItemMaterialType matType{};
        const Item* item = nullptr;
        const Monster* monster = nullptr;
        const eng::Sprite* sprite = nullptr;
        MyUtils::MyCallback callback;
    };

    // What was shown, in order (the stand-in's record of its calls).
    std::vector<Request> shownList;

    bool show(int moneyNum, int gemNum, int materialNum, ItemMaterialType aMatType, const Item* aItem,
              const Monster* aMonster, MyUtils::MyCallback callback);
    bool show(const eng::Sprite* aSprite, MyUtils::MyCallback callback);
    using MyDialog::show;
    // The hide also takes the scene's alert mask away.
    bool hide(AnimationMode mode) override;
    void didHide() override;

    // Requests still waiting for the pop-up (the one showing is not counted).
    size_t pendingCount() const { return queue_.size(); }
    bool isBusy() const { return isVisible() || isAnimating() || !queue_.empty(); }

private:
    bool request(Request r);
    bool present(Request r);
    void presentNext();
    // An immediate hide ends (and calls back) inside hide: the next reward waits until the hide
    // has taken this one off the visible stack and put its mask away.
    bool bHiding_ = false;
    std::deque<Request> queue_;
    MyUtils::MyCallback current_;
};
