#include "platform/hid/hid_device_controller.h"
#include "platform/hid/hid_test_support.h"
#include "platform/hid/report_descriptor.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "sim/in_process_hid_bus.h"
#include "sim/receiver_descriptor.h"
#include "sim/served_mouse.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;
using testing::ProcessEventsUntil;

constexpr uint16_t kVendorId = 0x1209;
constexpr uint16_t kProductId = 0x0001;

// Whatever serves the mouse, a controller finds it and talks to it the same
// way; each test runs against both the in-process bus and an emulated root.
enum class Serving { InProcess, EmulatedRoot };

class SimulatedMouseTest : public ::testing::TestWithParam<Serving> {
protected:
    void SetUp() override {
        if (GetParam() == Serving::InProcess) {
            auto provider = std::make_unique<InProcessHidBus>();
            bus = provider.get();
            controller = std::make_unique<TJvHidDeviceController>(std::move(provider));
        } else {
            EmulatedHidNode::Identity identity;
            identity.root = root.path();
            identity.name = QStringLiteral("hidraw0");
            identity.vendorId = kVendorId;
            identity.productId = kProductId;
            identity.reportDescriptor = ReceiverReportDescriptor();
            served = std::make_unique<ServedMouse>(mouse, identity);
            controller =
                std::make_unique<TJvHidDeviceController>(std::make_unique<SysfsHidNodeProvider>(
                    SysfsHidNodeProvider::RootKind::Emulated, root.path()));
        }
        controller->OnArrival = [this](TJvHidDevice* device) {
            if (device->GetCaps().UsagePage == 0xF1F2) {
                vendor = device;
            }
        };
        controller->OnDeviceUnplug = [this](TJvHidDevice* device) {
            if (device == vendor) {
                controller->CheckIn(vendor);
            }
        };
        controller->OnDeviceData = [this](TJvHidDevice*, uint8_t reportId, const uint8_t* data,
                                          uint16_t size) {
            std::vector<uint8_t> report{reportId};
            report.insert(report.end(), data, data + size);
            received.push_back(report);
        };
    }

    void Plug() {
        if (bus != nullptr) {
            bus->Plug(mouse, {QStringLiteral("hidraw0"), kVendorId, kProductId,
                              ReceiverReportDescriptor()});
        } else {
            QString error;
            ASSERT_TRUE(served->Plug(error)) << error.toStdString();
        }
        ASSERT_TRUE(ProcessEventsUntil([this] { return vendor != nullptr; }));
        if (served) {
            // Reports the mouse sends before the program's connection is
            // taken reach nobody, as with a device nobody has opened.
            ASSERT_TRUE(
                ProcessEventsUntil([this] { return served->Node().ConnectionCount() == 1; }));
        }
        TJvHidDevice* place = nullptr;
        ASSERT_TRUE(controller->CheckOutByCallback(
            place, [this](TJvHidDevice* device) { return device == vendor; }));
    }

    bool Write(std::initializer_list<int> command) {
        std::vector<uint8_t> report{0x05};
        for (const int byte : command) {
            report.push_back(static_cast<uint8_t>(byte));
        }
        uint32_t written = 0;
        return vendor != nullptr && vendor->WriteFile(report.data(), 7, written) && written == 7;
    }

    QTemporaryDir root;
    SimulatedMouse mouse;
    InProcessHidBus* bus = nullptr;
    std::unique_ptr<ServedMouse> served;
    std::unique_ptr<TJvHidDeviceController> controller;
    TJvHidDevice* vendor = nullptr;
    std::vector<std::vector<uint8_t>> received;
};

TEST_P(SimulatedMouseTest, receiverOffersTheVendorInterfaceTheProgramLooksFor) {
    Plug();
    EXPECT_EQ(vendor->VendorID(), kVendorId);
    EXPECT_EQ(vendor->GetCaps().InputReportByteLength, 6);
    EXPECT_EQ(vendor->GetCaps().OutputReportByteLength, 7);
    EXPECT_EQ(controller->Devices().size(), 3U);
}

TEST_P(SimulatedMouseTest, everyCommandIsAnsweredAndApplied) {
    Plug();
    ASSERT_TRUE(Write({0xB2, 0, 9, 0, 0, 5}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return received.size() == 1; }));
    EXPECT_EQ(received[0], Bytes({0x05, 0xB2, 0, 0, 0, 0}));
    EXPECT_EQ(mouse.Model().DpiLevel(0).dpiCode, 5);
}

TEST_P(SimulatedMouseTest, reportsOfTheMouseReachTheProgram) {
    Plug();
    mouse.ReportBattery(230);
    mouse.SelectDpiLevel(2);
    mouse.ReportCharging();
    ASSERT_TRUE(ProcessEventsUntil([this] { return received.size() == 3; }));
    EXPECT_EQ(received[0], Bytes({0x05, 0x75, 230, 0, 0, 0}));
    EXPECT_EQ(received[1], Bytes({0x05, 0x76, 2, 0, 0, 0}));
    EXPECT_EQ(received[2], Bytes({0x05, 0x75, 0, 0, 0, 0}));
}

TEST_P(SimulatedMouseTest, delayedAnswerComesAfterTheWrite) {
    mouse.Model().faults().answerMode = MouseModel::AnswerMode::Delayed;
    mouse.Model().faults().answerDelayMilliseconds = 30;
    Plug();
    ASSERT_TRUE(Write({0x31, 1, 2, 0x20, 0, 0}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(ProcessEventsUntil([this] { return received.size() == 1; }));
    EXPECT_EQ(received[0][1], 0x31);
}

TEST_P(SimulatedMouseTest, mouseThatDisappearsAtACommandIsRemoved) {
    mouse.Model().faults().vanishAtCommand = 2;
    Plug();
    ASSERT_TRUE(Write({0xB2, 0, 9, 0, 0, 5}));
    // The answer to the first command arrives before the mouse goes; once it
    // has gone, nothing of it is delivered any more.
    ASSERT_TRUE(ProcessEventsUntil([this] { return received.size() == 1; }));
    ASSERT_TRUE(Write({0xB2, 1, 9, 4, 0, 4}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return vendor == nullptr; }));
    EXPECT_EQ(received.size(), 1U);
    EXPECT_TRUE(controller->Devices().empty());
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 2U);
}

TEST_P(SimulatedMouseTest, unpluggingRemovesEveryCollection) {
    Plug();
    if (bus != nullptr) {
        bus->Unplug(QStringLiteral("hidraw0"));
    } else {
        served->Unplug();
    }
    ASSERT_TRUE(ProcessEventsUntil([this] { return vendor == nullptr; }));
    EXPECT_TRUE(controller->Devices().empty());
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
}

INSTANTIATE_TEST_SUITE_P(Serving, SimulatedMouseTest,
                         ::testing::Values(Serving::InProcess, Serving::EmulatedRoot),
                         [](const ::testing::TestParamInfo<Serving>& info) {
                             return std::string(info.param == Serving::InProcess ? "InProcess"
                                                                                 : "EmulatedRoot");
                         });

TEST(ReceiverDescriptor, vendorCollectionHasTheLengthsTheProgramAccepts) {
    const QByteArray bytes = ReceiverReportDescriptor();
    const ReportDescriptorLayout layout = ParseReportDescriptor(std::span(
        reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.collections.size(), 3U);
    EXPECT_EQ(layout.collections[0].UsagePage, 0x01);
    EXPECT_EQ(layout.collections[0].InputReportByteLength, 5);
    EXPECT_EQ(layout.collections[1].UsagePage, 0x0C);
    EXPECT_EQ(layout.collections[2].UsagePage, 0xF1F2);
    EXPECT_EQ(layout.collections[2].InputReportByteLength, 6);
    EXPECT_EQ(layout.collections[2].OutputReportByteLength, 7);
}

TEST(ReceiverDescriptor, widerOutputReportMakesALongerOutputLength) {
    const QByteArray bytes = ReceiverReportDescriptor(7);
    const ReportDescriptorLayout layout = ParseReportDescriptor(std::span(
        reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    ASSERT_EQ(layout.collections.size(), 3U);
    EXPECT_EQ(layout.collections[2].OutputReportByteLength, 8);
}

} // namespace
} // namespace wgmouse
