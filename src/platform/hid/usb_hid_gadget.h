#pragma once

#include <QByteArray>
#include <QString>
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

    UsbHidGadget(QString name, std::uint16_t vendorId, std::uint16_t productId,
                 std::vector<Interface> interfaces);
    ~UsbHidGadget();
    UsbHidGadget(const UsbHidGadget&) = delete;
    UsbHidGadget& operator=(const UsbHidGadget&) = delete;

    // Lays out the configfs folder (replacing one left by an earlier run).
    bool Create(QString& error);
    // Plugs the device into the first free device controller, or takes it
    // away.
    bool Bind(QString& error);
    void Unbind();
    bool IsBound() const { return bound_; }
    // Unbinds and removes the configfs folder.
    void Remove();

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
    bool created_ = false;
    bool bound_ = false;
};

} // namespace wgmouse
