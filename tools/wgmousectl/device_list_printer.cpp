/*
 * Prints the result of a HID device scan in one of two forms, picked by MakeDeviceListPrinter from
 * the output format. The text printer writes one line as each call arrives. The JSON printer
 * gathers the looked-for IDs, the collections and the unusable nodes in memory, and writes them as
 * one versioned document only when End is called. Callers report through the DeviceListPrinter
 * calls, with LookingFor first and End last. Both printers hold only a reference to the output
 * stream, so the stream must outlive the printer.
 */
#include "device_list_printer.h"

#include "cli_support.h"
#include "json_output.h"

#include <QJsonArray>

namespace wgmouse::ctl {
namespace {

QString YesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

class TextDeviceListPrinter final : public DeviceListPrinter {
public:
    explicit TextDeviceListPrinter(QTextStream& out) : out_(out) {}

    void LookingFor(std::uint16_t vendorId, std::uint16_t productId,
                    const QString& hidRootDescription) override {
        out_ << "Looking for " << HexWord(vendorId) << ':' << HexWord(productId) << " in "
             << hidRootDescription << '\n';
    }
    // A collection that is not the mouse gets "not the mouse: " before its verdict. The mouse's
    // verdict is printed as it is.
    void Collection(const HidCollectionFacts& collection, bool isTheMouse,
                    const QString& verdict) override {
        out_ << CollectionLine(collection) << "  "
             << (isTheMouse ? verdict : QStringLiteral("not the mouse: ") + verdict) << '\n';
        // Only this call and UnusableNode count toward listed_. UnusableCollection lines come
        // before their node's UnusableNode line, and that node line is counted.
        ++listed_;
    }
    void UnusableCollection(const HidCollectionFacts& collection) override {
        out_ << CollectionLine(collection) << "  not usable\n";
    }
    void UnusableNode(const QString& node, const QString& reason, const QString& hint) override {
        out_ << node << "  " << reason;
        if (!hint.isEmpty()) {
            out_ << " - " << hint;
        }
        out_ << '\n';
        ++listed_;
    }
    void End() override {
        // Prints the fallback line only when no collection and no unusable node was reported.
        // LookingFor alone leaves the count at zero.
        if (listed_ == 0) {
            out_ << "No HID devices found.\n";
        }
    }

private:
    // Each arg call fills the lowest remaining placeholder. The four-value call fills %3 to %6 in
    // one pass, and the last call fills %9 and %10, so every field lands in its own slot.
    static QString CollectionLine(const HidCollectionFacts& collection) {
        return QStringLiteral("%1 #%2  %3:%4  usage %5:%6  in %7  out %8  report 5 in/out %9/%10")
            .arg(collection.node)
            .arg(collection.index)
            .arg(HexWord(collection.vendorId), HexWord(collection.productId),
                 HexWord(collection.usagePage), HexWord(collection.usage))
            .arg(collection.inputLength)
            .arg(collection.outputLength)
            .arg(YesNo(collection.hasInputReport5), YesNo(collection.hasOutputReport5));
    }

    QTextStream& out_;
    // The number of collections and unusable nodes printed so far, which End reads.
    int listed_ = 0;
};

class JsonDeviceListPrinter final : public DeviceListPrinter {
public:
    // Starts the document with its "version" member, so the devices schema version comes first.
    explicit JsonDeviceListPrinter(QTextStream& out)
        : out_(out), document_(VersionedObject(DevicesJsonVersion)) {}

    // The HID root description is for people only and is left out of the JSON.
    void LookingFor(std::uint16_t vendorId, std::uint16_t productId,
                    const QString& /*hidRootDescription*/) override {
        document_.insert(QStringLiteral("lookingFor"),
                         QJsonObject{{QStringLiteral("vendorId"), HexWord(vendorId)},
                                     {QStringLiteral("productId"), HexWord(productId)}});
    }
    void Collection(const HidCollectionFacts& collection, bool isTheMouse,
                    const QString& verdict) override {
        QJsonObject entry = CollectionJson(collection);
        entry.insert(QStringLiteral("state"),
                     isTheMouse ? QStringLiteral("mouse") : QStringLiteral("notTheMouse"));
        // "reason" is null for the mouse and carries the verdict otherwise. The key is always
        // present, so a reader can expect it in every entry.
        entry.insert(QStringLiteral("reason"), isTheMouse ? QJsonValue() : QJsonValue(verdict));
        collections_.append(entry);
    }
    void UnusableCollection(const HidCollectionFacts& collection) override {
        QJsonObject entry = CollectionJson(collection);
        entry.insert(QStringLiteral("state"), QStringLiteral("notUsable"));
        // An unusable collection has no verdict of its own; its node's reason is in unusableNodes.
        entry.insert(QStringLiteral("reason"), QJsonValue());
        collections_.append(entry);
    }
    void UnusableNode(const QString& node, const QString& reason, const QString& hint) override {
        unusableNodes_.append(
            QJsonObject{{QStringLiteral("node"), node},
                        {QStringLiteral("reason"), reason},
                        {QStringLiteral("hint"), hint.isEmpty() ? QJsonValue() : hint}});
    }
    // Nothing reaches the stream before this call. The arrays are copied into the document here,
    // so an empty scan still prints both keys, each as an empty array.
    void End() override {
        document_.insert(QStringLiteral("collections"), collections_);
        document_.insert(QStringLiteral("unusableNodes"), unusableNodes_);
        PrintJsonLine(out_, document_);
    }

private:
    // Shared by usable and unusable entries, so both have the same keys; the callers then add
    // "state" and "reason".
    static QJsonObject CollectionJson(const HidCollectionFacts& collection) {
        return {{QStringLiteral("node"), collection.node},
                {QStringLiteral("collection"), collection.index},
                {QStringLiteral("vendorId"), HexWord(collection.vendorId)},
                {QStringLiteral("productId"), HexWord(collection.productId)},
                {QStringLiteral("usagePage"), HexWord(collection.usagePage)},
                {QStringLiteral("usage"), HexWord(collection.usage)},
                {QStringLiteral("inputReportLength"), collection.inputLength},
                {QStringLiteral("outputReportLength"), collection.outputLength},
                {QStringLiteral("report5"),
                 QJsonObject{{QStringLiteral("input"), collection.hasInputReport5},
                             {QStringLiteral("output"), collection.hasOutputReport5}}}};
    }

    QTextStream& out_;
    QJsonObject document_;
    QJsonArray collections_;
    QJsonArray unusableNodes_;
};

} // namespace

// Any format other than Json gets the text printer.
std::unique_ptr<DeviceListPrinter> MakeDeviceListPrinter(OutputFormat format, QTextStream& out) {
    if (format == OutputFormat::Json) {
        return std::make_unique<JsonDeviceListPrinter>(out);
    }
    return std::make_unique<TextDeviceListPrinter>(out);
}

} // namespace wgmouse::ctl
