/*
 * Reads and writes KDE Plasma's mouse settings: the double-click interval and wheel lines in
 * kdeglobals' [KDE] group, and the acceleration profile and speed in kcminputrc. On X11 the
 * pointer settings go to kcminputrc's [Mouse] group. On Wayland they work through the devices that
 * Mice() lists over the session bus. Reads use the first listed device's live properties. Writes
 * go to each listed device's own [Libinput][vendor][product][name] group and to its KWin property.
 * A successful global write is followed by two session-bus signals, so running programs read the
 * key again. The factory at the end builds one from the user's config folder, the system folders,
 * the session kind and the mouse's ids.
 */
#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_choice.h"
#include "platform/settings/kde_config_file.h"
#include "platform/settings/session_bus_call.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <QVariantMap>

namespace wgmouse {
namespace {

const QString GlobalsFile = QStringLiteral("kdeglobals");
const QString InputFile = QStringLiteral("kcminputrc");
const QString DoubleClickKey = QStringLiteral("DoubleClickInterval");
const QString WheelLinesKey = QStringLiteral("WheelScrollLines");
// Plasma's mouse settings on X11 (the libinput driver's keys).
const QString X11AccelerationKey = QStringLiteral("XLbInptPointerAcceleration");
const QString X11FlatProfileKey = QStringLiteral("XLbInptAccelProfileFlat");
// KWin's per-device settings on Wayland; the profile is libinput's number.
const QString WaylandAccelerationKey = QStringLiteral("PointerAcceleration");
const QString WaylandProfileKey = QStringLiteral("PointerAccelerationProfile");
const QString FlatProfileNumber = QStringLiteral("1");
const QString AdaptiveProfileNumber = QStringLiteral("2");
// What Plasma uses while a key was never written.
constexpr int DefaultDoubleClickTime = 400;
constexpr int DefaultWheelLines = 3;
// The thresholds the other platform uses by default; Plasma has none.
constexpr int DefaultThreshold1 = 6;
constexpr int DefaultThreshold2 = 10;

const QString KWinService = QStringLiteral("org.kde.KWin");
const QString KWinDevicesPath = QStringLiteral("/org/kde/KWin/InputDevice");
const QString KWinManagerInterface = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString KWinDeviceInterface = QStringLiteral("org.kde.KWin.InputDevice");
// KDE's "settings changed" notice, category mouse: its programs read the
// double-click interval and wheel lines again.
const QString GlobalSettingsPath = QStringLiteral("/KGlobalSettings");
const QString GlobalSettingsInterface = QStringLiteral("org.kde.KGlobalSettings");
constexpr int SettingsChanged = 3;
constexpr int MouseSettingsCategory = 0;
// KConfig's own change notice, which the bridges to GTK and other toolkits
// listen for: the changed keys of each group, on the file's path.
const QString KConfigNotifyPath = QStringLiteral("/kdeglobals");
const QString KConfigNotifyInterface = QStringLiteral("org.kde.kconfig.notify");
using ChangedKeys = QMap<QString, QByteArrayList>;

// A mouse as KWin lists it: its object, and its group in kcminputrc.
struct KWinMouse {
    QString path;
    QStringList group;
    // The device's properties as one GetAll call returned them while the mice were listed; reads
    // take the current profile and speed from here.
    QVariantMap properties;
};

// KDE Plasma keeps the double-click interval and the wheel lines in
// kdeglobals, the pointer settings in kcminputrc. KDE programs learn of the
// first two from the global-settings notice; on Wayland KWin applies the
// pointer settings at once when set through its input-device interface (it
// stores them in kcminputrc too), on X11 Plasma applies them at the next
// login.
class KdeMouseSettings final : public SystemMouseSettings {
public:
    // Each system folder gives a defaults path for both files, so reads fall back to the system's
    // values and writes respect its locks.
    KdeMouseSettings(const QString& configFolder, const QStringList& systemFolders, bool wayland,
                     PointerDeviceId mouse)
        : folder_(configFolder),
          globals_(configFolder + u'/' + GlobalsFile, InFolders(systemFolders, GlobalsFile)),
          input_(configFolder + u'/' + InputFile, InFolders(systemFolders, InputFile)),
          wayland_(wayland), mouse_(mouse) {}

    bool Has(MouseSetting setting) const override { return DesktopHas(DesktopKind::Kde, setting); }

    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        // Stays empty on Wayland when no matching mouse is listed or it lacks the property, so the
        // read answers nothing rather than a guess.
        std::optional<bool> flat;
        if (wayland_) {
            const std::vector<KWinMouse> mice = Mice();
            if (!mice.empty()) {
                const QVariant value =
                    mice.front().properties.value(QStringLiteral("pointerAccelerationProfileFlat"));
                if (value.isValid()) {
                    flat = value.toBool();
                }
            }
        } else {
            // A missing key, or any text but "true", counts as the adaptive profile, so on X11
            // this read always has an answer.
            flat = input_.Read(MouseGroup(), X11FlatProfileKey).value_or(QString()) ==
                   QLatin1String("true");
        }
        if (!flat) {
            return std::nullopt;
        }
        // Flat maps to acceleration 0 and adaptive to 1; for example "true" in kcminputrc reads
        // back as {6, 10, 0}.
        return MouseAccelerationParameters{DefaultThreshold1, DefaultThreshold2, *flat ? 0 : 1};
    }

    bool WriteMouseParameters(const MouseAccelerationParameters& parameters) override {
        const bool flat = parameters.acceleration == 0;
        if (!wayland_) {
            return WriteInput(MouseGroup(), {{X11FlatProfileKey, Boolean(flat)}});
        }
        const std::vector<KWinMouse> mice = Mice();
        // With no matching mouse the write fails. Each call comes before `&& written`, so a
        // failure on one device still lets every other device and store be written.
        bool written = !mice.empty();
        for (const KWinMouse& mouse : mice) {
            written =
                WriteInput(mouse.group, {{WaylandProfileKey,
                                          flat ? FlatProfileNumber : AdaptiveProfileNumber}}) &&
                written;
            // KWin takes the profile as two switches.
            written =
                SetOnDevice(mouse, QStringLiteral("pointerAccelerationProfileFlat"), flat) &&
                SetOnDevice(mouse, QStringLiteral("pointerAccelerationProfileAdaptive"), !flat) &&
                written;
        }
        return written;
    }

    std::optional<int> ReadMouseSpeed() override {
        const std::optional<double> value = ReadDesktopSpeed();
        if (!value) {
            return std::nullopt;
        }
        return PointerSpeedFromDesktopSpeed(LibinputSpeedScale, *value);
    }

    bool WriteMouseSpeed(int speed) override {
        return WriteDesktopSpeed(DesktopSpeedFromPointerSpeed(LibinputSpeedScale, speed));
    }

    std::optional<double> ReadDesktopSpeed() override {
        std::optional<double> value;
        if (wayland_) {
            const std::vector<KWinMouse> mice = Mice();
            if (!mice.empty()) {
                bool isNumber = false;
                // Only the first matching device is read; after a write they all hold the same
                // value.
                const double speed = mice.front()
                                         .properties.value(QStringLiteral("pointerAcceleration"))
                                         .toDouble(&isNumber);
                if (isNumber) {
                    value = speed;
                }
            }
        } else {
            // On X11 a missing key reads as 0.0, and text that is not a number reads as nothing.
            value = Number(input_.Read(MouseGroup(), X11AccelerationKey), 0.0);
        }
        return value;
    }

    bool WriteDesktopSpeed(double value) override {
        // Fixed notation with three decimals, so the file never gets an exponent: 0.25 becomes
        // "0.250" and -1 becomes "-1.000".
        const QString text = QString::number(value, 'f', 3);
        if (!wayland_) {
            return WriteInput(MouseGroup(), {{X11AccelerationKey, text}});
        }
        const std::vector<KWinMouse> mice = Mice();
        bool written = !mice.empty();
        for (const KWinMouse& mouse : mice) {
            written = WriteInput(mouse.group, {{WaylandAccelerationKey, text}}) && written;
            written = SetOnDevice(mouse, QStringLiteral("pointerAcceleration"), value) && written;
        }
        return written;
    }

    std::optional<int> ReadDoubleClickTime() override {
        // A missing key gives 400; a value such as "abc" gives nothing, so the caller cannot take
        // a wrong default for a broken entry.
        return WholeNumber(globals_.Read(GlobalsGroup(), DoubleClickKey), DefaultDoubleClickTime);
    }

    bool WriteDoubleClickTime(int milliseconds) override {
        return WriteGlobal(DoubleClickKey, milliseconds);
    }

    std::optional<int> ReadWheelScrollLines() override {
        return WholeNumber(globals_.Read(GlobalsGroup(), WheelLinesKey), DefaultWheelLines);
    }

    bool WriteWheelScrollLines(int lines) override { return WriteGlobal(WheelLinesKey, lines); }

private:
    // For example, folders {"/etc/xdg"} with "kdeglobals" give {"/etc/xdg/kdeglobals"}; order is
    // kept, and Read tries system files in that order.
    static QStringList InFolders(const QStringList& folders, const QString& name) {
        QStringList paths;
        for (const QString& folder : folders) {
            paths << folder + u'/' + name;
        }
        return paths;
    }
    static QStringList GlobalsGroup() { return {QStringLiteral("KDE")}; }
    static QStringList MouseGroup() { return {QStringLiteral("Mouse")}; }
    static QString Boolean(bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    }

    // A missing key is the desktop's default; a key that is not a number
    // cannot be read.
    static std::optional<double> Number(const std::optional<QString>& text, double missing) {
        if (!text) {
            return missing;
        }
        bool isNumber = false;
        const double value = text->toDouble(&isNumber);
        return isNumber ? std::optional<double>(value) : std::nullopt;
    }
    static std::optional<int> WholeNumber(const std::optional<QString>& text, int missing) {
        if (!text) {
            return missing;
        }
        bool isNumber = false;
        const int value = text->toInt(&isNumber);
        return isNumber ? std::optional<int>(value) : std::nullopt;
    }

    bool WriteGlobal(const QString& key, int value) {
        // The config folder may not exist yet for a new user; the file write needs it in place.
        if (!QDir().mkpath(folder_) ||
            !globals_.Write(GlobalsGroup(), {{key, QString::number(value)}})) {
            return false;
        }
        // Both notices are sent only after the file is replaced, so listeners that read again find
        // the new value.
        EmitSessionSignal(GlobalSettingsPath, GlobalSettingsInterface,
                          QStringLiteral("notifyChange"), {SettingsChanged, MouseSettingsCategory});
        // The function-local static registers the D-Bus types once, before the first ConfigChanged
        // signal carries a QMap of byte-array lists.
        static const bool typesKnown = [] {
            qDBusRegisterMetaType<QByteArrayList>();
            qDBusRegisterMetaType<ChangedKeys>();
            return true;
        }();
        Q_UNUSED(typesKnown);
        // For a double-click write, the argument is {"KDE": ["DoubleClickInterval"]}: the group
        // name, then the changed keys.
        EmitSessionSignal(
            KConfigNotifyPath, KConfigNotifyInterface, QStringLiteral("ConfigChanged"),
            {QVariant::fromValue(ChangedKeys{{GlobalsGroup().first(), {key.toUtf8()}}})});
        return true;
    }

    bool WriteInput(const QStringList& group, const KdeConfigFile::Entries& entries) {
        return QDir().mkpath(folder_) && input_.Write(group, entries);
    }

    static bool SetOnDevice(const KWinMouse& mouse, const QString& name, const QVariant& value) {
        return SetServiceProperty(KWinService, mouse.path, KWinDeviceInterface, name, value);
    }

    // KWin's pointer devices of the gaming mouse (a receiver may show more
    // than one) with their settings now; none when KWin cannot be asked.
    // Every other pointer keeps the settings its user gave it.
    std::vector<KWinMouse> Mice() const {
        std::vector<KWinMouse> mice;
        // KWin names every input device here. Each device's object path is this path plus its
        // name, and the filter below keeps only the gaming mouse.
        const std::optional<QVariant> names = GetServiceProperty(
            KWinService, KWinDevicesPath, KWinManagerInterface, QStringLiteral("devicesSysNames"));
        if (!names) {
            return mice;
        }
        for (const QString& name : names->toStringList()) {
            KWinMouse mouse;
            mouse.path = KWinDevicesPath + u'/' + name;
            const std::optional<QVariantList> reply = CallSessionService(
                KWinService, mouse.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("GetAll"), {KWinDeviceInterface});
            // A device that does not answer, or answers with no arguments, is left out and not
            // treated as a failure of the whole list.
            if (!reply || reply->isEmpty()) {
                continue;
            }
            mouse.properties = qdbus_cast<QVariantMap>(reply->first());
            const QString deviceName = mouse.properties.value(QStringLiteral("name")).toString();
            const uint vendor = mouse.properties.value(QStringLiteral("vendor")).toUInt();
            const uint product = mouse.properties.value(QStringLiteral("product")).toUInt();
            // A device is kept only when it is a pointer, not a touchpad, and matches both ids.
            // Its name must also be a plain group name; otherwise its kcminputrc header could not
            // be written as KWin reads it.
            if (!mouse.properties.value(QStringLiteral("pointer")).toBool() ||
                mouse.properties.value(QStringLiteral("touchpad")).toBool() ||
                vendor != mouse_.vendorId || product != mouse_.productId ||
                !KdeConfigFile::IsPlainGroupName(deviceName)) {
                continue;
            }
            // The ids are written in decimal: vendor 4660, product 22136 and name "Mouse" give the
            // header [Libinput][4660][22136][Mouse].
            mouse.group = {QStringLiteral("Libinput"), QString::number(vendor),
                           QString::number(product), deviceName};
            mice.push_back(std::move(mouse));
        }
        return mice;
    }

    QString folder_;
    KdeConfigFile globals_;
    KdeConfigFile input_;
    bool wayland_;
    PointerDeviceId mouse_;
};

} // namespace

// `configFolder` holds the user's kdeglobals and kcminputrc, and is created on the first write.
// `systemFolders` are searched for defaults and locks. `wayland` chooses between KWin's devices
// and the X11 keys.
std::unique_ptr<SystemMouseSettings> MakeKdeMouseSettings(const QString& configFolder,
                                                          const QStringList& systemFolders,
                                                          bool wayland, PointerDeviceId mouse) {
    return std::make_unique<KdeMouseSettings>(configFolder, systemFolders, wayland, mouse);
}

} // namespace wgmouse
