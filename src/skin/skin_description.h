#pragma once

#include "skin/skin_button.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace wgmouse {

// The text of a skin description file read the way the Windows profile
// reader reads it: section and key names compare without regard to case,
// values come back without surrounding blanks (and without one pair of
// enclosing quotes), a missing key reads as empty text, lines starting with
// ';' are comments, and a section's keys are listed in file order,
// repeated keys included (a repeated key reads the value of its first line).
class SkinDescription {
public:
    // Text is UTF-8, with or without a byte-order mark.
    static SkinDescription Parse(QByteArrayView text);

    QString Value(const QString& section, const QString& key) const;
    QStringList Keys(const QString& section) const;
    // For each of Keys(section), in the same order, the value that key reads.
    QStringList ValuesOfKeys(const QString& section) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    const Section* FindSection(const QString& name) const;

    std::vector<Section> sections_;
};

// One accepted line of the [BUTTONPOS] section.
struct ButtonPosition {
    QString name;
    Rect rect;
    SlantOffset slant;
    Rect textRect;
};

// Control names longer than this are refused, like the fixed name buffer of
// the format the files were written for.
constexpr qsizetype MaximumControlNameLength = 255;

// Reads "name,x,y,width,height[,a,b[,c,d]]" the way the scan format
// "%[^,],%d,%d,%d,%d,%d,%d,%d,%d" does (missing numbers read as 0, the last
// two as -1) and applies the slant or text rectangle. Nothing when the line
// is skipped: empty, no name, a name that is too long, no width or height,
// or a number beyond 16777216 pixels either way.
std::optional<ButtonPosition> ParseButtonPosition(const QString& value);

// The accepted lines of the [BUTTONPOS] section, in file order.
std::vector<ButtonPosition> ButtonPositions(const SkinDescription& description);

} // namespace wgmouse
