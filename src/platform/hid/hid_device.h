#pragma once

#include "platform/hid/report_descriptor.h"

#include <QString>
#include <cstdint>

namespace wgmouse {

class HidNodeLink;

// The capabilities of a device, with the names of the HIDP_CAPS fields the
// program's acceptance rules are written against.
struct HidpCaps {
    std::uint16_t Usage = 0;
    std::uint16_t UsagePage = 0;
    std::uint16_t InputReportByteLength = 0;
    std::uint16_t OutputReportByteLength = 0;
    std::uint16_t FeatureReportByteLength = 0;
};

// Status values of the value-capability query.
inline constexpr std::uint32_t HidpStatusSuccess = 0x00110000;
inline constexpr std::uint32_t HidpStatusBufferTooSmall = 0xC0110007;

// One HID device as the program sees it: one top-level collection of a hidraw
// node. Several devices may share a node (a receiver's mouse, its consumer
// keys and its vendor interface); each gets only the input reports whose
// report ID belongs to its collection. Devices are made and owned by the
// controller.
class TJvHidDevice {
public:
    TJvHidDevice(const TJvHidDevice&) = delete;
    TJvHidDevice& operator=(const TJvHidDevice&) = delete;

    std::uint16_t VendorID() const { return vendorId_; }
    std::uint16_t ProductID() const { return productId_; }
    const HidpCaps& GetCaps() const { return caps_; }

    // Chooses the report type the next GetValueCaps answers for.
    void SetReportTypeParam(HidReportType type) { reportType_ = type; }
    // Copies up to `count` value capabilities of the chosen report type into
    // `table` and sets `count` to the number copied. When the table is too
    // small nothing is copied and `count` says how many entries it needs.
    std::uint32_t GetValueCaps(HidValueCaps* table, std::uint32_t& count) const;

    // Writes one output report (report ID first). `written` is the number of
    // bytes the node took. False when the device is gone or the write failed.
    bool WriteFile(const void* buffer, std::uint32_t toWrite, std::uint32_t& written);

    bool IsPluggedIn() const { return node_ != nullptr; }
    bool IsCheckedOut() const { return checkedOut_; }

    // Where the device lives, for people: "/dev/hidraw3", and the collection's
    // place in the node's descriptor.
    const QString& DevicePath() const { return devicePath_; }
    const QString& NodeName() const { return nodeName_; }
    int CollectionIndex() const { return collectionIndex_; }
    const HidCollectionCaps& Collection() const { return collection_; }

private:
    friend class TJvHidDeviceController;

    TJvHidDevice(std::uint64_t serial, HidNodeLink* node, const QString& nodeName,
                 const QString& devicePath, std::uint16_t vendorId, std::uint16_t productId,
                 int collectionIndex, HidCollectionCaps collection);

    std::uint64_t serial_;
    HidNodeLink* node_;
    QString nodeName_;
    QString devicePath_;
    std::uint16_t vendorId_;
    std::uint16_t productId_;
    int collectionIndex_;
    HidCollectionCaps collection_;
    HidpCaps caps_;
    HidReportType reportType_ = HidReportType::Input;
    bool checkedOut_ = false;
};

} // namespace wgmouse
