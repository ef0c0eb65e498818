#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace wgmouse {

// A colour as the skins and profiles hold it: 0x00BBGGRR.
using ColourBgr = std::uint32_t;

struct FileDialogSettings {
    // Added to a chosen name that has no extension, e.g. ".pro".
    QString defaultExtension;
    // Pairs of description and patterns, all separated by '|', patterns of
    // one pair by ';': "Gaming Mouse Profile|*.pro".
    QString filter;
    // Where the dialog starts; empty for the toolkit's choice.
    QString initialFolder;
};

// The profile file dialogs: ".pro" files, starting in `initialFolder`.
inline FileDialogSettings ProfileFileDialogSettings(const QString& initialFolder) {
    return {QStringLiteral(".pro"), QStringLiteral("Gaming Mouse Profile|*.pro"), initialFolder};
}

// The modal dialogs the configuration window asks the user through. Each
// returns the user's choice, or nothing when the user cancels.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An existing file to read.
    virtual std::optional<QString> OpenFile(const FileDialogSettings& settings) = 0;
    // A file name to write to (the file need not exist).
    virtual std::optional<QString> SaveFile(const FileDialogSettings& settings) = 0;
    virtual std::optional<ColourBgr> ChooseColour(ColourBgr initial) = 0;
};

} // namespace wgmouse
