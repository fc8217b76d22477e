// A test of what survives a restart quits one TestApp and starts the next on what it left: the next
// start finds the files, preferences and credentials and a clock that went on, and none of the
// earlier run's objects or process state.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/credential_store.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {
int g_quitsHeard = 0;

struct QuitListener : ComponentT<QuitListener> {
    void onAppQuit() override { ++g_quitsHeard; }
};

// Process state of the kind game singletons keep: gone at every start.
int g_processState = 0;
[[maybe_unused]] const bool kProcessStateReset = Statics::onReset([] { g_processState = 0; });

const DateTime kFirstStart = DateTime::fromCivil(2024, 3, 5, 7, 8, 9);
}  // namespace

TEST(HarnessRelaunch, TheNextStartFindsWhatTheQuitLeftAndTheClockGoneOn) {
    g_quitsHeard = 0;
    std::optional<TestApp> app;
    app.emplace();
    create("Listener")->add<QuitListener>();
    app->step();
    ASSERT_TRUE(DataDir::current().writeText(DataDir::root() + "/save.txt", "progress").ok());
    PreferenceStore::current().setInt("level", 7);  // changed, not yet written
    CredentialStore::current().set("UID", "dana");
    g_processState = 42;
    app->wall().advance(3600);
    const DateTime quitAt = app->wall().nowUtc();

    Relaunch left = app->quit();
    EXPECT_EQ(g_quitsHeard, 1);
    EXPECT_FALSE(PreferenceStore::current().hasPendingChanges()) << "the quit writes the preferences";
    EXPECT_EQ(findActive("Listener"), nullptr);

    app.emplace(TestOptions{}, left);
    EXPECT_EQ(DataDir::current().readText(DataDir::root() + "/save.txt").valueOr(""), "progress");
    EXPECT_EQ(PreferenceStore::current().getInt("level", 0), 7);
    EXPECT_EQ(CredentialStore::current().get("UID").value_or(""), "dana");
    EXPECT_EQ(app->wall().nowUtc(), quitAt) << "the clock goes on from the quit, not from the options' start";
    EXPECT_EQ(g_processState, 0);
    EXPECT_EQ(findActive("Listener"), nullptr);
    app->wall().advance(60);

    // The data directory emptied between two runs: only the clock remains.
    left = app->quit();
    app.emplace(TestOptions{}, left.withEmptyDataDir());
    EXPECT_FALSE(DataDir::current().exists(DataDir::root() + "/save.txt"));
    EXPECT_FALSE(PreferenceStore::current().has("level"));
    EXPECT_FALSE(CredentialStore::current().get("UID").has_value());
    EXPECT_EQ(app->wall().nowUtc(), quitAt.addSeconds(60));

    // A plain start is a new machine: its clock starts where the options say.
    app.emplace();
    EXPECT_EQ(app->wall().nowUtc(), kFirstStart);
    EXPECT_FALSE(CredentialStore::current().get("UID").has_value());
}
