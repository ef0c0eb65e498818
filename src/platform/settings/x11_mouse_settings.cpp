#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_choice.h"

// Xlib last: its macros (None, Bool, Status) would rename the names above.
#include <X11/Xlib.h>

namespace wgmouse {
namespace {

// The X server's default acceleration: twice as far beyond the threshold.
constexpr int AcceleratedNumerator = 2;
constexpr int AcceleratedDenominator = 1;

// Xlib's own error handler ends the program; an X error of ours only fails
// the write. The handler is the process's, so it is set only meanwhile.
int ErrorsSeen = 0;
int CountError(Display*, XErrorEvent*) {
    ++ErrorsSeen;
    return 0;
}

// An X connection for one read or write; the settings are the server's, so
// nothing is kept between two of them.
class XConnection {
public:
    explicit XConnection(const QString& display)
        : display_(display.isEmpty() ? nullptr : XOpenDisplay(display.toLocal8Bit().constData())) {}
    ~XConnection() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* Get() const { return display_; }

private:
    Display* display_;
};

// The X server's pointer control, as `xset m` sets it: acceleration is a
// factor for motion beyond a threshold; a factor of 1 is none. The server has
// no pointer speed, double-click time or wheel setting of its own.
class X11MouseSettings final : public PartialMouseSettings {
public:
    explicit X11MouseSettings(QString display) : display_(std::move(display)) {}

    bool Has(MouseSetting setting) const override { return DesktopHas(DesktopKind::X11, setting); }

    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        const XConnection connection(display_);
        if (connection.Get() == nullptr) {
            return std::nullopt;
        }
        int numerator = 0;
        int denominator = 1;
        int threshold = 0;
        XGetPointerControl(connection.Get(), &numerator, &denominator, &threshold);
        const bool accelerated = denominator > 0 && numerator > denominator;
        return MouseAccelerationParameters{threshold, threshold, accelerated ? 1 : 0};
    }

    bool WriteMouseParameters(const MouseAccelerationParameters& parameters) override {
        const XConnection connection(display_);
        if (connection.Get() == nullptr) {
            return false;
        }
        const bool accelerated = parameters.acceleration != 0;
        // A negative threshold keeps the server's; the one read is kept anyway.
        const int threshold = parameters.threshold1 >= 0 ? parameters.threshold1 : -1;
        ErrorsSeen = 0;
        const XErrorHandler previous = XSetErrorHandler(CountError);
        XChangePointerControl(connection.Get(), True, True, accelerated ? AcceleratedNumerator : 1,
                              accelerated ? AcceleratedDenominator : 1, threshold);
        XSync(connection.Get(), False);
        XSetErrorHandler(previous);
        return ErrorsSeen == 0;
    }

private:
    QString display_;
};

} // namespace

std::unique_ptr<SystemMouseSettings> MakeX11MouseSettings(const QString& display) {
    return std::make_unique<X11MouseSettings>(display);
}

} // namespace wgmouse
