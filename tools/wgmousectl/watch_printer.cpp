/*
 * Turns watch events into output: MakeWatchPrinter picks a text or a JSON printer by output
 * format, and the caller then feeds each event through the WatchPrinter calls, Watching first.
 * Both printers keep only a reference to the caller's QTextStream, so that stream must outlive the
 * printer. The text printer ends every line with Qt::endl, which flushes it. The JSON printer
 * builds one object per event and hands it to PrintJsonLine.
 */
#include "watch_printer.h"

#include "cli_support.h"
#include "device/mouse_protocol.h"
#include "json_output.h"

namespace wgmouse::ctl {
namespace {

// Both printers mark a report as charging only when its raw value equals the protocol's charging
// value; any other value is shown as a plain number.
bool IsChargingReport(int value) {
    return value == MouseProtocol::BatteryCharging;
}

// Each line is flushed at once: the reader may be a script at the other end
// of a pipe.
class TextWatchPrinter final : public WatchPrinter {
public:
    explicit TextWatchPrinter(QTextStream& out) : out_(out) {}

    void Watching(const QString& sourceDescription, std::uint16_t vendorId,
                  std::uint16_t productId) override {
        out_ << "Watching " << sourceDescription << " for " << HexWord(vendorId) << ':'
             << HexWord(productId) << "; Ctrl+C ends." << Qt::endl;
    }
    void MouseConnected(const QString& nodePath) override {
        out_ << "mouse connected: " << nodePath << Qt::endl;
    }
    void MouseRemoved() override { out_ << "mouse removed" << Qt::endl; }
    void BatteryReported(int value) override {
        out_ << "report: battery " << value << (IsChargingReport(value) ? " (charging)" : "")
             << Qt::endl;
    }
    void BatteryChanged(const BatteryFacts& battery) override {
        // While the level is unknown the line says "unknown"; once known it carries its bounds,
        // e.g. level 3 with empty 0 and full 7 prints "3 (empty 0, full 7)".
        const QString level = battery.level ? QStringLiteral("%1 (empty %2, full %3)")
                                                  .arg(*battery.level)
                                                  .arg(battery.emptyValue)
                                                  .arg(battery.fullValue)
                                            : QStringLiteral("unknown");
        // The charging flag and percent are not printed here; only the JSON event carries them.
        // The "%" after %4 is a literal percent sign.
        out_ << QStringLiteral("battery: level %1, picture %2 %3, low mark %4%")
                    .arg(level)
                    .arg(battery.pictureIndex)
                    .arg(battery.pictureFile)
                    .arg(battery.lowMarkPercent)
             << Qt::endl;
    }
    void DpiLevelReported(int level) override { out_ << "report: dpi level " << level << Qt::endl; }

private:
    QTextStream& out_;
};

// One object per event, each with the schema's version and the event's name.
// The start says nothing: a script gets only what the mouse tells.
class JsonWatchPrinter final : public WatchPrinter {
public:
    explicit JsonWatchPrinter(QTextStream& out) : out_(out) {}

    // Deliberately empty, so JSON output holds only events the mouse reports.
    void Watching(const QString& /*sourceDescription*/, std::uint16_t /*vendorId*/,
                  std::uint16_t /*productId*/) override {}
    void MouseConnected(const QString& nodePath) override {
        Print(QStringLiteral("mouseConnected"), {{QStringLiteral("node"), nodePath}});
    }
    void MouseRemoved() override { Print(QStringLiteral("mouseRemoved"), {}); }
    void BatteryReported(int value) override {
        Print(QStringLiteral("batteryReport"),
              {{QStringLiteral("value"), value},
               {QStringLiteral("charging"), IsChargingReport(value)}});
    }
    void BatteryChanged(const BatteryFacts& battery) override {
        // Every BatteryFacts field is written, charging and percent included, so a script sees the
        // whole state in each battery event.
        Print(QStringLiteral("battery"),
              {{QStringLiteral("level"), NumberOrNull(battery.level)},
               {QStringLiteral("emptyValue"), battery.emptyValue},
               {QStringLiteral("fullValue"), battery.fullValue},
               {QStringLiteral("pictureIndex"), battery.pictureIndex},
               {QStringLiteral("pictureFile"), battery.pictureFile},
               {QStringLiteral("lowMarkPercent"), battery.lowMarkPercent},
               {QStringLiteral("charging"), battery.charging},
               {QStringLiteral("percent"), NumberOrNull(battery.percent)}});
    }
    void DpiLevelReported(int level) override {
        Print(QStringLiteral("dpiLevelReport"), {{QStringLiteral("level"), level}});
    }

private:
    // The members are taken by value so they can be extended here. QJsonObject::insert replaces an
    // existing key, so "version" and "event" always win over a same-named member passed in.
    void Print(const QString& event, QJsonObject members) {
        members.insert(QStringLiteral("version"), WatchJsonVersion);
        members.insert(QStringLiteral("event"), event);
        PrintJsonLine(out_, members);
    }

    QTextStream& out_;
};

} // namespace

std::unique_ptr<WatchPrinter> MakeWatchPrinter(OutputFormat format, QTextStream& out) {
    // Any format other than Json falls back to the text printer.
    if (format == OutputFormat::Json) {
        return std::make_unique<JsonWatchPrinter>(out);
    }
    return std::make_unique<TextWatchPrinter>(out);
}

} // namespace wgmouse::ctl
