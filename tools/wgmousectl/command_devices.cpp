/*
 * Lists every HID collection the device session sees and says whether each one is taken as the
 * mouse, then lists the nodes that could not be opened. Run opens a listen-only DeviceSession and
 * hands the configured vendor and product IDs to a printer chosen by the output format. It asks
 * the session's link to check each open device, and marks the accepted one when it is also the
 * node the running program reports holding. For a node that cannot be opened, its collections come
 * from parsing the report descriptor kept in its info, since the device itself gives no caps.
 */
#include "device_list_printer.h"
#include "device_session.h"
#include "platform/hid/report_descriptor.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command DevicesCommand = {
    "devices",
    "devices",
    "list the HID devices and which one is the mouse",
    "Lists every HID collection present (one line each): its node, vendor and\n"
    "product ID, usage page and usage, input and output report lengths, whether\n"
    "report 5 is there both ways, and whether the program takes it as the mouse -\n"
    "or the first condition it fails. A node that cannot be opened is listed with\n"
    "the reason. The IDs looked for come from config.ini (VID, PID). With\n"
    "WGMOUSE_HID_ROOT set, the emulated root is read instead of the system.",
    Run,
    "prints one JSON document with the IDs looked for, every\n"
    "collection (node, index, IDs, usage, report lengths, report 5 both ways, its\n"
    "state - mouse, notTheMouse or notUsable - and the reason) and the nodes that\n"
    "cannot be opened, with the reason."};

// True when any value cap of the given report type carries the mouse protocol's report ID. It is
// used only for unusable nodes, whose caps come from the parsed descriptor rather than from an
// open device.
bool HasReportInCaps(const HidCollectionCaps& caps, HidReportType type) {
    for (const HidValueCaps& value : caps.ValueCaps(type)) {
        if (value.ReportID == MouseProtocol::ReportId) {
            return true;
        }
    }
    return false;
}

int Run(const QStringList& arguments, CommandOutput& output) {
    if (!arguments.isEmpty()) {
        return UsageError(output, DevicesCommand, QStringLiteral("devices takes no argument"));
    }
    const std::unique_ptr<DeviceSession> session =
        DeviceSession::Open(output, SessionKind::ListenOnly);
    if (!session) {
        return BadData;
    }
    const std::unique_ptr<DeviceListPrinter> printer =
        MakeDeviceListPrinter(output.format, output.out);
    const AppSettings& settings = session->Store().Settings();
    printer->LookingFor(settings.vendorId, settings.productId, DeviceSession::HidRootDescription());
    // The node the running program holds, when it runs.
    const QString held =
        session->Program() ? session->Program()->Property("Node").toString() : QString();
    // held is empty when no program is on the bus, so the "held" note below cannot appear then.
    for (TJvHidDevice* device : session->HidCtrl().Devices()) {
        const HidpCaps& caps = device->GetCaps();
        const MouseInterfaceCheck check = session->Link().CheckMouseInterface(device);
        const bool isTheMouse = check == MouseInterfaceCheck::Accepted;
        QString verdict = DescribeMouseInterfaceCheck(check);
        // The note is added only to an accepted collection whose path equals the node the program
        // reports. The non-empty check keeps an empty property from matching a device whose path
        // is also empty.
        if (isTheMouse && !held.isEmpty() && device->DevicePath() == held) {
            verdict += QStringLiteral(", held by the running wgmouse");
        }
        printer->Collection({device->DevicePath(), device->CollectionIndex(), device->VendorID(),
                             device->ProductID(), caps.UsagePage, caps.Usage,
                             caps.InputReportByteLength, caps.OutputReportByteLength,
                             DeviceDiscovery::HasReportId(device, HidReportType::Input, 5),
                             DeviceDiscovery::HasReportId(device, HidReportType::Output, 5)},
                            isTheMouse, verdict);
    }
    for (const HidUnusableNode& node : session->HidCtrl().UnusableNodes()) {
        // A node with no device path is named by its info name instead, so each line and hint
        // still shows something to find the node by.
        const QString node_path =
            node.info.devicePath.isEmpty() ? node.info.name : node.info.devicePath;
        const ReportDescriptorLayout layout = ParseReportDescriptor(
            std::span(reinterpret_cast<const std::uint8_t*>(node.info.reportDescriptor.constData()),
                      static_cast<std::size_t>(node.info.reportDescriptor.size())));
        // index is the collection's position in the parsed descriptor, standing in the same column
        // as CollectionIndex does for open devices. A descriptor that parses to no collections
        // prints only the node line below.
        for (std::size_t index = 0; index < layout.collections.size(); ++index) {
            const HidCollectionCaps& caps = layout.collections[index];
            printer->UnusableCollection({node_path, static_cast<int>(index), node.info.vendorId,
                                         node.info.productId, caps.UsagePage, caps.Usage,
                                         caps.InputReportByteLength, caps.OutputReportByteLength,
                                         HasReportInCaps(caps, HidReportType::Input),
                                         HasReportInCaps(caps, HidReportType::Output)});
        }
        // The substring "ermission" matches both "Permission" and "permission" in the reason. Only
        // then is the permission hint attached; otherwise an empty hint is passed.
        printer->UnusableNode(node_path, node.reason,
                              node.reason.contains(QStringLiteral("ermission")) ? PermissionHint()
                                                                                : QString());
    }
    // End comes after every Collection, UnusableCollection and UnusableNode call. For --json the
    // help promises one document, so everything must be printed before it.
    printer->End();
    return Success;
}

const CommandRegistration Registration{DevicesCommand};

} // namespace
} // namespace wgmouse::ctl
