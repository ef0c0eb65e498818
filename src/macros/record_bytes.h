#pragma once

// Building blocks of the stored records. The records are kept exactly as they
// lie in the files (packed, little-endian, text as UTF-16LE), so every field is
// made of single bytes: the structures have no padding, copy as raw bytes, and
// read the same on any machine.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

namespace wgmouse {

struct LittleEndianUint16 {
    std::array<std::uint8_t, 2> bytes{};

    constexpr std::uint16_t Value() const {
        return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    }
    constexpr void Set(std::uint16_t value) {
        bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[1] = static_cast<std::uint8_t>(value >> 8);
    }
};

struct LittleEndianInt32 {
    std::array<std::uint8_t, 4> bytes{};

    constexpr std::int32_t Value() const {
        const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) |
                                    (static_cast<std::uint32_t>(bytes[1]) << 8) |
                                    (static_cast<std::uint32_t>(bytes[2]) << 16) |
                                    (static_cast<std::uint32_t>(bytes[3]) << 24);
        return static_cast<std::int32_t>(value);
    }
    constexpr void Set(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
        }
    }
};

static_assert(sizeof(LittleEndianUint16) == 2 && alignof(LittleEndianUint16) == 1);
static_assert(sizeof(LittleEndianInt32) == 4 && alignof(LittleEndianInt32) == 1);

// The first `units` code units of text, one fewer where the cut would leave
// the first half of a surrogate pair (an emoji, say) at the end.
inline QString LeftWholeCharacters(const QString& text, qsizetype units) {
    QString cut = text.left(units);
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) {
        cut.chop(1);
    }
    return cut;
}

// A fixed-length UTF-16LE text field of `Units` code units.
template <std::size_t Units> struct Utf16Field {
    std::array<std::uint8_t, Units * 2> bytes{};

    static constexpr std::size_t UnitCount = Units;

    constexpr std::uint16_t Unit(std::size_t index) const {
        return static_cast<std::uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    }
    constexpr void SetUnit(std::size_t index, std::uint16_t unit) {
        bytes[2 * index] = static_cast<std::uint8_t>(unit & 0xFF);
        bytes[2 * index + 1] = static_cast<std::uint8_t>(unit >> 8);
    }
    // The text up to the first zero unit (all units when there is none).
    QString Text() const {
        QString text;
        for (std::size_t i = 0; i < Units && Unit(i) != 0; ++i) {
            text.append(QChar(Unit(i)));
        }
        return text;
    }
    // Copies the code units of `text`, as many whole characters as fit, and
    // zeroes the rest.
    void SetText(const QString& text) {
        bytes.fill(0);
        const QString kept = LeftWholeCharacters(text, static_cast<qsizetype>(Units));
        for (qsizetype i = 0; i < kept.size(); ++i) {
            SetUnit(static_cast<std::size_t>(i), kept.at(i).unicode());
        }
    }
};

// The one checksum of the profile files and the macro file: 0x3851 plus every
// byte, kept to 16 bits.
constexpr std::uint16_t AdditiveChecksum(std::span<const std::uint8_t> bytes) {
    std::uint16_t sum = 0x3851;
    for (const std::uint8_t byte : bytes) {
        sum = static_cast<std::uint16_t>(sum + byte);
    }
    return sum;
}

template <typename Record>
concept RawRecord = std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record> &&
                    alignof(Record) == 1;

template <RawRecord Record>
std::span<const std::uint8_t, sizeof(Record)> BytesOf(const Record& record) {
    return std::span<const std::uint8_t, sizeof(Record)>(
        reinterpret_cast<const std::uint8_t*>(&record), sizeof(Record));
}

template <RawRecord Record> std::span<std::uint8_t, sizeof(Record)> BytesOf(Record& record) {
    return std::span<std::uint8_t, sizeof(Record)>(reinterpret_cast<std::uint8_t*>(&record),
                                                   sizeof(Record));
}

template <RawRecord Record> QByteArray ToByteArray(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(Record));
}

// The record held by exactly sizeof(Record) bytes; nothing for any other length.
template <RawRecord Record> std::optional<Record> RecordFromBytes(QByteArrayView bytes) {
    if (bytes.size() != static_cast<qsizetype>(sizeof(Record))) {
        return std::nullopt;
    }
    Record record;
    std::memcpy(&record, bytes.data(), sizeof(Record));
    return record;
}

} // namespace wgmouse
