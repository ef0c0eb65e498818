#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_choice.h"
#include "platform/settings/session_bus_call.h"
#include "platform/settings/x11_mouse_devices.h"

#include <QDBusVariant>
#include <QProcessEnvironment>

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
constexpr int DefaultPointerSpeed = 10;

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
// speed per mouse in the pointers channel (its Acceleration). It has no
// acceleration switch or wheel setting of its own.
class XfceMouseSettings final : public SystemMouseSettings {
public:
    bool Has(MouseSetting setting) const override { return DesktopHas(DesktopKind::Xfce, setting); }

    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        return std::nullopt;
    }
    bool WriteMouseParameters(const MouseAccelerationParameters&) override { return false; }

    std::optional<int> ReadMouseSpeed() override {
        const QStringList mice = Mice();
        if (mice.isEmpty()) {
            return std::nullopt;
        }
        bool found = true;
        const std::optional<QVariant> value =
            Property(PointersChannel, AccelerationOf(mice.first()), found);
        if (!value) {
            return std::nullopt;
        }
        if (!found) {
            return DefaultPointerSpeed;
        }
        bool isNumber = false;
        const double acceleration = value->toDouble(&isNumber);
        return isNumber
                   ? std::optional<int>(PointerSpeedFromDesktopSpeed(XfceSpeedScale, acceleration))
                   : std::nullopt;
    }

    bool WriteMouseSpeed(int speed) override {
        const QStringList mice = Mice();
        const double acceleration = DesktopSpeedFromPointerSpeed(XfceSpeedScale, speed);
        bool written = !mice.isEmpty();
        for (const QString& mouse : mice) {
            written = SetProperty(PointersChannel, AccelerationOf(mouse), acceleration) && written;
        }
        return written;
    }

    std::optional<int> ReadDoubleClickTime() override {
        bool found = true;
        const std::optional<QVariant> value =
            Property(XsettingsChannel, DoubleClickProperty, found);
        if (!value) {
            return std::nullopt;
        }
        if (!found) {
            return DefaultDoubleClickTime;
        }
        bool isNumber = false;
        const int milliseconds = value->toInt(&isNumber);
        return isNumber ? std::optional<int>(milliseconds) : std::nullopt;
    }

    bool WriteDoubleClickTime(int milliseconds) override {
        return SetProperty(XsettingsChannel, DoubleClickProperty, milliseconds);
    }

    std::optional<int> ReadWheelScrollLines() override { return std::nullopt; }
    bool WriteWheelScrollLines(int) override { return false; }

private:
    static QString AccelerationOf(const QString& mouse) {
        return u'/' + ChannelName(mouse) + QStringLiteral("/Acceleration");
    }

    // The X server's mice now, the ones Xfce's pointer settings list.
    static QStringList Mice() {
        return XMouseNames(
                   QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY")))
            .value_or(QStringList());
    }

    // The property's value; nothing when xfconf cannot be asked. A property
    // never set answers a value with `found` false.
    static std::optional<QVariant> Property(const QString& channel, const QString& property,
                                            bool& found) {
        QString error;
        const std::optional<QVariantList> reply =
            CallSessionService(XfconfService, XfconfPath, XfconfInterface,
                               QStringLiteral("GetProperty"), {channel, property}, &error);
        found = reply.has_value();
        if (!reply) {
            return error == PropertyNotFound ? std::optional<QVariant>(QVariant()) : std::nullopt;
        }
        if (reply->isEmpty()) {
            return std::nullopt;
        }
        return reply->first().value<QDBusVariant>().variant();
    }

    static bool SetProperty(const QString& channel, const QString& property,
                            const QVariant& value) {
        return CallSessionService(XfconfService, XfconfPath, XfconfInterface,
                                  QStringLiteral("SetProperty"),
                                  {channel, property, QVariant::fromValue(QDBusVariant(value))})
            .has_value();
    }
};

} // namespace

std::unique_ptr<SystemMouseSettings> MakeXfceMouseSettings() {
    return std::make_unique<XfceMouseSettings>();
}

} // namespace wgmouse
