// The main window's skins let go of their pictures once the window has been
// out of sight for a while, and show the same window when it opens again.

#include "main_window_fixture.h"

namespace wgmouse::testing {
namespace {

class MainWindowPicturesTest : public MainWindowFixture {
protected:
    // The window goes by a clock the tests move.

    // The picture of every skin of the window as the screen shows it.
    std::vector<Bitmap24> ShownPictures() {
        std::vector<Bitmap24> pictures;
        for (const std::unique_ptr<TSkin>* skin :
             {&window_->Skins().frame, &window_->Skins().buttonPage, &window_->Skins().dpiPage}) {
            pictures.push_back((*skin)->SurfacePicture());
        }
        return pictures;
    }

    bool AllReleased() {
        return window_->Skins().frame->PicturesReleased() &&
               window_->Skins().buttonPage->PicturesReleased() &&
               window_->Skins().dpiPage->PicturesReleased();
    }

    // Lets `milliseconds` pass on the window's clock.
    void Wait(int milliseconds) { clock_.Advance(milliseconds); }

    // The window is hidden long enough: five seconds.
    void ReleaseTimeOver() {
        Wait(4999);
        EXPECT_FALSE(AllReleased()) << "not before five seconds";
        Wait(1);
    }
};

TEST_F(MainWindowPicturesTest, aWindowStartedHiddenDecodesItsPicturesWhenFirstShown) {
    ASSERT_EQ(TryStart(StartWord::Hide), StartupResult::Ready);
    EXPECT_TRUE(AllReleased()) << "the window is built at start, its pictures wait";
    Wait(5000);
    EXPECT_TRUE(AllReleased());

    PlugMouse();
    ASSERT_FALSE(window_->Form().Visible()) << "started hidden, it stays so";
    window_->DeviceView().OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
    EXPECT_FALSE(AllReleased());
    for (const Bitmap24& picture : ShownPictures()) {
        EXPECT_FALSE(picture.isNull());
    }
}

TEST_F(MainWindowPicturesTest, aReopenedWindowShowsWhatItShowedBefore) {
    ASSERT_EQ(TryStart(), StartupResult::Ready);
    PlugMouse();
    ASSERT_TRUE(window_->Form().Visible());
    Wait(60000);
    EXPECT_FALSE(AllReleased()) << "nothing goes while it is seen";
    window_->View().ShowPage(1);
    window_->View().ShowPage(0);
    const std::vector<Bitmap24> before = ShownPictures();

    window_->Form().Close();
    ASSERT_FALSE(window_->Form().Visible());
    ReleaseTimeOver();
    ASSERT_TRUE(AllReleased());
    window_->DeviceView().OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);

    EXPECT_FALSE(AllReleased());
    const std::vector<Bitmap24> after = ShownPictures();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t index = 0; index < before.size(); ++index) {
        EXPECT_FALSE(after[index].isNull()) << index;
        EXPECT_EQ(after[index], before[index]) << "skin " << index;
    }
}

TEST_F(MainWindowPicturesTest, aWindowOpenedAgainSoonKeepsItsPictures) {
    ASSERT_EQ(TryStart(), StartupResult::Ready);
    PlugMouse();
    window_->Form().Close();
    Wait(4000);

    window_->DeviceView().OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
    Wait(60000);

    EXPECT_FALSE(AllReleased());
}

} // namespace
} // namespace wgmouse::testing
