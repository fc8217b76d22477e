#pragma once
// CreditScene: the credits text rolls upwards inside its frame over the scene's music. The first
// full roll makes the scene leavable (the hint fades in and the viewing is remembered); once the
// credits have been seen the scene is leavable from the start. Leaving goes back to the title when
// the main menu opened the credits, else to the scene recorded before them, else home.
//
// States: waiting (beginDelay), rolling, leavable. The roll starts again from below 200 units past
// the text's end, endlessly, until the player leaves; leaving happens once.
#include "game/scene/BaseScene.hpp"

namespace eng {
class Text;
}

class CreditScene : public eng::ComponentT<CreditScene, BaseScene> {
public:
    static constexpr float BEGIN_DELAY_IOS = 1.0f;
    static constexpr float BEGIN_DELAY_ANDROID = 2.0f;
    // The text's height plus this is the content's height.
    static constexpr float BOTTOM_PADDING = 150;
    // How far past the content's height the roll must go before the scene becomes leavable, and
    // before it starts again from below.
    static constexpr float FINISH_DISTANCE = 30;
    static constexpr float RESTART_DISTANCE = 200;
    static constexpr float RESET_POSITION_DELAY = 0.03f;
    static constexpr float PROCEED_FADE_DURATION = 1;
    static constexpr float PROCEED_OPACITY = 0.8f;
    static constexpr float SPEED_STEP = 10;

    // The live credits scene, or none.
    static CreditScene* Instance();

    // Scene data.
    eng::Ref<eng::GameObject> creditDlg;     // the frame holding the rolling text
    eng::Ref<eng::GameObject> displayPanel;  // the rolling content, inside the visible area
    eng::Ref<eng::Text> lblCredit;
    eng::Ref<eng::GameObject> lblProceed;    // the hint that the scene may be left
    float beginDelay = 0;                    // seconds before the roll starts
    float speed = 50;                        // units per second

    // Run-time state.
    float totalHeight = 0;
    float elapsedTime = 0;
    bool bLeavable = false;

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void onFixedStep() override;
    bool wantsFixedSteps() const override { return true; }
    void detectKeyCode() override;
    void visitRefs(const eng::RefVisitor& v) override;

    using BaseScene::reset;
    // Starts the roll over: leavable at once when bShowProceedMsg.
    void reset(bool bShowProceedMsg);
    // Fills an empty or blank credits label from "Data/credit", line breaks kept.
    void loadText();
    // Puts the content just below the visible area.
    void resetDisplayPanelPos();
    void doClose();
    void leave();

    ENG_MESSAGES(CreditScene, BaseScene, ENG_MSG(doClose))

private:
    void didFinishAll();
    float contentY() const;
    void setContentY(float y);
};
