// What the button page does with a click: the function menu of a button,
// the Click rule, and the polling-rate and desktop mouse controls.

#include "config_window/button_page.h"
#include "config_window/button_page_rules.h"
#include "config_window/page_formats.h"
#include "config_window/value_mappings.h"
#include "platform/forms/form.h"

namespace wgmouse {

// Asks the shared rule about the profile being edited now, so each check sees the buttons' current
// functions.
bool ButtonPage::OtherButtonHasClick(int button) const {
    return wgmouse::OtherButtonHasClick(context_.store.Profiles().Edited(), button);
}

// Used whenever a choice would leave the profile with no button other than this one holding the
// left click.
void ButtonPage::ShowClickWarning() {
    // An empty title lets the dialog show its own "Warning!".
    context_.showMessageDialog(QStringLiteral("skin_message_hint.ini"),
                               context_.language.LanguageText(TextId::ClickWarning), QString(),
                               QString());
}

// The menu opens only when another button keeps the left click; otherwise the warning is shown
// instead. For example, if button 0 alone holds Click, pressing it gives the warning and no menu.
void ButtonPage::OpenFunctionMenu(TSkin& skin, TSkinButton& control, int button) {
    if (OtherButtonHasClick(button)) {
        TntPopupMenu& menu = context_.menus.buttonConfig;
        ShowButtonOnlyItems(menu, button);
        // The Tag carries the button to ButtonMenuClick, which reads it back through MenuButton.
        menu.SetTag(button);
        PopupAtControl(menu, skin, control, PopupPlacement::BesideRight, context_.menuMetrics);
    } else {
        ShowClickWarning();
    }
    // Runs after either branch.
    context_.skins.ClearAllHover();
}

// The button names are tried first, the index they yield is used as a 0-based button slot, and
// each match returns so no later check sees the same name.
void ButtonPage::ButtonPageEvent(TSkin& skin, TSkinButton& control) {
    const QString& name = control.Name;
    if (const std::optional<int> button =
            NumberedIndex(name, QStringLiteral("Btn"), 1, ButtonCount)) {
        OpenFunctionMenu(skin, control, *button);
        return;
    }
    // On this page the indicator switch changes nothing; the DPI page stores it.
    if (name == QLatin1String("BreathLightFunc")) {
        return;
    }
    // With -1, PickColour chooses the target itself: the active DPI level's colour when the
    // indicator is on, else the edited profile's colour.
    if (name == QLatin1String("BreathLightColor")) {
        dpiPage_.PickColour(-1);
        return;
    }
    // The setting controls are tried before the Mode radios; a true result means the name was
    // taken.
    if (HandleSettingControl(name, control)) {
        return;
    }
    if (const std::optional<int> level =
            NumberedIndex(name, QStringLiteral("Mode"), 1, DpiLevelCount)) {
        // Choosing a Mode radio makes that level active, and the refresh shows it on both pages.
        context_.store.Profiles().Edited().activeDpiLevel = static_cast<std::uint8_t>(*level);
        dpiPage_.RefreshDpiLevels();
    }
}

// The polling rate and the desktop mouse settings: each control stores its
// value and moves its twin (the spin beside a slider and the reverse).
bool ButtonPage::HandleSettingControl(const QString& name, const TSkinButton& control) {
    // Returns false only for a name it does not know, leaving it to the caller's later checks.
    ProfileRecord& profile = context_.store.Profiles().Edited();
    TSkin& skin = *context_.skins.buttonPage;
    // A polling-rate radio only stores its rate; it has no twin control to move.
    if (const std::optional<std::uint8_t> rate = ReportRateOfRadio(name)) {
        profile.reportRate = *rate;
        return true;
    }
    if (name == QLatin1String("Enhance pointer precision")) {
        profile.enhancePointerPrecision = control.Checked ? 1 : 0;
    } else if (name == QLatin1String("Slider Pointer Speed")) {
        // Slider and spin share one position range; the position is stored as a pointer speed
        // through the mapping, and the raw position moves the twin.
        profile.pointerSpeed.Set(PointerSpeedFromPosition(control.SliderValue));
        skin.SetSpinValue(QStringLiteral("Spin Pointer Speed"), control.SliderValue, QString());
    } else if (name == QLatin1String("Spin Pointer Speed")) {
        profile.pointerSpeed.Set(PointerSpeedFromPosition(control.SpinValue));
        skin.SetSliderPos(QStringLiteral("Slider Pointer Speed"), control.SpinValue);
    } else if (name == QLatin1String("Spin Double Click Speed")) {
        profile.doubleClickTime.Set(DoubleClickTimeFromPosition(control.SpinValue));
        skin.SetSliderPos(QStringLiteral("Slider Double Click Speed"), control.SpinValue);
    } else if (name == QLatin1String("Slider Double Click Speed")) {
        profile.doubleClickTime.Set(DoubleClickTimeFromPosition(control.SliderValue));
        skin.SetSpinValue(QStringLiteral("Spin Double Click Speed"), control.SliderValue,
                          QString());
    } else if (name == QLatin1String("Radio one page") ||
               name == QLatin1String("Radio scrollspeed_ON_OFF")) {
        // Either radio of the pair may be the one clicked, so the stored flag is read from the
        // skin's tick on "Radio one page", not from the clicked control.
        profile.scrollOnePage = skin.IsChecked(QStringLiteral("Radio one page")) ? 1 : 0;
    } else if (name == QLatin1String("Scroll speed")) {
        // The wheel lines are stored as the position itself, with no mapping.
        profile.wheelScrollLines.Set(control.SliderValue);
        skin.SetSpinValue(QStringLiteral("Spin scroll speed"), control.SliderValue, QString());
    } else if (name == QLatin1String("Spin scroll speed")) {
        profile.wheelScrollLines.Set(control.SpinValue);
        skin.SetSliderPos(QStringLiteral("Scroll speed"), control.SpinValue);
    } else {
        return false;
    }
    return true;
}

// Items without a template, or a menu Tag that is not a button, end the click with no change.
void ButtonPage::ButtonMenuClick(TTntMenuItem& item) {
    // Each function item carries its template in the fixed table.
    const FunctionTemplate* const carried = item.Payload<FunctionTemplate>();
    if (carried == nullptr) {
        return;
    }
    const std::optional<int> button = MenuButton(context_.menus.buttonConfig);
    if (!button) {
        return;
    }
    const FunctionTemplate& functionTemplate = *carried;
    // Choosing Click itself is always allowed. Any other function needs another button that keeps
    // Click: if button 2 alone holds it, choosing another function for button 2 shows the warning
    // and leaves the button as it was.
    if (functionTemplate.functionIndex != ClickFunctionIndex && !OtherButtonHasClick(*button)) {
        ShowClickWarning();
        return;
    }
    // Captions are redrawn only when the button's record changed.
    if (AssignFunction(item, *button, functionTemplate)) {
        RefreshButtonCaptions(*button);
    }
}

// Out-of-range buttons are refused. A listed item opens the macro manager window on a working
// copy; any other item copies its template straight into the slot.
bool ButtonPage::AssignFunction(const TTntMenuItem& item, int button,
                                const FunctionTemplate& functionTemplate) {
    if (button < 0 || button >= ButtonCount) {
        return false;
    }
    ActionRecord& slot =
        context_.store.Profiles().Edited().buttons[static_cast<std::size_t>(button)];
    const MacroWindowItem* macroWindow = FindMacroWindowItem(item.Name().toStdString());
    if (macroWindow == nullptr) {
        CopyFunctionPart(slot, functionTemplate);
        return true;
    }
    // The window edits a copy, so any result but Ok leaves the slot untouched. The default handler
    // returns Cancel, which makes every listed item return false.
    ActionRecord workingCopy = MacroWindowWorkingCopy(slot, macroWindow->mode, functionTemplate);
    if (editAction_(QString::fromLatin1(macroWindow->skinFileName.data(),
                                        static_cast<qsizetype>(macroWindow->skinFileName.size())),
                    macroWindow->mode, workingCopy) != DialogResult::Ok) {
        return false;
    }
    // The whole record is replaced. In FireClick mode the copy began as a default record plus the
    // function part, so the slot's other bytes take those defaults.
    slot = workingCopy;
    return true;
}

} // namespace wgmouse
