#pragma once

// The two pages built from the build's generated skins on the offscreen
// platform, around factory profiles in a private folder, scripted colour
// dialogs and a message dialog that only records what it would show. The
// skins' timers run on a manual clock.

#include "config_window/button_page.h"
#include "config_window/dpi_page.h"
#include "config_window/page_context.h"
#include "platform/files_test_support.h"
#include "platform/forms/form.h"
#include "support/manual_clock.h"
#include "support/scripted_dialogs.h"
#include "support/skin_clicks.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace wgmouse::testing {

class PageFixture : public ::testing::Test {
protected:
    PageFixture() {
        language_.Select(Language::English);
        store_.Profiles().ResetToFactory(AllProfiles);
        skins_.buttonPage =
            CreateSkin(skinsFolder_, QStringLiteral("skin_button_control.ini"), clock_,
                       {.owner = &owner_, .handler = [this](TSkin& skin, TSkinButton& control) {
                            buttonPage_.ButtonPageEvent(skin, control);
                        }});
        skins_.dpiPage =
            CreateSkin(skinsFolder_, QStringLiteral("skin_dpi_control.ini"), clock_,
                       {.owner = &owner_, .handler = [this](TSkin& skin, TSkinButton& control) {
                            dpiPage_.DpiPageEvent(skin, control);
                        }});
        buttonPage_.SetUp();
        dpiPage_.SetUp();
    }

    static PathEnvironment PrivateEnvironment(const TemporaryFolder& folder) {
        PathEnvironment environment;
        environment.executableFolder = folder.Folder();
        environment.homeFolder = folder.Path(QStringLiteral("home"));
        return environment;
    }

    ProfileRecord& Edited() { return store_.Profiles().Edited(); }
    TSkin& ButtonSkin() { return *skins_.buttonPage; }
    TSkin& DpiSkin() { return *skins_.dpiPage; }

    static TSkinButton& Control(TSkin& skin, const QString& name) {
        TSkinButton* control = skin.FindButton(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        static TSkinButton missing(QString(), Rect{}, 0);
        return control != nullptr ? *control : missing;
    }

    const QString skinsFolder_ = QStringLiteral(WGMOUSE_SKINS_DIR "/");
    // Declared before the skins, whose timers it holds.
    ManualClock clock_;
    TemporaryFolder programFolder_;
    QWidget owner_;
    CurrentLanguageTable language_;
    ProfileStore store_{AppPaths::Resolve(PrivateEnvironment(programFolder_))};
    MainSkinSet skins_;
    ScriptedDialogs dialogs_;
    WindowMenus menus_;
    MenuMetrics menuMetrics_;
    // The messages the warning dialog would have shown.
    QStringList warnings_;
    PageContext context_{
        skins_,
        store_,
        language_,
        skinsFolder_,
        dialogs_,
        menus_,
        menuMetrics_,
        [this](const QString& skinFile, const QString& message, const QString&, const QString&) {
            warnings_ << skinFile + QLatin1Char('|') + message;
            return DialogResult::Ok;
        }};
    DpiPage dpiPage_{context_};
    ButtonPage buttonPage_{context_, dpiPage_};
};

} // namespace wgmouse::testing
