// The battle simulator: runs repeat exactly, with the battle's presentation as without it, a battle
// of a run is the same battle alone, the round limit ends battles as stalemates, random teams play
// through without an error line, and a bad command line or fixture ends with one line naming the
// entry and no battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#ifdef GAME_HAS_SDL
#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/backend/null/scene_listing.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lightning_bolt.hpp"
#endif
#include "tools/battlesim/BattleSim.hpp"
#include "tools/battlesim/Cli.hpp"

using namespace battlesim;

namespace {

// Plays battles through the simulator and judges the reports. A test builds an Options value, from
// the default fixture or from a level for random teams, gives it to a Simulator and compares the
// outcomes, counts and checksum that come back. Tests of the command line call runCli with string
// streams and look at the exit code and the text. With GAME_HAS_SDL, picture tests also draw a
// battle into an offscreen frame; there the frame is handed to RenderSystem after the Simulator is
// made and taken away again before the Simulator ends.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    // A path that cannot be opened gives an empty string here and no error of its own, so the
    // caller hears of it only through the parse.
    s << in.rdbuf();
    return s.str();
}

Options fixtureRun(int battles, uint64_t seed, int maxRounds) {
    Options o;
    std::string problem;
    o.fixture = TeamFixture::parse(readFile(defaultFixturePath()), problem);
    // EXPECT rather than ASSERT, because ASSERT returns nothing and cannot stand in a function
    // with a result. After a failed parse the options still go back, without a fixture.
    EXPECT_TRUE(o.fixture) << problem;
    o.battles = battles;
    o.seed = seed;
    o.maxRounds = maxRounds;
    return o;
}

// Leaves the fixture unset; the level alone asks for random teams.
Options randomRun(int battles, uint64_t seed, int maxRounds, int level) {
    Options o;
    o.randomTeamsLevel = level;
    o.battles = battles;
    o.seed = seed;
    o.maxRounds = maxRounds;
    return o;
}

// Makes a new Simulator for each call, so two calls share nothing but the options. The tests of
// repetition rest on this.
Report runAll(const Options& o) {
    Simulator sim(o);
    return sim.run();
}

}  // namespace

TEST(BattleSim, TheSameOptionsGiveOneChecksumAndAnotherSeedAnother) {
    // The whole battles of seed 1 too: their spells shuffle the targets they strike.
    for (const Options& o : {fixtureRun(3, 7, 6), randomRun(3, 7, 6, 4), fixtureRun(2, 1, 200)}) {
        const Report a = runAll(o);
        const Report b = runAll(o);
        EXPECT_EQ(a.battles, b.battles);
        EXPECT_EQ(a.checksum, b.checksum);
        // Ties the reported checksum to the outcomes by computing it again from them; otherwise
        // two equal checksums would say nothing about the battles.
        EXPECT_EQ(a.checksum, checksumOf(a.battles));
    }
    // Only the seed differs, 7 against 8, so a difference in the checksum comes from the seed.
    EXPECT_NE(runAll(randomRun(3, 7, 6, 4)).checksum, runAll(randomRun(3, 8, 6, 4)).checksum);
    // A battle's seed depends on both the seed of the run and the battle's index: a neighbour in
    // either one gives another seed.
    EXPECT_NE(battleSeed(7, 0), battleSeed(7, 1));
    EXPECT_NE(battleSeed(7, 1), battleSeed(8, 1));
}

TEST(BattleSim, ABattleOfARunIsTheSameBattleAlone) {
    for (const Options& o : {fixtureRun(4, 11, 8), randomRun(4, 11, 8, 6)}) {
        const Report run = runAll(o);
        // ASSERT, since the lines below index up to battle 2.
        ASSERT_EQ(run.battles.size(), 4u);
        Simulator alone(o);
        // Battle 2 comes first, on a simulator that has played neither 0 nor 1, and battle 0
        // follows it. An outcome that leaned on battles played earlier, or on their order, would
        // differ from the run's.
        EXPECT_EQ(alone.runBattle(2), run.battles[2]);
        EXPECT_EQ(alone.runBattle(0), run.battles[0]);
    }
}

TEST(BattleSim, ThePresentationChangesNoBattle) {
    // Each run with the battle's looks made and without: every battle the same, so the same checksum.
    struct Case {
        const char* what;
        Options options;
    };
    const Case cases[] = {
        {"fixture, seed 9", fixtureRun(12, 9, 200)},
        {"fixture, seed 21", fixtureRun(12, 21, 200)},
        {"random teams of level 1, seed 5", randomRun(12, 5, 200, 1)},
        {"random teams of level 5, seed 4", randomRun(12, 4, 200, 5)},
        {"random teams of level 10, seed 4", randomRun(12, 4, 200, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy in which the presentation flag is the one change, so any difference below comes
        // from the drawing.
        Options shown = c.options;
        shown.presentation = true;
        const Report bare = runAll(c.options);
        const Report drawn = runAll(shown);
        EXPECT_EQ(drawn.battles.size(), bare.battles.size());
        // The size check above does not stop the test, so the loop goes only to the shorter list
        // and never reads past an end.
        for (size_t k = 0; k < std::min(drawn.battles.size(), bare.battles.size()); ++k) {
            SCOPED_TRACE(k);
            const Outcome& a = bare.battles[k];
            const Outcome& b = drawn.battles[k];
            // Compared as tuples so that a mismatch prints the values of both sides, while the
            // trace gives the index of the battle.
            EXPECT_EQ(std::tie(a.winner, a.rounds, a.waves, a.teamHp, a.enemyHp, a.teamExp, a.actions, a.stalled),
                      std::tie(b.winner, b.rounds, b.waves, b.teamHp, b.enemyHp, b.teamExp, b.actions, b.stalled));
        }
        EXPECT_EQ(drawn.checksum, bare.checksum);
        EXPECT_EQ(drawn.errors, 0);
    }
}

TEST(BattleSim, TheRoundLimitEndsEveryBattleStillRunningAsAStalemate) {
    const Report r = runAll(fixtureRun(3, 5, 3));
    ASSERT_EQ(r.battles.size(), 3u);
    int stalemates = 0;
    for (const Outcome& o : r.battles) {
        // Stalled is a state apart from a stalemate: a battle cut off by the round limit must not
        // be marked as stalled.
        EXPECT_FALSE(o.stalled);
        EXPECT_GT(o.actions, 0);
        if (o.winner == Winner::Stalemate) {
            // A stalemate has used up all 3 rounds. A won battle may end earlier or in round 3
            // itself, hence the looser bound in the other branch.
            EXPECT_EQ(o.rounds, 3);
            ++stalemates;
        } else {
            EXPECT_LE(o.rounds, 3);
        }
    }
    EXPECT_EQ(r.stalemates, stalemates);
    // Each battle counts in exactly one of the three totals, so they add up to the 3 battles
    // played.
    EXPECT_EQ(r.teamWins + r.enemyWins + r.stalemates, 3);
    // The report's lines.
    const std::string text = Simulator::format(r, "Release");
    // Only the labels are looked for, as rates such as battles/s change from run to run.
    for (const char* line : {"build type: Release\n", "battles/s: ", "rounds per battle: ", "actions/s: ",
                             "wins: team ", "stalemates: ", "checksum: "})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(BattleSim, SeededBattlesOfRandomTeamsEndWithoutAnErrorLine) {
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE(level);
        // The seed moves with the level: 21, 25 and 30 for levels 1, 5 and 10. With 70 battles
        // each that makes 210, cut at 30 rounds to keep the test short.
        const Report r = runAll(randomRun(70, 20 + uint64_t(level), 30, level));
        EXPECT_EQ(r.errors, 0);
        for (const Outcome& o : r.battles) EXPECT_FALSE(o.stalled);
    }
}

TEST(BattleSim, BadInputEndsWithOneLineNamingTheEntryAndNoBattle) {
    const std::string dir = ::testing::TempDir();
    // Writes a fixture file and returns its path. The stream is a temporary that closes at the end
    // of its statement, so the text is on disk before anyone reads it. The cases' files are all
    // written while the table is built, before the first one runs, so each needs its own name.
    auto fixture = [&dir](const std::string& name, const std::string& text) {
        const std::string path = dir + name;
        std::ofstream(path) << text;
        return path;
    };
    // Extra fields are spliced in after the level, so they must begin with a comma; an empty
    // string gives a plain valid monster.
    auto monster = [](const std::string& fields) { return "{\"species\": \"Treant\", \"level\": 5" + fields + "}"; };
    // Wraps the text of a team in a whole fixture. With enemies at 0 the list is there but empty,
    // which is how the case without enemies is made.
    auto teams = [](const std::string& team, int enemies = 1) {
        std::string e;
        for (int i = 0; i < enemies; ++i) e += std::string(i ? ", " : "") + R"({"species": "Goblin", "level": 3})";
        return "{\"team\": [" + team + "], \"enemies\": [" + e + "]}";
    };
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += std::string(i ? ", " : "") + monster("");
    // One more than the largest team allowed; together with the check of twelve after the loop it
    // pins the limit from both sides.
    const std::string thirteen = twelve + ", " + monster("");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* mentions;
    };
    // The last field is a part of the expected line. Places in it count from 0: in the magics Heal
    // and Snow the unknown one is magics[1].
    const Case cases[] = {
        {"not JSON", {"--fixture", fixture("bad.json", "{\"team\": [")}, "does not parse"},
        {"unknown species", {"--fixture", fixture("sp.json", teams(R"({"species": "Dragonfly", "level": 5})"))},
         "team[0].species: unknown species \"Dragonfly\""},
        {"unknown skill",
         {"--fixture", fixture("sk.json", teams(monster(R"(, "skills": [{"type": "Sneeze", "level": 1}])")))},
         "team[0].skills[0].type: unknown skill \"Sneeze\""},
        {"unknown magic", {"--fixture", fixture("mg.json", teams(monster(R"(, "magics": ["Heal", "Snow"])")))},
         "team[0].magics[1]: unknown magic \"Snow\""},
        {"level 0", {"--fixture", fixture("l0.json", teams(R"({"species": "Treant", "level": 0})"))},
         "team[0].level: 0 is outside 1..10"},
        {"no enemies", {"--fixture", fixture("e0.json", teams(monster(""), 0))}, "enemies: 0 monsters"},
        {"an enemy of level 11",
         {"--fixture", fixture("e11.json", R"({"team": [{"species": "Treant", "level": 5}],
                                             "enemies": [{"species": "Goblin", "level": 11}]})")},
         "enemies[0].level: 11 is outside 1..10"},
        {"no team", {"--fixture", fixture("t0.json", teams(""))}, "team: 0 monsters"},
        {"an epic in the team", {"--fixture", fixture("ep.json", teams(monster(R"(, "kind": "Epic")")))},
         "team[0].kind: an epic fights only among the enemies"},
        {"a team of 13", {"--fixture", fixture("t13.json", teams(thirteen))}, "team: 13 monsters"},
        {"no such file", {"--fixture", dir + "none.json"}, "none.json: cannot be read"},
        {"unknown area", {"--area", "Moon"}, "--area: unknown area \"Moon\""},
        {"random teams of level 11", {"--random-teams", "11"}, "--random-teams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out, err;
        // Exit code 2 stands for bad input, and the empty output shows that no report was printed.
        EXPECT_EQ(runCli(c.args, out, err), 2);
        EXPECT_TRUE(out.str().empty());
        const std::string e = err.str();
        EXPECT_NE(e.find(c.mentions), std::string::npos) << e;
        // Counting the line breaks catches a second message as well as a last line left without
        // its end.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
    // Twelve is still a team.
    std::string problem;
    EXPECT_TRUE(TeamFixture::parse(teams(twelve), problem)) << problem;
}

TEST(BattleSim, AMonsterWithoutPreferencesGetsTheWarningAndRests) {
    Options o;
    std::string problem;
    o.fixture = TeamFixture::parse(R"({"team": [{"species": "Treant", "level": 5, "preferences": null}],
                                       "enemies": [{"species": "Goblin", "level": 1}]})",
                                   problem);
    ASSERT_TRUE(o.fixture) << problem;
    o.maxRounds = 2;
    const Report r = runAll(o);
    // At least one, as the number of times the warning comes is not what is tested here.
    EXPECT_GE(r.warnings, 1);
    EXPECT_EQ(r.errors, 0);
    // Resting, it never hurts the goblin, whatever the goblin does.
    ASSERT_EQ(r.battles.size(), 1u);
    EXPECT_NE(r.battles[0].winner, Winner::Team);
}

TEST(BattleSim, TheCommandLinePrintsTheReport) {
    std::ostringstream out, err;
    // No fixture and no random teams are named, so this also covers what the command line does by
    // default.
    ASSERT_EQ(runCli({"--battles", "2", "--max-rounds", "2", "--seed", "3", "--difficulty", "4", "--area", "Earth_1"},
                     out, err),
              0)
        << err.str();
    EXPECT_NE(out.str().find("battles/s: "), std::string::npos);
    EXPECT_NE(out.str().find("checksum: "), std::string::npos);
}

#ifdef GAME_HAS_SDL
namespace {

// The bolt of a lightning chain shown now, if any.
eng::LightningBolt* shownBolt() {
    eng::LightningBolt* found = nullptr;
    eng::forEachObject([&found](eng::GameObject& g) {
        // Bolts that are no longer alive are passed over. If several are alive the last one
        // visited wins, and with none the result stays null.
        if (auto* b = g.get<eng::LightningBolt>(); b && b->isAlive()) found = b;
    });
    return found;
}

}  // namespace

TEST(BattleSimPicture, ALightningChainIsDrawnListedAndShownAsItsBolt) {
    // A caster that knows only the chain, before three goblins.
    Options o;
    std::string problem;
    o.fixture = TeamFixture::parse(R"({"team": [{"species": "Genie", "level": 8, "magics": [{"type": "Chain_Lightning", "level": 3}]}],
        "enemies": [{"species": "Goblin", "level": 1}, {"species": "Goblin", "level": 1}, {"species": "Goblin", "level": 1}]})",
                                   problem);
    ASSERT_TRUE(o.fixture) << problem;
    o.presentation = true;
    // The command line below gets the same seed and the same teams, so that it plays this very
    // battle.
    o.seed = 3;
    eng::installTrueTypeMetrics();
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();
    ASSERT_TRUE(frame);
    // When the first chain strikes, and a moment into it (its bolt still shows, its hits have landed).
    double at = 0;
    {
        Simulator sim(o);
        eng::RenderSystem::setRenderer(frame.get());
        // Stops as soon as a bolt shows and returns that time. Reaching 120 means that none was
        // seen, which the check after the block turns into a failure.
        at = sim.playUntil(0, 120, [] { return shownBolt() != nullptr; });
        eng::RenderSystem::setRenderer(nullptr);
    }
    ASSERT_LT(at, 120);
    at += 0.05;
    {
        // A new simulator plays the same battle from its start. Because battles repeat exactly,
        // the time found above leads to the same chain: a bolt first seen at 4.20 is looked at
        // again at 4.25.
        Simulator sim(o);
        eng::RenderSystem::setRenderer(frame.get());
        EXPECT_NEAR(sim.playUntil(0, at), at, 1e-6);
        const std::string listing = eng::SceneListing::build();
        // The bolt's entry is looked for in two pieces, its beginning and its end, which leaves
        // the values between them free to change.
        for (const char* named : {"Magic Performer/Lightning Bolt [LightningBolt(order=30000", " alive)]",
                                  "Genie/EffectLayer/Cast Magic Anim", "Genie casts <color=#46b7ff>Chain Lightning"})
            EXPECT_NE(listing.find(named), std::string::npos) << named << "\n" << listing;
        // The bolt shows as a pale blue line through its points.
        eng::LightningBolt* bolt = shownBolt();
        ASSERT_NE(bolt, nullptr);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(frame->readRgba(rgba, w, h));
        int onBolt = 0;
        for (const eng::Vec3& p : bolt->points()) {
            const eng::Vec3 sp = eng::Camera::main()->worldToScreen(p);
            // The camera counts y upward from the bottom, the picture's rows run down from the
            // top. In a picture 720 high, y 0 is row 719.
            const int x = int(sp.x), y = h - 1 - int(sp.y);
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            // Four bytes a pixel, row after row: x 10, y 2 in a picture 100 wide begins at byte
            // (200 + 10) * 4 = 840.
            const uint8_t* px = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Bright in all three colours and no redder than blue: (180, 220, 255) counts, while a
            // warm (255, 240, 210) fails on the last test.
            if (px[2] > 200 && px[1] > 170 && px[0] > 140 && px[2] >= px[0]) ++onBolt;
        }
        // Half is enough, rounded down, so 4 of 9 points. Points outside the picture are skipped
        // above but still count in the total.
        EXPECT_GE(onBolt, int(bolt->points().size()) / 2);
        // Set CHAIN_PICTURE to a path to keep the picture and look at it; unset, nothing is
        // written.
        if (const char* out = std::getenv("CHAIN_PICTURE")) frame->writeLastFrame(out);
        eng::RenderSystem::setRenderer(nullptr);
    }
    // The command line draws the same moment, and its picture passes the frame check.
    const std::string fixtureFile = ::testing::TempDir() + "chain.json";
    std::ofstream(fixtureFile) << R"({"team": [{"species": "Genie", "level": 8, "magics": [{"type": "Chain_Lightning", "level": 3}]}],
        "enemies": [{"species": "Goblin", "level": 1}, {"species": "Goblin", "level": 1}, {"species": "Goblin", "level": 1}]})";
    const std::string png = ::testing::TempDir() + "chain.png";
    // A picture left by an earlier run would otherwise pass for the one this run has to write.
    // Removing a file that is not there is no error.
    std::filesystem::remove(png);
    std::ostringstream out, err;
    ASSERT_EQ(runCli({"--fixture", fixtureFile, "--seed", "3", "--presentation", "--dump-frame", png, "--dump-at",
                      std::to_string(at)},
                     out, err),
              0)
        << err.str();
    EXPECT_NE(out.str().find("written: " + png), std::string::npos) << out.str();
#ifdef FRAME_CHECK_EXE
    // The paths are quoted for the shell and the tool's output is dropped; only its exit status 0
    // counts.
    EXPECT_EQ(std::system((std::string("'") + FRAME_CHECK_EXE + "' '" + png + "' >/dev/null 2>&1").c_str()), 0);
#endif
}

TEST(BattleSimPicture, APictureNeedsThePresentationAndATime) {
    // The first three lists each lack one of the three options that belong together: the
    // presentation, the time, the picture. The fourth has them all but asks for a time below zero.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--dump-frame", "x.png", "--dump-at", "1"},
          std::vector<std::string>{"--presentation", "--dump-frame", "x.png"},
          std::vector<std::string>{"--presentation", "--dump-at", "1"},
          std::vector<std::string>{"--presentation", "--dump-frame", "x.png", "--dump-at", "-1"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(runCli(args, out, err), 2) << args.back();
        const std::string e = err.str();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
}
#endif
