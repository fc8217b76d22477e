/*
 * Shows how much of each material or trade good the player holds, one kind of list at a time. The
 * two buttons set dispMode and call updateDisplay, which copies the saved amounts into dataDic,
 * refreshes the title, button colours and load, and rebuilds the blocks. During the rebuild
 * remainDic is used up entry by entry, with lastTaken_ carrying the current kind and amount from
 * takeNextBlockItem to fillBlock.
 */
#include "game/screens/MaterialDialog.hpp"

#include <cstdio>

#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Goods.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"

void MaterialDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(btnViewMaterails);
    v(btnViewGoods);
    v(lblLoading);
}

bool MaterialDialog::show() {
    if (!MyDialog::show()) return false;
    // Forced, because dispMode may already be Materials and the early return would then leave old
    // amounts on show.
    doSelectMaterials(true);
    return true;
}

void MaterialDialog::doSelectMaterials() { doSelectMaterials(false); }

void MaterialDialog::doSelectMaterials(bool bForce) {
    if (dispMode == DisplayMode::Materials && !bForce) return;
    dispMode = DisplayMode::Materials;
    updateDisplay();
    SoundManager::play("open_material_bag_sound");
}

void MaterialDialog::doSelectGoods() {
    if (dispMode == DisplayMode::Goods) return;
    dispMode = DisplayMode::Goods;
    updateDisplay();
    SoundManager::play("open_storage_sound");
}

// Overridden to do nothing: clicking a block has no effect here.
void MaterialDialog::doClickBlock(int) {}

void MaterialDialog::updateDisplay() {
    dataDic.clear();
    GameData* gd = GameData::Instance;
    const bool bGoods = dispMode == DisplayMode::Goods;
    if (gd) {
        if (bGoods) {
            // Kinds are numbered from 1. One missing from the saved table is entered as 0, so
            // dataDic has an entry for each kind, held or not.
            for (int k = 1; k <= GOODS_KINDS; ++k) {
                const int* n = gd->goodsDic.get(GoodsType(k));
                dataDic[k] = n ? *n : 0;
            }
        } else {
            for (int k = 1; k <= MATERIAL_KINDS; ++k) {
                const int* n = gd->materialDic.get(ItemMaterialType(k));
                dataDic[k] = n ? *n : 0;
            }
        }
    }
    changeTitle(bGoods ? "S_DLG_TITLE_GOODS_LIST" : "S_DLG_TITLE_MATERIAL_LIST");
    MyUtils::setColor(btnViewMaterails.get(), bGoods ? MyColor::white : SELECTED_ICON_COLOR);
    MyUtils::setColor(btnViewGoods.get(), bGoods ? SELECTED_ICON_COLOR : MyColor::white);
    updateInfoPanel();
    reset();
}

std::string MaterialDialog::loadingText(int grams, int capacityGrams) {
    char load[32], cap[32];
    // Grams become kilograms, the load with one decimal and the capacity with none: 12340 of 50000
    // reads "12.3" and "50".
    std::snprintf(load, sizeof load, "%.1f", double(grams) / 1000.0);
    std::snprintf(cap, sizeof cap, "%.0f", double(capacityGrams) / 1000.0);
    return MyUtils::getString("S_GOODS_LOADING").value_or(std::string()) + ": <color=white>" + load + "</color> / " +
           cap + " " + MyUtils::getString("S_WEIGHT_KILOGRAM").value_or(std::string());
}

void MaterialDialog::updateInfoPanel() {
    GameData* gd = GameData::Instance;
    if (!gd || !lblLoading) return;
    MyUtils::changeText(lblLoading.get(), loadingText(gd->getLoading(), gd->getLoadingCapacity()));
}

void MaterialDialog::reset() { initBlocks(); }

void MaterialDialog::initBlocks() {
    total = 0;
    // Works on a copy, since building empties remainDic while heldKinds still needs the full
    // dataDic.
    remainDic = dataDic;
    rebuildBlocks(int(dataDic.size()));
}

int MaterialDialog::heldKinds() const {
    int n = 0;
    for (const auto& [kind, amount] : dataDic)
        if (amount > 0) ++n;
    return n;
}

MyDialog::BlockItem MaterialDialog::takeNextBlockItem() {
    // Kinds not held are passed over at once: they take no block and no wait.
    while (!remainDic.empty()) {
        const auto first = remainDic.begin();
        // Copied before the erase, which makes the iterator invalid.
        lastTaken_ = *first;
        remainDic.erase(first);
        if (lastTaken_.second > 0) return BlockItem::Present;
    }
    // Also reached at the first call when no amount is above 0.
    return BlockItem::End;
}

eng::Vec2 MaterialDialog::blockPosition(int index) const {
    return gridBlockPosition(index, NUMBER_PER_ROW, {GAP_X, GAP_Y}, PADDING);
}

float MaterialDialog::contentHeightFor(int) const {
    // The passed count is ignored because initBlocks hands over the size of dataDic, zero amounts
    // included; counting held kinds avoids empty rows at the end.
    return gridContentHeight(heldKinds(), NUMBER_PER_ROW, GAP_Y, PADDING);
}

void MaterialDialog::fillBlock(eng::GameObject& block, int) {
    // Relies on takeNextBlockItem having just returned Present; it reads whatever that call left
    // in lastTaken_.
    const auto [kind, amount] = lastTaken_;
    block.setName("Material Block " + std::to_string(total + 1));
    const bool bGoods = dispMode == DisplayMode::Goods;
    const std::string sprite =
        bGoods ? Goods::getSpriteByType(GoodsType(kind)) : ItemMaterial::getSpriteByType(ItemMaterialType(kind));
    MyUtils::changeChildSprite(&block, MyUtils::getSpriteOrPlaceholder(
                                           sprite, bGoods ? Goods::SPRITE_SHEET : ItemMaterial::SPRITE_SHEET));
    MyUtils::changeChildText(&block, bGoods ? Goods::getNameByType(GoodsType(kind))
                                            : ItemMaterial::getNameByType(ItemMaterialType(kind)),
                             "Name");
    MyUtils::changeChildText(&block, std::to_string(amount), "Number");
    // The button carries the kind number, not the block's place, as skipped kinds make the two
    // differ.
    if (auto* btn = block.get<MyButton>()) btn->targetMethodParam = kind;
    ++total;
}
