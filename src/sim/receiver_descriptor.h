#pragma once

#include <QByteArray>

namespace wgmouse {

// The report descriptor of the mouse's receiver: a mouse collection (report
// 1), consumer keys (report 3) and the vendor configuration collection (usage
// page and usage 0xF1F2, report 5: five data bytes in, `vendorOutputBytes`
// data bytes out). The real receiver sends six bytes out; other values make a
// receiver the program must refuse.
QByteArray ReceiverReportDescriptor(int vendorOutputBytes = 6);

} // namespace wgmouse
