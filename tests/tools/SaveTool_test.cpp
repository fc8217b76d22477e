// savetool on real files: the game's own save and map-state files taken apart and put back, a
// file made by the openssl command line, and every bad input with its message and exit code.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codec/crypto.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/testing/scratch_dir.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/AES.hpp"
#include "game/core/EncipheredFile.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/world/MapData.hpp"
#include "game_settings.hpp"
#include "tools/savetool/savetool.hpp"

using namespace eng;

namespace {

// `code` starts at -1, which no exit status of a process can equal, so a run that never started
// fails each comparison with an expected code.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// Runs the tool's entry point inside the test process with string streams in place of the console,
// so that tests can look at both outputs. Only the tests about the real exit code and the openssl
// file go through savetoolProgram instead.
Outcome savetoolIn(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome r;
    r.code = savetool::run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The built program itself, so that the exit code is what a shell sees.
Outcome savetoolProgram(const std::string& args) {
    // `err` stays empty in this variant, because the shell command sends the error output to
    // /dev/null. Tests that look at messages therefore use savetoolIn.
    Outcome r;
    // The program path is quoted and the arguments are not, so the shell splits `args` at spaces:
    // "decrypt FILE" arrives as two arguments.
    FILE* p = ::popen(("\"" + std::string(SAVETOOL_BIN) + "\" " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // fread returns 0 at the end of the output, which ends the loop. Appending with an explicit
    // length keeps the last, partly filled buffer exact.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int status = ::pclose(p);
    // pclose gives a wait status, not the exit code itself. A program ended by a signal has no
    // exit code and is reported as -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be read gives the text "<missing>", so a comparison fails with a readable
// message and needs no error handling in the test.
std::string readFile(const std::string& path) {
    FileDataDir files(".");
    auto text = files.readText(path);
    return text ? text.value() : std::string("<missing>");
}

// Makes the parent directories first, so a test may name a file in a directory that does not exist
// yet, as the saves directory in the check test. ASSERT_TRUE returns from the function it stands
// in, which is why this one returns void; a failure here does not stop the calling test.
void writeFile(const std::string& path, const std::string& text) {
    FileDataDir files(".");
    ASSERT_TRUE(files.makeDirs(DataDir::parentOf(path)));
    ASSERT_TRUE(files.writeText(path, text));
}

// Looks for the password, the salt and the initial vector in both outputs. The comparison is
// between positions, so a failure prints an offset and not the text that was found.
void expectNoSecret(const Outcome& r, const std::string& what) {
    for (const char* secret : {game_settings::kSavePassword, game_settings::kSaveSalt, game_settings::kSaveIv}) {
        EXPECT_EQ(r.out.find(secret), std::string::npos) << what << ": the output shows a secret";
        EXPECT_EQ(r.err.find(secret), std::string::npos) << what << ": the output shows a secret";
    }
}

std::string hexOf(std::string_view text) { return crypto::toHex(crypto::bytesOf(text)); }

// The game with its data directory on the real file system.
class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a scratch directory `data` would become "/data" at the root of the file system,
        // so the test stops before anything is installed or written.
        ASSERT_FALSE(scratch.path().empty());
        data = scratch.path() + "/data";
        // Installed before the test body runs, so that what the game code writes through
        // DataDir::current() lands in the scratch directory.
        DataDir::install(std::make_shared<FileDataDir>(data));
        ASSERT_TRUE(DataDir::current().makeDirs(data));
    }

    TestApp app;
    ScratchDir scratch{"menagerie-savetool"};
    std::string data;
};

}  // namespace

TEST_F(SaveTool, RoundTripOfASaveAndAMapStateFile) {
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameData::reset();
    TempData::Instance();
    // The name holds bytes beyond ASCII and the map text below holds quotes, so the round trip
    // also covers multi-byte text and JSON escaping.
    GameData::Instance->playerName = "Ael \xE5\xB0\x8F\xE9\xBE\x8D";
    GameData::Instance->money = 4321;
    GameData::Instance->playElaspedSeconds = 12.25f;
    MapData::reset();
    MapData::Instance->setData(MapData::getSceneKey("HomeScene"), "home \"tiles\"");
    // Saving comes before the case table is built, since the table asks for the path of the latest
    // save and for the JSON the two files should hold.
    GameManager::saveData();

    struct Case {
        const char* what;
        std::string path, json;
    } cases[] = {
        {"save", GameData::getLatestFile(), GameData::getJsonString()},
        {"map state", data + "/_map_data/MapData.gd", MapData::getJsonString()},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.what;
        Outcome dec = savetoolIn({"decrypt", c.path});
        EXPECT_EQ(dec.code, savetool::kOk) << c.what << dec.err;
        // The decrypt command prints the JSON and one newline. That newline goes into edited.json
        // as well, and encrypt must not carry it into the file, or the comparison with the game's
        // file below would fail.
        EXPECT_EQ(dec.out, c.json + "\n") << c.what;

        const std::string json = scratch.path() + "/edited.json";
        const std::string out = scratch.path() + "/again.gd";
        writeFile(json, dec.out);
        Outcome enc = savetoolIn({"encrypt", json, out});
        EXPECT_EQ(enc.code, savetool::kOk) << c.what << enc.err;
        // Byte equality can be asked for because key and initial vector are fixed settings: the
        // same text enciphers to the same bytes each time.
        EXPECT_EQ(readFile(out), readFile(c.path)) << c.what << ": not the file the game wrote";
        expectNoSecret(dec, c.what);
        expectNoSecret(enc, c.what);
    }

    // A hand edit, laid out for reading, becomes the game's compact form, and the game loads it.
    const std::string edited = scratch.path() + "/money.json";
    const std::string saved = GameData::getLatestFile();
    std::string text = savetoolIn({"decrypt", saved}).out;
    // The replaced piece, "money" in its quotes, the colon and 4321, is 12 characters long (7 + 1
    // + 4). It relies on the amount set at the top of the test; if it were absent, replace would
    // throw on the position npos.
    text.replace(text.find("\"money\":4321"), 12, "\n  \"money\" : 99 ");
    writeFile(edited, text);
    // The output path is the save itself, so the edited text takes the place of the file that the
    // game then loads.
    ASSERT_EQ(savetoolIn({"encrypt", edited, saved}).code, savetool::kOk);
    GameData::load(std::string(), true);
    EXPECT_EQ(GameData::Instance->money, 99);
    EXPECT_EQ(GameData::Instance->playerName, "Ael \xE5\xB0\x8F\xE9\xBE\x8D");
    std::string again = savetoolIn({"decrypt", saved}).out;
    // Commas on both sides and no blanks show that the line break and spaces of the hand edit are
    // gone.
    EXPECT_NE(again.find(",\"money\":99,"), std::string::npos) << again;
    // The first newline is also the last character, so the one newline in the output is the one
    // decrypt adds.
    EXPECT_EQ(again.find('\n'), again.size() - 1);
}

TEST_F(SaveTool, DeciphersAFileMadeByTheOpensslCommandLine) {
    // The literal is split before "de" because a hex escape takes in as many hex digits as follow:
    // \xB8de would be read as a single escape.
    const std::string json = "{\"playerName\":\"\xC3\x9Cnic\xC3\xB8" "de\",\"money\":7}";
    const std::string plain = scratch.path() + "/plain.json";
    const std::string made = scratch.path() + "/openssl.gd";
    writeFile(plain, json);
    // The key from the openssl key derivation, the file from its cipher, both with this build's
    // settings; nothing of them is printed.
    const std::string kdf = "openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt hexpass:" +
                            hexOf(game_settings::kSavePassword) + " -kdfopt hexsalt:" +
                            hexOf(game_settings::kSaveSalt) + " -kdfopt iter:1000 PBKDF2 | tr -d ':\\n'";
    // A 32-byte key is the 256 bits that aes-256-cbc takes. -K wants bare hex digits, hence the tr
    // above that strips colons and line ends from the derived key. -a with -A writes Base64 on a
    // single line, the form the game's own cipher is compared with at the end.
    const std::string cmd = "openssl enc -aes-256-cbc -K \"$(" + kdf + ")\" -iv " + hexOf(game_settings::kSaveIv) +
                            " -a -A -in " + plain + " -out " + made;
    // A machine without openssl skips the test; one where the command exists but fails gets a
    // failure from the next line.
    if (std::system("command -v openssl >/dev/null") != 0) GTEST_SKIP() << "no openssl command";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "the openssl command failed";

    Outcome r = savetoolProgram("decrypt " + made);
    EXPECT_EQ(r.code, savetool::kOk);
    EXPECT_EQ(r.out, json + "\n");
    // And the game's own cipher writes the very same text.
    EXPECT_EQ(readFile(made), AES::EncryptWithSaveKey(json));
}

TEST_F(SaveTool, EachBadInputHasItsMessageAndExitCode) {
    const std::string dir = scratch.path();
    // Each bad file gets past the steps before the one it is for: three characters are no whole
    // Base64 group, the next is good Base64 under another key, and the last two decipher properly
    // but hold cut JSON and an array.
    writeFile(dir + "/not-base64.gd", "abc");
    writeFile(dir + "/other-key.gd", AES::Encrypt("{\"money\":1}", "another-password"));
    writeFile(dir + "/cut-json.gd", AES::EncryptWithSaveKey("{\"money\":"));
    writeFile(dir + "/array.gd", AES::EncryptWithSaveKey("[1,2]"));
    writeFile(dir + "/broken.json", "{\"money\": 1,");
    writeFile(dir + "/good.json", "{\"money\": 1}");

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;  // in the error output
    } cases[] = {
        {{"decrypt", dir + "/missing.gd"}, savetool::kNoFile, dir + "/missing.gd: No such file or directory"},
        {{"decrypt", dir + "/not-base64.gd"}, savetool::kNotBase64, dir + "/not-base64.gd is not Base64 text"},
        {{"decrypt", dir + "/other-key.gd"}, savetool::kWrongKey,
         dir + "/other-key.gd does not decipher with this build's save key (made with another key, or damaged)"},
        {{"decrypt", dir + "/cut-json.gd"}, savetool::kBrokenJson, dir + "/cut-json.gd deciphers to text that is not JSON"},
        {{"decrypt", dir + "/array.gd"}, savetool::kBrokenJson, "deciphers to text that is JSON but not an object"},
        {{"encrypt", dir + "/missing.json", dir + "/out.gd"}, savetool::kNoFile, "No such file or directory"},
        {{"encrypt", dir + "/broken.json", dir + "/out.gd"}, savetool::kBrokenJson, dir + "/broken.json is not JSON"},
        {{"encrypt", dir + "/good.json", dir + "/no/such/dir/out.gd"}, savetool::kNoFile, "No such file or directory"},
        {{"check", dir + "/nowhere"}, savetool::kNoFile, "no data directory " + dir + "/nowhere"},
        {{}, savetool::kUsage, "A subcommand is required"},
        {{"decrypt"}, savetool::kUsage, "FILE is required"},
        {{"show", dir + "/good.json"}, savetool::kUsage, "unknown command \"show\""},
    };
    for (const auto& c : cases) {
        // The label for failure messages is the command and its first argument; the case with no
        // arguments at all has neither to read.
        std::string what = c.args.empty() ? "(nothing)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        Outcome r = savetoolIn(c.args);
        EXPECT_EQ(r.code, c.code) << what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << what << ": " << r.err;
        expectNoSecret(r, what);
    }
    EXPECT_FALSE(FileDataDir(".").exists(dir + "/out.gd"));  // nothing is written from bad JSON

    // The exit code reaches the shell, and help shows no secret either.
    EXPECT_EQ(savetoolProgram("decrypt " + dir + "/other-key.gd").code, savetool::kWrongKey);
    Outcome help = savetoolIn({"--help"});
    EXPECT_EQ(help.code, savetool::kOk);
    EXPECT_NE(help.out.find("decrypt"), std::string::npos);
    expectNoSecret(help, "--help");
}

TEST_F(SaveTool, CheckListsTheSavesNewestFirst) {
    // Nothing has been saved yet, and a missing directory of saves is answered with a plain line
    // on the normal output.
    EXPECT_EQ(savetoolIn({"check", data}).out, data + "/SavedGames: no saves\n");

    // Written oldest first; the names sort the same way, so equal creation times keep the order.
    const std::string saves = data + "/SavedGames";
    writeFile(saves + "/Data_AutoSave_20240101000001.gd", AES::EncryptWithSaveKey("{\"money\":1}"));
    writeFile(saves + "/Data_AutoSave_20240101000002.gd", "abc");
    // The length, 4194304 + 4, is a multiple of four and 'A' is a Base64 character, so the size
    // alone makes this file unreadable.
    writeFile(saves + "/Data_AutoSave_20240101000003.gd",
              std::string(size_t(EncipheredFile::MAX_SAVE_FILE_BYTES) + 4, 'A'));
    writeFile(saves + "/Data_AutoSave_20240101000004.gd", AES::Encrypt("{}", "another-password"));

    Outcome r = savetoolIn({"check", data});
    EXPECT_EQ(r.code, savetool::kSomeUnreadable) << r.err;
    std::vector<std::string> lines;
    // emplace_back returns the new string and getline fills it. The read that fails at the end has
    // already added one empty string, which pop_back removes.
    for (std::istringstream in(r.out); std::getline(in, lines.emplace_back());) {
    }
    lines.pop_back();
    // One heading and four saves.
    ASSERT_EQ(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[0], saves + ", newest first (the game loads the first readable one):");
    const char* expected[][2] = {
        {"Data_AutoSave_20240101000004.gd", "not readable: " },
        {"Data_AutoSave_20240101000003.gd", "not readable: too large to be a save (the game reads at most 4194304 bytes)"},
        {"Data_AutoSave_20240101000002.gd", "not readable: "},
        {"Data_AutoSave_20240101000001.gd", "readable"},
    };
    for (size_t i = 0; i < 4; ++i) {
        // Position 0 means that the line begins with the name, set between two blanks on each
        // side. The index is shifted by one to pass over the heading.
        EXPECT_EQ(lines[i + 1].find("  " + std::string(expected[i][0]) + "  "), 0u) << lines[i + 1];
        EXPECT_NE(lines[i + 1].find(expected[i][1]), std::string::npos) << lines[i + 1];
    }
    EXPECT_NE(lines[1].find("does not decipher with this build's save key"), std::string::npos) << lines[1];
    EXPECT_NE(lines[3].find("is not Base64 text"), std::string::npos) << lines[3];
    // The JSON {"money":1} has 11 bytes, padded to one cipher block of 16, which Base64 writes as
    // 24 characters.
    EXPECT_NE(lines[4].find("  24 bytes  readable"), std::string::npos) << lines[4];
    expectNoSecret(r, "check");

    // With the unreadable ones gone, every save reads.
    for (const char* gone : {"2", "3", "4"}) {
        // Removes the saves ending in 2, 3 and 4, which leaves the readable one ending in 1.
        ASSERT_TRUE(DataDir::current().removeFile(saves + "/Data_AutoSave_2024010100000" + gone + ".gd"));
    }
    EXPECT_EQ(savetoolIn({"check", data}).code, savetool::kOk);
}
