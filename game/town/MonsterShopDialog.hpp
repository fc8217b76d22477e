#pragma once
// MonsterShopDialog: the city's monster shop, which buys standby monsters. The player marks any
// number of them in a grid six a line (a second click unmarks), sees the total price and sells all
// marked ones with one confirmation. Favourites and monsters carrying items cannot be marked, and
// the sale checks each marked monster again, since the sheet opened above the shop can make a
// marked one a favourite or equip it. The shop is also the way to egg hatching: the handbook in
// its hatching mode, above the shop.
//
// The marks live only while the list stays the same: every reset clears them. A sale changes the
// saved state at once (the monsters leave, the money comes); the shop writes nothing itself.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/screens/MonsterGridDialog.hpp"

class BaseScene;

class MonsterShopDialog : public MonsterGridDialog<MonsterShopDialog, MonsterPtr> {
public:
    static constexpr int NUMBER_PER_ROW = 6;
    static constexpr float BLOCK_PADDING = 15;
    static constexpr float BLOCK_GAP = 15;
    static constexpr eng::Color SELECTED_BLOCK_COLOR = eng::Color::fromBytes(255, 186, 83, 255);
    static constexpr eng::Color DESC_COLOR = eng::Color::fromBytes(32, 32, 32, 255);
    static constexpr float FLYING_MONEY_OFFSET = 100;

    // Parts of the template.
    eng::Ref<eng::GameObject> descPanel;
    eng::Ref<eng::GameObject> pricePanel;
    eng::Ref<eng::GameObject> btnSell;
    eng::Ref<eng::GameObject> btnHatchEgg;

    // State.
    std::vector<MonsterPtr> selectedMonsterList;
    eng::Ref<eng::GameObject> selectedBlock;
    eng::Color blockColor{1, 1, 1, 1};

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;
    bool show() override;
    using MyDialog::show;
    void doClickBlock(int index) override;
    void initBlocks() override;

    // Clears the marks and the information; with bUpdateBlocks the list is built again.
    void reset(bool bUpdateBlocks);

    // ---- Handlers the template's buttons call by name.
    void doSell();
    void doHatchEgg();
    // The sale's okay: each marked monster checked again and sold, in marking order.
    void confirmedSell();

    // The monster sheet's refreshes on the block of m.
    void hideMonsterNewSymbol(const MonsterPtr& m);
    void updateMonsterBlockFavorite(const MonsterPtr& m);

    // The sum of the marked monsters' prices.
    int totalPrice() const;

    ENG_MESSAGES(MonsterShopDialog, MyDialog, ENG_MSG(doSell), ENG_MSG(doHatchEgg))

protected:
    void fillGridBlock(eng::GameObject& block, int index, const MonsterPtr& m) override;

private:
    void showHeader();
};
