#pragma once
// The card duel against a townsperson: twenty cards, five per element with powers 1 to 5, five
// dealt to each side. Each round both sides put one card on the table; the element cycle decides
// (Earth beats Water, Water beats Fire, Fire beats Wind, Wind beats Earth), otherwise the higher
// power, and equal power is a draw. The first side to 3 points wins, or the higher score when the
// player's hand runs out; the result goes back to the character, whose feeling it moves. Nothing is
// paid or saved here.
//
// States: choosing (input allowed), playing a round (bDisableUI; bFighting from the arrival of the
// player's card until the next round), ended (the overlay inactive).
#include <array>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "game/core/Const.hpp"
#include "game/model/ModelTypes.hpp"

class Character;

// One card, on a copy of the processor's card template.
class Card : public eng::ComponentT<Card> {
public:
    static constexpr int CARD_NUMBER_PER_ELEMENT = 5;
    static constexpr int TOTAL_CARD_NUMBER = 20;
    // Indexed by power - 1.
    static constexpr std::array<MonsterType, 5> CARD_EARTH_ARRAY = {
        MonsterType::Goblin, MonsterType::Gorgon, MonsterType::Ogre, MonsterType::Brozen_Dragon,
        MonsterType::Earth_Elemental};
    static constexpr std::array<MonsterType, 5> CARD_WATER_ARRAY = {
        MonsterType::Corrosive_Ooze, MonsterType::Locathah, MonsterType::Troglodyte, MonsterType::Kraken,
        MonsterType::Water_Elemental};
    static constexpr std::array<MonsterType, 5> CARD_FIRE_ARRAY = {
        MonsterType::Magmin, MonsterType::Hell_Hound, MonsterType::Balor, MonsterType::Red_Dragon,
        MonsterType::Fire_Elemental};
    static constexpr std::array<MonsterType, 5> CARD_WIND_ARRAY = {
        MonsterType::Couatl, MonsterType::Griffin, MonsterType::Roc, MonsterType::Gold_Dragon,
        MonsterType::Air_Elemental};

    // Parts of the template.
    eng::Ref<eng::GameObject> bgImg;
    eng::Ref<eng::GameObject> monsterImg;
    eng::Ref<eng::GameObject> starPanel;
    eng::Ref<eng::GameObject> starTemplate;

    int index = 0;
    Const::Element element = Const::Element::Earth;
    MonsterType monsterType = MonsterType::Goblin;
    int power = 1;
    bool bBelongPlayer = false;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Takes identity i (0..19): element, power, face, picture and power stars.
    void setup(int aIndex);
    // 1 when this card beats another, -1 when it loses, 0 for a draw.
    int compare(const Card& another) const;
    // Face, picture and stars tinted (grey while another card is in play, white otherwise).
    void setTint(const eng::Color& c);

    static Const::Element elementOf(int index) { return Const::Element(index / CARD_NUMBER_PER_ELEMENT); }
    static int powerOf(int index) { return index % CARD_NUMBER_PER_ELEMENT + 1; }
    static MonsterType monsterTypeOf(int index);
};

class CardGameProcessor : public eng::ComponentT<CardGameProcessor> {
public:
    static constexpr int MAX_CARDS = 5;
    static constexpr float MOVE_CARD_DURATION = 0.5f;
    static constexpr int WIN_POINTS = 3;

    // Parts of the template.
    eng::Ref<eng::GameObject> cardTemplate;
    eng::Ref<eng::GameObject> displayPanel;
    eng::Ref<eng::GameObject> btnSubmit;
    eng::Ref<eng::GameObject> indicator;
    eng::Ref<eng::GameObject> lblPlayerScore;
    eng::Ref<eng::GameObject> lblOppScore;
    eng::Ref<eng::GameObject> lblDrawGame;
    eng::Ref<eng::GameObject> infoDlg;

    eng::Vec2 screenSize;
    eng::Vec2 cardSize;
    eng::Ref<Character> targetChar;
    std::vector<int> remainCards;
    std::vector<eng::Ref<Card>> playerCards, oppCards;
    eng::Ref<Card> selectedCard, oppSelectedCard;
    int playerPts = 0, oppPts = 0;
    float elapsedTime = 0;
    bool bDisableUI = false;
    bool bFighting = false;

    void onCreate() override;
    void onFixedStep() override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool isShowing() const { return gameObject().activeSelf(); }
    // Activates the overlay against aTargetChar and deals a fresh game.
    void show(Character* aTargetChar);
    // Ends the game: the opponent, when it still exists, hears the result; the overlay hides.
    void hide();
    Const::CardGameResult result() const;

    // Bound by the template.
    void doSelectCard();
    void doSubmit();
    void doClickMask();
    void doShowCardInfo() {}
    void hideInfo() {}

    // Deals a fresh game.
    void reset();
    void startFight();

    ENG_MESSAGES(CardGameProcessor, eng::Component, ENG_MSG(doSelectCard), ENG_MSG(doSubmit), ENG_MSG(doClickMask),
                 ENG_MSG(doShowCardInfo), ENG_MSG(hideInfo))

private:
    Card* makeCard(int identity, int handPos, bool bPlayer);
    // The card to its table spot, the rest of its hand closing up; then it leaves the hand.
    void moveToTable(Card* card, std::vector<eng::Ref<Card>>& hand, bool bPlayer, bool bStartsFight);
    void tintHands(const eng::Color& c);
    eng::Routine processFight();
    // The winner rushes at the loser, which shakes, fades and goes; its side scores.
    void rush(Card* winner, Card* loser, float dx, bool bPlayerWins);
    void popScore(eng::GameObject* lbl, int pts);
    eng::RoutineHandle fightRoutine;
};
