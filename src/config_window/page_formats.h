#pragma once

// The caption formats the two pages give their controls.

#include "skin/skin.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace wgmouse {

inline constexpr ColourRef PageTextColour = 0xFFFFFF;
inline constexpr std::int32_t PageTextSize = 8;

enum class CaptionAlign : std::int32_t { Left = -1, Centre = 0, Right = 1 };

// A label: white 8 pt plain text on one line, drawn disabled so it takes no
// clicks, its clickable area the text itself.
void FormatPageLabel(TSkin& skin, const QString& name, CaptionAlign align);
// A control's own caption: white 8 pt plain text on one line, enabled.
void FormatPageCaption(TSkin& skin, const QString& name, CaptionAlign align);

// "prefix1" … "prefixN".
QStringList NumberedNames(const QString& prefix, int first, int last);
// The position (0-based) of `name` among "prefix<first>" … "prefix<last>", or
// nothing when it is not one of them.
std::optional<int> NumberedIndex(const QString& name, const QString& prefix, int first, int last);

// The six DPI level radios, captioned with the DPI values they stand for;
// both pages show them and the captions never change.
void SetUpDpiModeRadios(TSkin& skin, std::int32_t group);

} // namespace wgmouse
