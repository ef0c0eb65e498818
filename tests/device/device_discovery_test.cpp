/*
 * Tests how a device link chooses the mouse's configuration interface among HID devices, and what
 * it sends and announces when receivers arrive and leave. The first fixture turns listening off
 * and asks CheckMouseInterface about single collections built from chosen IDs and report
 * descriptors. The second runs the link and profile sync as the program builds them. It checks the
 * reports the simulated mice received, the recorder's words, the writer's outcomes and the battery
 * state. Waits run on the manual clock, so timeouts and the receiver's wake-up cost no real time.
 */
#include "device/device_link_fixture.h"
#include "device/profile_commands.h"
#include "platform/hid/report_descriptor.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;

// Copies the byte vector into a QByteArray, which is the form a node identity's report descriptor
// takes.
QByteArray ToByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A vendor collection alone, with the given report IDs and output item flags.
QByteArray VendorOnly(std::uint8_t outputReportId, std::uint8_t outputFlags) {
    // The two arguments are the only bytes that vary; the rest of the descriptor is fixed for
    // every test that uses it.
    return ToByteArray(Bytes({
        0x06, 0xF2, 0xF1, 0x0A, 0xF2,           0xF1, 0xA1, 0x01, //
        0x85, 0x05, 0x09, 0x01, 0x15,           0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,        0x95,
        0x05, 0x81, 0x02, 0x85, outputReportId, 0x09, 0x02, 0x95, 0x06, 0x91, outputFlags, //
        0xC0,
    }));
}

// Devices are listed while the link does not listen, so nothing is taken or written; the
// check is asked directly.
class MouseInterfaceCheckTest : public testing::DeviceLinkTest {
protected:
    // The rig's constructor has already started the link listening; turning that off here means a
    // plugged receiver is only listed by the controller and never taken.
    void SetUp() override { link->SetListening(false); }

    // A receiver node lists one device per collection. Only the device with the same node name and
    // usage page 0xF1F2 is checked. If no such device appears, the test fails and NoDevice is
    // returned so the comparison also fails.
    MouseInterfaceCheck CheckVendorCollectionOf(InProcessHidBus::NodeIdentity identity) {
        const QString name = identity.name;
        PlugAndWait(mouse, std::move(identity));
        for (TJvHidDevice* device : hidCtrl->Devices()) {
            if (device->NodeName() == name && device->GetCaps().UsagePage == 0xF1F2) {
                return link->CheckMouseInterface(device);
            }
        }
        ADD_FAILURE() << "no vendor collection";
        return MouseInterfaceCheck::NoDevice;
    }
};

// front() is the receiver's first listed device, which is the one the existing comment below calls
// its mouse collection.
TEST_F(MouseInterfaceCheckTest, receiverWithMouseAndVendorCollectionsIsAccepted) {
    EXPECT_EQ(CheckVendorCollectionOf(Receiver()), MouseInterfaceCheck::Accepted);
    // Its mouse collection is not the interface.
    EXPECT_EQ(link->CheckMouseInterface(hidCtrl->Devices().front()),
              MouseInterfaceCheck::OtherUsagePage);
}

// The 7 sets the vendor output data bytes; with the report ID byte that makes an eight-byte
// report, one more than the default six data bytes give.
TEST_F(MouseInterfaceCheckTest, eightByteOutputReportIsRefused) {
    EXPECT_EQ(CheckVendorCollectionOf(Receiver(QStringLiteral("hidraw0"), 7)),
              MouseInterfaceCheck::OutputReportLength);
}

// Only the vendor differs from the default IDs; the product ID stays the default.
TEST_F(MouseInterfaceCheckTest, otherVendorIsRefused) {
    InProcessHidBus::NodeIdentity identity = Receiver();
    identity.vendorId = 0x046D;
    EXPECT_EQ(CheckVendorCollectionOf(identity), MouseInterfaceCheck::OtherVendorOrProduct);
}

// The link was built before these settings changed and still accepts the new IDs, so the check
// reads the IDs at the time it runs.
TEST_F(MouseInterfaceCheckTest, configuredIdsDecideWhichReceiverIsTheMouse) {
    InProcessHidBus::NodeIdentity identity = Receiver();
    identity.vendorId = 0x258A;
    identity.productId = 0x1007;
    Store().Settings().vendorId = 0x258A;
    Store().Settings().productId = 0x1007;
    EXPECT_EQ(CheckVendorCollectionOf(identity), MouseInterfaceCheck::Accepted);
}

// The output item sits under report 6, so report 5 has no output item.
TEST_F(MouseInterfaceCheckTest, outputReportWithAnotherIdIsRefused) {
    InProcessHidBus::NodeIdentity identity = Receiver();
    identity.reportDescriptor = VendorOnly(6, 0x02);
    EXPECT_EQ(CheckVendorCollectionOf(identity), MouseInterfaceCheck::NoOutputReport5);
}

TEST_F(MouseInterfaceCheckTest, reportFiveWithoutValueCapsCountsAsMissing) {
    // Constant output bytes carry no value capability, so report 5 is not
    // seen among the output capabilities.
    InProcessHidBus::NodeIdentity identity = Receiver();
    identity.reportDescriptor = VendorOnly(5, 0x03);
    EXPECT_EQ(CheckVendorCollectionOf(identity), MouseInterfaceCheck::NoOutputReport5);
}

// A null device is answered before any capability is read.
TEST_F(MouseInterfaceCheckTest, missingDeviceFailsFirst) {
    EXPECT_EQ(link->CheckMouseInterface(nullptr), MouseInterfaceCheck::NoDevice);
}

// Arrivals with a ready program: every arrival writes the edited profile.
class DiscoveryTest : public testing::DeviceLinkTest {};

// The edited profile is written, but the active profile stays 0, both in the store and in
// config.ini. The write ends before "connected" and "arrived" are announced.
TEST_F(DiscoveryTest, arrivalWritesTheEditedProfileWithoutMakingItActive) {
    Store().Profiles().SetEditedProfile(2);
    PlugAndTakeUp(mouse, Receiver());
    ASSERT_NE(link->MouseDevice(), nullptr);
    EXPECT_EQ(CommandsReceivedBy(mouse),
              ProfileCommands(Store().Profiles().Profile(2), Store().Settings().dpiIndicator));
    EXPECT_EQ(Store().Profiles().ActiveProfile(), 0);
    EXPECT_TRUE(folder_.ReadFile("config.ini")->contains("CurrentProfile=0"));
    EXPECT_EQ(recorder->events,
              (QStringList{"write started", "write finished", "connected", "arrived"}));
}

// The first report waits the full 250 ms: none at 249 ms, one at 250 ms. The link reports busy
// throughout.
TEST_F(DiscoveryTest, theReceiverGetsItsWakeUpTimeBeforeTheFirstCommand) {
    hidCtrl->SetArrivalWakeUpMilliseconds(250);
    PlugAndWait(mouse, Receiver());
    const std::int64_t taken = clock.NowMilliseconds();
    ASSERT_TRUE(link->Busy());
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
    clock.Advance(249);
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
    clock.Advance(1);
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 1U);
    ASSERT_TRUE(WaitUntil([this] { return !link->Busy(); }));
    EXPECT_TRUE(link->Writer().LastOutcome().Complete());
    EXPECT_GE(clock.NowMilliseconds() - taken, 250);
}

// A receiver that leaves during its wake-up gets no write at all. Only the removal is announced,
// with no "connected" or "write started".
TEST_F(DiscoveryTest, aReceiverGoneBeforeItWokeUpIsNotWrittenTo) {
    hidCtrl->SetArrivalWakeUpMilliseconds(250);
    PlugAndWait(mouse, Receiver());
    UnplugAndWait();
    ASSERT_TRUE(WaitUntil([this] { return !link->Busy(); }));
    clock.Advance(1000);
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
    EXPECT_EQ(link->Writer().WritesDone(), 0);
    EXPECT_EQ(recorder->events, (QStringList{"unplugged", "removed"}));
}

TEST_F(DiscoveryTest, eachArrivalAndEachRemovalIsAnnounced) {
    PlugAndTakeUp(mouse, Receiver());
    UnplugAndWait();
    // mid(4) skips the four words of the first arrival: write started, write finished, connected,
    // arrived.
    EXPECT_EQ(recorder->events.mid(4), (QStringList{"unplugged", "removed"}));
    recorder->events.clear();
    PlugAndTakeUp(mouse, Receiver());
    EXPECT_EQ(recorder->events.last(), QStringLiteral("arrived"));
    EXPECT_FALSE(mouse.Model().ReceivedReports().empty());
}

// The second receiver is taken only after the first leaves. It then gets as many reports as the
// first did, which is the whole arrival write.
TEST_F(DiscoveryTest, secondMatchingReceiverIsTakenWhenTheFirstLeaves) {
    SimulatedMouse& second = otherMouse;
    PlugAndTakeUp(mouse, Receiver(QStringLiteral("hidraw0")));
    PlugAndTakeUp(second, Receiver(QStringLiteral("hidraw1")));
    // An arrival while the mouse is taken changes nothing.
    EXPECT_EQ(link->MouseDevice()->NodeName(), QStringLiteral("hidraw0"));
    EXPECT_TRUE(second.Model().ReceivedReports().empty());

    UnplugAndWait(QStringLiteral("hidraw0"));
    ASSERT_TRUE(WaitUntil([this] { return !link->Busy(); }));
    ASSERT_NE(link->MouseDevice(), nullptr);
    EXPECT_EQ(link->MouseDevice()->NodeName(), QStringLiteral("hidraw1"));
    EXPECT_EQ(second.Model().ReceivedReports().size(), mouse.Model().ReceivedReports().size());
}

// The foreign vendor keeps the link from taking that device, so its removal announces nothing and
// leaves the mouse taken.
TEST_F(DiscoveryTest, removingAnotherDeviceChangesNothing) {
    SimulatedMouse& other = otherMouse;
    InProcessHidBus::NodeIdentity foreign = Receiver(QStringLiteral("hidraw4"));
    foreign.vendorId = 0x046D;
    PlugAndTakeUp(mouse, Receiver());
    PlugAndTakeUp(other, foreign);
    recorder->events.clear();
    UnplugAndWait(QStringLiteral("hidraw4"));
    EXPECT_TRUE(recorder->events.isEmpty());
    EXPECT_NE(link->MouseDevice(), nullptr);
}

// With listening off, the arrival is ignored. Start then finds the receiver that is already
// plugged in: MouseDevice is set as soon as Start returns, and the write follows.
TEST_F(DiscoveryTest, eventsBeforeStartUpIsDoneAreIgnoredButStartFindsTheMouse) {
    link->SetListening(false);
    PlugAndWait(mouse, Receiver());
    EXPECT_EQ(link->MouseDevice(), nullptr);
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
    link->SetListening(true);
    link->Start();
    ASSERT_NE(link->MouseDevice(), nullptr);
    ASSERT_TRUE(WaitUntil([this] { return !link->Busy(); }));
    EXPECT_FALSE(mouse.Model().ReceivedReports().empty());
}

// The mouse vanishes at its tenth command, so exactly ten reports arrive. The failure is
// DeviceLost, and "arrived" is never announced.
TEST_F(DiscoveryTest, removalDuringTheArrivalWriteEndsItAndAnnouncesTheFailure) {
    mouse.Model().InjectedFaults().vanishAtCommand = 10;
    bus->Plug(mouse, Receiver());
    ASSERT_TRUE(WaitUntil([this] { return recorder->events.contains("write failed"); }));
    EXPECT_EQ(mouse.Model().ReceivedReports().size(), 10U);
    EXPECT_EQ(link->MouseDevice(), nullptr);
    EXPECT_TRUE(recorder->events.contains(QStringLiteral("unplugged")));
    EXPECT_FALSE(recorder->events.contains(QStringLiteral("arrived")));
    EXPECT_EQ(link->Writer().LastOutcome().failure, SendFailure::DeviceLost);
}

// planned is the command count for the edited profile. The vanishing point is offset by the
// commands the mouse had already received, so it lands on the tenth command of this Apply. Nine
// are acknowledged because the tenth gets no answer. The second receiver then gets exactly planned
// commands, once, after the failed write has ended.
TEST_F(DiscoveryTest, receiverArrivingDuringAWriteWaitsForItsEndAndGetsTheWholeProfileOnce) {
    PlugAndTakeUp(mouse, Receiver());
    PlugAndTakeUp(otherMouse, Receiver(QStringLiteral("hidraw1")));
    ASSERT_TRUE(otherMouse.Model().ReceivedReports().empty());
    const int planned = static_cast<int>(
        ProfileCommands(Store().Profiles().Edited(), Store().Settings().dpiIndicator).size());
    // The mouse in use leaves at the tenth command of an Apply; its removal
    // finds the second receiver while the write still waits for an answer.
    mouse.Model().InjectedFaults().vanishAtCommand = mouse.Model().CommandCount() + 10;
    recorder->events.clear();
    WriteAndWait(ProfileActivation::MakeActive);

    const ProfileWriteOutcome interrupted = link->Writer().LastOutcome();
    EXPECT_EQ(interrupted.failure, SendFailure::DeviceLost);
    EXPECT_EQ(interrupted.commandsAcknowledged, 9);
    EXPECT_EQ(interrupted.commandsPlanned, planned);
    EXPECT_TRUE(otherMouse.Model().ReceivedReports().empty());

    ASSERT_TRUE(WaitUntil([&] { return !link->Busy(); }));
    EXPECT_TRUE(link->Writer().LastOutcome().Complete());
    EXPECT_EQ(otherMouse.Model().CommandCount(), planned);
    EXPECT_EQ(link->MouseDevice()->NodeName(), QStringLiteral("hidraw1"));
    EXPECT_EQ(recorder->events.filter(QStringLiteral("write")),
              (QStringList{"write started", "write failed", "write started", "write finished"}));
}

// A new arrival resets the level to -1 rather than keeping the previous mouse's 230.
TEST_F(DiscoveryTest, arrivalForgetsTheLevelOfTheMouseBefore) {
    PlugAndTakeUp(mouse, Receiver());
    mouse.ReportBattery(230);
    ASSERT_TRUE(WaitUntil([this] { return link->Battery().BatteryLevel() == 230; }));
    UnplugAndWait();
    PlugAndTakeUp(otherMouse, Receiver(QStringLiteral("hidraw1")));
    EXPECT_FALSE(link->Battery().Charging());
    EXPECT_EQ(link->Battery().BatteryLevel(), -1);
}

// Removal clears charging, but the last level, 230, stays readable.
TEST_F(DiscoveryTest, removalStopsTheAnimationButKeepsTheLevel) {
    PlugAndTakeUp(mouse, Receiver());
    mouse.ReportBattery(230);
    mouse.ReportCharging();
    ASSERT_TRUE(WaitUntil([this] { return link->Battery().Charging(); }));
    UnplugAndWait();
    EXPECT_FALSE(link->Battery().Charging());
    EXPECT_EQ(link->Battery().BatteryLevel(), 230);
}

// A link without an arrival action (wgmousectl watch) takes the mouse and
// follows its reports, and sends it nothing.
TEST_F(DiscoveryTest, linkWithoutAnArrivalActionOnlyListens) {
    // Destroying the profile sync leaves the link with no arrival action. The announced words then
    // have no write events, and the reported DPI level stays -1 even after the mouse selects level
    // 4.
    sync.reset();
    PlugAndTakeUp(mouse, Receiver());
    EXPECT_EQ(recorder->events, (QStringList{"connected", "arrived"}));
    mouse.ReportBattery(230);
    mouse.SelectDpiLevel(4);
    ASSERT_TRUE(WaitUntil([this] { return link->Battery().BatteryLevel() == 230; }));
    EXPECT_TRUE(mouse.Model().ReceivedReports().empty());
    EXPECT_EQ(link->Writer().WritesDone(), 0);
    EXPECT_EQ(Store().Settings().reportedDpiLevel, -1);
    UnplugAndWait();
    EXPECT_EQ(recorder->events, (QStringList{"connected", "arrived", "unplugged", "removed"}));
}

} // namespace
} // namespace wgmouse
