#include "device_session.h"
#include "platform/hid/report_descriptor.h"

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command DevicesCommand = {
    "devices", "devices", "list the HID devices and which one is the mouse",
    "Lists every HID collection present (one line each): its node, vendor and\n"
    "product ID, usage page and usage, input and output report lengths, whether\n"
    "report 5 is there both ways, and whether the program takes it as the mouse -\n"
    "or the first condition it fails. A node that cannot be opened is listed with\n"
    "the reason. The IDs looked for come from config.ini (VID, PID). With\n"
    "WGMOUSE_HID_ROOT set, the emulated root is read instead of the system.",
    Run};

QString YesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString CollectionLine(const QString& node, int index, std::uint16_t vendorId,
                       std::uint16_t productId, std::uint16_t usagePage, std::uint16_t usage,
                       int inputLength, int outputLength, bool input5, bool output5) {
    return QStringLiteral("%1 #%2  %3:%4  usage %5:%6  in %7  out %8  report 5 in/out %9/%10")
        .arg(node)
        .arg(index)
        .arg(HexWord(vendorId), HexWord(productId), HexWord(usagePage), HexWord(usage))
        .arg(inputLength)
        .arg(outputLength)
        .arg(YesNo(input5), YesNo(output5));
}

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
    const AppSettings& settings = session->Store().Settings();
    output.out << "Looking for " << HexWord(settings.vendorId) << ':' << HexWord(settings.productId)
               << " in " << DeviceSession::HidRootDescription() << '\n';
    // The node the running program holds, when it runs.
    const QString held =
        session->Program() ? session->Program()->Property("Node").toString() : QString();
    int listed = 0;
    for (TJvHidDevice* device : session->HidCtrl().Devices()) {
        const HidpCaps& caps = device->GetCaps();
        const MouseInterfaceCheck check = session->Link().CheckMouseInterface(device);
        output.out << CollectionLine(device->DevicePath(), device->CollectionIndex(),
                                     device->VendorID(), device->ProductID(), caps.UsagePage,
                                     caps.Usage, caps.InputReportByteLength,
                                     caps.OutputReportByteLength,
                                     DeviceDiscovery::HasReportId(device, HidReportType::Input, 5),
                                     DeviceDiscovery::HasReportId(device, HidReportType::Output, 5))
                   << "  "
                   << (check == MouseInterfaceCheck::Accepted
                           ? DescribeMouseInterfaceCheck(check)
                           : QStringLiteral("not the mouse: ") + DescribeMouseInterfaceCheck(check))
                   << (!held.isEmpty() && device->DevicePath() == held &&
                               check == MouseInterfaceCheck::Accepted
                           ? "  (held by the running wgmouse)"
                           : "")
                   << '\n';
        ++listed;
    }
    for (const HidUnusableNode& node : session->HidCtrl().UnusableNodes()) {
        const QString node_path =
            node.info.devicePath.isEmpty() ? node.info.name : node.info.devicePath;
        const ReportDescriptorLayout layout = ParseReportDescriptor(
            std::span(reinterpret_cast<const std::uint8_t*>(node.info.reportDescriptor.constData()),
                      static_cast<std::size_t>(node.info.reportDescriptor.size())));
        for (std::size_t index = 0; index < layout.collections.size(); ++index) {
            const HidCollectionCaps& caps = layout.collections[index];
            output.out << CollectionLine(node_path, static_cast<int>(index), node.info.vendorId,
                                         node.info.productId, caps.UsagePage, caps.Usage,
                                         caps.InputReportByteLength, caps.OutputReportByteLength,
                                         HasReportInCaps(caps, HidReportType::Input),
                                         HasReportInCaps(caps, HidReportType::Output))
                       << "  not usable\n";
        }
        output.out << node_path << "  " << node.reason;
        if (node.reason.contains(QStringLiteral("ermission"))) {
            output.out << " - " << PermissionHint();
        }
        output.out << '\n';
        ++listed;
    }
    if (listed == 0) {
        output.out << "No HID devices found.\n";
    }
    return Success;
}

const CommandRegistration Registration{DevicesCommand};

} // namespace
} // namespace wgmouse::ctl
