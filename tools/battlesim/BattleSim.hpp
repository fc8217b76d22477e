#pragma once
// The battle simulator's core: computer-against-computer battles on the real battle scene, run
// headless and fast-forwarded, seeded so that each one repeats exactly.
//
// One simulator owns the process's engine state while it lives (one at a time). It loads the
// battle scene once and plays every battle on it: battle k is seeded from (seed, k), starts from
// the same saved state (fresh copies of the teams, the reputation of the difficulty, rage 0, the
// hand-over fields of a plain encounter) and is played by the battle's own turn flow with both
// sides on the computer's behaviour, until one side has won or the round limit makes it a
// stalemate. Whatever the previous battle left running (routines, delayed calls, tweens, actors) is
// stopped and removed first. Sound is silent, the battle's presentation is off unless asked for
// (it changes no battle: a run gives the same checksum either way), info lines are off and
// warnings and errors are counted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/model/ModelTypes.hpp"
#include "game/world/MapZone.hpp"
#include "tools/battlesim/TeamFixture.hpp"

namespace battlesim {

struct Options {
    std::optional<TeamFixture> fixture;  // none: random teams at randomTeamsLevel
    int randomTeamsLevel = 5;
    int battles = 1;
    uint64_t seed = 1;
    int difficulty = 0;                      // 0..10, as GameManager::getDifficulty gives it
    MapAreaType area = MapAreaType::Earth_1;  // the species of later waves
    int maxRounds = 200;
    bool presentation = false;  // the battle's looks made as in the game (they change no battle)
};

enum class Winner { Stalemate = 0, Team = 1, Enemies = 2 };

struct Outcome {
    Winner winner = Winner::Stalemate;
    int rounds = 0;
    int waves = 0;
    int64_t teamHp = 0, enemyHp = 0;  // HP of the living actors of each side at the end
    int64_t teamExp = 0;             // experience of the team's records
    int64_t actions = 0;             // action routines played
    int64_t frames = 0;
    bool stalled = false;            // the battle stopped making progress (counted as a stalemate)
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct Report {
    std::vector<Outcome> battles;
    double seconds = 0;  // wall time of the battles
    int64_t actions = 0;
    int teamWins = 0, enemyWins = 0, stalemates = 0;
    uint64_t checksum = 0;
    int64_t warnings = 0, errors = 0;
};

// The checksum of a sequence of battles: each battle's winner, rounds, waves, both sides' living
// HP and the team's experience, in order.
uint64_t checksumOf(const std::vector<Outcome>& battles);
// The seed battle k of a run with this seed starts from.
uint64_t battleSeed(uint64_t seed, int k);

class Simulator {
public:
    explicit Simulator(Options options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Battle k from the saved state.
    Outcome runBattle(int k);
    // Battle k from the saved state with its frames drawn (into the render system's renderer),
    // played until `seconds` of game time after its start or its end if that comes first; the
    // scene then stands as it is at that time. With stopWhen, also stops after the first frame
    // in which it holds. Returns the game seconds played.
    double playUntil(int k, double seconds, const std::function<bool()>& stopWhen = {});
    // Battles 0 .. battles - 1, timed.
    Report run();

    // The output lines: build type, battles/s, rounds per battle, actions/s, wins per side,
    // stalemates, checksum (and the warning and error counts).
    static std::string format(const Report& r, const std::string& buildType);

private:
    void quiesce();
    // Battle k set up from the saved state and started; false when the scene is missing.
    bool begin(int k, int64_t& actions0, int64_t& frame0, std::vector<MonsterPtr>& team);
    Options opt_;
};

}  // namespace battlesim
