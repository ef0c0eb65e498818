/*
 * Checks the text a button shows for its stored function against the English table. Factory
 * buttons, every fixed-function menu template, and out-of-range indexes read their row. Hot keys,
 * keyboard keys and macros are built by hand and read their own content: the key combination, the
 * key name or the macro name.
 */
#include "macros/function_templates.h"
#include "profiles/factory_profile.h"
#include "window_parts/button_function_text.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

const LanguageTable English = LanguageTable::Of(Language::English);

TEST(ButtonFunctionText, factoryButtonsShowTheirFunctionRows) {
    // Factory profile 0 is the reference here; the twelve expected captions follow button order,
    // so index 0 is the first button.
    const ProfileRecord profile = FactoryProfile(0);
    const char* expected[ButtonCount] = {"Click",   "Right Click", "Middle Button", "DPI -",
                                         "DPI +",   "Disable",     "Disable",       "Disable",
                                         "Disable", "Disable",     "Backward",      "Forward"};
    // The button index is streamed into each failure so a mismatch names the button.
    for (int button = 0; button < ButtonCount; ++button) {
        EXPECT_EQ(ButtonFunctionText(profile.buttons[static_cast<std::size_t>(button)], English),
                  QString::fromLatin1(expected[button]))
            << button;
    }
}

// Only the template's function part is set, so the text must come from the function index alone.
TEST(ButtonFunctionText, everyMenuTemplateWithAFixedFunctionShowsItsRow) {
    for (const FunctionTemplateRow& row : FunctionTemplates()) {
        ActionRecord button;
        button.functionPart = row.functionTemplate;
        const ActionKind kind = row.functionTemplate.Kind();
        // These three kinds are described by what they carry rather than by a fixed row, so they
        // are tested separately below.
        if (kind == ActionKind::HotKey || kind == ActionKind::KeyboardKey ||
            kind == ActionKind::Macro) {
            continue;
        }
        EXPECT_EQ(ButtonFunctionText(button, English),
                  English.RowText(row.functionTemplate.functionIndex))
            << row.itemName;
    }
}

TEST(ButtonFunctionText, combinationsKeysAndMacrosAreDescribedByTheirContent) {
    ActionRecord combination;
    combination.functionPart = *FindFunctionTemplate("HotKey");
    combination.SetModifier(Modifier::Ctrl, true);
    // Ctrl is set as a modifier before the steps are built, and the expected caption joins it to
    // the key with a plus sign.
    BuildCombinationSteps(combination, KeyCodes::Letter('C'));
    EXPECT_EQ(ButtonFunctionText(combination, English), "Ctrl+C");

    ActionRecord key;
    key.functionPart = *FindFunctionTemplate("KeyboardRepeat");
    key.functionPart.singleCode = KeyCodes::FunctionKey(5);
    EXPECT_EQ(ButtonFunctionText(key, English), "F5");

    ActionRecord macro;
    macro.functionPart = *FindFunctionTemplate("MacroSelect");
    macro.functionPart.kind = 0x17; // only the low four bits count
    macro.name.SetText(QStringLiteral("ABCDEFGHIJKLMNOP"));
    // A sixteen-character name comes back as its first fifteen characters, so the description
    // stops at fifteen units.
    EXPECT_EQ(ButtonFunctionText(macro, English), "ABCDEFGHIJKLMNO");
    // The button's own bytes are not changed by describing it.
    EXPECT_EQ(macro.name.Unit(15), u'P');
}

TEST(ButtonFunctionText, aFunctionIndexOutsideTheTableShowsNothing) {
    ActionRecord button;
    // 200 lies past the table's last row; the expected result is an empty string, not a fallback
    // caption.
    button.functionPart.functionIndex = 200;
    EXPECT_EQ(ButtonFunctionText(button, English), QString());
}

} // namespace
} // namespace wgmouse
