#pragma once

#include "window_parts/text_id.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace wgmouse::skingen {

// The English interface text of one language row: the labels the artwork
// draws, which are drawn once and so in one language.
QString EnglishRow(TextId text);

// Every text the program may write from these rows, in every language it
// carries, each followed by `suffix` ("Profile" + "3"): what a caption's
// place must hold whichever language and row the program picks.
std::vector<QString> RowsInEveryLanguage(std::initializer_list<TextId> rows,
                                         const QString& suffix = {});

} // namespace wgmouse::skingen
