#pragma once
// EventPanel: the HUD list of the timed world events of the saved state, one row per event with its
// message and its count-down. The scene that loads the panel sets `scene`; the scene's one-second
// tick counts the rows down, and a count-down that has run out makes the scene settle its events.
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "game/progression/GameEvent.hpp"

class BaseScene;

class EventPanel : public eng::ComponentT<EventPanel> {
public:
    // Set by the scene.
    eng::Ref<BaseScene> scene;
    // Parts of the template: the rows' parent and the (hidden) row every row is copied from, with
    // its children "Text" and "Remain Time Panel/Text".
    eng::Ref<eng::GameObject> displayPanel;
    eng::Ref<eng::GameObject> templateBlock;

    // The saved events shown, and for each its row and its count-down text.
    std::vector<GameEventPtr> events;
    std::vector<eng::Ref<eng::GameObject>> blockList;
    std::vector<eng::Ref<eng::GameObject>> remainTimeList;

    void onStart() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Rebuilds the rows from the saved event list, in its order.
    void updateDisplay();
    // Once a second: each event with time left loses a second; when one had already run out, the
    // scene settles the events at once (BaseScene::checkEventsRoutine(0)). The count-downs are
    // rewritten either way.
    void tick();
    void updateRemainTime();

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};
