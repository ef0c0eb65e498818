// Takes arbitrary bytes as the macro file's content and drives the store the
// way the macro manager window does: list the names, describe each macro, find
// one by name, remove one and save. What is saved must read back unchanged.
//
// An input of the file's size is also tried with its checksum made right, so
// the fuzzer gets past the checksum to the records.

#include "macros/key_names.h"
#include "macros/macro_store.h"
#include "macros/macro_store_bytes.h"
#include "profile_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<wgmouse::MacroStore> store;

QByteArrayView ViewOf(const wgmouse::MacroStoreImage& image) {
    const auto bytes = wgmouse::BytesOf(image);
    return {bytes.data(), qsizetype(bytes.size())};
}

void ReadAndUse(QByteArrayView bytes) {
    const std::optional<wgmouse::MacroStoreImage> image = wgmouse::ParseMacroStore(bytes);
    if (!image) {
        return;
    }
    store->Image() = *image;
    const QStringList names = wgmouse::ListMacroNames(store->Image());
    if (names.size() != store->Count() || store->Count() > wgmouse::MacroCapacity) {
        __builtin_trap();
    }
    for (int index = 0; index < store->Count(); ++index) {
        wgmouse::ActionRecord macro = store->Entry(index);
        (void)wgmouse::ActionText(wgmouse::DialogMode::MacroManager, macro);
        (void)wgmouse::ActionText(wgmouse::DialogMode::Combo, macro);
        (void)wgmouse::ActionText(wgmouse::DialogMode::FireClick, macro);
    }
    // Every entry goes through the same code, and describing the steps of
    // all of them (up to 40 names each) or searching for every name would
    // take ten times as long as everything else together: the first, middle
    // and last entries stand for all of them.
    for (const int index : {0, store->Count() / 2, store->Count() - 1}) {
        if (index < 0 || index >= store->Count()) {
            continue;
        }
        (void)wgmouse::ctl::DescribeSteps(store->Entry(index).functionPart);
        const int found = store->FindMacroByName(names.at(index));
        if (found < 0 || found > index) {
            __builtin_trap();
        }
    }
    if (store->Count() > 0) {
        store->RemoveEntry(store->Count() / 2);
    }
    const QByteArray saved = wgmouse::MacroStoreBytes(store->Image());
    const std::optional<wgmouse::MacroStoreImage> reread = wgmouse::ParseMacroStore(saved);
    if (!reread || reread->count.Value() != store->Count() ||
        ViewOf(*reread) != QByteArrayView(saved)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store is only used in memory; its folder is never touched.
    wgmouse::PathEnvironment environment;
    environment.executableFolder = QStringLiteral("/nonexistent");
    environment.wgmouseHome = QStringLiteral("/nonexistent");
    store = std::make_unique<wgmouse::MacroStore>(wgmouse::AppPaths::Resolve(environment));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadAndUse(input);
    if (size == wgmouse::MacroStoreLayout::Size) {
        // The same bytes with the checksum they need, without a copy on the heap.
        static wgmouse::MacroStoreImage image;
        std::memcpy(&image, data, size);
        image.checksum.Set(wgmouse::MacroStoreChecksum(image));
        ReadAndUse(ViewOf(image));
    }
    return 0;
}
