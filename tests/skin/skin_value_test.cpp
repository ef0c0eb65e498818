/*
 * Tests the value controls of a skin, spins, sliders and levels, on a 300 x 200 skin whose
 * description places each control and whose up and left arrow pictures serve as slider thumbs. The
 * fixture records every change a control reports, so a test can see which clicks and drags report
 * and with which values. Colour checks on the composed picture then show what was drawn.
 */
#include "skin_fixture.h"

#include <vector>

namespace wgmouse {
namespace {

using testing::AreaHasColour;
using testing::DownColour;
using testing::NormalColour;
using testing::OverColour;

// Thumb pixels of this colour are left out, so the fill or track beneath shows through.
constexpr ColourRef Key = 0xFF00FF;
constexpr ColourRef ThumbBody = 0xEEEEEE;

// An arrow picture whose middle columns (or rows) are the thumb's body and
// whose edges have the key colour.
std::function<ColourRef(int, int)> ArrowShape(bool horizontalBody, int from, int to) {
    return [=](int x, int y) {
        const int along = horizontalBody ? x : y;
        return along >= from && along < to ? ThumbBody : Key;
    };
}

class ValueControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.WriteStatePictures(300, 200);
        // The up arrow becomes the horizontal slider's thumb and the left arrow the vertical
        // slider's, as ThumbArrow shows.
        folder_.WritePicture("scroll_arrow_up.bmp", 10, 12, ArrowShape(true, 2, 8));
        folder_.WritePicture("scroll_arrow_left.bmp", 12, 10, ArrowShape(false, 2, 8));
        folder_.WriteDescription("a=Spin,10,10,60,20\n"
                                 "b=Slider,10,40,100,12\n"
                                 "c=Level,10,60,100,10\n"
                                 "d=Tall level,150,10,10,100\n"
                                 "e=Tall slider,200,10,12,100\n");
        // Each report stores the control's name and both values as they stand at that moment.
        skin_ = folder_.Create([this](TSkin&, TSkinButton& control) {
            events_.push_back({control.Name, control.SpinValue, control.SliderValue});
        });
        ASSERT_NE(skin_, nullptr);
    }
    TSkinButton& Button(const char* name) { return *skin_->FindButton(name); }
    void Click(int x, int y) { testing::ClickAt(*skin_, Point{x, y}); }

    struct Event {
        QString name;
        std::int32_t spinValue;
        std::int32_t sliderValue;
    };
    testing::SkinFolder folder_;
    std::unique_ptr<TSkin> skin_;
    std::vector<Event> events_;
};

// The 60 x 20 rectangle splits into a number area up to 54 and arrows from 55 to 70, up on the top
// half and down on the bottom, one pixel apart from each other; 9 is clamped to the maximum 5 and
// shown as the caption, so the given text goes unused.
TEST_F(ValueControlTest, spinSplitsItsRectangleIntoNumberAndArrows) {
    skin_->MakeSpin("Spin", 0, 5, 9, true, "ignored");
    const TSkinButton& spin = Button("Spin");
    EXPECT_EQ(spin.Kind, ButtonKind::Spin);
    EXPECT_EQ(spin.Align, 0);
    EXPECT_EQ(spin.SpinNumberArea.Bounds(), (Rect{10, 10, 54, 30}));
    EXPECT_EQ(spin.SpinUpArea.Bounds(), (Rect{55, 10, 70, 20}));
    EXPECT_EQ(spin.SpinDownArea.Bounds(), (Rect{55, 21, 70, 30}));
    EXPECT_EQ(spin.SpinValue, 5) << "clamped";
    EXPECT_EQ(spin.Caption, "5");
}

// Only a change reports: up at the maximum and a click on the number leave events_ as it was.
TEST_F(ValueControlTest, spinStepsWithinItsRangeAndReportsOnlyChanges) {
    skin_->MakeSpin("Spin", 0, 5, 5, true, "");
    skin_->RedrawAll();
    Click(60, 15); // up arrow at the maximum
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Button("Spin").SpinValue, 5);
    Click(60, 25); // down arrow
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].name, "Spin");
    EXPECT_EQ(events_[0].spinValue, 4);
    EXPECT_EQ(Button("Spin").Caption, "4");
    Click(30, 20); // the number itself
    EXPECT_EQ(events_.size(), 1u);
}

// Without the number, the given text stays until the first step empties it; SetSpinValue clamps -7
// to 0 and sets its own text.
TEST_F(ValueControlTest, spinWithoutNumberLosesItsTextOnTheFirstStep) {
    skin_->MakeSpin("Spin", 0, 5, 2, false, "two");
    EXPECT_EQ(Button("Spin").Caption, "two");
    Click(60, 15);
    EXPECT_EQ(Button("Spin").SpinValue, 3);
    EXPECT_TRUE(Button("Spin").Caption.isEmpty());
    skin_->SetSpinValue("Spin", -7, "low");
    EXPECT_EQ(Button("Spin").SpinValue, 0);
    EXPECT_EQ(Button("Spin").Caption, "low");
}

TEST_F(ValueControlTest, eachSpinArrowShowsItsOwnState) {
    skin_->MakeSpin("Spin", 0, 5, 2, true, "");
    skin_->RedrawAll();
    // Only the arrow under the pointer changes colour; the number area and the other arrow stay
    // Normal.
    skin_->ProcessMouse(60, 15, false, true); // over the up arrow
    const TSkinButton& spin = Button("Spin");
    EXPECT_TRUE(AreaHasColour(skin_->Composed, spin.SpinUpArea.Bounds(), OverColour));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, spin.SpinDownArea.Bounds(), NormalColour));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{10, 10, 14, 30}, NormalColour))
        << "number area";
    skin_->ProcessMouse(60, 15, true, true);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, spin.SpinUpArea.Bounds(), DownColour));
}

// The 10-wide thumb leaves 90 pixels for the 9 steps from -4 to 5; value 0 is step 4, so the thumb
// sits at 50. Reversed turns the steps round, and a position out of range is clamped.
TEST_F(ValueControlTest, sliderPlacesItsThumbByValue) {
    skin_->MakeSlider("Slider", -4, 5, 0, SliderOptions{});
    const TSkinButton& slider = Button("Slider");
    EXPECT_EQ(slider.Kind, ButtonKind::Slider);
    EXPECT_FALSE(slider.Vertical);
    EXPECT_TRUE(slider.UseThumb);
    EXPECT_EQ(slider.ThumbArrow, int(ArrowUp));
    EXPECT_EQ(slider.Track.Bounds(), (Rect{10, 40, 110, 52}));
    EXPECT_EQ(slider.Thumb.Bounds(), (Rect{50, 40, 60, 52})) << "track left + 4 * 90 / 9";
    EXPECT_EQ(slider.ThumbPos, (Point{50, 40}));

    skin_->MakeSlider("Slider", -4, 5, 5, SliderOptions{.reversed = true});
    EXPECT_EQ(Button("Slider").Thumb.left, 10) << "reversed: the maximum at the left end";
    skin_->SetSliderPos("Slider", 99);
    EXPECT_EQ(Button("Slider").SliderValue, 5);
}

TEST_F(ValueControlTest, tallSliderRunsUpwards) {
    // Vertical runs from the minimum at the bottom: 0 puts the thumb at 100 to 110 and 9 at 10 to
    // 20, so the click at 108 changes the value back to 0 and reports.
    skin_->MakeSlider("Tall slider", 0, 9, 0, SliderOptions{});
    const TSkinButton& slider = Button("Tall slider");
    EXPECT_TRUE(slider.Vertical);
    EXPECT_EQ(slider.ThumbArrow, int(ArrowLeft));
    EXPECT_EQ(slider.Thumb.Bounds(), (Rect{200, 100, 212, 110}));
    skin_->SetSliderPos("Tall slider", 9);
    EXPECT_EQ(slider.Thumb.Bounds(), (Rect{200, 10, 212, 20}));
    Click(205, 108); // near the bottom end of the track
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].sliderValue, 0);
}

TEST_F(ValueControlTest, clickingTheTrackPicksTheValueThere) {
    skin_->MakeSlider("Slider", -4, 5, 0, SliderOptions{});
    // 108 lies beyond 105, the centre of the last thumb at 100, so it picks 5; 11 falls where -4
    // already lies and reports nothing.
    Click(108, 46); // beyond the last thumb centre
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].sliderValue, 5);
    EXPECT_EQ(Button("Slider").Thumb.left, 100);
    Click(12, 46);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1].sliderValue, -4);
    Click(11, 46); // where the value already lies
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(ValueControlTest, draggingTheThumbReportsEachNewValueAndSnapsOnRelease) {
    skin_->MakeSlider("Slider", -4, 5, 0, SliderOptions{});
    // The press at 55 is 5 past the thumb's left edge, and the drag keeps that offset: 75 puts the
    // thumb at 70, step 6, value 2; 93 puts it at 88, 7.8 steps rounded to 8, value 4; release
    // then snaps it to 90.
    skin_->ProcessMouse(55, 46, true, true); // press on the thumb
    EXPECT_TRUE(events_.empty());
    skin_->ProcessMouse(75, 46, true, true);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].sliderValue, 2);
    EXPECT_EQ(Button("Slider").Thumb.left, 70) << "the thumb follows the pointer";
    skin_->ProcessMouse(76, 46, true, true); // same value
    EXPECT_EQ(events_.size(), 1u);
    skin_->ProcessMouse(93, 60, true, true); // off the track, still dragging
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1].sliderValue, 4);
    skin_->ProcessMouse(93, 60, false, true);
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_EQ(Button("Slider").SliderValue, 4);
    EXPECT_EQ(Button("Slider").Thumb.left, 90) << "snapped to the value";
    EXPECT_EQ(skin_->CapturedButton, nullptr);
}

TEST_F(ValueControlTest, aThumbDraggedWithoutANewValueSnapsBackOnTheScreen) {
    skin_->MakeSlider("Slider", -4, 5, 0, SliderOptions{});
    skin_->RedrawAll();
    skin_->ProcessMouse(55, 46, true, true); // press on the thumb
    skin_->ProcessMouse(57, 46, true, true); // a little, not far enough for a new value
    // A 2-pixel move is 0.2 of a step, so the value stays 0; the thumb is drawn at 52 while held
    // and back at 50 after release, with no report.
    ASSERT_EQ(Button("Slider").Thumb.left, 52);
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), Rect{54, 40, 60, 52}, ThumbBody));
    skin_->ProcessMouse(57, 46, false, true);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Button("Slider").Thumb.left, 50);
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), Rect{52, 40, 58, 52}, ThumbBody))
        << "drawn where it snapped to";
}

// The track left of the thumb is filled in DownColour; the thumb's key column 51 shows the fill
// and column 58 the track. Disabling draws the track alone and keeps the value.
TEST_F(ValueControlTest, sliderDrawsTrackFilledPartAndThumb) {
    skin_->MakeSlider("Slider", -4, 5, 0, SliderOptions{});
    skin_->RedrawAll();
    const Bitmap24& picture = skin_->Composed;
    EXPECT_TRUE(AreaHasColour(picture, Rect{10, 40, 50, 52}, DownColour))
        << "filled up to the thumb";
    EXPECT_EQ(picture.pixel(51, 45), DownColour) << "key colour of the thumb leaves the fill";
    EXPECT_TRUE(AreaHasColour(picture, Rect{52, 40, 58, 52}, ThumbBody));
    EXPECT_EQ(picture.pixel(58, 45), NormalColour)
        << "key colour right of the centre shows the track";
    EXPECT_TRUE(AreaHasColour(picture, Rect{60, 40, 110, 52}, NormalColour));

    skin_->SetEnabled("Slider", false);
    EXPECT_TRUE(AreaHasColour(picture, Rect{10, 40, 110, 52}, NormalColour)) << "track only";
    EXPECT_EQ(Button("Slider").SliderValue, 0);
}

// Without arrow pictures the thumb is empty and only the track is drawn, yet a press and release
// at 60, halfway along the 100-pixel track, report 5 once.
TEST_F(ValueControlTest, sliderWithoutAThumbPictureStillTakesClicks) {
    testing::SkinFolder bare;
    bare.WriteStatePictures(120, 20);
    bare.WriteDescription("a=Slider,10,4,100,12\n");
    std::vector<std::int32_t> values;
    auto plain =
        bare.Create([&](TSkin&, TSkinButton& control) { values.push_back(control.SliderValue); });
    ASSERT_NE(plain, nullptr);
    plain->MakeSlider("Slider", 0, 10, 0, SliderOptions{});
    plain->RedrawAll();
    EXPECT_EQ(plain->FindButton("Slider")->Thumb.Bounds(), Rect{});
    EXPECT_TRUE(AreaHasColour(plain->Composed, Rect{10, 4, 110, 16}, NormalColour))
        << "no fill, no thumb";
    plain->ProcessMouse(60, 10, true, true);
    plain->ProcessMouse(60, 10, false, true);
    EXPECT_EQ(values, std::vector<std::int32_t>{5});
}

TEST_F(ValueControlTest, sliderWithoutThumbUsesThePositionForTheFill) {
    // With useThumb off, the thumb spans the whole track and ThumbPos marks the value: 5 of 10
    // over 100 pixels gives 10 + 50 = 60, where the fill ends.
    skin_->MakeSlider("Slider", 0, 10, 5, SliderOptions{.useThumb = false});
    const TSkinButton& slider = Button("Slider");
    EXPECT_FALSE(slider.UseThumb);
    EXPECT_EQ(slider.Thumb.Bounds(), slider.Track.Bounds());
    EXPECT_EQ(slider.ThumbPos.x, 60);
    skin_->RedrawAll();
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{10, 40, 60, 52}, DownColour));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{60, 40, 110, 52}, NormalColour));
}

// One case per row: value and threshold for MakeLevel, whether it fills from the right, the
// caption expected, and the bar rectangle with its colour; an empty bar means none is drawn.
struct LevelCase {
    const char* description;
    std::int32_t value;
    std::int32_t threshold;
    bool reversed;
    const char* caption;
    Rect bar; // inside Main (10, 60, 110, 70)
    ColourRef barColour;
};

TEST_F(ValueControlTest, levelShowsItsPercentageAsTextAndBar) {
    // The range 100 to 255 spans 155, and 178 is 78 of it, 50.3%: the text shows 50% and the bar
    // covers 50.3 of 100 pixels, rounded up to 51. Threshold 51 turns the bar DownColour, 400 is
    // clamped to 100%, and -1 gives "?" with no bar.
    const LevelCase cases[] = {
        {"no value yet", -1, 0, false, "?", Rect{}, OverColour},
        {"text rounds down, bar rounds up", 178, 0, false, "50%", Rect{10, 60, 61, 70}, OverColour},
        {"at or below the threshold", 178, 51, false, "50%", Rect{10, 60, 61, 70}, DownColour},
        {"reversed fills from the right", 178, 0, true, "50%", Rect{59, 60, 110, 70}, OverColour},
        {"above the range", 400, 0, false, "100%", Rect{10, 60, 110, 70}, OverColour},
    };
    for (const LevelCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        skin_->MakeLevel("Level", 100, 255, testCase.value, testCase.threshold,
                         LevelOptions{.showText = true, .reversed = testCase.reversed});
        skin_->FindButton("Level")->Caption.clear(); // judge the bar without the text on it
        skin_->DrawButton(Button("Level"));
        // Made again so the caption cleared above is back for checking.
        skin_->MakeLevel("Level", 100, 255, testCase.value, testCase.threshold,
                         LevelOptions{.showText = true, .reversed = testCase.reversed});
        EXPECT_EQ(Button("Level").Caption, testCase.caption);
        if (!testCase.bar.isEmpty()) {
            EXPECT_TRUE(AreaHasColour(skin_->Composed, testCase.bar, testCase.barColour));
        }
        // Everything beyond the bar, or the whole span 10 to 110 when there is none, must still be
        // Normal.
        const Rect rest = testCase.reversed
                              ? Rect{10, 60, testCase.bar.left, 70}
                              : Rect{testCase.bar.isEmpty() ? 10 : testCase.bar.right, 60, 110, 70};
        EXPECT_TRUE(AreaHasColour(skin_->Composed, rest, NormalColour));
    }
}

TEST_F(ValueControlTest, tallLevelFillsFromTheBottom) {
    // A value of 30 in 0 to 100 fills the bottom 30 pixels, 80 to 110, in DownColour because it is
    // at or below threshold 50; lowering the threshold to 10 redraws the bar in OverColour.
    skin_->MakeLevel("Tall level", 0, 100, 30, 50, LevelOptions{});
    skin_->DrawButton(Button("Tall level"));
    EXPECT_TRUE(Button("Tall level").Caption.isEmpty()) << "no text asked for";
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{150, 80, 160, 110}, DownColour));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{150, 10, 160, 80}, NormalColour));
    skin_->SetLevelThreshold("Tall level", 10);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{150, 80, 160, 110}, OverColour));
}

TEST_F(ValueControlTest, levelRedrawsOnlyForANewValueAndIgnoresClicks) {
    skin_->MakeLevel("Level", 0, 100, 50, 0, LevelOptions{.showText = true});
    skin_->RedrawAll();
    // Painting over the level shows whether a later call redraws: the same value 50 leaves the
    // paint, while 20 replaces it.
    skin_->Composed.fill(Button("Level").HomeRect, 0x123456);
    skin_->SetLevelValue("Level", 50);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Level").HomeRect, 0x123456));
    skin_->SetLevelValue("Level", 20);
    EXPECT_EQ(Button("Level").Caption, "20%");
    EXPECT_FALSE(AreaHasColour(skin_->Composed, Button("Level").HomeRect, 0x123456));
    Click(20, 65);
    EXPECT_TRUE(events_.empty());
}

TEST_F(ValueControlTest, levelWithAnEmptyRangeCountsOneStep) {
    // A minimum equal to the maximum, or above it, still gives 0%.
    skin_->MakeLevel("Level", 10, 10, 10, 0, LevelOptions{.showText = true});
    EXPECT_EQ(Button("Level").Caption, "0%");
    skin_->MakeLevel("Level", 10, 5, 12, 0, LevelOptions{.showText = true});
    EXPECT_EQ(Button("Level").Caption, "0%");
}

} // namespace
} // namespace wgmouse
