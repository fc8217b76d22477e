/*
 * Turns text into enciphered files and back. write and read do the work and throw Error on
 * failure, adding the path to cipher errors; saveRecord and loadRecord wrap them for callers that
 * want a logged warning and a plain result. Writes pass through the Temp directory, so
 * removeStaleTempFiles must not run during one: it goes by name and cannot tell a file in use from
 * a leftover.
 */
#include "game/core/EncipheredFile.hpp"

#include <exception>

#include "engine/platform/data_dir.hpp"
#include "engine/platform/log.hpp"
#include "game/core/AES.hpp"

namespace EncipheredFile {

std::string tempDirPath() { return eng::DataDir::root() + "/Temp"; }

void write(const std::string& path, std::string_view plainText) {
    // Enciphering comes before any disk work, so a cipher failure leaves the old file and the
    // directories untouched.
    std::string cipherText;
    try {
        cipherText = AES::EncryptWithSaveKey(plainText);
    } catch (const AES::CipherError& e) {
        throw Error(std::string(e.what()) + ": " + path);
    }
    eng::DataDir& dir = eng::DataDir::current();
    std::string temp = tempDirPath();
    if (auto st = dir.makeDirs(temp); !st) throw Error(st.error());
    eng::WriteOptions options;
    options.atomic = true;
    options.tempDir = temp;
    if (auto st = dir.writeText(path, cipherText, options); !st) throw Error(st.error());
}

void removeStaleTempFiles() {
    eng::DataDir& dir = eng::DataDir::current();
    const std::string temp = tempDirPath();
    if (!dir.isDirectory(temp)) return;
    auto entries = dir.list(temp, eng::DataDir::Order::OldestFirst);
    if (!entries) {
        eng::Log::warning("get an exception: " + entries.error());
        return;
    }
    for (const auto& e : entries.value()) {
        // Directories and files without a temporary name are left alone.
        if (e.isDir || !eng::DataDir::isTemporaryName(e.name)) continue;
        if (auto st = dir.removeFile(e.path); !st) {
            eng::Log::warning("get an exception: " + st.error());
        } else {
            eng::Log::info("removed the temporary file of an unfinished write: " + e.path);
        }
    }
}

std::string read(const std::string& path, int64_t maxBytes) {
    eng::DataDir& dir = eng::DataDir::current();
    if (maxBytes > 0) {
        // The limit itself is allowed: with 4194304, a file of 4194305 bytes is the first refused.
        // If the size cannot be had, readText below reports the cause.
        if (auto size = dir.size(path); size && size.value() > maxBytes) {
            throw Error("the file is too large to be read (" + std::to_string(size.value()) + " bytes, at most " +
                        std::to_string(maxBytes) + "): " + path);
        }
    }
    auto text = dir.readText(path);
    if (!text) throw Error(text.error());
    try {
        return AES::DecryptWithSaveKey(text.value());
    } catch (const AES::CipherError& e) {
        throw Error(std::string(e.what()) + ": " + path);
    }
}

bool saveRecord(const std::string& dirPath, const std::string& path, std::string_view plainText) {
    try {
        eng::Log::info("###### dirPath: " + dirPath);
        eng::DataDir& dir = eng::DataDir::current();
        if (!dir.isDirectory(dirPath)) {
            if (auto st = dir.makeDirs(dirPath); !st) throw Error(st.error());
        }
        write(path, plainText);
        return true;
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("get an exception: ") + e.what());
        return false;
    }
}

std::optional<std::string> loadRecord(const std::string& path) {
    try {
        return read(path);
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("get an exception: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace EncipheredFile
