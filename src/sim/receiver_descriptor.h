#pragma once

#include <QByteArray>
#include <cstdint>

namespace wgmouse {

// The report descriptor of the mouse's receiver: a mouse collection (report
// 1), consumer keys (report 3) and the vendor configuration collection (usage
// page and usage 0xF1F2, report 5: five data bytes in, `vendorOutputBytes`
// data bytes out). The real receiver sends six bytes out; other values make a
// receiver the program must refuse.
QByteArray ReceiverReportDescriptor(int vendorOutputBytes = 6);

// A keyboard collection (report 11: modifier bits and six key codes), as a
// receiver may carry on the same interface as its vendor collection; with
// `usage` 0x07 a keypad. The udev rule must not open such a node to the user.
QByteArray KeyboardCollection(std::uint8_t usage = 0x06);

} // namespace wgmouse
