#pragma once
// MaterialDialog: what the player holds of the crafting materials or of the trade goods, four
// kinds a row, on two tabs, with the goods load against what the bags carry. It only reads the
// saved state; amounts are read when a tab is built.
#include <map>
#include <string>

#include "engine/core/object.hpp"
#include "game/scene/MyDialog.hpp"

class MaterialDialog : public eng::ComponentT<MaterialDialog, MyDialog> {
public:
    enum class DisplayMode : int { Materials = 0, Goods = 1 };

    static constexpr int NUMBER_PER_ROW = 4;
    static constexpr float PADDING = 5;
    static constexpr float GAP_X = 5;
    static constexpr float GAP_Y = 10;
    static constexpr eng::Color SELECTED_ICON_COLOR = eng::Color::fromBytes(255, 185, 50, 255);
    static constexpr int MATERIAL_KINDS = 16;
    static constexpr int GOODS_KINDS = 30;

    eng::Ref<eng::GameObject> btnViewMaterails, btnViewGoods, lblLoading;

    DisplayMode dispMode = DisplayMode::Materials;
    std::map<int, int> dataDic;    // kind -> amount held, every kind of the tab
    std::map<int, int> remainDic;  // still to be built into blocks
    int total = 0;                 // blocks built so far

    void visitRefs(const eng::RefVisitor& v) override;

    // Shows the dialog on the materials tab, rebuilt even when it was the tab shown last.
    bool show() override;
    using MyDialog::show;

    // ---- Handlers the template's buttons call by name.
    void doSelectMaterials();
    void doSelectMaterials(bool bForce);
    void doSelectGoods();
    void doClickBlock(int index) override;

    void reset();
    void updateDisplay();
    void updateInfoPanel();
    void initBlocks() override;
    // The load line: "S_GOODS_LOADING", the load in kilograms with one decimal in white, the
    // capacity in whole kilograms and "S_WEIGHT_KILOGRAM".
    static std::string loadingText(int grams, int capacityGrams);

    ENG_MESSAGES(MaterialDialog, MyDialog,
                 ::eng::MessageTable::Entry{"doSelectMaterials",
                                            [](eng::Component& c, const eng::MsgArg&) {
                                                static_cast<MaterialDialog&>(c).doSelectMaterials();
                                            }},
                 ENG_MSG(doSelectGoods))

protected:
    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;
    // The height for the kinds held (n, the number of kinds of the tab, is not what is drawn).
    float contentHeightFor(int n) const override;

private:
    std::pair<int, int> lastTaken_{0, 0};
    int heldKinds() const;
};
