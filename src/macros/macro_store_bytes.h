#pragma once

// The macro file's bytes in memory; MacroStore reads and writes them.

#include "macros/macro_store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <optional>

namespace wgmouse {

// The image the bytes of a macro file hold; nothing for bytes of another
// length, a count above 100 or a checksum that does not match.
std::optional<MacroStoreImage> ParseMacroStore(QByteArrayView bytes);

// The bytes of a macro file: `image` with a fresh checksum.
QByteArray MacroStoreBytes(MacroStoreImage& image);

// Each used entry's name, cut to 15 characters in the image, one per entry.
QStringList ListMacroNames(MacroStoreImage& image);

} // namespace wgmouse
