#pragma once

// Reading single values of the settings files' text. A missing or empty value
// is replaced by its default, which is written back into the text; a value that
// is not a number is an error that names the file, the key and the text found,
// and the text is left as it is.

#include "platform/files/ini_file.h"
#include "platform/files/ini_text.h"

#include <QString>
#include <optional>

namespace wgmouse {

enum class NumberBase { Decimal, Hexadecimal };

struct SettingError {
    QString filePath;
    QString key;
    QString text;
    NumberBase base = NumberBase::Decimal;

    // One line for the user, e.g. `/home/a/config.ini: "VID" is "12G9", which is
    // not a hexadecimal number`.
    QString Message() const;
};

struct IntSetting {
    int value = 0;
    std::optional<SettingError> error; // set when the text is not a number
};

// A decimal value with an optional sign, or a hexadecimal one of up to eight
// digits without a prefix; nothing for any other text.
std::optional<int> ParseSettingNumber(const QString& text, NumberBase base);

// The written form of a number: decimal, or four or more upper-case hexadecimal
// digits ("%04X").
QString FormatSettingNumber(int value, NumberBase base);

// `filePath` names the file in the error.
IntSetting ReadIntSetting(IniText& text, const QString& filePath, const QString& section,
                          const QString& key, int defaultValue, NumberBase base);

// Writes the default back only when it is not empty.
QString ReadTextSetting(IniText& text, const QString& section, const QString& key,
                        const QString& defaultValue);

[[nodiscard]] bool WriteIntSetting(const IniFile& file, const QString& section, const QString& key,
                                   int value, NumberBase base = NumberBase::Decimal);

} // namespace wgmouse
