/*
 * Parses and formats the numbers of the settings files and reads single values from their text.
 * ParseSettingNumber accepts only the stored forms and FormatSettingNumber produces them. The
 * readers pair a lookup in IniText with the write-back of defaults.
 */
#include "profiles/setting_values.h"

#include <cstdint>
#include <limits>

namespace wgmouse {

QString SettingError::Message() const {
    return QStringLiteral("%1: \"%2\" is \"%3\", which is not a %4 number")
        .arg(filePath, key, text,
             base == NumberBase::Hexadecimal ? QStringLiteral("hexadecimal")
                                             : QStringLiteral("decimal"));
}

std::optional<int> ParseSettingNumber(const QString& text, NumberBase base) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (base == NumberBase::Hexadecimal) {
        // QString::toUInt would also take a sign or a "0x"; the stored form has neither.
        if (text.size() > 8) {
            return std::nullopt;
        }
        // Eight digits fit 32 bits, so toUInt cannot overflow. A value above 7FFFFFFF turns
        // negative as an int: FFFFFFFF gives -1, the reverse of FormatSettingNumber's unsigned
        // form.
        for (const QChar character : text) {
            const bool digit = character >= u'0' && character <= u'9';
            if (!digit && !QStringLiteral("abcdefABCDEF").contains(character)) {
                return std::nullopt;
            }
        }
        return static_cast<int>(text.toUInt(nullptr, 16));
    }
    // The sign is skipped only for the digit check; toLongLong below parses the whole text with
    // it. A lone "+" or "-" leaves no digits and fails.
    const QStringView digits = (text.front() == u'-' || text.front() == u'+')
                                   ? QStringView(text).mid(1)
                                   : QStringView(text);
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar character : digits) {
        if (character < u'0' || character > u'9') {
            return std::nullopt;
        }
    }
    // fits is false when the text overflows 64 bits. The range check then rejects what fits 64
    // bits but not int, such as "2147483648".
    bool fits = false;
    const std::int64_t value = text.toLongLong(&fits, 10);
    if (!fits || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

QString FormatSettingNumber(int value, NumberBase base) {
    if (base == NumberBase::Hexadecimal) {
        // Pads to at least four digits and upper-cases them: 0x46d gives "046D". A negative value
        // passes through uint, so -1 gives "FFFFFFFF".
        return QStringLiteral("%1")
            .arg(static_cast<uint>(value), 4, 16, QLatin1Char('0'))
            .toUpper();
    }
    return QString::number(value);
}

IntSetting ReadIntSetting(IniText& text, const QString& filePath, const QString& section,
                          const QString& key, int defaultValue, NumberBase base) {
    const QString found = text.ReadString(section, key);
    // A missing value and an empty one are treated alike: the default goes into the text and no
    // error is reported.
    if (found.isEmpty()) {
        text.WriteString(section, key, FormatSettingNumber(defaultValue, base));
        return {defaultValue, std::nullopt};
    }
    const std::optional<int> value = ParseSettingNumber(found, base);
    if (!value) {
        // The bad text stays in the file; the caller gets the default to use and the error to
        // show.
        return {defaultValue, SettingError{filePath, key, found, base}};
    }
    return {*value, std::nullopt};
}

QString ReadTextSetting(IniText& text, const QString& section, const QString& key,
                        const QString& defaultValue) {
    const QString found = text.ReadString(section, key);
    if (!found.isEmpty()) {
        return found;
    }
    if (!defaultValue.isEmpty()) {
        text.WriteString(section, key, defaultValue);
    }
    return defaultValue;
}

bool WriteIntSetting(const IniFile& file, const QString& section, const QString& key, int value,
                     NumberBase base) {
    return file.WriteString(section, key, FormatSettingNumber(value, base));
}

} // namespace wgmouse
