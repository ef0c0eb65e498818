#include "platform/hid/usb_hid_gadget.h"
#include "receiver_probe.h"
#include "sim/receiver_descriptor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wgmouse {
namespace {

std::vector<std::uint8_t> Bytes(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(HidrawProbeTest, tellsTheReceiverNodeFromItsOtherInterfaces) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> descriptor;
        bool carries;
    };
    std::vector<std::uint8_t> truncated = Bytes(ReceiverReportDescriptor());
    truncated.resize(truncated.size() - 12);
    const std::vector<Case> cases = {
        {"the receiver: mouse, consumer control and vendor collections",
         Bytes(ReceiverReportDescriptor()), true},
        {"a receiver whose vendor output report has another length",
         Bytes(ReceiverReportDescriptor(8)), true},
        {"the receiver's boot keyboard interface", Bytes(UsbHidGadget::BootKeyboardDescriptor()),
         false},
        {"the vendor collection cut short", truncated, false},
        {"no descriptor at all", {}, false},
        {"bytes that are no descriptor", {0xFF, 0xFF, 0xFF, 0x06, 0xF2}, false},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(CarriesReceiverCollection(testCase.descriptor), testCase.carries)
            << testCase.what;
    }
}

TEST(HidrawProbeTest, takesOnlyAHidrawNodeNameAsItsArgument) {
    struct Case {
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"hidraw0", true},       {"hidraw123456789", true},
        {"hidraw", false},       {"hidraw1234567890", false},
        {"hidraw1/../x", false}, {"../hidraw1", false},
        {"hidraw-1", false},     {"", false},
        {"HIDRAW1", false},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(IsHidrawKernelName(testCase.name), testCase.accepted) << testCase.name;
    }
}

} // namespace
} // namespace wgmouse
