/*
 * Decides which page and which profile the configuration window shows, and brings its controls in
 * line with the edited profile. ShowPage checks a page tab, brings that page's skin to the front
 * and lets only that page take keyboard focus. SelectProfile checks the profile's selector, makes
 * that profile the edited one in the store and then calls RefreshProfileView. RefreshProfileView
 * redraws every page from that profile.
 */
#include "config_window/profile_view.h"

#include "config_window/frame_names.h"

namespace wgmouse {

namespace {

constexpr int PageCount = 2;
constexpr int ButtonPageIndex = 0;

} // namespace

void ProfileView::ShowPage(int index) {
    if (!skins_.frame || index < 0 || index >= PageCount) {
        return;
    }
    TSkin* page = index == ButtonPageIndex ? skins_.buttonPage.get() : skins_.dpiPage.get();
    if (page == nullptr) {
        return;
    }
    skins_.frame->SetChecked(PageTabNames()[index], true);
    page->BringToFront();
    // Tab and screen readers reach only the page in front.
    for (TSkin* each : {skins_.buttonPage.get(), skins_.dpiPage.get()}) {
        if (each != nullptr) {
            each->SetKeyboardReachable(each == page);
        }
    }
}

void ProfileView::SelectProfile(int index) {
    if (!skins_.frame || !ProfileTable::IsProfileIndex(index)) {
        return;
    }
    const QString& selector = ProfileSelectorNames()[index];
    if (!skins_.frame->IsChecked(selector)) {
        skins_.frame->SetChecked(selector, true);
    }
    // The store is updated before the refresh so that the pages read the newly chosen profile.
    store_.Profiles().SetEditedProfile(index);
    RefreshProfileView();
}

void ProfileView::RefreshProfileView() {
    // The DPI values, report rate and battery are refreshed even when a page skin is missing.
    // Mouse settings and lighting are refreshed only for pages that have a skin.
    dpiPage_.RefreshDpiValues();
    buttonPage_.RefreshReportRate();
    battery_.Redraw();
    if (skins_.buttonPage) {
        buttonPage_.RefreshMouseSettings();
    }
    if (skins_.dpiPage) {
        // Begins with the colours.
        dpiPage_.RefreshLighting();
    }
    buttonPage_.RefreshButtonCaptions(-1);
}

} // namespace wgmouse
