// The card duel: the element cycle and powers decide a round, a deal gives ten distinct cards, a
// game ends at 3 points or with the player's hand, the opponent's pick does not look at the
// player's card, and taps that are not on the player's card are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/SoundManager.hpp"
#include "game/screens/CardGameProcessor.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/scene/PopupTestSupport.hpp"

namespace {

using E = Const::Element;

// Gives the card number for an element and a power, the reverse of what Card::setup() reads from
// it. Powers start at 1, hence the subtraction: Earth with power 4 is 0 + 4 - 1 = 3.
int identity(E e, int power) { return int(e) * Card::CARD_NUMBER_PER_ELEMENT + power - 1; }

// Runs the card game on a bare popup scene. Tests start a game with show(), wait two seconds for
// the deal, and then act through the same calls as the buttons. The sounds heard are gathered in
// one list for the whole test unless a test clears it.
struct CardDuel : ::testing::Test, PopupSceneFixture {
    CardGameProcessor* cg = nullptr;
    std::vector<std::string> sounds;

    void SetUp() override {
        const eng::GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey("CardGameProcessor"));
        ASSERT_NE(proto, nullptr);
        eng::GameObject* g = eng::instantiate(*proto, &canvas->transform());
        cg = g->get<CardGameProcessor>();
        ASSERT_NE(cg, nullptr);
        // The table starts hidden, and show() in each test brings it up.
        g->setActive(false);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    // The listener holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { SoundManager::setListener({}); }

    int heard(const std::string& name) const { return int(std::count(sounds.begin(), sounds.end(), name)); }

    // Taps a card (it becomes the selected UI object) and submits it, then lets the round play out.
    void play(Card* card, double seconds = 6) {
        // The game learns which card was tapped from the selected UI object and not from an
        // argument, so the selection has to be set before doSelectCard(). The submit then needs
        // the choice made there.
        eng::UiEvents::setSelected(&card->gameObject());
        cg->doSelectCard();
        cg->doSubmit();
        app.advance(seconds);
    }
    // Gives the hands these cards (the fields a round reads), in hand order.
    static void rig(std::vector<eng::Ref<Card>>& hand, const std::vector<std::pair<E, int>>& cards) {
        // Stops at the shorter of the two lists, so cards without an entry keep what they were
        // dealt. Index, stars and picture are not changed, so a rigged card may look different
        // from how it plays.
        for (size_t i = 0; i < hand.size() && i < cards.size(); ++i) {
            hand[i]->element = cards[i].first;
            hand[i]->power = cards[i].second;
        }
    }
};

TEST_F(CardDuel, TheElementCycleDecidesFirstAndThePowerOtherwise) {
    struct Case {
        E a;
        int pa;
        E b;
        int pb;
        int want;
    };
    // Each element beats the next in the ring Earth, Water, Fire, Wind and back to Earth, whatever
    // the powers: Earth 1 wins against Water 5. Pairs that are not neighbours, such as Earth and
    // Fire, and equal elements are settled by power, and equal powers give 0.
    const std::vector<Case> cases = {
        {E::Earth, 1, E::Water, 5, 1}, {E::Water, 1, E::Fire, 5, 1},  {E::Fire, 1, E::Wind, 5, 1},
        {E::Wind, 1, E::Earth, 5, 1},  {E::Water, 5, E::Earth, 1, -1}, {E::Earth, 5, E::Wind, 1, -1},
        {E::Earth, 3, E::Fire, 3, 0},  {E::Water, 2, E::Wind, 4, -1},  {E::Wind, 4, E::Water, 2, 1},
        {E::Fire, 2, E::Fire, 4, -1},  {E::Fire, 5, E::Fire, 4, 1},    {E::Earth, 5, E::Fire, 4, 1},
    };
    eng::GameObject* host = eng::create("Cards", &canvas->transform(), true);
    Card& a = eng::create("A", &host->transform(), true)->add<Card>();
    Card& b = eng::create("B", &host->transform(), true)->add<Card>();
    for (const Case& c : cases) {
        SCOPED_TRACE(MyUtils::toText(c.a) + " " + std::to_string(c.pa) + " vs " + MyUtils::toText(c.b) + " " +
                     std::to_string(c.pb));
        a.setup(identity(c.a, c.pa));
        b.setup(identity(c.b, c.pb));
        EXPECT_EQ(a.element, c.a);
        EXPECT_EQ(a.power, c.pa);
        EXPECT_EQ(a.compare(b), c.want);
        // The comparison must be symmetric, or the result would depend on which side asks. A draw
        // stays 0 either way.
        EXPECT_EQ(b.compare(a), -c.want) << "the other way round";
    }
    // The decks: identity 3 is Earth's power 4, identity 12 Fire's power 3.
    a.setup(3);
    EXPECT_EQ(a.monsterType, MonsterType::Brozen_Dragon);
    a.setup(12);
    EXPECT_EQ(a.monsterType, MonsterType::Balor);
}

TEST_F(CardDuel, ADealGivesTenDistinctCardsNamedByHandWithTheirStars) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each of the three deals repeatable, so a failure can be replayed from
        // the seed in the trace.
        eng::Random::seed(seed);
        // From the second seed on, this is called on a table that already has a deal, so it also
        // checks that the old hands are replaced and not added to.
        cg->show(nullptr);
        app.advance(2);
        ASSERT_EQ(cg->playerCards.size(), 5u);
        ASSERT_EQ(cg->oppCards.size(), 5u);
        // Four elements with five powers make 20 cards, and the two hands take ten of them.
        EXPECT_EQ(cg->remainCards.size(), 10u);
        std::set<int> ids;
        for (size_t i = 0; i < 5; ++i) {
            Card* p = cg->playerCards[i].get();
            Card* o = cg->oppCards[i].get();
            EXPECT_EQ(p->gameObject().name(), "Card " + std::to_string(i + 1) + "P");
            EXPECT_EQ(o->gameObject().name(), "Card " + std::to_string(i + 1));
            EXPECT_TRUE(p->bBelongPlayer);
            EXPECT_FALSE(o->bBelongPlayer);
            for (Card* c : {p, o}) {
                ids.insert(c->index);
                int stars = 0;
                for (const auto& s : c->starPanel->children())
                    if (s->activeSelf()) ++stars;
                EXPECT_EQ(stars, c->power);
                const eng::Image* face = c->bgImg->get<eng::Image>();
                ASSERT_TRUE(face && face->sprite);
            }
            // Both rows have arrived: the opponent's along the top, the player's along the bottom.
            EXPECT_NEAR(o->gameObject().transform().localPosition.y, -10, 0.01);
            EXPECT_NEAR(p->gameObject().transform().localPosition.x, (cg->cardSize.x + 10) * float(i) + 10, 0.01);
            // Positions count from the top left with y falling downwards. The player's row
            // therefore ends 10 above the lower edge: the screen height less the card height less
            // 10, taken as negative.
            EXPECT_NEAR(p->gameObject().transform().localPosition.y, -(cg->screenSize.y - cg->cardSize.y - 10), 0.01);
        }
        EXPECT_EQ(ids.size(), 10u);
        // Together with the ten distinct numbers above, this shows that no dealt card is left in
        // the pile.
        for (int r : cg->remainCards) EXPECT_EQ(ids.count(r), 0u);
    }
    // One sound per dealt card: three deals of ten cards.
    EXPECT_EQ(heard("whoosh1_sound"), 30);
}

TEST_F(CardDuel, AGameEndsAtThreePointsOrAfterTheLastCardWithTheHigherScore) {
    // The opponent holds five copies of this card, so its random pick makes no difference and the
    // player's card alone decides the round. Earth beats it, Fire loses to it, and Wind or Water
    // with power 3 draws.
    const std::pair<E, int> water3{E::Water, 3};
    struct Case {
        const char* name;
        std::vector<std::pair<E, int>> mine;  // played in this order, first card first
        int rounds;                           // rounds until the game ends
        int player, opp;
        Const::CardGameResult result;
    };
    // In the last case Earth, Fire, Earth, Wind 3 and Water 3 give a win, a loss, a win and two
    // draws, so 2 to 1 wins without anyone reaching 3 points. In the first two cases the third
    // point ends the game with two cards still in hand.
    const std::vector<Case> cases = {
        {"three wins with two cards left", {{E::Earth, 1}, {E::Earth, 2}, {E::Earth, 4}}, 3, 3, 0,
         Const::CardGameResult::Win},
        {"three losses", {{E::Fire, 5}, {E::Fire, 4}, {E::Fire, 1}}, 3, 0, 3, Const::CardGameResult::Lose},
        {"2 to 2 after five", {{E::Earth, 1}, {E::Fire, 1}, {E::Earth, 2}, {E::Fire, 2}, {E::Wind, 3}}, 5, 2, 2,
         Const::CardGameResult::Draw},
        {"1 to 1 after five", {{E::Earth, 1}, {E::Fire, 1}, {E::Wind, 3}, {E::Water, 3}, {E::Wind, 3}}, 5, 1, 1,
         Const::CardGameResult::Draw},
        {"2 to 1 after five", {{E::Earth, 1}, {E::Fire, 1}, {E::Earth, 2}, {E::Wind, 3}, {E::Water, 3}}, 5, 2, 1,
         Const::CardGameResult::Win},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cg->show(nullptr);
        app.advance(2);
        rig(cg->playerCards, c.mine);
        rig(cg->oppCards, {water3, water3, water3, water3, water3});
        for (int r = 0; r < c.rounds; ++r) {
            // Checked before each round, so a game that ends too early fails here, before a card
            // is taken from a hand that may be empty.
            ASSERT_TRUE(cg->isShowing()) << "ended before round " << r + 1;
            // The input must be free again by now, which shows that the previous round has
            // finished within the time play() gives it.
            ASSERT_FALSE(cg->bDisableUI);
            // A played card leaves the hand, so the front card is always the next one in the
            // listed order.
            play(cg->playerCards.front().get());
        }
        EXPECT_FALSE(cg->isShowing());
        EXPECT_EQ(cg->playerPts, c.player);
        EXPECT_EQ(cg->oppPts, c.opp);
        EXPECT_EQ(cg->result(), c.result);
        EXPECT_EQ(int(cg->playerCards.size()), 5 - c.rounds);
    }
    EXPECT_GT(heard("positive_effect_sound"), 0);
    EXPECT_GT(heard("negative_effect2_sound"), 0);
    EXPECT_GT(heard("negative_effect3_sound"), 0);
}

TEST_F(CardDuel, TheOpponentsPickDoesNotDependOnThePlayersCard) {
    std::vector<int> picks;
    for (size_t mine : {0u, 2u, 4u}) {
        // The same seed before each game gives the same deal and the same random numbers
        // afterwards. The player's choice is then the one thing that differs, and a different pick
        // could come from nothing else.
        eng::Random::seed(7);
        cg->show(nullptr);
        app.advance(2);
        eng::UiEvents::setSelected(&cg->playerCards[mine]->gameObject());
        cg->doSelectCard();
        cg->doSubmit();
        // No time passes between the submit and this check: the opponent's card is chosen, and
        // both cards leave their hands, within the call itself.
        ASSERT_TRUE(cg->oppSelectedCard);
        picks.push_back(cg->oppSelectedCard->index);
        EXPECT_EQ(cg->oppCards.size(), 4u) << "it left the opponent's hand";
        EXPECT_EQ(cg->playerCards.size(), 4u);
        // Lets the round play out before the next game is shown on the same table.
        app.advance(5);
    }
    EXPECT_EQ(picks[0], picks[1]);
    EXPECT_EQ(picks[0], picks[2]);
}

TEST_F(CardDuel, TapsOffThePlayersCardsAreRefusedAndASubmitNeedsAChoice) {
    cg->show(nullptr);
    app.advance(2);
    struct Case {
        const char* name;
        eng::GameObject* tapped;
    };
    const std::vector<Case> cases = {{"an opponent's card", &cg->oppCards[0]->gameObject()},
                                     {"the table", &cg->gameObject()},
                                     {"nothing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the comparison below demands exactly one error sound from
        // this tap.
        sounds.clear();
        eng::UiEvents::setSelected(c.tapped);
        cg->doSelectCard();
        EXPECT_EQ(sounds, std::vector<std::string>{"error_sound"});
        EXPECT_FALSE(cg->selectedCard);
        EXPECT_FALSE(cg->btnSubmit->activeSelf());
        EXPECT_TRUE(app.log().contains("##### it's not player's card"));
    }
    cg->doSubmit();
    EXPECT_FALSE(cg->bDisableUI) << "no choice: nothing plays";
    EXPECT_EQ(cg->playerCards.size(), 5u);

    // A choice shows the marker and the submit button; a tap on the table drops it again.
    eng::UiEvents::setSelected(&cg->playerCards[1]->gameObject());
    cg->doSelectCard();
    EXPECT_EQ(cg->selectedCard.get(), cg->playerCards[1].get());
    EXPECT_TRUE(cg->indicator->activeSelf());
    EXPECT_TRUE(cg->btnSubmit->activeSelf());
    cg->doClickMask();
    EXPECT_FALSE(cg->selectedCard);
    EXPECT_FALSE(cg->indicator->activeSelf());
    // The choice was dropped by the tap on the table, so this submit must do nothing, just as the
    // one made before any choice.
    cg->doSubmit();
    EXPECT_FALSE(cg->bDisableUI);

    // While a round plays, choosing and submitting are ignored.
    eng::UiEvents::setSelected(&cg->playerCards[0]->gameObject());
    cg->doSelectCard();
    cg->doSubmit();
    ASSERT_TRUE(cg->bDisableUI);
    Card* played = cg->selectedCard.get();
    // The played card has left the hand, so the front is now a different card. Tapping it is a
    // real attempt to change the choice in the middle of the round.
    eng::UiEvents::setSelected(&cg->playerCards[0]->gameObject());
    cg->doSelectCard();
    cg->doSubmit();
    EXPECT_EQ(cg->selectedCard.get(), played) << "no other card taken while the round plays";
    EXPECT_EQ(cg->playerCards.size(), 4u);
    EXPECT_EQ(cg->oppCards.size(), 4u);
    app.advance(6);
    // After the round both cards are forgotten: a fight cannot start.
    cg->startFight();
    EXPECT_TRUE(app.log().contains("selectedCard or opponentSelectedCard is null!"));
}

TEST_F(CardDuel, TheTableCardsShakeOnTheFixedStepWhileTheRoundIsFought) {
    cg->show(nullptr);
    app.advance(2);
    eng::UiEvents::setSelected(&cg->playerCards[0]->gameObject());
    cg->doSelectCard();
    cg->doSubmit();
    app.advance(0.55);  // the card has arrived: the fight has begun
    ASSERT_TRUE(cg->bFighting);
    ASSERT_TRUE(cg->selectedCard && cg->oppSelectedCard);
    eng::Transform& mine = cg->selectedCard->gameObject().transform();
    // Counts the frames in which the card has a running tween. With 0.1 s of shaking in every 0.12
    // s most frames should see one, and the limit of 10 out of 20 leaves room for the gaps.
    int shaking = 0;
    for (int i = 0; i < 20; ++i) {
        app.step();
        if (eng::tw::countActive(mine) > 0) ++shaking;
    }
    EXPECT_GT(shaking, 10) << "a shake every 0.12 s, each 0.1 s long";
    // The timer starts again at each shake, so it can pass 0.12 s by no more than about one fixed
    // step. A larger value would mean that shakes are being missed.
    EXPECT_LE(cg->elapsedTime, 0.12f + 0.021f);
}

}  // namespace
