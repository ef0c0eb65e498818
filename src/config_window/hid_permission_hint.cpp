/*
 * Finds the HID node that is the mouse's configuration interface but could not be opened, and
 * words the hint about it. A node matches when its vendor and product equal the given ids, its
 * device path is non-empty, and its report descriptor parses and holds a collection with the
 * protocol's usage page and usage. The first node that matches is returned.
 */
#include "config_window/hid_permission_hint.h"

#include "device/mouse_protocol.h"
#include "platform/hid/report_descriptor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace wgmouse {

namespace {

bool CarriesVendorCollection(const QByteArray& descriptor) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(
        std::span(reinterpret_cast<const std::uint8_t*>(descriptor.constData()),
                  static_cast<std::size_t>(descriptor.size())));
    // A descriptor that fails to parse counts as no match, so a node whose layout is unknown never
    // gets the hint.
    if (!layout.error.empty()) {
        return false;
    }
    return std::any_of(layout.collections.begin(), layout.collections.end(),
                       [](const HidCollectionCaps& collection) {
                           return collection.UsagePage == MouseProtocol::InterfaceUsagePage &&
                                  collection.Usage == MouseProtocol::InterfaceUsage;
                       });
}

} // namespace

QString UnopenableMouseNode(const std::vector<HidUnusableNode>& nodes, int vendorId,
                            int productId) {
    for (const HidUnusableNode& node : nodes) {
        if (node.info.vendorId == vendorId && node.info.productId == productId &&
            !node.info.devicePath.isEmpty() &&
            CarriesVendorCollection(node.info.reportDescriptor)) {
            return node.info.devicePath;
        }
    }
    return {};
}

QString PermissionHintText(const QString& devicePath) {
    // %1 is replaced by the device path exactly as given.
    return QStringLiteral("The mouse's receiver was found at %1, but this user may not open it. "
                          "Install the program's udev rule (it gives the logged-in user access), "
                          "then plug the receiver in again.")
        .arg(devicePath);
}

} // namespace wgmouse
