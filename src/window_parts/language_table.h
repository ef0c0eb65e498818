#pragma once

// The interface texts: one table of rows per language, every row with the same
// meaning in every language, addressed by its name (text_id.h).

#include "window_parts/text_id.h"

#include <QString>
#include <array>
#include <string_view>

namespace wgmouse {

using LanguageRows = std::array<std::u16string_view, LanguageRowCount>;

// The language numbers stored in config.ini ("Language"); -1 is none chosen.
enum class Language { English = 0, SimplifiedChinese = 1, TraditionalChinese = 2 };

// Each language's rows live in a data file of their own (language_<name>.cpp).
extern const LanguageRows EnglishLanguageRows;
extern const LanguageRows SimplifiedChineseLanguageRows;
extern const LanguageRows TraditionalChineseLanguageRows;

// The rows of a language, or nullptr for a language whose table is not carried.
const LanguageRows* LanguageRowsOf(Language language);

class LanguageTable {
public:
    LanguageTable() = default;
    explicit LanguageTable(const LanguageRows* rows) : rows_(rows) {}
    static LanguageTable Of(Language language) { return LanguageTable(LanguageRowsOf(language)); }

    bool Exists() const { return rows_ != nullptr; }
    // The text of that name, or an empty text without a table.
    QString Text(TextId id) const { return RowText(static_cast<int>(id)); }
    // Row `row` by its number, as a button's stored function index gives it, or
    // an empty text for a row outside the table or no table at all.
    QString RowText(int row) const;

private:
    const LanguageRows* rows_ = nullptr;
};

// The table the interface currently reads its texts from.
class CurrentLanguageTable {
public:
    // Starts without a table: every text is empty until one is selected.
    CurrentLanguageTable() = default;

    void Select(Language language) { table_ = LanguageTable::Of(language); }
    const LanguageTable& Table() const { return table_; }
    QString LanguageText(TextId id) const { return table_.Text(id); }

private:
    LanguageTable table_;
};

} // namespace wgmouse
