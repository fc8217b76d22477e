/*
 * Drives three town dialogs: investing money in the town, choosing what a miner digs, and opening
 * a portal to another place. Each takes the current town afresh in show and refuses to open
 * without one. The miner and portal dialogs fill their lists through the same steps: initBlocks
 * queues the entries, takeNextBlockItem moves the next one into taken_, and fillBlock draws it and
 * puts its number on the button for doClickBlock. Investing and choosing a material change the
 * City record directly, while a portal is paid for only after a confirmation.
 */
#include "game/town/CityDialogs.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/City.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapZone.hpp"

namespace {

// Accepts null and objects without an image, so tint simply does nothing for them.
eng::Image* imageOf(eng::GameObject* g) { return g ? g->get<eng::Image>() : nullptr; }

void tint(eng::GameObject* g, eng::Color c) {
    if (eng::Image* img = imageOf(g)) img->color = c;
}

// A missing translation shows its own key instead of an empty label.
std::string text(const std::string& key) { return MyUtils::getString(key).value_or(key); }

// Gives null when there is no scene or it is not a BaseScene, so callers have to test the result.
BaseScene* gameScene(const MyDialog& d) { return dynamic_cast<BaseScene*>(d.scene.get()); }

// The scene's status bar pops a money change and counts up to the saved money.
void showMoneySpent(const MyDialog& d, int money) {
    BaseScene* s = gameScene(d);
    if (!s || !s->statusBar) return;
    s->statusBar->showPopupedMoney(-money);
    s->statusBar->updateDisplay(true);
}

}  // namespace

// ================================================================ city development

void CityDevelopmentDialog::visitRefs(const eng::RefVisitor& v) {
    // Each ref the dialog holds is handed to the visitor, after those of the base class; a newly
    // added ref member needs its own line here.
    MyDialog::visitRefs(v);
    v(barPanel);
    v(innerBar);
    v(behindBar);
    v(valueIndicator);
    v(levelDegreePanel);
    v(lblCityName);
    v(lblCityLv);
}

bool CityDevelopmentDialog::show() {
    city = GameManager::getCurrCity();
    // The scene makes a record for its own city; a dialog still without a town shows nothing.
    if (!city) {
        logWarning("city is null!");
        return false;
    }
    // The labels and bars are filled only once the base dialog has opened, and at once rather than
    // animated, so an opening dialog does not play the growth effect.
    if (!MyDialog::show()) return false;
    updateDisplay(true);
    return true;
}

void CityDevelopmentDialog::doInvest(int money) {
    if (!city) {
        logWarning("city is null!");
        return;
    }
    // Checked before any money is taken, so a fully developed town costs the player nothing.
    if (city->value >= City::MAX_VALUE) {
        alert("S_ALERT_CITY_VALUE_IS_MAX");
        SoundManager::playError();
        return;
    }
    GameData* gd = GameData::Instance;
    // decreaseMoney both tests and pays; past this point the price is spent and the rest must go
    // through.
    if (!gd || !gd->decreaseMoney(money)) {
        alert("S_ALERT_MONEY_IS_NOT_ENOUGH");
        SoundManager::playError();
        return;
    }
    // Has to be read before the value changes, because level is worked out from the value and the
    // level-up check below compares the two.
    const int levelBefore = city->level();
    // A Leo player gets a tenth more value for the same price: 10000 paid adds 11000. The status
    // bar still shows the amount paid, not the amount added.
    const int added = gd->playerZodiacSign == Const::ZodiacSign::Leo
                          ? eng::roundHalfEvenInt(float(money) * 1.1f)
                          : money;
    // The cap limits the gain: at 145000, an investment of 10000 adds only 5000.
    city->value = std::min(city->value + added, City::MAX_VALUE);
    updateDisplay(false);
    showMoneySpent(*this, money);
    SoundManager::playClick(2);
    // For example, going from 25000 to 35000 passes 30000 and raises the level from 1 to 2, while
    // 35000 to 45000 stays silent.
    if (city->level() > levelBefore) {
        showLevelUpText();
        SoundManager::play("level_up2_sound");
        if (CityScene::Instance) CityScene::Instance->didUpgradeCityLevel();
    }
}

// Redraws everything from the City record, so it can be called after any change; bImmediately only
// decides whether the inner bar jumps or slides.
void CityDevelopmentDialog::updateDisplay(bool bImmediately) {
    if (!city) return;
    const int level = city->level();
    MyUtils::changeText(lblCityName.get(), text("S_CITY_NAME") + ": <color=white>" + city->name() + "</color>");
    MyUtils::changeText(lblCityLv.get(), text("S_CITY_LEVEL") + ": <color=white>" + std::to_string(level) + "</color>");
    const float percent = std::min(float(city->value) / float(City::MAX_VALUE), 1.f);
    updateValueDisplay(percent);
    updateBarDisplay(percent, bImmediately);
    updateLevelDegreeDisplay(level);
}

void CityDevelopmentDialog::updateValueDisplay(float percent) {
    if (!valueIndicator) return;
    MyUtils::changeChildText(valueIndicator.get(), city ? std::to_string(city->value) : std::string());
    if (!barPanel) return;
    const float width = MyUtils::getBoundarySize(barPanel.get()).x;
    eng::Vec3& p = valueIndicator->transform().localPosition;
    // The bar's own x serves as the zero point: with a width of 400 and half the maximum value,
    // the indicator sits 200 to the right of it. Both positions are local, so this relies on the
    // two objects sharing a parent space.
    p.x = barPanel->transform().localPosition.x + width * percent;
}

void CityDevelopmentDialog::updateBarDisplay(float percent, bool bImmediately) {
    auto setScale = [percent](eng::GameObject* bar) {
        if (!bar) return;
        eng::Vec3& s = bar->transform().localScale;
        s = {percent, 1, s.z};
    };
    // The back bar jumps to the new length at once while the inner bar slides after it, which
    // makes the gain visible.
    setScale(behindBar.get());
    if (!innerBar) return;
    if (bImmediately) {
        setScale(innerBar.get());
        return;
    }
    // Stops a slide still running from an earlier investment, so two tweens do not pull at the
    // same scale.
    eng::tw::kill(innerBar->transform());
    eng::tw::scaleX(innerBar->transform(), percent, BAR_TWEEN_DURATION);
    SoundManager::play("incr_value_sound");
}

void CityDevelopmentDialog::updateLevelDegreeDisplay(int level) {
    if (!levelDegreePanel) return;
    const auto& marks = levelDegreePanel->children();
    for (size_t i = 0; i < marks.size(); ++i) {
        eng::GameObject* mark = marks[i].get();
        // Marks count from 0, so level 3 lights marks 0, 1 and 2, and level 0 lights none.
        const eng::Color c = int(i) < level ? LEVEL_TEXT_HIGHLIGHTED_COLOR : LEVEL_TEXT_NORMAL_COLOR;
        // A mark may be a text or an image; the text takes the colour if there is one.
        if (auto* t = mark->get<eng::Text>()) t->color = c;
        else tint(mark, c);
    }
}

void CityDevelopmentDialog::showLevelUpText() {
    if (!scene || !lblCityLv) return;
    const eng::Vec3 p = lblCityLv->transform().position();
    scene->showFlyingText("+Level", {p.x + 150, p.y - 10}, 32, MyColor::gold, 20, 2, false, true);
}

// ================================================================ miner

void MinerDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(selectedBlock);
}

void MinerDialog::onCreate() {
    MyDialog::onCreate();
    // Remembers the template's normal colour, which doClickBlock gives back to a row that loses
    // its selection.
    if (eng::Image* img = imageOf(templateBlock.get())) blockColor = img->color;
}

// The dialog needs to know which miner it is for, so opening it without an index is refused.
bool MinerDialog::show() {
    logWarning("should not call this method!");
    return false;
}

bool MinerDialog::show(int aIndex) {
    city = GameManager::getCurrCity();
    if (!city) {
        logWarning("city is null!");
        return false;
    }
    // Town and index are stored before the base dialog opens, because fillBlock needs both to mark
    // the current material.
    minerIdx = aIndex;
    return MyDialog::show();
}

void MinerDialog::initBlocks() {
    // Cleared before the rebuild, since fillBlock sets it again when it meets the material in use.
    selectedBlock.reset();
    dataList = ItemMaterial::getAllTypes();
    remainDataList = dataList;
    if (dataList.empty() || !templateBlock) {
        // Without a template no row can be made, so both lists are emptied and the rebuild is
        // asked for zero rows.
        dataList.clear();
        remainDataList.clear();
    }
    rebuildBlocks(int(remainDataList.size()));
}

// Hands out the queue from the front, so rows keep the order of getAllTypes. The entry is left in
// taken_, and fillBlock must run before the next call overwrites it.
MyDialog::BlockItem MinerDialog::takeNextBlockItem() {
    if (remainDataList.empty()) return BlockItem::End;
    taken_ = remainDataList.front();
    remainDataList.erase(remainDataList.begin());
    return BlockItem::Present;
}

eng::Vec2 MinerDialog::blockPosition(int index) const {
    return gridBlockPosition(index, NUMBER_PER_ROW, {BLOCK_GAP, BLOCK_GAP}, BLOCK_PADDING);
}

float MinerDialog::contentHeightFor(int n) const { return gridContentHeight(n, NUMBER_PER_ROW, BLOCK_GAP, BLOCK_PADDING); }

void MinerDialog::fillBlock(eng::GameObject& block, int index) {
    (void)index;
    // The material number travels on the button and comes back as the key in doClickBlock.
    if (auto* btn = block.get<MyButton>()) btn->targetMethodParam = int(taken_);
    MyUtils::changeChildText(&block, ItemMaterial::getNameByType(taken_), "Name/Text");
    if (eng::GameObject* img = block.child("Image"))
        if (eng::Image* i = img->get<eng::Image>()) i->sprite = MyUtils::getSpriteFromSheet(ItemMaterial::getSpriteByType(taken_));
    // Marks the material this miner already digs, so the dialog opens with the present choice
    // shown.
    if (city && city->getMaterialType(minerIdx) == taken_) {
        tint(&block, SELECTED_BLOCK_COLOR);
        selectedBlock = &block;
    }
}

void MinerDialog::doClickBlock(int key) {
    MyDialog::doClickBlock(key);
    eng::GameObject* row = MyUtils::getSelectedGUI();
    // Clicking the row that is already selected ends here too, so the town is not written again.
    if (!row || row == selectedBlock.get()) {
        logWarning("cannot get selected block!");
        return;
    }
    // The old row gets its colour back before selectedBlock is replaced; afterwards there would be
    // no ref left to it.
    if (selectedBlock) tint(selectedBlock.get(), blockColor);
    tint(row, SELECTED_BLOCK_COLOR);
    selectedBlock = row;
    // Takes effect at once, with no confirm step; closing the dialog does not undo it.
    if (city) city->setMaterialType(minerIdx, static_cast<ItemMaterialType>(key));
}

// ================================================================ town portal

void TownPortalDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(mapImg);
    v(btnOpen);
    v(selectedBlock);
}

void TownPortalDialog::onCreate() {
    MyDialog::onCreate();
    if (eng::Image* img = imageOf(templateBlock.get())) blockColor = img->color;
}

bool TownPortalDialog::show() {
    // Set before the base dialog opens, because initBlocks uses it to leave out the town the
    // player is in.
    currCity = GameManager::getCurrCity();
    if (!currCity) {
        logWarning("city is null!");
        return false;
    }
    if (!MyDialog::show()) return false;
    // Nothing is chosen yet, so the map stays hidden and the open button disabled until
    // doClickBlock has stored a target.
    selectedCityIndex = 0;
    if (mapImg) mapImg->setActive(false);
    MyUtils::disableButton(btnOpen.get(), true, "Text");
    return true;
}

void TownPortalDialog::initBlocks() {
    selectedBlock.reset();
    dataList = GameData::Instance ? GameData::Instance->getCities() : std::vector<CityPtr>{};
    remainDataList.clear();
    for (const CityPtr& c : dataList)
        if (c && c->isCity() && c->isPortalUnlocked() && c != currCity) remainDataList.push_back(c);
    if (dataList.empty() || !templateBlock) remainDataList.clear();
    // The devildom is offered as soon as worldCond holds anything other than Unknown.
    const bool devildom = GameData::Instance && GameData::Instance->worldCond != Const::WorldEndCond::Unknown;
    const int cities = int(remainDataList.size());
    rebuildBlocks(cities);
    // The devildom's row comes after the cities', also when no city qualifies.
    devildomPending_ = devildom && templateBlock;
    if (cities == 0 && devildomPending_) createNextBlock(0);
}

MyDialog::BlockItem TownPortalDialog::takeNextBlockItem() {
    if (!remainDataList.empty()) {
        // Cities are passed on by zone number, so taken_ can hold either such a number or
        // DEVILDOM_INDEX.
        taken_ = int(remainDataList.front()->zoneType);
        remainDataList.erase(remainDataList.begin());
        return BlockItem::Present;
    }
    if (devildomPending_) {
        // Cleared as the row is handed out, so the devildom appears once and the following call
        // reports the end.
        devildomPending_ = false;
        taken_ = DEVILDOM_INDEX;
        return BlockItem::Present;
    }
    return BlockItem::End;
}

eng::Vec2 TownPortalDialog::blockPosition(int index) const {
    const float rowH = templateBlock ? MyUtils::getBoundarySize(templateBlock.get()).y : 0;
    // Rows run downward, hence the negative y. With padding 10, row height 50 and gap 5, row 2
    // sits at -10 - 110 = -120.
    return {BLOCK_PADDING, -BLOCK_PADDING - (rowH + BLOCK_GAP) * float(index)};
}

void TownPortalDialog::fillBlock(eng::GameObject& block, int index) {
    (void)index;
    if (auto* btn = block.get<MyButton>()) btn->targetMethodParam = taken_;
    const std::string name = taken_ == DEVILDOM_INDEX
                                 ? text("Map/S_ZONE_MAZE_DEVILDOM")
                                 : MapZone::getNameByType(static_cast<MapZoneType>(taken_));
    MyUtils::changeChildText(&block, name);
}

void TownPortalDialog::doClickBlock(int cityIdx) {
    MyDialog::doClickBlock(cityIdx);
    // The old row is reset first and the clicked one tinted after, so clicking the same row again
    // leaves it highlighted.
    if (selectedBlock) tint(selectedBlock.get(), blockColor);
    if (eng::GameObject* row = MyUtils::getSelectedGUI()) {
        tint(row, SELECTED_BLOCK_COLOR);
        selectedBlock = row;
    }
    selectedCityIndex = cityIdx;
    if (mapImg) {
        // The picture name is built from the zone number, so city 3 loads map_city3; a city that
        // gets a portal needs a picture of that name.
        const std::string pic = cityIdx == DEVILDOM_INDEX ? "map_devildom" : "map_city" + std::to_string(cityIdx);
        if (eng::Image* img = mapImg->get<eng::Image>()) img->sprite = MyUtils::getSpriteFromFile(pic, "Map Area");
        mapImg->setActive(true);
    }
    // A target is stored by now, so opening can be allowed.
    MyUtils::enableButton(btnOpen.get(), true, "Text");
}

void TownPortalDialog::doOpenPortal() {
    if (!scene) return;
    // The answer comes later, so the callback holds a ref and tests it instead of relying on a
    // bare this pointer. No money moves until the player confirms.
    eng::Ref<TownPortalDialog> self(this);
    scene->confirmCust(
        "S_CONFIRM_OPEN_PORTAL",
        [self] {
            if (self) self->confirmedOpenPortal();
        },
        {}, MyUtils::getSpriteFromSheet("icon_coin"), std::to_string(PORTAL_PRICE), 50);
}

void TownPortalDialog::confirmedOpenPortal() {
    GameData* gd = GameData::Instance;
    // The balance is tested here, at the moment of payment; on failure the dialog stays open with
    // its selection intact.
    if (!gd || !gd->decreaseMoney(PORTAL_PRICE)) {
        alert("S_ALERT_MONEY_IS_NOT_ENOUGH");
        SoundManager::playError();
        return;
    }
    BaseScene* s = gameScene(*this);
    if (s) {
        // The devildom index is not a zone number, so it takes its own call; the other targets get
        // a town portal limited by PORTAL_DURATION.
        if (selectedCityIndex == DEVILDOM_INDEX) s->createDevilPortal();
        else s->createTownPortal(selectedCityIndex, PORTAL_DURATION);
    }
    hide(animMode);
    SoundManager::play("buy_sound");
    if (s && s->statusBar) s->statusBar->showPopupedMoney(-PORTAL_PRICE);
    if (s) s->updateStatusBar();
}
