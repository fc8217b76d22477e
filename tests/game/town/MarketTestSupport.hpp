#pragma once
// The market's steps as a player takes them: the row of a kind picked, the trade panel opened, the
// slider set and the trade submitted.
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/town/GoodsShopDialog.hpp"
#include "game/util/MyButton.hpp"

namespace market {

// The shown row of kind k, once the rows are made; none when it is not listed.
inline eng::GameObject* row(eng::TestApp& app, GoodsShopDialog& d, GoodsType k) {
    eng::GameObject* found = nullptr;
    app.runUntil(
        [&] {
            if (!d.displayPanel) return false;
            for (const auto& c : d.displayPanel->children())
                if (auto* b = c->get<MyButton>(); b && b->targetMethodParam == int(k) && c->activeSelf()) found = c.get();
            return found != nullptr;
        },
        1.0);
    return found;
}

// Picks the row as a click does: it becomes the selected object, then the dialog hears of it.
inline bool pick(eng::TestApp& app, GoodsShopDialog& d, GoodsType k) {
    eng::GameObject* r = row(app, d, k);
    if (!r) return false;
    eng::UiEvents::setSelected(r);
    d.doClickBlock(int(k));
    return true;
}

// Picks k, opens the trade panel (buy on the market's tab, sell on the own tab), sets the slider
// to share and submits. True when the trade went through: the panel closed after it. A refused
// trade leaves the panel open.
inline bool trade(eng::TestApp& app, GoodsShopDialog& d, GoodsType k, float share) {
    if (!pick(app, d, k)) return false;
    if (d.bViewShop) d.doPurchase();
    else d.doSell();
    app.advance(0.3);
    if (!d.isOperating()) return false;
    d.slider->setValueSilently(share);
    d.doSubmit();
    app.advance(0.3);
    return !d.isOperating();
}

}  // namespace market
