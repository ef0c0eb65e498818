#pragma once

#include "platform/hid/hid_device_controller.h"

#include <QString>
#include <vector>

namespace wgmouse {

// The device file of a present HID node that carries the mouse's
// configuration interface (the configured vendor and product, the vendor
// collection) and still gave no device: its descriptor was read and parsed,
// so opening it is what failed, in practice for want of access rights.
// Empty when there is none.
QString UnopenableMouseNode(const std::vector<HidUnusableNode>& nodes, int vendorId, int productId);

// What the tray tells the user about such a node, with the fix.
QString PermissionHintText(const QString& devicePath);

} // namespace wgmouse
