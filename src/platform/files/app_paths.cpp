/*
 * Works out the executable, program, skins and share folders from a PathEnvironment, so Resolve
 * can be given fixed values while FromEnvironment reads the real process. The result starts as
 * portable; WGMOUSE_HOME then moves only the program folder, or else an executable in a bin folder
 * beside share/wgmouse switches to the installed layout. TemplateFile and EnsureProgramFolder use
 * kind_ to choose between the program's own folder and the shared one, and to decide whether to
 * tighten folder rights.
 */
#include "platform/files/app_paths.h"

#include "platform/files/owner_only_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace wgmouse {
namespace {

QString WithTrailingSlash(QString folder) {
    if (!folder.endsWith(u'/')) {
        folder.append(u'/');
    }
    return folder;
}

QString ExecutableFolderOfThisProcess() {
    // Reads the Linux /proc link to the running binary; when it cannot be read, the current folder
    // is used instead.
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QString target = executable.symLinkTarget();
    if (target.isEmpty()) {
        return QDir::currentPath();
    }
    return QFileInfo(target).absolutePath();
}

// The XDG base-directory rules ignore a relative XDG_CONFIG_HOME.
QString ConfigHome(const PathEnvironment& environment) {
    if (!environment.xdgConfigHome.isEmpty() && QDir::isAbsolutePath(environment.xdgConfigHome)) {
        return environment.xdgConfigHome;
    }
    // HOME "/home/u" gives "/home/u/.config".
    return WithTrailingSlash(environment.homeFolder) + QStringLiteral(".config");
}

} // namespace

AppPaths AppPaths::FromEnvironment() {
    PathEnvironment environment;
    environment.executableFolder = ExecutableFolderOfThisProcess();
    environment.wgmouseHome = qEnvironmentVariable("WGMOUSE_HOME");
    environment.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    environment.homeFolder = QDir::homePath();
    return Resolve(environment);
}

AppPaths AppPaths::Resolve(const PathEnvironment& environment) {
    AppPaths paths;
    const QString executableFolder = QDir::cleanPath(environment.executableFolder);
    paths.executableFolder_ = WithTrailingSlash(executableFolder);
    paths.skinsFolder_ = paths.executableFolder_ + QStringLiteral("skins/");
    paths.programFolder_ = paths.executableFolder_;

    if (!environment.wgmouseHome.isEmpty()) {
        paths.programFolder_ =
            WithTrailingSlash(QDir::cleanPath(QDir(environment.wgmouseHome).absolutePath()));
        // WGMOUSE_HOME keeps the portable kind and the skins beside the executable; a relative
        // value is made absolute against the current folder.
        return paths;
    }
    const QFileInfo executableFolderInfo(executableFolder);
    // The absolutePath of the executable folder is its parent, the prefix: for "/usr/bin" the
    // prefix is "/usr" and the share folder is "/usr/share/wgmouse".
    const QString prefix = executableFolderInfo.absolutePath();
    const QString shareFolder = QDir::cleanPath(prefix + QStringLiteral("/share/wgmouse"));
    if (executableFolderInfo.fileName() == QStringLiteral("bin") &&
        QFileInfo(shareFolder).isDir()) {
        paths.kind_ = InstallKind::Installed;
        paths.shareFolder_ = WithTrailingSlash(shareFolder);
        paths.skinsFolder_ = paths.shareFolder_ + QStringLiteral("skins/");
        paths.programFolder_ = WithTrailingSlash(
            QDir::cleanPath(ConfigHome(environment) + QStringLiteral("/wgmouse")));
    }
    return paths;
}

QString AppPaths::TemplateFile(const QString& fileName) const {
    const QString local = programFolder_ + fileName;
    // Only the installed layout falls back to the shared copy; a portable layout always gets the
    // local path.
    if (kind_ == InstallKind::Installed && !QFileInfo::exists(local)) {
        const QString shared = shareFolder_ + fileName;
        if (QFileInfo::exists(shared)) {
            return shared;
        }
    }
    return local;
}

bool AppPaths::EnsureProgramFolder() const {
    if (!MakeOwnerOnlyFolder(programFolder_)) {
        return false;
    }
    // A portable folder is the executable's or one the user named, whose
    // rights are the user's choice.
    if (kind_ == InstallKind::Installed) {
        RestrictFolderToOwner(programFolder_);
    }
    return true;
}

} // namespace wgmouse
