#include "platform/files/ini_text.h"

#include <QStringEncoder>
#include <QVarLengthArray>
#include <cstddef>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace wgmouse {
namespace {

// The Windows reader drops one pair of matching quotes around a value.
QString WithoutEnclosingQuotes(QString value) {
    // Read through a const view: the non-const front() and back() detach.
    const QString& read = value;
    if (read.size() >= 2 && (read.front() == u'"' || read.front() == u'\'') &&
        read.back() == read.front()) {
        value.chop(1);
        value.remove(0, 1);
    }
    return value;
}

// A name or value in UTF-8 with its closing zero, as SimpleIni takes it.
// Names and values are short: they stay on the stack, which spares two or
// three allocations in every read and write of a setting.
class Utf8Text {
public:
    explicit Utf8Text(QStringView text) {
        QStringEncoder encoder(QStringEncoder::Utf8);
        bytes_.resize(encoder.requiredSpace(text.size()) + 1);
        char* end = encoder.appendToBuffer(bytes_.data(), text);
        *end = '\0';
    }
    const char* Get() const { return bytes_.constData(); }

private:
    QVarLengthArray<char, 128> bytes_;
};

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

bool IsLineEnd(char character) {
    return character == '\n' || character == '\r';
}

// SimpleIni skips a section header without its closing bracket, but it has
// already taken the header's start as the section's name, which then runs on
// to the end of the next key; every save wrote that name back as one more
// line. Here such a header ends at the end of its line, the way the skin
// description reader takes it, and is written back with its bracket. Nothing
// when every header is closed already, the usual case, which then needs no
// copy of the text.
std::optional<QByteArray> WithClosedSectionHeaders(QByteArrayView bytes) {
    std::optional<QByteArray> result;
    const char* const text = bytes.data();
    const qsizetype size = bytes.size();
    // The first line's header comes after the byte-order mark, if any.
    const qsizetype firstLine = bytes.startsWith(Utf8ByteOrderMark) ? 3 : 0;
    qsizetype copied = 0; // the bytes before this one are in the result
    // Only a bracket that opens a line, after blanks and tabs, starts a
    // header; the search goes from bracket to bracket, not byte by byte.
    qsizetype bracket = bytes.indexOf('[', firstLine);
    while (bracket >= 0) {
        qsizetype lineStart = bracket;
        while (lineStart > firstLine &&
               (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t')) {
            --lineStart;
        }
        qsizetype end = bracket;
        while (end < size && !IsLineEnd(text[end])) {
            ++end;
        }
        const bool opensLine = lineStart == firstLine || IsLineEnd(text[lineStart - 1]);
        if (opensLine && !QByteArrayView(text + bracket, end - bracket).contains(']')) {
            if (!result) {
                result.emplace();
                result->reserve(size + 8);
            }
            result->append(bytes.sliced(copied, end - copied));
            result->append(']');
            copied = end;
        }
        bracket = end < size ? bytes.indexOf('[', end) : -1;
    }
    if (result) {
        result->append(bytes.sliced(copied));
    }
    return result;
}

// Saving appends straight to the bytes returned, with no string in between.
class ByteArrayWriter : public CSimpleIniA::OutputWriter {
public:
    explicit ByteArrayWriter(QByteArray& bytes) : bytes_(bytes) {}
    void Write(const char* text) override { bytes_.append(text); }

private:
    QByteArray& bytes_;
};

} // namespace

struct IniText::Document {
    Document() {
        ini.SetUnicode(true);
        ini.SetSpaces(false);
    }
    CSimpleIniA ini;
    // The length of the text parsed, which a save takes as the likely length
    // of its own.
    qsizetype loadedSize = 0;
};

IniText::IniText() : document_(std::make_unique<Document>()) {}
IniText::~IniText() = default;
IniText::IniText(IniText&&) noexcept = default;
IniText& IniText::operator=(IniText&&) noexcept = default;

std::optional<IniText> IniText::Parse(QByteArrayView bytes) {
    IniText text;
    const std::optional<QByteArray> closed = WithClosedSectionHeaders(bytes);
    const QByteArrayView loaded = closed ? QByteArrayView(*closed) : bytes;
    if (text.document_->ini.LoadData(loaded.data(), static_cast<std::size_t>(loaded.size())) < 0) {
        return std::nullopt;
    }
    text.document_->loadedSize = loaded.size();
    return text;
}

QString IniText::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const char* value =
        document_->ini.GetValue(Utf8Text(section).Get(), Utf8Text(key).Get(), nullptr);
    if (value == nullptr) {
        return defaultValue;
    }
    return WithoutEnclosingQuotes(QString::fromUtf8(value).trimmed());
}

bool IniText::WriteString(const QString& section, const QString& key, const QString& value) {
    if (document_->ini.SetValue(Utf8Text(section).Get(), Utf8Text(key).Get(),
                                Utf8Text(value).Get()) < 0) {
        return false;
    }
    changed_ = true;
    return true;
}

std::optional<QByteArray> IniText::ToBytes() const {
    QByteArray bytes;
    // Room for the text read and a few settings added, so that the many small
    // writes of a save seldom grow the array.
    bytes.reserve(document_->loadedSize + 256);
    ByteArrayWriter writer(bytes);
    if (document_->ini.Save(writer, false) < 0) {
        return std::nullopt;
    }
    // A first line that starts with the bytes of a byte-order mark (a key
    // named so, or one that followed a dropped line) would lose them when the
    // file is read back, and "\xEF\xBB\xBF[x]=" would turn into a section.
    if (bytes.startsWith(Utf8ByteOrderMark)) {
        bytes.prepend('\n');
    }
    return bytes;
}

} // namespace wgmouse
