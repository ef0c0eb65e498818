#include "receiver_probe.h"

#include "device/mouse_protocol.h"
#include "platform/hid/report_descriptor.h"

#include <algorithm>

namespace wgmouse {

bool CarriesReceiverCollection(std::span<const std::uint8_t> reportDescriptor) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(reportDescriptor);
    return std::any_of(layout.collections.begin(), layout.collections.end(),
                       [](const HidCollectionCaps& collection) {
                           return collection.UsagePage == MouseProtocol::InterfaceUsagePage &&
                                  collection.Usage == MouseProtocol::InterfaceUsage;
                       });
}

bool IsHidrawKernelName(std::string_view name) {
    constexpr std::string_view Prefix = "hidraw";
    constexpr std::size_t MaximumDigits = 9;
    if (!name.starts_with(Prefix)) {
        return false;
    }
    const std::string_view digits = name.substr(Prefix.size());
    return !digits.empty() && digits.size() <= MaximumDigits &&
           std::all_of(digits.begin(), digits.end(),
                       [](char character) { return character >= '0' && character <= '9'; });
}

} // namespace wgmouse
