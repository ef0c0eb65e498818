/*
 * Reads an INI-like skin description into ordered sections of key/value entries and turns its
 * BUTTONPOS lines into control positions. Parse keeps every section and entry in file order,
 * duplicates included. Lookups then match section and key names case-insensitively and take the
 * first match. ParseButtonPosition reads a name and up to eight comma-separated integers in the
 * manner of scanf's %d, rejects empty or implausible rectangles, and derives the caption rectangle
 * and slant. ButtonPositions applies it to every BUTTONPOS entry and drops the lines it rejects.
 */
#include "skin/skin_description.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <limits>

namespace wgmouse {
namespace {

// Strips one pair of matching quotes, single or double; a lone or mismatched quote is kept as it
// is.
QString WithoutEnclosingQuotes(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// The same characters that C's isspace accepts in the C locale.
bool IsScanSpace(QChar character) {
    return character == u' ' || character == u'\t' || character == u'\n' || character == u'\v' ||
           character == u'\f' || character == u'\r';
}

// "%d": blanks, an optional sign and at least one digit. Values beyond 32
// bits saturate. Returns false on a matching failure.
bool ScanInteger(const QString& text, qsizetype& position, std::int64_t& result) {
    while (position < text.size() && IsScanSpace(text[position])) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    const qsizetype firstDigit = position;
    std::int64_t magnitude = 0;
    // Limit is 2^31, and magnitude stops there, so a negative number floors at INT32_MIN and a
    // positive one caps at INT32_MAX. Example: -9999999999 gives -2147483648, and 9999999999 gives
    // 2147483647.
    constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (position < text.size() && text[position] >= u'0' && text[position] <= u'9') {
        magnitude = std::min(magnitude * 10 + (text[position].unicode() - u'0'), Limit);
        ++position;
    }
    // On failure, result is untouched, while position may already have moved past blanks and a
    // sign.
    if (position == firstDigit) {
        return false;
    }
    result = negative ? -magnitude : std::min(magnitude, Limit - 1);
    return true;
}

// No picture is this large; refusing such numbers keeps every sum of
// coordinates far inside 32 bits.
constexpr std::int64_t MaximumCoordinate = std::int64_t{1} << 24;

bool IsPlausibleCoordinate(std::int64_t value) {
    return value >= -MaximumCoordinate && value <= MaximumCoordinate;
}

} // namespace

SkinDescription SkinDescription::Parse(QByteArrayView text) {
    // A UTF-8 byte order mark is skipped. Trimming also removes a carriage return left over from
    // splitting on newlines.
    if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    SkinDescription description;
    Section* current = nullptr;
    const QString content = QString::fromUtf8(text);
    for (QStringView line : QStringView(content).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';') {
            continue;
        }
        if (line.front() == u'[') {
            // A missing ']' makes the rest of the line the name. Repeated section names become
            // separate sections, of which lookups find only the first.
            const qsizetype close = line.indexOf(u']');
            const QStringView name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            description.sections_.push_back(Section{name.toString(), {}});
            current = &description.sections_.back();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before the first section, lines without '=' and lines starting with '=' are
        // dropped. The value keeps any further '=' signs after the first one.
        if (current == nullptr || equals <= 0) {
            continue;
        }
        const QStringView key = line.first(equals).trimmed();
        if (key.isEmpty()) {
            continue;
        }
        current->entries.push_back(Entry{
            key.toString(), WithoutEnclosingQuotes(line.sliced(equals + 1).trimmed().toString())});
    }
    return description;
}

// Matches case-insensitively; with duplicate section names only the first is searched.
const SkinDescription::Section* SkinDescription::FindSection(const QString& name) const {
    for (const Section& section : sections_) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &section;
        }
    }
    return nullptr;
}

// Returns an empty string when the section or key is absent, which cannot be told apart from an
// empty value.
QString SkinDescription::Value(const QString& section, const QString& key) const {
    if (const Section* found = FindSection(section)) {
        for (const Entry& entry : found->entries) {
            if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
                return entry.value;
            }
        }
    }
    return QString();
}

// Keys in file order, duplicates included, in their original case.
QStringList SkinDescription::Keys(const QString& section) const {
    QStringList result;
    if (const Section* found = FindSection(section)) {
        for (const Entry& entry : found->entries) {
            result.push_back(entry.key);
        }
    }
    return result;
}

// Gives one value per entry, in step with Keys, and a repeated key yields its first value each
// time. Example: A=1, B=2, a=3 gives 1, 2, 1.
QStringList SkinDescription::ValuesOfKeys(const QString& section) const {
    QStringList result;
    const Section* found = FindSection(section);
    if (found == nullptr) {
        return result;
    }
    // First line of each key, found once rather than by a search per key.
    QHash<QString, QString> firstValues;
    for (const Entry& entry : found->entries) {
        const QString key = entry.key.toCaseFolded();
        if (!firstValues.contains(key)) {
            firstValues.insert(key, entry.value);
        }
    }
    for (const Entry& entry : found->entries) {
        result.push_back(firstValues.value(entry.key.toCaseFolded()));
    }
    return result;
}

std::optional<ButtonPosition> ParseButtonPosition(const QString& value) {
    // The name is everything before the first comma; an empty or over-long name rejects the line.
    const qsizetype nameEnd = value.indexOf(u',') < 0 ? value.size() : value.indexOf(u',');
    if (nameEnd == 0 || nameEnd > MaximumControlNameLength) {
        return std::nullopt;
    }
    // Fields 2 to 9; the last two default to -1.
    std::array<std::int64_t, 8> numbers = {0, 0, 0, 0, 0, 0, -1, -1};
    qsizetype cursor = nameEnd;
    // Stops at the first missing comma or failed number, and fields not reached keep their
    // defaults. A missing width or height therefore stays 0 and fails the size check.
    for (std::int64_t& number : numbers) {
        if (cursor >= value.size() || value[cursor] != u',') {
            break;
        }
        ++cursor;
        if (!ScanInteger(value, cursor, number)) {
            break;
        }
    }
    // Every field is checked, defaults included, which keeps all the sums below far inside 32
    // bits.
    const auto [x, y, width, height, a, b, c, d] = numbers;
    if (width <= 0 || height <= 0 ||
        !std::all_of(numbers.begin(), numbers.end(), IsPlausibleCoordinate)) {
        return std::nullopt;
    }
    ButtonPosition result;
    result.name = value.first(nameEnd);
    // Example: Go,10,20,30,40 gives left 10, top 20, right 40 and bottom 60.
    result.rect =
        Rect{std::int32_t(x), std::int32_t(y), std::int32_t(x + width), std::int32_t(y + height)};
    result.textRect = result.rect;
    // When both of the last fields are negative, fields six and seven form a slant, and the
    // caption gives up the slant's width on the side it leans to. Example: a dx of 4 on a
    // rectangle from 10 to 40 moves the text's left edge to 14, and a dx of -4 moves its right
    // edge to 36.
    if (c < 0 && d < 0) {
        result.slant = SlantOffset{std::int32_t(a), std::int32_t(b)};
        if (a > 0) {
            result.textRect.left += std::int32_t(a);
        } else if (a < 0) {
            result.textRect.right += std::int32_t(a);
        }
        return result;
    }
    // Otherwise the fields form a caption rectangle (x, y, width, height), and each axis is used
    // only when it fits inside the control, with the slant left at none.
    if (c > 0 && a >= result.rect.left && a + c <= result.rect.right) {
        result.textRect.left = std::int32_t(a);
        result.textRect.right = std::int32_t(a + c);
    }
    if (d > 0 && b >= result.rect.top && b + d <= result.rect.bottom) {
        result.textRect.top = std::int32_t(b);
        result.textRect.bottom = std::int32_t(b + d);
    }
    return result;
}

// Rejected lines are dropped; the rest keep the file's order.
std::vector<ButtonPosition> ButtonPositions(const SkinDescription& description) {
    std::vector<ButtonPosition> positions;
    for (const QString& value : description.ValuesOfKeys(QStringLiteral("BUTTONPOS"))) {
        if (std::optional<ButtonPosition> position = ParseButtonPosition(value)) {
            positions.push_back(std::move(*position));
        }
    }
    return positions;
}

} // namespace wgmouse
