#pragma once

#include <QString>

namespace wgmouse {

// Where the program keeps its files.
//
// Portable (the build tree, an unpacked folder, or WGMOUSE_HOME set): the data
// (config.ini, currentDpi.ini, config/) lives in the executable's folder, or in
// WGMOUSE_HOME when that is set; the skins sit beside the executable.
//
// Installed (the executable is `<prefix>/bin/…`, `<prefix>/share/wgmouse` exists
// and WGMOUSE_HOME is unset): the data lives in `$XDG_CONFIG_HOME/wgmouse/`, the
// skins and the settings template in `<prefix>/share/wgmouse/`.
//
// Every folder is returned with a trailing '/', so a file name is appended
// directly. Paths are UTF-8 text throughout.
enum class InstallKind { Portable, Installed };

// What the folders are decided from; FromEnvironment() reads it from the process.
struct PathEnvironment {
    QString executableFolder;
    QString wgmouseHome;   // WGMOUSE_HOME, empty when unset
    QString xdgConfigHome; // XDG_CONFIG_HOME, empty when unset
    QString homeFolder;    // HOME
};

class AppPaths {
public:
    static AppPaths FromEnvironment();
    static AppPaths Resolve(const PathEnvironment& environment);

    InstallKind Kind() const { return kind_; }

    // config.ini, currentDpi.ini and the config/ folder are here.
    const QString& ProgramFolder() const { return programFolder_; }
    // The profile files and the macro file.
    QString ConfigFolder() const { return programFolder_ + QStringLiteral("config/"); }
    const QString& SkinsFolder() const { return skinsFolder_; }
    const QString& ExecutableFolder() const { return executableFolder_; }

    // A shipped read-only file such as the settings template: the copy in the
    // program folder when there is one, else, when installed, the one under
    // `<prefix>/share/wgmouse/`; the program-folder path when neither exists.
    QString TemplateFile(const QString& fileName) const;

    // Creates the program folder (and its parents) when it is missing, for the
    // user alone; installed, the folder is the program's own in the user's
    // configuration and is kept the user's alone even when it exists. True
    // when it exists afterwards.
    bool EnsureProgramFolder() const;

private:
    InstallKind kind_ = InstallKind::Portable;
    QString executableFolder_;
    QString programFolder_;
    QString skinsFolder_;
    QString shareFolder_;
};

} // namespace wgmouse
