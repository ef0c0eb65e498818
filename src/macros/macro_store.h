#pragma once

// The macro file config/macro.kiv: up to 100 named macros, each an action
// record, kept as one fixed-size image in memory and on disk.

#include "macros/action_record.h"
#include "macros/record_bytes.h"
#include "platform/files/app_paths.h"
#include "platform/files/file_read.h"
#include "platform/files/store_access.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace wgmouse {

inline constexpr int MacroCapacity = 100;

struct MacroStoreImage {
    LittleEndianUint16 count; // macros in use, 0..100
    // Entries 0..count-1 are the macros in list order; later entries are unused
    // and may hold old copies.
    std::array<ActionRecord, MacroCapacity> entries;
    LittleEndianUint16 checksum;
};

namespace MacroStoreLayout {
inline constexpr std::size_t Size = 8804;
inline constexpr std::size_t Count = 0;
inline constexpr std::size_t Entries = 2;
inline constexpr std::size_t Checksum = 8802;
} // namespace MacroStoreLayout

static_assert(sizeof(MacroStoreImage) == MacroStoreLayout::Size);
static_assert(RawRecord<MacroStoreImage>);
static_assert(offsetof(MacroStoreImage, entries) == MacroStoreLayout::Entries);
static_assert(offsetof(MacroStoreImage, checksum) == MacroStoreLayout::Checksum);

// The checksum over bytes 0..8801: all 100 entries, used or not.
std::uint16_t MacroStoreChecksum(const MacroStoreImage& image);

// Whether LoadMacroStore also makes the list of names the window shows.
enum class NameListing { Skip, Build };

struct MacroStoreLoad {
    QStringList names;       // entry i's name on line i, when asked for
    bool repaired = false;   // the file was missing or invalid and is now an empty store
    bool damaged = false;    // the file was read and is invalid
    bool unreadable = false; // the file is there but could not be read
    bool leftAlone = false;  // the file was neither repaired nor may be saved over
    QString damagedCopy;     // where its bytes were kept before it was replaced
};

class MacroStore {
public:
    explicit MacroStore(const AppPaths& paths);

    QString FilePath() const;

    MacroStoreImage& Image() { return image_; }
    const MacroStoreImage& Image() const { return image_; }
    int Count() const { return image_.count.Value(); }
    ActionRecord& Entry(int index) { return image_.entries.at(static_cast<std::size_t>(index)); }
    const ActionRecord& Entry(int index) const {
        return image_.entries.at(static_cast<std::size_t>(index));
    }

    // Reads the file into the image. A missing file, one of another length, a
    // count above 100 or a checksum that does not match makes the store empty,
    // in memory and on disk at once; the bytes of an invalid file are kept
    // beside it first (KeepDamagedCopy) and OnDamagedCopyKept hears of it. A
    // file that cannot be read, or an invalid one whose bytes cannot be kept,
    // is left alone: the store is empty in memory, SaveMacroStore refuses to
    // write over the file until a later load reads it, and OnFileLeftAlone
    // hears of it once. Read-only, the store is emptied in memory alone. With NameListing::Build
    // each used entry's name is cut to 15 characters in the image and listed.
    MacroStoreLoad LoadMacroStore(NameListing listing, StoreAccess access = StoreAccess::Repair);

    std::function<void(const QString& copy)> OnDamagedCopyKept;
    std::function<void(const QString& path)> OnFileLeftAlone;

    // Writes the image with a fresh checksum, creating the config folder when it
    // is missing. A file that cannot be written, or that the last load left
    // alone, is left as it was.
    [[nodiscard]] bool SaveMacroStore();

    // The first used entry whose name equals `text` exactly (letter case and
    // spaces count), or -1.
    int FindMacroByName(const QString& text) const;

    // Closes the gap of used entry `index`: later entries move down one place and
    // the count drops by one. The former last entry's bytes stay behind.
    void RemoveEntry(int index);

private:
    void RepairOrLeaveAlone(FileReadStatus status, MacroStoreLoad& load);

    QString configFolder_;
    MacroStoreImage image_{};
    bool leftAlone_ = false;
};

} // namespace wgmouse
