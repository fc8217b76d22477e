#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Menagerie"};
    bool headless = false;
    int frames = 0;
    uint64_t seed = 1;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a display");
    app.add_option("--frames", frames, "Number of frames to run");
    app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--data-dir", dataDir, "Per-user data directory");
    CLI11_PARSE(app, argc, argv);
    return 0;
}
