/*
 * Tests MouseModel, which takes seven-byte output reports (report id 0x05, a command code, five
 * bytes) and returns a Reaction: an optional six-byte answer echoing the code, a delay in
 * milliseconds and a vanish flag. While answering it keeps state for DPI levels, lighting and
 * buttons, and gathers 0x51 chunks into a pending function stream that only a 0x52 commit moves
 * onto a button. InjectedFaults changes how and whether commands are answered, and StateDump
 * renders the whole state as text.
 */
#include "platform/hid/hid_test_support.h"
#include "sim/mouse_model.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::Bytes;
using Reports = std::vector<std::vector<std::uint8_t>>;

// Puts report id 0x05 in front of the six command bytes, so each call builds a seven-byte report;
// each int is cast to a byte, so 181 stays 0xB5.
MouseModel::Reaction Send(MouseModel& model, std::initializer_list<int> command) {
    std::vector<std::uint8_t> report{0x05};
    for (const int byte : command) {
        report.push_back(static_cast<std::uint8_t>(byte));
    }
    return model.ReceiveOutputReport(report);
}

TEST(MouseModel, answersEveryCommandWithItsCode) {
    MouseModel model;
    for (const int code : {0xB2, 0x31, 0x51, 0x52, 0x53, 0x99}) {
        const MouseModel::Reaction reaction = Send(model, {code, 0, 0, 0, 0, 0});
        ASSERT_TRUE(reaction.answer.has_value());
        // The answer repeats report id and command code followed by four zero bytes, whatever the
        // other command bytes were; six codes sent give AnsweredCount 6.
        EXPECT_EQ(*reaction.answer, Bytes({0x05, code, 0, 0, 0, 0}));
        EXPECT_EQ(reaction.delayMilliseconds, 0);
        EXPECT_FALSE(reaction.vanish);
    }
    EXPECT_EQ(model.AnsweredCount(), 6);
}

TEST(MouseModel, reportsThatAreNoCommandAreRecordedButNotAnswered) {
    MouseModel model;
    // A report with id 0x04, or one only three bytes long, is recorded in ReceivedReports but not
    // answered, and the short 0x31 report sets no lighting.
    EXPECT_FALSE(model.ReceiveOutputReport(Bytes({0x04, 0x31, 0, 0, 0, 0, 0})).answer);
    EXPECT_FALSE(model.ReceiveOutputReport(Bytes({0x05, 0x31, 0})).answer);
    EXPECT_EQ(model.ReceivedReports().size(), 2U);
    EXPECT_FALSE(model.Lighting().received);
}

TEST(MouseModel, assemblesDpiLevelsAndLighting) {
    MouseModel model;
    // For 0xB2, byte 1 is the level (3), byte 3 the green value (9) and byte 5 the dpi code (1);
    // CurrentDpiLevel reads 3 afterwards.
    Send(model, {0xB2, 3, 0, 9, 0, 1});
    // For 0x31, byte 1 is the report rate (8) and byte 2 the light (0x0C).
    Send(model, {0x31, 8, 0x0C, 0x00, 0, 0});
    EXPECT_TRUE(model.DpiLevel(3).received);
    EXPECT_EQ(model.DpiLevel(3).green, 9);
    EXPECT_EQ(model.DpiLevel(3).dpiCode, 1);
    EXPECT_FALSE(model.DpiLevel(2).received);
    EXPECT_EQ(model.CurrentDpiLevel(), 3);
    EXPECT_EQ(model.Lighting().reportRate, 8);
    EXPECT_EQ(model.Lighting().light, 0x0C);
}

TEST(MouseModel, buttonTakesASingleCodeOrNothing) {
    MouseModel model;
    // For 0x53, byte 1 is the button index; 0xFF, 0xA5 followed by code 181 makes a single code,
    // zeros make Nothing, and button 5, never sent, stays NotSet.
    Send(model, {0x53, 0, 0xFF, 0xA5, 181, 0});
    Send(model, {0x53, 11, 0, 0, 0, 0});
    EXPECT_EQ(model.Button(0).kind, MouseModel::ButtonKind::SingleCode);
    EXPECT_EQ(model.Button(0).deviceKeyCode, 181);
    EXPECT_EQ(model.Button(11).kind, MouseModel::ButtonKind::Nothing);
    EXPECT_EQ(model.Button(5).kind, MouseModel::ButtonKind::NotSet);
}

TEST(MouseModel, reassemblesAFunctionStreamOnlyWhenCommitted) {
    MouseModel model;
    // A double click on button 2: four steps of the left button.
    Send(model, {0x51, 0, 2, 4, 0x5E, 0x05});
    Send(model, {0x51, 4, 0, 0, 0, 0});
    Send(model, {0x51, 8, 181, 181, 181, 181});
    // Until the 0x52 commit the chunks wait in PendingStream and button 2 keeps its earlier kind.
    EXPECT_EQ(model.Button(2).kind, MouseModel::ButtonKind::NotSet);
    EXPECT_EQ(model.PendingStream().size(), 12U);
    // The commit moves the pending stream to the button its first byte names and empties the
    // pending buffer.
    Send(model, {0x52, 0x80, 0, 0, 0, 0});
    ASSERT_EQ(model.Button(2).kind, MouseModel::ButtonKind::Stream);
    EXPECT_EQ(model.Button(2).stream, Bytes({2, 4, 0x5E, 5, 0, 0, 0, 0, 181, 181, 181, 181}));
    EXPECT_TRUE(model.PendingStream().empty());
}

TEST(MouseModel, streamIsCutToTheLengthItsHeaderGives) {
    MouseModel model;
    // One step: nine bytes, the last chunk carries three bytes of filler.
    Send(model, {0x51, 0, 7, 1, 0x5B, 0});
    Send(model, {0x51, 4, 0, 0, 0, 0});
    Send(model, {0x51, 8, 31, 0, 0, 0});
    Send(model, {0x52, 0x80, 0, 0, 0, 0});
    // Three chunks carry 12 bytes, but the header's one step gives 8 + 1 = 9, so the three
    // trailing bytes are dropped.
    EXPECT_EQ(model.Button(7).stream, Bytes({7, 1, 0x5B, 0, 0, 0, 0, 0, 31}));
}

struct FaultCase {
    const char* what;
    MouseModel::Faults faults;
    // Per command 1..4: answered?
    std::vector<bool> answered;
    // Number of the command whose reaction has vanish set.
    int vanishesAt; // 0: never
};

class MouseModelFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MouseModelFaultTest, answersAndDisappearsAsConfigured) {
    MouseModel model;
    model.InjectedFaults() = GetParam().faults;
    for (int command = 1; command <= 4; ++command) {
        const MouseModel::Reaction reaction = Send(model, {0x51, 0, 0, 0, 0, 0});
        EXPECT_EQ(reaction.answer.has_value(), GetParam().answered[command - 1])
            << "command " << command;
        EXPECT_EQ(reaction.vanish, command == GetParam().vanishesAt) << "command " << command;
    }
}

// Faults are given in order as answer mode, delay in milliseconds, how many commands are answered
// and the command at which the mouse vanishes, -1 meaning no limit or never; for example 2 answers
// commands 1 and 2 only.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseModelFaultTest,
    ::testing::Values(FaultCase{"never",
                                {MouseModel::AnswerMode::Never, 0, -1, -1},
                                {false, false, false, false},
                                0},
                      FaultCase{"onlyFirstTwo",
                                {MouseModel::AnswerMode::Immediately, 0, 2, -1},
                                {true, true, false, false},
                                0},
                      // Gone once at the third; plugged in again it answers.
                      FaultCase{"vanishAtThirdOnly",
                                {MouseModel::AnswerMode::Immediately, 0, -1, 3},
                                {true, true, false, true},
                                3},
                      FaultCase{"delayed",
                                {MouseModel::AnswerMode::Delayed, 250, -1, -1},
                                {true, true, true, true},
                                0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// The reaction carries the configured 250 ms instead of 0.
TEST(MouseModel, delayedAnswersCarryTheirDelay) {
    MouseModel model;
    model.InjectedFaults().answerMode = MouseModel::AnswerMode::Delayed;
    model.InjectedFaults().answerDelayMilliseconds = 250;
    EXPECT_EQ(Send(model, {0x31, 1, 0, 0, 0, 0}).delayMilliseconds, 250);
}

TEST(MouseModel, ownReportsCarryBatteryAndDpiLevel) {
    MouseModel model;
    // BatteryReport needs no model and puts the level after code 0x75; SelectDpiLevel returns a
    // 0x76 report with the level and also makes that level current.
    EXPECT_EQ(MouseModel::BatteryReport(200), Bytes({0x05, 0x75, 200, 0, 0, 0}));
    EXPECT_EQ(model.SelectDpiLevel(4), Bytes({0x05, 0x76, 4, 0, 0, 0}));
    EXPECT_EQ(model.CurrentDpiLevel(), 4);
}

TEST(MouseModel, stateDumpNamesEverySetting) {
    MouseModel model;
    // The dump shows dpi code 5 as 800 dpi and rate 1 as 125 Hz, prints light and breath as two
    // hex digits (0x02 as 02, 0x20 as 20), and counts three commands received and three answered.
    Send(model, {0xB2, 0, 9, 0, 0, 5});
    Send(model, {0x31, 1, 0x02, 0x20, 0, 0});
    Send(model, {0x53, 1, 0xFF, 0xA5, 182, 0});
    const QString dump = model.StateDump();
    EXPECT_TRUE(dump.contains(QStringLiteral("dpi level 0: colour 9,0,0 code 5 (800 dpi)")))
        << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("dpi level 1: not set")));
    EXPECT_TRUE(dump.contains(QStringLiteral("lighting: rate 1 (125 Hz) light 02 breath 20")));
    EXPECT_TRUE(dump.contains(QStringLiteral("button 1: code 182")));
    EXPECT_TRUE(dump.contains(QStringLiteral("commands: 3 received, 3 answered")));
}

} // namespace
} // namespace wgmouse
