#pragma once

#include "platform/dialogs/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace wgmouse {

// Qt's own dialogs, modal over the parent window (or over the whole program
// when there is none).
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void SetParent(QWidget* window) { parent_ = window; }

    std::optional<QString> OpenFile(const FileDialogSettings& settings) override;
    std::optional<QString> SaveFile(const FileDialogSettings& settings) override;
    std::optional<ColourBgr> ChooseColour(ColourBgr initial) override;

private:
    enum class Purpose { Open, Save };
    std::optional<QString> RunFileDialog(const FileDialogSettings& settings, Purpose purpose);

    QPointer<QWidget> parent_;
};

} // namespace wgmouse
