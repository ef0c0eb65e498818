#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_choice.h"

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
// The settings backend's type tells GIO's memory store (no dconf module).
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

namespace wgmouse {
namespace {

constexpr const char* FlatProfile = "flat";
constexpr const char* AdaptiveProfile = "adaptive";
// The thresholds the other platform uses by default; the desktop has none,
// so they are reported as these and ignored on writing.
constexpr int DefaultThreshold1 = 6;
constexpr int DefaultThreshold2 = 10;
constexpr int DefaultPointerSpeed = 10;

// Whether GIO keeps settings only in this process's memory: it does so where
// the dconf module is not installed (or GSETTINGS_BACKEND says "memory"), and
// a write there reaches no desktop.
bool SettingsLiveOnlyInMemory() {
    GSettingsBackend* backend = g_settings_backend_get_default();
    const bool memory = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    g_object_unref(backend);
    return memory;
}

// g_settings_sync() waits for the dconf service with D-Bus's own time-out
// (about 25 s) when the service does not answer. It runs on a thread of its
// own, waited for no longer than the desktop service timeout; while one is
// still waiting no other is started, so a hung service holds one thread at
// most and never the interface thread.
class SettingsSync {
public:
    static bool Within(std::chrono::milliseconds deadline) {
        static std::shared_ptr<SettingsSync> last;
        if (last && !last->Finished()) {
            return false;
        }
        auto sync = std::make_shared<SettingsSync>();
        std::thread([sync] {
            g_settings_sync();
            const std::lock_guard<std::mutex> lock(sync->mutex_);
            sync->finished_ = true;
            sync->done_.notify_all();
        }).detach();
        last = sync;
        std::unique_lock<std::mutex> lock(sync->mutex_);
        return sync->done_.wait_for(lock, deadline, [&sync] { return sync->finished_; });
    }

private:
    bool Finished() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }

    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
};

class GSettingsMouseSettings final : public PartialMouseSettings {
public:
    explicit GSettingsMouseSettings(const GSettingsMouseLayout& layout) : layout_(layout) {
        // g_settings_new() aborts the program for a schema that is not
        // installed, so the schema is looked up first.
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        if (source == nullptr || SettingsLiveOnlyInMemory()) {
            return;
        }
        schema_ = g_settings_schema_source_lookup(source, layout.schemaId, TRUE);
        if (schema_ != nullptr) {
            settings_ = g_settings_new_full(schema_, nullptr, nullptr);
        }
    }

    ~GSettingsMouseSettings() override {
        if (settings_ != nullptr) {
            g_object_unref(settings_);
        }
        if (schema_ != nullptr) {
            g_settings_schema_unref(schema_);
        }
    }

    GSettingsMouseSettings(const GSettingsMouseSettings&) = delete;
    GSettingsMouseSettings& operator=(const GSettingsMouseSettings&) = delete;

    bool Has(MouseSetting setting) const override {
        return DesktopHas(DesktopKind::Gnome, setting);
    }

    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        if (!HasKey(layout_.accelerationProfileKey, G_VARIANT_TYPE_STRING)) {
            return std::nullopt;
        }
        gchar* profile = g_settings_get_string(settings_, layout_.accelerationProfileKey);
        // "default" leaves the choice to the device, which for a mouse is the
        // adaptive profile: acceleration on.
        const bool flat = std::strcmp(profile, FlatProfile) == 0;
        g_free(profile);
        return MouseAccelerationParameters{DefaultThreshold1, DefaultThreshold2, flat ? 0 : 1};
    }

    bool WriteMouseParameters(const MouseAccelerationParameters& parameters) override {
        if (!HasKey(layout_.accelerationProfileKey, G_VARIANT_TYPE_STRING)) {
            return false;
        }
        const char* profile = parameters.acceleration != 0 ? AdaptiveProfile : FlatProfile;
        return Commit(g_settings_set_string(settings_, layout_.accelerationProfileKey, profile));
    }

    std::optional<int> ReadMouseSpeed() override {
        const std::optional<double> value = ReadDesktopSpeed();
        if (!value) {
            return std::nullopt;
        }
        if (layout_.defaultSpeedValue && *value == *layout_.defaultSpeedValue) {
            return DefaultPointerSpeed;
        }
        return PointerSpeedFromDesktopSpeed(layout_.speedScale, *value);
    }

    bool WriteMouseSpeed(int speed) override {
        return WriteDesktopSpeed(speed == DefaultPointerSpeed && layout_.defaultSpeedValue
                                     ? *layout_.defaultSpeedValue
                                     : DesktopSpeedFromPointerSpeed(layout_.speedScale, speed));
    }

    std::optional<double> ReadDesktopSpeed() override {
        if (!HasKey(layout_.speedKey, G_VARIANT_TYPE_DOUBLE)) {
            return std::nullopt;
        }
        return g_settings_get_double(settings_, layout_.speedKey);
    }

    bool WriteDesktopSpeed(double value) override {
        if (!HasKey(layout_.speedKey, G_VARIANT_TYPE_DOUBLE)) {
            return false;
        }
        return Commit(g_settings_set_double(settings_, layout_.speedKey, value));
    }

    std::optional<int> ReadDoubleClickTime() override {
        if (!HasKey(layout_.doubleClickKey, G_VARIANT_TYPE_INT32)) {
            return std::nullopt;
        }
        return g_settings_get_int(settings_, layout_.doubleClickKey);
    }

    bool WriteDoubleClickTime(int milliseconds) override {
        if (!HasKey(layout_.doubleClickKey, G_VARIANT_TYPE_INT32)) {
            return false;
        }
        return Commit(g_settings_set_int(settings_, layout_.doubleClickKey, milliseconds));
    }

private:
    bool HasKey(const char* name, const GVariantType* type) const {
        if (settings_ == nullptr || !g_settings_schema_has_key(schema_, name)) {
            return false;
        }
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema_, name);
        const bool matches = g_variant_type_equal(g_settings_schema_key_get_value_type(key), type);
        g_settings_schema_key_unref(key);
        return matches;
    }

    // A set reaches the store only once synced; the program may end soon.
    static bool Commit(gboolean taken) {
        return taken != FALSE && SettingsSync::Within(DesktopServiceTimeout);
    }

    GSettingsMouseLayout layout_;
    GSettingsSchema* schema_ = nullptr;
    GSettings* settings_ = nullptr;
};

} // namespace

std::unique_ptr<SystemMouseSettings>
MakeGSettingsMouseSettings(const GSettingsMouseLayout& layout) {
    return std::make_unique<GSettingsMouseSettings>(layout);
}

} // namespace wgmouse
