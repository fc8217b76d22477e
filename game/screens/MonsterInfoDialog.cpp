// The sheet's filling: what show(ms) writes, in its order, and the refreshes of its parts.
#include "game/screens/MonsterInfoDialog.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Talent.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/screens/MonsterSheetLayout.hpp"
#include "game/screens/MonsterSheetParts.hpp"
#include "game/screens/SharedDialogs.hpp"
#include "game/town/MonsterShopDialog.hpp"
#include "game/town/TrainingRoomDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/world/WorldScenes.hpp"

using namespace sheet_detail;

namespace sheet_detail {

// A child of the sheet's template; a missing one is logged and its part skipped.
eng::GameObject* part(const eng::GameObject* parent, std::string_view path) {
    // A null parent gives null without a log, so calls can be chained: when a block lacks "Image",
    // that is logged once and the search for "Mask" below it stays quiet.
    if (!parent) return nullptr;
    eng::GameObject* g = MyUtils::getChild(parent, path);
    if (!g) MyDialog::logWarning("cannot find the child " + std::string(path) + " of " + parent->name() + "!");
    return g;
}

// Objects with a UI rectangle are placed by their pivot; others get x and y directly and keep
// their depth.
void placeLocal(eng::GameObject* obj, eng::Vec2 pos) {
    if (!obj) return;
    if (eng::uiRectOf(*obj)) RectTransformExtensions::SetPositionOfPivot(*obj, pos);
    else obj->transform().localPosition = {pos.x, pos.y, obj->transform().localPosition.z};
}

// A term looked up in the section its prefix files it under.
std::string text(std::string_view key) { return MyUtils::getStringWithDetection(key).value_or(std::string(key)); }

}  // namespace sheet_detail

namespace {

// Child names used under both "Labels" and "Values". The order has to match the keys and values
// arrays in updateBasicAttrs.
constexpr const char* kAttrNames[5] = {"CON", "STR", "DEX", "INT", "LUK"};

// Takes the result of part() directly, a missing child being passed over.
void setText(eng::GameObject* obj, const std::string& s) {
    if (obj) MyUtils::changeText(obj, s);
}

// A missing object or one without a UI rectangle measures 0, which makes the sizes computed from
// it 0 as well.
float heightOf(const eng::GameObject* g) { return g && eng::uiRectOf(*g) ? eng::uiRectOf(*g)->size().y : 0; }
float widthOf(const eng::GameObject* g) { return g && eng::uiRectOf(*g) ? eng::uiRectOf(*g)->size().x : 0; }

}  // namespace

// ---------------------------------------------------------------- creation and references

void MonsterInfoDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    for (auto* r : {&lblName, &lblLevel, &lblTotalAttrs, &picture, &basicAttrPanel, &conditionPanel, &lblDamage,
                    &lblCriticalHit, &lblDodge, &lblApRestore, &lblPhyResist, &lblMagResist, &effectPanel,
                    &effectTemplateBlock, &elementalPanel, &gridEarth, &gridWater, &gridFire, &gridWind, &skillsPanel,
                    &magicsPanel, &extraAttrPanel, &learningPanel, &tutorialElemental, &tutorialBasicAttr, &infoPanel,
                    &skillInfoPanel, &magicInfoPanel, &expInfoPanel, &talentInfoPanel, &btnTalent, &btnAI,
                    &btnFavorite, &btnRename, &btnLearning, &hatePanel, &protectorPanel, &monsterEqDlgTemplate,
                    &monsterAIDlgTemplate, &currShowingPopupPanel})
        v(*r);
    // Visited on its own because it refers to a MonsterSprite, while the list above can hold
    // pointers to one type only.
    v(monster);
}

void MonsterInfoDialog::onCreate() {
    MyDialog::onCreate();
    // Patterns to copy and panels that open on demand start hidden. Copies of the effect block are
    // switched on one by one in updateEffects.
    for (auto* r : {&effectTemplateBlock, &gridEarth, &gridWater, &gridFire, &gridWind, &infoPanel, &hatePanel,
                    &protectorPanel, &skillsPanel, &magicsPanel, &extraAttrPanel, &learningPanel, &expInfoPanel,
                    &talentInfoPanel})
        if (eng::GameObject* g = r->get()) g->setActive(false);
}

// Null when there is no sprite or the sprite has no data. It is looked up again at each call
// instead of being kept, so the callers test the result.
Monster* MonsterInfoDialog::data() const {
    MonsterSprite* ms = monster.get();
    return ms ? ms->dataobj.get() : nullptr;
}

// ---------------------------------------------------------------- show and hide

bool MonsterInfoDialog::show() { return MyDialog::show(); }

// The argument is checked before the base opens anything, so a bad call leaves the sheet closed.
// The monster is stored only after the base has agreed to show, and before the update methods,
// which all read it from there.
bool MonsterInfoDialog::show(MonsterSprite* ms) {
    if (!ms || !ms->dataobj) {
        logWarning("ms is null!");
        return false;
    }
    if (!MyDialog::show()) return false;
    monster = ms;
    // Has to be set before isShownAsInBattle is asked below.
    bProcessingBattle = BattleScene::Instance != nullptr;
    Monster* m = ms->dataobj.get();

    updateName();
    setText(lblLevel.get(), "L" + std::to_string(m->level));
    setText(lblTotalAttrs.get(), std::to_string(m->getTotalPotentialPoints()));
    if (picture) MyUtils::changeSprite(picture.get(), MyUtils::getSpriteOrPlaceholder(m->getSprite(), Monster::SPRITE_SHEET));

    updateDisplay();
    updateElements();
    updateEffects();
    updateTalentButton();

    if (btnAI) btnAI->setActive(!ms->bEnemy);
    updateFavoriteButton();
    // Renaming and learning are offered only outside battle and for a monster the player owns. The
    // AI button above follows a looser rule: it is hidden for enemies only.
    const bool bOffer = !isShownAsInBattle();
    if (btnRename) btnRename->setActive(bOffer);
    if (btnLearning) btnLearning->setActive(bOffer);
    updateMarks();

    // Opening the sheet counts as having seen the monster: it leaves the new list, and an open
    // monster list is asked to drop its symbol (mode 0).
    if (TempData::isNewMonster(ms->dataobj)) {
        TempData::removeNewMonster(ms->dataobj);
        requestListRefresh(0);
    }
    return true;
}

// Also true outside battle for a monster that is not the player's, and when there is no data,
// since isOwnedByPlayer returns false for null.
bool MonsterInfoDialog::isShownAsInBattle() const {
    if (bProcessingBattle) return true;
    return !isOwnedByPlayer(data());
}

bool MonsterInfoDialog::isOwnedByPlayer(const Monster* m) {
    GameData* gd = GameData::Instance;
    if (!m || !gd) return false;
    // Compares the object itself, not its contents: another monster with the same species and
    // values does not count as owned.
    auto owns = [m](const std::vector<MonsterPtr>& list) {
        return std::any_of(list.begin(), list.end(), [m](const MonsterPtr& p) { return p.get() == m; });
    };
    return owns(gd->monsters) || owns(gd->capturedMonsters);
}

bool MonsterInfoDialog::hide(AnimationMode mode) {
    // If the base refuses to hide, the popups and the mask stay as they are.
    if (!MyDialog::hide(mode)) return false;
    hideAllTutorialAndInfoPanels();
    // The popups go at once whatever mode the sheet itself closes with. The current popup is
    // forgotten afterwards, so the next show starts with none.
    for (auto* r : {&skillsPanel, &magicsPanel, &extraAttrPanel, &learningPanel})
        if (r->get()) hidePopupPanel(r->get(), AnimationMode::Immediately);
    currShowingPopupPanel.reset();
    hideMask();
    return true;
}

// ---------------------------------------------------------------- the parts show fills

void MonsterInfoDialog::updateName() {
    if (MonsterSprite* ms = monster.get()) setText(lblName.get(), ms->getName());
}

// Refreshes what follows from the attributes. Elements, effects and buttons are not included; show
// calls their updates separately.
void MonsterInfoDialog::updateDisplay() {
    updateBasicAttrs();
    updateConditions();
    updateAttrPanel();
}

void MonsterInfoDialog::updateBasicAttrs() {
    Monster* m = data();
    if (!m || !basicAttrPanel) return;
    updateRadar();
    // Three arrays run in parallel here. For i = 3 the child "INT" gets the term of S_ATTR_INT as
    // its label and m->inte as its value.
    const char* keys[5] = {"S_ATTR_CON", "S_ATTR_STR", "S_ATTR_DEX", "S_ATTR_INT", "S_ATTR_LUK"};
    const int values[5] = {m->con, m->str, m->dex, m->inte, m->luk};
    eng::GameObject* labels = part(basicAttrPanel.get(), "Labels");
    eng::GameObject* vals = part(basicAttrPanel.get(), "Values");
    for (int i = 0; i < 5; ++i) {
        setText(part(labels, kAttrNames[i]), text(keys[i]));
        setText(part(vals, kAttrNames[i]), std::to_string(values[i]));
    }
}

void MonsterInfoDialog::updateRadar() {
    Monster* m = data();
    if (!m) return;
    sheet_parts::drawRadar(part(basicAttrPanel.get(), "Diagram"), sheet_layout::radarFractions(*m), RADAR_REDRAW_DELAY);
}

void MonsterInfoDialog::updateConditions() {
    Monster* m = data();
    if (!m || !conditionPanel) return;
    struct Gauge {
        const char* block;
        int value, max;
    };
    // AP has no maximum of its own in the data and is measured against a fixed 100.
    const Gauge gauges[3] = {{"HP Block", m->hp, m->maxHp}, {"MP Block", m->mp, m->maxMp}, {"AP Block", m->ap, 100}};
    for (const Gauge& g : gauges) {
        eng::GameObject* block = part(conditionPanel.get(), g.block);
        if (!block) continue;
        setText(part(block, "Text"), std::to_string(g.value));
        eng::GameObject* image = part(block, "Image");
        eng::GameObject* fill = part(image, "Mask");
        if (!image || !fill) continue;
        // The mask's height is the filled share of the image: 30 of 120 HP gives 0.25, so an image
        // 80 high gets a mask of 20. A maximum of 0 gives an empty gauge instead of a division by
        // zero, and a value above its maximum stops at full. The text still shows the unclamped
        // value.
        const float f = g.max > 0 ? std::clamp(float(g.value) / float(g.max), 0.0f, 1.0f) : 0.0f;
        RectTransformExtensions::SetHeight(*fill, f * heightOf(image));
    }
}

// Only the value is wrapped in the colour tag; the term before it keeps the label's own colour.
std::string MonsterInfoDialog::derivedLabel(const std::string& fieldKey, const std::string& value) {
    return text(fieldKey) + "  <color=" + ATTR_COLOR_VALUE + ">" + value + "</color> ";
}

std::string MonsterInfoDialog::rateText(int perMille) { return MyUtils::getPercentageValueStr(double(perMille), 1); }

void MonsterInfoDialog::updateAttrPanel() {
    MonsterSprite* ms = monster.get();
    if (!ms || !ms->dataobj) return;
    // These come from the sprite and not from the stored Monster record. Damage arrives as
    // finished text, four rates pass through rateText, and the AP gain is printed as a plain
    // number.
    setText(lblDamage.get(), derivedLabel("S_ATTR_PHYSICAL_DAMAGE", ms->getDamageString()));
    setText(lblCriticalHit.get(), derivedLabel("S_ATTR_CRITICAL_HIT", rateText(ms->getActualCriticalChance(nullptr))));
    setText(lblDodge.get(), derivedLabel("S_ATTR_DODGE_CHANCE", rateText(ms->getActualDodgeChance(nullptr))));
    setText(lblPhyResist.get(), derivedLabel("S_ATTR_PHYSICAL_RESIST", rateText(ms->getActualPhysicalResist())));
    setText(lblMagResist.get(), derivedLabel("S_ATTR_MAGICAL_RESIST", rateText(ms->getActualMagicalResist())));
    setText(lblApRestore.get(), derivedLabel("S_ATTR_REGEN_AP", std::to_string(ms->getActualRegenAp())));
}

void MonsterInfoDialog::updateElements() {
    MonsterSprite* ms = monster.get();
    eng::GameObject* container = part(elementalPanel.get(), "Container Panel");
    if (!ms || !container) return;
    const auto dic = ms->getElementDic();
    // An element missing from the dictionary counts as 0, so there is a value for each of the four
    // bars.
    auto valueOf = [&dic](Const::Element e) {
        const int* v = dic.get(e);
        return v ? *v : 0;
    };
    // The order earth, water, fire, wind has to match the grids passed below.
    const std::array<int, 4> values = {valueOf(Const::Element::Earth), valueOf(Const::Element::Water),
                                       valueOf(Const::Element::Fire), valueOf(Const::Element::Wind)};
    sheet_parts::drawElementBars(container, values, {gridEarth.get(), gridWater.get(), gridFire.get(), gridWind.get()});
}

std::string MonsterInfoDialog::roundsText(int remainRounds, bool bAsiaLanguage) {
    // A negative count stands for an effect without end. Otherwise 3 gives "3", a space and the
    // word for rounds, with the space left out for Asian languages.
    if (remainRounds < 0) return text("S_EFFECT_REMAIN_INFINITE");
    return std::to_string(remainRounds) + (bAsiaLanguage ? "" : " ") + text("S_ROUND");
}

void MonsterInfoDialog::updateEffects() {
    MonsterSprite* ms = monster.get();
    eng::GameObject* list = part(effectPanel.get(), "Scrollable Panel/Viewport/Display Panel");
    if (!ms || !list) return;
    // The list is built anew each time. Without a template it ends up empty with height 0.
    MyUtils::removeAllChildren(list);
    const eng::GameObject* tmpl = effectTemplateBlock.get();
    const float w = widthOf(tmpl), h = heightOf(tmpl);
    int c = 0;
    if (tmpl) {
        const bool asian = GameManager::isAsiaLanguage();
        for (const auto& e : ms->effectList) {
            // An empty entry takes no cell, because c grows only after a block has been filled.
            if (!e) continue;
            eng::GameObject* entry = eng::instantiate(*tmpl, &list->transform());
            entry->setName("Effect: " + e->name());
            // Three blocks a line, going downwards: c = 4 lands in column 1 of row 1, at (w, -h).
            placeLocal(entry, {w * float(c % 3), -h * float(c / 3)});
            entry->transform().localScale = {1, 1, 1};
            // The template was hidden in onCreate, so its copy has to be switched on.
            entry->setActive(true);
            std::string s = e->name();
            // The value appears only when value1 is above 0; other effects show just their name
            // and rounds.
            if (e->value1 > 0) s += ": <color=#eee>" + e->getValueString() + "</color>";
            s += "<size=20><color=#999>(" + roundsText(e->remainRounds, asian) + ")</color></size>";
            eng::GameObject* label = MyUtils::getChild(entry, "Text");
            // A template without a "Text" child is taken to carry the text itself.
            if (!label) label = entry;
            setText(label, s);
            MyUtils::setColor(label, e->isPositive() ? EFFECT_POSTIVE_COLOR : EFFECT_NEGATIVE_COLOR);
            ++c;
        }
    }
    // Rounds up to whole lines: 7 effects give (7 + 2) / 3 = 3, and none give 0.
    const int rows = (c + 2) / 3;
    RectTransformExtensions::SetHeight(*list, h * float(rows));
    // Returns the list to its top, since the previous monster's effects may have been left
    // scrolled. x is kept.
    placeLocal(list, {list->transform().localPosition.x, 0});
}

void MonsterInfoDialog::updateTalentButton() {
    Monster* m = data();
    eng::GameObject* image = part(btnTalent.get(), "Mask/Image");
    if (!m || !image) return;
    MyUtils::changeSprite(image, MyUtils::getSpriteOrPlaceholder(m->getTalentSprite(), Monster::TALENT_SPRITE_SHEET));
    // A talent at level 0 or below is shown grey. The other branch must restore the material,
    // because the same image serves one monster after another and would otherwise stay grey.
    if (m->talent && m->talent->level <= 0) MyUtils::grayscale(image);
    else MyUtils::resetMaterial(image);
}

void MonsterInfoDialog::updateFavoriteButton() {
    MonsterSprite* ms = monster.get();
    if (!ms || !btnFavorite) return;
    // Favourites apply to lasting monsters of the player's side; enemies, fakes and summoned ones
    // get no button.
    const bool shown = !ms->bEnemy && !ms->bFake && !ms->bSummoned;
    btnFavorite->setActive(shown);
    if (!shown) return;
    if (eng::GameObject* image = part(btnFavorite.get(), "Image"))
        MyUtils::setColor(image, ms->dataobj->bFavorite ? FAVORITE_ON_COLOR : FAVORITE_OFF_COLOR);
}

void MonsterInfoDialog::updateMarks() {
    MonsterSprite* ms = monster.get();
    if (!ms) return;
    struct Mark {
        eng::GameObject* panel;
        Effect::Type type;
    };
    // Each mark belongs to one effect type and is visible only while the monster has that effect.
    for (const Mark& mark : {Mark{hatePanel.get(), Effect::Type::Hate}, Mark{protectorPanel.get(), Effect::Type::Protecting}}) {
        if (!mark.panel) continue;
        Effect* e = ms->getEffect(mark.type);
        MonsterSprite* caster = e ? e->caster.get() : nullptr;
        if (!e) {
            mark.panel->setActive(false);
            continue;
        }
        // The picture is changed only when the caster and its data are still there; the mark
        // itself depends on the effect alone.
        if (caster && caster->dataobj)
            MyUtils::changeChildSprite(mark.panel,
                                       MyUtils::getSpriteOrPlaceholder(caster->dataobj->getSprite(), Monster::SPRITE_SHEET),
                                       "Image");
        mark.panel->setActive(true);
    }
}

// ---------------------------------------------------------------- the open list

void MonsterInfoDialog::requestListRefresh(int mode) {
    // Monster and scene are captured now and the callback does not use the dialog, so by the time
    // it runs the sheet may be closed or showing another monster.
    MonsterPtr m = monster ? monster->dataobj : nullptr;
    eng::Ref<MyScene> sceneRef = scene;
    MyUtils::delayProcess(LIST_REFRESH_DELAY, [m, mode, sceneRef] {
        auto* s = dynamic_cast<BaseScene*>(sceneRef.get());
        // Falls back to the current scene when the sheet's own is gone or is not a BaseScene.
        if (!s) s = GameManager::getCurrScene();
        if (!s || !m) return;
        // Generic so that it serves three dialog types. Mode 0 hides the new symbol; any other
        // mode refreshes the favourite mark.
        auto tell = [&](auto* list) {
            if (mode == 0) list->hideMonsterNewSymbol(m);
            else list->updateMonsterBlockFavorite(m);
        };
        // At most one list is told, and a visible monster list comes first.
        if (MonsterListDialog* list = s->monsterListDlg.get(); list && list->isVisible()) {
            tell(list);
            return;
        }
        if (!CityScene::Instance || !s->UICanvas) return;
        // The city's monster shop and training room hang on the canvas; the first visible one.
        for (const auto& c : s->UICanvas->gameObject().children()) {
            if (auto* shop = c->get<MonsterShopDialog>(); shop && shop->isVisible()) return tell(shop);
        }
        // A second pass instead of one shared loop, so that a visible shop wins even when a
        // training room stands before it among the children.
        for (const auto& c : s->UICanvas->gameObject().children()) {
            if (auto* room = c->get<TrainingRoomDialog>(); room && room->isVisible()) return tell(room);
        }
    });
}
