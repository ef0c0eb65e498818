// The macro manager window in its four modes: what it shows for the record
// it is given, what OK stores, and the macro list's New, naming and Delete
// flows with the macro file written only on OK.

#include "macro_manager_fixture.h"

#include <QKeyEvent>
#include <QWidget>

namespace wgmouse::testing {
namespace {

// Flag that marks a key event as a release; on its own it stands for a release with no other flag
// bits set.
constexpr std::uint32_t Up = Keys::Released;

// Builds a hot-key record. Modifiers are set before BuildCombinationSteps runs, and the steps it
// builds include them: Ctrl and Alt with Delete give six steps. A key of 0 stands for no key.
ActionRecord Combination(std::initializer_list<Modifier> modifiers, KeyCode key) {
    ActionRecord record{};
    record.functionPart.kind = static_cast<std::uint8_t>(ActionKind::HotKey);
    for (const Modifier modifier : modifiers) {
        record.SetModifier(modifier, true);
    }
    BuildCombinationSteps(record, key);
    return record;
}

// The combo window must show the record's modifier checks and key name. OK rebuilds the same
// function part, and key capture is on only while the window is open.
TEST_F(MacroManagerTest, comboShowsTheStoredCombinationAndOkRebuildsIt) {
    ActionRecord record = Combination({Modifier::Ctrl, Modifier::Alt}, KeyCodes::Delete);
    // Kept so the rebuilt function part can be compared with the one first built.
    const ActionRecord before = record;

    const DialogResult result = Open("skin_combo.ini", DialogMode::Combo, record, [&] {
        TSkin& skin = *setup_.WindowSkin();
        EXPECT_TRUE(skin.IsChecked(QStringLiteral("Ctrl")));
        EXPECT_TRUE(skin.IsChecked(QStringLiteral("Alt")));
        EXPECT_FALSE(skin.IsChecked(QStringLiteral("Shift")));
        EXPECT_FALSE(skin.IsChecked(QStringLiteral("None")));
        EXPECT_EQ(setup_.JvEditKeyboard().Text(), QStringLiteral("Delete"));
        EXPECT_TRUE(setup_.JvEditKeyboard().Visible());
        EXPECT_TRUE(setup_.KeyCaptureInstalled());
        Click("BUTTON_OK");
    });

    EXPECT_EQ(result, DialogResult::Ok);
    // Ctrl, Alt and Delete, each pressed and then released: 3 × 2 = 6 steps.
    EXPECT_EQ(record.functionPart.stepCount, 6);
    EXPECT_EQ(record.functionPart, before.functionPart);
    EXPECT_FALSE(setup_.KeyCaptureInstalled());
}

// "None" hides the modifiers without clearing their flags, so turning it off again brings Ctrl
// back checked and enabled.
TEST_F(MacroManagerTest, noneStoresOnlyTheKeyAndKeepsTheModifierFlags) {
    ActionRecord record = Combination({Modifier::Ctrl}, KeyCodes::Letter('C'));

    const DialogResult result = Open("skin_combo.ini", DialogMode::Combo, record, [&] {
        TSkin& skin = *setup_.WindowSkin();
        // The first click turns None on: Ctrl shows unchecked and cannot be clicked.
        Click("None");
        EXPECT_FALSE(skin.IsChecked(QStringLiteral("Ctrl")));
        EXPECT_FALSE(skin.FindButton(QStringLiteral("Ctrl"))->Enabled);
        // The second click turns None off and restores the earlier check state.
        Click("None");
        EXPECT_TRUE(skin.IsChecked(QStringLiteral("Ctrl")));
        EXPECT_TRUE(skin.FindButton(QStringLiteral("Ctrl"))->Enabled);
        // The third click leaves None on, so OK stores the key with no modifier steps.
        Click("None");
        Click("BUTTON_OK");
    });

    EXPECT_EQ(result, DialogResult::Ok);
    // Only C pressed and released: 1 × 2 = 2 steps.
    EXPECT_EQ(record.functionPart.stepCount, 2);
    EXPECT_EQ(record.functionPart.stepCodes[0], KeyCodes::Letter('C'));
    // Both checks hold at once. NoModifiers reads the None choice, while the Ctrl flag from the
    // record stays set.
    EXPECT_TRUE(record.NoModifiers());
    EXPECT_TRUE(record.HasModifier(Modifier::Ctrl));
}

// With key 0 and only Shift checked, the modifier alone makes the steps: Shift pressed, then
// released.
TEST_F(MacroManagerTest, onlyShiftAndNoKeyStoresShiftPressAndRelease) {
    ActionRecord record = Combination({}, 0);

    const DialogResult result = Open("skin_combo.ini", DialogMode::Combo, record, [&] {
        Click("Shift");
        Click("BUTTON_OK");
    });

    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(record.functionPart.stepCount, 2);
    EXPECT_EQ(record.functionPart.stepCodes[0], KeyCodes::LeftShift);
    EXPECT_TRUE(record.functionPart.StepPresses(0));
    EXPECT_FALSE(record.functionPart.StepPresses(1));
}

// With no modifier and no key, OK has nothing to build. The window then reports Cancel and leaves
// the function part as it was.
TEST_F(MacroManagerTest, comboWithNothingToStoreEndsAsCancelled) {
    ActionRecord record = Combination({}, 0);
    const ActionRecord before = record;

    EXPECT_EQ(Open("skin_combo.ini", DialogMode::Combo, record, [&] { Click("BUTTON_OK"); }),
              DialogResult::Cancel);
    EXPECT_EQ(record.functionPart, before.functionPart);
}

// While the key field has focus, HandleKeyEvent returns true for both the press and the release,
// so neither passes on. A modifier key is taken as the key itself.
TEST_F(MacroManagerTest, focusedKeyFieldCapturesAPressedKeyAndSwallowsIt) {
    ActionRecord record = Combination({}, 0);

    const DialogResult result = Open("skin_combo.ini", DialogMode::Combo, record, [&] {
        setup_.JvEditKeyboard().SetFocus();
        // An ASSERT failure returns only from this lambda; Open then closes the still-open window
        // as cancelled.
        ASSERT_TRUE(setup_.JvEditKeyboard().Focused());
        EXPECT_TRUE(setup_.HandleKeyEvent(Keys::LeftCtrl, 0));
        EXPECT_TRUE(setup_.HandleKeyEvent(Keys::LeftCtrl, Up));
        EXPECT_EQ(setup_.JvEditKeyboard().Text(), QStringLiteral("L-CTRL"));
        EXPECT_EQ(setup_.JvEditKeyboard().Tag(), KeyCodes::LeftCtrl);
        Click("BUTTON_OK");
    });

    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(CombinationKey(record), KeyCodes::LeftCtrl);
}

// Sends a real Qt key event to the field's widget, not through HandleKeyEvent.
TEST_F(MacroManagerTest, keyboardEventsReachTheKeyFieldThroughTheHook) {
    ActionRecord record = Combination({}, 0);

    Open("skin_combo.ini", DialogMode::Combo, record, [&] {
        setup_.JvEditKeyboard().SetFocus();
        // Right Ctrl as the desktop reports it: evdev code 97, X11 keycode 105.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 105, 0, 0);
        press.setTimestamp(4242);

        // sendEvent returns what the widget's event handling returned, so true means the key was
        // taken and not passed on.
        const bool swallowed = QApplication::sendEvent(setup_.JvEditKeyboard().Widget(), &press);

        EXPECT_TRUE(swallowed);
        // Qt::Key_Control is the same for both sides, so the native scan code is what makes this
        // Right Ctrl and not Left Ctrl.
        EXPECT_EQ(setup_.JvEditKeyboard().Text(), QStringLiteral("R-CTRL"));
        EXPECT_EQ(setup_.JvEditKeyboard().Tag(), KeyCodes::RightCtrl);
    });
}

// With focus on the form and not on the key field, the key passes (false) and the field stays
// empty.
TEST_F(MacroManagerTest, keysPassWhenTheKeyFieldHasNoFocus) {
    ActionRecord record = Combination({}, 0);

    Open("skin_combo.ini", DialogMode::Combo, record, [&] {
        setup_.Form().Widget()->setFocus();
        EXPECT_FALSE(setup_.HandleKeyEvent(Keys::A, 0));
        EXPECT_EQ(setup_.JvEditKeyboard().Text(), QString());
    });
}

// In FireClick mode the captured key is stored as singleCode. An Enter with the extended flag is
// stored as keypad Enter.
TEST_F(MacroManagerTest, singleKeyModeStoresTheCapturedKey) {
    ActionRecord record{};
    record.functionPart.kind = static_cast<std::uint8_t>(ActionKind::KeyboardKey);

    const DialogResult result = Open("skin_fire_click.ini", DialogMode::FireClick, record, [&] {
        // Shown as 0, which the field's own rule raises to its minimum.
        EXPECT_EQ(setup_.JvEditSpeed().Text(), QStringLiteral("2"));
        // For a single key the repeat field may show 0; for a macro, 0 is raised to 1 (see the
        // cases below).
        EXPECT_EQ(setup_.JvEditRepeat().Text(), QStringLiteral("0"));
        setup_.JvEditKeyboard().SetFocus();
        // Tap sends a press and then a release of the same key with the same flags.
        Tap(Keys::Enter, Keys::Extended);
        Click("BUTTON_OK");
    });

    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(record.functionPart.singleCode, KeyCodes::KeypadEnter);
}

// One row of the typing table: a name for the case, the characters typed one by one, and the text
// the field must then show.
struct NumberCase {
    const char* sentence;
    DialogMode mode;
    const char* typed;
    const char* shown;
};

// gtest prints a parameter row with this, so each row shows by its sentence.
void PrintTo(const NumberCase& row, std::ostream* stream) {
    *stream << row.sentence;
}

class NumberFieldTest : public MacroManagerTest,
                        public ::testing::WithParamInterface<NumberCase> {};

// The mode decides the skin and the record kind, and so which lower limit the repeat field
// applies.
TEST_P(NumberFieldTest, repeatFieldKeepsItsRange) {
    StoreMacros({{"Numbers", KeyCodes::Letter('Z')}});
    ActionRecord record = MacroButton("Numbers");
    record.functionPart.kind = static_cast<std::uint8_t>(
        GetParam().mode == DialogMode::FireClick ? ActionKind::KeyboardKey : ActionKind::Macro);
    const char* skinFile =
        GetParam().mode == DialogMode::FireClick ? "skin_fire_click.ini" : "skin_macro_manager.ini";

    Open(skinFile, GetParam().mode, record, [&] {
        TJvEdit& field = setup_.JvEditRepeat();
        // Emptied first, so the typed characters do not add to the repeat value the record already
        // shows.
        field.SetText(QString());
        for (const char* typed = GetParam().typed; *typed != '\0'; ++typed) {
            field.Type(QChar::fromLatin1(*typed));
        }
        EXPECT_EQ(field.Text(), QString::fromLatin1(GetParam().shown));
    });
}

// "300" is cut to 255. A single "0" becomes 1 for a macro but stays 0 for a single key. In "1a\b2"
// the letter and the backspace are both dropped as characters, leaving "12". An untouched empty
// field gets no minimum.
INSTANTIATE_TEST_SUITE_P(
    Typing, NumberFieldTest,
    ::testing::Values(
        NumberCase{"threeHundredBecomesTheMaximum", DialogMode::MacroManager, "300", "255"},
        NumberCase{"zeroBecomesOneForAMacro", DialogMode::MacroManager, "0", "1"},
        NumberCase{"zeroStaysForASingleKey", DialogMode::FireClick, "0", "0"},
        NumberCase{"lettersAndBackspaceAreDiscarded", DialogMode::MacroManager, "1a\b2", "12"},
        NumberCase{"anEmptiedFieldStaysEmpty", DialogMode::MacroManager, "", ""}));

// Choosing the second menu item changes the shown caption. OK stores that macro's name and steps
// (Y, as StoreMacros wrote it) while keeping the button's repeat options.
TEST_F(MacroManagerTest, selectMacroKeepsTheButtonsRepeatOption) {
    StoreMacros({{"First", KeyCodes::Letter('X')}, {"Second", KeyCodes::Letter('Y')}});
    ActionRecord record = MacroButton("First");

    const DialogResult result = Open("skin_select_macro.ini", DialogMode::SelectMacro, record, [&] {
        EXPECT_EQ(setup_.WindowSkin()->FindButton(QStringLiteral("Macro"))->Caption,
                  QStringLiteral("First"));
        EXPECT_EQ(setup_.MacroMenu().Items().Count(), 2);
        setup_.MacroMenuClick(setup_.MacroMenu().Items().Items(1));
        EXPECT_EQ(setup_.WindowSkin()->FindButton(QStringLiteral("Macro"))->Caption,
                  QStringLiteral("Second"));
        Click("BUTTON_OK");
    });

    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(record.name.Text(), QStringLiteral("Second"));
    EXPECT_EQ(record.repeatOptions, (std::array<std::uint8_t, 3>{0, 1, 0}));
    EXPECT_EQ(record.functionPart.stepCodes[0], KeyCodes::Letter('Y'));
}

// A name not in the macro file shows an empty caption, and OK then ends as Cancel. Opening again
// on the same record and picking the first item gives Ok.
TEST_F(MacroManagerTest, selectMacroWithAMissingNameReturnsCancelUntilOneIsChosen) {
    StoreMacros({{"First", KeyCodes::Letter('X')}});
    ActionRecord record = MacroButton("Gone");

    EXPECT_EQ(Open("skin_select_macro.ini", DialogMode::SelectMacro, record,
                   [&] {
                       EXPECT_EQ(setup_.WindowSkin()->FindButton(QStringLiteral("Macro"))->Caption,
                                 QString());
                       Click("BUTTON_OK");
                   }),
              DialogResult::Cancel);
    EXPECT_EQ(Open("skin_select_macro.ini", DialogMode::SelectMacro, record,
                   [&] {
                       setup_.MacroMenuClick(setup_.MacroMenu().Items().Items(0));
                       Click("BUTTON_OK");
                   }),
              DialogResult::Ok);
    EXPECT_EQ(record.name.Text(), QStringLiteral("First"));
}

// The three repeat options hold exactly one set entry. {0,1,0} shows as repeat2 checked, and
// choosing repeat3 stores {0,0,1}.
TEST_F(MacroManagerTest, thirdRepeatOptionIsStored) {
    StoreMacros({{"First", KeyCodes::Letter('X')}});
    ActionRecord record = MacroButton("First");

    Open("skin_select_macro.ini", DialogMode::SelectMacro, record, [&] {
        EXPECT_TRUE(setup_.WindowSkin()->IsChecked(QStringLiteral("repeat2")));
        Click("repeat3");
        Click("BUTTON_OK");
    });

    EXPECT_EQ(record.repeatOptions, (std::array<std::uint8_t, 3>{0, 0, 1}));
}

// "A long macro name" has 17 units and keeps 15. The second name has 14 letters plus an emoji of
// two UTF-16 units, 16 in all. Cutting at 15 would split the emoji, so it is dropped whole and 14
// units remain.
TEST_F(MacroManagerTest, newMacroNamedWithEnterIsAddedAndSavedOnOk) {
    struct Case {
        QString typed;
        QString stored;
    };
    // A name keeps 15 units; the cut never leaves half of a character.
    const Case cases[] = {
        {QStringLiteral("A long macro name"), QStringLiteral("A long macro na")},
        {QStringLiteral("ABCDEFGHIJKLMN🎮"), QStringLiteral("ABCDEFGHIJKLMN")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.typed.toStdString());
        // Rewritten each round, so every case starts from a file holding only "Old".
        StoreMacros({{"Old", KeyCodes::Letter('X')}});
        ActionRecord record = MacroButton("Old");

        const DialogResult result =
            Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
                // While a name is being typed the macro list is disabled.
                Click("BUTTON_New");
                ASSERT_TRUE(setup_.TntEditMacroName().Visible());
                EXPECT_FALSE(setup_.TntListBoxMacro().Enabled());
                for (const QChar character : testCase.typed) {
                    setup_.TntEditMacroName().Type(character);
                }
                // '\r' is Enter. It ends naming, appends the new line last and makes it current.
                setup_.TntEditMacroName().Type(u'\r');
                EXPECT_FALSE(setup_.TntEditMacroName().Visible());
                EXPECT_EQ(setup_.TntListBoxMacro().Count(), 2);
                EXPECT_EQ(setup_.TntListBoxMacro().ItemIndex(), 1);
                Click("BUTTON_OK");
            });

        EXPECT_EQ(result, DialogResult::Ok);
        // Read back from the file, which shows that OK wrote the new macro.
        MacroStore stored(Paths());
        stored.LoadMacroStore(NameListing::Build);
        ASSERT_EQ(stored.Count(), 2);
        EXPECT_EQ(stored.Entry(1).DisplayName(), testCase.stored);
        // The unit right after the kept name must be zero, so nothing past the cut is left in the
        // name.
        EXPECT_EQ(stored.Entry(1).name.Unit(static_cast<std::size_t>(testCase.stored.size())), 0);
        // A new macro starts with repeat count 1, delay recording on and no steps.
        EXPECT_EQ(stored.Entry(1).repeatCount, 1);
        EXPECT_EQ(stored.Entry(1).delayRecording, 1);
        EXPECT_EQ(stored.Entry(1).functionPart.stepCount, 0);
        // The new macro was current at OK, so the button record takes its name.
        EXPECT_EQ(record.DisplayName(), testCase.stored);
    }
}

// One way to end naming: the typed name, the key that ends it, and the list line expected to be
// current afterwards.
struct NamingCase {
    const char* sentence;
    const char* typed;
    QChar key;
    int currentAfter;
};

void PrintTo(const NamingCase& row, std::ostream* stream) {
    *stream << row.sentence;
}

class NamingEndTest : public MacroManagerTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(NamingEndTest, newLineIsRemovedUnlessItGetsANewName) {
    StoreMacros({{"One", KeyCodes::Letter('X')}, {"Two", KeyCodes::Letter('Y')}});
    ActionRecord record = MacroButton("Two");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        Click("BUTTON_New");
        for (const char* typed = GetParam().typed; *typed != '\0'; ++typed) {
            setup_.TntEditMacroName().Type(QChar::fromLatin1(*typed));
        }
        setup_.TntEditMacroName().Type(GetParam().key);
        EXPECT_EQ(setup_.TntListBoxMacro().Count(), 2);
        EXPECT_EQ(setup_.Store().Count(), 2);
        EXPECT_EQ(setup_.TntListBoxMacro().ItemIndex(), GetParam().currentAfter);
        EXPECT_TRUE(setup_.TntListBoxMacro().Enabled());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NamingEndTest,
    ::testing::Values(NamingCase{"enterOnAnExistingNameSelectsIt", "One", u'\r', 0},
                      NamingCase{"enterOnAnEmptyNameRemovesTheLine", "", u'\r', 1},
                      NamingCase{"escapeRemovesTheLine", "Three", u'\x1b', 1}));

TEST_F(MacroManagerTest, clickOutsideTheNameEditorActsAsEnter) {
    StoreMacros({{"One", KeyCodes::Letter('X')}});
    ActionRecord record = MacroButton("One");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        Click("BUTTON_New");
        for (const QChar character : QStringLiteral("Fresh")) {
            setup_.TntEditMacroName().Type(character);
        }
        setup_.ApplicationEvents1Message(PressedMouseButton::Left, setup_.Form().Widget());
        EXPECT_FALSE(setup_.TntEditMacroName().Visible());
        EXPECT_EQ(setup_.TntListBoxMacro().Line(1), QStringLiteral("Fresh"));
    });
}

// Deleting the current last line makes the line before it current, and the working record follows
// it.
TEST_F(MacroManagerTest, deletingTheLastOfThreeMakesTheNewLastCurrent) {
    StoreMacros({{"One", 1}, {"Two", 2}, {"Three", 3}});
    ActionRecord record = MacroButton("Three");
    // Created before Open and kept alive for the whole run: its timer polls on every event-loop
    // turn until the confirmation dialog is modal, then clicks OK.
    auto answer = AnswerDialog("BUTTON_OK");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        ASSERT_EQ(setup_.TntListBoxMacro().ItemIndex(), 2);
        Click("BUTTON_Delete");
        EXPECT_EQ(setup_.TntListBoxMacro().Count(), 2);
        EXPECT_EQ(setup_.TntListBoxMacro().ItemIndex(), 1);
        EXPECT_EQ(setup_.WorkingRecord().DisplayName(), QStringLiteral("Two"));
    });
}

// With no lines left, the current index is -1. The working record falls back to a new macro
// (repeat count 1, kind Macro) and Delete is disabled.
TEST_F(MacroManagerTest, deletingTheOnlyLineLeavesANewMacrosRecord) {
    StoreMacros({{"Only", 1}});
    ActionRecord record = MacroButton("Only");
    auto answer = AnswerDialog("BUTTON_OK");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        Click("BUTTON_Delete");
        EXPECT_EQ(setup_.TntListBoxMacro().Count(), 0);
        EXPECT_EQ(setup_.TntListBoxMacro().ItemIndex(), -1);
        EXPECT_EQ(setup_.WorkingRecord().repeatCount, 1);
        EXPECT_EQ(setup_.WorkingRecord().functionPart.Kind(), ActionKind::Macro);
        EXPECT_FALSE(setup_.WindowSkin()->FindButton(QStringLiteral("BUTTON_Delete"))->Enabled);
    });
}

// The delete and the new "Q" happen only in the window. Cancel leaves the macro file's bytes as
// they were.
TEST_F(MacroManagerTest, cancelLeavesTheMacroFileAsItWas) {
    StoreMacros({{"One", 1}, {"Two", 2}});
    const QByteArray before = MacroFile();
    ActionRecord record = MacroButton("One");
    auto answer = AnswerDialog("BUTTON_OK");

    const DialogResult result =
        Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
            Click("BUTTON_Delete");
            Click("BUTTON_New");
            setup_.TntEditMacroName().Type(u'Q');
            setup_.TntEditMacroName().Type(u'\r');
            Click("BUTTON_CANCEL");
        });

    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_EQ(MacroFile(), before);
    // Opening again shows the two original lines, so nothing from the cancelled run carries over.
    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        EXPECT_EQ(setup_.TntListBoxMacro().Count(), 2);
        EXPECT_EQ(setup_.TntListBoxMacro().Line(0), QStringLiteral("One"));
    });
}

// Called directly without Open, since a missing skin returns Cancel before any modal run starts.
// The record and the form stay untouched.
TEST_F(MacroManagerTest, missingSkinReturnsCancelAtOnce) {
    ActionRecord record = Combination({Modifier::Ctrl}, KeyCodes::Letter('C'));
    const ActionRecord before = record;

    EXPECT_EQ(setup_.EditAction(QStringLiteral("no_such_skin.ini"), DialogMode::Combo, record),
              DialogResult::Cancel);
    EXPECT_EQ(record.functionPart, before.functionPart);
    EXPECT_FALSE(setup_.Form().Visible());
}

} // namespace
} // namespace wgmouse::testing
