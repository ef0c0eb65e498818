// Recording a macro from key events as the hook hands them over: which
// events become steps, the memory of the last key, the step limits, and
// what the recording swallows.

#include "macro_manager_fixture.h"

namespace wgmouse::testing {
namespace {

// One key event, in the virtual key and flags form passed to Key.
struct KeyEvent {
    std::uint32_t virtualKey;
    std::uint32_t flags;
};

// One recording case: the events fed in order, the Data value expected on each step line, and each
// line's caption.
struct RecordingCase {
    const char* sentence;
    std::vector<KeyEvent> events;
    std::vector<std::uint16_t> stepData;
    QStringList captions;
};

void PrintTo(const RecordingCase& row, std::ostream* stream) {
    *stream << row.sentence;
}

constexpr std::uint32_t Up = Keys::Released;
constexpr std::uint32_t Ext = Keys::Extended;

class RecordingSequenceTest : public MacroManagerTest,
                              public ::testing::WithParamInterface<RecordingCase> {};

// The record names a stored macro, so recording can start. The Data values are collected while the
// window is still open and compared after it closes.
TEST_P(RecordingSequenceTest, typedKeysBecomeTheseSteps) {
    StoreMacros({{"Macro one", KeyCodes::Letter('Z')}});
    ActionRecord record = MacroButton("Macro one");
    std::vector<std::uint16_t> data;

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        Click("BUTTON_Start_Record");
        ASSERT_TRUE(setup_.Recording());
        for (const KeyEvent& event : GetParam().events) {
            Key(event.virtualKey, event.flags);
        }
        for (int line = 0; line < setup_.TntListViewMacroData().Count(); ++line) {
            data.push_back(setup_.TntListViewMacroData().Data(line));
        }
        EXPECT_EQ(StepCaptions(), GetParam().captions);
    });

    EXPECT_EQ(data, GetParam().stepData);
}

// Each press line has 0x100 set and its release does not, with the same low byte: A gives 0x101
// and 0x001. Repeated presses of a held key count once. Extended and non-extended codes stay
// apart. F13 has no name, so it makes no line, but it resets the last key, so the second A press
// is recorded again.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, RecordingSequenceTest,
    ::testing::Values(
        RecordingCase{"heldKeyGivesOnePressAndOneRelease",
                      {{Keys::A, 0}, {Keys::A, 0}, {Keys::A, 0}, {Keys::A, Up}},
                      {0x101, 0x001},
                      {"A", "A"}},
        RecordingCase{"pressReleasePressGivesThreeLines",
                      {{Keys::A, 0}, {Keys::A, Up}, {Keys::A, 0}},
                      {0x101, 0x001, 0x101},
                      {"A", "A", "A"}},
        RecordingCase{"shiftAGivesFourLines",
                      {{Keys::LeftShift, 0}, {Keys::A, 0}, {Keys::A, Up}, {Keys::LeftShift, Up}},
                      {0x181, 0x101, 0x001, 0x081},
                      {"L-SHIFT", "A", "A", "L-SHIFT"}},
        RecordingCase{"rightCtrlIsRecordedAsRightCtrl",
                      {{Keys::RightCtrl, Ext}, {Keys::RightCtrl, Ext | Up}},
                      {0x180, 0x080},
                      {"R-CTRL", "R-CTRL"}},
        RecordingCase{
            "keypadEnterIsRecordedAsKeypadEnter", {{Keys::Enter, Ext}}, {0x16C}, {"NPAD Enter"}},
        RecordingCase{"arrowLeftAndKeypadFourStayApart",
                      {{Keys::Left, Ext}, {Keys::Left, Ext | Up}, {Keys::Keypad4, 0}},
                      {0x13C, 0x03C, 0x161},
                      {"Left", "Left", "NPAD 4"}},
        RecordingCase{"keyWithoutNameBreaksTheRepetitionOfAHeldKey",
                      {{Keys::A, 0}, {Keys::F13, 0}, {Keys::A, 0}},
                      {0x101, 0x101},
                      {"A", "A"}}));

// A and C alternate as presses with no releases, so every event adds a line. The recording stops
// after 39 events with delay recording on and after 40 with it off. The loop is capped at 60
// events.
TEST_F(MacroManagerTest, recordingStopsAtItsStepLimit) {
    for (const auto& [delay, limit] : {std::pair{1, 39}, std::pair{0, 40}}) {
        StoreMacros({{"Long", KeyCodes::Letter('Z')}});
        ActionRecord record = MacroButton("Long");
        int stoppedAt = -1;
        Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
            setup_.WorkingRecord().delayRecording = static_cast<std::uint8_t>(delay);
            if (delay == 0) {
                Click("BUTTON_Delay_ON_OFF");
            }
            Click("BUTTON_Start_Record");
            for (int event = 0; event < 60 && setup_.Recording(); ++event) {
                Key(event % 2 == 0 ? Keys::A : Keys::C, 0);
                // Records how many events had been fed when recording stopped.
                if (!setup_.Recording()) {
                    stoppedAt = event + 1;
                }
            }
        });
        EXPECT_EQ(stoppedAt, limit) << "delay " << delay;
    }
}

// A second click on the record button stops recording. The four steps go into store entry 0 in
// memory, while the macro file stays unchanged until OK.
TEST_F(MacroManagerTest, stoppedRecordingGoesIntoTheCurrentMacroInMemoryOnly) {
    StoreMacros({{"Copy", KeyCodes::Letter('Z')}});
    const QByteArray before = MacroFile();
    ActionRecord record = MacroButton("Copy");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        Click("BUTTON_Start_Record");
        Key(Keys::LeftCtrl);
        Tap(Keys::C);
        Key(Keys::LeftCtrl, Up);
        Click("BUTTON_Start_Record");
        EXPECT_FALSE(setup_.Recording());
        EXPECT_FALSE(setup_.KeyCaptureInstalled());
        const FunctionTemplate& stored = setup_.Store().Entry(0).functionPart;
        EXPECT_EQ(stored.stepCount, 4);
        EXPECT_EQ(stored.stepCodes[1], KeyCodes::Letter('C'));
        EXPECT_TRUE(stored.StepPresses(0));
        EXPECT_FALSE(stored.StepPresses(3));
        EXPECT_EQ(StepCaptions(), (QStringList{"L-CTRL", "C", "C", "L-CTRL"}));
        EXPECT_EQ(MacroFile(), before);
    });
}

// Dismiss must end the recording and remove key capture at once. It must also clear the wish for
// capture, so that activation does not bring it back.
TEST_F(MacroManagerTest, dismissingTheWindowEndsTheRecordingAndKeepsNothing) {
    StoreMacros({{"Copy", KeyCodes::Letter('Z')}});
    const QByteArray before = MacroFile();
    ActionRecord record = MacroButton("Copy");
    const ActionRecord unchanged = record;

    const DialogResult result =
        Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
            Click("BUTTON_Start_Record");
            Tap(Keys::C);
            setup_.Dismiss();
            EXPECT_FALSE(setup_.Recording());
            EXPECT_FALSE(setup_.KeyCaptureInstalled()) << "at once, not when the window has gone";
            EXPECT_FALSE(setup_.KeyCaptureWanted())
                << "and not back when the program is active again";
        });

    EXPECT_EQ(result, DialogResult::Cancel);
    // Comparing serialized bytes covers every field of the record, not just its function part.
    EXPECT_EQ(ToByteArray(record), ToByteArray(unchanged));
    EXPECT_EQ(MacroFile(), before);
    EXPECT_FALSE(setup_.Form().Visible());
}

// Starting a recording empties the step list. Stopping with no steps shows the stored Z press and
// release again and keeps the count of 2.
TEST_F(MacroManagerTest, stoppingWithNoStepsKeepsTheStoredSteps) {
    StoreMacros({{"Keep", KeyCodes::Letter('Z')}});
    ActionRecord record = MacroButton("Keep");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        Click("BUTTON_Start_Record");
        EXPECT_EQ(setup_.TntListViewMacroData().Count(), 0);
        Click("BUTTON_Start_Record");
        EXPECT_EQ(StepCaptions(), (QStringList{"Z", "Z"}));
        EXPECT_EQ(setup_.Store().Entry(0).functionPart.stepCount, 2);
    });
}

// Before recording, a key passes (false); while recording, both press and release are swallowed.
TEST_F(MacroManagerTest, recordingSwallowsKeysOnlyWhileItRuns) {
    StoreMacros({{"Swallow", KeyCodes::Letter('Z')}});
    ActionRecord record = MacroButton("Swallow");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        EXPECT_FALSE(setup_.HandleKeyEvent(Keys::A, 0));
        Click("BUTTON_Start_Record");
        EXPECT_TRUE(setup_.KeyCaptureInstalled());
        EXPECT_TRUE(setup_.HandleKeyEvent(Keys::A, 0));
        EXPECT_TRUE(setup_.HandleKeyEvent(Keys::A, Up));
    });
}

// With no macro file written, no macro is selected. The message dialog is answered, and recording
// neither starts nor leaves its button checked.
TEST_F(MacroManagerTest, recordingNeedsASelectedMacro) {
    ActionRecord record = MacroButton("Nothing");
    auto answer = AnswerDialog("BUTTON_OK1");

    Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
        Click("BUTTON_Start_Record");
        EXPECT_FALSE(setup_.Recording());
        EXPECT_FALSE(setup_.WindowSkin()->IsChecked(QStringLiteral("BUTTON_Start_Record")));
    });
}

// Cancel during a recording ends it and removes key capture, and the file keeps its bytes.
TEST_F(MacroManagerTest, cancelEndsARecordingWithoutStoringIt) {
    StoreMacros({{"Drop", KeyCodes::Letter('Z')}});
    const QByteArray before = MacroFile();
    ActionRecord record = MacroButton("Drop");

    const DialogResult result =
        Open("skin_macro_manager.ini", DialogMode::MacroManager, record, [&] {
            Click("BUTTON_Start_Record");
            Tap(Keys::A);
            Click("BUTTON_CANCEL");
        });

    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_FALSE(setup_.Recording());
    EXPECT_FALSE(setup_.KeyCaptureInstalled());
    EXPECT_EQ(MacroFile(), before);
}

// With Remember, the program's deactivation removes capture and activation reinstalls it. Once Off
// is remembered, activation leaves it off.
TEST_F(MacroManagerTest, activationFollowsTheCaptureRequest) {
    setup_.SetKeyCapture(KeyCapture::On, CaptureRequest::Remember);
    setup_.ApplicationEvents1Deactivate();
    EXPECT_FALSE(setup_.KeyCaptureInstalled());
    setup_.ApplicationEvents1Activate();
    EXPECT_TRUE(setup_.KeyCaptureInstalled());
    setup_.SetKeyCapture(KeyCapture::Off, CaptureRequest::Remember);
    setup_.ApplicationEvents1Activate();
    EXPECT_FALSE(setup_.KeyCaptureInstalled());
}

// FillStepList leaves out the 0x90 step because it has no key name. ReadStepList then reads back
// three steps, and the press and release of A are both captioned "A".
TEST_F(MacroManagerTest, stepListRoundTripsThroughARecord) {
    ActionRecord record = MacroButton("Round");
    AppendStep(record.functionPart, KeyCodes::LeftShift, StepAction::Press);
    AppendStep(record.functionPart, KeyCodes::Letter('A'), StepAction::Press);
    AppendStep(record.functionPart, 0x90, StepAction::Press); // no key: left out
    AppendStep(record.functionPart, KeyCodes::Letter('A'), StepAction::Release);

    setup_.FillStepList(record);
    FunctionTemplate readBack{};
    setup_.ReadStepList(readBack);

    EXPECT_EQ(StepCaptions(), (QStringList{"L-SHIFT", "A", "A"}));
    EXPECT_EQ(readBack.stepCount, 3);
    EXPECT_EQ(readBack.stepCodes[0], KeyCodes::LeftShift);
    EXPECT_TRUE(readBack.StepPresses(1));
    EXPECT_FALSE(readBack.StepPresses(2));
}

} // namespace
} // namespace wgmouse::testing
