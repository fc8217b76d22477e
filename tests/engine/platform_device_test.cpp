/*
 * Checks the device layer: which addresses may be opened, how FakeDevice records calls and plays
 * back scripted answers, what SystemDevice reports on a desktop, and how a clipboard is installed.
 * The fake is set up through plain fields and read back through its lists, with no event loop in
 * between. The system device is checked through its log lines and against the machine's own id
 * file.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "engine/platform/device.hpp"
#include "engine/testing/log_capture.hpp"

namespace {

TEST(DeviceUrl, OnlyAddressesWithASchemeAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // An accepted address has a scheme that starts with a letter, a colon and something after it,
    // without spaces or control characters. "1http" fails on its leading digit, "ht$p" on a
    // character a scheme may not contain.
    const Case cases[] = {
        {"https://example.org/page?a=1&b=2", true},
        {"mailto:support@example.org", true},
        {"market://details?id=game", true},
        {"http://xn--nxasmq6b.example/", true},
        {"", false},
        {"example.org", false},              // no scheme
        {"--help", false},                   // would be an option of the opener
        {"-x:y", false},
        {"https://a b", false},              // space
        {"https://a\nb", false},             // control character
        {"https:", false},                   // nothing after the scheme
        {":foo", false},
        {"1http://x", false},
        {"ht$p://x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::Device::isOpenableUrl(c.url), c.ok) << '"' << c.url << '"';
}

TEST(DeviceFake, RecordsCallsAndAnswersWhatWasSet) {
    eng::FakeDevice d;
    d.name = "Pixel";
    d.network = false;
    EXPECT_EQ(d.deviceName(), "Pixel");
    EXPECT_FALSE(d.networkReachable());
    d.openUrl("https://example.org");
    d.quit();
    EXPECT_TRUE(d.quitRequested());
    // Calls are listed in the order they were made, getters included. quitRequested() was called
    // as well but leaves no entry.
    EXPECT_EQ(d.calls, (std::vector<std::string>{"deviceName", "networkReachable", "openUrl", "quit"}));
    EXPECT_EQ(d.openedUrls, (std::vector<std::string>{"https://example.org"}));
}

TEST(DeviceFake, PermissionRequestsHearTheScriptedAnswersThenGranted) {
    using A = eng::Device::PermissionAnswer;
    eng::FakeDevice d;
    // Two answers for three requests. Each permission takes the next one, even across calls:
    // "read" is denied, "write" is denied for good, and the second "read" finds the script used up
    // and is granted.
    d.permissionAnswers = {A::Denied, A::DeniedForGood};
    std::vector<std::pair<std::string, A>> heard;
    // Captures heard by reference. The answers arrive before requestPermissions returns, so the
    // list can be checked straight afterwards.
    auto cb = [&](const std::string& p, A a) { heard.emplace_back(p, a); };
    d.requestPermissions({"read", "write"}, cb);
    d.requestPermissions({"read"}, cb);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, A>>{{"read", A::Denied}, {"write", A::DeniedForGood}, {"read", A::Granted}}));
    EXPECT_EQ(d.requestedPermissions, (std::vector<std::string>{"read", "write", "read"}));
    EXPECT_TRUE(d.openAppSettings());
    d.hasAppSettings = false;
    EXPECT_FALSE(d.openAppSettings());
}

TEST(DeviceSystem, ADesktopGrantsEveryPermissionAtOnceAndHasNoSettingsScreen) {
    // Created before the device is used, so that it is in place when the lines checked below are
    // logged.
    eng::LogCapture log;
    eng::SystemDevice d("1.2.3");
    std::vector<std::string> granted;
    d.requestPermissions({"android.permission.READ_EXTERNAL_STORAGE"}, [&](const std::string& p, eng::Device::PermissionAnswer a) {
        if (a == eng::Device::PermissionAnswer::Granted) granted.push_back(p);
    });
    EXPECT_EQ(granted, (std::vector<std::string>{"android.permission.READ_EXTERNAL_STORAGE"}));
    EXPECT_TRUE(log.contains("granted: android.permission.READ_EXTERNAL_STORAGE"));
    EXPECT_FALSE(d.openAppSettings());
    EXPECT_TRUE(log.contains("no settings screen"));
}

TEST(DeviceSystem, AnswersFromThisMachine) {
    eng::SystemDevice d("1.2.3");
    EXPECT_EQ(d.appVersion(), "1.2.3");
    EXPECT_FALSE(d.deviceName().empty());
    EXPECT_FALSE(d.osVersion().empty());
    std::string machineId;
    // Where the file is missing or empty the string stays empty, and the test is skipped before
    // the checks that depend on it.
    std::ifstream("/etc/machine-id") >> machineId;
    std::string id = d.uniqueId();
    if (machineId.empty()) {
        GTEST_SKIP() << "no machine id on this machine";
    }
    // A digest of the machine id, stable between calls, never the id itself.
    EXPECT_EQ(id.size(), 32u);
    // The cast is needed because isxdigit is undefined for negative char values.
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << id;
    // A machine id is itself 32 hex digits, so the length and digit checks would pass for the raw
    // id too. Only this comparison tells the digest from it.
    EXPECT_NE(id, machineId);
    EXPECT_EQ(id, d.uniqueId());
}

TEST(DeviceClipboard, InstalledClipboardIsUsed) {
    auto mem = std::make_shared<eng::MemoryClipboard>();
    eng::Clipboard::install(mem);
    eng::Clipboard::current().set("copied \xE6\x96\x87");
    EXPECT_EQ(mem->get(), "copied \xE6\x96\x87");
    eng::Clipboard::install(nullptr);
    // mem is still alive, so a different address proves that a different clipboard answers.
    EXPECT_NE(&eng::Clipboard::current(), mem.get());
}

}  // namespace
