// Feeds arbitrary bytes to the report-descriptor parser, as a device may hand
// the program any descriptor at all, and checks what it makes of them.

#include "platform/hid/report_descriptor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wgmouse::ReportDescriptorLayout layout = wgmouse::ParseReportDescriptor({data, size});
    if (!layout.error.empty() && !layout.collections.empty()) {
        __builtin_trap();
    }
    for (const wgmouse::HidCollectionCaps& collection : layout.collections) {
        for (int type = 0; type < wgmouse::HidReportTypeCount; ++type) {
            const auto& ids = collection.reportIds[type];
            // Every value capability belongs to a report of its collection.
            for (const wgmouse::HidValueCaps& caps : collection.valueCaps[type]) {
                if (!std::binary_search(ids.begin(), ids.end(), caps.ReportID)) {
                    __builtin_trap();
                }
            }
            if (!std::is_sorted(ids.begin(), ids.end()) ||
                std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
                __builtin_trap();
            }
        }
        // A collection with input reports but a zero length would make every
        // report look oversized.
        if (!collection.reportIds[0].empty() && collection.usesReportIds &&
            collection.InputReportByteLength == 0) {
            __builtin_trap();
        }
    }
    return 0;
}
