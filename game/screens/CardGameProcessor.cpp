/*
 * Plays a card duel between the player and an opponent who picks at random. show() deals both
 * hands; a selected card is submitted, both cards slide to the table, and the end of the player's
 * slide starts processFight(), which compares them, scores and either frees the controls for
 * another round or calls hide(). bDisableUI locks input from submission to the end of the round,
 * while bFighting together with the two selected cards drives the shaking. hide() reports the
 * result to the target character.
 */
#include "game/screens/CardGameProcessor.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Character.hpp"

namespace {
const eng::Color kDarkened = eng::Color::fromBytes(150, 150, 150, 255);
constexpr float kHandGap = 10;
constexpr float kTableScale = 1.5f;
constexpr float kShakeEvery = 0.12f;

eng::Vec2 sizeOf(const eng::GameObject* g) {
    const eng::UiRect* rt = g ? eng::uiRectOf(*g) : nullptr;
    // A missing object or one without a UI rectangle measures as zero, which show() uses to tell a
    // usable size from none.
    return rt ? rt->size() : eng::Vec2{};
}

void setGraphicColor(eng::GameObject* g, const eng::Color& c) {
    if (!g) return;
    if (eng::Graphic* gr = g->get<eng::Graphic>()) gr->color = c;
}

// Fades every graphic of the object and its children to transparent over seconds.
void fadeAll(eng::GameObject& g, double seconds) {
    if (eng::Graphic* gr = g.get<eng::Graphic>()) eng::tw::fade(*gr, 0, seconds);
    for (const auto& c : g.children()) fadeAll(*c, seconds);
}

std::string lowerName(Const::Element e) {
    std::string s = MyUtils::toText(e);
    // std::tolower is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

bool endsWithP(const std::string& name) { return !name.empty() && name.back() == 'P'; }
}  // namespace

// ---------------------------------------------------------------- card

void Card::onCreate() {
    // The star is only a pattern to copy; setup() switches its copies on one by one.
    if (starTemplate) starTemplate->setActive(false);
}

void Card::visitRefs(const eng::RefVisitor& v) {
    v(bgImg);
    v(monsterImg);
    v(starPanel);
    v(starTemplate);
}

MonsterType Card::monsterTypeOf(int index) {
    // The remainder is the card's place within its element, and the element chooses which of the
    // four arrays it is read from.
    const size_t k = size_t(index % CARD_NUMBER_PER_ELEMENT);
    switch (elementOf(index)) {
        case Const::Element::Earth: return CARD_EARTH_ARRAY[k];
        case Const::Element::Water: return CARD_WATER_ARRAY[k];
        case Const::Element::Fire: return CARD_FIRE_ARRAY[k];
        case Const::Element::Wind: return CARD_WIND_ARRAY[k];
    }
    return CARD_EARTH_ARRAY[k];
}

// One index decides element, power, monster and pictures. Stars are added and old ones are not
// removed, so a card is set up once, right after it is made.
void Card::setup(int aIndex) {
    index = aIndex;
    element = elementOf(aIndex);
    power = powerOf(aIndex);
    monsterType = monsterTypeOf(aIndex);
    if (bgImg)
        MyUtils::changeSprite(bgImg.get(), MyUtils::getSpriteOrPlaceholder("card_" + lowerName(element),
                                                                           Const::SPRITE_SHEET_GUI));
    if (monsterImg)
        MyUtils::changeSprite(monsterImg.get(), MyUtils::getSpriteOrPlaceholder(Monster::getSpriteByType(monsterType),
                                                                                Monster::SPRITE_SHEET));
    if (!starPanel || !starTemplate) return;
    const float w = sizeOf(starTemplate.get()).x;
    for (int k = 1; k <= power; ++k) {
        eng::GameObject* s = eng::instantiate(*starTemplate, &starPanel->transform());
        s->setName("Star" + std::to_string(k));
        // Stars stand side by side without a gap: at a width of 20, the third one is at x = 40.
        s->transform().localPosition = {w * float(k - 1), 0, 0};
        s->setActive(true);
    }
}

int Card::compare(const Card& another) const {
    const int a = int(element), b = int(another.element);
    const int diff = a - b;
    // An element beats the one numbered just above it: 1 against 2 gives -1 and wins, and 2
    // against 1 loses. The Wind and Earth cases close the ring at its ends. Every other pairing,
    // equal elements included, goes to the higher power, and equal power is a draw (0).
    if (diff == -1) return 1;
    if (diff == 1) return -1;
    if (element == Const::Element::Wind && another.element == Const::Element::Earth) return 1;
    if (element == Const::Element::Earth && another.element == Const::Element::Wind) return -1;
    return power > another.power ? 1 : power < another.power ? -1 : 0;
}

void Card::setTint(const eng::Color& c) {
    setGraphicColor(bgImg.get(), c);
    setGraphicColor(monsterImg.get(), c);
    if (starPanel)
        for (const auto& s : starPanel->children()) setGraphicColor(s.get(), c);
}

// ---------------------------------------------------------------- processor

void CardGameProcessor::onCreate() {
    screenSize = sizeOf(&gameObject());
    cardSize = sizeOf(cardTemplate.get());
    for (eng::GameObject* g : {cardTemplate.get(), infoDlg.get(), btnSubmit.get(), indicator.get(), lblDrawGame.get()})
        if (g) g->setActive(false);
}

void CardGameProcessor::visitRefs(const eng::RefVisitor& v) {
    v(cardTemplate);
    v(displayPanel);
    v(btnSubmit);
    v(indicator);
    v(lblPlayerScore);
    v(lblOppScore);
    v(lblDrawGame);
    v(infoDlg);
    v(targetChar);
    for (auto& c : playerCards) v(c);
    for (auto& c : oppCards) v(c);
    v(selectedCard);
    v(oppSelectedCard);
}

void CardGameProcessor::show(Character* aTargetChar) {
    gameObject().setActive(true);
    // The overlay is stretched over the canvas after creation: measure what it covers now.
    if (eng::Vec2 s = sizeOf(&gameObject()); s.x > 0 && s.y > 0) screenSize = s;
    // Stored before the deal, because hide() later reports to this character.
    targetChar = aTargetChar;
    reset();
}

void CardGameProcessor::reset() {
    // A fight left over from an earlier game must not go on working while the table is cleared and
    // dealt again.
    stopRoutine(fightRoutine);
    bDisableUI = false;
    bFighting = false;
    playerPts = oppPts = 0;
    MyUtils::changeText(lblPlayerScore.get(), "0");
    MyUtils::changeText(lblOppScore.get(), "0");
    remainCards.clear();
    // The pack is the numbers 0 to TOTAL_CARD_NUMBER - 1, filled anew for each game.
    for (int i = 0; i < Card::TOTAL_CARD_NUMBER; ++i) remainCards.push_back(i);
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
    playerCards.clear();
    oppCards.clear();
    selectedCard.reset();
    oppSelectedCard.reset();
    if (indicator) indicator->setActive(false);
    if (btnSubmit) btnSubmit->setActive(false);
    if (lblDrawGame) lblDrawGame->setActive(false);
    for (int i = 0; i < MAX_CARDS; ++i) {
        // The opponent is dealt first in each turn, then the player. Both draw from the same pack
        // and the drawn number is erased, so no card appears twice in a game.
        for (bool bPlayer : {false, true}) {
            const size_t k = size_t(MyUtils::randomInt(int(remainCards.size())));
            const int identity = remainCards[k];
            remainCards.erase(remainCards.begin() + std::ptrdiff_t(k));
            Card* c = makeCard(identity, i, bPlayer);
            if (c) (bPlayer ? playerCards : oppCards).push_back(c);
        }
    }
}

// Makes one card, places it 300 units beyond its slot and lets it slide in. The suffix "P" in the
// name marks the player's cards, and doSelectCard() tests for it: the player's first card is "Card
// 1P", the opponent's "Card 1".
Card* CardGameProcessor::makeCard(int identity, int handPos, bool bPlayer) {
    if (!cardTemplate || !displayPanel) return nullptr;
    eng::GameObject* g = eng::instantiate(*cardTemplate, &displayPanel->transform());
    g->setName("Card " + std::to_string(handPos + 1) + (bPlayer ? "P" : ""));
    g->setActive(true);
    Card* c = g->get<Card>();
    if (!c) return nullptr;
    c->bBelongPlayer = bPlayer;
    c->setup(identity);
    eng::Transform& t = g->transform();
    t.localScale = {1, 1, 1};
    const float x = (cardSize.x + kHandGap) * float(handPos) + kHandGap;
    // Positions count down from the top edge. On a screen 600 high with cards 100 high, the
    // opponent's row is at -10 and the player's at -(600 - 100 - 10) = -490.
    const float y = bPlayer ? -(screenSize.y - cardSize.y - kHandGap) : -kHandGap;
    t.localPosition = {0, y + (bPlayer ? -300.0f : 300.0f), 0};
    // Slots are dealt a quarter second apart: the third card starts at 0.5 s, and its sound waits
    // for the same delay.
    const double delay = handPos * 0.25;
    eng::tw::localMove(t, {x, y, 0}, 0.4).delay(delay);
    MyUtils::delayProcess(float(delay), [] { SoundManager::play("whoosh1_sound"); });
    return c;
}

Const::CardGameResult CardGameProcessor::result() const {
    // Only the points held now count, so a game closed early at 2 to 1 is already a win.
    if (playerPts > oppPts) return Const::CardGameResult::Win;
    if (playerPts == oppPts) return Const::CardGameResult::Draw;
    return Const::CardGameResult::Lose;
}

void CardGameProcessor::hide() {
    stopRoutine(fightRoutine);
    bFighting = false;
    const Const::CardGameResult r = result();
    // The overlay is switched off before the character hears the result, and the reference is
    // dropped only after the call that uses it.
    gameObject().setActive(false);
    if (Character* c = targetChar.get()) c->didFinishCardGame(r);
    targetChar.reset();
}

void CardGameProcessor::doSelectCard() {
    if (bDisableUI) return;
    eng::GameObject* obj = MyUtils::getSelectedGUI();
    MyUtils::log("##### doSelectCard: " + (obj ? obj->name() : std::string("null")));
    Card* card = obj ? obj->get<Card>() : nullptr;
    // The name alone is not enough: the card must still be in the player's hand. A played card has
    // been taken out of it and is refused like an opponent's card.
    const bool bPlayers = card && endsWithP(obj->name()) &&
                          std::find(playerCards.begin(), playerCards.end(), eng::Ref<Card>(card)) != playerCards.end();
    if (!bPlayers) {
        MyUtils::log("##### it's not player's card");
        SoundManager::playError();
        return;
    }
    selectedCard = card;
    if (indicator) {
        const eng::Vec3 p = obj->transform().localPosition;
        // Just above the card's top edge, pointing down at it.
        indicator->transform().localPosition = {p.x + 30, p.y + 70, 0};
        indicator->setActive(true);
    }
    if (btnSubmit) btnSubmit->setActive(true);
    SoundManager::playClick(5);
}

void CardGameProcessor::doClickMask() {
    // A click beside the cards takes the selection back, but not once a card was submitted;
    // clearing it then would stop the fight from starting.
    if (bDisableUI) return;
    if (indicator) indicator->setActive(false);
    if (btnSubmit) btnSubmit->setActive(false);
    selectedCard.reset();
}

void CardGameProcessor::tintHands(const eng::Color& c) {
    for (auto* hand : {&playerCards, &oppCards})
        for (auto& card : *hand)
            if (card) card->setTint(c);
}

void CardGameProcessor::doSubmit() {
    if (bDisableUI || !selectedCard) return;
    // Locks selecting, deselecting and submitting until the round is over.
    bDisableUI = true;
    // Both hands go dark first and the two played cards are lightened afterwards; the other order
    // would darken them again.
    tintHands(kDarkened);
    Card* mine = selectedCard.get();
    mine->setTint(eng::Color::white());
    // The opponent picks among its own cards only: what the player chose plays no part.
    Card* theirs = nullptr;
    if (!oppCards.empty()) theirs = oppCards[size_t(MyUtils::randomInt(int(oppCards.size())))].get();
    // Set before the cards move, because startFight() needs both references when the slide ends.
    oppSelectedCard = theirs;
    // Only the player's move is told to start the fight, so one submission starts one fight. Both
    // slides take the same time.
    moveToTable(mine, playerCards, true, true);
    if (theirs) {
        theirs->setTint(eng::Color::white());
        moveToTable(theirs, oppCards, false, false);
    }
    if (indicator) indicator->setActive(false);
    if (btnSubmit) btnSubmit->setActive(false);
}

void CardGameProcessor::moveToTable(Card* card, std::vector<eng::Ref<Card>>& hand, bool bPlayer, bool bStartsFight) {
    eng::Transform& t = card->gameObject().transform();
    const float w = cardSize.x * kTableScale;
    // The two cards stand mirrored, each three quarters of its enlarged width from its own side.
    // With cards 100 wide and a screen of 800, w is 150: the player's card goes to 112.5 and the
    // opponent's to 537.5, which leaves 112.5 on its right.
    const float x = bPlayer ? w * 0.75f : screenSize.x - w - w * 0.75f;
    // The card hangs by its top-left corner: this centres it between the two hands.
    const float y = -(screenSize.y - cardSize.y * kTableScale) * 0.5f;
    eng::tw::scale(t, kTableScale, MOVE_CARD_DURATION);
    eng::TweenHandle mv = eng::tw::localMove(t, {x, y, 0}, MOVE_CARD_DURATION);
    if (bStartsFight) mv.onComplete([this] { startFight(); });
    SoundManager::play("whoosh2_sound");
    auto it = std::find(hand.begin(), hand.end(), eng::Ref<Card>(card));
    if (it == hand.end()) return;
    // Cards to the right of the played one close the gap by one slot. This runs before the erase,
    // which would make the iterator unusable.
    for (auto right = it + 1; right != hand.end(); ++right) {
        if (!*right) continue;
        eng::Transform& rt = (*right)->gameObject().transform();
        eng::tw::localMove(rt, rt.localPosition - eng::Vec3{cardSize.x + kHandGap, 0, 0}, 0.3);
    }
    // Out of the hand, the card is no longer reached by tintHands() or by another pick, and an
    // empty hand can end the game.
    hand.erase(it);
}

void CardGameProcessor::startFight() {
    if (!selectedCard || !oppSelectedCard) {
        MyUtils::logWarning("selectedCard or opponentSelectedCard is null!");
        return;
    }
    // Far above the shake interval, so the first fixed step shakes the cards at once instead of
    // waiting.
    elapsedTime = 999;
    bFighting = true;
    stopRoutine(fightRoutine);
    fightRoutine = startRoutine(processFight());
}

void CardGameProcessor::onFixedStep() {
    // bFighting stays true until the round ends; the shaking stops earlier, when processFight()
    // clears the two selected cards.
    if (!bFighting || !selectedCard || !oppSelectedCard) return;
    elapsedTime += float(eng::Time::fixedDeltaTime());
    if (elapsedTime <= kShakeEvery) return;
    elapsedTime = 0;
    for (Card* c : {selectedCard.get(), oppSelectedCard.get()})
        eng::tw::shake(c->gameObject().transform(), 0.1, {3, 3, 0}, 10, 90, false, true);
}

void CardGameProcessor::popScore(eng::GameObject* lbl, int pts) {
    if (!lbl) return;
    MyUtils::changeText(lbl, std::to_string(pts));
    // The number jumps to double size and shrinks back, which draws the eye to the new score.
    lbl->transform().localScale = {2, 2, 1};
    eng::tw::scale(lbl->transform(), 1, 0.3);
}

void CardGameProcessor::rush(Card* winner, Card* loser, float dx, bool bPlayerWins) {
    // The target stops short of the loser's position by dx, which is negative when the attacker
    // comes from the left and positive from the right.
    const eng::Vec3 target = loser->gameObject().transform().localPosition + eng::Vec3{dx, 0, 0};
    // The callback runs after the move, so it holds a reference and tests it; the point is counted
    // even when the loser is already gone.
    eng::Ref<Card> lose = loser;
    eng::tw::localMove(winner->gameObject().transform(), target, 0.2)
        .ease(eng::Ease::InOutBounce)
        .onComplete([this, lose, bPlayerWins] {
            if (Card* l = lose.get()) {
                eng::tw::shake(l->gameObject().transform(), 0.05, {100, 100, 0}, 10, 90, false, true);
                fadeAll(l->gameObject(), 1.0);
                // Destroyed after the same second the fade takes, so the card vanishes only once
                // it is invisible.
                eng::destroy(&l->gameObject(), 1.0);
            }
            if (bPlayerWins) {
                // The score changes on impact, 0.2 s after the rush begins. processFight() waits 2
                // s before it looks at the points, so it sees the new one.
                popScore(lblPlayerScore.get(), ++playerPts);
                SoundManager::play("positive_effect_sound");
            } else {
                popScore(lblOppScore.get(), ++oppPts);
                SoundManager::play("negative_effect2_sound");
            }
        });
    SoundManager::play("whoosh2_sound");
    MyUtils::delayProcess(0.1f, [] { SoundManager::playAttack(); });
}

eng::Routine CardGameProcessor::processFight() {
    // One second of shaking before the outcome. The cards are read after the wait and checked
    // again, as they may have gone in the meantime.
    co_await eng::Wait{1.0};
    Card* mine = selectedCard.get();
    Card* theirs = oppSelectedCard.get();
    if (!mine || !theirs) co_return;
    const int diff = mine->compare(*theirs);
    MyUtils::log("[card compare] >>> card1: " + MyUtils::toText(mine->element) + ", " + std::to_string(mine->power) +
                 ", card2: " + MyUtils::toText(theirs->element) + ", " + std::to_string(theirs->power) +
                 ", diff: " + std::to_string(int(mine->element) - int(theirs->element)));
    // Enlarged card width less 30, so that the attacker overlaps the loser by 30 units: at a width
    // of 100 it stops 120 away from a card that is 150 wide.
    const float d = kTableScale * cardSize.x - 30;
    eng::Ref<Card> winner;
    // A win or a loss sends the stronger card at the other and keeps it for the clean-up below. A
    // draw fades both cards, leaves winner empty and gives no points.
    if (diff > 0) {
        rush(mine, theirs, -d, true);
        winner = mine;
    } else if (diff < 0) {
        rush(theirs, mine, d, false);
        winner = theirs;
    } else {
        for (Card* c : {mine, theirs}) {
            fadeAll(c->gameObject(), 1.0);
            eng::destroy(&c->gameObject(), 1.0);
        }
        if (lblDrawGame) {
            lblDrawGame->setActive(true);
            if (eng::Graphic* g = lblDrawGame->get<eng::Graphic>()) {
                // Starts fully transparent, as the label would otherwise flash up before the
                // fade-in.
                g->color.a = 0;
                eng::tw::fade(*g, 1, 1.0);
            }
        }
        SoundManager::play("negative_effect3_sound");
    }
    // Ends the shaking and leaves the next round without a selection; winner holds the remaining
    // card from here on.
    selectedCard.reset();
    oppSelectedCard.reset();
    co_await eng::Wait{2.0};
    if (Card* w = winner.get()) {
        fadeAll(w->gameObject(), 0.3);
        eng::destroy(&w->gameObject(), 0.3);
    }
    // The label is active only after a draw, so just that case takes the extra second for fading
    // it out.
    if (lblDrawGame && lblDrawGame->activeSelf()) {
        if (eng::Graphic* g = lblDrawGame->get<eng::Graphic>()) eng::tw::fade(*g, 0, 1.0);
        co_await eng::Wait{1.0};
        lblDrawGame->setActive(false);
    }
    tintHands(eng::Color::white());
    // Another round needs both sides below WIN_POINTS and a card left for the player. At
    // WIN_POINTS, or with an empty hand, the game closes and reports the score as it stands.
    if (playerPts < WIN_POINTS && oppPts < WIN_POINTS && !playerCards.empty()) {
        bDisableUI = false;
        bFighting = false;
        co_return;
    }
    hide();
}
