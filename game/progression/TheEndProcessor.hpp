#pragma once
// TheEndProcessor: the epilogue of the world's end in the maze that hosts the choice. Shown with the
// end chosen, it types the lines of that end's chapter over its own music, one line per tap (a tap
// never cuts a line short, nor lands while the text is scrolled), then hides, brings the earlier
// music back and calls back. Its object starts inactive, so that its first start comes with the
// first showing: that start changes the world once by the saved end (Peace: every town at its top
// value with everything unlocked; Madness: the team one level up, its experience that level's) and
// writes the game at once, so that quitting before the next save keeps the change. The player stands
// still while it shows: its taps are not the player's.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"
#include "game/core/Const.hpp"

class BaseScene;
class Player;
class TextTyper;

class TheEndProcessor : public eng::ComponentT<TheEndProcessor> {
public:
    using OnFinishDelegate = std::function<void()>;
    // Taps are ignored for this long after the epilogue opens.
    static constexpr float OPENING_DELAY = 0.1f;
    // What every town gains at the peaceful end (its value stops at the top).
    static constexpr int PEACE_CITY_VALUE_GAIN = 150000;

    eng::Callback<void()> onFinishCB;
    // The current scene, taken on creation.
    eng::Ref<BaseScene> scene;
    // Parts of the scene: the typer of the epilogue's text and the text panel holding it at
    // "Scrollable Panel/Viewport/Text".
    eng::Ref<TextTyper> tt1;
    eng::Ref<eng::GameObject> dispPanel;
    // The epilogue's music.
    std::string bgmName;
    std::vector<std::string> msgKeyList;
    // The next line.
    int currIndex = 0;
    bool bBeginning = false;
    bool bSpeaking = false;
    bool bScrolling = false;
    // The next release of the primary button is not a tap.
    bool bSkipOnce = false;
    float lastScrollingValue = 0;
    eng::RoutineHandle delayHandler;
    // The music that played before the epilogue.
    std::string orgBgmName;
    Const::WorldEndCond cond = Const::WorldEndCond::Unknown;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Plays the epilogue of aCond (the maze scene has stored the choice), then calls back.
    void show(Const::WorldEndCond aCond, OnFinishDelegate callback);
    // Shows the processor with its text panel hidden and reads the end's lines afresh.
    void reset();

    // Every frame while showing: the primary button's release (unless skipped once), Return or
    // keypad Enter tap.
    virtual void detectKeyCode();
    void onInteract();
    // The text's scroll position (normalised) changed.
    void onScrolling(eng::Vec2 val);

    // The world change of the saved end; once per component.
    void processChange();

    bool isShowing() const { return gameObject().activeSelf(); }

private:
    void processNext();
    void didEnd();
    void holdPlayer(bool bHold);
    eng::Routine endBeginning();
    eng::RoutineHandle beginningRoutine_;
    bool bChanged_ = false;
    // The player this epilogue stopped, set going again at its end.
    eng::Ref<Player> heldPlayer_;
};
