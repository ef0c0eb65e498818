// Recognising a receiver the program found but may not open.

#include "config_window/hid_permission_hint.h"
#include "sim/receiver_descriptor.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

constexpr std::uint16_t VendorId = 0x1209;
constexpr std::uint16_t ProductId = 0x0001;

// A plain mouse: one mouse collection, no vendor interface.
const QByteArray PlainMouseDescriptor = QByteArray::fromHex("05010902a1010901950375018101c0");

HidUnusableNode Node(const char* path, std::uint16_t vendorId, std::uint16_t productId,
                     QByteArray descriptor) {
    HidNodeInfo info;
    info.name = QStringLiteral("hidraw3");
    info.devicePath = QString::fromLatin1(path);
    info.vendorId = vendorId;
    info.productId = productId;
    info.reportDescriptor = std::move(descriptor);
    return {info, QStringLiteral("cannot open: Permission denied")};
}

TEST(HidPermissionHint, aReceiverWithTheVendorCollectionThatDidNotOpenIsNamed) {
    const std::vector<HidUnusableNode> nodes{
        Node("/dev/hidraw1", VendorId, ProductId, PlainMouseDescriptor),
        Node("/dev/hidraw3", VendorId, ProductId, ReceiverReportDescriptor())};
    EXPECT_EQ(UnopenableMouseNode(nodes, VendorId, ProductId), QStringLiteral("/dev/hidraw3"));
}

TEST(HidPermissionHint, otherNodesAreNoReasonForAHint) {
    const std::vector<HidUnusableNode> nodes{
        // Another vendor's device with the same collection.
        Node("/dev/hidraw1", 0x046D, ProductId, ReceiverReportDescriptor()),
        // The right IDs without the vendor collection.
        Node("/dev/hidraw2", VendorId, ProductId, PlainMouseDescriptor),
        // A node that could not even be described.
        Node("", VendorId, ProductId, QByteArray()),
        // A descriptor that does not parse.
        Node("/dev/hidraw4", VendorId, ProductId, QByteArray::fromHex("a101"))};
    EXPECT_EQ(UnopenableMouseNode(nodes, VendorId, ProductId), QString());
    EXPECT_EQ(UnopenableMouseNode({}, VendorId, ProductId), QString());
}

TEST(HidPermissionHint, theHintNamesTheNodeAndTheFix) {
    const QString text = PermissionHintText(QStringLiteral("/dev/hidraw3"));
    EXPECT_TRUE(text.contains(QStringLiteral("/dev/hidraw3")));
    EXPECT_TRUE(text.contains(QStringLiteral("udev rule")));
}

} // namespace
} // namespace wgmouse
