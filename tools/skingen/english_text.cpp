/*
 * Looks up one row in the English language table.
 */
#include "english_text.h"

#include "config_window/language_table.h"

namespace wgmouse::skingen {

QString EnglishRow(int row) {
    return LanguageTable::Of(Language::English).Text(row);
}

} // namespace wgmouse::skingen
