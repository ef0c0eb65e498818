// The application object: its title and ending the program.

#include "platform/forms/application.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Constructing TApplication is expected to switch off Qt's quit-on-last-window-closed, so hiding
// the only form leaves the event loop running.
TEST(TApplication, closingTheLastWindowDoesNotEndTheProgram) {
    TApplication application;
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    EXPECT_FALSE(application.Terminated());
}

TEST(TApplication, terminateMarksTheProgramAsEnding) {
    TApplication application;
    // The flag read back through Terminated is set by Terminate.
    application.Terminate();
    EXPECT_TRUE(application.Terminated());
}

TEST(TApplication, theTitleIsTheApplicationsDisplayName) {
    TApplication application;
    // SetTitle is expected to set both Title() and Qt's application display name.
    application.SetTitle(QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(application.Title(), QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Wireless Gaming Mouse"));
}

} // namespace
} // namespace wgmouse
