#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace wgmouse {

// A USB device with HID interfaces, made by the kernel's USB gadget framework
// from a configfs folder (needs root, libcomposite and usb_f_hid, and a device
// controller such as dummy_hcd's, whose host side is the same machine).
// Binding it to the controller plugs it into that host; the host's usbhid then
// makes one hidraw node per interface. The gadget's side of each interface is
// a character device /dev/hidgN.
class UsbHidGadget {
public:
    struct Interface {
        QString name; // the function's folder: hid.NAME
        std::uint8_t subclass = 0;
        std::uint8_t protocol = 0;
        int reportLength = 8;
        QByteArray reportDescriptor;
        // Without it the host sends output reports as SET_REPORT requests.
        bool outEndpoint = true;
    };

    // `controller` names the USB device controller to plug into; empty, only
    // dummy_hcd's controllers (dummy_udc.N) are taken, never a real port's.
    UsbHidGadget(QString name, std::uint16_t vendorId, std::uint16_t productId,
                 std::vector<Interface> interfaces, QString controller = {});
    ~UsbHidGadget();
    UsbHidGadget(const UsbHidGadget&) = delete;
    UsbHidGadget& operator=(const UsbHidGadget&) = delete;

    // Lays out the configfs folder. A gadget of that name that exists is
    // someone else's (or a run's that did not end well): it is left as it is
    // and Create fails.
    bool Create(QString& error);
    // Plugs the device into the first free controller of those
    // ControllersToTry gives, or takes it away.
    bool Bind(QString& error);
    void Unbind();
    bool IsBound() const { return bound_; }
    // Unbinds and removes the configfs folder this object made; nothing else.
    void Remove();

    // Of the device controllers `present` (/sys/class/udc), those a gadget
    // may be plugged into: the one `named`, or without a name the emulated
    // ones of dummy_hcd, in order.
    static QStringList ControllersToTry(QStringList present, const QString& named);

    // The gadget's side of interface `index` while bound: /dev/hidgN.
    QString DeviceNode(int index) const;
    QString Folder() const;

    // A boot keyboard's report descriptor, for a receiver's keyboard interface.
    static QByteArray BootKeyboardDescriptor();

private:
    QString name_;
    std::uint16_t vendorId_;
    std::uint16_t productId_;
    std::vector<Interface> interfaces_;
    QString controller_;
    bool created_ = false;
    bool bound_ = false;
};

} // namespace wgmouse
