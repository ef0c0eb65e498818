/*
 * Creates and removes a kernel HID device through /dev/uhid, sends it input reports and answers
 * the kernel's requests. Plug opens the node and writes one UHID_CREATE2 event carrying the
 * identity and the report descriptor. A read notifier then drives ReadEvents, which passes output
 * reports to OnOutputReport and fails GET_REPORT and SET_REPORT requests with EIO. Send wraps each
 * report in a UHID_INPUT2 event, and Unplug writes UHID_DESTROY and closes the node. descriptor_
 * is non-negative exactly while the device is plugged.
 */
#include "platform/hid/uhid_device.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/uhid.h>
#include <unistd.h>

namespace wgmouse {
namespace {

constexpr char UhidPath[] = "/dev/uhid";

QString ErrorText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

template <std::size_t Size> void CopyText(std::uint8_t (&target)[Size], const QByteArray& text) {
    // Copies at most Size-1 bytes. The event was value-initialised, so the last byte stays zero
    // and the text is nul-terminated even when it is cut.
    std::memcpy(target, text.constData(), std::min<std::size_t>(Size - 1, text.size()));
}

} // namespace

UhidDevice::UhidDevice(Identity identity, QObject* parent)
    : QObject(parent), identity_(std::move(identity)) {}

UhidDevice::~UhidDevice() {
    Unplug();
}

QString UhidDevice::Description() const {
    // For vendor 0x1234 and product 0xab the text ends in (1234:00ab), with four zero-padded hex
    // digits each.
    return QStringLiteral("%1 on %2 (%3:%4)")
        .arg(identity_.name, QString::fromLatin1(UhidPath))
        .arg(identity_.vendorId, 4, 16, QLatin1Char('0'))
        .arg(identity_.productId, 4, 16, QLatin1Char('0'));
}

bool UhidDevice::Plug(QString& error) {
    if (IsPlugged()) {
        return true;
    }
    // This check runs before opening, and it keeps rd_size within both the rd_data array that the
    // memcpy fills and its 16-bit field.
    if (identity_.reportDescriptor.size() > HID_MAX_DESCRIPTOR_SIZE) {
        error = QStringLiteral("the report descriptor is longer than the kernel takes");
        return false;
    }
    descriptor_ = ::open(UhidPath, O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0) {
        error =
            QStringLiteral("cannot open %1: %2").arg(QString::fromLatin1(UhidPath), ErrorText());
        return false;
    }
    // The event is large (the descriptor travels inside it): not on the stack.
    auto event = std::make_unique<uhid_event>();
    event->type = UHID_CREATE2;
    uhid_create2_req& create = event->u.create2;
    CopyText(create.name, identity_.name.toUtf8());
    CopyText(create.phys, QByteArrayLiteral("wgmouse-sim"));
    create.rd_size = static_cast<std::uint16_t>(identity_.reportDescriptor.size());
    create.bus = identity_.bus;
    create.vendor = identity_.vendorId;
    create.product = identity_.productId;
    std::memcpy(create.rd_data, identity_.reportDescriptor.constData(), create.rd_size);
    if (!WriteEvent(event.get(), sizeof *event)) {
        error = QStringLiteral("the kernel refused the HID device: ") + ErrorText();
        ::close(descriptor_);
        descriptor_ = -1;
        return false;
    }
    // The notifier starts only after the kernel has accepted the device, so reading begins once
    // the device exists.
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &UhidDevice::ReadEvents);
    return true;
}

void UhidDevice::Unplug() {
    if (!IsPlugged()) {
        return;
    }
    // The notifier goes first so that it stops watching before the descriptor is closed.
    notifier_.reset();
    uhid_event event{};
    event.type = UHID_DESTROY;
    WriteEvent(&event, sizeof event);
    ::close(descriptor_);
    descriptor_ = -1;
}

// The kernel takes an input report at once: there is never a wait.
bool UhidDevice::Send(std::span<const std::uint8_t> report, SendWait /*wait*/) {
    // A report longer than UHID_DATA_MAX does not fit the event and is refused. The whole
    // fixed-size event is written, and input2.size says how much of it is report.
    if (!IsPlugged() || report.size() > UHID_DATA_MAX) {
        return false;
    }
    uhid_event event{};
    event.type = UHID_INPUT2;
    event.u.input2.size = static_cast<std::uint16_t>(report.size());
    std::memcpy(event.u.input2.data, report.data(), report.size());
    return WriteEvent(&event, sizeof event);
}

bool UhidDevice::WriteEvent(const void* event, std::size_t size) {
    for (;;) {
        const ssize_t written = ::write(descriptor_, event, size);
        if (written >= 0) {
            // An EINTR retries the write. Any other error, or fewer bytes written than the event
            // holds, returns false.
            return static_cast<std::size_t>(written) == size;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

void UhidDevice::ReadEvents() {
    auto event = std::make_unique<uhid_event>();
    // Loops until read finds nothing, since the descriptor is non-blocking. The IsPlugged check
    // also ends the loop if the output callback has unplugged the device.
    while (IsPlugged()) {
        const ssize_t received = ::read(descriptor_, event.get(), sizeof *event);
        if (received <= 0) {
            return;
        }
        switch (event->type) {
        case UHID_OUTPUT: {
            const uhid_output_req& output = event->u.output;
            // The size the kernel gives is clamped to the data array before a span is made over
            // it.
            const std::size_t size = std::min<std::size_t>(output.size, UHID_DATA_MAX);
            if (OnOutputReport) {
                OnOutputReport(std::span<const std::uint8_t>(output.data, size));
            }
            break;
        }
        case UHID_GET_REPORT: {
            // The receiver answers no feature or input report on request; a
            // quick error spares the kernel its five-second wait.
            uhid_event reply{};
            reply.type = UHID_GET_REPORT_REPLY;
            reply.u.get_report_reply.id = event->u.get_report.id;
            reply.u.get_report_reply.err = EIO;
            WriteEvent(&reply, sizeof reply);
            break;
        }
        case UHID_SET_REPORT: {
            uhid_event reply{};
            reply.type = UHID_SET_REPORT_REPLY;
            reply.u.set_report_reply.id = event->u.set_report.id;
            reply.u.set_report_reply.err = EIO;
            WriteEvent(&reply, sizeof reply);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace wgmouse
