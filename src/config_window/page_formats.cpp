/*
 * Gives the two pages their caption formats and maps between numbered control names and their
 * positions. Labels and captions share the same white, plain 8 pt style; labels are also drawn
 * disabled with their text as the click area. NumberedNames builds "prefix<n>" names, and
 * NumberedIndex maps such a name back to its 0-based position. SetUpDpiModeRadios combines these:
 * it makes the "Mode" radios one toggle group and captions each one with its DPI value.
 */
#include "config_window/page_formats.h"

#include "profiles/profile_record.h"

namespace wgmouse {

namespace {

constexpr std::uint32_t PlainStyle = 0;

} // namespace

void FormatPageLabel(TSkin& skin, const QString& name, CaptionAlign align) {
    skin.FormatCaption(name, QString(),
                       CaptionStyle{.align = static_cast<std::int32_t>(align),
                                    .size = PageTextSize,
                                    .colour = PageTextColour,
                                    .style = PlainStyle,
                                    .disabled = true,
                                    .hitOnText = true});
}

void FormatPageCaption(TSkin& skin, const QString& name, CaptionAlign align) {
    skin.FormatCaption(name, QString(),
                       CaptionStyle{.align = static_cast<std::int32_t>(align),
                                    .size = PageTextSize,
                                    .colour = PageTextColour,
                                    .style = PlainStyle});
}

// Returns an empty list when first is greater than last.
QStringList NumberedNames(const QString& prefix, int first, int last) {
    QStringList names;
    for (int number = first; number <= last; ++number) {
        names.append(prefix + QString::number(number));
    }
    return names;
}

// For example, "Mode3" with first 1 and last 6 gives digits "3", number 3 and position 2. "Mode"
// alone leaves no digits, toInt fails, and the result is nothing.
std::optional<int> NumberedIndex(const QString& name, const QString& prefix, int first, int last) {
    if (!name.startsWith(prefix)) {
        return std::nullopt;
    }
    const QString digits = name.mid(prefix.size());
    bool isNumber = false;
    const int number = digits.toInt(&isNumber);
    // "Mode01" or "Mode+1" is no control of the list.
    if (!isNumber || number < first || number > last || digits != QString::number(number)) {
        return std::nullopt;
    }
    // Positions are 0-based, so "prefix<first>" is 0.
    return number - first;
}

void SetUpDpiModeRadios(TSkin& skin, std::int32_t group) {
    const QStringList modes = NumberedNames(QStringLiteral("Mode"), 1, DpiLevelCount);
    skin.MakeToggleList(modes, group);
    // Radio "Mode<n>" shows DpiValues[n-1], which keeps names and values in the same order.
    for (int level = 0; level < DpiLevelCount; ++level) {
        const QString& name = modes[level];
        FormatPageCaption(skin, name, CaptionAlign::Centre);
        skin.SetCaption(name, QString::number(DpiValues[static_cast<std::size_t>(level)]));
    }
}

} // namespace wgmouse
