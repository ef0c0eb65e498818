#include "platform/hid/usb_hid_gadget.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// A gadget plugged into a real controller shows up on another machine's USB
// port: without a name, only dummy_hcd's emulated controllers are taken.
TEST(UsbHidGadgetTest, plugsIntoAnEmulatedControllerUnlessOneIsNamed) {
    const QStringList present = {QStringLiteral("fe980000.usb"), QStringLiteral("dummy_udc.1"),
                                 QStringLiteral("dummy_udc.0"), QStringLiteral("dummy_udc_x")};
    const struct {
        const char* description;
        QStringList present;
        QString named;
        QStringList tried;
    } rows[] = {
        {"the emulated ones in order",
         present,
         QString(),
         {QStringLiteral("dummy_udc.0"), QStringLiteral("dummy_udc.1")}},
        {"a real controller alone is not taken", {QStringLiteral("fe980000.usb")}, QString(), {}},
        {"a named real controller is",
         present,
         QStringLiteral("fe980000.usb"),
         {QStringLiteral("fe980000.usb")}},
        {"a named controller that is not there is none",
         present,
         QStringLiteral("dummy_udc.7"),
         {}},
        {"no controller at all", {}, QString(), {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(UsbHidGadget::ControllersToTry(row.present, row.named), row.tried)
            << row.description;
    }
}

} // namespace
} // namespace wgmouse
