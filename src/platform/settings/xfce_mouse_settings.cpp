#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_choice.h"
#include "platform/settings/session_bus_call.h"
#include "platform/settings/x11_mouse_devices.h"

#include <QDBusVariant>
#include <cmath>

namespace wgmouse {
namespace {

const QString XfconfService = QStringLiteral("org.xfce.Xfconf");
const QString XfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString XfconfInterface = QStringLiteral("org.xfce.Xfconf");
const QString PropertyNotFound = QStringLiteral("org.xfce.Xfconf.Error.PropertyNotFound");
const QString XsettingsChannel = QStringLiteral("xsettings");
const QString PointersChannel = QStringLiteral("pointers");
const QString DoubleClickProperty = QStringLiteral("/Net/DoubleClickTime");
// What the desktop uses while the property was never set.
constexpr int DefaultDoubleClickTime = 400;

// The name Xfce's pointer settings give a device in the channel: letters,
// digits, '_' and '-' kept, spaces made '_', everything else left out.
QString ChannelName(const QString& deviceName) {
    QString name;
    for (const QChar character : deviceName) {
        const char16_t code = character.unicode();
        const bool kept = (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') ||
                          (code >= u'0' && code <= u'9') || code == u'_' || code == u'-';
        if (kept) {
            name.append(character);
        } else if (code == u' ') {
            name.append(u'_');
        }
    }
    return name;
}

// Xfce's settings daemon keeps its settings in xfconf and applies them as
// they change: the double-click time in the xsettings channel, the pointer
// speed per mouse in the pointers channel (its Acceleration), written for the
// gaming mouse's X devices only. It has no wheel setting of its own.
class XfceMouseSettings final : public PartialMouseSettings {
public:
    XfceMouseSettings(QString display, PointerDeviceId mouse)
        : display_(std::move(display)), mouse_(mouse) {}

    bool Has(MouseSetting setting) const override { return DesktopHas(DesktopKind::Xfce, setting); }

    std::optional<int> ReadMouseSpeed() override {
        const std::optional<double> acceleration = ReadDesktopSpeed();
        if (!acceleration) {
            return std::nullopt;
        }
        return PointerSpeedFromDesktopSpeed(XfceSpeedScale, *acceleration);
    }

    bool WriteMouseSpeed(int speed) override {
        return WriteDesktopSpeed(DesktopSpeedFromPointerSpeed(XfceSpeedScale, speed));
    }

    std::optional<double> ReadDesktopSpeed() override {
        const QStringList mice = Mice();
        if (mice.isEmpty()) {
            return std::nullopt;
        }
        // A mouse never set has the speed its driver starts with, the default.
        return Number(PointersChannel, AccelerationOf(mice.first()), XfceSpeedScale.atDefault);
    }

    bool WriteDesktopSpeed(double acceleration) override {
        const QStringList mice = Mice();
        bool written = !mice.isEmpty();
        for (const QString& mouse : mice) {
            written = SetProperty(PointersChannel, AccelerationOf(mouse), acceleration) && written;
        }
        return written;
    }

    std::optional<int> ReadDoubleClickTime() override {
        const std::optional<double> milliseconds =
            Number(XsettingsChannel, DoubleClickProperty, DefaultDoubleClickTime);
        if (!milliseconds) {
            return std::nullopt;
        }
        return static_cast<int>(std::lround(*milliseconds));
    }

    bool WriteDoubleClickTime(int milliseconds) override {
        return SetProperty(XsettingsChannel, DoubleClickProperty, milliseconds);
    }

private:
    static QString AccelerationOf(const QString& mouse) {
        return u'/' + ChannelName(mouse) + QStringLiteral("/Acceleration");
    }

    // The gaming mouse's devices among the X server's mice now, under the
    // names Xfce's pointer settings list them by.
    QStringList Mice() const { return XMouseNames(display_, mouse_).value_or(QStringList()); }

    // The property's number, `unset` for a property never set; nothing when
    // xfconf cannot be asked or holds no number there.
    static std::optional<double> Number(const QString& channel, const QString& property,
                                        double unset) {
        QString error;
        const std::optional<QVariantList> reply =
            CallSessionService(XfconfService, XfconfPath, XfconfInterface,
                               QStringLiteral("GetProperty"), {channel, property}, &error);
        if (!reply) {
            return error == PropertyNotFound ? std::optional<double>(unset) : std::nullopt;
        }
        bool isNumber = false;
        const double value = reply->value(0).value<QDBusVariant>().variant().toDouble(&isNumber);
        return isNumber ? std::optional<double>(value) : std::nullopt;
    }

    static bool SetProperty(const QString& channel, const QString& property,
                            const QVariant& value) {
        return CallSessionService(XfconfService, XfconfPath, XfconfInterface,
                                  QStringLiteral("SetProperty"),
                                  {channel, property, QVariant::fromValue(QDBusVariant(value))})
            .has_value();
    }

    QString display_;
    PointerDeviceId mouse_;
};

} // namespace

std::unique_ptr<SystemMouseSettings> MakeXfceMouseSettings(const QString& display,
                                                           PointerDeviceId mouse) {
    return std::make_unique<XfceMouseSettings>(display, mouse);
}

} // namespace wgmouse
