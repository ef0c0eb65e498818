/*
 * Tests the GSettings mouse backend against the desktop's own mouse schema, reading and writing
 * the same keys through a second GSettings handle as the desktop would. A global environment
 * points GSettings at its keyfile backend inside a temporary configuration folder and at the test
 * schema folder before anything opens GSettings. Each fixture test then resets the speed,
 * acceleration profile and double-click keys, so it starts from the schema defaults. The tests
 * cover the speed and profile mappings, the double-click time, the unsupported wheel lines, writes
 * reaching the file on disk, and a schema that is absent, which makes every call fail.
 */
#include "platform/settings/desktop_backends.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gio/gio.h>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// GSettings reads its environment once per process: the keyfile backend in a
// temporary configuration folder and the test schema are chosen before the
// first test touches it.
class KeyfileSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The folder must outlive every test because XDG_CONFIG_HOME points into it; TearDown
        // removes it only once the run is over.
        configFolder_ = std::make_unique<QTemporaryDir>();
        ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
        ::setenv("GSETTINGS_SCHEMA_DIR", WGMOUSE_TEST_SCHEMA_DIR, 1);
        ::setenv("XDG_CONFIG_HOME", configFolder_->path().toUtf8().constData(), 1);
    }
    void TearDown() override { configFolder_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> configFolder_;
};

// Registered during static initialisation, so the variables are set before any test body runs;
// GoogleTest takes ownership of the environment object.
[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new KeyfileSettingsEnvironment);

// Reads and writes the desktop schema directly, as the desktop would.
class DesktopMouseSchema {
public:
    DesktopMouseSchema() : settings_(g_settings_new(GnomeMouseLayout.schemaId)) {}
    ~DesktopMouseSchema() { g_object_unref(settings_); }
    DesktopMouseSchema(const DesktopMouseSchema&) = delete;
    DesktopMouseSchema& operator=(const DesktopMouseSchema&) = delete;

    double Speed() const { return g_settings_get_double(settings_, "speed"); }
    std::string Profile() const {
        // g_settings_get_string returns a newly allocated copy that the caller must free, so the
        // value is copied into a std::string before g_free.
        gchar* value = g_settings_get_string(settings_, "accel-profile");
        std::string profile = value;
        g_free(value);
        return profile;
    }
    int DoubleClick() const { return g_settings_get_int(settings_, "double-click"); }
    void SetProfile(const char* profile) {
        g_settings_set_string(settings_, "accel-profile", profile);
    }
    void SetSpeed(double speed) { g_settings_set_double(settings_, "speed", speed); }
    // Returns the three keys the tests touch to their schema defaults. g_settings_sync then
    // flushes the pending writes, so the backend under test and the keyfile on disk see the
    // defaults too.
    void Reset() {
        for (const char* key : {"speed", "accel-profile", "double-click"}) {
            g_settings_reset(settings_, key);
        }
        g_settings_sync();
    }

private:
    GSettings* settings_;
};

class GSettingsMouseSettingsTest : public ::testing::Test {
protected:
    // The keyfile lasts for the whole process, so without this reset one test's writes would leak
    // into the next.
    void SetUp() override { desktop_.Reset(); }

    DesktopMouseSchema desktop_;
    // Members are built in declaration order, so the desktop handle exists before the backend, and
    // each test gets a fresh backend object.
    std::unique_ptr<SystemMouseSettings> settings_ = MakeGSettingsMouseSettings();
};

// Pointer speed 15 is five steps above the default 10, and each step above the default adds 0.1 on
// the libinput scale, giving 0.5. Speed 1 is the bottom of the range and maps to -1.0.
TEST_F(GSettingsMouseSettingsTest, pointerSpeedIsStoredAsTheDesktopSpeed) {
    ASSERT_TRUE(settings_->WriteMouseSpeed(15));
    EXPECT_DOUBLE_EQ(desktop_.Speed(), 0.5);
    EXPECT_EQ(settings_->ReadMouseSpeed(), 15);

    ASSERT_TRUE(settings_->WriteMouseSpeed(1));
    EXPECT_DOUBLE_EQ(desktop_.Speed(), -1.0);
    EXPECT_EQ(settings_->ReadMouseSpeed(), 1);
}

// The desktop's "flat" profile reads as acceleration 0 and "default" reads as 1. When writing, the
// third field of the parameters chooses the profile: 0 writes "flat" and 2 writes "adaptive".
TEST_F(GSettingsMouseSettingsTest, accelerationFollowsTheAccelerationProfile) {
    desktop_.SetProfile("flat");
    ASSERT_TRUE(settings_->ReadMouseParameters().has_value());
    EXPECT_EQ(settings_->ReadMouseParameters()->acceleration, 0);

    desktop_.SetProfile("default");
    EXPECT_EQ(settings_->ReadMouseParameters()->acceleration, 1);

    ASSERT_TRUE(settings_->WriteMouseParameters({6, 10, 0}));
    EXPECT_EQ(desktop_.Profile(), "flat");
    ASSERT_TRUE(settings_->WriteMouseParameters({6, 10, 2}));
    EXPECT_EQ(desktop_.Profile(), "adaptive");
}

TEST_F(GSettingsMouseSettingsTest, doubleClickTimeIsStoredInMilliseconds) {
    // 400 is the schema default that SetUp restored.
    EXPECT_EQ(settings_->ReadDoubleClickTime(), 400);
    ASSERT_TRUE(settings_->WriteDoubleClickTime(550));
    EXPECT_EQ(desktop_.DoubleClick(), 550);
    EXPECT_EQ(settings_->ReadDoubleClickTime(), 550);
}

// Has reports which settings the backend supports; for unsupported ones a read gives no value and
// a write returns false.
TEST_F(GSettingsMouseSettingsTest, wheelLinesAreNotADesktopSettingSoTheirReadFails) {
    EXPECT_FALSE(settings_->Has(MouseSetting::WheelScrollLines));
    EXPECT_TRUE(settings_->Has(MouseSetting::PointerSpeed));
    EXPECT_FALSE(settings_->ReadWheelScrollLines().has_value());
    EXPECT_FALSE(settings_->WriteWheelScrollLines(3));
}

// The file is read straight after the write with no sync here, so WriteDoubleClickTime must
// already have flushed the change to the keyfile.
TEST_F(GSettingsMouseSettingsTest, writesReachTheStoreOnDisk) {
    ASSERT_TRUE(settings_->WriteDoubleClickTime(700));
    QFile keyfile(QString::fromUtf8(g_get_user_config_dir()) +
                  QStringLiteral("/glib-2.0/settings/keyfile"));
    ASSERT_TRUE(keyfile.open(QIODevice::ReadOnly));
    const QByteArray content = keyfile.readAll();
    EXPECT_TRUE(content.contains("[org/gnome/desktop/peripherals/mouse]")) << content.constData();
    EXPECT_TRUE(content.contains("double-click=700")) << content.constData();
}

TEST(GSettingsMouseSettingsWithoutSchema, everyReadFailsAndNothingIsWritten) {
    // A copy of the real layout with a schema id that is not installed in the test schema folder;
    // the factory must still return an object whose calls all fail.
    GSettingsMouseLayout absent = GnomeMouseLayout;
    absent.schemaId = "org.wgmouse.test.absent";
    const auto settings = MakeGSettingsMouseSettings(absent);
    EXPECT_FALSE(settings->ReadMouseParameters().has_value());
    EXPECT_FALSE(settings->ReadMouseSpeed().has_value());
    EXPECT_FALSE(settings->ReadDoubleClickTime().has_value());
    EXPECT_FALSE(settings->WriteMouseSpeed(10));
    EXPECT_FALSE(settings->WriteDoubleClickTime(500));
    EXPECT_FALSE(settings->WriteMouseParameters({6, 10, 1}));
}

} // namespace
} // namespace wgmouse
