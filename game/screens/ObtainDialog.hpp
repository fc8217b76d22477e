#pragma once
// ObtainDialog: the reward pop-up. The caller has already credited the reward; the pop-up only
// shows it: one monster, or one item with its quality, or up to three resource rows (coins, gems,
// one kind of material). When it has hidden, the amounts fly as icons into the status bar and the
// caller's callback runs at once.
//
// Requests never replace one another: one that arrives while the pop-up is showing or animating
// waits its turn and is shown when the current one has hidden, so every callback runs exactly once,
// after its own reward has hidden, and the scene (which resumes on each hide) is never left paused.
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

    // The kinds that fly into the status bar, in the order they fly.
    enum class FlyKind { Money, Gem, Material };
    struct Flight {
        FlyKind kind;
        int amount;
        float dx;  // from the screen centre, in screen pixels
    };

    MyUtils::MyCallback onHideCB;
    // Templates of a monster or item block ("Image", "Name", "Info Panel"/"Text") and of a
    // resource row ("Image", "Number"); both hidden in the template.
    eng::Ref<eng::GameObject> itemTemplateBlock;
    eng::Ref<eng::GameObject> resTemplateBlock;
    // The reward on show; an amount of zero or less is none.
    int money = 0, gem = 0, material = 0;
    ItemMaterialType matType{};
    const Item* item = nullptr;
    const Monster* monster = nullptr;

    void visitRefs(const eng::RefVisitor& v) override;

    bool show(int moneyNum, int gemNum, int materialNum, ItemMaterialType aMatType, const Item* aItem,
              const Monster* aMonster, MyUtils::MyCallback callback);
    // A single picture, for rewards that are neither resources, items nor monsters.
    bool show(const eng::Sprite* aSprite, MyUtils::MyCallback callback);
    // Not meant for this dialog: it warns and shows the dialog without content.
    bool show() override;
    using MyDialog::show;
    // The hide also takes the scene's alert mask away.
    bool hide(AnimationMode mode) override;
    void didHide() override;

    // What flies on close, and from where: the amounts above zero, each offset by how many fly.
    static std::vector<Flight> flightsOf(int money, int gem, int material);

    // Requests still waiting for the pop-up (the one showing is not counted).
    size_t pendingCount() const { return queue_.size(); }
    bool isBusy() const { return isVisible() || isAnimating() || !queue_.empty(); }

private:
    bool request(Request r);
    bool present(Request r);
    void presentNext();
    void clearDisplay();
    eng::GameObject* createBlock(const eng::GameObject* tmpl);
    eng::GameObject* createPictureBlock(const eng::Sprite* sprite, const std::string& name);
    void createResBlock(const eng::Sprite* sprite, int amount, float y);
    void buildContent(const Request& r);
    // An immediate hide ends (and calls back) inside hide: the next reward waits until the hide
    // has taken this one off the visible stack and put its mask away.
    bool bHiding_ = false;
    std::deque<Request> queue_;
};
