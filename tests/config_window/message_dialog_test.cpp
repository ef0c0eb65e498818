// The skinned message dialog: its results, its texts, its place over the main
// window, and one form reused by dialogs in a row.

#include "main_window_fixture.h"

namespace wgmouse::testing {
namespace {

// The dialog on the generated skins, over a main window placed at a known
// spot.
class MessageDialogTest : public ::testing::Test {
protected:
    // Rect{100, 50, 1100, 750} puts the main window's left edge at 100 and its top at 50, and the
    // centring test below takes its width as 1000 and its height as 700.
    MessageDialogTest() { mainWindow_.SetBounds(Rect{100, 50, 1100, 750}); }

    // An empty title is passed on as given; anEmptyTitleShowsWarning shows that the dialog then
    // puts "Warning!" in its place.
    DialogResult Show(const char* skinFile, const QString& title = QString()) {
        return dialog_.ShowMessageDialog(QString::fromLatin1(skinFile),
                                         QStringLiteral("The message"), title,
                                         QStringLiteral("The second message"));
    }

    // The dialog skin's timers run on it; declared before the dialog.
    ManualClock clock_;
    TForm mainWindow_;
    // English is selected before the dialog is built, so the button captions come out as "OK" and
    // "Cancel" in theButtonsAndTextsGetTheirFormats.
    CurrentLanguageTable language_ = [] {
        CurrentLanguageTable table;
        table.Select(Language::English);
        return table;
    }();
    // The dialog holds the main window, language table and clock, so it is declared after all
    // three and is built after them; the trailing '/' is added to the skins folder for the dialog.
    TFormHint dialog_{mainWindow_, GeneratedSkinsFolder + u'/', language_, clock_};
};

// One row per way of ending the dialog: the skin file shown, the control that ends it, and the
// result Show must return.
struct ResultCase {
    const char* skinFile;
    const char* button; // empty: the dialog window is closed
    DialogResult result;
};

// Parameter names printed by gtest are built from the skin file and the button, so an empty button
// still gives a readable name.
void PrintTo(const ResultCase& row, std::ostream* stream) {
    *stream << NamePart(row.skinFile) << "_" << NamePart(row.button);
}

class MessageDialogResultsTest : public MessageDialogTest,
                                 public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MessageDialogResultsTest, theButtonThatClosesTheDialogGivesTheResult) {
    // The answer is armed before Show because Show blocks in the dialog's own loop until it ends;
    // Answered() then proves the named control was really used.
    DialogAnswer answer(dialog_, QString::fromLatin1(GetParam().button));

    EXPECT_EQ(Show(GetParam().skinFile), GetParam().result);

    EXPECT_TRUE(answer.Answered());
    EXPECT_FALSE(dialog_.Form().Visible());
    // After Show returns, the form is hidden and the skin is released, which is what lets the next
    // dialog start from nothing.
    EXPECT_EQ(dialog_.DialogSkin(), nullptr);
}

// BUTTON_EXIT and closing the window (empty button) both give Cancel, just as BUTTON_CANCEL does;
// the hint skin's OK button is BUTTON_OK1.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageDialogResultsTest,
    ::testing::Values(ResultCase{"skin_message.ini", "BUTTON_OK", DialogResult::Ok},
                      ResultCase{"skin_message.ini", "BUTTON_CANCEL", DialogResult::Cancel},
                      ResultCase{"skin_message.ini", "BUTTON_EXIT", DialogResult::Cancel},
                      ResultCase{"skin_message.ini", "", DialogResult::Cancel},
                      ResultCase{"skin_message_hint.ini", "BUTTON_OK1", DialogResult::Ok},
                      ResultCase{"skin_message_hint.ini", "BUTTON_EXIT", DialogResult::Cancel}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::to_string(info.index); });

TEST_F(MessageDialogTest, aDialogThatCannotBeBuiltIsRefusedWithoutShowingAnything) {
    // A dialog that is shown runs its own event loop, which would run this.
    bool eventsServed = false;
    // A zero-delay timer fires only once some event loop runs, so it still being unserved after
    // Show proves no dialog loop was entered.
    QTimer::singleShot(0, [&] { eventsServed = true; });

    EXPECT_EQ(Show("no_such_skin.ini"), DialogResult::Cancel);

    EXPECT_FALSE(eventsServed);
    EXPECT_FALSE(dialog_.Form().Visible());
    EXPECT_EQ(dialog_.DialogSkin(), nullptr);
    // Drains the queued timer here, while eventsServed still exists, so that it cannot fire in a
    // later test through a dangling reference.
    QCoreApplication::processEvents();
}

TEST_F(MessageDialogTest, anEmptyTitleShowsWarning) {
    DialogAnswer answer(dialog_, QStringLiteral("BUTTON_OK"));
    Show("skin_message.ini");
    EXPECT_EQ(answer.title, QStringLiteral("Warning!"));
    EXPECT_EQ(dialog_.Form().Caption(), QStringLiteral("Warning!"));
    EXPECT_EQ(answer.message, QStringLiteral("The message"));
    EXPECT_EQ(answer.secondMessage, QStringLiteral("The second message"));
}

TEST_F(MessageDialogTest, aGivenTitleIsShownAsItIs) {
    DialogAnswer answer(dialog_, QStringLiteral("BUTTON_OK"));
    Show("skin_message.ini", QStringLiteral("Careful"));
    EXPECT_EQ(answer.title, QStringLiteral("Careful"));
}

TEST_F(MessageDialogTest, theDialogIsCentredOverTheMainWindowAndTakesItsPictureSize) {
    Rect shownAt;
    int pictureWidth = 0;
    int pictureHeight = 0;
    // Runs inside the dialog's own event loop while the dialog is shown; it reads the bounds and
    // the composed picture, then closes the dialog so Show returns.
    QTimer::singleShot(0, [&] {
        shownAt = dialog_.Form().Bounds();
        pictureWidth = dialog_.DialogSkin()->Composed.width();
        pictureHeight = dialog_.DialogSkin()->Composed.height();
        dialog_.Close();
    });

    Show("skin_message.ini");

    EXPECT_EQ(shownAt.width(), pictureWidth);
    EXPECT_EQ(shownAt.height(), pictureHeight);
    // Integer centring over the 1000 by 700 window: a 400-wide picture gives 100 + (1000 - 400) /
    // 2 = 400.
    EXPECT_EQ(shownAt.left, 100 + (1000 - pictureWidth) / 2);
    EXPECT_EQ(shownAt.top, 50 + (700 - pictureHeight) / 2);
}

TEST_F(MessageDialogTest, theButtonsAndTextsGetTheirFormats) {
    QString okCaption;
    QString cancelCaption;
    bool titleEnabled = true;
    bool messageWraps = false;
    QTimer::singleShot(0, [&] {
        TSkin& skin = *dialog_.DialogSkin();
        okCaption = skin.FindButton(QStringLiteral("BUTTON_OK"))->Caption;
        cancelCaption = skin.FindButton(QStringLiteral("BUTTON_CANCEL"))->Caption;
        titleEnabled = skin.FindButton(QStringLiteral("Caption Title"))->Enabled;
        messageWraps = skin.FindButton(QStringLiteral("Caption Message"))->WordWrap;
        dialog_.Close();
    });

    Show("skin_message.ini");

    EXPECT_EQ(okCaption, QStringLiteral("OK"));
    EXPECT_EQ(cancelCaption, QStringLiteral("Cancel"));
    // The title caption is a disabled control, while the message caption wraps its text.
    EXPECT_FALSE(titleEnabled);
    EXPECT_TRUE(messageWraps);
}

// The same dialog form serves both calls, so controls of the first skin file must not be left
// behind for the second.
TEST_F(MessageDialogTest, twoDialogsInARowEachShowOnlyTheControlsOfTheirOwnFile) {
    DialogAnswer first(dialog_, QStringLiteral("BUTTON_CANCEL"));
    EXPECT_EQ(Show("skin_message.ini"), DialogResult::Cancel);

    bool hasCancel = true;
    bool hasOk1 = false;
    QTimer::singleShot(0, [&] {
        hasCancel = dialog_.DialogSkin()->FindButton(QStringLiteral("BUTTON_CANCEL")) != nullptr;
        hasOk1 = dialog_.DialogSkin()->FindButton(QStringLiteral("BUTTON_OK1")) != nullptr;
    });
    DialogAnswer second(dialog_, QStringLiteral("BUTTON_OK1"));
    EXPECT_EQ(Show("skin_message_hint.ini"), DialogResult::Ok);

    EXPECT_TRUE(second.Answered());
    EXPECT_FALSE(hasCancel);
    EXPECT_TRUE(hasOk1);
}

TEST_F(MessageDialogTest, clicksOnTheTextsDoNothing) {
    DialogAnswer answer(dialog_, QStringLiteral("Caption Message"));
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        // Keeps serving events from inside the dialog until the click on the message text has been
        // delivered, then checks that the dialog is still modal before closing it by hand, which
        // yields Cancel.
        ProcessEventsUntil([&] { return answer.Answered(); });
        stillOpen = dialog_.Form().Modal();
        dialog_.Close();
    });

    EXPECT_EQ(Show("skin_message.ini"), DialogResult::Cancel);
    EXPECT_TRUE(stillOpen);
}

} // namespace
} // namespace wgmouse::testing
