/*
 * Runs the same controller tests against a SimulatedMouse served two ways: plugged straight into
 * an InProcessHidBus, or served through an EmulatedHidNode under a temporary root that a
 * SysfsHidNodeProvider scans. SetUp wires the controller's callbacks: arrival of the collection
 * with usage page 0xF1F2 records it in vendor_, its unplug checks it back in, and every incoming
 * report is stored in received_ with its id in front. Plug must run before Write, since it waits
 * for arrival and checks the vendor device out. Delayed answers fall due only when the test
 * advances the manual clock.
 */
#include "platform/hid/emulated_hid_node.h"
#include "platform/hid/hid_device_controller.h"
#include "platform/hid/hid_test_support.h"
#include "platform/hid/report_descriptor.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "sim/in_process_hid_bus.h"
#include "sim/receiver_descriptor.h"
#include "sim/served_mouse.h"
#include "support/manual_clock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;
using testing::ProcessEventsUntil;

// Identity given both to the in-process plug and to the emulated node.
constexpr std::uint16_t VendorId = 0x1209;
constexpr std::uint16_t ProductId = 0x0001;

// Whatever serves the mouse, a controller finds it and talks to it the same
// way; each test runs against both the in-process bus and an emulated root.
enum class Serving { InProcess, EmulatedRoot };

class SimulatedMouseTest : public ::testing::TestWithParam<Serving> {
protected:
    // For InProcess the controller owns the bus while bus_ keeps a plain pointer to it; for
    // EmulatedRoot bus_ stays null, which Plug and the unplug test use to tell the two setups
    // apart.
    void SetUp() override {
        if (GetParam() == Serving::InProcess) {
            auto provider = std::make_unique<InProcessHidBus>();
            bus_ = provider.get();
            controller_ = std::make_unique<TJvHidDeviceController>(std::move(provider));
        } else {
            EmulatedHidNode::Identity identity;
            identity.root = root_.path();
            identity.name = QStringLiteral("hidraw0");
            identity.vendorId = VendorId;
            identity.productId = ProductId;
            identity.reportDescriptor = ReceiverReportDescriptor();
            node_ = std::make_unique<EmulatedHidNode>(identity);
            served_ = std::make_unique<ServedMouse>(mouse_, *node_);
            controller_ =
                std::make_unique<TJvHidDeviceController>(std::make_unique<SysfsHidNodeProvider>(
                    SysfsHidNodeProvider::RootKind::Emulated, root_.path()));
        }
        // The receiver's mouse (0x01) and consumer (0x0C) collections arrive too but are ignored;
        // only the vendor collection is kept.
        controller_->OnArrival = [this](TJvHidDevice* device) {
            if (device->GetCaps().UsagePage == 0xF1F2) {
                vendor_ = device;
            }
        };
        // Checking the vendor device in releases the checkout taken in Plug; the tests then wait
        // for vendor_ to read null.
        controller_->OnDeviceUnplug = [this](TJvHidDevice* device) {
            if (device == vendor_) {
                controller_->CheckIn(vendor_);
            }
        };
        // Rebuilding the report with its id in front lets received_ entries be compared with whole
        // answers such as {0x05, 0xB2, 0, 0, 0, 0}.
        controller_->OnDeviceData = [this](TJvHidDevice*, std::uint8_t reportId,
                                           const std::uint8_t* data, std::uint16_t size) {
            std::vector<std::uint8_t> report{reportId};
            report.insert(report.end(), data, data + size);
            received_.push_back(report);
        };
    }

    void Plug() {
        if (bus_ != nullptr) {
            bus_->Plug(mouse_, {QStringLiteral("hidraw0"), VendorId, ProductId,
                                ReceiverReportDescriptor()});
        } else {
            QString error;
            ASSERT_TRUE(served_->Plug(error)) << error.toStdString();
        }
        // Runs the event loop until OnArrival has set vendor_.
        ASSERT_TRUE(ProcessEventsUntil([this] { return vendor_ != nullptr; }));
        if (served_) {
            // Reports the mouse sends before the program's connection is
            // taken reach nobody, as with a device nobody has opened.
            ASSERT_TRUE(ProcessEventsUntil([this] { return node_->ConnectionCount() == 1; }));
        }
        // Checks out the device the callback accepts, here only vendor_; a false return fails the
        // test.
        TJvHidDevice* place = nullptr;
        ASSERT_TRUE(controller_->CheckOutByCallback(
            place, [this](TJvHidDevice* device) { return device == vendor_; }));
    }

    // Sends id 0x05 plus six bytes, seven in all, the vendor collection's output length; it is
    // true only when all seven are written, and false before Plug has found the device.
    bool Write(std::initializer_list<int> command) {
        std::vector<std::uint8_t> report{0x05};
        for (const int byte : command) {
            report.push_back(static_cast<std::uint8_t>(byte));
        }
        std::uint32_t written = 0;
        return vendor_ != nullptr && vendor_->WriteFile(report.data(), 7, written) && written == 7;
    }

    QTemporaryDir root_;
    // The mouse's delayed answers fall due by it.
    ManualClock clock_;
    // Built with clock_, so clock_ must be declared above it.
    SimulatedMouse mouse_{clock_};
    InProcessHidBus* bus_ = nullptr;
    // The node outlives the mouse served on it.
    std::unique_ptr<EmulatedHidNode> node_;
    std::unique_ptr<ServedMouse> served_;
    // Declared last, so the controller is destroyed first, before served_ and node_.
    std::unique_ptr<TJvHidDeviceController> controller_;
    TJvHidDevice* vendor_ = nullptr;
    std::vector<std::vector<std::uint8_t>> received_;
};

TEST_P(SimulatedMouseTest, receiverOffersTheVendorInterfaceTheProgramLooksFor) {
    Plug();
    EXPECT_EQ(vendor_->VendorID(), VendorId);
    // Both lengths include the report id: answers are 0x05 plus five bytes, commands 0x05 plus
    // six.
    EXPECT_EQ(vendor_->GetCaps().InputReportByteLength, 6);
    EXPECT_EQ(vendor_->GetCaps().OutputReportByteLength, 7);
    // One device for each of the descriptor's three collections.
    EXPECT_EQ(controller_->Devices().size(), 3U);
}

TEST_P(SimulatedMouseTest, everyCommandIsAnsweredAndApplied) {
    Plug();
    // Sets dpi code 5 on level 0; the answer echoes 0xB2 and the model applies the value.
    ASSERT_TRUE(Write({0xB2, 0, 9, 0, 0, 5}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return received_.size() == 1; }));
    EXPECT_EQ(received_[0], Bytes({0x05, 0xB2, 0, 0, 0, 0}));
    EXPECT_EQ(mouse_.Model().DpiLevel(0).dpiCode, 5);
}

TEST_P(SimulatedMouseTest, reportsOfTheMouseReachTheProgram) {
    Plug();
    // Reports arrive in the order they were made; ReportCharging shows as a 0x75 report with level
    // 0.
    mouse_.ReportBattery(230);
    mouse_.SelectDpiLevel(2);
    mouse_.ReportCharging();
    ASSERT_TRUE(ProcessEventsUntil([this] { return received_.size() == 3; }));
    EXPECT_EQ(received_[0], Bytes({0x05, 0x75, 230, 0, 0, 0}));
    EXPECT_EQ(received_[1], Bytes({0x05, 0x76, 2, 0, 0, 0}));
    EXPECT_EQ(received_[2], Bytes({0x05, 0x75, 0, 0, 0, 0}));
}

TEST_P(SimulatedMouseTest, delayedAnswerComesAfterTheWrite) {
    // Faults are set before Plug so the first command is already delayed by 30 ms.
    mouse_.Model().InjectedFaults().answerMode = MouseModel::AnswerMode::Delayed;
    mouse_.Model().InjectedFaults().answerDelayMilliseconds = 30;
    Plug();
    ASSERT_TRUE(Write({0x31, 1, 2, 0x20, 0, 0}));
    ASSERT_TRUE(
        ProcessEventsUntil([this] { return mouse_.Model().ReceivedReports().size() == 1; }));
    // At 29 of 30 ms no answer is due; only the manual clock moves time, so the final 1 ms
    // releases it.
    clock_.Advance(29);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received_.empty());
    clock_.Advance(1);
    ASSERT_TRUE(ProcessEventsUntil([this] { return received_.size() == 1; }));
    EXPECT_EQ(received_[0][1], 0x31);
}

TEST_P(SimulatedMouseTest, mouseThatDisappearsAtACommandIsRemoved) {
    // The first command is answered and the second makes the mouse vanish; the model still records
    // both reports.
    mouse_.Model().InjectedFaults().vanishAtCommand = 2;
    Plug();
    ASSERT_TRUE(Write({0xB2, 0, 9, 0, 0, 5}));
    // The answer to the first command arrives before the mouse goes; once it
    // has gone, nothing of it is delivered any more.
    ASSERT_TRUE(ProcessEventsUntil([this] { return received_.size() == 1; }));
    ASSERT_TRUE(Write({0xB2, 1, 9, 4, 0, 4}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return vendor_ == nullptr; }));
    // The second command got no answer before the mouse went.
    EXPECT_EQ(received_.size(), 1U);
    EXPECT_TRUE(controller_->Devices().empty());
    EXPECT_EQ(mouse_.Model().ReceivedReports().size(), 2U);
}

TEST_P(SimulatedMouseTest, unpluggingRemovesEveryCollection) {
    Plug();
    if (bus_ != nullptr) {
        // The name matches the "hidraw0" given when plugging.
        bus_->Unplug(QStringLiteral("hidraw0"));
    } else {
        served_->Unplug();
    }
    ASSERT_TRUE(ProcessEventsUntil([this] { return vendor_ == nullptr; }));
    EXPECT_TRUE(controller_->Devices().empty());
    // No command was written, so unplugging leaves the model with no received report.
    EXPECT_TRUE(mouse_.Model().ReceivedReports().empty());
}

INSTANTIATE_TEST_SUITE_P(Serving, SimulatedMouseTest,
                         ::testing::Values(Serving::InProcess, Serving::EmulatedRoot),
                         [](const ::testing::TestParamInfo<Serving>& info) {
                             return std::string(info.param == Serving::InProcess ? "InProcess"
                                                                                 : "EmulatedRoot");
                         });

TEST(ReceiverDescriptor, vendorCollectionHasTheLengthsTheProgramAccepts) {
    const QByteArray bytes = ReceiverReportDescriptor();
    const ReportDescriptorLayout layout =
        ParseReportDescriptor(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.collections.size(), 3U);
    // The default descriptor: mouse collection with a 5-byte input report, consumer collection,
    // then the vendor collection with 6-byte input and 7-byte output.
    EXPECT_EQ(layout.collections[0].UsagePage, 0x01);
    EXPECT_EQ(layout.collections[0].InputReportByteLength, 5);
    EXPECT_EQ(layout.collections[1].UsagePage, 0x0C);
    EXPECT_EQ(layout.collections[2].UsagePage, 0xF1F2);
    EXPECT_EQ(layout.collections[2].InputReportByteLength, 6);
    EXPECT_EQ(layout.collections[2].OutputReportByteLength, 7);
}

TEST(ReceiverDescriptor, widerOutputReportMakesALongerOutputLength) {
    // The vendor output length comes out one more than the argument, so 7 gives 8.
    const QByteArray bytes = ReceiverReportDescriptor(7);
    const ReportDescriptorLayout layout =
        ParseReportDescriptor(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
    ASSERT_EQ(layout.collections.size(), 3U);
    EXPECT_EQ(layout.collections[2].OutputReportByteLength, 8);
}

} // namespace
} // namespace wgmouse
