#include "interface_text.h"

#include "config_window/language_table.h"

namespace wgmouse::skingen {

QString EnglishRow(int row) {
    return LanguageTable::Of(Language::English).Text(row);
}

std::vector<QString> RowsInEveryLanguage(std::initializer_list<int> rows, const QString& suffix) {
    std::vector<QString> texts;
    for (const Language language :
         {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
        const LanguageTable table = LanguageTable::Of(language);
        for (const int row : rows) {
            texts.push_back(table.Text(row) + suffix);
        }
    }
    return texts;
}

} // namespace wgmouse::skingen
