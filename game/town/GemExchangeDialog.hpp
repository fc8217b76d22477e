#pragma once
// GemExchangeDialog: a registered player turns gems into money at 1,000 a gem, in offers of 1, 10
// and 100 gems, each asked for again before it is paid. Opened from any game scene.
#include <string>
#include <vector>

#include "game/scene/MyDialog.hpp"

class GemExchangeDialog : public eng::ComponentT<GemExchangeDialog, MyDialog> {
public:
    static constexpr int EXCHANGE_GEM_NUMBER_ARRAY[] = {1, 10, 100};
    static constexpr int MONEY_PER_GEM = 1000;
    static constexpr float PADDING_Y = 30;
    static constexpr float GAP_Y = 45;

    struct Offer {
        std::string identifier, sprite_name, title, desc;
        int gem_number = 0;
        int amount = 0;
    };
    std::vector<Offer> dataList;
    int selectedIdx = -1;

    using MyDialog::show;
    bool show() override;
    void updateDisplay();
    void doClickBlock(int index) override;
    void confirmedExchange();
    void cancelExchange() { selectedIdx = -1; }

protected:
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;
};
