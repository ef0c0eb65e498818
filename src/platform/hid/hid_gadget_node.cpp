/*
 * Serves one HID interface of a USB gadget through its device node. Plug binds the gadget, looks
 * up the node for the interface and opens it non-blocking. It then watches the node with a Qt read
 * notifier, so output reports from the host reach OnOutputReport on the event loop. If any step
 * fails, Plug unbinds the gadget again. Unplug undoes the same steps, and an open descriptor is
 * the only sign of being plugged. Send writes input reports and, when the host has not yet taken
 * the previous one, waits a bounded time for room.
 */
#include "platform/hid/hid_gadget_node.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace wgmouse {
namespace {

// The gadget holds one input report at a time until the host polls for it;
// the host polls only while a program has the device open.
constexpr int SendWaitMilliseconds = 200;
// Size of the stack buffer that each read of an output report lands in.
constexpr std::size_t ReportBufferSize = 1024;

} // namespace

HidGadgetNode::HidGadgetNode(UsbHidGadget& gadget, int interfaceIndex, QObject* parent)
    : QObject(parent), gadget_(gadget), interfaceIndex_(interfaceIndex) {}

HidGadgetNode::~HidGadgetNode() {
    // Unbinds the gadget on destruction, so the host does not keep seeing a device nobody serves.
    Unplug();
}

QString HidGadgetNode::Description() const {
    return QStringLiteral("%1, interface %2 of the USB gadget %3")
        .arg(nodePath_.isEmpty() ? QStringLiteral("/dev/hidg?") : nodePath_)
        .arg(interfaceIndex_)
        .arg(gadget_.Folder());
}

bool HidGadgetNode::Plug(QString& error) {
    if (IsPlugged()) {
        return true;
    }
    if (!gadget_.Bind(error)) {
        return false;
    }
    nodePath_ = gadget_.DeviceNode(interfaceIndex_);
    if (nodePath_.isEmpty()) {
        error =
            QStringLiteral("the gadget's interface %1 has no /dev/hidg node").arg(interfaceIndex_);
        gadget_.Unbind();
        return false;
    }
    // Non-blocking, so the read loop stops at EAGAIN instead of stalling the event loop, and Send
    // can tell a busy host from a failure.
    descriptor_ = ::open(QFile::encodeName(nodePath_).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0) {
        error = QStringLiteral("cannot open %1: %2")
                    .arg(nodePath_, QString::fromLocal8Bit(std::strerror(errno)));
        gadget_.Unbind();
        return false;
    }
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &HidGadgetNode::ReadReports);
    return true;
}

void HidGadgetNode::Unplug() {
    if (!IsPlugged()) {
        return;
    }
    // The notifier goes before the descriptor is closed, so it never watches a closed or reused
    // descriptor number.
    notifier_.reset();
    ::close(descriptor_);
    descriptor_ = -1;
    gadget_.Unbind();
}

bool HidGadgetNode::Send(std::span<const std::uint8_t> report, SendWait wait) {
    if (!IsPlugged()) {
        return false;
    }
    for (;;) {
        const ssize_t written = ::write(descriptor_, report.data(), report.size());
        if (written >= 0) {
            // A short write counts as a failure, because the host would get a truncated report.
            return static_cast<std::size_t>(written) == report.size();
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN || wait == SendWait::Never) {
            return false;
        }
        // The report before is still waiting for the host; a host that does
        // not poll in time loses this one, as with a real receiver.
        pollfd waiting{descriptor_, POLLOUT, 0};
        // A timeout (0) or a poll error both give up; once the node is writable, the loop tries
        // the write again.
        if (::poll(&waiting, 1, SendWaitMilliseconds) <= 0) {
            return false;
        }
    }
}

void HidGadgetNode::ReadReports() {
    std::array<std::uint8_t, ReportBufferSize> buffer{};
    // Checked on each pass because a handler may Unplug the node, which makes the descriptor -1.
    while (IsPlugged()) {
        const ssize_t received = ::read(descriptor_, buffer.data(), buffer.size());
        // With O_NONBLOCK, an empty node ends the read with -1 and EAGAIN; that, an error and 0
        // all end this batch until the notifier fires again.
        if (received <= 0) {
            return;
        }
        if (OnOutputReport) {
            OnOutputReport(std::span<const std::uint8_t>(buffer.data(), received));
        }
    }
}

} // namespace wgmouse
