#pragma once
// The sound manager: short effects addressed by name, played once on temporary objects of the
// current scene, and one background-music track on a source of the manager's own long-lived
// object, so the music goes on across scene changes. Both volumes live in the preferences.
//
// Effect names: "cancel_sound", "attack/attack_slash_sound", ...; a name not ending in "_sound"
// gets it appended, so "reset" and "reset_sound" are the same effect. The name with its folder is
// the key of the sound among the addressable assets. Music names ("bgm_battle") address clips
// under "BGMs/" in the read-only resources.
//
// De-duplication: a request with the check is dropped while the same effect is inside its window,
// which opens when the effect starts playing and lasts the window factor times its duration.
// Requests without the check always play and open no window.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "game/core/Singleton.hpp"

class SoundManager : public Singleton<SoundManager> {
public:
    // The music's source: none until the first music plays, then a source on this object. Scene
    // data may supply one.
    eng::Ref<eng::AudioSource> musicSource;
    // When set no effect and no music is started. Nothing in the game sets it.
    bool bMute = false;

    // Reads both volumes from the preferences; every game scene calls it at its creation.
    void init();

    // ---- Effects ----------------------------------------------------------------------------------
    // Plays the effect at the main camera's position with window factor 0.5. pitchOffset > 0 gives a
    // random pitch within 1 +- pitchOffset; volume < 0 is the effect volume.
    static void play(const std::string& soundEffectName, float pitchOffset = 0, bool bShouldCheck = false,
                     float volume = -1);
    // The general form: duration < 0 is the clip's length, volume < 0 the effect volume.
    static void play(float x, float y, float z, const std::string& soundEffectName, float pitchOffset, float duration,
                     bool bShouldCheck, float playingDurFactor, float volume);

    static void playError();
    static void playErrorBig();
    static void playClick(int index = 1);
    static void playCancel();
    static void playBeep(int index = 1);
    static void playAttack();
    static void playAttackCritical();
    static void playAttackMiss();
    static void playPickUp();
    static void playJump();

    // Plays an already loaded clip once at the main camera's position at normal pitch for its whole
    // length (pitchOffset and duration are not used); volume < 0 is the stored effect volume.
    // None for a missing clip.
    static eng::AudioSource* PlayAudioClip(const eng::AudioClip* clip, float pitchOffset = 0, float duration = -1,
                                           float volume = -1);

    // ---- Music ------------------------------------------------------------------------------------
    // Starts the named track unless it is the current one (which goes on, or stays stopped). The
    // name becomes current also when nothing could play (muted, or no such track).
    static void playBGM(const std::string& bgmName, bool bLoop = true);
    // Plays the clip on the music source and forgets the current name.
    static void playBGM(const eng::AudioClip* clip, bool bLoop = true);
    static void stopBGM();
    static void pauseBGM();
    static void resumeBGM();
    static bool isPlayingBGM();
    static void clearCurrBgmName();
    static std::optional<std::string> getCurrBgmName();

    // ---- Volumes ----------------------------------------------------------------------------------
    // Stored in the manager and the preferences; the music volume applies at once to the track.
    static void setBGMVolume(float val);
    // Stored in the manager and the preferences; effects started afterwards use it.
    static void setSFXVolume(float val);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

    // Test hook: sees every effect request as the caller made it, before anything else happens.
    using Listener = std::function<void(const std::string& name, bool bShouldCheck)>;
    static void setListener(Listener listener);

    void visitRefs(const eng::RefVisitor& v) override { v(musicSource); }

private:
    // The request: the listener, the name check, then the effect on sm (what Instance() gave the
    // caller), or on Instance() when the caller has none.
    static void playOn(SoundManager* sm, eng::Vec3 position, const std::string& soundEffectName, float pitchOffset,
                       float duration, bool bShouldCheck, float playingDurFactor, float volume);
    void playEffect(eng::Vec3 position, std::string name, float pitchOffset, float duration, bool bShouldCheck,
                    float playingDurFactor, float volume);
    void playMusicClip(const eng::AudioClip* clip, bool bLoop);
    eng::Routine windowRoutine(std::string name, double seconds);
    static eng::AudioSource* playClipOnce(const eng::AudioClip* clip, eng::Vec3 position, float volume,
                                          float pitchOffset, float duration);

    std::optional<std::string> currBgmName;
    std::map<std::string, bool> playingSoundDic;
    float bgmVolume = -1;
    float sfxVolume = -1;
};
