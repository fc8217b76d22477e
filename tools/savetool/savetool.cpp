/*
 * Deciphers, enciphers and lists the game's files from the command line, with an exit code for
 * each kind of failure. run() parses the arguments and calls one of decrypt(), encrypt() and
 * check(). The first and last rely on decipherFile(), which reads a file, deciphers it and
 * requires a JSON object; encrypt() goes the other way and makes the same JSON test before it
 * enciphers. Results go to out and errors to err, except that check() lists the reason for an
 * unreadable save beside its name on out.
 */
#include "tools/savetool/savetool.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>

#include "engine/codec/json.hpp"
#include "engine/platform/data_dir.hpp"
#include "game/core/AES.hpp"
#include "game/core/EncipheredFile.hpp"

namespace savetool {
namespace {

// Whole-file access at the paths given on the command line, relative ones from the working
// directory.
eng::FileDataDir& files() {
    static eng::FileDataDir dir(".");
    return dir;
}

// The text stays empty on failure, so callers go by the code.
Deciphered failed(int code, std::string why) { return Deciphered{code, {}, std::move(why)}; }

// A JSON object, or the reason the text is not one.
std::optional<eng::Json> jsonObject(const std::string& text, std::string& why) {
    // The reason is written only on failure, and as the end of a sentence: encrypt() prints
    // "savetool: a.json is JSON but not an object".
    std::string error;
    std::optional<eng::Json> json = eng::Json::parse(text, &error);
    if (!json) {
        why = "not JSON (" + error + ")";
        return std::nullopt;
    }
    // Text such as [1] or 42 parses, yet is refused here.
    if (!json->isObject()) {
        why = "JSON but not an object";
        return std::nullopt;
    }
    return json;
}

// Nothing reaches out on failure, so redirected output never holds an error message. On success
// the text is printed as deciphered, not formatted anew, plus a newline.
int decrypt(const std::string& path, std::ostream& out, std::ostream& err) {
    Deciphered d = decipherFile(path);
    if (d.code != kOk) {
        err << "savetool: " << d.why << "\n";
        return d.code;
    }
    out << d.text << "\n";
    return kOk;
}

// Reading, the JSON test and enciphering all come before the write, so a failure in any of them
// leaves an existing outPath untouched.
int encrypt(const std::string& jsonPath, const std::string& outPath, std::ostream& out, std::ostream& err) {
    auto text = files().readText(jsonPath);
    if (!text) {
        err << "savetool: " << text.error() << "\n";
        return kNoFile;
    }
    std::string why;
    std::optional<eng::Json> json = jsonObject(text.value(), why);
    if (!json) {
        err << "savetool: " << jsonPath << " is " << why << "\n";
        return kBrokenJson;
    }
    std::string cipherText;
    try {
        // The compact form, as the game writes its records: a pretty-printed edit comes out the
        // same as the game's own file.
        cipherText = AES::EncryptWithSaveKey(json->dump());
    } catch (const AES::CipherError& e) {
        err << "savetool: " << e.what() << "\n";
        return kWrongKey;
    }
    eng::WriteOptions options;
    options.atomic = true;  // a file being replaced stays whole if this stops halfway
    if (auto st = files().writeText(outPath, cipherText, options); !st) {
        err << "savetool: " << st.error() << "\n";
        return kNoFile;
    }
    out << "wrote " << outPath << " (" << cipherText.size() << " bytes)\n";
    return kOk;
}

// A missing data directory is an error, but a missing or empty SavedGames is not: that is a game
// without saves, and the result is kOk.
int check(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    if (!files().isDirectory(dataDir)) {
        err << "savetool: no data directory " << dataDir << "\n";
        return kNoFile;
    }
    const std::string saves = dataDir + "/SavedGames";
    if (!files().isDirectory(saves)) {
        out << saves << ": no saves\n";
        return kOk;
    }
    auto entries = files().list(saves, eng::DataDir::Order::NewestFirst);
    if (!entries) {
        err << "savetool: " << entries.error() << "\n";
        return kNoFile;
    }
    // Directories go before the empty test, so a folder holding nothing but subdirectories also
    // counts as having no saves.
    std::erase_if(entries.value(), [](const eng::DataDir::Entry& e) { return e.isDir; });
    if (entries.value().empty()) {
        out << saves << ": no saves\n";
        return kOk;
    }
    out << saves << ", newest first (the game loads the first readable one):\n";
    // One unreadable save changes the result for good, but the loop goes on, so the listing is
    // complete.
    int code = kOk;
    for (const auto& e : entries.value()) {
        auto size = files().size(e.path);
        // A size that cannot be had is shown as 0; the file is then still tried through
        // decipherFile().
        out << "  " << e.name << "  " << e.created.format() << "  " << (size ? size.value() : 0) << " bytes  ";
        std::string why;
        // Tested first, so an oversized file is never read. One of exactly MAX_SAVE_FILE_BYTES is
        // still tried.
        if (size && size.value() > EncipheredFile::MAX_SAVE_FILE_BYTES) {
            why = "too large to be a save (the game reads at most " +
                  std::to_string(EncipheredFile::MAX_SAVE_FILE_BYTES) + " bytes)";
        } else if (Deciphered d = decipherFile(e.path); d.code != kOk) {
            why = d.why;
        }
        // An empty reason is what marks the save as readable.
        if (why.empty()) {
            out << "readable\n";
        } else {
            out << "not readable: " << why << "\n";
            code = kSomeUnreadable;
        }
    }
    return code;
}

}  // namespace

// The steps run in order and the first to fail decides the code: reading, Base64 and cipher, then
// JSON.
Deciphered decipherFile(const std::string& path) {
    auto text = files().readText(path);
    if (!text) return failed(kNoFile, text.error());
    std::string plain;
    try {
        plain = AES::DecryptWithSaveKey(text.value());
    } catch (const AES::CipherError& e) {
        using Reason = AES::CipherError::Reason;
        switch (e.reason) {
            case Reason::NotBase64: return failed(kNotBase64, path + " is not Base64 text: " + e.what());
            case Reason::BadPadding:
                return failed(kWrongKey, path + " does not decipher with this build's save key "
                                                "(made with another key, or damaged)");
            // Leaves the switch for the general return below, which reports the cipher's own
            // message.
            case Reason::Setup: break;
        }
        return failed(kWrongKey, path + ": " + e.what());
    }
    std::string why;
    // Padding can come out valid by chance with a wrong key, so the plain text must also prove to
    // be a JSON object. The parsed value is dropped; the caller gets the text itself.
    if (!jsonObject(plain, why)) return failed(kBrokenJson, path + " deciphers to text that is " + why);
    return Deciphered{kOk, std::move(plain), {}};
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Reads and writes the game's enciphered files (saves, map state, persistent record) "
                 "with this build's cipher settings.",
                 "savetool"};
    // Exactly one command must be given; the choice at the end of this function relies on it.
    app.require_subcommand(1, 1);
    app.footer("Exit codes: 0 done, 1 some save cannot be read (check), 2 wrong command line, 3 a file "
               "missing or not writable, 4 not Base64 text, 5 does not decipher with this build's key, "
               "6 not a JSON object.");
    std::string file, jsonFile, outFile, dataDir;
    CLI::App* dec = app.add_subcommand("decrypt", "Print the JSON text of an enciphered file");
    dec->add_option("FILE", file, "A save, map-state or persistent-record file")->required();
    CLI::App* enc = app.add_subcommand("encrypt", "Encipher a JSON file as the game writes its files");
    enc->add_option("JSONFILE", jsonFile, "The JSON text (one object)")->required();
    enc->add_option("OUT", outFile, "The file to write (replaced if it exists)")->required();
    CLI::App* chk = app.add_subcommand("check", "List the saves of a data directory, newest first, and "
                                                "whether each can be read");
    chk->add_option("DIR", dataDir, "The game's data directory (the one holding SavedGames)")->required();

    // CLI11 would only say that a command is required.
    if (!args.empty() && !args[0].starts_with("-") && args[0] != "decrypt" && args[0] != "encrypt" &&
        args[0] != "check") {
        // Arguments that start with "-", such as --help, and an empty command line are left to
        // CLI11.
        err << "savetool: unknown command \"" << args[0] << "\" (decrypt, encrypt or check; --help for more)\n";
        return kUsage;
    }
    // CLI11 consumes the vector from its back: "encrypt a.json b.sav" is passed as b.sav, a.json,
    // encrypt.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // the order CLI11 takes them in
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives as an exception too, but exit() prints the help and returns
        // 0. CLI11's other codes all become kUsage, so they cannot be mistaken for this tool's
        // own.
        int code = app.exit(e, out, err);
        return code == 0 ? kOk : kUsage;
    }
    if (*dec) return decrypt(file, out, err);
    if (*enc) return encrypt(jsonFile, outFile, out, err);
    // Neither of the others was chosen, so the one command required above is check.
    return check(dataDir, out, err);
}

}  // namespace savetool
