#pragma once
// GoodsShopDialog: the goods market. The player buys from the town he stands in (or from a
// travelling trader) within his bags' load, and sells to the town at its price; each trade moves
// the town's demand, and the player's paid value per kind shows the profit of a sale. Opened
// through the game scene base, in cities and villages alike.
#include <map>
#include <memory>

#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

class City;
class Character;
namespace eng {
class Slider;
}

class GoodsShopDialog : public eng::ComponentT<GoodsShopDialog, MyDialog> {
public:
    static constexpr int NUMBER_PER_ROW = 4;
    static constexpr float PADDING = 5;
    static constexpr float GAP_X = 20;
    static constexpr float GAP_Y = 7;
    static constexpr int TRADE_DEMAND_FACTOR = 10;
    static constexpr int TRADE_DEMAND_LOWER_FACTOR = 3;
    static constexpr eng::Color SELECTED_ICON_COLOR{1, 185 / 255.f, 50 / 255.f, 1};
    static constexpr eng::Color SELECTED_BLOCK_COLOR = SELECTED_ICON_COLOR;
    static constexpr float PANEL_ANIM_DURATION = 0.15f;
    static constexpr float CHANGE_AMOUNT_DELAY = 0.04f;

    eng::Ref<eng::GameObject> btnShop, btnOwned, btnPurchase, btnSell;
    eng::Ref<eng::GameObject> operatePanel, pricePanel;
    eng::Ref<eng::GameObject> opPic, lblOpName, lblOpPrice, lblOpMaxAmount, lblOpAmount, lblOpWeight, lblOpTotalValue;
    eng::Ref<eng::GameObject> lblLoading;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::GameObject> selectedBlock;
    GoodsType operatingType{};
    eng::Color blockColor{1, 1, 1, 1};
    // The numbers and prices shown, by kind: the partner's (shop tab) or the player's at the town's
    // prices (own tab); the average paid value per held kind (own tab).
    std::map<GoodsType, int> dataDic, priceDic, valueDic, remainDic;
    std::shared_ptr<City> city;
    eng::Ref<Character> fromChar;
    int total = 0;
    bool bViewShop = true;
    bool bDidTrade = false;
    eng::RoutineHandle onChangeValueRoutine;

    void onCreate() override;
    using MyDialog::show;
    // With a trader, its goods; without, the town's market. False when the base refuses or there
    // is no town.
    bool show(Character* aFromChar);
    bool hide(AnimationMode mode) override;
    void doSelectShop() { doSelectShop(false); }
    void doSelectShop(bool bForce);
    void doSelectOwned() { doSelectOwned(false); }
    void doSelectOwned(bool bForce);
    void doPurchase();
    void doSell();
    void doFeedMax();
    void doSubmit();
    void doCancel() { hideOperatePanel(false); }
    void onChangeAmount();
    void doClickBlock(int kind) override;
    void initBlocks() override;
    bool showTutorialPanel(float duration) override;
    // With the trade panel open, Escape closes only the panel.
    bool processEscFunc() override;
    void tick() override {}

    void reset();
    void showOperatePanel(bool bImmediately);
    void hideOperatePanel(bool bImmediately);
    void updateOperatePanelDisplay(GoodsType kind, float percent);
    void updatePricePanel();
    // The trade of the panel's kind at the slider's share; false when refused (nothing changes).
    bool buy();
    bool sell();
    bool isOperating() const;

    void visitRefs(const eng::RefVisitor& v) override;
    ENG_MESSAGES(GoodsShopDialog, MyDialog,
                 ::eng::MessageTable::Entry{"doSelectShop", [](eng::Component& c, const eng::MsgArg&) {
                                                static_cast<GoodsShopDialog&>(c).doSelectShop();
                                            }},
                 ::eng::MessageTable::Entry{"doSelectOwned", [](eng::Component& c, const eng::MsgArg&) {
                                                static_cast<GoodsShopDialog&>(c).doSelectOwned();
                                            }},
                 ENG_MSG(doPurchase), ENG_MSG(doSell), ENG_MSG(doFeedMax), ENG_MSG(doSubmit), ENG_MSG(doCancel),
                 ENG_MSG(onChangeAmount))

protected:
    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;
    float contentHeightFor(int n) const override;

private:
    GoodsType taken_{};
    // The kind of the highlighted row.
    GoodsType selectedKind_{};
    eng::Routine changeAmountLater();
    void tintTabs();
    int shownNumber(GoodsType kind) const;
};
