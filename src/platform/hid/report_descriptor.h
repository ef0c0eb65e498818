#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wgmouse {

// The three kinds of report a HID collection declares, numbered as the HID
// parser of the other platform numbers them (input 0, output 1, feature 2).
enum class HidReportType : std::uint8_t { Input = 0, Output = 1, Feature = 2 };
inline constexpr int HidReportTypeCount = 3;

// One value capability: a data field (not constant) that is a variable wider
// than one bit. Field names follow the HIDP_VALUE_CAPS structure so that code
// written against it reads the same.
struct HidValueCaps {
    std::uint16_t UsagePage = 0;
    std::uint8_t ReportID = 0;
    std::uint16_t BitField = 0;
    std::uint16_t LinkUsagePage = 0;
    std::uint16_t LinkUsage = 0;
    bool IsRange = false;
    bool IsAbsolute = true;
    bool HasNull = false;
    std::uint16_t BitSize = 0;
    std::uint16_t ReportCount = 0;
    std::uint32_t Units = 0;
    std::uint32_t UnitsExp = 0;
    std::int32_t LogicalMin = 0;
    std::int32_t LogicalMax = 0;
    std::int32_t PhysicalMin = 0;
    std::int32_t PhysicalMax = 0;
    // Equal to each other when the capability names a single usage.
    std::uint16_t UsageMin = 0;
    std::uint16_t UsageMax = 0;
};

// What one top-level application collection of a report descriptor offers.
// Each such collection is presented to the program as a device of its own.
struct HidCollectionCaps {
    std::uint16_t UsagePage = 0;
    std::uint16_t Usage = 0;
    // True when the descriptor numbers its reports; every report read from or
    // written to the node then starts with the report ID byte.
    bool usesReportIds = false;
    // Longest report of each type in bytes, one more when report IDs are used;
    // 0 when the collection has no report of that type.
    std::uint16_t InputReportByteLength = 0;
    std::uint16_t OutputReportByteLength = 0;
    std::uint16_t FeatureReportByteLength = 0;
    // Report IDs declared inside this collection, per report type, ascending
    // and without repeats. Without report IDs the only entry is 0.
    std::array<std::vector<std::uint8_t>, HidReportTypeCount> reportIds;
    std::array<std::vector<HidValueCaps>, HidReportTypeCount> valueCaps;

    const std::vector<std::uint8_t>& ReportIds(HidReportType type) const {
        return reportIds[static_cast<int>(type)];
    }
    const std::vector<HidValueCaps>& ValueCaps(HidReportType type) const {
        return valueCaps[static_cast<int>(type)];
    }
    bool HasInputReport(std::uint8_t reportId) const;
};

struct ReportDescriptorLayout {
    std::vector<HidCollectionCaps> collections;
    // Empty when the descriptor was read to its end without a fault.
    std::string error;
};

// Splits a HID report descriptor into its top-level application collections
// and works out each one's capabilities. A malformed descriptor yields no
// collections and a one-line reason.
ReportDescriptorLayout ParseReportDescriptor(std::span<const std::uint8_t> descriptor);

} // namespace wgmouse
