/*
 * ScriptedDialogs answers dialog calls from answers queued beforehand and records each request
 * with its kind and settings. File answers are handed out in the order they were queued, and
 * std::nullopt acts as a cancel. A request for which no answer of its kind is waiting returns
 * nothing and adds to UnansweredRequests, while PendingAnswers counts the answers not yet used.
 */
#include "qt_printers.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Open and save requests draw from the same file answers in turn: "/a.pro", then a cancel, then
// "/c.pro", which leaves nothing pending and nothing unanswered.
TEST(ScriptedDialogs, fileDialogsAnswerInTurn) {
    ScriptedDialogs dialogs;
    dialogs.AnswerNextFileDialog(QStringLiteral("/a.pro"));
    dialogs.AnswerNextFileDialog(std::nullopt);
    dialogs.AnswerNextFileDialog(QStringLiteral("/c.pro"));
    const FileDialogSettings settings = ProfileFileDialogSettings(QStringLiteral("/config"));
    EXPECT_EQ(dialogs.OpenFile(settings), QStringLiteral("/a.pro"));
    EXPECT_EQ(dialogs.SaveFile(settings), std::nullopt);
    EXPECT_EQ(dialogs.OpenFile(settings), QStringLiteral("/c.pro"));
    EXPECT_EQ(dialogs.UnansweredRequests(), 0);
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);
}

TEST(ScriptedDialogs, recordsWhatItWasAsked) {
    ScriptedDialogs dialogs;
    // Requests are recorded even though no answers were queued, so both calls here return nothing.
    dialogs.SaveFile(ProfileFileDialogSettings(QStringLiteral("/config")));
    dialogs.ChooseColour(0x00112233);
    ASSERT_EQ(dialogs.Requests().size(), 2u);
    EXPECT_EQ(dialogs.Requests()[0].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs.Requests()[0].fileSettings.initialFolder, QStringLiteral("/config"));
    EXPECT_EQ(dialogs.Requests()[0].fileSettings.defaultExtension, QStringLiteral(".pro"));
    EXPECT_EQ(dialogs.Requests()[0].fileSettings.filter,
              QStringLiteral("Gaming Mouse Profile|*.pro"));
    EXPECT_EQ(dialogs.Requests()[1].kind, ScriptedDialogs::Kind::ChooseColour);
    EXPECT_EQ(dialogs.Requests()[1].initialColour, 0x00112233u);
}

TEST(ScriptedDialogs, dialogWithoutAnAnswerIsCancelledAndCounted) {
    ScriptedDialogs dialogs;
    dialogs.AnswerNextColourDialog(0x000000FF);
    // Empty default settings are enough for a request to be made and counted.
    EXPECT_EQ(dialogs.OpenFile({}), std::nullopt);
    EXPECT_EQ(dialogs.UnansweredRequests(), 1);
    // A colour answer is not given to a file dialog.
    EXPECT_EQ(dialogs.PendingAnswers(), 1u);
    // The colour answer held back from the file request is given to the first colour request.
    EXPECT_EQ(dialogs.ChooseColour(0), 0x000000FFu);
    // The second colour request finds the queue empty, so it returns nothing and the unanswered
    // count reaches 2.
    EXPECT_EQ(dialogs.ChooseColour(0), std::nullopt);
    EXPECT_EQ(dialogs.UnansweredRequests(), 2);
}

} // namespace
} // namespace wgmouse
