/*
 * Maps a Language to its compiled table of rows and reads single rows out as QString, giving
 * nullptr or an empty text for a language that is not carried or a row outside the table.
 */
#include "window_parts/language_table.h"

namespace wgmouse {

const LanguageRows* LanguageRowsOf(Language language) {
    switch (language) {
    case Language::English:
        return &EnglishLanguageRows;
    case Language::SimplifiedChinese:
        return &SimplifiedChineseLanguageRows;
    case Language::TraditionalChinese:
        return &TraditionalChineseLanguageRows;
    }
    // Reached by Language values outside the three enumerators, for example a number cast from a
    // stored setting.
    return nullptr;
}

QString LanguageTable::RowText(int row) const {
    if (rows_ == nullptr || row < 0 || row >= LanguageRowCount) {
        return {};
    }
    const std::u16string_view text = (*rows_)[static_cast<std::size_t>(row)];
    // char16_t and QChar both hold UTF-16 units, and the explicit length means the view needs no
    // terminator.
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace wgmouse
