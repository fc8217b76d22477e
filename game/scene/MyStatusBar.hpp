#pragma once
// MyStatusBar: the bar along the top of a game scene. It shows the player's face, money and gems,
// carries the menu buttons that open the scene's shared dialogs and marks two of them when there
// is something new. Gains and losses get visible feedback: coloured numbers rising beside the
// counter or button, and small icons flying from a point of the screen into the bar. It only
// displays: callers change the saved state and then ask the bar to show the change.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"
#include "game/util/MyUtils.hpp"

class MyScene;
class MyButton;
namespace eng {
struct Sprite;
class Image;
}  // namespace eng

class MyStatusBar : public eng::ComponentT<MyStatusBar> {
public:
    static constexpr float FLYING_ANIMATION_DURATION = 1.5f;
    static constexpr float DEFAULT_OFFSET = 100.0f;
    static constexpr const char* INTRO_PREF_KEY = "MyStatusBar_Intro";

    // Parts of the template.
    eng::Ref<eng::GameObject> bg;
    eng::Ref<eng::Image> avatarImg;
    eng::Ref<eng::GameObject> moneyPanel, gemPanel, iconMoney, iconGem, lblMoney, lblGem;
    eng::Ref<MyButton> btnPlayerInfo, btnCompanion, btnMaterial, btnItems, btnJournal, btnHandbook, btnIntro;
    eng::Ref<eng::GameObject> tutorialPanelMobile, tutorialPanelTablet;
    bool bShowTutorial = true;

    // Run time.
    eng::Ref<MyScene> scene;
    int money = -999999;
    int gem = -999999;
    float tutorialRemain = 0;

    void onStart() override;
    void onFixedStep() override;
    void visitRefs(const eng::RefVisitor& v) override;

    void updateDisplay(bool bAnimate);
    void updateAllButtons(bool bVisible);

    // Number pop-ups: nothing for 0, "+N" in the kind's colour, a loss in red.
    void showPopupedMoney(int val);
    void showPopupedGem(int val);
    void showPopupedMaterial(int val, bool bRandomPos);
    void showPopupedGoods(int val);
    void showPopupedItems(int val);
    void showPopupedText(const std::string& text, eng::Vec2 pos, eng::Color color);

    // Flying icons from beginPos (screen pixels; the screen centre when not given). The report (the
    // pop-up, the refresh, "pickup_sound", then callback) comes FLYING_ANIMATION_DURATION after the
    // call whatever the icons do.
    void playFlyingMoneyAnimation(int value, float offset, MyUtils::MyCallback callback);
    void playFlyingMoneyAnimation(eng::Vec2 beginPos, int value, float offset, MyUtils::MyCallback callback);
    void playFlyingGemAnimation(int value, float offset, MyUtils::MyCallback callback, bool bShrinkNumber);
    void playFlyingGemAnimation(eng::Vec2 beginPos, int value, float offset, MyUtils::MyCallback callback,
                                bool bShrinkNumber);
    void playFlyingMaterialAnimation(ItemMaterialType type, int value, float offset, MyUtils::MyCallback callback,
                                     bool bShrinkNumber);
    void playFlyingMaterialAnimation(ItemMaterialType type, eng::Vec2 beginPos, int value, float offset,
                                     MyUtils::MyCallback callback, bool bShrinkNumber);
    void playFlyingGoodsAnimation(GoodsType type, int value, float offset, MyUtils::MyCallback callback);
    void playFlyingGoodsAnimation(GoodsType type, eng::Vec2 beginPos, int value, float offset,
                                  MyUtils::MyCallback callback);
    void playFlyingItemAnimation(const std::vector<ItemType>& itemTypeList, float offset, MyUtils::MyCallback callback,
                                 bool bShrinkNumber);
    void playFlyingItemAnimation(eng::Vec2 beginPos, const std::vector<ItemType>& itemTypeList, float offset,
                                 MyUtils::MyCallback callback, bool bShrinkNumber);

    // One icon's flight: wait, appear scattered around beginPos, grow or shrink for 1 s, hold
    // 0.5 s, fly for 1 s to target and go.
    struct Flight {
        const eng::Sprite* sprite = nullptr;
        std::string sound;
        float startScale = 1, endScale = 1;
        eng::Vec2 target;
    };
    eng::Routine processFlyingAnimation(float delay, eng::Vec2 beginPos, float offset, Flight flight);

    // Attention symbols (a button's child "Attention Symbol").
    void showAttentionSymbolOnButton(MyButton* btn);
    void hideAttentionSymbolOnButton(MyButton* btn);
    void showJournalButtonAttention();
    void hideJournalButtonAttention();
    void showHandbookButtonAttention();
    void hideHandbookButtonAttention();

    // Button handlers (bound by name in the template).
    void doShowPlayerInfo();
    void doShowCompanion();
    void doShowMaterial();
    void doShowItems();
    void doShowJournal();
    void doShowHandbook();
    // The gem counter's button: gems for money.
    void doShowGemExchange();
    void doShowIntroTutorial();
    // The panel's close button: closes it once its closable delay has passed.
    void doCloseTutorialPanel() { hideTutorialPanel(false); }

    // The introduction panel: the tablet form on the 4:3 layout. It does not pause the scene.
    eng::GameObject* getTargetTutorialPanel() const;
    virtual bool showTutorialPanel(float duration);
    virtual void hideTutorialPanel() { hideTutorialPanel(false); }
    virtual void hideTutorialPanel(bool bForce);

    ENG_MESSAGES(MyStatusBar, eng::Component, ENG_MSG(doShowPlayerInfo), ENG_MSG(doShowCompanion),
                 ENG_MSG(doShowMaterial), ENG_MSG(doShowItems), ENG_MSG(doShowJournal), ENG_MSG(doShowHandbook),
                 ENG_MSG(doShowIntroTutorial), ENG_MSG(doCloseTutorialPanel), ENG_MSG(doShowGemExchange))

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    void startFlights(int count, eng::Vec2 beginPos, float offset, const std::function<Flight(int)>& flightOf);
    void report(std::function<void()> popup, MyUtils::MyCallback callback);
    eng::Vec2 popupAnchor(const eng::GameObject* anchor, eng::Vec2 offset) const;
};
