#pragma once
// Questions about the machine the game runs on, and the few requests it makes of the system.
// SystemDevice answers from the desktop; FakeDevice answers what a test sets and records calls.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Device {
public:
    virtual ~Device() = default;
    virtual std::string deviceName() const = 0;
    // Stable for this machine; callers normalise the case.
    virtual std::string uniqueId() const = 0;
    virtual std::string osVersion() const = 0;
    virtual std::string appVersion() const = 0;
    // False only when the system knows no route beyond this machine.
    virtual bool networkReachable() const = 0;
    // Hands an address (web page, store page, mail link) to the system's handler.
    virtual void openUrl(std::string_view url) = 0;
    // Asks the application to end after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;

    // The system's answer to a permission request, per permission.
    enum class PermissionAnswer { Granted, Denied, DeniedForGood };
    using PermissionCallback = std::function<void(const std::string& permission, PermissionAnswer answer)>;
    // Asks the user for the permissions at once; the callback hears one answer per permission.
    virtual void requestPermissions(const std::vector<std::string>& permissions, PermissionCallback callback) = 0;
    // Opens the system's settings screen of this application (where a permission refused for good
    // can be granted). False when there is none to open.
    virtual bool openAppSettings() = 0;

    static Device& current();  // a SystemDevice until one is installed
    static std::shared_ptr<Device> currentShared();
    static void install(std::shared_ptr<Device> device);  // nullptr restores the default

    // An address with a scheme ("https:", "mailto:", ...) and no control characters or spaces.
    // Anything else is refused, so a text from outside can never become an option of the opener.
    static bool isOpenableUrl(std::string_view url);
};

class SystemDevice : public Device {
public:
    explicit SystemDevice(std::string appVersion = {});
    ~SystemDevice() override;
    std::string deviceName() const override;
    // MD5 of the machine id (never the raw id, which is meant to stay private to the machine).
    std::string uniqueId() const override;
    std::string osVersion() const override;
    std::string appVersion() const override { return appVersion_; }
    bool networkReachable() const override;
    void openUrl(std::string_view url) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    // A desktop has no permissions to ask for: each is granted at once, with a log line.
    void requestPermissions(const std::vector<std::string>& permissions, PermissionCallback callback) override;
    // Nor a settings screen per application: a log line, false.
    bool openAppSettings() override;

private:
    void reapChildren();

    std::string appVersion_;
    bool quit_ = false;
    std::vector<int> children_;
};

class FakeDevice : public Device {
public:
    std::string name = "Test Device";
    std::string id = "0123456789abcdef0123456789abcdef";
    std::string os = "TestOS 1.0";
    std::string version = "0.1.0";
    bool network = true;
    // The answers the next permission requests get, one per permission in order; granted once
    // the list is used up.
    std::deque<PermissionAnswer> permissionAnswers;
    std::vector<std::string> requestedPermissions;
    bool hasAppSettings = true;

    // Every call by name, in order ("deviceName", "openUrl", ...).
    mutable std::vector<std::string> calls;
    std::vector<std::string> openedUrls;

    std::string deviceName() const override { return record("deviceName"), name; }
    std::string uniqueId() const override { return record("uniqueId"), id; }
    std::string osVersion() const override { return record("osVersion"), os; }
    std::string appVersion() const override { return record("appVersion"), version; }
    bool networkReachable() const override { return record("networkReachable"), network; }
    void openUrl(std::string_view url) override {
        record("openUrl");
        openedUrls.emplace_back(url);
    }
    void quit() override {
        record("quit");
        quit_ = true;
    }
    bool quitRequested() const override { return quit_; }
    void requestPermissions(const std::vector<std::string>& permissions, PermissionCallback callback) override {
        record("requestPermissions");
        for (const std::string& p : permissions) {
            requestedPermissions.push_back(p);
            PermissionAnswer a = PermissionAnswer::Granted;
            if (!permissionAnswers.empty()) {
                a = permissionAnswers.front();
                permissionAnswers.pop_front();
            }
            if (callback) callback(p, a);
        }
    }
    bool openAppSettings() override {
        record("openAppSettings");
        return hasAppSettings;
    }

private:
    void record(const char* call) const { calls.emplace_back(call); }
    bool quit_ = false;
};

// The system clipboard (text). Until a window backend installs the real one, a process-local
// clipboard stands in.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string get() const = 0;
    virtual void set(std::string_view text) = 0;

    static Clipboard& current();
    static void install(std::shared_ptr<Clipboard> clipboard);  // nullptr restores the default
};

class MemoryClipboard : public Clipboard {
public:
    std::string get() const override { return text_; }
    void set(std::string_view text) override { text_ = text; }

private:
    std::string text_;
};

}  // namespace eng
