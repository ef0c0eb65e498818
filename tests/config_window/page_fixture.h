#pragma once

// The two pages built from the build's generated skins on the offscreen
// platform, around factory profiles in a private folder, scripted colour
// dialogs and a message dialog that only records what it would show.

#include "config_window/button_page.h"
#include "config_window/dpi_page.h"
#include "config_window/page_context.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/files_test_support.h"
#include "platform/forms/form.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace wgmouse::testing {

class PageFixture : public ::testing::Test {
protected:
    PageFixture() {
        language.Select(Language::English);
        store.Profiles().ResetToFactory(AllProfiles);
        skins.buttonPage = CreateSkin(
            skinsFolder, QStringLiteral("skin_button_control.ini"), &owner, nullptr,
            [this](TSkin& skin, TSkinButton& control) {
                buttonPage.ButtonPageEvent(skin, control);
            },
            0, 0);
        skins.dpiPage = CreateSkin(
            skinsFolder, QStringLiteral("skin_dpi_control.ini"), &owner, nullptr,
            [this](TSkin& skin, TSkinButton& control) { dpiPage.DpiPageEvent(skin, control); }, 0,
            0);
        buttonPage.SetUp();
        dpiPage.SetUp();
    }

    static PathEnvironment PrivateEnvironment(const TemporaryFolder& folder) {
        PathEnvironment environment;
        environment.executableFolder = folder.Folder();
        environment.homeFolder = folder.Path(QStringLiteral("home"));
        return environment;
    }

    ProfileRecord& Edited() { return store.Profiles().Edited(); }
    TSkin& ButtonSkin() { return *skins.buttonPage; }
    TSkin& DpiSkin() { return *skins.dpiPage; }

    static TSkinButton& Control(TSkin& skin, const QString& name) {
        TSkinButton* control = skin.FindButton(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        static TSkinButton missing(QString(), Rect{}, 0);
        return control != nullptr ? *control : missing;
    }

    // A click in the middle of an area, as the mouse gives it: the pointer
    // arrives, goes down and comes up again. The arrival matters: after a
    // click the skin ignores the next press until it has seen the button up.
    static void ClickAt(TSkin& skin, const Rect& area) {
        const int x = area.left + area.width() / 2;
        const int y = area.top + area.height() / 2;
        skin.ProcessMouse(x, y, false, true);
        skin.ProcessMouse(x, y, true, true);
        skin.ProcessMouse(x, y, false, true);
    }
    static void Click(TSkin& skin, const QString& name) {
        const TSkinButton& control = Control(skin, name);
        ClickAt(skin, control.Main.Bounds().isEmpty() ? control.HomeRect : control.Main.Bounds());
    }

    const QString skinsFolder = QStringLiteral(WGMOUSE_SKINS_DIR "/");
    TemporaryFolder programFolder;
    QWidget owner;
    CurrentLanguageTable language;
    ProfileStore store{AppPaths::Resolve(PrivateEnvironment(programFolder))};
    MainSkinSet skins;
    ScriptedDialogs dialogs;
    WindowMenus menus;
    MenuMetrics menuMetrics;
    // The messages the warning dialog would have shown.
    QStringList warnings;
    PageContext context{
        skins,
        store,
        language,
        skinsFolder,
        dialogs,
        menus,
        menuMetrics,
        [this](const QString& skinFile, const QString& message, const QString&, const QString&) {
            warnings << skinFile + QLatin1Char('|') + message;
            return ModalResultOk;
        }};
    DpiPage dpiPage{context};
    ButtonPage buttonPage{context, dpiPage};
};

} // namespace wgmouse::testing
