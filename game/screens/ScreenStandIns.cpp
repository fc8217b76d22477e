// What the stand-in goods dialog does with the trader it was opened for.
#include "game/screens/ScreenStandIns.hpp"

#include <algorithm>

#include "game/world/Character.hpp"

bool GoodsShopDialog::show(const Character* aFromChar) {
    lastFromChar = aFromChar;
    trader = const_cast<Character*>(aFromChar);
    // Cleared at each show, so a purchase from an earlier trader is not reported to this one.
    bTraded = false;
    return record();
}

void GoodsShopDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(trader);
}

void GoodsShopDialog::buy(int goodsKind, int n) {
    Character* c = trader.get();
    if (!c || n <= 0) return;
    auto it = c->tmpGoodsDataDic.find(goodsKind);
    if (it == c->tmpGoodsDataDic.end() || it->second <= 0) return;
    // Takes no more than is left: asking for 5 of 3 leaves 0, never a negative stock.
    it->second -= std::min(n, it->second);
    bTraded = true;
}

void GoodsShopDialog::didHide() {
    MyDialog::didHide();
    // Told before the reference is dropped; after the reset a further hide reports to nobody.
    if (Character* c = trader.get()) c->didHideGoodsDlg(bTraded);
    trader.reset();
}
