/*
 * Implements Dialogs with Qt's non-native file and colour dialogs, themed dark and modal over
 * parent_. Both file dialogs share RunFileDialog, which converts the filter string and default
 * extension, sets open or save mode, and returns the first chosen path with the extension added if
 * it is missing. Colours are passed in and out as 0x00BBGGRR.
 */
#include "platform/dialogs/qt_dialogs.h"

#include "platform/dialogs/file_filter.h"
#include "platform/theme/dark_theme.h"

#include <QColorDialog>
#include <QFileDialog>

namespace wgmouse {

namespace {

QColor FromBgr(ColourBgr colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

ColourBgr ToBgr(const QColor& colour) {
    // Inverse of FromBgr: red in the low byte and blue in bits 16 to 23, so a colour round-trips
    // unchanged.
    return static_cast<ColourBgr>(colour.red()) | static_cast<ColourBgr>(colour.green()) << 8 |
           static_cast<ColourBgr>(colour.blue()) << 16;
}

} // namespace

std::optional<QString> QtDialogs::OpenFile(const FileDialogSettings& settings) {
    return RunFileDialog(settings, Purpose::Open);
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogSettings& settings) {
    return RunFileDialog(settings, Purpose::Save);
}

std::optional<QString> QtDialogs::RunFileDialog(const FileDialogSettings& settings,
                                                Purpose purpose) {
    // A parent window that has been deleted reads as null through the QPointer.
    QFileDialog dialog(parent_, QString(), settings.initialFolder);
    // Qt's own dialog, not the desktop's: only it takes the dark palette.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ApplyDarkTheme(dialog);
    dialog.setNameFilters(QtNameFilters(settings.filter));
    // Qt wants the suffix without its dot.
    dialog.setDefaultSuffix(BareExtension(settings.defaultExtension));
    if (purpose == Purpose::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Qt's dialog has no read-only box to hide.
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    // A cancel and an empty selection are both reported as the user cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // A name the dialog did not check itself may lack the extension.
    return WithDefaultExtension(dialog.selectedFiles().constFirst(), settings.defaultExtension);
}

std::optional<ColourBgr> QtDialogs::ChooseColour(ColourBgr initial) {
    QColorDialog dialog(FromBgr(initial), parent_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    ApplyDarkTheme(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ToBgr(dialog.selectedColor());
}

} // namespace wgmouse
