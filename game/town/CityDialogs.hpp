#pragma once
// The city's three small dialogs: investing into the city (its value bar and level marks), the
// material a miner produces, and a paid town portal to another city (or to the devildom once the
// world's end is decided). Each is made from its template on first use and kept for the visit.
#include <memory>
#include <vector>

#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"

class City;

class CityDevelopmentDialog : public eng::ComponentT<CityDevelopmentDialog, MyDialog> {
public:
    static constexpr eng::Color LEVEL_TEXT_NORMAL_COLOR{130 / 255.f, 130 / 255.f, 130 / 255.f, 1};
    static constexpr eng::Color LEVEL_TEXT_HIGHLIGHTED_COLOR{76 / 255.f, 1, 1, 1};
    static constexpr float BAR_TWEEN_DURATION = 2;

    eng::Ref<eng::GameObject> barPanel, innerBar, behindBar, valueIndicator, levelDegreePanel;
    eng::Ref<eng::GameObject> lblCityName, lblCityLv;
    std::shared_ptr<City> city;

    using MyDialog::show;
    bool show() override;
    // The invest buttons carry their amounts.
    void doInvest(int money);
    void updateDisplay(bool bImmediately);
    void updateValueDisplay(float percent);
    void updateBarDisplay(float percent, bool bImmediately);
    void updateLevelDegreeDisplay(int level);
    void showLevelUpText();

    void visitRefs(const eng::RefVisitor& v) override;
    ENG_MESSAGES(CityDevelopmentDialog, MyDialog, ENG_MSG(doInvest))
};

class MinerDialog : public eng::ComponentT<MinerDialog, MyDialog> {
public:
    static constexpr int NUMBER_PER_ROW = 6;
    static constexpr eng::Color SELECTED_BLOCK_COLOR{1, 186 / 255.f, 83 / 255.f, 1};
    static constexpr eng::Color SELECTED_ICON_COLOR{1, 185 / 255.f, 50 / 255.f, 1};
    static constexpr float BLOCK_PADDING = 12;
    static constexpr float BLOCK_GAP = 12;

    std::shared_ptr<City> city;
    int minerIdx = 0;
    eng::Ref<eng::GameObject> selectedBlock;
    eng::Color blockColor{1, 1, 1, 1};
    std::vector<ItemMaterialType> dataList, remainDataList;

    void onCreate() override;
    using MyDialog::show;
    // Refused: the dialog needs its miner.
    bool show() override;
    bool show(int aIndex);
    void initBlocks() override;
    void doClickBlock(int key) override;

    void visitRefs(const eng::RefVisitor& v) override;

protected:
    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;
    float contentHeightFor(int n) const override;

private:
    ItemMaterialType taken_{};
};

class TownPortalDialog : public eng::ComponentT<TownPortalDialog, MyDialog> {
public:
    static constexpr float BLOCK_PADDING = 10;
    static constexpr float BLOCK_GAP = 10;
    static constexpr int DEVILDOM_INDEX = 999;
    static constexpr eng::Color SELECTED_BLOCK_COLOR{185 / 255.f, 60 / 255.f, 72 / 255.f, 1};
    static constexpr int PORTAL_PRICE = 3000;
    static constexpr float PORTAL_DURATION = 30;

    eng::Ref<eng::GameObject> mapImg, btnOpen;
    eng::Color blockColor{1, 1, 1, 1};
    std::vector<std::shared_ptr<City>> dataList, remainDataList;
    std::shared_ptr<City> currCity;
    eng::Ref<eng::GameObject> selectedBlock;
    int selectedCityIndex = 0;

    void onCreate() override;
    using MyDialog::show;
    bool show() override;
    void initBlocks() override;
    void doClickBlock(int cityIdx) override;
    void doOpenPortal();
    void confirmedOpenPortal();

    void visitRefs(const eng::RefVisitor& v) override;
    ENG_MESSAGES(TownPortalDialog, MyDialog, ENG_MSG(doOpenPortal))

protected:
    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;

private:
    // The row being made: a city's zone number, or the devildom's index; 0 for none.
    int taken_ = 0;
    bool devildomPending_ = false;
};
