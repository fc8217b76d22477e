/*
 * Lets the player mark standby monsters in a grid and sell the marked ones together. doClickBlock
 * toggles a monster in selectedMonsterList and redraws the description and the total; doSell asks
 * for confirmation, and confirmedSell removes the monsters, pays the money and calls reset.
 * selectedMonsterList, each block's bSelected and its "Selected Icon" must change together,
 * because the list decides what is sold while the other two decide what a click does and what the
 * player sees. reset brings them back to empty, and with true it also reads the standby monsters
 * afresh.
 */
#include "game/town/MonsterShopDialog.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/MonsterBlockView.hpp"
#include "game/screens/MonsterHandbookDialog.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace {

// Why m cannot be sold, as its alert key; null when it can.
const char* refusalOf(const Monster& m) {
    // The favourite test comes first, so a favourite that also carries items is refused with the
    // favourite alert.
    if (m.bFavorite) return "S_ALERT_CANNOT_SELL_FAVORITE_MONSTER";
    if (m.getItemNumber() > 0) return "S_ALERT_MONSTER_HAS_ITEMS";
    return nullptr;
}

}  // namespace

void MonsterShopDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(descPanel);
    v(pricePanel);
    v(btnSell);
    v(btnHatchEgg);
    v(selectedBlock);
}

void MonsterShopDialog::onCreate() {
    MyDialog::onCreate();
    // The list is built by the reset that every show makes.
    bSkipInitBlocks = true;
    // Taken from the template because doClickBlock tints blocks: this is the colour a block gets
    // back when it loses the selection.
    blockColor = monster_blocks::colorOf(templateBlock.get());
}

bool MonsterShopDialog::show() {
    if (!MyDialog::show()) return false;
    reset(true);
    return true;
}

void MonsterShopDialog::reset(bool bUpdateBlocks) {
    selectedMonsterList.clear();
    // The tint goes back before the blocks can be rebuilt, and it is needed when they stay, since
    // nothing below restores it.
    if (selectedBlock) monster_blocks::tint(selectedBlock.get(), blockColor);
    selectedBlock.reset();
    MyUtils::changeChildText(descPanel.get(), "");
    MyUtils::changeChildText(pricePanel.get(), "");
    if (bUpdateBlocks) {
        initBlocks();
    } else if (displayPanel) {
        // The blocks stay: their marks go with the list's.
        for (const auto& c : displayPanel->children()) {
            if (MonsterBlock* mb = c->get<MonsterBlock>()) mb->bSelected = false;
            if (eng::GameObject* mark = MyUtils::getChild(c.get(), "Selected Icon")) mark->setActive(false);
        }
    }
    if (btnSell) updateButton(btnSell.get(), false);
    if (eng::GameObject* text = descPanel ? MyUtils::getChild(descPanel.get(), "Text") : nullptr)
        if (auto* t = text->get<eng::Text>()) t->color = DESC_COLOR;
    // Comes after initBlocks, since the header counts dataList.
    showHeader();
}

void MonsterShopDialog::showHeader() {
    if (eng::GameObject* field = scrollablePanel ? MyUtils::getChild(scrollablePanel.get(), "Field") : nullptr)
        MyUtils::changeText(field, MyUtils::getString("S_STANDBY_MONSTERS").value_or("") +
                                       " <size=30><color=white>(" + std::to_string(dataList.size()) +
                                       ")</color></size>");
}

// ---------------------------------------------------------------- the list

void MonsterShopDialog::initBlocks() {
    GameData* gd = GameData::Instance;
    dataList = gd ? gd->getStandbyMonsters() : std::vector<MonsterPtr>{};
    rebuildGrid();
}

void MonsterShopDialog::fillGridBlock(eng::GameObject& block, int index, const MonsterPtr& m) {
    block.setName("Monster Block " + std::to_string(index + 1));
    monster_blocks::showMonster(block, m, "Dead Symbol");
    if (MonsterBlock* mb = block.get<MonsterBlock>()) mb->bSelected = false;
    if (eng::GameObject* mark = MyUtils::getChild(&block, "Selected Icon")) mark->setActive(false);
    monster_blocks::openSheetOnHold(block, scene);
}

// ---------------------------------------------------------------- marking

int MonsterShopDialog::totalPrice() const {
    int total = 0;
    for (const MonsterPtr& m : selectedMonsterList)
        if (m) total += m->price();
    return total;
}

void MonsterShopDialog::doClickBlock(int index) {
    (void)index;  // the clicked block is the current selection
    eng::GameObject* block = eng::UiEvents::selected();
    if (!block) {
        logWarning("cannot get selected block!");
        return;
    }
    MonsterBlock* mb = block->get<MonsterBlock>();
    if (!mb || !mb->monster) {
        logWarning("cannot get monster data!");
        return;
    }
    const MonsterPtr m = mb->monster;
    // A refused click ends before any state changes, so earlier marks, the tint and the shown
    // total remain.
    if (const char* key = refusalOf(*m)) {
        if (BaseScene* s = baseScene()) s->alert(key, {}, std::nullopt, nullptr, true);
        SoundManager::playError();
        return;
    }
    // The tint follows the last accepted click, whether it marked or unmarked; the icon tells
    // which monsters are to be sold.
    if (selectedBlock) monster_blocks::tint(selectedBlock.get(), blockColor);
    monster_blocks::tint(block, SELECTED_BLOCK_COLOR);
    selectedBlock = block;
    eng::GameObject* mark = MyUtils::getChild(block, "Selected Icon");
    if (mb->bSelected) {
        mb->bSelected = false;
        std::erase(selectedMonsterList, m);
        if (mark) mark->setActive(false);
    } else {
        mb->bSelected = true;
        selectedMonsterList.push_back(m);
        if (mark) mark->setActive(true);
    }
    MyUtils::changeChildText(descPanel.get(), m->basicInfo());
    // Summed anew over the whole list, not adjusted: with monsters of 100 and 250 marked it shows
    // 350, and unmarking the first leaves 250.
    MyUtils::changeChildText(pricePanel.get(), std::to_string(totalPrice()));
    if (btnSell) updateButton(btnSell.get(), !selectedMonsterList.empty());
}

// ---------------------------------------------------------------- selling

void MonsterShopDialog::doSell() {
    if (selectedMonsterList.empty()) return;
    BaseScene* s = baseScene();
    if (!s) return;
    // The answer may come after the dialog is gone, so the callback holds a Ref and tests it
    // before use.
    eng::Ref<MonsterShopDialog> self(this);
    s->confirm("S_CONFIRM_SELL_ALL_MONSTERS", [self] {
        if (self) self->confirmedSell();
    });
}

// Pays only for monsters that removeMonster reports as gone. With marks of 100 and 250, where the
// second has become a favourite, 100 is paid, the second stays and its alert is shown.
void MonsterShopDialog::confirmedSell() {
    GameData* gd = GameData::Instance;
    if (!gd) return;
    int total = 0;
    const char* refusal = nullptr;
    for (const MonsterPtr& m : selectedMonsterList) {
        if (!m) continue;
        // The sheet above the shop may have changed a marked monster since: it stays.
        if (const char* key = refusalOf(*m)) {
            // The first reason is kept, so several refusals lead to one alert.
            if (!refusal) refusal = key;
            continue;
        }
        const int price = m->price();
        if (gd->removeMonster(m)) total += price;
        else logWarning("remove monster failed! m: " + m->ToString());
    }
    BaseScene* s = baseScene();
    if (total > 0) {
        gd->increaseMoney(total);
        if (MyStatusBar* bar = s ? s->statusBar.get() : nullptr)
            bar->playFlyingMoneyAnimation(total, FLYING_MONEY_OFFSET, {});
    }
    // Must wait until after the loop, which walks the list this clears. It runs even when nothing
    // was sold, so refused monsters lose their marks too.
    reset(true);
    if (refusal) {
        if (s) s->alert(refusal, {}, std::nullopt, nullptr, true);
        SoundManager::playError();
    }
}

void MonsterShopDialog::doHatchEgg() {
    if (BaseScene* s = baseScene()) s->showMonsterHandbook(MonsterHandbookDialog::Mode::HatchEgg, &gameObject());
}

// ---------------------------------------------------------------- the sheet's refreshes

void MonsterShopDialog::hideMonsterNewSymbol(const MonsterPtr& m) {
    eng::GameObject* block = monster_blocks::findBlock(displayPanel.get(), m.get());
    if (!block) {
        logWarning("cannot find the block!");
        return;
    }
    monster_blocks::dropNewSymbol(block);
}

// Redraws the favourite symbol only: a marked monster stays in selectedMonsterList, and
// confirmedSell turns it down if it is a favourite by then.
void MonsterShopDialog::updateMonsterBlockFavorite(const MonsterPtr& m) {
    eng::GameObject* block = monster_blocks::findBlock(displayPanel.get(), m.get());
    if (!block) {
        logWarning("cannot find the block!");
        return;
    }
    monster_blocks::showFavorite(block, *m);
}
