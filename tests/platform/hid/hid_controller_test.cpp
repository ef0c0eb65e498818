/*
 * Tests TJvHidDeviceController over a FakeNodeProvider of hidraw nodes. Each node's report
 * descriptor is split into one TJvHidDevice per top-level collection. Devices are enumerated,
 * checked out by a predicate, fed input reports by report ID, written to and checked back in.
 * Plugging and unplugging nodes through the provider drives arrival and unplug events, and open
 * failures are either retried on the ManualClock (EACCES) or recorded at once as unusable nodes.
 * The ControllerTest fixture keeps every raised event in vectors, so tests assert on their count,
 * order and content.
 */
#include "platform/hid/hid_device_controller.h"
#include "platform/hid/hid_fake_nodes.h"
#include "platform/hid/hid_test_descriptors.h"
#include "platform/hid/hid_test_support.h"
#include "support/manual_clock.h"

#include <cerrno>
#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;
using testing::FakeNodeProvider;
using testing::FakeTransport;
using testing::ProcessEventsUntil;

// Copies the vector's bytes into a QByteArray, the form node info keeps the descriptor in.
QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Node info for one fake node. The vendor and product defaults are the values the tests later read
// back, and devicePath is "/dev/" plus the name, as asserted for hidraw2 and hidraw3.
FakeNodeProvider::Node MakeNode(const QString& name, const std::vector<std::uint8_t>& descriptor,
                                std::uint16_t vendorId = 0x258A, std::uint16_t productId = 0x1007) {
    FakeNodeProvider::Node node;
    node.info.name = name;
    node.info.devicePath = QStringLiteral("/dev/") + name;
    node.info.bus = 3;
    node.info.vendorId = vendorId;
    node.info.productId = productId;
    node.info.reportDescriptor = ToByteArray(descriptor);
    return node;
}

// One OnDeviceData call, with the report bytes copied into a vector at the time of the call.
struct Delivery {
    TJvHidDevice* device;
    std::uint8_t reportId;
    std::vector<std::uint8_t> data;
};

// A controller over fake nodes, recording every event it raises. Its retries
// run on a manual clock.
class ControllerTest : public ::testing::Test {
protected:
    // Builds the controller with the nodes already present at its start.
    void Start(std::vector<FakeNodeProvider::Node> initialNodes = {}) {
        // The controller takes ownership of the provider, and nodes_ keeps a plain pointer to it,
        // usable while controller_ lives.
        auto provider = std::make_unique<FakeNodeProvider>();
        nodes_ = provider.get();
        // Nodes plugged before the controller exists are found at its start, which is why tests
        // see them only through Devices and Enumerate, never as arrivals.
        for (auto& node : initialNodes) {
            nodes_->Plug(std::move(node));
        }
        controller_ = std::make_unique<TJvHidDeviceController>(std::move(provider), clock_);
        // The handlers are set after construction, so devices found at start cannot raise
        // OnArrival.
        controller_->OnArrival = [this](TJvHidDevice* device) { arrivals_.push_back(device); };
        controller_->OnDeviceUnplug = [this](TJvHidDevice* device) { unplugs_.push_back(device); };
        controller_->OnDeviceData = [this](TJvHidDevice* device, std::uint8_t reportId,
                                           const std::uint8_t* data, std::uint16_t size) {
            deliveries_.push_back({device, reportId, std::vector<std::uint8_t>(data, data + size)});
        };
    }

    // Returns nullptr when no free collection has the usage page, since a failed check-out leaves
    // the starting nullptr untouched.
    TJvHidDevice* CheckOutCollection(std::uint16_t usagePage) {
        TJvHidDevice* device = nullptr;
        controller_->CheckOutByCallback(device, [usagePage](TJvHidDevice* candidate) {
            return candidate->GetCaps().UsagePage == usagePage;
        });
        return device;
    }

    // Declared before controller_, so it is destroyed after the controller that was given it.
    ManualClock clock_;
    FakeNodeProvider* nodes_ = nullptr;
    std::unique_ptr<TJvHidDeviceController> controller_;
    std::vector<TJvHidDevice*> arrivals_;
    std::vector<TJvHidDevice*> unplugs_;
    std::vector<Delivery> deliveries_;
};

TEST_F(ControllerTest, everyTopLevelCollectionIsADeviceWithItsCaps) {
    // ReceiverDescriptor yields three collections in descriptor order, with usage pages 0x01, 0x0C
    // and 0xF1F2.
    Start({MakeNode("hidraw2", testing::ReceiverDescriptor)});
    const std::vector<TJvHidDevice*> devices = controller_->Devices();
    ASSERT_EQ(devices.size(), 3U);
    EXPECT_EQ(devices[0]->GetCaps().UsagePage, 0x01);
    EXPECT_EQ(devices[1]->GetCaps().UsagePage, 0x0C);
    const HidpCaps& vendor = devices[2]->GetCaps();
    EXPECT_EQ(vendor.UsagePage, 0xF1F2);
    EXPECT_EQ(vendor.Usage, 0xF1F2);
    // The lengths include the report ID byte: the 6-byte input report is the ID plus five data
    // bytes, and the 7-byte output matches the report written later.
    EXPECT_EQ(vendor.InputReportByteLength, 6);
    EXPECT_EQ(vendor.OutputReportByteLength, 7);
    for (TJvHidDevice* device : devices) {
        EXPECT_EQ(device->VendorID(), 0x258A);
        EXPECT_EQ(device->ProductID(), 0x1007);
        EXPECT_EQ(device->DevicePath(), QStringLiteral("/dev/hidraw2"));
        EXPECT_TRUE(device->IsPluggedIn());
        EXPECT_FALSE(device->IsCheckedOut());
    }
}

TEST_F(ControllerTest, valueCapsAnswerForTheChosenReportType) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor)});
    TJvHidDevice* vendor = controller_->Devices()[2];
    // count goes in as the table's room (512) and comes back as the number of entries filled.
    std::vector<HidValueCaps> table(512);
    std::uint32_t count = static_cast<std::uint32_t>(table.size());
    // Value caps depend on the chosen report type; for Output the vendor collection has one entry,
    // on report ID 5.
    vendor->SetReportTypeParam(HidReportType::Output);
    ASSERT_EQ(vendor->GetValueCaps(table.data(), count), HidpStatusSuccess);
    ASSERT_EQ(count, 1U);
    EXPECT_EQ(table[0].ReportID, 5);

    // A table with no room gets nothing and learns the size it needs.
    std::uint32_t none = 0;
    EXPECT_EQ(vendor->GetValueCaps(table.data(), none), HidpStatusBufferTooSmall);
    EXPECT_EQ(none, 1U);
}

TEST_F(ControllerTest, devicesPresentAtStartAreEnumeratedNotAnnounced) {
    Start({MakeNode("hidraw0", testing::UnnumberedDescriptor),
           MakeNode("hidraw1", testing::ReceiverDescriptor)});
    EXPECT_TRUE(arrivals_.empty());
    std::vector<TJvHidDevice*> seen;
    controller_->OnEnumerate = [&seen](TJvHidDevice* device) {
        seen.push_back(device);
        return true;
    };
    // One collection from UnnumberedDescriptor plus three from ReceiverDescriptor gives 4, visited
    // in Devices() order.
    EXPECT_EQ(controller_->Enumerate(), 4);
    EXPECT_EQ(seen, controller_->Devices());
}

TEST_F(ControllerTest, enumerationStopsWhenTheHandlerSaysSo) {
    Start({MakeNode("hidraw0", testing::UnnumberedDescriptor),
           MakeNode("hidraw1", testing::ReceiverDescriptor)});
    int calls = 0;
    // The handler returns true on call 1 and false on call 2, so enumeration stops there. The
    // result, 2, counts the device whose handler said stop.
    controller_->OnEnumerate = [&calls](TJvHidDevice*) { return ++calls < 2; };
    EXPECT_EQ(controller_->Enumerate(), 2);
    EXPECT_EQ(calls, 2);
}

TEST_F(ControllerTest, checkOutTakesTheFirstFreeDeviceThatPassesTheCheck) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor),
           MakeNode("hidraw1", testing::ReceiverDescriptor)});
    // Check-out takes the first free match in node order: hidraw0's vendor collection first, then
    // hidraw1's.
    TJvHidDevice* first = CheckOutCollection(0xF1F2);
    TJvHidDevice* second = CheckOutCollection(0xF1F2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->NodeName(), QStringLiteral("hidraw0"));
    EXPECT_EQ(second->NodeName(), QStringLiteral("hidraw1"));
    EXPECT_TRUE(first->IsCheckedOut());

    // Nothing left: the place is not touched.
    TJvHidDevice* place = first;
    // With both vendor collections taken, the check-out fails and the caller's pointer keeps its
    // old value.
    EXPECT_FALSE(controller_->CheckOutByCallback(
        place, [](TJvHidDevice* device) { return device->GetCaps().UsagePage == 0xF1F2; }));
    EXPECT_EQ(place, first);

    // CheckIn nulls the caller's pointer and frees the device, so the next check-out gets hidraw0
    // again.
    controller_->CheckIn(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(CheckOutCollection(0xF1F2)->NodeName(), QStringLiteral("hidraw0"));
}

TEST_F(ControllerTest, inputReportsReachOnlyTheCheckedOutCollectionOwningTheirId) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor)});
    TJvHidDevice* vendor = CheckOutCollection(0xF1F2);
    ASSERT_NE(vendor, nullptr);
    FakeTransport* transport = nodes_->TransportOf("hidraw0");

    // The first byte is the report ID: 5 belongs to the vendor collection and arrives without it,
    // as five data bytes.
    transport->Emit(Bytes({0x05, 0x31, 0x00, 0x00, 0x00, 0x00}));
    transport->Emit(Bytes({0x01, 0x01, 0x10, 0x00, 0x10, 0x00, 0x00})); // mouse: not checked out
    transport->Emit(Bytes({0x09, 0x31}));                               // nobody's report ID
    transport->Emit(Bytes({0x05, 0x75, 0xC8, 0x00, 0x00, 0x00}));
    // Delivery happens through the event loop. The extra processEvents gives any wrongly routed
    // report a chance to arrive before the count of 2 is asserted.
    ASSERT_TRUE(ProcessEventsUntil([this] { return deliveries_.size() >= 2; }));
    QCoreApplication::processEvents();

    ASSERT_EQ(deliveries_.size(), 2U);
    EXPECT_EQ(deliveries_[0].device, vendor);
    EXPECT_EQ(deliveries_[0].reportId, 5);
    EXPECT_EQ(deliveries_[0].data, Bytes({0x31, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(deliveries_[1].data, Bytes({0x75, 0xC8, 0x00, 0x00, 0x00}));

    // Once the mouse collection is checked out too, its report reaches it alone.
    TJvHidDevice* mouse = CheckOutCollection(0x01);
    // With the mouse collection now checked out, its 7-byte report arrives as report ID 1 with six
    // data bytes.
    transport->Emit(Bytes({0x01, 0x01, 0x10, 0x00, 0x10, 0x00, 0x00}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return deliveries_.size() >= 3; }));
    EXPECT_EQ(deliveries_[2].device, mouse);
    EXPECT_EQ(deliveries_[2].reportId, 1);
    EXPECT_EQ(deliveries_[2].data.size(), 6U);
}

TEST_F(ControllerTest, unnumberedReportsArriveWithReportIdZeroAndAllTheirBytes) {
    Start({MakeNode("hidraw0", testing::UnnumberedDescriptor)});
    ASSERT_NE(CheckOutCollection(0x01), nullptr);
    // An unnumbered collection has no ID byte to strip, so all eight bytes arrive under report ID
    // 0.
    nodes_->TransportOf("hidraw0")->Emit(Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return !deliveries_.empty(); }));
    EXPECT_EQ(deliveries_[0].reportId, 0);
    EXPECT_EQ(deliveries_[0].data, Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ControllerTest, reportsReadBeforeCheckOutAreNotDelivered) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor)});
    // This report is read while nothing is checked out and is dropped, not held back; only the
    // later 0x76 report is delivered.
    nodes_->TransportOf("hidraw0")->Emit(Bytes({0x05, 0x75, 0x10, 0, 0, 0}));
    TJvHidDevice* vendor = CheckOutCollection(0xF1F2);
    nodes_->TransportOf("hidraw0")->Emit(Bytes({0x05, 0x76, 0x02, 0, 0, 0}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return !deliveries_.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(deliveries_.size(), 1U);
    EXPECT_EQ(deliveries_[0].device, vendor);
    EXPECT_EQ(deliveries_[0].data[0], 0x76);
}

TEST_F(ControllerTest, writeFileSendsTheReportAndTellsHowManyBytesWentOut) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor)});
    TJvHidDevice* vendor = CheckOutCollection(0xF1F2);
    const std::vector<std::uint8_t> report = Bytes({0x05, 0xB2, 0, 9, 0, 0, 5});
    std::uint32_t written = 0;
    // The buffer passed to WriteFile starts with the report ID 0x05 and is sent as is, all seven
    // bytes.
    ASSERT_TRUE(vendor->WriteFile(report.data(), 7, written));
    EXPECT_EQ(written, 7U);
    EXPECT_EQ(nodes_->TransportOf("hidraw0")->writes,
              std::vector<std::vector<std::uint8_t>>{report});

    // On a failed write, WriteFile returns false and resets written to 0.
    nodes_->TransportOf("hidraw0")->failWrites = true;
    EXPECT_FALSE(vendor->WriteFile(report.data(), 7, written));
    EXPECT_EQ(written, 0U);
}

TEST_F(ControllerTest, arrivalAndRemovalAreAnnouncedForEveryCollection) {
    // No nodes at start, so the node plugged next counts as an arrival, one per collection: three
    // arrivals, then three unplugs.
    Start();
    nodes_->Plug(MakeNode("hidraw4", testing::ReceiverDescriptor));
    ASSERT_EQ(arrivals_.size(), 3U);
    EXPECT_EQ(arrivals_[2]->GetCaps().UsagePage, 0xF1F2);

    nodes_->Unplug("hidraw4");
    EXPECT_EQ(unplugs_.size(), 3U);
    EXPECT_TRUE(controller_->Devices().empty());
}

TEST_F(ControllerTest, checkedOutDeviceOutlivesItsRemovalUntilCheckedIn) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor)});
    TJvHidDevice* vendor = CheckOutCollection(0xF1F2);
    bool pluggedInDuringUnplug = true;
    // Inside the handler the device already reports itself as not plugged in.
    controller_->OnDeviceUnplug = [&](TJvHidDevice* device) {
        if (device == vendor) {
            pluggedInDuringUnplug = device->IsPluggedIn();
        }
    };
    nodes_->Unplug("hidraw0");
    EXPECT_FALSE(pluggedInDuringUnplug);
    // Still the same object, still checked out, but gone: writes fail.
    EXPECT_TRUE(vendor->IsCheckedOut());
    EXPECT_FALSE(vendor->IsPluggedIn());
    std::uint32_t written = 0;
    // The remaining five bytes are zero, giving a full 7-byte report.
    const std::uint8_t report[7] = {0x05, 0x31};
    EXPECT_FALSE(vendor->WriteFile(report, 7, written));
    controller_->CheckIn(vendor);
    // Only CheckIn releases the unplugged device and nulls the pointer.
    EXPECT_EQ(vendor, nullptr);
}

TEST_F(ControllerTest, checkInFromTheUnplugHandlerIsSafe) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor)});
    TJvHidDevice* held = CheckOutCollection(0xF1F2);
    // CheckIn and Enumerate are called while the controller is still raising unplug events.
    // Afterwards held is null and no devices remain.
    controller_->OnDeviceUnplug = [&](TJvHidDevice* device) {
        if (device == held) {
            controller_->CheckIn(held);
            controller_->Enumerate();
        }
    };
    nodes_->Unplug("hidraw0");
    EXPECT_EQ(held, nullptr);
    EXPECT_TRUE(controller_->Devices().empty());
}

TEST_F(ControllerTest, nodeWhosePeerClosedIsRemoved) {
    Start({MakeNode("hidraw0", testing::ReceiverDescriptor)});
    // Closing the fake transport stands for the peer closing the node. Removal comes later through
    // the event loop, so the test waits for all three unplugs.
    nodes_->TransportOf("hidraw0")->Close();
    ASSERT_TRUE(ProcessEventsUntil([this] { return unplugs_.size() == 3; }));
    EXPECT_TRUE(controller_->Devices().empty());
}

TEST_F(ControllerTest, nodeThatCannotBeOpenedIsListedWithTheReasonAndGivesNoDevice) {
    FakeNodeProvider::Node locked = MakeNode("hidraw3", testing::ReceiverDescriptor);
    // At start the EACCES node is listed as unusable without advancing the clock, with a reason
    // naming its device path; unplugging drops the entry.
    locked.openFailures = {EACCES};
    Start({std::move(locked)});
    EXPECT_TRUE(controller_->Devices().empty());
    ASSERT_EQ(controller_->UnusableNodes().size(), 1U);
    EXPECT_EQ(controller_->UnusableNodes()[0].info.name, QStringLiteral("hidraw3"));
    EXPECT_EQ(controller_->UnusableNodes()[0].info.vendorId, 0x258A);
    EXPECT_TRUE(controller_->UnusableNodes()[0].reason.contains(QStringLiteral("/dev/hidraw3")));

    nodes_->Unplug("hidraw3");
    EXPECT_TRUE(controller_->UnusableNodes().empty());
}

TEST_F(ControllerTest, malformedDescriptorIsListedAsUnusable) {
    // The parser rejects this four-byte descriptor, so the node gives no device and its reason
    // mentions the descriptor.
    Start({MakeNode("hidraw0", Bytes({0x05, 0x01, 0xA1, 0x01}))});
    EXPECT_TRUE(controller_->Devices().empty());
    ASSERT_EQ(controller_->UnusableNodes().size(), 1U);
    EXPECT_TRUE(controller_->UnusableNodes()[0].reason.contains(QStringLiteral("descriptor")));
}

TEST_F(ControllerTest, permissionRefusedJustAfterArrivalIsTriedAgain) {
    Start();
    FakeNodeProvider::Node node = MakeNode("hidraw5", testing::ReceiverDescriptor);
    // udev has not yet granted access for the first two attempts.
    node.openFailures = {EACCES, EACCES};
    nodes_->Plug(std::move(node));
    EXPECT_TRUE(arrivals_.empty());
    clock_.Advance(99);
    EXPECT_EQ(nodes_->OpenAttempts("hidraw5"), 1) << "tried again only after a pause";
    clock_.Advance(1);
    EXPECT_EQ(nodes_->OpenAttempts("hidraw5"), 2);
    clock_.Advance(100);
    EXPECT_EQ(arrivals_.size(), 3U);
    EXPECT_EQ(nodes_->OpenAttempts("hidraw5"), 3);
    EXPECT_TRUE(controller_->UnusableNodes().empty());
    clock_.Advance(1000);
    EXPECT_EQ(nodes_->OpenAttempts("hidraw5"), 3);
}

TEST_F(ControllerTest, permissionRefusedForGoodIsGivenUpAndRecorded) {
    Start();
    FakeNodeProvider::Node node = MakeNode("hidraw5", testing::ReceiverDescriptor);
    // Ten refusals are more than the controller tries: six attempts within 1000 units, then the
    // node is recorded as unusable with no arrivals.
    node.openFailures = std::vector<int>(10, EACCES);
    nodes_->Plug(std::move(node));
    clock_.Advance(1000);
    EXPECT_FALSE(controller_->UnusableNodes().empty());
    EXPECT_EQ(nodes_->OpenAttempts("hidraw5"), 6);
    EXPECT_TRUE(arrivals_.empty());
}

TEST_F(ControllerTest, aNodeRemovedWhileItsOpenIsRetriedIsNotTriedAgain) {
    Start();
    FakeNodeProvider::Node node = MakeNode("hidraw5", testing::ReceiverDescriptor);
    node.openFailures = {EACCES};
    nodes_->Plug(std::move(node));
    // Unplugging while a retry is pending cancels it: one attempt only, and the node is not listed
    // as unusable.
    nodes_->Unplug("hidraw5");
    clock_.Advance(1000);
    EXPECT_EQ(nodes_->OpenAttempts("hidraw5"), 1);
    EXPECT_TRUE(arrivals_.empty());
    EXPECT_TRUE(controller_->UnusableNodes().empty());
}

TEST_F(ControllerTest, otherOpenFailuresAreNotRetried) {
    Start();
    FakeNodeProvider::Node node = MakeNode("hidraw5", testing::ReceiverDescriptor);
    // A failure other than EACCES is recorded at once after one attempt, with no clock advance.
    node.openFailures = {ENODEV};
    nodes_->Plug(std::move(node));
    EXPECT_EQ(controller_->UnusableNodes().size(), 1U);
    EXPECT_EQ(nodes_->OpenAttempts("hidraw5"), 1);
}

} // namespace
} // namespace wgmouse
