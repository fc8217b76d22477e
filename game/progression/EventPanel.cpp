/*
 * Shows the saved events as stacked rows and counts them down. Events, rows and count-down texts
 * are parallel lists matched by index, filled together by updateDisplay(). Each tick() changes the
 * remaining seconds in the events, and updateRemainTime() then writes them into the texts.
 */
#include "game/progression/EventPanel.hpp"

#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtils.hpp"

void EventPanel::log(std::string_view text) { MyUtils::log(text); }
void EventPanel::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void EventPanel::logError(std::string_view text) { MyUtils::logError(text); }

void EventPanel::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    v(displayPanel);
    v(templateBlock);
    for (auto& r : blockList) v(r);
    for (auto& r : remainTimeList) v(r);
}

void EventPanel::onStart() {
    if (templateBlock) templateBlock->setActive(false);
}

void EventPanel::updateDisplay() {
    if (displayPanel) MyUtils::removeAllChildren(displayPanel.get());
    blockList.clear();
    remainTimeList.clear();
    events.clear();
    if (GameData::Instance) events = GameData::Instance->getEvents();
    // The events are fetched before this exit, so tick() still counts them down and calls the
    // scene when there are no rows to show.
    if (!displayPanel || !templateBlock) {
        if (!events.empty()) logWarning("the event panel has no rows to show the events in!");
        return;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        eng::GameObject* row = eng::instantiate(*templateBlock, &displayPanel->transform());
        row->setName("Event Block");
        const float h = MyUtils::getBoundarySize(row).y;
        // Rows go downwards from the top: with a height of 40 they sit at 0, -40 and -80.
        if (eng::UiRect* rt = eng::uiRectOf(*row)) rt->setAnchoredPosition({0, -(h * float(i))});
        else row->transform().localPosition = {0, -(h * float(i)), 0};
        // The copy is taken from the hidden template, so it has to be switched on itself.
        row->setActive(true);
        MyUtils::changeChildText(row, events[i] ? events[i]->message : std::string(), "Text");
        blockList.emplace_back(row);
        remainTimeList.emplace_back(MyUtils::getChild(row, "Remain Time Panel/Text"));
    }
    updateRemainTime();
}

void EventPanel::tick() {
    bool bRunOut = false;
    for (const GameEventPtr& e : events) {
        if (!e) continue;
        // An event at 1 drops to 0 in this tick and counts as run out only in the next one.
        if (e->tmpRemainTime > 0) --e->tmpRemainTime;
        else bRunOut = true;
    }
    if (bRunOut)
        if (BaseScene* s = scene.get()) s->checkEventsRoutine(0);
    // Also after a check that settled nothing: an event that never ends (of no known kind) would
    // otherwise stop every other row's count-down on the screen.
    updateRemainTime();
}

void EventPanel::updateRemainTime() {
    // The texts can be fewer than the events, as after an updateDisplay() without a panel, so both
    // sizes bound the loop.
    for (size_t i = 0; i < remainTimeList.size() && i < events.size(); ++i) {
        eng::GameObject* lbl = remainTimeList[i].get();
        if (lbl && events[i]) MyUtils::changeText(lbl, MyUtils::getTimeStringShort(events[i]->tmpRemainTime, false));
    }
}
