#pragma once
// The reward pop-up requests of the running scene. One pop-up shows at a time: a request made while
// one shows (or animates) waits and is shown after the current one has hidden, so that every
// request is seen and every request's callback runs exactly once. Without a current scene nothing
// can show: the callback runs at once (the reward itself is already credited by the caller).
#include <cstddef>

#include "game/core/RulesScene.hpp"

namespace ObtainRequestQueue {

// BaseScene::showObtainDlg through the queue.
void showObtainDlg(RulesScene::ObtainRequest request);
// The scene calls this when the reward pop-up has hidden: the shown request's callback runs, then
// the next waiting request shows.
void didHideObtainDlg();

bool isShowing();
size_t pendingCount();
// Forgets every request (a scene change); their callbacks do not run.
void clear();

}  // namespace ObtainRequestQueue
