#pragma once
// GainMonsterProcessor: the full-screen presentation of newly gained monsters. It works through the
// hand-over queue of gained monsters itself (not a copy), one monster at a time: the picture, then
// after a moment the name and the star rating, one star after another. A click moves on, but only
// once the stars have all come (3.5 s after each monster); after the last one the overlay hides and
// calls its finish callback. Nothing here changes the saved state.
#include <functional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/model/ModelTypes.hpp"

class GainMonsterProcessor : public eng::ComponentT<GainMonsterProcessor> {
public:
    using OnFinishDelegate = std::function<void()>;
    static constexpr float SHOW_INFO_DELAY = 1.5f;
    // How long after a monster is shown a click is first accepted.
    static constexpr float LEAVABLE_DELAY = 3.5f;
    static constexpr float STAR_INTERVAL = 0.4f;

    // Called when the overlay closes; kept for the next run.
    eng::Callback<void()> onFinishCB;
    // Parts of the template.
    eng::Ref<eng::GameObject> bg;          // with a MyScaleChanger and a MyRotater
    eng::Ref<eng::GameObject> monsterImg;  // with a MyScaleChanger
    eng::Ref<eng::GameObject> messageObj;  // with a child "Text"
    eng::Ref<eng::GameObject> scorePanel;
    eng::Ref<eng::GameObject> iconStarTemplate;

    bool bLeavable = false;
    // The queue being presented: the hand-over state's own list.
    std::vector<MonsterPtr>* remainList = nullptr;
    MonsterPtr monster;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Presents the first gained monster; nothing at all when none is waiting.
    void show();
    // The click area: the next monster, or the end after the last; ignored until leavable.
    void onClick();
    void hide();
    void showStars(int number);
    void hideStars();
    bool isShowing() const { return gameObject().activeSelf(); }

    ENG_MESSAGES(GainMonsterProcessor, eng::Component, ENG_MSG(onClick))

private:
    bool processNext();
    void present(const MonsterPtr& m);
    eng::Routine showInfo(MonsterPtr m);
    eng::Routine processShowStarAnim(int number, float interval);
    eng::Routine becomeLeavable();
    eng::RoutineHandle infoRoutine, starRoutine, leavableRoutine;
};
