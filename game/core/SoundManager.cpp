/*
 * Turns sound requests from anywhere in the game into playing audio. An effect passes from a
 * static play call through playOn and playEffect to an asynchronous load, and its callback plays
 * the clip and may open a de-duplication window that windowRoutine later closes. Music skips that
 * path: playMusicClip puts the clip on the one musicSource at once, and currBgmName remembers
 * which named track was asked for last. Both volumes start at -1, so init, or the matching setter,
 * has to run before they are used.
 */
#include "game/core/SoundManager.hpp"

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/UserPref.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace {

SoundManager::Listener& listener() {
    // Built on first use, so the hook exists whenever another static initialiser or a reset
    // reaches for it.
    static SoundManager::Listener l;
    return l;
}
// The constant exists only for the registration its initialiser performs. A hook left set would
// otherwise be called after the reset, with whatever it captured.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { listener() = nullptr; });

// Where the listener is. Without a camera (a scene still being built, a test) the camera's place
// at rest.
eng::Vec3 mainCameraPosition() {
    if (eng::Camera* cam = eng::Camera::main()) return cam->transform().position();
    return {0, 0, float(CommonConst::DEFAULT_CAMERA_Z)};
}

// The loader's contract for effects: the sound "Assets/Sounds/" + name + ".mp3", answered in a
// later frame; a failed load logs "load audio clip failed!" and never calls back; a load without
// an asset calls back with no clip.
void loadAudioClip(const std::string& name, std::function<void(const eng::AudioClip*)> callback) {
    // The name "attack/attack_punch_sound" becomes "Assets/Sounds/attack/attack_punch_sound.mp3".
    // The callback is moved into the lambda because the load outlives this call.
    eng::Addressables::loadClip("Assets/Sounds/" + name + ".mp3",
                                [callback = std::move(callback)](eng::LoadStatus status, const eng::AudioClip* clip) {
                                    if (status == eng::LoadStatus::Failed) {
                                        SoundManager::logWarning("load audio clip failed!");
                                        return;
                                    }
                                    // The clip may still be null here, so each callback has to
                                    // test it.
                                    if (callback) callback(clip);
                                });
}

bool endsWith(std::string_view s, std::string_view tail) {
    // The length test must come first: for a 3-letter name and the 6-letter tail the unsigned
    // subtraction would wrap around and substr would throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

void SoundManager::init() {
    bgmVolume = UserPref::getBGMVolume();
    sfxVolume = UserPref::getSFXVolume();
}

// ---- Effects --------------------------------------------------------------------------------------

void SoundManager::play(const std::string& soundEffectName, float pitchOffset, bool bShouldCheck, float volume) {
    // Muted, nothing is played: the camera is not even looked up.
    SoundManager* sm = Instance();
    // The zero vector is only a filler: playOn stops at a muted manager before using the position.
    // The -1 asks for the clip's own length, and 0.5 keeps a checked effect's window open for half
    // of it, 1 second for a 2-second clip.
    eng::Vec3 cam = sm && sm->bMute ? eng::Vec3{} : mainCameraPosition();
    playOn(sm, cam, soundEffectName, pitchOffset, -1, bShouldCheck, 0.5f, volume);
}

void SoundManager::play(float x, float y, float z, const std::string& soundEffectName, float pitchOffset,
                        float duration, bool bShouldCheck, float playingDurFactor, float volume) {
    // The null manager leaves the lookup to playOn, which does it only after the name check.
    playOn(nullptr, {x, y, z}, soundEffectName, pitchOffset, duration, bShouldCheck, playingDurFactor, volume);
}

void SoundManager::playOn(SoundManager* sm, eng::Vec3 position, const std::string& soundEffectName, float pitchOffset,
                          float duration, bool bShouldCheck, float playingDurFactor, float volume) {
    // Called before the checks, so the listener also sees empty names, muted requests and ones
    // later dropped as duplicates, with the name still lacking any appended "_sound".
    if (listener()) listener()(soundEffectName, bShouldCheck);
    if (soundEffectName.empty()) {
        logWarning("soundEffectName is null!");
        return;
    }
    // A manager the caller already has is not asked for again; a muted one plays nothing, so the
    // name is not even copied for it.
    if (!sm) sm = Instance();
    if (sm && !sm->bMute)
        sm->playEffect(position, soundEffectName, pitchOffset, duration, bShouldCheck, playingDurFactor, volume);
}

// Tests for a duplicate twice: here, to spare a needless load, and again in the callback, because
// the window opens only at playback and requests made during the load all pass the first test.
void SoundManager::playEffect(eng::Vec3 position, std::string name, float pitchOffset, float duration,
                              bool bShouldCheck, float playingDurFactor, float volume) {
    if (bMute) return;
    // Must come before the lookup, so that both spellings of a name share one key in
    // playingSoundDic.
    if (!endsWith(name, "_sound")) name += "_sound";
    if (bShouldCheck && playingSoundDic.count(name)) return;
    // The manager may be destroyed before the load answers. The reference then yields null, where
    // a captured this would dangle, so the callback reaches members only through sm.
    eng::Ref<SoundManager> self(this);
    loadAudioClip(name, [=](const eng::AudioClip* clip) {
        SoundManager* sm = self.get();
        if (!sm) return;
        // Another request for the same effect may have finished loading first.
        if (bShouldCheck && sm->playingSoundDic.count(name)) return;
        // Returning here opens no window, so a missing clip does not block the next request for
        // that name.
        if (!clip) {
            logWarning("cannot get the clip data! soundEffectName: " + name);
            return;
        }
        // The depth is the camera's at playback, not at the request, so an effect is offset from
        // the listener's view only in x and y.
        eng::Vec3 at{position.x, position.y, mainCameraPosition().z};
        float dur = duration < 0 ? float(clip->length) : duration;
        float vol = volume < 0 ? sm->sfxVolume : volume;
        playClipOnce(clip, at, vol, pitchOffset, dur);
        if (bShouldCheck) {
            // Only the presence of the key counts; the stored value is not read. The routine
            // started next removes it, so the two steps belong together.
            sm->playingSoundDic[name] = true;
            sm->startRoutine(sm->windowRoutine(name, double(playingDurFactor) * double(dur)));
        }
    });
}

// The name is taken by value because the coroutine resumes after the caller's string may be gone.
eng::Routine SoundManager::windowRoutine(std::string name, double seconds) {
    co_await eng::Wait{seconds};
    playingSoundDic.erase(name);
}

// Static, so PlayAudioClip can use it without a manager. A pitchOffset of 0.1 draws a pitch
// between 0.9 and 1.1; zero or a negative offset plays at 1.
eng::AudioSource* SoundManager::playClipOnce(const eng::AudioClip* clip, eng::Vec3 position, float volume,
                                             float pitchOffset, float duration) {
    if (!clip) {
        logWarning("clip is null!");
        return nullptr;
    }
    // The null backend records the pitch as asked; a mixer without pitch control approximates it.
    // Pitch only changes how a sound is heard: drawn from the presentation stream.
    float pitch = pitchOffset > 0 ? float(eng::Random::looksWithin(1 - pitchOffset, 1 + pitchOffset)) : 1.0f;
    return eng::AudioSource::playOneShot(*clip, position, volume, pitch, duration < 0 ? -1.0 : double(duration));
}

void SoundManager::playError() { play("error_sound"); }
void SoundManager::playErrorBig() { play("error_big_sound"); }
// Index 2 asks for "click/click2_sound".
void SoundManager::playClick(int index) { play("click/click" + std::to_string(index) + "_sound"); }
void SoundManager::playCancel() { play("cancel_sound"); }
void SoundManager::playBeep(int index) { play("beep/beep" + std::to_string(index) + "_sound"); }
// Every strike plays one of these: the names are made once, not per strike.
void SoundManager::playAttack() {
    static const std::string name = "attack/attack_punch_sound";
    play(name);
}
void SoundManager::playAttackCritical() {
    static const std::string name = "attack/attack_critical_sound";
    play(name);
}
void SoundManager::playAttackMiss() {
    static const std::string name = "attack/attack_miss_sound";
    play(name);
}

void SoundManager::playPickUp() {
    eng::Vec3 cam = mainCameraPosition();
    play(cam.x, cam.y, cam.z, "pickup_sound", 0, -1, true, 0.02f, -1);
}

// The same short window as for pickups, so simultaneous jumps merge into one sound.
void SoundManager::playJump() {
    eng::Vec3 cam = mainCameraPosition();
    play(cam.x, cam.y, cam.z, "jump_sound", 0, -1, true, 0.02f, -1);
}

// Reads the volume from the preferences rather than from sfxVolume, so it works without a manager
// and before init.
eng::AudioSource* SoundManager::PlayAudioClip(const eng::AudioClip* clip, float, float, float volume) {
    return playClipOnce(clip, mainCameraPosition(), volume < 0 ? UserPref::getSFXVolume() : volume, 0, -1);
}

// ---- Music ----------------------------------------------------------------------------------------

void SoundManager::playBGM(const std::string& bgmName, bool bLoop) {
    SoundManager* sm = Instance();
    // An unset name equals no string, so the first request passes, as does one after
    // clearCurrBgmName.
    if (!sm || sm->currBgmName == bgmName) return;
    sm->playMusicClip(eng::Resources::clip("BGMs/" + bgmName), bLoop);
    sm->currBgmName = bgmName;
}

void SoundManager::playBGM(const eng::AudioClip* clip, bool bLoop) {
    SoundManager* sm = Instance();
    if (!sm) return;
    sm->playMusicClip(clip, bLoop);
    // A bare clip has no name. Keeping the old one would make a later request for that track look
    // already served.
    sm->currBgmName.reset();
}

void SoundManager::playMusicClip(const eng::AudioClip* clip, bool bLoop) {
    // Leaves before the source is touched, so a track that is already playing goes on.
    if (bMute) return;
    // A source supplied by scene data is kept. None is added to an object that is being destroyed,
    // which leads to the warning below.
    if (!musicSource && !gameObject().goingAway()) musicSource = &gameObject().add<eng::AudioSource>();
    eng::AudioSource* src = musicSource.get();
    if (!src) {
        logWarning("there is no music source...");
        return;
    }
    // Loop, clip and volume are set before play, so the track starts with its own settings and not
    // those of the previous one.
    src->loop = bLoop;
    src->clip = clip;
    src->volume = bgmVolume;
    // Without a clip the source is left silent.
    if (clip) src->play();
    else src->stop();
}

// Keeps currBgmName, so asking for the same track by name does not restart it; resumeBGM does.
void SoundManager::stopBGM() {
    if (SoundManager* sm = Instance())
        if (auto* src = sm->musicSource.get()) src->stop();
}

void SoundManager::pauseBGM() {
    if (SoundManager* sm = Instance())
        if (auto* src = sm->musicSource.get()) src->pause();
}

void SoundManager::resumeBGM() {
    SoundManager* sm = Instance();
    auto* src = sm ? sm->musicSource.get() : nullptr;
    if (!src) return;
    // A paused track continues, a stopped one is started, and one already playing is left alone.
    if (src->isPaused()) src->unpause();
    else if (!src->isPlaying()) src->play();
}

bool SoundManager::isPlayingBGM() {
    SoundManager* sm = Instance();
    return sm && sm->musicSource && sm->musicSource->isPlaying();
}

void SoundManager::clearCurrBgmName() {
    if (SoundManager* sm = Instance()) sm->currBgmName.reset();
}

// An empty result means either no manager or no current name.
std::optional<std::string> SoundManager::getCurrBgmName() {
    SoundManager* sm = Instance();
    return sm ? sm->currBgmName : std::nullopt;
}

// ---- Volumes --------------------------------------------------------------------------------------

void SoundManager::setBGMVolume(float val) {
    // Written even when there is no manager, so a later init picks the value up.
    UserPref::setBGMVolume(val);
    if (SoundManager* sm = Instance()) {
        sm->bgmVolume = val;
        if (auto* src = sm->musicSource.get()) src->setVolume(val);
    }
}

void SoundManager::setSFXVolume(float val) {
    UserPref::setSFXVolume(val);
    if (SoundManager* sm = Instance()) sm->sfxVolume = val;
}

void SoundManager::log(std::string_view text) { eng::Log::info(text); }
void SoundManager::logWarning(std::string_view text) { eng::Log::warning(text); }
void SoundManager::logError(std::string_view text) { eng::Log::error(text); }

// An empty function switches the hook off, since playOn tests it before calling.
void SoundManager::setListener(Listener l) { listener() = std::move(l); }
