/*
 * Keeps the counters in step with GameData and turns gains into pop-ups and flying icons. Each
 * playFlying method builds a Flight, lets startFlights launch one routine per icon, and hands the
 * number pop-up to report, which runs on its own timer and does not watch the icons. The cached
 * money and gem decide whether updateDisplay rewrites a label, so the saved amounts must change
 * before it is called. Pop-ups need scene to be set. The introduction panel is separate:
 * tutorialRemain, counted down in onFixedStep, blocks an unforced close.
 */
#include "game/scene/MyStatusBar.hpp"

#include <cmath>

#include "engine/math/math.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Goods.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/scene/HudSeams.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {
// Null passes through: a missing parent or child gives nullptr, so callers can chain objOf and
// childNamed and test only the final result.
eng::GameObject* childNamed(const eng::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    eng::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

eng::GameObject* objOf(MyButton* btn) { return btn ? &btn->gameObject() : nullptr; }

// The icon count of the kinds that shrink by a square root: halves go to even.
int sqrtCount(double v) { return v > 0 ? eng::roundHalfEvenInt(std::sqrt(v)) : 0; }

// A missing object counts as size zero here and as position zero in posOf, so a flight target can
// still be computed without its panel or button.
eng::Vec2 halfSize(const eng::GameObject* g) { return g ? MyUtils::getBoundarySize(g) * 0.5f : eng::Vec2{0, 0}; }
eng::Vec2 posOf(const eng::GameObject* g) { return g ? g->transform().position().xy() : eng::Vec2{0, 0}; }

eng::Vec2 screenCentre() {
    const eng::Vec2 s = MyUtils::getScreenSize();
    return {s.x / 2, s.y / 2};
}

// std::to_string already writes the minus sign, so only gains need one added: 5 gives "+5", -5
// gives "-5".
std::string signedText(int val) { return val > 0 ? "+" + std::to_string(val) : std::to_string(val); }
}  // namespace

void MyStatusBar::log(std::string_view text) { MyUtils::log(text); }
void MyStatusBar::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void MyStatusBar::logError(std::string_view text) { MyUtils::logError(text); }

// Hands over each Ref field of the class, scene included. A Ref field added to the class has to be
// added here too, or the visitor will not see it.
void MyStatusBar::visitRefs(const eng::RefVisitor& v) {
    v(bg);
    v(avatarImg);
    v(moneyPanel);
    v(gemPanel);
    v(iconMoney);
    v(iconGem);
    v(lblMoney);
    v(lblGem);
    v(btnPlayerInfo);
    v(btnCompanion);
    v(btnMaterial);
    v(btnItems);
    v(btnJournal);
    v(btnHandbook);
    v(btnIntro);
    v(tutorialPanelMobile);
    v(tutorialPanelTablet);
    v(scene);
}

void MyStatusBar::onStart() {
    if (bg) RectTransformExtensions::SetWidth(*bg, MyUtils::getScreenSize().x);
    // The cached amounts start at -999999, so this first refresh normally finds both counters
    // changed and fills the labels, without animation.
    updateDisplay(false);
    // The preference is written before the panel is tried, so the automatic introduction is
    // attempted once, whatever showTutorialPanel returns.
    if (bShowTutorial && UserPref::get(INTRO_PREF_KEY) == 0) {
        UserPref::set(INTRO_PREF_KEY, 1);
        // For the first 2 seconds of fixed steps the close button has no effect; see
        // hideTutorialPanel.
        showTutorialPanel(2);
    }
}

void MyStatusBar::onFixedStep() {
    // The last step can take the value slightly below zero, which is why hideTutorialPanel tests
    // for <= 0 and not for equality.
    if (tutorialRemain > 0) tutorialRemain -= float(eng::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------- display

void MyStatusBar::updateDisplay(bool bAnimate) {
    // When no avatar sprite is available the image keeps the one it has.
    if (avatarImg)
        if (const eng::Sprite* face = GameManager::getAvatarSprite()) avatarImg->sprite = face;
    if (const GameData* data = GameData::Instance) {
        // Updates one counter: the cached number first, then the label if there is one. An
        // unchanged amount returns early, so with bAnimate set and money going from 100 to 150
        // while gem stays the same, only the money label animates.
        auto write = [bAnimate](int& shown, int now, eng::GameObject* label) {
            if (shown == now) return;
            shown = now;
            if (!label) return;
            if (auto* t = label->get<eng::Text>()) t->text = std::to_string(now);
            if (bAnimate) MyUtils::animateText(label);
        };
        write(money, data->money, lblMoney.get());
        write(gem, data->gem, lblGem.get());
    }
    // A refresh only switches the marks on. Clearing them is left to the hide methods, so a mark
    // stays after its condition has ended until one of those is called.
    if (const TempData* temp = TempData::Instance()) {
        if (temp->bShowingAttentionOnJoural) showJournalButtonAttention();
        if (!temp->newUnlockedCreatureTypeList.empty()) showHandbookButtonAttention();
    }
}

void MyStatusBar::updateAllButtons(bool bVisible) {
    // btnIntro is not in this list, so its visibility does not follow the other menu buttons.
    for (MyButton* b : {btnPlayerInfo.get(), btnCompanion.get(), btnMaterial.get(), btnItems.get(), btnJournal.get(),
                        btnHandbook.get()})
        if (b) b->gameObject().setActive(bVisible);
}

// ---------------------------------------------------------------- number pop-ups

eng::Vec2 MyStatusBar::popupAnchor(const eng::GameObject* anchor, eng::Vec2 offset) const {
    // Starts from the anchor's position and adds the centre of its rect, so the offset counts from
    // the middle of the element. Position (200, 700), rect centre (40, -10) and offset (30, 5)
    // give (270, 695). Without an anchor the result is the offset alone.
    eng::Vec2 p = posOf(anchor);
    if (anchor)
        if (const eng::UiRect* rt = eng::uiRectOf(*anchor)) p = p + rt->rect().center();
    return p + offset;
}

void MyStatusBar::showPopupedText(const std::string& text, eng::Vec2 pos, eng::Color color) {
    // The coloured number pop-ups all end here; without a scene the text is dropped silently.
    if (MyScene* s = scene.get()) s->showFlyingText(text, pos, 32, color, 10, 1.5f, false, true);
}

void MyStatusBar::showPopupedMoney(int val) {
    // A zero amount shows no number, but report still refreshes the bar, plays its sound and runs
    // the callback.
    if (val == 0) return;
    showPopupedText(signedText(val), popupAnchor(lblMoney.get(), {30, 5}), val < 0 ? MyColor::red : MyColor::yellow);
}

void MyStatusBar::showPopupedGem(int val) {
    if (val == 0) return;
    showPopupedText(signedText(val), popupAnchor(lblGem.get(), {30, 5}),
                    val < 0 ? MyColor::red : eng::Color::fromBytes(0x2b, 0xd8, 0xe8, 255));
}

void MyStatusBar::showPopupedMaterial(int val, bool bRandomPos) {
    if (val == 0) return;
    eng::Vec2 offset{0, 5};
    // Scatters the text around the button so that repeated pop-ups do not all land on one spot.
    // The vertical part is added to the base 5, so the height offset stays between 0 and 10.
    if (bRandomPos) offset = offset + eng::Vec2{float(MyUtils::randomIntWithin(-20, 20)), float(MyUtils::randomIntWithin(-5, 5))};
    showPopupedText(signedText(val), popupAnchor(objOf(btnMaterial.get()), offset),
                    val < 0 ? MyColor::red : eng::Color::fromBytes(0x7f, 0xe2, 0x9e, 255));
}

void MyStatusBar::showPopupedGoods(int val) {
    if (val == 0) return;
    // Goods have no button of their own here: they rise from the material button, and a gain
    // differs from a material gain only by its colour.
    showPopupedText(signedText(val), popupAnchor(objOf(btnMaterial.get()), {0, 5}),
                    val < 0 ? MyColor::red : eng::Color::fromBytes(0xeb, 0xa0, 0x3e, 255));
}

void MyStatusBar::showPopupedItems(int val) {
    if (val == 0) return;
    showPopupedText(signedText(val), popupAnchor(objOf(btnItems.get()), {0, 5}),
                    val < 0 ? MyColor::red : eng::Color::fromBytes(0xeb, 0xa0, 0x3e, 255));
}

// ---------------------------------------------------------------- flying icons

void MyStatusBar::startFlights(int count, eng::Vec2 beginPos, float offset,
                               const std::function<Flight(int)>& flightOf) {
    // A zero or negative count starts nothing, which also keeps the division below from meeting
    // zero.
    for (int i = 0; i < count; ++i) {
        // Spreads the starts over about one second: 4 icons get 0, 0.25, 0.5 and 0.75, each
        // shifted by up to 0.1. The first delay can come out negative, which the routine treats as
        // no wait.
        const float delay = float(i) / float(count) + MyUtils::randomWithin(-0.1f, 0.1f);
        // flightOf is called here, inside the loop, so the reference to it need not outlive this
        // method. The routine receives its Flight by value and keeps it across its waits.
        startRoutine(processFlyingAnimation(delay, beginPos, offset, flightOf(i)));
    }
}

// Runs one icon from its delay to its removal. The scale tween is not awaited, so the move begins
// halfway through it and ends 1.5 s after the icon appeared. An icon with no delay therefore lands
// about when report fires, while one delayed by 0.75 s lands at about 2.25 s, after the pop-up.
eng::Routine MyStatusBar::processFlyingAnimation(float delay, eng::Vec2 beginPos, float offset, Flight flight) {
    if (delay > 0) co_await eng::Wait{delay};
    eng::GameObject* icon = MyUtils::createImageObject(flight.sprite);
    if (!icon) co_return;
    icon->setName("Flying Icon");
    // The icon joins the canvas before its position is written, so the position is set under its
    // final parent. Without a scene or canvas it stays unparented and the flight goes on.
    if (MyScene* s = scene.get(); s && s->UICanvas) icon->transform().setParent(s->UICanvas.get(), false);
    // The two axes are drawn separately, so icons fill a square around beginPos: an offset of 100
    // puts them up to 100 away in each direction.
    const float dx = MyUtils::randomWithin(-offset, offset), dy = MyUtils::randomWithin(-offset, offset);
    icon->transform().setPosition({beginPos.x + dx, beginPos.y + dy, 0});
    // With the pivot in the middle, the icon scales around its own centre.
    if (eng::UiRect* rt = eng::uiRectOf(*icon)) rt->setPivot({0.5f, 0.5f});
    SoundManager::play(flight.sound);
    // Has to be set before the tween starts, since the tween runs from the current scale to
    // endScale.
    icon->transform().localScale = {flight.startScale, flight.startScale, 0};
    eng::tw::scale(icon->transform(), eng::Vec3{flight.endScale, flight.endScale, 0}, 1.0);
    // The icon may be gone by the end of the hold (its canvas cleared, the scene changing).
    eng::Ref<eng::GameObject> ref(icon);
    co_await eng::Wait{0.5};
    if (!ref) co_return;
    // The routine finishes as soon as the move is started, so the completion handler holds its own
    // copy of ref. It tests it again because the icon can also disappear during the flight.
    eng::tw::move(ref->transform(), eng::Vec3{flight.target.x, flight.target.y, 0}, 1.0).onComplete([ref] {
        if (ref) eng::destroy(ref.get());
    });
}

// Schedules the end of a flying animation, counted from this call. If the bar is gone by then, the
// pop-up, refresh and sound are skipped but the callback still runs, so a caller's follow-up does
// not depend on the bar.
void MyStatusBar::report(std::function<void()> popup, MyUtils::MyCallback callback) {
    eng::Ref<MyStatusBar> self(this);
    MyUtils::delayProcess(FLYING_ANIMATION_DURATION, [self, popup = std::move(popup), callback = std::move(callback)] {
        if (MyStatusBar* bar = self.get()) {
            // Runs only after the bar was found alive; the popup lambdas rely on this and use
            // their own self without a test.
            popup();
            // Reads GameData at this moment. If another refresh has already shown the new amount,
            // the label does not animate again.
            bar->updateDisplay(true);
            SoundManager::play("pickup_sound");
        }
        if (callback) callback();
    });
}

void MyStatusBar::playFlyingMoneyAnimation(int value, float offset, MyUtils::MyCallback callback) {
    playFlyingMoneyAnimation(screenCentre(), value, offset, std::move(callback));
}

void MyStatusBar::playFlyingMoneyAnimation(eng::Vec2 beginPos, int value, float offset, MyUtils::MyCallback callback) {
    // Coins shrink from scale 2 to 0.5 on their way to a point half the panel's width to the right
    // of its position.
    const Flight f{MyUtils::getSpriteFromSheet("icon_coin"), "coin_sound", 2, 0.5f,
                   posOf(moneyPanel.get()) + eng::Vec2{halfSize(moneyPanel.get()).x, 0}};
    // The icon count is the root of a twentieth of the value: 500 gives 5 coins and 125 gives 2,
    // since 2.5 rounds to even. A value of 5 gives 0.5, hence no coin, and losses give none
    // either; the pop-up still shows the full value.
    startFlights(sqrtCount(double(value) / 20.0), beginPos, offset, [f](int) { return f; });
    eng::Ref<MyStatusBar> self(this);
    report([self, value] { self->showPopupedMoney(value); }, std::move(callback));
}

void MyStatusBar::playFlyingGemAnimation(int value, float offset, MyUtils::MyCallback callback, bool bShrinkNumber) {
    playFlyingGemAnimation(screenCentre(), value, offset, std::move(callback), bShrinkNumber);
}

void MyStatusBar::playFlyingGemAnimation(eng::Vec2 beginPos, int value, float offset, MyUtils::MyCallback callback,
                                         bool bShrinkNumber) {
    const Flight f{MyUtils::getSpriteFromSheet("icon_gem"), "gem_sound", 2, 0.5f,
                   posOf(gemPanel.get()) + eng::Vec2{halfSize(gemPanel.get()).x, 0}};
    // With bShrinkNumber 9 gems fly as 3 icons, without it as 9. A negative value launches none in
    // either case.
    startFlights(bShrinkNumber ? sqrtCount(value) : value, beginPos, offset, [f](int) { return f; });
    eng::Ref<MyStatusBar> self(this);
    report([self, value] { self->showPopupedGem(value); }, std::move(callback));
}

void MyStatusBar::playFlyingMaterialAnimation(ItemMaterialType type, int value, float offset,
                                              MyUtils::MyCallback callback, bool bShrinkNumber) {
    playFlyingMaterialAnimation(type, screenCentre(), value, offset, std::move(callback), bShrinkNumber);
}

void MyStatusBar::playFlyingMaterialAnimation(ItemMaterialType type, eng::Vec2 beginPos, int value, float offset,
                                              MyUtils::MyCallback callback, bool bShrinkNumber) {
    const eng::GameObject* btn = objOf(btnMaterial.get());
    // The target is the button's position less half its size on both axes, unlike the coin and gem
    // flights, which add half a width on x only.
    const Flight f{MyUtils::getSpriteFromSheet(ItemMaterial::getSpriteByType(type)), "material_sound", 0.5f, 0.2f,
                   posOf(btn) - halfSize(btn)};
    startFlights(bShrinkNumber ? sqrtCount(value) : value, beginPos, offset, [f](int) { return f; });
    eng::Ref<MyStatusBar> self(this);
    // One pop-up per call, so it is shown without the random shift.
    report([self, value] { self->showPopupedMaterial(value, false); }, std::move(callback));
}

void MyStatusBar::playFlyingGoodsAnimation(GoodsType type, int value, float offset, MyUtils::MyCallback callback) {
    playFlyingGoodsAnimation(type, screenCentre(), value, offset, std::move(callback));
}

void MyStatusBar::playFlyingGoodsAnimation(GoodsType type, eng::Vec2 beginPos, int value, float offset,
                                           MyUtils::MyCallback callback) {
    const eng::GameObject* btn = objOf(btnMaterial.get());
    const Flight f{MyUtils::getSpriteFromSheet(Goods::getSpriteByType(type)), "material_sound", 0.5f, 0.2f,
                   posOf(btn) - halfSize(btn)};
    // The count always goes through the square root here: 10 goods fly as 3 icons.
    startFlights(sqrtCount(value), beginPos, offset, [f](int) { return f; });
    eng::Ref<MyStatusBar> self(this);
    report([self, value] { self->showPopupedGoods(value); }, std::move(callback));
}

void MyStatusBar::playFlyingItemAnimation(const std::vector<ItemType>& itemTypeList, float offset,
                                          MyUtils::MyCallback callback, bool bShrinkNumber) {
    playFlyingItemAnimation(screenCentre(), itemTypeList, offset, std::move(callback), bShrinkNumber);
}

void MyStatusBar::playFlyingItemAnimation(eng::Vec2 beginPos, const std::vector<ItemType>& itemTypeList, float offset,
                                          MyUtils::MyCallback callback, bool bShrinkNumber) {
    (void)bShrinkNumber;
    const eng::GameObject* btn = objOf(btnItems.get());
    const eng::Vec2 target = posOf(btn) - halfSize(btn);
    const std::vector<ItemType> list = itemTypeList;
    // One icon per list entry, duplicates included, each with the sprite of its own type.
    // startFlights passes i from 0 to count - 1, so the index stays inside the list.
    startFlights(int(list.size()), beginPos, offset, [list, target](int i) {
        return Flight{MyUtils::getSpriteFromSheet(Item::getSpriteByType(list[size_t(i)])), "put_item_sound", 1.5f,
                      0.3f, target};
    });
    eng::Ref<MyStatusBar> self(this);
    // The pop-up reports the number of entries, so an empty list shows no number but still gets
    // the refresh and the callback.
    const int count = int(list.size());
    report([self, count] { self->showPopupedItems(count); }, std::move(callback));
}

// ---------------------------------------------------------------- attention symbols

void MyStatusBar::showAttentionSymbolOnButton(MyButton* btn) {
    // A null button or one without this child is passed over silently, so buttons need not carry a
    // mark.
    if (eng::GameObject* mark = childNamed(objOf(btn), "Attention Symbol")) mark->setActive(true);
}

void MyStatusBar::hideAttentionSymbolOnButton(MyButton* btn) {
    if (eng::GameObject* mark = childNamed(objOf(btn), "Attention Symbol")) mark->setActive(false);
}

void MyStatusBar::showJournalButtonAttention() { showAttentionSymbolOnButton(btnJournal.get()); }
void MyStatusBar::hideJournalButtonAttention() { hideAttentionSymbolOnButton(btnJournal.get()); }
void MyStatusBar::showHandbookButtonAttention() { showAttentionSymbolOnButton(btnHandbook.get()); }
void MyStatusBar::hideHandbookButtonAttention() { hideAttentionSymbolOnButton(btnHandbook.get()); }

// ---------------------------------------------------------------- buttons

void MyStatusBar::doShowPlayerInfo() { HudSeams::openDialog(scene.get(), "showPlayerInfoDlg"); }
// The dialog is chosen by a string, so the compiler does not check it: a renamed opener must be
// changed here too.
void MyStatusBar::doShowCompanion() { HudSeams::openDialog(scene.get(), "showMonsterList"); }
void MyStatusBar::doShowMaterial() { HudSeams::openDialog(scene.get(), "showMaterialDlg"); }
void MyStatusBar::doShowGemExchange() { HudSeams::openDialog(scene.get(), "showGemExchangeDlg"); }
void MyStatusBar::doShowItems() { HudSeams::openDialog(scene.get(), "showItemListDlg"); }
void MyStatusBar::doShowJournal() { HudSeams::openDialog(scene.get(), "showJournalDlg"); }
void MyStatusBar::doShowHandbook() { HudSeams::openDialog(scene.get(), "showMonsterHandbook"); }
// With a duration of 0 the panel can be closed at once, unlike the 2 seconds of the first showing.
void MyStatusBar::doShowIntroTutorial() { showTutorialPanel(0); }

// ---------------------------------------------------------------- introduction panel

eng::GameObject* MyStatusBar::getTargetTutorialPanel() const {
    return GameManager::isResolutionNormal() ? tutorialPanelTablet.get() : tutorialPanelMobile.get();
}

bool MyStatusBar::showTutorialPanel(float duration) {
    eng::GameObject* panel = getTargetTutorialPanel();
    // Leaves before tutorialRemain is touched, so a failed call does not alter a running delay.
    if (!panel) return false;
    tutorialRemain = duration;
    panel->setActive(true);
    for (const auto& child : panel->children())
        if (auto* block = child->get<AutoResizeTextBlock>()) block->process();
    SoundManager::playBeep(1);
    return true;
}

void MyStatusBar::hideTutorialPanel(bool bForce) {
    eng::GameObject* panel = getTargetTutorialPanel();
    // An unforced close during the delay is ignored, not postponed: the player has to press again.
    // bForce skips the delay.
    if (panel && (tutorialRemain <= 0 || bForce)) panel->setActive(false);
}
