#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace wgmouse {

// What a hidraw node's report descriptor says about opening the node to the
// user at the seat.
enum class ProbeVerdict {
    // The receiver's vendor collection, the only one the program talks to,
    // and nothing that carries keys.
    ReceiverInterface,
    // No vendor collection of the receiver, or a descriptor that does not parse.
    NotTheReceiver,
    // The vendor collection beside a keyboard or keypad collection: opening
    // the node would hand every key typed on it to the seat user's programs.
    CarriesKeys,
};

ProbeVerdict JudgeReportDescriptor(std::span<const std::uint8_t> reportDescriptor);

// True for a kernel name of a hidraw node: "hidraw" and 1 to 9 digits.
bool IsHidrawKernelName(std::string_view name);

} // namespace wgmouse
