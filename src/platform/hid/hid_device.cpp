/*
 * Binds one top-level collection to the node that carries it. The caps are copied once from the
 * collection, GetValueCaps answers for the report type last chosen with SetReportTypeParam, and
 * WriteFile passes the bytes to the node's transport.
 */
#include "platform/hid/hid_device.h"

#include "platform/hid/hid_node_link.h"

#include <algorithm>

namespace wgmouse {

TJvHidDevice::TJvHidDevice(std::uint64_t serial, HidNodeLink* node, const QString& nodeName,
                           const QString& devicePath, std::uint16_t vendorId,
                           std::uint16_t productId, int collectionIndex,
                           HidCollectionCaps collection)
    : serial_(serial), node_(node), nodeName_(nodeName), devicePath_(devicePath),
      vendorId_(vendorId), productId_(productId), collectionIndex_(collectionIndex),
      collection_(std::move(collection)) {
    caps_.Usage = collection_.Usage;
    caps_.UsagePage = collection_.UsagePage;
    caps_.InputReportByteLength = collection_.InputReportByteLength;
    caps_.OutputReportByteLength = collection_.OutputReportByteLength;
    caps_.FeatureReportByteLength = collection_.FeatureReportByteLength;
}

std::uint32_t TJvHidDevice::GetValueCaps(HidValueCaps* table, std::uint32_t& count) const {
    const std::vector<HidValueCaps>& caps = collection_.ValueCaps(reportType_);
    // Callers can size the table first. With count 0 and a null table, three value caps give
    // BufferTooSmall and count 3. A null table with no caps succeeds with count 0.
    if (caps.size() > count || (table == nullptr && !caps.empty())) {
        count = static_cast<std::uint32_t>(caps.size());
        return HidpStatusBufferTooSmall;
    }
    std::copy(caps.begin(), caps.end(), table);
    count = static_cast<std::uint32_t>(caps.size());
    return HidpStatusSuccess;
}

bool TJvHidDevice::WriteFile(const void* buffer, std::uint32_t toWrite, std::uint32_t& written) {
    written = 0;
    // node_ becomes null when the controller removes the node, so a write to an unplugged device
    // fails here.
    if (node_ == nullptr || !node_->transport || buffer == nullptr) {
        return false;
    }
    const long result =
        node_->transport->Write(std::span(static_cast<const std::uint8_t*>(buffer), toWrite));
    if (result < 0) {
        return false;
    }
    written = static_cast<std::uint32_t>(result);
    return true;
}

} // namespace wgmouse
