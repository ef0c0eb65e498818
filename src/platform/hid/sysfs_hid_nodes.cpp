/*
 * Lists, describes and opens hidraw nodes found under a root folder, which is either the real
 * system or an emulated tree. The RootKind fixed at construction decides three things: how
 * presence is listed, whether Open opens a device file or connects a SEQPACKET socket, and which
 * watcher Watch creates. Describe reads the node's uevent for its bus and ids, reads its
 * report_descriptor, and fills in the devicePath that Open later uses. Failures come back as a
 * one-line reason or as an errno with its text.
 */
#include "platform/hid/sysfs_hid_nodes.h"

#include "platform/files/file_read.h"
#include "platform/hid/emulated_root_watcher.h"
#include "platform/hid/fd_hid_transport.h"
#include "platform/hid/udev_hid_monitor.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace wgmouse {
namespace {

// A descriptor is at most 4096 bytes in the kernel; a little room is left.
constexpr std::int64_t MaximumDescriptorSize = 16384;
// Caps how much of a uevent file ReadWholeFile will take, as the limit above does for
// report_descriptor.
constexpr std::int64_t MaximumUeventSize = 65536;

// For the name hidraw3 and the root /tmp/r this gives /tmp/r/sys/class/hidraw/hidraw3/device, the
// folder holding uevent and report_descriptor. With the system root, which is empty, the path
// starts at /sys.
QString SysfsFolder(const QString& root, const QString& name) {
    return root + QStringLiteral("/sys/class/hidraw/") + name + QStringLiteral("/device");
}

QString ErrorText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

HidOpenResult Failure(int errorNumber) {
    return HidOpenResult{nullptr, errorNumber, ErrorText(errorNumber)};
}

HidOpenResult OpenDeviceFile(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // O_NONBLOCK keeps reads and writes on the hidraw file from stalling the caller, and O_CLOEXEC
    // keeps the descriptor out of child processes. On success the descriptor is handed to an
    // FdHidTransport.
    const int descriptor = ::open(encoded.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return Failure(errno);
    }
    return HidOpenResult{std::make_unique<FdHidTransport>(descriptor), 0, {}};
}

HidOpenResult ConnectSocket(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave at least one byte of sun_path free, so a path of exactly sizeof sun_path
    // bytes is refused. Because the address was zeroed, the copy below then stays nul-terminated.
    if (static_cast<std::size_t>(encoded.size()) >= sizeof address.sun_path) {
        return HidOpenResult{nullptr, ENAMETOOLONG, QStringLiteral("socket path too long")};
    }
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    const int descriptor = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return Failure(errno);
    }
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        // errno is saved before close, which could overwrite it.
        const int errorNumber = errno;
        ::close(descriptor);
        return Failure(errorNumber);
    }
    // Left blocking: the transport's reader sleeps in its reads, and each
    // write asks not to wait (then waits a bounded time for a slow peer).
    return HidOpenResult{std::make_unique<FdHidTransport>(descriptor), 0, {}};
}

} // namespace

// Only the first HID_ID line is used, and a malformed one fails at once. For
// "HID_ID=0003:0000258A:00001007" the three hex fields give bus 3, vendor 0x258A and product
// 0x1007. Any of these returns false: a field count other than three, non-hex text, a vendor or
// product above 0xFFFF, or a bus above 32 bits. The outputs are written only on success.
bool ParseHidId(const QByteArray& uevent, std::uint32_t& bus, std::uint16_t& vendorId,
                std::uint16_t& productId) {
    for (const QByteArray& line : uevent.split('\n')) {
        if (!line.startsWith("HID_ID=")) {
            continue;
        }
        const QList<QByteArray> parts = line.mid(7).trimmed().split(':');
        if (parts.size() != 3) {
            return false;
        }
        bool busOk = false;
        bool vendorOk = false;
        bool productOk = false;
        const std::uint64_t busValue = parts[0].toULongLong(&busOk, 16);
        const std::uint64_t vendorValue = parts[1].toULongLong(&vendorOk, 16);
        const std::uint64_t productValue = parts[2].toULongLong(&productOk, 16);
        if (!busOk || !vendorOk || !productOk || vendorValue > 0xFFFF || productValue > 0xFFFF ||
            busValue > 0xFFFFFFFF) {
            return false;
        }
        bus = static_cast<std::uint32_t>(busValue);
        vendorId = static_cast<std::uint16_t>(vendorValue);
        productId = static_cast<std::uint16_t>(productValue);
        return true;
    }
    return false;
}

bool IsHidrawName(const QString& name) {
    // At most nine digits keeps the number within an int for SortHidrawNames. Names such as
    // hidraw, hidraw12a and hidraw0123456789 are rejected.
    static const QRegularExpression pattern(QStringLiteral("^hidraw[0-9]{1,9}$"));
    return pattern.match(name).hasMatch();
}

void SortHidrawNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& left, const QString& right) {
        // mid(6) skips "hidraw", so the numbers compare as integers and hidraw2 sorts before
        // hidraw10, unlike plain string order. Equal numbers, as for hidraw1 and hidraw01, fall
        // back to text order to keep the ordering strict.
        const int leftNumber = left.mid(6).toInt();
        const int rightNumber = right.mid(6).toInt();
        return leftNumber != rightNumber ? leftNumber < rightNumber : left < right;
    });
}

SysfsHidNodeProvider::SysfsHidNodeProvider(RootKind kind, QString root)
    : kind_(kind), root_(std::move(root)) {}

SysfsHidNodeProvider::~SysfsHidNodeProvider() = default;

QStringList SysfsHidNodeProvider::PresentNodes() {
    if (kind_ == RootKind::Emulated) {
        // With an emulated root the node in dev is what makes a device present.
        return EmulatedRootWatcher::ListNodes(root_);
    }
    QStringList names;
    const QDir folder(root_ + QStringLiteral("/sys/class/hidraw"));
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (IsHidrawName(name)) {
            names.push_back(name);
        }
    }
    SortHidrawNames(names);
    return names;
}

std::optional<HidNodeInfo> SysfsHidNodeProvider::Describe(const QString& name, QString& reason) {
    if (!IsHidrawName(name)) {
        reason = QStringLiteral("not a hidraw node name");
        return std::nullopt;
    }
    const QString folder = SysfsFolder(root_, name);
    const std::optional<QByteArray> uevent =
        ReadWholeFile(folder + QStringLiteral("/uevent"), MaximumUeventSize);
    HidNodeInfo info;
    info.name = name;
    info.devicePath = root_ + QStringLiteral("/dev/") + name;
    if (!uevent || !ParseHidId(*uevent, info.bus, info.vendorId, info.productId)) {
        reason = QStringLiteral("no HID_ID in ") + folder + QStringLiteral("/uevent");
        return std::nullopt;
    }
    const std::optional<QByteArray> descriptor =
        ReadWholeFile(folder + QStringLiteral("/report_descriptor"), MaximumDescriptorSize);
    if (!descriptor) {
        reason = QStringLiteral("cannot read ") + folder + QStringLiteral("/report_descriptor");
        return std::nullopt;
    }
    info.reportDescriptor = *descriptor;
    return info;
}

HidOpenResult SysfsHidNodeProvider::Open(const HidNodeInfo& node) {
    return kind_ == RootKind::Emulated ? ConnectSocket(node.devicePath)
                                       : OpenDeviceFile(node.devicePath);
}

void SysfsHidNodeProvider::Watch(Listener& listener) {
    if (kind_ == RootKind::Emulated) {
        auto watcher = std::make_unique<EmulatedRootWatcher>(root_, listener);
        // emulatedWatcher_ points at the object that watcher_ owns, so NodeHungUp can reach it
        // without a cast. With the system root it stays null, and NodeHungUp then does nothing.
        emulatedWatcher_ = watcher.get();
        watcher_ = std::move(watcher);
    } else {
        watcher_ = std::make_unique<UdevHidMonitor>(listener);
    }
}

void SysfsHidNodeProvider::NodeHungUp(const QString& name) {
    if (emulatedWatcher_ != nullptr) {
        emulatedWatcher_->Forget(name);
    }
}

std::unique_ptr<HidNodeProvider> MakeSystemHidNodeProvider() {
    const QString root = qEnvironmentVariable("WGMOUSE_HID_ROOT");
    if (!root.isEmpty()) {
        return std::make_unique<SysfsHidNodeProvider>(SysfsHidNodeProvider::RootKind::Emulated,
                                                      QDir::cleanPath(root));
    }
    return std::make_unique<SysfsHidNodeProvider>(SysfsHidNodeProvider::RootKind::System,
                                                  QString());
}

} // namespace wgmouse
