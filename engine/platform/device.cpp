/*
 * Describes the machine from system calls and a few system files, and hands links to xdg-open. The
 * device and the clipboard each sit in a static slot that is filled on first request and emptied
 * by a Statics reset. Openers run on their own: openUrl() records each process id, and
 * reapChildren() collects the finished ones at the next openUrl() or at destruction.
 */
#include "engine/platform/device.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "engine/codec/crypto.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

// POSIX leaves this declaration to the program, and it must stand outside the namespace to name
// the C library's variable.
extern char** environ;

namespace eng {
namespace {
std::shared_ptr<Device>& installedDevice() {
    static std::shared_ptr<Device> d;
    return d;
}
std::shared_ptr<Clipboard>& installedClipboard() {
    static std::shared_ptr<Clipboard> c;
    return c;
}
[[maybe_unused]] const bool kReset = Statics::onReset([] {
    installedDevice().reset();
    installedClipboard().reset();
});

// The casts matter: isspace() is undefined for negative values, which a plain char above 0x7f can
// have.
std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// A missing or unreadable file gives an empty string, which uniqueId() takes as the sign to try
// the next source.
std::string firstLine(const char* path) {
    std::ifstream f(path);
    std::string line;
    if (f) std::getline(f, line);
    return trim(line);
}

// PRETTY_NAME of /etc/os-release, without its quotes.
std::string distribution() {
    std::ifstream f("/etc/os-release");
    std::string line;
    while (std::getline(f, line)) {
        // rfind() with position 0 tests only the start of the line. The key and its equals sign
        // are 12 characters, hence the substr(12) below.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string v = trim(line.substr(12));
        // The length test stops a single quote character from matching itself as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}
}  // namespace

Device& Device::current() { return *currentShared(); }

std::shared_ptr<Device> Device::currentShared() {
    auto& d = installedDevice();
    if (!d) d = std::make_shared<SystemDevice>();
    return d;
}

void Device::install(std::shared_ptr<Device> device) { installedDevice() = std::move(device); }

// Requires a scheme made of a letter followed by letters, digits, "+", "-" or ".", then a colon
// and at least one more character: "mailto:a" passes, "3d:x" and "http:" do not. Starting with a
// letter also means the text cannot be read as an option by the opener.
bool Device::isOpenableUrl(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return colon + 1 < url.size();
}

// ---- SystemDevice ---------------------------------------------------------------------------

SystemDevice::SystemDevice(std::string appVersion) : appVersion_(std::move(appVersion)) {}

SystemDevice::~SystemDevice() { reapChildren(); }

std::string SystemDevice::deviceName() const {
    char buf[256] = {};
    // One byte is held back so that the zeroed buffer stays terminated even if a long name is cut.
    if (::gethostname(buf, sizeof buf - 1) != 0) return "unknown";
    return buf;
}

std::string SystemDevice::uniqueId() const {
    std::string id = firstLine("/etc/machine-id");
    if (id.empty()) id = firstLine("/var/lib/dbus/machine-id");
    if (id.empty()) {
        Log::warning("this machine has no machine id; the device has no identifier");
        return {};
    }
    return crypto::md5Hex(id);
}

std::string SystemDevice::osVersion() const {
    utsname u{};
    std::string out;
    if (::uname(&u) == 0) out = std::string(u.sysname) + " " + u.release;
    std::string dist = distribution();
    // The separating space is added only if uname() supplied a first part.
    if (!dist.empty()) out += (out.empty() ? "" : " ") + std::string("(") + dist + ")";
    return out.empty() ? "unknown" : out;
}

bool SystemDevice::networkReachable() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return true;  // cannot tell: do not claim it is off
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        int family = a->ifa_addr->sa_family;
        // One running interface with an IP address is enough; this says nothing about whether a
        // remote host answers.
        found = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return found;
}

void SystemDevice::openUrl(std::string_view url) {
    reapChildren();
    if (!isOpenableUrl(url)) {
        Log::warning("refused to open a link that is not an address");
        return;
    }
    // No shell: the address is one argument of the opener and nothing else.
    std::string arg(url);
    // argv needs writable strings, hence the array here and the owned copy of the address.
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) {
        Log::warning("cannot start xdg-open to open a link");
        return;
    }
    children_.push_back(pid);
}

void SystemDevice::requestPermissions(const std::vector<std::string>& permissions, PermissionCallback callback) {
    for (const std::string& p : permissions) {
        Log::info("this system asks no permission; granted: " + p);
        // Called before this method returns, once per permission and in the given order.
        if (callback) callback(p, PermissionAnswer::Granted);
    }
}

bool SystemDevice::openAppSettings() {
    Log::info("this system has no settings screen for the application");
    return false;
}

void SystemDevice::reapChildren() {
    // With WNOHANG, 0 means the child still runs and is kept. Its own id (finished) or -1 (nothing
    // to wait for) drops it from the list, so this does not block.
    std::erase_if(children_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// ---- Clipboard ------------------------------------------------------------------------------

Clipboard& Clipboard::current() {
    auto& c = installedClipboard();
    if (!c) c = std::make_shared<MemoryClipboard>();
    return *c;
}

void Clipboard::install(std::shared_ptr<Clipboard> clipboard) { installedClipboard() = std::move(clipboard); }

}  // namespace eng
