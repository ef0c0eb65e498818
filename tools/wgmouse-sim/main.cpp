// wgmouse-sim: the mouse and its receiver on an emulated HID root, for trying
// the program and for end-to-end tests without the hardware. Programs started
// with WGMOUSE_HID_ROOT=DIR find it as a hidraw node.

#include "device/hex_text.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "platform/timer/quit_on_signal.h"
#include "sim/receiver_descriptor.h"
#include "sim_console.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

using namespace wgmouse;

namespace {

void PrintLine(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Complain(const QString& line) {
    std::fputs(("wgmouse-sim: " + line + '\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

std::optional<std::uint16_t> HexId(const QString& text) {
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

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
    const QCommandLineOption unpluggedOption(QStringLiteral("unplugged"),
                                             QStringLiteral("Start unplugged; wait for \"plug\"."));
    parser.addOptions(
        {rootOption, vendorOption, productOption, nodeOption, outputOption, unpluggedOption});
    parser.process(application);

    const std::optional<std::uint16_t> vendorId = HexId(parser.value(vendorOption));
    const std::optional<std::uint16_t> productId = HexId(parser.value(productOption));
    bool outputOk = false;
    const int outputBytes = parser.value(outputOption).toInt(&outputOk);
    if (!parser.isSet(rootOption) || !vendorId || !productId || !outputOk || outputBytes < 1 ||
        outputBytes > 64 || !IsHidrawName(parser.value(nodeOption))) {
        Complain(QStringLiteral("needs --root DIR; --vid and --pid are four hexadecimal digits, "
                                "--output-bytes 1..64, --node hidrawN"));
        return 2;
    }

    EmulatedHidNode::Identity identity;
    identity.root = QDir::cleanPath(QDir(parser.value(rootOption)).absolutePath());
    identity.name = parser.value(nodeOption);
    identity.vendorId = *vendorId;
    identity.productId = *productId;
    identity.reportDescriptor = ReceiverReportDescriptor(outputBytes);

    SimulatedMouse mouse;
    ServedMouse served(mouse, identity);
    SimConsole console(mouse, served);
    mouse.OnOutputReport = [](std::span<const std::uint8_t> report) { PrintLine(HexText(report)); };

    if (!parser.isSet(unpluggedOption)) {
        QString error;
        if (!served.Plug(error)) {
            Complain(error);
            return 1;
        }
        Complain(QStringLiteral("serving %1 (%2:%3)")
                     .arg(served.Node().NodePath())
                     .arg(*vendorId, 4, 16, QLatin1Char('0'))
                     .arg(*productId, 4, 16, QLatin1Char('0')));
    }

    // Standard input is read on a thread of its own; each line is carried out
    // on the main thread. The end of the input ends the emulator.
    std::thread reader([&application, &console] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString order = QString::fromStdString(line);
            QMetaObject::invokeMethod(&application, [&console, order] {
                if (!console.Execute(order, PrintLine, Complain)) {
                    QCoreApplication::quit();
                }
            });
        }
        QMetaObject::invokeMethod(&application, [] { QCoreApplication::quit(); });
    });
    reader.detach();

    // A stop by signal takes the node away cleanly, as "unplug" does.
    QuitEventLoopOnSignal();

    const int status = QCoreApplication::exec();
    served.Unplug();
    // The reader may still wait for input; ending the process ends it.
    std::fflush(stdout);
    std::_Exit(status);
}
