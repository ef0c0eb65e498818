#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace wgmouse {

// True when a hidraw node's report descriptor holds the receiver's vendor
// collection (its usage page and usage), the only collection the program
// talks to. A descriptor that does not parse holds none.
bool CarriesReceiverCollection(std::span<const std::uint8_t> reportDescriptor);

// True for a kernel name of a hidraw node: "hidraw" and 1 to 9 digits.
bool IsHidrawKernelName(std::string_view name);

} // namespace wgmouse
