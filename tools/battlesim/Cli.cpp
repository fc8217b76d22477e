/*
 * Turns the command line into Options and then either times a series of battles and prints the
 * report, or draws battle 0 to a picture. Options, area and fixture are checked before a Simulator
 * is built, because its constructor takes over process-wide engine state. In both branches the
 * Simulator lives in an inner block, so its destructor has run before the result is written out.
 */
#include "tools/battlesim/Cli.hpp"

#include <CLI/CLI.hpp>
#include <fstream>
#include <sstream>

#ifdef GAME_HAS_SDL
#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#endif
#include "engine/render/draw_list.hpp"
#include "game/core/EnumTable.hpp"
#include "tools/battlesim/BattleSim.hpp"

namespace battlesim {

std::string defaultFixturePath() { return std::string(BATTLESIM_FIXTURES_DIR) + "/teams_4v4_level5.json"; }

namespace {

// Battle 0 drawn offscreen by the window's own drawing code until `seconds`, its picture written.
int dumpFrame(const Options& opt, const std::string& file, double seconds, std::ostream& out, std::ostream& err) {
#ifdef GAME_HAS_SDL
    eng::installTrueTypeMetrics();
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();
    if (!frame) {
        err << "battlesim: --dump-frame: no offscreen renderer\n";
        return 3;
    }
    bool written = false;
    double played = 0;
    {
        Simulator sim(opt);
        // Set only after the simulator is built, since its constructor installs the null renderer.
        // The frame is declared outside this block and so outlives the simulator.
        eng::RenderSystem::setRenderer(frame.get());
        frame->installAsFrameReader();
        played = sim.playUntil(0, seconds);
        // With --dump-at 0 the loop in playUntil runs no frame. If nothing has been drawn by now,
        // the picture is built directly from the scene as it stands.
        if (!frame->hasFrame()) {
            eng::DrawList now;
            eng::RenderSystem::build(now);
            frame->draw(now);
        }
        written = frame->writeLastFrame(file);
        // Cleared before the simulator goes: its destructor still runs a frame and turns rendering
        // back on.
        eng::RenderSystem::setRenderer(nullptr);
    }
    if (!written) {
        err << "battlesim: --dump-frame: cannot write " << file << "\n";
        return 3;
    }
    out << "frame of battle 0 at " << played << " s written: " << file << "\n";
    return 0;
#else
    (void)opt, (void)file, (void)seconds, (void)out;
    err << "battlesim: --dump-frame: this build cannot draw pictures (no SDL)\n";
    return 3;
#endif
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Seeded computer-against-computer battles on the real battle scene, timed"};
    std::string fixtureFile = defaultFixturePath();
    std::string area = "Earth_1";
    Options opt;
    opt.battles = 1000;
    // 0 means the option was not given; the range check below lets no user value be 0.
    int randomLevel = 0;
    auto* fixtureOpt = cli.add_option("--fixture", fixtureFile, "the teams (JSON)");
    cli.add_option("--random-teams", randomLevel, "random teams of every species at this level instead")
        ->check(CLI::Range(1, 10))
        ->excludes(fixtureOpt);
    cli.add_option("--battles", opt.battles, "battles to play")->check(CLI::Range(1, 100'000'000));
    cli.add_option("--seed", opt.seed, "seed of the run; battle k is seeded from (seed, k)");
    cli.add_option("--difficulty", opt.difficulty, "the difficulty the reputation gives")->check(CLI::Range(0, 10));
    cli.add_option("--area", area, "the area whose species come in later waves");
    cli.add_option("--max-rounds", opt.maxRounds, "rounds before a battle is a stalemate")->check(CLI::Range(1, 100'000));
    auto* presentationOpt =
        cli.add_flag("--presentation", opt.presentation, "make the battle's looks as the game does (no battle changes)");
    std::string dumpFile;
    double dumpAt = 0;
    auto* dumpOpt = cli.add_option("--dump-frame", dumpFile, "draw battle 0 and write its picture (PNG) at --dump-at");
    auto* dumpAtOpt =
        cli.add_option("--dump-at", dumpAt, "game seconds after the battle's start of the picture")->check(CLI::NonNegativeNumber);
    // Together these rules refuse --dump-frame without --presentation, and either dump option
    // without the other.
    dumpOpt->needs(presentationOpt)->needs(dumpAtOpt);
    dumpAtOpt->needs(dumpOpt);
    // The parser takes the first entry as the program's name, so one is put before the arguments.
    std::vector<std::string> argv{"battlesim"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<const char*> raw;
    // These pointers lead into the strings of argv, which must not change until the parse is done.
    for (const std::string& a : argv) raw.push_back(a.c_str());
    try {
        cli.parse(int(raw.size()), raw.data());
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError in CLI11, so its handler has to stand before the
        // general one, or --help would end with exit code 2.
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "battlesim: " << e.what() << "\n";
        return 2;
    }
    const std::optional<MapAreaType> a = enumFromName<MapAreaType>(area);
    if (!a || *a == MapAreaType::Unknown) {
        err << "battlesim: --area: unknown area \"" << area << "\"\n";
        return 2;
    }
    opt.area = *a;
    // opt.fixture stays empty here, which is what makes the simulator draw new teams for each
    // battle.
    if (randomLevel > 0) {
        opt.randomTeamsLevel = randomLevel;
    } else {
        std::ifstream in(fixtureFile, std::ios::binary);
        if (!in) {
            err << "battlesim: " << fixtureFile << ": cannot be read\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string problem;
        opt.fixture = TeamFixture::parse(text.str(), problem);
        if (!opt.fixture) {
            err << "battlesim: " << fixtureFile << ": " << problem << "\n";
            return 2;
        }
    }
    if (!dumpFile.empty()) return dumpFrame(opt, dumpFile, dumpAt, out, err);
    Report r;
    {
        Simulator sim(opt);
        r = sim.run();
    }
    out << Simulator::format(r, BATTLESIM_BUILD_TYPE);
    return 0;
}

}  // namespace battlesim
