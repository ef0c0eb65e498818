// Starts the program's file handling on arbitrary settings files: config.ini,
// currentDpi.ini and the config-set.ini template, read through the INI layer by
// the same start-up load the tray program and wgmousectl run.
//
// Input layout: config.ini, then currentDpi.ini, then config-set.ini, the parts
// separated by the line "%%file%%"; a missing or empty part is a missing file.
//
// A load that succeeds writes back the default of every missing value; a
// second load must then read the same settings.

#include "config_window/web_address.h"
#include "platform/files/atomic_file.h"
#include "platform/files/ini_file.h"
#include "profiles/profile_store.h"
#include "scratch_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

constexpr std::array<const char*, 3> FileNames = {"config.ini", "currentDpi.ini", "config-set.ini"};

wgmouse::AppPaths Paths() {
    wgmouse::PathEnvironment environment;
    environment.executableFolder = folder->path();
    environment.wgmouseHome = folder->path();
    return wgmouse::AppPaths::Resolve(environment);
}

bool SameSettings(wgmouse::ProfileStore& first, wgmouse::ProfileStore& second) {
    const wgmouse::AppSettings& a = first.Settings();
    const wgmouse::AppSettings& b = second.Settings();
    return a.vendorId == b.vendorId && a.productId == b.productId && a.webAddress == b.webAddress &&
           a.onlineAddress == b.onlineAddress && a.helpAddress == b.helpAddress &&
           a.language == b.language && a.dpiIndicator == b.dpiIndicator && a.battery == b.battery &&
           a.reportedDpiLevel == b.reportedDpiLevel &&
           first.Profiles().ActiveProfile() == second.Profiles().ActiveProfile();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = wgmouse::fuzz::MakeScratchFolder();
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QDir base(folder->path());
    for (const char* name : FileNames) {
        QFile::remove(base.filePath(QString::fromLatin1(name)));
    }
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView separator("\n%%file%%\n");
    qsizetype start = 0;
    for (const char* name : FileNames) {
        const qsizetype end = input.indexOf(separator, start);
        const QByteArrayView part = input.sliced(start, (end < 0 ? input.size() : end) - start);
        if (!part.isEmpty() &&
            !wgmouse::WriteFileAtomically(base.filePath(QString::fromLatin1(name)), part)) {
            __builtin_trap();
        }
        if (end < 0) {
            break;
        }
        start = end + separator.size();
    }

    wgmouse::ProfileStore store(Paths());
    if (const std::optional<wgmouse::SettingError> error = store.LoadAtStartup()) {
        (void)error->Message();
        return 0;
    }
    const int active = store.Profiles().ActiveProfile();
    if (active < 0 || active > 4) {
        __builtin_trap();
    }
    for (const QString& address : {store.Settings().webAddress, store.Settings().onlineAddress,
                                   store.Settings().helpAddress}) {
        (void)wgmouse::OpenableWebAddress(address);
    }
    wgmouse::ProfileStore again(Paths());
    if (again.LoadAtStartup() || !SameSettings(store, again)) {
        __builtin_trap();
    }
    // Any section and key the file names can be read and rewritten.
    const wgmouse::IniFile config(store.SettingsFiles().ConfigIniPath());
    (void)config.ReadString(QStringLiteral("Setting"), QStringLiteral("Language"));
    (void)config.WriteString(QStringLiteral("Setting"), QStringLiteral("Language"),
                             QString::number(store.Settings().language));
    return 0;
}
