/*
 * Looks up interface text in the program's language tables: one English row, or every language's
 * version of a list of rows.
 */
#include "interface_text.h"

#include "window_parts/language_table.h"

namespace wgmouse::skingen {

QString EnglishRow(TextId text) {
    return LanguageTable::Of(Language::English).Text(text);
}

std::vector<QString> RowsInEveryLanguage(std::initializer_list<TextId> rows,
                                         const QString& suffix) {
    std::vector<QString> texts;
    // Languages form the outer loop and rows the inner one. Two rows give English's two texts,
    // then each Chinese table's two.
    for (const Language language :
         {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
        const LanguageTable table = LanguageTable::Of(language);
        for (const TextId row : rows) {
            texts.push_back(table.Text(row) + suffix);
        }
    }
    return texts;
}

} // namespace wgmouse::skingen
