/*
 * Tests for how a skin draws its controls. The fixture builds a 200 by 100 skin with five
 * controls. Each test sets a control's state or calls a caption, image, link or toggle method,
 * then checks pixels in Composed, the skin's working picture, or in SurfacePicture, what the
 * surface last received. Dirty records whether Composed has changed since it was presented, and
 * Present copies only when Dirty is set unless forced. Marker paint laid over an area shows
 * whether a call drew there at all.
 */
#include "skin_fixture.h"

#include <set>

namespace wgmouse {
namespace {

using testing::AreaHasColour;
using testing::DisableColour;
using testing::DownColour;
using testing::NormalColour;
using testing::OverColour;

// Painted over an area before a call; if it survives, the call left that area alone.
constexpr ColourRef Marker = 0x5A5A5A;

class DrawingTest : public ::testing::Test {
protected:
    // Button and Other sit side by side. Swatch has a text rectangle from fields 6 to 9. Label is
    // 120 wide for captions, and Partner lies at the bottom right for linking.
    void SetUp() override {
        folder_.WriteStatePictures(200, 100);
        folder_.WriteDescription("a=Button,10,10,40,20\n"
                                 "b=Other,60,10,40,20\n"
                                 "c=Swatch,10,40,40,20,20,45,20,10\n"
                                 "d=Label,60,40,120,20\n"
                                 "e=Partner,110,70,40,20\n");
        skin_ = folder_.Create();
        ASSERT_NE(skin_, nullptr);
    }
    // Only names created in SetUp are passed, since FindButton gives null for any other.
    TSkinButton& Button(const char* name) { return *skin_->FindButton(name); }
    // Paints a marker over a control so a test can see whether it is drawn.
    void Mark(const Rect& area) { skin_->Composed.fill(area, Marker); }

    testing::SkinFolder folder_;
    std::unique_ptr<TSkin> skin_;
};

// Checked shows Down even when disabled or hovered. Disabled and unchecked shows Disable even when
// hovered and pressed. Pressed without hover shows Normal. Each pass marks the area first, so the
// colour found must come from this draw.
TEST_F(DrawingTest, drawsEachStateFromItsPicture) {
    struct Case {
        const char* state;
        bool checked;
        bool enabled;
        bool hover;
        bool pressed;
        ColourRef expected;
    };
    const Case cases[] = {
        {"normal", false, true, false, false, NormalColour},
        {"hovered", false, true, true, false, OverColour},
        {"pressed", false, true, true, true, DownColour},
        {"pressed but not over it", false, true, false, true, NormalColour},
        {"checked", true, true, false, false, DownColour},
        {"checked and disabled", true, false, true, false, DownColour},
        {"disabled", false, false, true, true, DisableColour},
    };
    TSkinButton& control = Button("Button");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.state);
        control.Checked = testCase.checked;
        control.Enabled = testCase.enabled;
        control.Main.Hover = testCase.hover;
        control.Main.Pressed = testCase.pressed;
        Mark(control.HomeRect);
        skin_->DrawButton(control);
        EXPECT_TRUE(AreaHasColour(skin_->Composed, control.HomeRect, testCase.expected));
        EXPECT_TRUE(skin_->Dirty);
    }
}

// With Disable cleared, a disabled control falls back to Normal. With Over cleared, a hovered
// control draws nothing and the marker stays.
TEST_F(DrawingTest, missingPicturesFallBackOrLeaveThePlaceAlone) {
    skin_->DisableImage = Bitmap24();
    skin_->OverImage = Bitmap24();
    TSkinButton& control = Button("Button");
    control.Enabled = false;
    Mark(control.HomeRect);
    skin_->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, control.HomeRect, NormalColour))
        << "Disable falls back";
    control.Enabled = true;
    control.Main.Hover = true;
    Mark(control.HomeRect);
    skin_->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, control.HomeRect, Marker))
        << "no Over: nothing drawn";
}

// A hidden control is not drawn, so Dirty stays false.
TEST_F(DrawingTest, hiddenControlKeepsWhateverWasThere) {
    TSkinButton& control = Button("Button");
    control.Visible = false;
    control.Main.Hover = true;
    Mark(control.HomeRect);
    skin_->Dirty = false;
    skin_->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, control.HomeRect, Marker));
    EXPECT_FALSE(skin_->Dirty);
}

// DrawButton touches only its own control's rectangle.
TEST_F(DrawingTest, drawsOnlyTheControlItIsAskedTo) {
    TSkinButton& other = Button("Other");
    Mark(other.HomeRect);
    Button("Button").Main.Hover = true;
    skin_->DrawButton(Button("Button"));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, other.HomeRect, Marker));
}

// Swatch's fields 20,45,20,10 give a text rectangle from 20 to 40 across and 45 to 55 down. The
// strips from 10 to 20 and from 40 to 50 keep Normal, and passing true presents the result at
// once.
TEST_F(DrawingTest, swatchFillsOnlyItsNarrowedTextRectangle) {
    skin_->MakeSwatch("Swatch");
    skin_->SetSwatchColour("Swatch", 0x0080FF, true);
    const TSkinButton& swatch = Button("Swatch");
    EXPECT_EQ(swatch.TextRect, (Rect{20, 45, 40, 55}));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, swatch.TextRect, 0x0080FF));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{10, 40, 20, 60}, NormalColour));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{40, 40, 50, 60}, NormalColour));
    EXPECT_EQ(skin_->SurfacePicture(), skin_->Composed) << "presented";
}

// Without Dirty, Present keeps the old picture; Force copies anyway. After DrawButton sets Dirty,
// Present copies everything, including the later mark, and clears Dirty.
TEST_F(DrawingTest, presentCopiesOnlyWhenSomethingWasDrawnUnlessForced) {
    Mark(Rect{0, 0, 5, 5});
    skin_->Present();
    EXPECT_NE(skin_->SurfacePicture(), skin_->Composed)
        << "not dirty: the screen keeps its picture";
    skin_->Present(PresentMode::Force);
    EXPECT_EQ(skin_->SurfacePicture(), skin_->Composed);
    skin_->DrawButton(Button("Button"));
    Mark(Rect{0, 0, 5, 5});
    skin_->Present();
    EXPECT_EQ(skin_->SurfacePicture(), skin_->Composed);
    EXPECT_FALSE(skin_->Dirty);
}

// RedrawAll draws every control and then presents.
TEST_F(DrawingTest, redrawAllDrawsEveryControlAndPresents) {
    for (const auto& control : skin_->Buttons) {
        control->Main.Hover = true;
    }
    skin_->RedrawAll();
    for (const auto& control : skin_->Buttons) {
        EXPECT_TRUE(AreaHasColour(skin_->Composed, control->HomeRect, OverColour))
            << control->Name.toStdString();
    }
    EXPECT_EQ(skin_->SurfacePicture(), skin_->Composed);
}

// The colours of the caption's pixels inside area, other than the background.
std::set<ColourRef> InkColours(const Bitmap24& picture, const Rect& area, ColourRef background) {
    // A set so that each colour is counted once; the area's right and bottom edges are excluded.
    std::set<ColourRef> colours;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (picture.pixel(x, y) != background) {
                colours.insert(picture.pixel(x, y));
            }
        }
    }
    return colours;
}

// Whether some pixel of area is close to colour: antialiased strokes of small
// text rarely reach the font colour exactly.
bool HasInkNear(const Bitmap24& picture, const Rect& area, ColourRef colour) {
    // Each channel may differ by up to 0x40.
    auto near = [](int a, int b) { return std::abs(a - b) <= 0x40; };
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const ColourRef pixel = picture.pixel(x, y);
            if (near(RedOf(pixel), RedOf(colour)) && near(GreenOf(pixel), GreenOf(colour)) &&
                near(BlueOf(pixel), BlueOf(colour))) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(DrawingTest, captionIsDrawnInTheStateFontInsideTheTextRectangle) {
    TSkinButton& control = Button("Label");
    skin_->FormatCaption("Label", "Wide caption text that does not fit at all",
                         CaptionStyle{.size = 10, .colour = 0xFFFFFF});
    EXPECT_EQ(control.Caption, "Wide caption text that does not fit at all");
    // Label spans 60 to 180 across and 40 to 60 down. The caption is far too wide, yet some pixels
    // must reach pure white, and the rows just below, 60 to 62, keep Normal.
    const std::set<ColourRef> ink = InkColours(skin_->Composed, control.HomeRect, NormalColour);
    EXPECT_TRUE(ink.count(0xFFFFFF)) << "some pixels in the full font colour";
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{60, 60, 180, 62}, NormalColour))
        << "nothing below";
    EXPECT_EQ(skin_->SurfacePicture(), skin_->Composed);

    // While hovered, the Over font's colour is used and the normal font's white is absent.
    control.Fonts[FontOver].colour = 0x00FFFF;
    control.Main.Hover = true;
    skin_->DrawButton(control);
    const std::set<ColourRef> hoverInk = InkColours(skin_->Composed, control.HomeRect, OverColour);
    EXPECT_TRUE(hoverInk.count(0x00FFFF)) << "the Over font while hovered";
    EXPECT_FALSE(hoverInk.count(0xFFFFFF));
}

// A caption shortened with an ellipsis shows its whole text as a tip while
// the pointer is on its control, and only then; one shown whole needs none.
TEST_F(DrawingTest, aCaptionCutWithAnEllipsisShowsItsWholeTextAsATip) {
    struct Case {
        const char* caption;
        const char* tip;
    };
    for (const Case& row :
         {Case{"Ctrl + Shift + Alt + Win + Page Down", "Ctrl + Shift + Alt + Win + Page Down"},
          Case{"Copy", ""}}) {
        skin_->FormatCaption("Button", row.caption,
                             CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF});
        // Point (30,20) is inside Button; (190,90) lies outside every control, so the tip must
        // clear.
        skin_->ProcessMouse(30, 20, false, true);
        EXPECT_EQ(skin_->Surface->toolTip(), QString::fromUtf8(row.tip)) << row.caption;
        skin_->ProcessMouse(190, 90, false, true);
        EXPECT_EQ(skin_->Surface->toolTip(), QString()) << row.caption << ", pointer away";
    }
}

TEST_F(DrawingTest, keepingTheColourKeepsTheSampledOne) {
    // A style that sets no colour leaves every font at the sampled default, the inverse of Normal
    // under the control.
    skin_->FormatCaption("Label", "Text", CaptionStyle{.align = -1, .size = 8});
    const TSkinButton& control = Button("Label");
    for (const FontState& font : control.Fonts) {
        EXPECT_EQ(font.colour, NormalColour ^ 0xFFFFFFu) << "light on the dark background";
    }
    EXPECT_TRUE(HasInkNear(skin_->Composed, control.HomeRect, NormalColour ^ 0xFFFFFF));
}

// FormatCaption sets the text rectangle, alignment, wrapping, and the size, style and colour of
// every font. Disabled true disables the control.
TEST_F(DrawingTest, formatCaptionSetsTheLayoutAndMayDisable) {
    skin_->FormatCaption("Label", "Text",
                         CaptionStyle{.align = 1,
                                      .size = 12,
                                      .colour = 0x0000FF,
                                      .style = FontBold,
                                      .disabled = true,
                                      .wordWrap = true,
                                      .textRect = Rect{70, 42, 170, 58}});
    const TSkinButton& control = Button("Label");
    EXPECT_EQ(control.TextRect, (Rect{70, 42, 170, 58}));
    EXPECT_EQ(control.Align, 1);
    EXPECT_TRUE(control.WordWrap);
    EXPECT_FALSE(control.Enabled);
    for (const FontState& font : control.Fonts) {
        EXPECT_EQ(font, (FontState{12, FontBold, 0x0000FF}));
    }
    // The rectangle from 1 to 1 has zero width, so the old text rectangle stays.
    skin_->FormatCaption("Label", "Text",
                         CaptionStyle{.size = 8, .colour = 0, .textRect = Rect{1, 1, 1, 5}});
    EXPECT_EQ(control.TextRect, (Rect{70, 42, 170, 58})) << "an empty rectangle keeps the old one";
    EXPECT_FALSE(control.Enabled) << "not disabling does not enable";
}

// Repeating the same caption skips drawing, so the marker survives; a new caption redraws.
TEST_F(DrawingTest, sameCaptionDoesNotRedraw) {
    skin_->SetCaption("Label", "Same");
    Mark(Button("Label").HomeRect);
    skin_->Dirty = false;
    skin_->SetCaption("Label", "Same");
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Label").HomeRect, Marker));
    skin_->SetCaption("Label", "Other");
    EXPECT_FALSE(AreaHasColour(skin_->Composed, Button("Label").HomeRect, Marker));
}

TEST_F(DrawingTest, captionAreaFollowsTheText) {
    TSkinButton& label = Button("Label"); // 120 wide at x = 60
    // With hitOnText, Main shrinks to the text. Left alignment starts 4 pixels in from 60, at 64.
    skin_->FormatCaption(
        "Label", "Go", CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    const Rect left = label.Main.Bounds();
    EXPECT_EQ(left.left, 64) << "4 pixels in from the left";
    EXPECT_GT(left.right, 64);
    EXPECT_LT(left.right, 100) << "ends with the short text";
    EXPECT_GT(left.top, 40);
    EXPECT_LT(left.bottom, 60);

    skin_->FormatCaption(
        "Label", "Go", CaptionStyle{.align = 1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    // Right alignment ends 4 pixels in from 180, at 176; the default centres on (60+180)/2 = 120.
    EXPECT_EQ(label.Main.right, 176) << "4 pixels in from the right";
    skin_->FormatCaption("Label", "Go",
                         CaptionStyle{.size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    EXPECT_NEAR((label.Main.left + label.Main.right) / 2, 120, 1);

    skin_->FormatCaption(
        "Label", "", CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    // Empty text leaves nothing clickable. Text wider than the control, or no hitOnText, restores
    // HomeRect.
    EXPECT_EQ(label.Main.Bounds(), Rect{}) << "no text, nothing to click";
    skin_->FormatCaption(
        "Label", std::string(80, 'W').c_str(),
        CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    EXPECT_EQ(label.Main.Bounds(), label.HomeRect) << "text wider than the control";
    skin_->FormatCaption("Label", "Go", CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF});
    EXPECT_EQ(label.Main.Bounds(), label.HomeRect);
}

TEST_F(DrawingTest, loadsAnImageBoxIntoTheBackground) {
    folder_.WriteFlat("picture.bmp", 100, 100, 0x3366CC);
    // LoadImageBox does nothing until MakeImageBox, which also disables the control. A missing
    // file leaves the look unchanged.
    skin_->LoadImageBox("Button", folder_.Path(), "picture.bmp");
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Button").HomeRect, NormalColour))
        << "not an image box";

    skin_->MakeImageBox("Button");
    EXPECT_FALSE(Button("Button").Enabled);
    skin_->LoadImageBox("Button", folder_.Path(), "missing.bmp");
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Button").HomeRect, NormalColour));
    skin_->LoadImageBox("Button", folder_.Path(), "picture.bmp");
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Button").HomeRect, 0x3366CC));
    // The 100 by 100 picture fills only Main, from 10 to 50; the strip from 50 to 60 keeps Normal.
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{50, 10, 60, 30}, NormalColour)) << "only Main";
    EXPECT_EQ(skin_->SurfacePicture(), skin_->Composed);
}

TEST_F(DrawingTest, anImageBoxKeepsItsPictureThroughEveryRedrawAndState) {
    folder_.WriteFlat("picture.bmp", 100, 100, 0x3366CC);
    skin_->MakeImageBox("Button");
    skin_->LoadImageBox("Button", folder_.Path(), "picture.bmp");
    const Rect box = Button("Button").HomeRect;

    // The picture must survive hover, press, release, leaving, RedrawAll and re-enabling.
    skin_->ProcessMouse(20, 15, false, true); // the pointer passes over it
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), box, 0x3366CC)) << "hovered";
    skin_->ProcessMouse(20, 15, true, true);
    skin_->ProcessMouse(20, 15, false, true);
    skin_->ProcessMouse(190, 90, false, true);
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), box, 0x3366CC)) << "clicked and left";
    skin_->RedrawAll();
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), box, 0x3366CC)) << "redrawn";
    skin_->SetEnabled("Button", true);
    skin_->ProcessMouse(20, 15, false, true);
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), box, 0x3366CC)) << "enabled and hovered";

    // The 10 by 5 picture covers 10 to 20 across and 10 to 15 down; the rest of the control is
    // drawn from its state picture again.
    folder_.WriteFlat("small.bmp", 10, 5, 0xCC6633);
    skin_->LoadImageBox("Button", folder_.Path(), "small.bmp");
    skin_->RedrawAll();
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{10, 10, 20, 15}, 0xCC6633))
        << "a smaller picture fills its own part";
    EXPECT_FALSE(AreaHasColour(skin_->Composed, Rect{20, 15, 50, 30}, 0x3366CC))
        << "and the rest is the control's own look again";
}

TEST_F(DrawingTest, ownStatePicturesFollowTheControlsState) {
    // Three pictures for normal, over and down are drawn at a place outside the control, scaled to
    // its width: 30 becomes 20. Hover picks the second and pressed the third.
    folder_.WriteFlat("own_n.bmp", 30, 30, 0x111111);
    folder_.WriteFlat("own_o.bmp", 30, 30, 0x222222);
    folder_.WriteFlat("own_d.bmp", 30, 30, 0x333333);
    const Rect place{150, 10, 170, 30};
    skin_->SetStateImages("Button", folder_.Path(), "own_n.bmp", "own_o.bmp", "own_d.bmp", place);
    TSkinButton& control = Button("Button");
    EXPECT_EQ(control.OwnImageRect, place);
    EXPECT_EQ(control.OwnImages[0].width(), 20);
    skin_->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, place, 0x111111));
    control.Main.Hover = true;
    skin_->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, place, 0x222222));
    control.Main.Pressed = true;
    skin_->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, place, 0x333333));

    // If any of the three is missing, all are cleared and the place is emptied.
    skin_->SetStateImages("Button", folder_.Path(), "own_n.bmp", "missing.bmp", "own_d.bmp", place);
    EXPECT_EQ(control.OwnImageRect, Rect{}) << "all three or none";
    EXPECT_TRUE(control.OwnImages[0].isNull());
}

TEST_F(DrawingTest, linkedAreaShowsTheLeadersStateAndThePartnersCaption) {
    TSkinButton& leader = Button("Button");
    TSkinButton& partner = Button("Partner");
    // Linking copies Partner's rectangle into the leader, names it and shows it. The leader's
    // hover then paints Partner's area with Over.
    skin_->LinkArea("Button", "Partner", true);
    EXPECT_EQ(leader.LinkedRect, partner.HomeRect);
    EXPECT_EQ(leader.LinkedName, "Partner");
    EXPECT_TRUE(partner.Visible);
    leader.Main.Hover = true;
    skin_->DrawButton(leader);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, partner.HomeRect, OverColour));

    // Unlinking clears the name and hides Partner but keeps LinkedRect, so the leader still paints
    // that area.
    skin_->LinkArea("Button", "Partner", false);
    EXPECT_TRUE(leader.LinkedName.isEmpty());
    EXPECT_FALSE(partner.Visible);
    skin_->SetCaption("Partner", "P"); // hidden: not drawn by itself
    partner.Fonts[FontOver].colour = 0x00FFFF;
    Mark(partner.HomeRect);
    skin_->DrawButton(leader);
    EXPECT_FALSE(AreaHasColour(skin_->Composed, partner.HomeRect, Marker))
        << "no partner by name: the area is painted";

    // With the partner named but hidden, only its caption is drawn there.
    leader.LinkedName = "Partner";
    Mark(partner.HomeRect);
    skin_->DrawButton(leader);
    EXPECT_TRUE(HasInkNear(skin_->Composed, partner.HomeRect, 0x00FFFF))
        << "the partner's Over font, chosen by the leader's hover";
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{110, 70, 112, 90}, Marker))
        << "no picture copied";
}

TEST_F(DrawingTest, checkingARadioButtonUnchecksItsGroupInThisSkinOnly) {
    testing::SkinFolder otherFolder;
    otherFolder.WriteStatePictures(50, 50);
    otherFolder.WriteDescription("a=Button,0,0,10,10\n");
    const auto otherSkin = otherFolder.Create();
    ASSERT_NE(otherSkin, nullptr);
    // Button, Other and Label form group 3; Swatch's -1 makes it a check box. The other skin's
    // group 3 is separate.
    skin_->MakeToggleList({"Button", "Other", "Label"}, 3);
    skin_->MakeToggle("Swatch", -1);
    otherSkin->MakeToggle("Button", 3);
    otherSkin->SetChecked("Button", true);
    skin_->SetChecked("Swatch", true);

    // Checking Other unchecks Button and redraws both: Button as Normal, Other as Down.
    skin_->SetChecked("Button", true);
    skin_->SetChecked("Other", true);
    EXPECT_FALSE(skin_->IsChecked("Button"));
    EXPECT_TRUE(skin_->IsChecked("Other"));
    EXPECT_TRUE(skin_->IsChecked("Swatch")) << "a check box is in no group";
    EXPECT_TRUE(otherSkin->IsChecked("Button")) << "groups do not reach other skins";
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Button").HomeRect, NormalColour));
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Other").HomeRect, DownColour));

    // Setting the members one after another leaves the one set true.
    skin_->SetChecked("Label", true);
    skin_->SetChecked("Button", false);
    EXPECT_TRUE(skin_->IsChecked("Label"));
    skin_->SetCheckedList({"Swatch", "Label"}, false);
    EXPECT_FALSE(skin_->IsChecked("Swatch"));
    EXPECT_FALSE(skin_->IsChecked("Label"));
    EXPECT_FALSE(skin_->IsChecked("Nobody"));
}

TEST_F(DrawingTest, enablingRedrawsOnlyOnChange) {
    // Disabling redraws with Disable. Setting the same value again skips the redraw, so the marker
    // stays; a real change redraws.
    skin_->SetEnabledList({"Button", "Other"}, false);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Other").HomeRect, DisableColour));
    Mark(Button("Other").HomeRect);
    skin_->SetEnabled("Other", false);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Other").HomeRect, Marker));
    skin_->SetEnabled("Other", true);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Other").HomeRect, NormalColour));
}

TEST_F(DrawingTest, textColourChangesAllFontsAndRedrawsWhenAsked) {
    // The colour goes to TextColour and to every font; false skips the redraw and true redraws.
    skin_->SetTextColour("Label", 0x0000FF, false);
    const TSkinButton& label = Button("Label");
    EXPECT_EQ(label.TextColour, 0x0000FFu);
    for (const FontState& font : label.Fonts) {
        EXPECT_EQ(font.colour, 0x0000FFu);
    }
    Mark(label.HomeRect);
    skin_->SetTextColour("Label", 0x00FF00, true);
    EXPECT_FALSE(AreaHasColour(skin_->Composed, label.HomeRect, Marker));
}

TEST_F(DrawingTest, unknownNamesAreIgnored) {
    // Every call with an unknown name leaves Composed unchanged, and linking to an unknown partner
    // leaves LinkedRect empty.
    const Bitmap24 before = skin_->Composed;
    skin_->SetCaption("Nobody", "x");
    skin_->SetEnabled("Nobody", false);
    skin_->SetChecked("Nobody", true);
    skin_->SetSwatchColour("Nobody", 1, true);
    skin_->LinkArea("Button", "Nobody", true);
    skin_->MakeSpin("Nobody", 0, 1, 0, true, "");
    skin_->SetLevelValue("Nobody", 5);
    EXPECT_EQ(skin_->Composed, before);
    EXPECT_TRUE(Button("Button").LinkedRect.isEmpty());
}

} // namespace
} // namespace wgmouse
