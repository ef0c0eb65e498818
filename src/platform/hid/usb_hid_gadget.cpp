/*
 * Builds a USB HID gadget as a configfs folder, binds it to a device controller and tears it down
 * again, tracking its progress in created_ and bound_. Create must come before Bind: it makes the
 * gadget folder and its strings, plus one hid function per interface linked into configuration
 * c.1. Bind writes a controller name into the UDC attribute and Unbind clears it. Remove unbinds
 * and deletes only what Create made, one folder at a time. DeviceNode finds an interface's
 * gadget-side character device by matching its MAJOR:MINOR against /sys/class/hidg.
 */
#include "platform/hid/usb_hid_gadget.h"

#include "platform/files/file_read.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace wgmouse {
namespace {

const QString GadgetRoot = QStringLiteral("/sys/kernel/config/usb_gadget/");
const QString ConfigFolder = QStringLiteral("/configs/c.1");
const QString EnglishStrings = QStringLiteral("/strings/0x409");
// The limit for reading a dev attribute in DeviceNode.
constexpr std::int64_t MaximumAttributeSize = 4096;

// A configfs attribute takes its value in one write.
bool WriteAttribute(const QString& path, const QByteArray& value, QString& error) {
    // Success needs every byte of value to be accepted by a single write call. On failure, error
    // names the path and errno's text.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    bool written = false;
    if (descriptor >= 0) {
        written = ::write(descriptor, value.constData(), value.size()) == value.size();
        ::close(descriptor);
    }
    if (!written) {
        error = QStringLiteral("cannot write %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return written;
}

bool MakeFolder(const QString& path, QString& error) {
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (QDir().mkpath(path)) {
        return true;
    }
    error = QStringLiteral("cannot create ") + path;
    return false;
}

QByteArray Hex(std::uint16_t value) {
    // Gives four zero-padded hex digits: 0x2a becomes "0x002a" and 0x1007 stays "0x1007".
    return "0x" + QByteArray::number(value, 16).rightJustified(4, '0');
}

} // namespace

UsbHidGadget::UsbHidGadget(QString name, std::uint16_t vendorId, std::uint16_t productId,
                           std::vector<Interface> interfaces, QString controller)
    : name_(std::move(name)), vendorId_(vendorId), productId_(productId),
      interfaces_(std::move(interfaces)), controller_(std::move(controller)) {}

UsbHidGadget::~UsbHidGadget() {
    // Only a gadget that this object laid out is taken down.
    if (created_) {
        Remove();
    }
}

QString UsbHidGadget::Folder() const {
    return GadgetRoot + name_;
}

bool UsbHidGadget::Create(QString& error) {
    if (!QDir(GadgetRoot).exists()) {
        error = QStringLiteral("no %1: load libcomposite and mount configfs").arg(GadgetRoot);
        return false;
    }
    const QString folder = Folder();
    // Only a folder made here is ours to remove again.
    if (!QDir().mkdir(folder)) {
        error = QStringLiteral("cannot create %1: a gadget of that name exists (it is left as it "
                               "is; choose another name or remove it)")
                    .arg(folder);
        return false;
    }
    // The flag is set right after mkdir, so if any later step fails, Remove and the destructor
    // still clear the partial folder.
    created_ = true;
    // The English strings folders are made before the attributes written into them. The first
    // failing step stops the chain and leaves its message in error.
    if (!MakeFolder(folder + EnglishStrings, error) ||
        !MakeFolder(folder + ConfigFolder + EnglishStrings, error) ||
        !WriteAttribute(folder + QStringLiteral("/idVendor"), Hex(vendorId_), error) ||
        !WriteAttribute(folder + QStringLiteral("/idProduct"), Hex(productId_), error) ||
        !WriteAttribute(folder + QStringLiteral("/bcdUSB"), "0x0200", error) ||
        !WriteAttribute(folder + EnglishStrings + QStringLiteral("/manufacturer"), "wgmouse",
                        error) ||
        !WriteAttribute(folder + EnglishStrings + QStringLiteral("/product"), "Emulated receiver",
                        error) ||
        !WriteAttribute(folder + ConfigFolder + EnglishStrings + QStringLiteral("/configuration"),
                        "receiver", error)) {
        return false;
    }
    // Interfaces are numbered in the order their functions join the
    // configuration.
    for (const Interface& interface : interfaces_) {
        // Making functions/hid.NAME creates the function. Its attributes are filled in before the
        // function is linked into the configuration.
        const QString function = folder + QStringLiteral("/functions/hid.") + interface.name;
        if (!MakeFolder(function, error) ||
            !WriteAttribute(function + QStringLiteral("/subclass"),
                            QByteArray::number(interface.subclass), error) ||
            !WriteAttribute(function + QStringLiteral("/protocol"),
                            QByteArray::number(interface.protocol), error) ||
            !WriteAttribute(function + QStringLiteral("/report_length"),
                            QByteArray::number(interface.reportLength), error) ||
            !WriteAttribute(function + QStringLiteral("/report_desc"), interface.reportDescriptor,
                            error)) {
            return false;
        }
        // no_out_endpoint is written only for interfaces without an OUT endpoint, so the attribute
        // only has to exist when such an interface is asked for.
        if (!interface.outEndpoint &&
            !WriteAttribute(function + QStringLiteral("/no_out_endpoint"), "1", error)) {
            error += QStringLiteral(" (this kernel's usb_f_hid has no SET_REPORT mode)");
            return false;
        }
        const QString link = folder + ConfigFolder + QStringLiteral("/hid.") + interface.name;
        // The symlink in configs/c.1 adds the function to the configuration.
        if (!QFile::link(function, link)) {
            error = QStringLiteral("cannot link ") + link;
            return false;
        }
    }
    return true;
}

bool UsbHidGadget::Bind(QString& error) {
    if (bound_) {
        return true;
    }
    // With a named controller only that one is tried, and only if it is present.
    const QStringList controllers = ControllersToTry(
        QDir(QStringLiteral("/sys/class/udc")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        controller_);
    if (controllers.isEmpty()) {
        error = controller_.isEmpty()
                    ? QStringLiteral("no emulated USB device controller (dummy_udc): load "
                                     "dummy_hcd, or name a controller")
                    : QStringLiteral("no USB device controller %1").arg(controller_);
        return false;
    }
    // A controller that holds another gadget refuses a second one (EBUSY).
    for (const QString& controller : controllers) {
        // When no controller takes the gadget, error keeps the text of the last refusal.
        if (WriteAttribute(Folder() + QStringLiteral("/UDC"), controller.toUtf8(), error)) {
            bound_ = true;
            return true;
        }
    }
    return false;
}

void UsbHidGadget::Unbind() {
    if (!bound_) {
        return;
    }
    QString ignored;
    // Writing a newline to UDC detaches the gadget. A failure is ignored, and the gadget is marked
    // unbound anyway.
    WriteAttribute(Folder() + QStringLiteral("/UDC"), "\n", ignored);
    bound_ = false;
}

QStringList UsbHidGadget::ControllersToTry(QStringList present, const QString& named) {
    if (!named.isEmpty()) {
        // A named controller that is absent from present gives an empty list, which Bind reports
        // as missing.
        return present.contains(named) ? QStringList{named} : QStringList{};
    }
    // A real controller plugs the gadget into another machine's port.
    static const QRegularExpression emulated(QStringLiteral("^dummy_udc\\.[0-9]+$"));
    QStringList controllers = present.filter(emulated);
    // This is plain text order, so dummy_udc.10 sorts before dummy_udc.2.
    controllers.sort();
    return controllers;
}

void UsbHidGadget::Remove() {
    const QString folder = Folder();
    // If the folder is already gone, only the flag is cleared.
    if (!created_ || !QDir(folder).exists()) {
        created_ = false;
        return;
    }
    QString ignored;
    WriteAttribute(folder + QStringLiteral("/UDC"), "\n", ignored);
    bound_ = false;
    // configfs folders go one by one, links first, and never recursively.
    QDir directory;
    // Teardown runs in reverse of Create: first the config links, then the config strings and
    // config folder, then the functions, then the gadget strings, and last the gadget folder
    // itself.
    for (const Interface& interface : interfaces_) {
        QFile::remove(folder + ConfigFolder + QStringLiteral("/hid.") + interface.name);
    }
    directory.rmdir(folder + ConfigFolder + EnglishStrings);
    directory.rmdir(folder + ConfigFolder);
    for (const Interface& interface : interfaces_) {
        directory.rmdir(folder + QStringLiteral("/functions/hid.") + interface.name);
    }
    directory.rmdir(folder + EnglishStrings);
    directory.rmdir(folder);
    created_ = false;
}

QString UsbHidGadget::DeviceNode(int index) const {
    // An out-of-range index, an unreadable dev attribute or no hidg entry with the same number
    // each give an empty string.
    if (index < 0 || index >= static_cast<int>(interfaces_.size())) {
        return {};
    }
    // The function's "dev" attribute holds MAJOR:MINOR of its character device.
    const std::optional<QByteArray> number =
        ReadWholeFile(Folder() + QStringLiteral("/functions/hid.") + interfaces_[index].name +
                          QStringLiteral("/dev"),
                      MaximumAttributeSize);
    if (!number) {
        return {};
    }
    const QDir devices(QStringLiteral("/sys/class/hidg"));
    for (const QString& entry : devices.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const std::optional<QByteArray> entryNumber =
            ReadWholeFile(devices.filePath(entry) + QStringLiteral("/dev"), MaximumAttributeSize);
        // Both values are trimmed, so a trailing newline on either side does not prevent a match.
        if (entryNumber && entryNumber->trimmed() == number->trimmed()) {
            return QStringLiteral("/dev/") + entry;
        }
    }
    return {};
}

QByteArray UsbHidGadget::BootKeyboardDescriptor() {
    static constexpr std::array<std::uint8_t, 63> Descriptor = {
        0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15,
        0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08,
        0x81, 0x03, 0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91,
        0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x03, 0x95, 0x06, 0x75, 0x08, 0x15, 0x00,
        0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0,
    };
    // Copies the static bytes into a new QByteArray on each call.
    return QByteArray(reinterpret_cast<const char*>(Descriptor.data()),
                      static_cast<qsizetype>(Descriptor.size()));
}

} // namespace wgmouse
