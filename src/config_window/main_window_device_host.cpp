// The main window as the device link's host: what the link asks of the
// window, the application and the pages.

#include "config_window/main_window.h"

namespace wgmouse {

namespace {

const QString BatteryLevelControl = QStringLiteral("Battery");
const QString BatteryPictureControl = QStringLiteral("BatteryImage");

} // namespace

bool TForm1::ApplicationTerminating() const {
    return services.application.Terminated();
}

void TForm1::HideMainWindow() {
    CloseChildWindows();
    form.Hide();
}

void TForm1::CloseMainWindow() {
    form.Close();
}

void TForm1::RefreshDpiLevels() {
    dpiPage.RefreshDpiLevels();
}

void TForm1::ShowBattery(const BatteryDisplay& display) {
    if (!skins.frame) {
        return;
    }
    skins.frame->SetLevelThreshold(BatteryLevelControl, display.lowMarkPercent);
    skins.frame->SetLevelValue(BatteryLevelControl, display.level);
    skins.frame->LoadImageBox(BatteryPictureControl, skinsFolder, display.pictureFile);
}

} // namespace wgmouse
