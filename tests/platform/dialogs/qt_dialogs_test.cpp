/*
 * Drives the real Qt dialogs that QtDialogs opens. Before each blocking call, a zero-delay timer
 * is set that runs once the dialog is up, finds it as the active modal widget, checks its settings
 * and accepts or rejects it as a user would. WhenDialogOpens must therefore be called before the
 * call that opens the dialog, once for each dialog. The file tests share a temporary folder that
 * holds one profile. Colours cross as 0x00BBGGRR integers.
 */
#include "picture_colours.h"
#include "platform/dialogs/qt_dialogs.h"
#include "qt_printers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Plays the user: once the dialog of type T is open, `answer` handles it.
template <typename T> void WhenDialogOpens(std::function<void(T& dialog)> answer) {
    // A zero-delay single shot fires only when events are next processed, by which time the dialog
    // opened by the following call is expected to be the active modal widget.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // A missing or wrong dialog is reported, and any other modal widget is closed so the
        // blocking call returns instead of leaving the test waiting.
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog of the expected type is open";
            if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();
            }
            return;
        }
        answer(*dialog);
    });
}

// Takes the colour most pixels of the dialog's picture share as its background and returns its
// lightness, which the tests compare with DarkLightness.
int BackgroundLightness(QWidget& dialog) {
    return MostCommonColour(dialog.grab().toImage()).lightness();
}

class QtFileDialogsTest : public testing::Test {
protected:
    // Creates an empty Default1.pro so the open dialog, in ExistingFile mode, has a real file to
    // select.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QFile profile(ExistingProfile());
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    }

    QString ExistingProfile() const { return folder_.filePath(QStringLiteral("Default1.pro")); }

    QTemporaryDir folder_;
    QtDialogs dialogs_;
    // settings_ is built from folder_.path(), so folder_ must stay declared before settings_,
    // because members are constructed in declaration order.
    FileDialogSettings settings_ = ProfileFileDialogSettings(folder_.path());
};

TEST_F(QtFileDialogsTest, openDialogOffersProfilesInTheInitialFolder) {
    WhenDialogOpens<QFileDialog>([this](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(),
                  QStringList{QStringLiteral("Gaming Mouse Profile (*.pro)")});
        // Both sides are made canonical, so a temporary path reached through a symbolic link still
        // compares equal.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder_.path()).canonicalPath());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        dialog.selectFile(ExistingProfile());
        // The call goes through QDialog, where accept is public, and virtual dispatch still runs
        // the file dialog's own accept, which takes the selected file.
        static_cast<QDialog&>(dialog).accept();
    });
    const auto chosen = dialogs_.OpenFile(settings_);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).canonicalFilePath(),
              QFileInfo(ExistingProfile()).canonicalFilePath());
}

TEST_F(QtFileDialogsTest, cancelledDialogsChooseNothing) {
    // Each blocking call needs its own scheduled answer, so one is set up before the open call and
    // another before the save call.
    WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs_.OpenFile(settings_), std::nullopt);
    WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs_.SaveFile(settings_), std::nullopt);
}

TEST_F(QtFileDialogsTest, savedNameWithoutExtensionGetsTheProfileExtension) {
    WhenDialogOpens<QFileDialog>([this](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The suffix is given without its dot, so a name typed without an extension is saved as
        // "mine.pro".
        EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("pro"));
        dialog.selectFile(folder_.filePath(QStringLiteral("mine")));
        static_cast<QDialog&>(dialog).accept();
    });
    const auto chosen = dialogs_.SaveFile(settings_);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("mine.pro"));
}

TEST_F(QtFileDialogsTest, fileDialogsAreQtsOwnInTheDarkPalette) {
    // Both the open and the save dialog are checked; the bool is streamed into each failure
    // message to tell which one failed.
    for (const bool opening : {true, false}) {
        WhenDialogOpens<QFileDialog>([opening](QFileDialog& dialog) {
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog)) << opening;
            EXPECT_LT(BackgroundLightness(dialog), DarkLightness) << opening;
            dialog.reject();
        });
        EXPECT_EQ(opening ? dialogs_.OpenFile(settings_) : dialogs_.SaveFile(settings_),
                  std::nullopt);
    }
}

TEST(QtColourDialog, colourDialogIsQtsOwnInTheDarkPalette) {
    QtDialogs dialogs;
    WhenDialogOpens<QColorDialog>([](QColorDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QColorDialog::DontUseNativeDialog));
        EXPECT_LT(BackgroundLightness(dialog), DarkLightness);
        dialog.reject();
    });
    // Cancelling gives no colour, whatever the starting colour.
    EXPECT_EQ(dialogs.ChooseColour(0x00000000), std::nullopt);
}

TEST(QtColourDialog, startsFromTheGivenColourAndReturnsTheChosenOne) {
    QtDialogs dialogs;
    WhenDialogOpens<QColorDialog>([](QColorDialog& dialog) {
        // 0x00BBGGRR: red 0x11, green 0x22, blue 0x33.
        EXPECT_EQ(dialog.currentColor(), QColor(0x11, 0x22, 0x33));
        dialog.setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        static_cast<QDialog&>(dialog).accept();
    });
    // The picked QColor(0xAA, 0xBB, 0xCC) comes back in the same layout, blue in the high byte, as
    // 0x00CCBBAA.
    EXPECT_EQ(dialogs.ChooseColour(0x00332211), 0x00CCBBAAu);
}

TEST(QtColourDialog, cancelledColourDialogChoosesNothing) {
    QtDialogs dialogs;
    WhenDialogOpens<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs.ChooseColour(0x00FFFFFF), std::nullopt);
}

} // namespace
} // namespace wgmouse
