#pragma once
// A fresh directory on the real file system for one test or benchmark, removed with everything in
// it when the object goes.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace eng {

class ScratchDir {
public:
    // Made in `parent` (the system's temporary directory by default).
    explicit ScratchDir(const std::string& prefix = "menagerie-scratch", const std::string& parent = {}) {
        std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
        std::string templ = (base / (prefix + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(templ.data())) path_ = made;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when the directory could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace eng
