#pragma once

#include <QString>

namespace wgmouse::skingen {

// The English interface text of one language row, for the rows the artwork
// draws or the layout must leave room for. Empty for any other row.
QString EnglishRow(int row);

} // namespace wgmouse::skingen
