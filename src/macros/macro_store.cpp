#include "macros/macro_store.h"

#include "macros/macro_store_bytes.h"
#include "platform/files/atomic_file.h"
#include "platform/files/damaged_copy.h"
#include "platform/files/file_read.h"

#include <QDir>
#include <QFileInfo>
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
    const std::optional<QByteArray> bytes = ReadFileOfExactSize(FilePath(), MacroStoreLayout::Size);
    const std::optional<MacroStoreImage> image = bytes ? ParseMacroStore(*bytes) : std::nullopt;
    if (image) {
        image_ = *image;
    } else {
        image_ = MacroStoreImage{};
        load.damaged = QFileInfo(FilePath()).isFile();
        if (access == StoreAccess::Repair) {
            if (load.damaged) {
                load.damagedCopy = KeepDamagedCopy(FilePath()).value_or(QString());
            }
            // A repair that cannot write leaves the file as it was; the empty
            // store serves from memory and the next start repairs again.
            static_cast<void>(SaveMacroStore());
            load.repaired = true;
            if (!load.damagedCopy.isEmpty() && OnDamagedCopyKept) {
                OnDamagedCopyKept(load.damagedCopy);
            }
        }
    }
    if (listing == NameListing::Build) {
        load.names = ListMacroNames(image_);
    }
    return load;
}

bool MacroStore::SaveMacroStore() {
    QDir().mkdir(configFolder_);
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
