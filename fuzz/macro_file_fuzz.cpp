// Loads arbitrary bytes as the macro file and drives the store the way the
// macro manager window does: list the names, describe each macro, find one by
// name, remove one and save. What was saved must load again unrepaired.
//
// An input of the file's size is also tried with its checksum made right, so
// the fuzzer gets past the checksum to the records.

#include "macros/key_names.h"
#include "macros/macro_store.h"
#include "platform/files/atomic_file.h"
#include "profile_text.h"
#include "scratch_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;
std::unique_ptr<wgmouse::AppPaths> paths;

void LoadAndUse(QByteArrayView bytes) {
    wgmouse::MacroStore store(*paths);
    if (!wgmouse::WriteFileAtomically(store.FilePath(), bytes)) {
        __builtin_trap();
    }
    const wgmouse::MacroStoreLoad load = store.LoadMacroStore(wgmouse::NameListing::Build);
    if (load.names.size() != store.Count() || store.Count() > wgmouse::MacroCapacity) {
        __builtin_trap();
    }
    for (int index = 0; index < store.Count(); ++index) {
        wgmouse::ActionRecord macro = store.Entry(index);
        (void)wgmouse::ActionText(wgmouse::DialogMode::MacroManager, macro);
        (void)wgmouse::ActionText(wgmouse::DialogMode::Combo, macro);
        (void)wgmouse::ActionText(wgmouse::DialogMode::FireClick, macro);
        (void)wgmouse::ctl::DescribeSteps(macro.functionPart);
        const int found = store.FindMacroByName(load.names.at(index));
        if (found < 0 || found > index) {
            __builtin_trap();
        }
    }
    if (store.Count() > 0) {
        store.RemoveEntry(store.Count() / 2);
    }
    if (!store.SaveMacroStore()) {
        __builtin_trap();
    }
    wgmouse::MacroStore reloaded(*paths);
    if (reloaded.LoadMacroStore(wgmouse::NameListing::Skip).repaired ||
        reloaded.Count() != store.Count()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = wgmouse::fuzz::MakeScratchFolder();
    if (!folder->isValid() || !QDir(folder->path()).mkpath(QStringLiteral("config"))) {
        return 1;
    }
    wgmouse::PathEnvironment environment;
    environment.executableFolder = folder->path();
    environment.wgmouseHome = folder->path();
    paths = std::make_unique<wgmouse::AppPaths>(wgmouse::AppPaths::Resolve(environment));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    LoadAndUse(input);
    if (size == wgmouse::MacroStoreLayout::Size) {
        std::optional<wgmouse::MacroStoreImage> image =
            wgmouse::RecordFromBytes<wgmouse::MacroStoreImage>(input);
        if (!image) {
            __builtin_trap();
        }
        image->checksum.Set(wgmouse::MacroStoreChecksum(*image));
        LoadAndUse(wgmouse::ToByteArray(*image));
    }
    return 0;
}
