/*
 * Carries out the text orders of wgmouse-sim. Each line is split into words: the first picks the
 * order, and any number after it is checked against that order's range. Orders act on two objects
 * given at construction and held by reference. The simulated mouse's model holds the injected
 * faults and the count of commands received. The pluggable serving plugs, unplugs and sets the
 * motion rate. Output goes only through the print and complain callbacks the caller passes in, so
 * the console holds no stream of its own.
 */
#include "sim_console.h"

#include <optional>

namespace wgmouse {
namespace {

// Accepts exactly one word after the order, a decimal integer within [minimum, maximum]. "delay 5"
// gives 5, while "delay", "delay 5 6", "delay x" or "battery 256" give nothing, and the line then
// falls through to the unknown-order message.
std::optional<int> Number(const QStringList& words, int minimum, int maximum) {
    if (words.size() != 2) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = words[1].toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

} // namespace

SimConsole::SimConsole(SimulatedMouse& mouse, PluggableMouse& served)
    : mouse_(mouse), served_(served) {}

// The same text is shown by --help and after an unknown order, so a new order must be added here
// as well as in Execute.
QString SimConsole::HelpText() {
    return QStringLiteral(
        "orders, one a line:\n"
        "  plug | unplug                 the receiver comes or goes\n"
        "  battery V | charging | dpi L  reports of the mouse (V, L: 0..255)\n"
        "  noack | ack                   stop answering commands, or answer again\n"
        "  delay MS                      answer each command after MS milliseconds (0: at once)\n"
        "  limit K | vanish K            answer only the next K commands, or leave at the K-th\n"
        "  motion HZ                     the mouse moves: HZ motion reports a second (0: still,\n"
        "                                at most 8000)\n"
        "  state                         print what the mouse holds\n"
        "  quit                          unplug and end");
}

bool SimConsole::Execute(const QString& line, const std::function<void(const QString&)>& print,
                         const std::function<void(const QString&)>& complain) {
    // simplified() trims the line and collapses runs of whitespace, so "  dpi   3 " becomes the
    // words "dpi" and "3". An empty or blank line does nothing and keeps the console running.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return true;
    }
    const QString& order = words.front();
    // A reference to the model's own fault settings, so each branch below changes the live
    // settings, not a copy.
    MouseModel::Faults& faults = mouse_.Model().InjectedFaults();
    // Read before any change, so limit and vanish count from the commands received so far.
    const int received = mouse_.Model().CommandCount();
    // Checked without a word count, so "quit" followed by anything also unplugs and ends.
    if (order == QStringLiteral("quit")) {
        served_.Unplug();
        return false;
    }
    if (order == QStringLiteral("plug") && words.size() == 1) {
        QString error;
        if (!served_.Plug(error)) {
            complain(error);
        }
    } else if (order == QStringLiteral("unplug") && words.size() == 1) {
        served_.Unplug();
    } else if (order == QStringLiteral("charging") && words.size() == 1) {
        mouse_.ReportCharging();
    } else if (order == QStringLiteral("battery") && Number(words, 0, 255)) {
        mouse_.ReportBattery(static_cast<std::uint8_t>(*Number(words, 0, 255)));
    } else if (order == QStringLiteral("dpi") && Number(words, 0, 255)) {
        mouse_.SelectDpiLevel(static_cast<std::uint8_t>(*Number(words, 0, 255)));
    } else if (order == QStringLiteral("noack") && words.size() == 1) {
        faults.answerMode = MouseModel::AnswerMode::Never;
    } else if (order == QStringLiteral("ack") && words.size() == 1) {
        // Resets every fault to its default, so "ack" also clears delay, limit and vanish, not
        // only noack.
        faults = MouseModel::Faults{};
    } else if (order == QStringLiteral("delay") && Number(words, 0, 600000)) {
        const int delay = *Number(words, 0, 600000);
        // "delay 250" sets Delayed with 250 ms. "delay 0" goes back to answering immediately.
        faults.answerMode =
            delay > 0 ? MouseModel::AnswerMode::Delayed : MouseModel::AnswerMode::Immediately;
        faults.answerDelayMilliseconds = delay;
    } else if (order == QStringLiteral("limit") && Number(words, 0, 1000000)) {
        // The model counts every command it ever received.
        faults.answerLimit = received + *Number(words, 0, 1000000);
    } else if (order == QStringLiteral("vanish") && Number(words, 1, 1000000)) {
        // Both limits are absolute command counts. After 40 commands, "limit 5" sets 45 and
        // "vanish 3" sets 43. vanish needs at least 1, so its point always lies ahead.
        faults.vanishAtCommand = received + *Number(words, 1, 1000000);
    } else if (order == QStringLiteral("motion") && Number(words, 0, MotionSource::MaximumRate)) {
        served_.SetMotionRate(*Number(words, 0, MotionSource::MaximumRate));
    } else if (order == QStringLiteral("state") && words.size() == 1) {
        print(QStringLiteral("plugged: %1")
                  .arg(served_.IsPlugged() ? QStringLiteral("yes") : QStringLiteral("no")));
        print(QStringLiteral("motion: %1 reports a second, %2 sent")
                  .arg(served_.Motion().Rate())
                  .arg(served_.Motion().SentCount()));
        // The model's dump may span several lines; each is passed to print on its own, like the
        // other state lines.
        for (const QString& stateLine : mouse_.Model().StateDump().split(QLatin1Char('\n'))) {
            print(stateLine);
        }
    } else {
        // Echoes the trimmed line, then the help. This branch also catches a known order with
        // wrong arguments, such as "plug now".
        complain(QStringLiteral("unknown order \"%1\"\n%2").arg(line.trimmed(), HelpText()));
    }
    return true;
}

} // namespace wgmouse
