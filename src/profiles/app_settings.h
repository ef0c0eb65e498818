#pragma once

#include "platform/settings/system_mouse_settings.h"

#include <QString>

namespace wgmouse {

// The address the web and help controls open unless config.ini names another.
inline constexpr char DefaultWebAddress[] = "https://wgmouse.github.io/";
// The receiver's vendor and product IDs unless config.ini names others.
inline constexpr int DefaultVendorId = 0x1209;
inline constexpr int DefaultProductId = 0x0001;

// Battery report values (0..255) derived from the voltage settings, and the
// range of measurements that are taken into account.
struct BatteryThresholds {
    int emptyValue = 0;
    int fullValue = 0;
    int validMinimum = 0;
    int validMaximum = 0;

    friend bool operator==(const BatteryThresholds&, const BatteryThresholds&) = default;
};

// The application settings of config.ini (section "Setting") and the DPI level
// the mouse last reported (currentDpi.ini). The active profile, also kept in
// config.ini, lives in the ProfileTable.
struct AppSettings {
    int vendorId = DefaultVendorId;
    int productId = DefaultProductId;
    QString webAddress = QString::fromLatin1(DefaultWebAddress);
    QString onlineAddress = QString::fromLatin1(DefaultWebAddress);
    QString helpAddress = QString::fromLatin1(DefaultWebAddress);
    int language = -1; // -1: none chosen yet
    int dpiIndicator = 0;
    int batteryMaxVoltage = 420; // hundredths of a volt
    int batteryMinVoltage = 300;
    int batteryDetectPercent = 50;
    int batteryValidMin = 0;
    int batteryValidMax = 249;
    BatteryThresholds battery;
    int reportedDpiLevel = -1; // -1: unknown
};

// The receiver's pointer device among the desktop's: the IDs config.ini names.
inline PointerDeviceId ReceiverPointerDevice(const AppSettings& settings) {
    return {static_cast<std::uint16_t>(settings.vendorId),
            static_cast<std::uint16_t>(settings.productId)};
}

// The report value of a battery voltage: hundredths of a volt × detect percent
// × 0.0001 × 255 / 1.8, in extended precision, cut toward zero, kept in 0..255.
int BatteryReportValue(int hundredthsOfVolt, int detectPercent);

// Empty and full values from the voltages (full never below empty) and the
// valid range as configured.
BatteryThresholds DeriveBatteryThresholds(const AppSettings& settings);

} // namespace wgmouse
