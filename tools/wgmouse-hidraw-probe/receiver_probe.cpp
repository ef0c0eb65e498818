/*
 * Classifies a hidraw node from its report descriptor and checks the kernel names the probe
 * accepts. JudgeReportDescriptor parses the descriptor into collections and first looks for the
 * receiver's vendor collection. Only when it is present does it look for any Generic Desktop
 * keyboard or keypad collection, which blocks the node.
 */
#include "receiver_probe.h"

#include "device/mouse_protocol.h"
#include "platform/hid/report_descriptor.h"

#include <algorithm>

namespace wgmouse {

namespace {

// Generic Desktop's keyboard and keypad application collections.
constexpr std::uint16_t GenericDesktopPage = 0x01;
constexpr std::uint16_t KeyboardUsage = 0x06;
constexpr std::uint16_t KeypadUsage = 0x07;

bool IsReceiverCollection(const HidCollectionCaps& collection) {
    return collection.UsagePage == MouseProtocol::InterfaceUsagePage &&
           collection.Usage == MouseProtocol::InterfaceUsage;
}

bool CarriesKeys(const HidCollectionCaps& collection) {
    return collection.UsagePage == GenericDesktopPage &&
           (collection.Usage == KeyboardUsage || collection.Usage == KeypadUsage);
}

} // namespace

ProbeVerdict JudgeReportDescriptor(std::span<const std::uint8_t> reportDescriptor) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(reportDescriptor);
    const auto& collections = layout.collections;
    // The receiver test comes first, so a plain keyboard node is NotTheReceiver rather than
    // CarriesKeys; a layout with no collections also ends here.
    if (std::none_of(collections.begin(), collections.end(), IsReceiverCollection)) {
        return ProbeVerdict::NotTheReceiver;
    }
    if (std::any_of(collections.begin(), collections.end(), CarriesKeys)) {
        return ProbeVerdict::CarriesKeys;
    }
    return ProbeVerdict::ReceiverInterface;
}

bool IsHidrawKernelName(std::string_view name) {
    constexpr std::string_view Prefix = "hidraw";
    constexpr std::size_t MaximumDigits = 9;
    if (!name.starts_with(Prefix)) {
        return false;
    }
    const std::string_view digits = name.substr(Prefix.size());
    // "hidraw0" and "hidraw123" pass, while "hidraw", "hidraw1a" and "hidraw0123456789" (10
    // digits) fail.
    return !digits.empty() && digits.size() <= MaximumDigits &&
           std::all_of(digits.begin(), digits.end(),
                       [](char character) { return character >= '0' && character <= '9'; });
}

} // namespace wgmouse
