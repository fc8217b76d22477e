/*
 * Lists the species as a grid and answers a click according to the mode the dialog was shown in.
 * The base's show builds the blocks through initBlocks, whose rebuildGrid leads to one
 * fillGridBlock call per species; that call stores the species number in the block's button.
 * doClickBlock turns the number back into a species, remembers it as the selection and passes it
 * to showInfoPanel or processHatch. The information panel is opened and closed by scaling it, so
 * showInfoPanel and hideInfoPanel share its scale and active flag. Hatching runs in two steps, the
 * confirmation and then confirmedHatch, which takes the gems first and gives them back if no
 * monster can be stored.
 */
#include "game/screens/MonsterHandbookDialog.hpp"

#include <string>

#include "engine/math/math.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/screens/MonsterBlockView.hpp"
#include "game/screens/MonsterSheetLayout.hpp"
#include "game/screens/MonsterSheetParts.hpp"
#include "game/town/CityScene.hpp"
#include "game/town/MonsterShopDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/TextArg.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

// Accepts null, so a part absent from the template is passed over.
void setActive(eng::GameObject* g, bool b) {
    if (g) g->setActive(b);
}

// A species without a prototype, or a prototype without the key, counts as 0, so the radar and the
// element bars get a number for every slot.
int protoValue(const std::optional<eng::OrderedMap<std::string, int>>& proto, const char* key) {
    if (!proto) return 0;
    const int* v = proto->get(key);
    return v ? *v : 0;
}

}  // namespace

void MonsterHandbookDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(iconHatchEgg);
    v(lblField);
    v(infoPanel);
    v(basicAttrPanel);
    v(elementalPanel);
    v(areaPanel);
    v(descPanel);
    v(gridEarth);
    v(gridWater);
    v(gridFire);
    v(gridWind);
    v(tutorialBasicAttr);
    v(tutorialElements);
    v(tutorialArea);
    v(selectedBlock);
}

void MonsterHandbookDialog::onCreate() {
    MyDialog::onCreate();
    // These four are handed to drawElementBars by updateElementalPanel and are not meant to be
    // seen where they stand in the template.
    for (eng::GameObject* g : {gridEarth.get(), gridWater.get(), gridFire.get(), gridWind.get()}) setActive(g, false);
}

// ---------------------------------------------------------------- show and mode

bool MonsterHandbookDialog::show() {
    logError("should not call this method!");
    return false;
}

bool MonsterHandbookDialog::show(Mode aMode) {
    // The base builds the blocks.
    if (!MyDialog::show()) return false;
    // Setting the mode after the blocks are built is fine, because fillGridBlock does not look at
    // it; only updateDisplayByMode and doClickBlock do. When the base refuses to show, the old
    // mode and selection stay as they were.
    mode = aMode;
    selectedBlock.reset();
    selectedMonsterType = MonsterType::Unknown;
    updateDisplayByMode();
    hideMask();
    // A panel left open by an earlier showing goes at once, without animation or sound.
    hideInfoPanel(false);
    if (BaseScene* s = baseScene(); s && s->statusBar) s->statusBar->hideHandbookButtonAttention();
    if (TempData* td = TempData::Instance()) td->newUnlockedCreatureTypeList.clear();
    return true;
}

void MonsterHandbookDialog::updateDisplayByMode() {
    const bool hatch = mode == Mode::HatchEgg;
    // The two icons exclude each other: one for hatching, the base's own for the plain handbook.
    setActive(iconHatchEgg.get(), hatch);
    setActive(icon.get(), !hatch);
    MyUtils::changeText(lblField.get(),
                        MyUtils::getString(hatch ? "S_DLG_TITLE_HANDBOOK_HATCH" : "S_DLG_TITLE_HANDBOOK_INTRO").value_or(""));
}

// ---------------------------------------------------------------- the blocks

eng::Vec2 MonsterHandbookDialog::blockSizeFor(float panelWidth) {
    // The 70 taken off matches five gaps of 10 and two side paddings of 10. A panel 670 wide gives
    // (670 - 50 - 20) / 6 = 100, and a height of 115.385 rounded to 115. Only the height is
    // rounded, so the width may keep a fraction.
    const float w = (panelWidth - PANEL_MARGIN - PANEL_SCROLLBAR) / float(NUMBER_PER_ROW);
    return {w, float(eng::roundHalfEven(double(w * BLOCK_ASPECT)))};
}

// The order matters: blockSize_ has to be set before rebuildGrid, since gridBlockSize returns it
// for the position of each block and for the content height. The template is resized to match, so
// that the blocks and the cells they stand in agree. All species are listed here; locked ones are
// told apart later, in fillGridBlock.
void MonsterHandbookDialog::initBlocks() {
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
    dataList = Monster::getAllTypes();
    const eng::UiRect* panel = displayPanel ? eng::uiRectOf(*displayPanel) : nullptr;
    blockSize_ = blockSizeFor(panel ? panel->size().x : 0);
    if (templateBlock) RectTransformExtensions::SetSize(*templateBlock, blockSize_);
    rebuildGrid();
}

void MonsterHandbookDialog::fillGridBlock(eng::GameObject& block, int index, const MonsterType& type) {
    // The name counts from 1, so index 0 becomes "Monster Block 1".
    block.setName("Monster Block " + std::to_string(index + 1));
    eng::GameObject* image = MyUtils::getChild(&block, "Image");
    if (image)
        MyUtils::changeSprite(
            image, MyUtils::getSpriteOrPlaceholder(Monster::getSpriteByType(type), Monster::SPRITE_SHEET));
    // Without game data every species is treated as locked.
    GameData* gd = GameData::Instance;
    if (gd && gd->isUnlockedCreatureType(type)) {
        // The button carries the species number and not the grid index, because doClickBlock casts
        // its argument straight to MonsterType.
        if (auto* btn = block.get<MyButton>()) btn->targetMethodParam = int(type);
        return;
    }
    // A species not met yet: its silhouette, and no click.
    if (image) MyUtils::fillColor(image);
    MyUtils::disableButton(&block, false);
}

// Despite its name, index is the species number stored by fillGridBlock. The block itself is taken
// from the UI's current selection, and with nothing selected the click is dropped.
void MonsterHandbookDialog::doClickBlock(int index) {
    eng::GameObject* block = eng::UiEvents::selected();
    if (!block) return;
    selectedBlock = block;
    selectedMonsterType = MonsterType(index);
    if (mode == Mode::HatchEgg) processHatch(selectedMonsterType);
    else showInfoPanel(selectedMonsterType, true);
}

// ---------------------------------------------------------------- the information panel

std::array<float, 5> MonsterHandbookDialog::radarFractionsOf(MonsterType mt) {
    const auto proto = Monster::getPrototypeValue(mt);
    // The order con, str, dex, inte, luk decides which vertex of the radar each value moves.
    return sheet_layout::radarFractions({protoValue(proto, "con"), protoValue(proto, "str"), protoValue(proto, "dex"),
                                         protoValue(proto, "inte"), protoValue(proto, "luk")});
}

std::array<int, 4> MonsterHandbookDialog::elementPointsOf(MonsterType mt) {
    const auto proto = Monster::getPrototypeValue(mt);
    // Earth, water, fire, wind: the same order as the grids passed in updateElementalPanel, which
    // pairs each value with its grid.
    return {protoValue(proto, "e_earth"), protoValue(proto, "e_water"), protoValue(proto, "e_fire"),
            protoValue(proto, "e_wind")};
}

// selectedMonsterType has to be set before the call, as doClickBlock does, because the guard tests
// the selection while the contents come from mt.
void MonsterHandbookDialog::showInfoPanel(MonsterType mt, bool bAnimate) {
    if (selectedMonsterType == MonsterType::Unknown) {
        logWarning("monster typee is null!");
        return;
    }
    if (!infoPanel) return;
    showMask();
    infoPanel->setActive(true);
    const eng::Sprite* sprite = MyUtils::getSpriteOrPlaceholder(Monster::getSpriteByType(mt), Monster::SPRITE_SHEET);
    MyUtils::changeSprite(MyUtils::getChild(infoPanel.get(), "Image"), sprite);
    MyUtils::changeSprite(MyUtils::getChild(infoPanel.get(), "BG/Monster Img"), sprite);
    MyUtils::changeText(MyUtils::getChild(infoPanel.get(), "Name"), Monster::getDefaultName(mt));

    if (eng::GameObject* textObj = descPanel ? MyUtils::getChild(descPanel.get(), "Viewport/Text") : nullptr) {
        if (auto* text = textObj->get<eng::Text>()) {
            // Text and font are both set before the height is measured, as the preferred height
            // depends on them.
            text->text = Monster::getDescByType(mt);
            text->font = MyUtils::getFont();
            RectTransformExtensions::SetHeight(*textObj, text->preferredHeight());
        }
        // Puts the description back to its start, in case the previous one was left scrolled. The
        // depth is kept.
        eng::Vec3& lp = textObj->transform().localPosition;
        lp = {0, 0, lp.z};
    }
    updateBasicAttrPanel(mt);
    updateElementalPanel(mt);

    // A closing animation may still be shrinking the panel; it is stopped first so that two tweens
    // do not work on the same scale.
    eng::tw::kill(infoPanel->transform());
    if (bAnimate) {
        infoPanel->transform().localScale = {0, 0, 1};
        eng::tw::scale(infoPanel->transform(), 1.0f, INFO_PANEL_ANIM_DURATION);
    } else {
        infoPanel->transform().localScale = {1, 1, 1};
    }
    SoundManager::play("dialog_show_sound");
}

void MonsterHandbookDialog::updateBasicAttrPanel(MonsterType mt) {
    eng::GameObject* diagram = basicAttrPanel ? MyUtils::getChild(basicAttrPanel.get(), "Diagram") : nullptr;
    sheet_parts::drawRadar(diagram, radarFractionsOf(mt), RADAR_REDRAW_DELAY);
}

void MonsterHandbookDialog::updateElementalPanel(MonsterType mt) {
    eng::GameObject* container = elementalPanel ? MyUtils::getChild(elementalPanel.get(), "Container Panel") : nullptr;
    sheet_parts::drawElementBars(container, elementPointsOf(mt),
                                 {gridEarth.get(), gridWater.get(), gridFire.get(), gridWind.get()});
}

// Stays true during the closing animation, since the panel is deactivated only when that ends.
bool MonsterHandbookDialog::isShowingInfoPanel() const { return infoPanel && infoPanel->activeSelf(); }

// The immediate way sets the end state and returns without a sound. The animated way leaves the
// panel active until its scale has reached 0.
void MonsterHandbookDialog::hideInfoPanel(bool bAnimate) {
    if (!infoPanel) return;
    eng::Transform& t = infoPanel->transform();
    eng::tw::kill(t);
    if (!bAnimate) {
        t.localScale = {0, 0, 1};
        infoPanel->setActive(false);
        return;
    }
    // The callback runs 0.15 s later and holds the panel instead of the dialog, checking that it
    // is still there.
    eng::Ref<eng::GameObject> panel = infoPanel;
    eng::tw::scale(t, 0.0f, INFO_PANEL_ANIM_DURATION).onComplete([panel] {
        if (panel) panel->setActive(false);
    });
    SoundManager::play("dialog_hide_sound");
}

void MonsterHandbookDialog::doClickMask() {
    MyDialog::doClickMask();
    hideInfoPanel(true);
}

void MonsterHandbookDialog::doClickInfoPanel() {
    // This click landed on the panel and not on the mask, so the mask has to be taken away here as
    // well.
    hideMask();
    hideInfoPanel(true);
}

// Closes one layer per key press, the tutorial before the information panel. True means the key
// was used; false tells the caller that nothing was open here.
bool MonsterHandbookDialog::processEscFunc() {
    if (tutorialPanel && tutorialPanel->activeSelf()) {
        hideTutorialPanel(true);
        return true;
    }
    if (isShowingInfoPanel()) {
        hideMask();
        hideInfoPanel(true);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- help

void MonsterHandbookDialog::showHelp(eng::GameObject* part) {
    if (!tutorialIntroPanel || !part) return;
    showTutorialPanel(0);
    part->setActive(true);
    // The text is fitted after its part has been switched on.
    if (auto* fit = part->get<AutoResizeTextBlock>()) fit->process();
    SoundManager::playBeep(1);
}

void MonsterHandbookDialog::doShowBasicAttributeTutorial() { showHelp(tutorialBasicAttr.get()); }
void MonsterHandbookDialog::doShowElementalTutorial() { showHelp(tutorialElements.get()); }
void MonsterHandbookDialog::doShowAreaTutorial() { showHelp(tutorialArea.get()); }

// ---------------------------------------------------------------- hatching

void MonsterHandbookDialog::processHatch(MonsterType mt) {
    if (mt == MonsterType::Unknown) {
        logWarning("mt is null!");
        return;
    }
    BaseScene* s = baseScene();
    if (!s) return;
    // The answer comes later, when the dialog may be gone, so the callback holds a checked
    // reference. The species is captured by value, so a later selection cannot change what is
    // hatched.
    eng::Ref<MonsterHandbookDialog> self(this);
    s->confirmCust(
        MyUtils::getString("Popup/S_CONFIRM_HATCH_EGG", {TextArg(Monster::getDefaultName(mt))}).value_or("S_CONFIRM_HATCH_EGG"),
        [self, mt] {
            if (self) self->confirmedHatch(mt);
        },
        {}, MyUtils::getSpriteOrPlaceholder("icon_gem"), std::to_string(HATCH_EGG_PRICE), 50);
}

void MonsterHandbookDialog::confirmedHatch(MonsterType mt) {
    GameData* gd = GameData::Instance;
    BaseScene* s = baseScene();
    if (!gd || !s) return;
    // Paying comes first, so a player with too few gems gets the alert and no monster is made.
    if (!gd->decreaseGem(HATCH_EGG_PRICE, false)) {
        s->alert("S_ALERT_GEM_IS_NOT_ENOUGH", {}, std::nullopt, nullptr, true);
        SoundManager::playErrorBig();
        return;
    }
    MonsterPtr m = Monster::getInstance(mt, 1, MonsterKind::Normal, true, true);
    // addMonster is reached only with a real monster. If either step fails the price goes back: 45
    // gems drop to 15 and return to 45.
    if (!m || !gd->addMonster(m)) {
        s->growl("S_GROWL_CAPTURED_MONSTERS_ARE_FULL");
        SoundManager::playErrorBig();
        gd->increaseGem(HATCH_EGG_PRICE);
        return;
    }
    m->setAsStandby();
    TempData::addNewMonster(m);
    // Registered before the egg plays, because the callback at its end calls showGainedMonsters.
    TempData::addGainedMonster(m);
    // The callback depends on the scene and not on this dialog, so closing the handbook while the
    // egg shakes does not stop the presentation.
    eng::Ref<BaseScene> sceneRef(s);
    s->playHatchEgg(
        [sceneRef] {
            if (BaseScene* sc = sceneRef.get()) sc->showGainedMonsters();
        },
        HATCH_EGG_DURATION);
    if (CityScene* city = CityScene::Instance)
        if (MonsterShopDialog* shop = city->monsterShopDlg.get(); shop && shop->isVisible()) shop->reset(true);
    // From here on the hatch has succeeded; the count and the gem display are updated at once,
    // without waiting for the egg.
    gd->increaseStatisticsData(Const::StatisticsType::HATCH_EGG_COUNT, 1);
    if (s->statusBar) s->statusBar->showPopupedGem(-HATCH_EGG_PRICE);
    s->updateStatusBar();
}
