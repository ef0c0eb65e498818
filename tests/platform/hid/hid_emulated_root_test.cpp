/*
 * Runs the program's HID controller over a temporary folder laid out like /sys and /dev, where an
 * emulated node plugs in its sysfs files and a socket standing for the device file. The fixture
 * records the controller's arrivals, unplugs and received reports through its callbacks. A test
 * plugs the node before StartController to check listing at start, or after it to check arrival
 * and removal. Reports pass between the node's Send and OnOutputReport and the checked-out device,
 * and ProcessEventsUntil runs the event loop until a condition holds. The last tests call the
 * system-root provider and the name and uevent helpers directly.
 */
#include "platform/hid/emulated_hid_node.h"
#include "platform/hid/hid_device_controller.h"
#include "platform/hid/hid_test_descriptors.h"
#include "platform/hid/hid_test_support.h"
#include "platform/hid/sysfs_hid_nodes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace wgmouse {
namespace {

using testing::Bytes;
using testing::ProcessEventsUntil;

// Copies the shared byte vectors into the QByteArray form that the node's identity and the sysfs
// descriptor file take.
QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// An emulated root in a temporary folder, a node served on it, and a
// controller reading the root as the program does.
class EmulatedRootTest : public ::testing::Test {
protected:
    // The name defaults to hidraw0; tests pass other names to check that the name reaches the dev
    // path and NodeName.
    EmulatedHidNode::Identity Identity(const QString& name = QStringLiteral("hidraw0")) const {
        EmulatedHidNode::Identity identity;
        identity.root = root_.path();
        identity.name = name;
        identity.vendorId = 0x258A;
        identity.productId = 0x1007;
        identity.reportDescriptor = ToByteArray(testing::ReceiverDescriptor);
        return identity;
    }

    // The provider and controller are built here, not in a constructor, so each test chooses
    // whether the node exists before the controller first reads the root. The data callback puts
    // the report ID back in front of the data, so received_ holds whole reports comparable with
    // what the node sent.
    void StartController() {
        controller_ =
            std::make_unique<TJvHidDeviceController>(std::make_unique<SysfsHidNodeProvider>(
                SysfsHidNodeProvider::RootKind::Emulated, root_.path()));
        controller_->OnArrival = [this](TJvHidDevice* device) { arrivals_.push_back(device); };
        controller_->OnDeviceUnplug = [this](TJvHidDevice*) { ++unplugs_; };
        controller_->OnDeviceData = [this](TJvHidDevice*, std::uint8_t reportId,
                                           const std::uint8_t* data, std::uint16_t size) {
            std::vector<std::uint8_t> report{reportId};
            report.insert(report.end(), data, data + size);
            received_.push_back(report);
        };
    }

    // Picks the collection with usage page 0xF1F2, the receiver descriptor's third, vendor
    // collection. The device stays null if no collection matches. Reports reach OnDeviceData only
    // for a checked-out collection.
    TJvHidDevice* CheckOutVendor() {
        TJvHidDevice* device = nullptr;
        controller_->CheckOutByCallback(device, [](TJvHidDevice* candidate) {
            return candidate->GetCaps().UsagePage == 0xF1F2;
        });
        return device;
    }

    // Declared first, so it is destroyed last, after the controller that reads from it.
    QTemporaryDir root_;
    std::unique_ptr<TJvHidDeviceController> controller_;
    // Pointers to devices held by the controller, not owned here.
    std::vector<TJvHidDevice*> arrivals_;
    int unplugs_ = 0;
    std::vector<std::vector<std::uint8_t>> received_;
};

// The node is plugged before the controller exists, so it is found by listing the root rather than
// announced.
TEST_F(EmulatedRootTest, nodePresentAtStartIsReadFromItsSysfsFiles) {
    EmulatedHidNode node(Identity(QStringLiteral("hidraw7")));
    QString error;
    ASSERT_TRUE(node.Plug(error)) << error.toStdString();
    StartController();

    const std::vector<TJvHidDevice*> devices = controller_->Devices();
    // One device per top-level collection of the receiver descriptor: three.
    ASSERT_EQ(devices.size(), 3U);
    EXPECT_EQ(devices[2]->VendorID(), 0x258A);
    EXPECT_EQ(devices[2]->ProductID(), 0x1007);
    // Index 2 is the vendor collection, whose output report is 7 bytes including its ID.
    EXPECT_EQ(devices[2]->GetCaps().OutputReportByteLength, 7);
    EXPECT_EQ(devices[2]->DevicePath(), root_.path() + QStringLiteral("/dev/hidraw7"));
    // A node listed at start raises no OnArrival.
    EXPECT_TRUE(arrivals_.empty());
}

TEST_F(EmulatedRootTest, reportsTravelBothWaysOnePacketEach) {
    EmulatedHidNode node(Identity());
    std::vector<std::vector<std::uint8_t>> served;
    // Records each output report and answers at once with an input report that echoes the command
    // byte (report[1], 0x31 here), so the answer can be matched to the command.
    node.OnOutputReport = [&](std::span<const std::uint8_t> report) {
        served.emplace_back(report.begin(), report.end());
        node.Send(Bytes({0x05, report[1], 0, 0, 0, 0}));
    };
    QString error;
    ASSERT_TRUE(node.Plug(error));
    StartController();
    TJvHidDevice* vendor = CheckOutVendor();
    ASSERT_NE(vendor, nullptr);

    const std::vector<std::uint8_t> command = Bytes({0x05, 0x31, 0x01, 0x02, 0x20, 0x00, 0x00});
    std::uint32_t written = 0;
    // Seven bytes is the vendor output length, report ID 0x05 included.
    ASSERT_TRUE(vendor->WriteFile(command.data(), 7, written));
    EXPECT_EQ(written, 7U);
    ASSERT_TRUE(ProcessEventsUntil([this] { return !received_.empty(); }));
    // The node got exactly one report equal to the command: the write arrives as a single packet.
    EXPECT_EQ(served, std::vector<std::vector<std::uint8_t>>{command});
    EXPECT_EQ(received_[0], Bytes({0x05, 0x31, 0, 0, 0, 0}));

    // The mouse's own report, not an answer, arrives the same way.
    node.Send(Bytes({0x05, 0x75, 0xE0, 0, 0, 0}));
    ASSERT_TRUE(ProcessEventsUntil([this] { return received_.size() == 2; }));
    EXPECT_EQ(received_[1], Bytes({0x05, 0x75, 0xE0, 0, 0, 0}));
}

TEST_F(EmulatedRootTest, reportsNobodyActsOnAreDroppedOnTheReadingThread) {
    EmulatedHidNode node(Identity());
    QString error;
    ASSERT_TRUE(node.Plug(error));
    StartController();
    ASSERT_NE(CheckOutVendor(), nullptr);
    // Waits until the node holds the controller's connection, so the reports sent below have a
    // peer to reach.
    ASSERT_TRUE(ProcessEventsUntil([&node] { return node.ConnectionCount() == 1; }));
    const TJvHidDevice* filteredDevice = nullptr;
    controller_->SetInputFilter(
        [&](const TJvHidDevice* device, std::uint8_t reportId, std::span<const std::uint8_t> data) {
            filteredDevice = device;
            // Data starts after the report ID, so data[0] is the command byte. The filter takes
            // only report 5 with 0x31 there, and checks for empty data before indexing.
            return reportId == 0x05 && !data.empty() && data[0] == 0x31;
        });

    // Motion of the mouse collection nobody checked out, a vendor report the
    // filter refuses, and one it takes.
    const std::vector<std::vector<std::uint8_t>> sent = {
        Bytes({0x01, 0, 1, 0, 1, 0, 0}), Bytes({0x01, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}),
        Bytes({0x05, 0x75, 0xE0, 0, 0, 0}), Bytes({0x05, 0x31, 0, 0, 0, 0})};
    for (const std::vector<std::uint8_t>& report : sent) {
        node.Send(report, DeviceSideHidNode::SendWait::Never);
    }
    ASSERT_TRUE(ProcessEventsUntil(
        [this] { return !received_.empty() && controller_->FilteredReportCount() == 3; }));
    EXPECT_EQ(received_, std::vector<std::vector<std::uint8_t>>{sent[3]});
    // The last report the filter saw came from the vendor device.
    EXPECT_EQ(filteredDevice, controller_->Devices()[2]);

    // Without a filter every report of the checked-out collection comes.
    controller_->SetInputFilter({});
    node.Send(sent[2]);
    ASSERT_TRUE(ProcessEventsUntil([this] { return received_.size() == 2; }));
    EXPECT_EQ(received_[1], sent[2]);
    // Filtered reports are counted apart from drops, and the queue never overflowed here.
    EXPECT_EQ(controller_->DroppedReportCount(), 0U);
}

// The controller runs first, so plugging is a live arrival: three, one per collection, all from
// the same node.
TEST_F(EmulatedRootTest, nodeAppearingAndDisappearingInDevIsArrivalAndRemoval) {
    StartController();
    EmulatedHidNode node(Identity(QStringLiteral("hidraw3")));
    QString error;
    ASSERT_TRUE(node.Plug(error));
    ASSERT_TRUE(ProcessEventsUntil([this] { return arrivals_.size() == 3; }));
    EXPECT_EQ(arrivals_[0]->NodeName(), QStringLiteral("hidraw3"));

    node.Unplug();
    ASSERT_TRUE(ProcessEventsUntil([this] { return unplugs_ == 3; }));
    EXPECT_TRUE(controller_->Devices().empty());
    // Unplug also removes the node's sysfs folder, and the controller reports one unplug per
    // collection.
    EXPECT_FALSE(QFile::exists(root_.path() + QStringLiteral("/sys/class/hidraw/hidraw3")));
}

TEST_F(EmulatedRootTest, quickUnplugAndPlugIsARemovalAndAnArrival) {
    StartController();
    EmulatedHidNode node(Identity(QStringLiteral("hidraw3")));
    QString error;
    ASSERT_TRUE(node.Plug(error));
    ASSERT_TRUE(ProcessEventsUntil([this] { return arrivals_.size() == 3; }));

    // Gone and back before the controller looks: the new socket may well sit
    // in the old one's inode.
    node.Unplug();
    ASSERT_TRUE(node.Plug(error)) << error.toStdString();
    // The old three collections are removed and three new ones arrive, ending with three devices
    // rather than six or none.
    ASSERT_TRUE(ProcessEventsUntil([this] { return unplugs_ == 3 && arrivals_.size() == 6; }));
    EXPECT_EQ(controller_->Devices().size(), 3U);
    // Only the node itself stands in dev: it was bound elsewhere and moved in.
    EXPECT_EQ(QDir(root_.path() + QStringLiteral("/dev"))
                  .entryList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("hidraw3")});
}

TEST_F(EmulatedRootTest, peerClosingTheConnectionRemovesTheDeviceOnce) {
    EmulatedHidNode node(Identity());
    QString error;
    ASSERT_TRUE(node.Plug(error));
    StartController();
    ASSERT_TRUE(ProcessEventsUntil([&node] { return node.ConnectionCount() == 1; }));

    // The node closes its side of the connection but leaves its socket in dev.
    node.Abandon();
    ASSERT_TRUE(ProcessEventsUntil([this] { return unplugs_ == 3; }));
    EXPECT_TRUE(controller_->Devices().empty());
    // The stale node stays in dev but is not announced again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(arrivals_.empty());
}

// Builds by hand the sysfs files and a bound socket that nobody listens on.
TEST_F(EmulatedRootTest, socketNobodyServesIsListedAsUnopenable) {
    // A program that served the node ended without removing its socket.
    const QString dev = root_.path() + QStringLiteral("/dev");
    const QString sys = root_.path() + QStringLiteral("/sys/class/hidraw/hidraw0/device");
    ASSERT_TRUE(QDir().mkpath(dev));
    ASSERT_TRUE(QDir().mkpath(sys));
    QFile uevent(sys + QStringLiteral("/uevent"));
    ASSERT_TRUE(uevent.open(QIODevice::WriteOnly));
    // HID_ID holds bus, vendor and product in hex, separated by colons, as ParseHidId reads them.
    uevent.write("HID_ID=0003:0000258A:00001007\n");
    uevent.close();
    QFile descriptor(sys + QStringLiteral("/report_descriptor"));
    ASSERT_TRUE(descriptor.open(QIODevice::WriteOnly));
    descriptor.write(ToByteArray(testing::ReceiverDescriptor));
    descriptor.close();
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    // The address is zero-filled, so the copied path is followed by a NUL.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(dev + QStringLiteral("/hidraw0"));
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket); // bound, never listening, now closed: a stale socket

    // On Linux, connecting to a Unix socket that is bound but not listening fails with
    // ECONNREFUSED. The test expects the node under UnusableNodes with its described info and a
    // reason naming the refusal, not under Devices.
    StartController();
    EXPECT_TRUE(controller_->Devices().empty());
    ASSERT_EQ(controller_->UnusableNodes().size(), 1U);
    EXPECT_EQ(controller_->UnusableNodes()[0].info.vendorId, 0x258A);
    EXPECT_TRUE(controller_->UnusableNodes()[0].reason.contains(QStringLiteral("refused")))
        << controller_->UnusableNodes()[0].reason.toStdString();
}

TEST(SystemHidNodes, areListedFromSysfsAndOpenedFromDev) {
    // The layout of /sys and /dev, under a folder standing in for the root.
    QTemporaryDir root;
    const QString sys = root.path() + QStringLiteral("/sys/class/hidraw/");
    // The event3 folder is not a hidraw name and must be left out of PresentNodes.
    for (const char* name : {"hidraw10", "hidraw2", "event3"}) {
        QDir().mkpath(sys + QLatin1String(name) + QStringLiteral("/device"));
    }
    QFile uevent(sys + QStringLiteral("hidraw2/device/uevent"));
    ASSERT_TRUE(uevent.open(QIODevice::WriteOnly));
    // HID_ID is not the first line: the parser looks through all lines.
    uevent.write("DRIVER=hid-generic\nHID_ID=0005:0000046D:0000B023\n");
    uevent.close();
    QFile descriptor(sys + QStringLiteral("hidraw2/device/report_descriptor"));
    ASSERT_TRUE(descriptor.open(QIODevice::WriteOnly));
    descriptor.write(ToByteArray(testing::UnnumberedDescriptor));
    descriptor.close();

    SysfsHidNodeProvider provider(SysfsHidNodeProvider::RootKind::System, root.path());
    EXPECT_EQ(provider.PresentNodes(),
              (QStringList{QStringLiteral("hidraw2"), QStringLiteral("hidraw10")}));
    QString reason;
    const std::optional<HidNodeInfo> info = provider.Describe(QStringLiteral("hidraw2"), reason);
    ASSERT_TRUE(info.has_value()) << reason.toStdString();
    // Bus 5 comes from the 0005 field of HID_ID.
    EXPECT_EQ(info->bus, 5U);
    EXPECT_EQ(info->vendorId, 0x046D);
    EXPECT_EQ(info->productId, 0xB023);
    // The device path is built under the root's dev folder even though no file exists there.
    EXPECT_EQ(info->devicePath, root.path() + QStringLiteral("/dev/hidraw2"));
    EXPECT_EQ(info->reportDescriptor, ToByteArray(testing::UnnumberedDescriptor));
    // No uevent: the node cannot be described, and says where it looked.
    EXPECT_FALSE(provider.Describe(QStringLiteral("hidraw10"), reason).has_value());
    EXPECT_TRUE(reason.contains(QStringLiteral("hidraw10/device/uevent")));
    // No device file: the open fails with the system's reason.
    const HidOpenResult opened = provider.Open(*info);
    EXPECT_EQ(opened.transport, nullptr);
    EXPECT_EQ(opened.errorNumber, ENOENT);
}

TEST(HidId, parsesTheUeventLine) {
    std::uint32_t bus = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    ASSERT_TRUE(ParseHidId("DRIVER=hid-generic\nHID_ID=0003:0000258A:00001007\nHID_NAME=x\n", bus,
                           vendor, product));
    EXPECT_EQ(bus, 3U);
    EXPECT_EQ(vendor, 0x258A);
    EXPECT_EQ(product, 0x1007);
    EXPECT_FALSE(ParseHidId("HID_NAME=x\n", bus, vendor, product));
    // A vendor field above 0xFFFF does not fit in 16 bits and is rejected.
    EXPECT_FALSE(ParseHidId("HID_ID=0003:0001258A:00001007\n", bus, vendor, product));
    // Fields that are not hex are rejected.
    EXPECT_FALSE(ParseHidId("HID_ID=0003:zz:00001007\n", bus, vendor, product));
}

TEST(HidrawNames, onlyHidrawNodesInNumberOrder) {
    QStringList names = {QStringLiteral("hidraw10"), QStringLiteral("hidraw2"),
                         QStringLiteral("hidraw1")};
    SortHidrawNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("hidraw1"), QStringLiteral("hidraw2"),
                                  QStringLiteral("hidraw10")}));
    EXPECT_TRUE(IsHidrawName(QStringLiteral("hidraw0")));
    EXPECT_FALSE(IsHidrawName(QStringLiteral("hidraw")));
    // A name carrying a slash is rejected, so a name joined to the sysfs or dev path stays a
    // single entry.
    EXPECT_FALSE(IsHidrawName(QStringLiteral("hidraw1/../x")));
    EXPECT_FALSE(IsHidrawName(QStringLiteral("event3")));
}

} // namespace
} // namespace wgmouse
