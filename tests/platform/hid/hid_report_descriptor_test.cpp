/*
 * Checks ParseReportDescriptor, which turns report descriptor bytes into top-level collections,
 * each with usage page, usage, report lengths per report type, report IDs and value capabilities,
 * or into an error. The receiver descriptor shared with the HID node tests is checked in detail.
 * Small descriptors built in each test cover unnumbered reports, several reports in one
 * collection, four-byte usages, long items, and push and pop. Malformed inputs run as one
 * parametrized test that expects no collection and a reason, while an empty descriptor gives
 * neither.
 */
#include "platform/hid/hid_test_descriptors.h"
#include "platform/hid/hid_test_support.h"
#include "platform/hid/report_descriptor.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;
using testing::ReceiverDescriptor;

// Collections come back in descriptor order: mouse, consumer, vendor.
TEST(ReportDescriptor, splitsReceiverIntoItsTopLevelCollections) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(ReceiverDescriptor);
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.collections.size(), 3U);

    const HidCollectionCaps& mouse = layout.collections[0];
    EXPECT_EQ(mouse.UsagePage, 0x01);
    EXPECT_EQ(mouse.Usage, 0x02);
    // 5 + 3 bits, 2 x 16 bits, 8 bits = 6 bytes, plus the report ID.
    EXPECT_EQ(mouse.InputReportByteLength, 7);
    EXPECT_EQ(mouse.OutputReportByteLength, 0);
    EXPECT_EQ(mouse.ReportIds(HidReportType::Input), Bytes({1}));

    const HidCollectionCaps& consumer = layout.collections[1];
    EXPECT_EQ(consumer.UsagePage, 0x0C);
    EXPECT_EQ(consumer.Usage, 0x01);
    EXPECT_EQ(consumer.InputReportByteLength, 3);
    // An array field is no value capability.
    EXPECT_TRUE(consumer.ValueCaps(HidReportType::Input).empty());

    const HidCollectionCaps& vendor = layout.collections[2];
    EXPECT_EQ(vendor.UsagePage, 0xF1F2);
    EXPECT_EQ(vendor.Usage, 0xF1F2);
    // Input 6 and output 7, report ID included, match the 6-byte answers and the 7-byte command in
    // the emulated root tests.
    EXPECT_EQ(vendor.InputReportByteLength, 6);
    EXPECT_EQ(vendor.OutputReportByteLength, 7);
    EXPECT_EQ(vendor.ReportIds(HidReportType::Input), Bytes({5}));
    EXPECT_EQ(vendor.ReportIds(HidReportType::Output), Bytes({5}));
    // HasInputReport looks only at this collection's IDs; ID 1 belongs to the mouse collection.
    EXPECT_TRUE(vendor.HasInputReport(5));
    EXPECT_FALSE(vendor.HasInputReport(1));
}

TEST(ReportDescriptor, valueCapsAreVariableDataFieldsWiderThanOneBitWithTheirReportId) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(ReceiverDescriptor);
    ASSERT_EQ(layout.collections.size(), 3U);

    // Buttons (1 bit) and padding (constant) are left out; X, Y and the wheel
    // remain, each named by its usage.
    const auto& mouseCaps = layout.collections[0].ValueCaps(HidReportType::Input);
    ASSERT_EQ(mouseCaps.size(), 3U);
    EXPECT_EQ(mouseCaps[0].UsageMin, 0x30);
    EXPECT_EQ(mouseCaps[1].UsageMin, 0x31);
    EXPECT_EQ(mouseCaps[2].UsageMin, 0x38);
    EXPECT_EQ(mouseCaps[0].BitSize, 16);
    EXPECT_FALSE(mouseCaps[0].IsAbsolute);
    // Logical limits are kept signed.
    EXPECT_EQ(mouseCaps[0].LogicalMin, -32767);
    EXPECT_EQ(mouseCaps[2].LogicalMin, -127);
    EXPECT_EQ(mouseCaps[0].LinkUsage, 0x01); // inside the Pointer collection
    for (const HidValueCaps& caps : mouseCaps) {
        EXPECT_EQ(caps.ReportID, 1);
    }

    const auto& vendorOutput = layout.collections[2].ValueCaps(HidReportType::Output);
    ASSERT_EQ(vendorOutput.size(), 1U);
    EXPECT_EQ(vendorOutput[0].ReportID, 5);
    EXPECT_EQ(vendorOutput[0].UsagePage, 0xF1F2);
    // The vendor output is one capability with six fields; six bytes plus the ID make the length
    // of 7.
    EXPECT_EQ(vendorOutput[0].ReportCount, 6);
    EXPECT_EQ(vendorOutput[0].LogicalMax, 255);
}

TEST(ReportDescriptor, withoutReportIdsLengthsCountOnlyTheData) {
    // A plain three-button mouse of the boot kind: one unnumbered report.
    const ReportDescriptorLayout layout = ParseReportDescriptor(Bytes({
        0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25,
        0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x01, 0x05, 0x01,
        0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06, 0xC0,
    }));
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.collections.size(), 1U);
    EXPECT_FALSE(layout.collections[0].usesReportIds);
    EXPECT_EQ(layout.collections[0].InputReportByteLength, 3);
    // With no report IDs, ReportIds and HasInputReport use 0 for the unnumbered report, which is
    // why an explicit report ID 0 is a malformed case below.
    EXPECT_EQ(layout.collections[0].ReportIds(HidReportType::Input), Bytes({0}));
    EXPECT_TRUE(layout.collections[0].HasInputReport(0));
}

TEST(ReportDescriptor, longestReportOfACollectionSetsItsLength) {
    // Two output reports in one collection: 2 bytes (ID 7) and 7 bytes (ID 5).
    const ReportDescriptorLayout layout = ParseReportDescriptor(Bytes({
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x07, 0x09, 0x01, 0x75, 0x08,
        0x95, 0x02, 0x91, 0x02, 0x85, 0x05, 0x09, 0x02, 0x95, 0x07, 0x91, 0x02, 0xC0,
    }));
    ASSERT_EQ(layout.collections.size(), 1U);
    // The longer report sets the length: 7 data bytes plus the ID byte make 8. The 2-byte report
    // does not count.
    EXPECT_EQ(layout.collections[0].OutputReportByteLength, 8);
    // IDs come back sorted, although 7 is declared first.
    EXPECT_EQ(layout.collections[0].ReportIds(HidReportType::Output), Bytes({5, 7}));
}

TEST(ReportDescriptor, fourByteUsageCarriesItsOwnPageAndLongItemsAreSkipped) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(Bytes({
        0x05, 0x01,                               // page 1 in force
        0x0B, 0x34, 0x12, 0xCD, 0xAB,             // usage 0xABCD:0x1234 (four-byte form)
        0xA1, 0x01, 0xFE, 0x02, 0x10, 0xAA, 0xBB, // long item, two data bytes
        0x85, 0x02, 0x0B, 0x01, 0x00, 0xCD, 0xAB, 0x75, 0x04, 0x95, 0x02, 0x81, 0x02, 0xC0,
    }));
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.collections.size(), 1U);
    // The collection takes its page from the high half of the four-byte usage, not from page 1 in
    // force.
    EXPECT_EQ(layout.collections[0].UsagePage, 0xABCD);
    EXPECT_EQ(layout.collections[0].Usage, 0x1234);
    ASSERT_EQ(layout.collections[0].ValueCaps(HidReportType::Input).size(), 1U);
    EXPECT_EQ(layout.collections[0].ValueCaps(HidReportType::Input)[0].UsagePage, 0xABCD);
    EXPECT_EQ(layout.collections[0].InputReportByteLength, 2);
}

TEST(ReportDescriptor, pushAndPopRestoreTheGlobalState) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(Bytes({
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x08, 0x95, 0x04,
        0xA4,                                           // push (8 bits x 4)
        0x75, 0x10, 0x95, 0x01, 0x09, 0x02, 0x81, 0x02, // 16 bits x 1
        0xB4,                                           // pop
        0x09, 0x03, 0x81, 0x02,                         // 8 bits x 4 again
        0xC0,
    }));
    ASSERT_EQ(layout.error, "");
    // Pop brings back 8 bits x 4, making 1 + 2 + 4. Without it the last field would stay 16 bits x
    // 1, giving 1 + 2 + 2.
    EXPECT_EQ(layout.collections[0].InputReportByteLength, 1 + 2 + 4);
}

// The label names the case and becomes its test name.
struct MalformedCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

class MalformedDescriptorTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDescriptorTest, givesNoCollectionAndAReason) {
    const ReportDescriptorLayout layout = ParseReportDescriptor(GetParam().bytes);
    // A malformed descriptor yields no partial collections, only the error.
    EXPECT_TRUE(layout.collections.empty());
    EXPECT_FALSE(layout.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescriptorTest,
    ::testing::Values(
        MalformedCase{"item data cut off", Bytes({0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x26, 0xFF})},
        MalformedCase{"collection never closed", Bytes({0x05, 0x01, 0x09, 0x02, 0xA1, 0x01})},
        MalformedCase{"end without collection", Bytes({0xC0})},
        MalformedCase{"report ID zero", Bytes({0x09, 0x01, 0xA1, 0x01, 0x85, 0x00, 0xC0})},
        MalformedCase{"pop without push", Bytes({0xB4})},
        MalformedCase{"long item cut off", Bytes({0xFE, 0x05, 0x00, 0x01})},
        MalformedCase{"report too long",
                      Bytes({0x09, 0x01, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0x00, 0x00, 0x97, 0xFF, 0xFF,
                             0x00, 0x00, 0x81, 0x02, 0xC0})}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        // Test names may hold only letters, digits and underscores, so "item data cut off" becomes
        // item_data_cut_off. The cast to an unsigned byte keeps isalnum from getting a negative
        // value.
        std::string name = info.param.what;
        for (char& character : name) {
            if (!std::isalnum(static_cast<std::uint8_t>(character))) {
                character = '_';
            }
        }
        return name;
    });

TEST(ReportDescriptor, emptyDescriptorHasNoCollection) {
    const ReportDescriptorLayout layout = ParseReportDescriptor({});
    // Empty input is not an error, unlike a collection that is never closed.
    EXPECT_EQ(layout.error, "");
    EXPECT_TRUE(layout.collections.empty());
}

} // namespace
} // namespace wgmouse
