#include "tools/battlesim/BattleSim.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/audio/silent_audio.hpp"
#include "engine/backend/null/scene_listing.hpp"
#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_transition.hpp"
#include "engine/time/datetime.hpp"
#include "engine/time/fast_forward.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_router.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsFactory.hpp"

namespace battlesim {
namespace {

// The length of a frame when nothing has a time of its own (only conditions polled each frame).
constexpr int64_t kIdleFrameUs = 20000;
// Game time a round may take before the battle counts as stalled: far beyond any real round.
constexpr int64_t kRoundTimeLimitUs = 600'000'000;

uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void fnv(uint64_t& h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= uint64_t(v >> (8 * i)) & 0xFF;
        h *= 0x100000001B3ull;
    }
}

std::vector<MonsterPtr> makeAll(const std::vector<MonsterSpec>& specs) {
    std::vector<MonsterPtr> out;
    for (const MonsterSpec& s : specs)
        if (MonsterPtr m = s.make()) out.push_back(m);
    return out;
}

// The hand-over state of a plain encounter in the area, with these teams and no rage.
void handOver(TempData& td, std::vector<MonsterPtr> team, std::vector<MonsterPtr> enemies, MapAreaType area) {
    td.comingMonsters = std::move(team);
    td.comingEnemies = std::move(enemies);
    td.currMapArea = area;
    td.currZone = MapZoneType::Unknown;
    td.ragePts = 0;
    td.lostMoney = 0;
    td.battleTargetQuest.reset();
    td.tmpCapturedMonsters.clear();
    td.fightingNpcGuid.reset();
    td.fightingNpcLevel = 0;
    td.bFightingMonsterizedNPC = td.bFightingTempNpc = td.bFightingGhost = td.bFightingBandit = false;
    td.bMeetEpicEnemy = false;
    td.meetEnemyLevel = td.meetEnemyNumber = 0;
    td.meetEnemyType = MonsterType::Unknown;
}

int64_t livingHp(const std::vector<MonsterSprite*>& side) {
    int64_t hp = 0;
    for (const MonsterSprite* ms : side)
        if (ms->isAlive()) hp += ms->getHp();
    return hp;
}

}  // namespace

uint64_t battleSeed(uint64_t seed, int k) { return mix(mix(seed) ^ uint64_t(k)); }

uint64_t checksumOf(const std::vector<Outcome>& battles) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (const Outcome& o : battles)
        for (int64_t v : {int64_t(o.winner), int64_t(o.rounds), int64_t(o.waves), o.teamHp, o.enemyHp, o.teamExp})
            fnv(h, v);
    return h;
}

Simulator::Simulator(Options options) : opt_(std::move(options)) {
    eng::Application::resetForTests();
    eng::Statics::resetAll();
    eng::Log::setConsole(false);
    eng::Log::setInfoEnabled(false);
    eng::Log::resetCounts();
    eng::Random::seed(opt_.seed);
    eng::Screen::reset();
    eng::Screen::setDeviceSize({1136, 640});
    eng::WallClock::install(std::make_shared<eng::FakeWallClock>(eng::DateTime::fromCivil(2024, 3, 5, 7, 8, 9)));
    eng::DataDir::install(std::make_shared<eng::MemoryDataDir>("/data"));
    eng::Device::install(std::make_shared<eng::FakeDevice>());
    eng::Audio::install(std::make_shared<eng::SilentAudio>());
    eng::NullRenderer::install();
    eng::RenderSystem::setEnabled(false);
    eng::PointerRouter::install();
    eng::SceneTransition::setDefaultDurations(0, 0);
    eng::FastForward::setEnabled(true);
    BattleScene::setPresentationEnabled(opt_.presentation);
    eng::SceneManager::load("BattleScene");
    for (int i = 0; i < 100 && !(BattleScene::Instance && BattleScene::Instance->started()); ++i)
        eng::Application::fastForwardFrame(kIdleFrameUs);
    if (!BattleScene::Instance) eng::Log::error("the battle scene did not load");
    // The game's own mute as well: sound effects then load nothing and open no voice.
    if (SoundManager* sm = SoundManager::Instance()) sm->bMute = true;
    // What the start of the scene leaves to do once (the dialogs it shows hidden by a reset, with
    // their animations) is done here, so that the first battle starts as every later one does.
    if (BattleScene* bs = BattleScene::Instance) {
        quiesce();
        bs->reset();
        const int64_t until = eng::Time::timeUs() + eng::Time::toUs(5.0);
        while (eng::Time::timeUs() < until) eng::Application::fastForwardFrame(kIdleFrameUs);
    }
}

Simulator::~Simulator() {
    quiesce();

    eng::Application::resetForTests();
    eng::Statics::resetAll();
    eng::RenderSystem::setEnabled(true);
    eng::WallClock::install(nullptr);
    eng::Log::setInfoEnabled(true);
    eng::Log::setConsole(true);
}

void Simulator::quiesce() {
    eng::Time::setTimeScale(1);
    // One walk over the scene: routines of inactive objects stop too (they would still come due,
    // and be parked, in the next battle), and every actor is noted, also those that left the side
    // lists (removed, captured, gone as tombs) but still stand in the scene: the scene of a real
    // battle goes with them, this one stays.
    BattleScene* bs = BattleScene::Instance;
    const eng::GameObject* keep = bs ? bs->monsterTemplate.get() : nullptr;  // the scene's own actor template
    std::vector<eng::Ref<eng::GameObject>> actors;
    eng::forEachObject([&actors, keep, bs](eng::GameObject& g) {
        for (auto& c : g.components()) c->stopAllRoutines();
        if (bs && &g != keep && g.get<MonsterSprite>()) actors.emplace_back(&g);
    });
    eng::Tweens::clear();
    MyUtils::clearAllTempObjects();
    if (bs) {
        for (const eng::Ref<eng::GameObject>& r : actors)
            if (eng::GameObject* g = r.get(); g && !g->destroying()) eng::destroy(g);
        bs->monsters.clear();
        bs->enemies.clear();
        bs->waitingActList.reset();
    }
    // Destructions still waiting for their time go now; a frame of no length carries out the rest.
    eng::Application::destroyDelayedNow();
    eng::Application::frame(0);
}

bool Simulator::begin(int k, int64_t& actions0, int64_t& frame0, std::vector<MonsterPtr>& team) {
    BattleScene* bs = BattleScene::Instance;
    GameData* gd = GameData::Instance;
    TempData* td = TempData::Instance();
    if (!bs || !gd || !td) return false;
    quiesce();
    eng::Random::seed(battleSeed(opt_.seed, k));
    // The fixture's teams as they stand (no copy of them each battle), or teams drawn for this one.
    std::optional<TeamFixture> drawn;
    if (!opt_.fixture) drawn = TeamFixture::random(opt_.randomTeamsLevel);
    const TeamFixture& teams = opt_.fixture ? *opt_.fixture : *drawn;
    team = makeAll(teams.team);
    // No newcomer: the reputation of the difficulty, at least a newcomer's limit.
    gd->reputation = std::max(Const::NEWBIE_REPUTATION, opt_.difficulty * 1000);
    gd->notoriety = 0;
    handOver(*td, team, makeAll(teams.enemies), opt_.area);
    bs->currArea = opt_.area;
    bs->bTesting = false;
    actions0 = bs->actionRoutineCount;
    frame0 = eng::Time::frameCount();
    bs->reset();
    bs->bEnableAI = true;  // the player's side acts on the computer's behaviour too
    bs->startTickRoutine();
    bs->processNewBattle();
    return true;
}

double Simulator::playUntil(int k, double seconds, const std::function<bool()>& stopWhen) {
    int64_t actions0 = 0, frame0 = 0;
    std::vector<MonsterPtr> team;
    eng::RenderSystem::setEnabled(true);
    const int64_t start = eng::Time::timeUs();
    if (begin(k, actions0, frame0, team)) {
        BattleScene* bs = BattleScene::Instance;
        const int64_t until = start + eng::Time::toUs(seconds);
        // The frames come as in a played battle; the last is cut to end at the time asked for.
        while (eng::Time::timeUs() < until && BattleScene::Instance == bs && bs->battleResult == Const::BattleResult::Unknown) {
            int64_t dt = eng::FastForward::nextFrameUs();
            if (dt == eng::FastForward::kNothingDue) dt = kIdleFrameUs;
            eng::Application::frame(std::min(dt, until - eng::Time::timeUs()));
            if (stopWhen && stopWhen()) break;
        }
    }
    eng::RenderSystem::setEnabled(false);
    return double(eng::Time::timeUs() - start) / 1e6;
}

Outcome Simulator::runBattle(int k) {
    Outcome out;
    int64_t actions0 = 0, frame0 = 0;
    std::vector<MonsterPtr> team;
    if (!begin(k, actions0, frame0, team)) {
        out.stalled = true;
        return out;
    }
    BattleScene* bs = BattleScene::Instance;
    const int64_t limit = eng::Time::timeUs() + int64_t(opt_.maxRounds + 1) * kRoundTimeLimitUs;
    while (bs->battleResult == Const::BattleResult::Unknown && bs->rounds <= opt_.maxRounds) {
        if (eng::Time::timeUs() > limit || BattleScene::Instance != bs) {
            out.stalled = true;
            eng::Log::error("battle " + std::to_string(k) + " stalled in round " + std::to_string(bs->rounds));
            break;
        }
        eng::Application::fastForwardFrame(kIdleFrameUs);
    }
    if (BattleScene::Instance != bs) return out;
    switch (bs->battleResult) {
        case Const::BattleResult::Victory: out.winner = Winner::Team; break;
        case Const::BattleResult::Defeated:
        case Const::BattleResult::Flee: out.winner = Winner::Enemies; break;
        default: out.winner = Winner::Stalemate; break;
    }
    out.rounds = std::min(bs->rounds, opt_.maxRounds);
    out.waves = bs->battleWave;
    out.teamHp = livingHp(bs->getMonsters());
    out.enemyHp = livingHp(bs->getEnemies());
    for (const MonsterPtr& m : team) out.teamExp += m->exp;
    out.actions = bs->actionRoutineCount - actions0;
    out.frames = eng::Time::frameCount() - frame0;
    return out;
}

Report Simulator::run() {
    Report r;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < opt_.battles; ++k) r.battles.push_back(runBattle(k));
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    quiesce();
    for (const Outcome& o : r.battles) {
        r.actions += o.actions;
        if (o.winner == Winner::Team) ++r.teamWins;
        else if (o.winner == Winner::Enemies) ++r.enemyWins;
        else ++r.stalemates;
    }
    r.checksum = checksumOf(r.battles);
    r.warnings = eng::Log::count(eng::Log::Warning);
    r.errors = eng::Log::count(eng::Log::Error);
    return r;
}

std::string Simulator::format(const Report& r, const std::string& buildType) {
    const double n = double(std::max<size_t>(r.battles.size(), 1));
    const double secs = r.seconds > 0 ? r.seconds : 1e-9;
    int64_t rounds = 0, frames = 0;
    for (const Outcome& o : r.battles) {
        rounds += o.rounds;
        frames += o.frames;
    }
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "build type: %s\n"
                  "battles/s: %.1f (%zu battles in %.3f s)\n"
                  "rounds per battle: %.2f (%.0f frames)\n"
                  "actions/s: %.0f (%.1f per battle)\n"
                  "wins: team %d, enemies %d\n"
                  "stalemates: %d\n"
                  "checksum: %016llx\n"
                  "warnings: %lld, errors: %lld\n",
                  buildType.c_str(), double(r.battles.size()) / secs, r.battles.size(), r.seconds, double(rounds) / n, double(frames) / n,
                  double(r.actions) / secs, double(r.actions) / n, r.teamWins, r.enemyWins, r.stalemates,
                  static_cast<unsigned long long>(r.checksum), static_cast<long long>(r.warnings),
                  static_cast<long long>(r.errors));
    return buf;
}

}  // namespace battlesim
