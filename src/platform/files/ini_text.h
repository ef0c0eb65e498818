#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

namespace wgmouse {

// The text of one INI file in memory, read and changed by the rules IniFile
// follows on disk: section and key names compare without regard to letter
// case, values come back without surrounding spaces (and without one pair of
// enclosing quotes), a repeated key reads its last line, and writing keeps
// the order, comments and other lines. A UTF-8 byte-order mark and CRLF line
// ends are read; neither is written.
class IniText {
public:
    IniText();
    ~IniText();
    IniText(IniText&&) noexcept;
    IniText& operator=(IniText&&) noexcept;

    // Nothing when the bytes cannot be taken as INI text.
    static std::optional<IniText> Parse(QByteArrayView bytes);

    // The value of `key`, or `defaultValue` when the section or key is missing.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;

    // Sets `key` to `value`, adding the section and key when needed.
    bool WriteString(const QString& section, const QString& key, const QString& value);

    // Whether WriteString changed anything since the text was parsed.
    bool Changed() const { return changed_; }

    // The file content; nothing when it cannot be produced.
    std::optional<QByteArray> ToBytes() const;

private:
    struct Document;
    std::unique_ptr<Document> document_;
    bool changed_ = false;
};

} // namespace wgmouse
