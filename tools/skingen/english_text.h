#pragma once

#include <QString>

namespace wgmouse::skingen {

// The English interface text of one language row: the captions the program
// will write (for the fit checks) and the labels the artwork draws. Empty for
// a row outside the table.
QString EnglishRow(int row);

} // namespace wgmouse::skingen
