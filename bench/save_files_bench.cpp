// Saving and loading the largest reachable state through real files (the crash-safe write with its
// flush and rename, the five-file rotation, the newest-first listing), each beside its floor in
// the same run: the JSON text and the cipher alone, no files.
//
// Argument 0 puts the data directory in the system's temporary directory (a disk: every flush
// waits for it), 1 in /dev/shm (memory: a flush costs nothing), which shows what the save's own
// code adds to the floor apart from the disk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/data_dir.hpp"
#include "engine/testing/scratch_dir.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/AES.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game_settings.hpp"
#include "tests/game/core/LargeSavedState.hpp"

namespace {

// The large state, with its data directory on the real file system.
struct LargeStateOnDisk {
    eng::TestApp app;
    eng::ScratchDir scratch;

    explicit LargeStateOnDisk(const benchmark::State& state)
        : scratch("menagerie-bench", state.range(0) == 1 ? "/dev/shm" : "") {
        eng::DataDir::install(std::make_shared<eng::FileDataDir>(scratch.path()));
        GameData::reset();
        TempData::Instance();
        large_state::fill(*GameData::Instance);
    }
};

void setFileBytes(benchmark::State& state) {
    auto size = eng::DataDir::current().size(GameData::getLatestFile());
    state.counters["file_bytes"] = double(size ? size.value() : 0);
}

void BM_SaveFloor(benchmark::State& state) {
    LargeStateOnDisk large(state);
    for (auto _ : state) {
        std::string cipher = AES::EncryptWithSaveKey(GameData::getJsonString());
        benchmark::DoNotOptimize(cipher.data());
    }
}
BENCHMARK(BM_SaveFloor)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    LargeStateOnDisk large(state);
    for (auto _ : state) {
        // A second apart, as the game's saves are: every save is a new file and the oldest
        // beyond five goes.
        large.app.wall().advance(1);
        if (!GameData::save()) state.SkipWithError("the save failed");
    }
    setFileBytes(state);
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The file part of a save alone: the cipher text written to a temporary file, flushed to the disk,
// renamed into place and the directory flushed. What the save costs above its floor is this.
void BM_CrashSafeWrite(benchmark::State& state) {
    LargeStateOnDisk large(state);
    const std::string cipher = AES::EncryptWithSaveKey(GameData::getJsonString());
    eng::DataDir& dir = eng::DataDir::current();
    const std::string temp = large.scratch.path() + "/Temp";
    if (!dir.makeDirs(temp)) state.SkipWithError("no temporary folder");
    eng::WriteOptions options;
    options.atomic = true;
    options.tempDir = temp;
    int serial = 0;
    for (auto _ : state) {
        std::string path = large.scratch.path() + "/file" + std::to_string(serial++ % 6) + ".gd";
        if (!dir.writeText(path, cipher, options)) state.SkipWithError("the write failed");
    }
}
BENCHMARK(BM_CrashSafeWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadFloor(benchmark::State& state) {
    LargeStateOnDisk large(state);
    const std::string cipher = AES::EncryptWithSaveKey(GameData::getJsonString());
    for (auto _ : state) {
        if (!GameData::parseJsonString(AES::DecryptWithSaveKey(cipher))) state.SkipWithError("the parse failed");
    }
}
BENCHMARK(BM_LoadFloor)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    LargeStateOnDisk large(state);
    GameData::save();
    const std::string saved = GameData::getJsonString();
    for (auto _ : state) GameData::load(std::string(), true);
    if (GameData::getJsonString() != saved) state.SkipWithError("the load read something else");
    setFileBytes(state);
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What every save and every load paid before the key was kept for the run.
void BM_KeyDerivation(benchmark::State& state) {
    for (auto _ : state) {
        std::string cipher = AES::Encrypt("{}", game_settings::kSavePassword);
        benchmark::DoNotOptimize(cipher.data());
    }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

}  // namespace
