#include "macros/macro_store.h"

#include "macros/macro_store_bytes.h"
#include "platform/files/atomic_file.h"
#include "platform/files/damaged_copy.h"
#include "platform/files/file_read.h"
#include "platform/files/owner_only_folder.h"

#include <algorithm>

namespace wgmouse {

std::uint16_t MacroStoreChecksum(const MacroStoreImage& image) {
    return AdditiveChecksum(BytesOf(image).first(MacroStoreLayout::Checksum));
}

MacroStore::MacroStore(const AppPaths& paths) : configFolder_(paths.ConfigFolder()) {}

QString MacroStore::FilePath() const {
    return configFolder_ + QStringLiteral("macro.kiv");
}

MacroStoreLoad MacroStore::LoadMacroStore(NameListing listing, StoreAccess access) {
    MacroStoreLoad load;
    // One byte more than a store, so that a longer file shows as such.
    const FileRead read = ReadFileUpTo(FilePath(), MacroStoreLayout::Size + 1);
    const std::optional<MacroStoreImage> image =
        read.status == FileReadStatus::Read ? ParseMacroStore(read.bytes) : std::nullopt;
    if (image) {
        image_ = *image;
        leftAlone_ = false;
    } else {
        image_ = MacroStoreImage{};
        load.damaged = read.status == FileReadStatus::Read;
        load.unreadable = read.status == FileReadStatus::Failed;
        if (access == StoreAccess::Repair) {
            RepairOrLeaveAlone(read.status, load);
        }
    }
    if (listing == NameListing::Build) {
        load.names = ListMacroNames(image_);
    }
    return load;
}

void MacroStore::RepairOrLeaveAlone(FileReadStatus status, MacroStoreLoad& load) {
    if (load.damaged) {
        load.damagedCopy = KeepDamagedCopy(FilePath()).value_or(QString());
    }
    // A file that could not be read, or a damaged one whose bytes could not
    // be kept, may hold the user's macros: the empty store serves from memory
    // and nothing is saved over the file until a later load reads it.
    if (status != FileReadStatus::Missing && load.damagedCopy.isEmpty()) {
        const bool firstTime = !leftAlone_;
        leftAlone_ = true;
        load.leftAlone = true;
        if (firstTime && OnFileLeftAlone) {
            OnFileLeftAlone(FilePath());
        }
        return;
    }
    leftAlone_ = false;
    // A repair that cannot write leaves the file as it was; the empty store
    // serves from memory and the next start repairs again.
    static_cast<void>(SaveMacroStore());
    load.repaired = true;
    if (!load.damagedCopy.isEmpty() && OnDamagedCopyKept) {
        OnDamagedCopyKept(load.damagedCopy);
    }
}

bool MacroStore::SaveMacroStore() {
    if (leftAlone_) {
        return false;
    }
    MakeOwnerOnlyFolder(configFolder_, MissingParents::Refuse);
    return WriteFileAtomically(FilePath(), MacroStoreBytes(image_));
}

int MacroStore::FindMacroByName(const QString& text) const {
    for (int index = 0; index < Count(); ++index) {
        if (Entry(index).name.Text() == text) {
            return index;
        }
    }
    return -1;
}

void MacroStore::RemoveEntry(int index) {
    const int count = Count();
    if (index < 0 || index >= count) {
        return;
    }
    auto& entries = image_.entries;
    std::copy(entries.begin() + index + 1, entries.begin() + count, entries.begin() + index);
    image_.count.Set(static_cast<std::uint16_t>(count - 1));
}

} // namespace wgmouse
