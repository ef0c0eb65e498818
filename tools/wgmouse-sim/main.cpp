// wgmouse-sim: the mouse and its receiver on an emulated HID root, for trying
// the program and for end-to-end tests without the hardware. Programs started
// with WGMOUSE_HID_ROOT=DIR find it as a hidraw node. As root it can also
// serve the same mouse as a real kernel device (uhid, or a USB gadget).

#include "device/hex_text.h"
#include "kernel_receiver.h"
#include "platform/hid/emulated_hid_node.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "platform/timer/quit_on_signal.h"
#include "sim/receiver_descriptor.h"
#include "sim/served_mouse.h"
#include "sim_console.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

using namespace wgmouse;

namespace {

// Flushes after every line, so a script reading the pipe sees each output report or state line at
// once rather than when a buffer fills.
void PrintLine(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Diagnostics go to standard error with the program's name in front, which keeps standard output
// for report lines. The flush matters for lines such as "readers: N" that scripts wait on.
void Complain(const QString& line) {
    std::fputs(("wgmouse-sim: " + line + '\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// Parses a vendor or product ID in base 16 and refuses anything above 0xFFFF. "1209" gives 0x1209;
// "10000" or "xyz" give nothing.
std::optional<std::uint16_t> HexId(const QString& text) {
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

// Parses the options and builds the report descriptor and the simulated mouse. It then serves the
// mouse through exactly one of the emulated root, uhid or a USB gadget, plugs it unless
// --unplugged is given, and runs the Qt event loop. Meanwhile a detached thread hands each
// standard-input line to the console on the main thread.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wgmouse-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves the mouse's receiver on an emulated HID root and prints every\n"
                       "output report it receives as one line of hexadecimal bytes.\n\n") +
        SimConsole::HelpText());
    parser.addHelpOption();
    const QCommandLineOption rootOption(
        QStringLiteral("root"), QStringLiteral("The emulated root folder."), QStringLiteral("DIR"));
    const QCommandLineOption vendorOption(QStringLiteral("vid"),
                                          QStringLiteral("Vendor ID, hexadecimal."),
                                          QStringLiteral("HEX"), QStringLiteral("1209"));
    const QCommandLineOption productOption(QStringLiteral("pid"),
                                           QStringLiteral("Product ID, hexadecimal."),
                                           QStringLiteral("HEX"), QStringLiteral("0001"));
    const QCommandLineOption nodeOption(QStringLiteral("node"), QStringLiteral("Node name."),
                                        QStringLiteral("NAME"), QStringLiteral("hidraw0"));
    const QCommandLineOption outputOption(
        QStringLiteral("output-bytes"),
        QStringLiteral("Data bytes of the vendor output report (6; others make a receiver the "
                       "program refuses)."),
        QStringLiteral("N"), QStringLiteral("6"));
    const QCommandLineOption keyboardOption(
        QStringLiteral("keyboard-collection"),
        QStringLiteral("Carry a keyboard collection on the receiver's node, in front of its "
                       "own collections (a node the udev rule must not open to the user)."));
    const QCommandLineOption unpluggedOption(QStringLiteral("unplugged"),
                                             QStringLiteral("Start unplugged; wait for \"plug\"."));
    const QCommandLineOption uhidOption(
        QStringLiteral("uhid"),
        QStringLiteral("Serve the receiver as a kernel HID device through /dev/uhid (root)."));
    const QCommandLineOption gadgetOption(
        QStringLiteral("gadget"),
        QStringLiteral("Serve the receiver as a USB device with a keyboard and the receiver "
                       "interface, made in /sys/kernel/config/usb_gadget/NAME (which must not "
                       "exist yet) and plugged into the first free emulated USB device "
                       "controller, dummy_udc.N (root; dummy_hcd, usb_f_hid)."),
        QStringLiteral("NAME"));
    const QCommandLineOption controllerOption(
        QStringLiteral("controller"),
        QStringLiteral("With --gadget: plug into this USB device controller of /sys/class/udc "
                       "instead of an emulated one."),
        QStringLiteral("UDC"));
    const QCommandLineOption noOutEndpointOption(
        QStringLiteral("no-out-endpoint"),
        QStringLiteral("With --gadget: no interrupt OUT endpoint, so output reports come as "
                       "SET_REPORT requests."));
    parser.addOptions({rootOption, vendorOption, productOption, nodeOption, outputOption,
                       unpluggedOption, uhidOption, gadgetOption, noOutEndpointOption,
                       controllerOption, keyboardOption});
    parser.process(application);

    const std::optional<std::uint16_t> vendorId = HexId(parser.value(vendorOption));
    const std::optional<std::uint16_t> productId = HexId(parser.value(productOption));
    bool outputOk = false;
    const int outputBytes = parser.value(outputOption).toInt(&outputOk);
    // Counts the serving modes asked for. The check below demands exactly one, so both --root and
    // --uhid, or neither, is a usage error.
    const int servings = static_cast<int>(parser.isSet(rootOption)) +
                         static_cast<int>(parser.isSet(uhidOption)) +
                         static_cast<int>(parser.isSet(gadgetOption));
    // Limits the gadget name to 1..64 letters, digits, '-' and '_', so it can only name a single
    // configfs folder, never a path with slashes.
    static const QRegularExpression gadgetName(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    // Every invalid value gives the same usage message and status 2. For example, "--output-bytes
    // 0" or "65" is refused. --node is checked in every mode, though only the --root branch uses
    // it.
    if (servings != 1 || !vendorId || !productId || !outputOk || outputBytes < 1 ||
        outputBytes > 64 || !IsHidrawName(parser.value(nodeOption)) ||
        (parser.isSet(gadgetOption) && !gadgetName.match(parser.value(gadgetOption)).hasMatch()) ||
        // A controller is taken only by a name /sys/class/udc lists.
        (parser.isSet(controllerOption) && !parser.isSet(gadgetOption))) {
        Complain(QStringLiteral("needs one of --root DIR, --uhid, --gadget NAME (letters, digits, "
                                "- and _); --controller goes with --gadget; --vid and --pid "
                                "are four hexadecimal digits, "
                                "--output-bytes 1..64, --node hidrawN"));
        return 2;
    }

    // With --keyboard-collection, the keyboard collection's bytes come first, so the receiver's
    // own collections follow it on the same node.
    const QByteArray reportDescriptor =
        (parser.isSet(keyboardOption) ? KeyboardCollection() : QByteArray()) +
        ReceiverReportDescriptor(outputBytes);
    // Declared before every serving object, since ServedMouse and KernelReceiver::Make take it by
    // reference.
    SimulatedMouse mouse(SystemClock());
    // Every output report a program sends to the mouse becomes one hexadecimal line on standard
    // output; this is the tool's main output.
    mouse.OnOutputReport = [](std::span<const std::uint8_t> report) { PrintLine(HexText(report)); };
    std::unique_ptr<EmulatedHidNode> emulatedNode;
    std::unique_ptr<ServedMouse> emulated;
    std::unique_ptr<KernelReceiver> kernel;
    // Points at whichever serving was made: the emulated ServedMouse or the one the kernel
    // receiver owns. The console and the shutdown path use it without knowing the mode.
    PluggableMouse* served = nullptr;
    QString description;
    if (parser.isSet(rootOption)) {
        EmulatedHidNode::Identity identity;
        // The root is made absolute and cleaned, so a relative or ".."-laden argument still names
        // one fixed folder after the process changes directory.
        identity.root = QDir::cleanPath(QDir(parser.value(rootOption)).absolutePath());
        identity.name = parser.value(nodeOption);
        identity.vendorId = *vendorId;
        identity.productId = *productId;
        identity.reportDescriptor = reportDescriptor;
        emulatedNode = std::make_unique<EmulatedHidNode>(identity);
        emulated = std::make_unique<ServedMouse>(mouse, *emulatedNode);
        // Says when a program opens or closes the node: a report sent before
        // the node accepted a program's connection reaches nobody, so a
        // script waits for this before it sends one.
        EmulatedHidNode& node = *emulatedNode;
        // Captures the node by reference. emulatedNode owns it and is never released before the
        // process ends.
        node.OnConnectionsChanged = [&node] {
            Complain(QStringLiteral("readers: %1").arg(node.ConnectionCount()));
        };
        description = node.NodePath();
        served = emulated.get();
    } else {
        // Reaching this branch means --uhid or --gadget, since validation demanded exactly one
        // mode.
        KernelReceiver::Options options;
        options.kind =
            parser.isSet(uhidOption) ? KernelReceiver::Kind::Uhid : KernelReceiver::Kind::UsbGadget;
        options.gadgetName = parser.value(gadgetOption);
        options.controller = parser.value(controllerOption);
        options.outEndpoint = !parser.isSet(noOutEndpointOption);
        options.vendorId = *vendorId;
        options.productId = *productId;
        options.reportDescriptor = reportDescriptor;
        QString error;
        // On failure Make returns null and fills `error`. Status 1 separates a setup failure from
        // the usage error's 2.
        kernel = KernelReceiver::Make(options, mouse, error);
        if (!kernel) {
            Complain(error);
            return 1;
        }
        description = kernel->Description();
        served = &kernel->Mouse();
    }
    SimConsole console(mouse, *served);

    // Without --unplugged the receiver is plugged at once. A plug that fails ends the program with
    // status 1 before any input is read.
    if (!parser.isSet(unpluggedOption)) {
        QString error;
        if (!served->Plug(error)) {
            Complain(error);
            return 1;
        }
        // The kernel receiver's description is read again after plugging, so the message shows it
        // as it is once plugged.
        if (kernel) {
            description = kernel->Description();
        }
        // Pads each ID to four lower-case hexadecimal digits: 0x1209 and 0x0001 print as
        // "1209:0001".
        Complain(QStringLiteral("serving %1 (%2:%3)")
                     .arg(description)
                     .arg(*vendorId, 4, 16, QLatin1Char('0'))
                     .arg(*productId, 4, 16, QLatin1Char('0')));
    }

    // Standard input is read on a thread of its own; each line is carried out
    // on the main thread. The end of the input ends the emulator.
    std::thread reader([&application, &console] {
        // Runs on the reader thread and must not touch the console or the mouse directly.
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString order = QString::fromStdString(line);
            // Posts the work to the application's thread, so the console and mouse are used from
            // the main thread only. `order` is captured by value because `line` is reused by the
            // next read.
            QMetaObject::invokeMethod(&application, [&console, order] {
                // Execute returns false only for "quit", which has already unplugged the receiver.
                if (!console.Execute(order, PrintLine, Complain)) {
                    QCoreApplication::quit();
                }
            });
        }
        // Reached at end of input. Quitting from here makes a closed pipe end the emulator like
        // "quit".
        QMetaObject::invokeMethod(&application, [] { QCoreApplication::quit(); });
    });
    // Detached because a blocking getline cannot be interrupted. The thread is never joined.
    reader.detach();

    // A stop by signal takes the node away cleanly, as "unplug" does.
    QuitEventLoopOnSignal();

    // Returns after "quit", end of input, or a signal caught by QuitEventLoopOnSignal.
    const int status = QCoreApplication::exec();
    // Unplugs whatever ended the loop. kernel.reset() then tears down the uhid or gadget device
    // explicitly, because std::_Exit below runs no destructors of locals.
    served->Unplug();
    kernel.reset();
    // The reader may still wait for input; ending the process ends it.
    std::fflush(stdout);
    // std::_Exit runs no destructors or atexit handlers and does not flush stdio, hence the flush
    // just before. Objects the detached reader captured are therefore never destroyed under it.
    std::_Exit(status);
}
