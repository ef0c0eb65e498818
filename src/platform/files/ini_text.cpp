#include "platform/files/ini_text.h"

#include <string>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace wgmouse {
namespace {

// The Windows reader drops one pair of matching quotes around a value.
QString WithoutEnclosingQuotes(QString value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

bool IsLineEnd(char character) {
    return character == '\n' || character == '\r';
}

// SimpleIni skips a section header without its closing bracket, but it has
// already taken the header's start as the section's name, which then runs on
// to the end of the next key; every save wrote that name back as one more
// line. Here such a header ends at the end of its line, the way the skin
// description reader takes it, and is written back with its bracket.
QByteArray WithClosedSectionHeaders(QByteArrayView bytes) {
    QByteArray result;
    result.reserve(bytes.size() + 8);
    // The first line's header comes after the byte-order mark, if any.
    qsizetype start = bytes.startsWith(Utf8ByteOrderMark) ? 3 : 0;
    result.append(bytes.first(start));
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && !IsLineEnd(bytes[end])) {
            ++end;
        }
        const QByteArrayView line = bytes.sliced(start, end - start);
        result.append(line);
        // Only blanks and tabs may come before a header's bracket.
        qsizetype bracket = 0;
        while (bracket < line.size() && (line[bracket] == ' ' || line[bracket] == '\t')) {
            ++bracket;
        }
        if (line.sliced(bracket).startsWith('[') && !line.contains(']')) {
            result.append(']');
        }
        while (end < bytes.size() && IsLineEnd(bytes[end])) {
            result.append(bytes[end++]);
        }
        start = end;
    }
    return result;
}

} // namespace

struct IniText::Document {
    Document() {
        ini.SetUnicode(true);
        ini.SetSpaces(false);
    }
    CSimpleIniA ini;
};

IniText::IniText() : document_(std::make_unique<Document>()) {}
IniText::~IniText() = default;
IniText::IniText(IniText&&) noexcept = default;
IniText& IniText::operator=(IniText&&) noexcept = default;

std::optional<IniText> IniText::Parse(QByteArrayView bytes) {
    IniText text;
    const QByteArray closed = WithClosedSectionHeaders(bytes);
    if (text.document_->ini.LoadData(closed.constData(), static_cast<size_t>(closed.size())) < 0) {
        return std::nullopt;
    }
    return text;
}

QString IniText::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const char* value =
        document_->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (value == nullptr) {
        return defaultValue;
    }
    return WithoutEnclosingQuotes(QString::fromUtf8(value).trimmed());
}

bool IniText::WriteString(const QString& section, const QString& key, const QString& value) {
    const QByteArray sectionText = section.toUtf8();
    const QByteArray keyText = key.toUtf8();
    const QByteArray valueText = value.toUtf8();
    if (document_->ini.SetValue(sectionText.constData(), keyText.constData(),
                                valueText.constData()) < 0) {
        return false;
    }
    changed_ = true;
    return true;
}

std::optional<QByteArray> IniText::ToBytes() const {
    std::string content;
    if (document_->ini.Save(content, false) < 0) {
        return std::nullopt;
    }
    QByteArray bytes(content.data(), static_cast<qsizetype>(content.size()));
    // A first line that starts with the bytes of a byte-order mark (a key
    // named so, or one that followed a dropped line) would lose them when the
    // file is read back, and "\xEF\xBB\xBF[x]=" would turn into a section.
    if (bytes.startsWith(Utf8ByteOrderMark)) {
        bytes.prepend('\n');
    }
    return bytes;
}

} // namespace wgmouse
