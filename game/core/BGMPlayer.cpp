/*
 * Starting the component launches a routine that waits delayTime, then plays bgmName if it is set.
 */
#include "game/core/BGMPlayer.hpp"

#include "game/core/SoundManager.hpp"

void BGMPlayer::onStart() { startRoutine(playRoutine()); }

eng::Routine BGMPlayer::playRoutine() {
    co_await eng::Wait{double(delayTime)};
    if (!bgmName.empty()) SoundManager::playBGM(bgmName, true);
}
