#pragma once
// The base of the dialogs that list monsters or species as a grid of blocks, NUMBER_PER_ROW a line
// with BLOCK_PADDING around and BLOCK_GAP between (the training room, the monster shop and the
// handbook): the list-row pattern of the dialog base, fed from dataList one item per block, each
// block filled by the dialog's fillGridBlock.
#include <deque>
#include <vector>

#include "engine/core/object.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/screens/MonsterBlockView.hpp"
#include "game/util/MyUtilsGeometry.hpp"

class BaseScene;

namespace monster_blocks {
// The dialog's game scene, or the current one when it has none.
BaseScene* sceneOf(const MyDialog& d);
// Whether a list item is there to be shown (a listed monster, a known species).
inline bool isPresent(const MonsterPtr& m) { return bool(m); }
inline bool isPresent(MonsterType t) { return t != MonsterType::Unknown; }
}  // namespace monster_blocks

template <class Self, class Item>
class MonsterGridDialog : public eng::ComponentT<Self, MyDialog> {
public:
    using BlockItem = MyDialog::BlockItem;

    // The items listed, and those still to be made into blocks.
    std::vector<Item> dataList;
    std::deque<Item> remainDataList;

protected:
    // The blocks of dataList made again, one by one.
    void rebuildGrid() {
        remainDataList.assign(dataList.begin(), dataList.end());
        this->rebuildBlocks(int(dataList.size()));
    }
    // Fills the block made for item (index from 0).
    virtual void fillGridBlock(eng::GameObject& block, int index, const Item& item) = 0;
    // The size of one block: the template's by default.
    virtual eng::Vec2 gridBlockSize() const {
        return this->templateBlock ? MyUtils::getBoundarySize(this->templateBlock.get()) : eng::Vec2{};
    }
    BaseScene* baseScene() const { return monster_blocks::sceneOf(*this); }

    BlockItem takeNextBlockItem() override {
        if (remainDataList.empty()) return BlockItem::End;
        next_ = remainDataList.front();
        remainDataList.pop_front();
        return monster_blocks::isPresent(next_) ? BlockItem::Present : BlockItem::Absent;
    }
    void fillBlock(eng::GameObject& block, int index) override { fillGridBlock(block, index, next_); }
    eng::Vec2 blockPosition(int index) const override {
        return monster_blocks::gridPosition(index, Self::NUMBER_PER_ROW, gridBlockSize(), Self::BLOCK_PADDING,
                                            Self::BLOCK_GAP);
    }
    float contentHeightFor(int n) const override {
        return monster_blocks::gridHeight(n, Self::NUMBER_PER_ROW, gridBlockSize().y, Self::BLOCK_PADDING,
                                          Self::BLOCK_GAP);
    }

private:
    Item next_{};
};
