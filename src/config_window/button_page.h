#pragma once

#include "config_window/dpi_page.h"
#include "config_window/page_context.h"
#include "macros/action_record.h"
#include "macros/key_names.h"
#include "platform/forms/form.h"

#include <QString>
#include <functional>

namespace wgmouse {

class TTntMenuItem;

// The button page: the function of each of the twelve buttons, the polling
// rate and the desktop mouse settings of the profile. The frame reaches the
// page only through these entry points; each does nothing while the page's
// skin is missing.
class ButtonPage {
public:
    // Opens the macro manager window in `mode` on `record`, which it may
    // change; returns the window's modal result.
    using EditActionHandler = std::function<DialogResult(const QString& skinFileName,
                                                         DialogMode mode, ActionRecord& record)>;

    ButtonPage(PageContext& context, DpiPage& dpiPage) : context_(context), dpiPage_(dpiPage) {}

    // Sets up the page's controls once its skin exists.
    void SetUp();
    // The page skin's click handler.
    void ButtonPageEvent(TSkin& skin, TSkinButton& control);
    // Click handler of every function item of the button function menu.
    void ButtonMenuClick(TTntMenuItem& item);

    // True when a button other than `button` holds the left click.
    bool OtherButtonHasClick(int button) const;
    // Gives `button` the function of `item`; true when the button changed.
    bool AssignFunction(const TTntMenuItem& item, int button,
                        const FunctionTemplate& functionTemplate);
    // Where the four items that edit a function in the macro manager window
    // send it. Until a window is plugged in they leave the button unchanged.
    void SetEditAction(EditActionHandler handler) { editAction_ = std::move(handler); }

    // Button 0..11, or -1 for all twelve.
    void RefreshButtonCaptions(int button);
    // The polling rate; ends with the DPI levels of both pages.
    void RefreshReportRate();
    // The pointer speed, precision, double-click and wheel controls.
    void RefreshMouseSettings();

private:
    void ShowClickWarning();
    void OpenFunctionMenu(TSkin& skin, TSkinButton& control, int button);
    bool HandleSettingControl(const QString& name, const TSkinButton& control);

    PageContext& context_;
    DpiPage& dpiPage_;
    EditActionHandler editAction_ = [](const QString&, DialogMode, ActionRecord&) {
        return DialogResult::Cancel;
    };
};

} // namespace wgmouse
