#include "skin_fixture.h"

#include <set>

namespace wgmouse {
namespace {

using testing::AreaHasColour;
using testing::DisableColour;
using testing::DownColour;
using testing::NormalColour;
using testing::OverColour;

constexpr ColourRef Marker = 0x5A5A5A;

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeStatePictures(200, 100);
        folder.writeDescription("a=Button,10,10,40,20\n"
                                "b=Other,60,10,40,20\n"
                                "c=Swatch,10,40,40,20,20,45,20,10\n"
                                "d=Label,60,40,120,20\n"
                                "e=Partner,110,70,40,20\n");
        skin = folder.create();
        ASSERT_NE(skin, nullptr);
    }
    TSkinButton& button(const char* name) { return *skin->FindButton(name); }
    // Paints a marker over a control so a test can see whether it is drawn.
    void mark(const Rect& area) { skin->Composed.fill(area, Marker); }

    testing::SkinFolder folder;
    std::unique_ptr<TSkin> skin;
};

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
    TSkinButton& control = button("Button");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.state);
        control.Checked = testCase.checked;
        control.Enabled = testCase.enabled;
        control.Main.Hover = testCase.hover;
        control.Main.Pressed = testCase.pressed;
        mark(control.HomeRect);
        skin->DrawButton(control);
        EXPECT_TRUE(AreaHasColour(skin->Composed, control.HomeRect, testCase.expected));
        EXPECT_TRUE(skin->Dirty);
    }
}

TEST_F(DrawingTest, missingPicturesFallBackOrLeaveThePlaceAlone) {
    skin->DisableImage = Bitmap24();
    skin->OverImage = Bitmap24();
    TSkinButton& control = button("Button");
    control.Enabled = false;
    mark(control.HomeRect);
    skin->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin->Composed, control.HomeRect, NormalColour))
        << "Disable falls back";
    control.Enabled = true;
    control.Main.Hover = true;
    mark(control.HomeRect);
    skin->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin->Composed, control.HomeRect, Marker))
        << "no Over: nothing drawn";
}

TEST_F(DrawingTest, hiddenControlKeepsWhateverWasThere) {
    TSkinButton& control = button("Button");
    control.Visible = false;
    control.Main.Hover = true;
    mark(control.HomeRect);
    skin->Dirty = false;
    skin->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin->Composed, control.HomeRect, Marker));
    EXPECT_FALSE(skin->Dirty);
}

TEST_F(DrawingTest, drawsOnlyTheControlItIsAskedTo) {
    TSkinButton& other = button("Other");
    mark(other.HomeRect);
    button("Button").Main.Hover = true;
    skin->DrawButton(button("Button"));
    EXPECT_TRUE(AreaHasColour(skin->Composed, other.HomeRect, Marker));
}

TEST_F(DrawingTest, swatchFillsOnlyItsNarrowedTextRectangle) {
    skin->MakeSwatch("Swatch");
    skin->SetSwatchColour("Swatch", 0x0080FF, true);
    const TSkinButton& swatch = button("Swatch");
    EXPECT_EQ(swatch.TextRect, (Rect{20, 45, 40, 55}));
    EXPECT_TRUE(AreaHasColour(skin->Composed, swatch.TextRect, 0x0080FF));
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{10, 40, 20, 60}, NormalColour));
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{40, 40, 50, 60}, NormalColour));
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed) << "presented";
}

TEST_F(DrawingTest, presentCopiesOnlyWhenSomethingWasDrawnUnlessForced) {
    mark(Rect{0, 0, 5, 5});
    skin->Present();
    EXPECT_NE(skin->SurfacePicture(), skin->Composed) << "not dirty: the screen keeps its picture";
    skin->Present(PresentMode::Force);
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed);
    skin->DrawButton(button("Button"));
    mark(Rect{0, 0, 5, 5});
    skin->Present();
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed);
    EXPECT_FALSE(skin->Dirty);
}

TEST_F(DrawingTest, redrawAllDrawsEveryControlAndPresents) {
    for (const auto& control : skin->Buttons) {
        control->Main.Hover = true;
    }
    skin->RedrawAll();
    for (const auto& control : skin->Buttons) {
        EXPECT_TRUE(AreaHasColour(skin->Composed, control->HomeRect, OverColour))
            << control->Name.toStdString();
    }
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed);
}

// The colours of the caption's pixels inside area, other than the background.
std::set<ColourRef> InkColours(const Bitmap24& picture, const Rect& area, ColourRef background) {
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
    TSkinButton& control = button("Label");
    skin->FormatCaption("Label", "Wide caption text that does not fit at all",
                        CaptionStyle{.size = 10, .colour = 0xFFFFFF});
    EXPECT_EQ(control.Caption, "Wide caption text that does not fit at all");
    const std::set<ColourRef> ink = InkColours(skin->Composed, control.HomeRect, NormalColour);
    EXPECT_TRUE(ink.count(0xFFFFFF)) << "some pixels in the full font colour";
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{60, 60, 180, 62}, NormalColour))
        << "nothing below";
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed);

    control.Fonts[FontOver].colour = 0x00FFFF;
    control.Main.Hover = true;
    skin->DrawButton(control);
    const std::set<ColourRef> hoverInk = InkColours(skin->Composed, control.HomeRect, OverColour);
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
        skin->FormatCaption("Button", row.caption,
                            CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF});
        skin->ProcessMouse(30, 20, false, true);
        EXPECT_EQ(skin->Surface->toolTip(), QString::fromUtf8(row.tip)) << row.caption;
        skin->ProcessMouse(190, 90, false, true);
        EXPECT_EQ(skin->Surface->toolTip(), QString()) << row.caption << ", pointer away";
    }
}

TEST_F(DrawingTest, keepingTheColourKeepsTheSampledOne) {
    skin->FormatCaption("Label", "Text", CaptionStyle{.align = -1, .size = 8});
    const TSkinButton& control = button("Label");
    for (const FontState& font : control.Fonts) {
        EXPECT_EQ(font.colour, NormalColour ^ 0xFFFFFFu) << "light on the dark background";
    }
    EXPECT_TRUE(HasInkNear(skin->Composed, control.HomeRect, NormalColour ^ 0xFFFFFF));
}

TEST_F(DrawingTest, formatCaptionSetsTheLayoutAndMayDisable) {
    skin->FormatCaption("Label", "Text",
                        CaptionStyle{.align = 1,
                                     .size = 12,
                                     .colour = 0x0000FF,
                                     .style = FontBold,
                                     .disabled = true,
                                     .wordWrap = true,
                                     .textRect = Rect{70, 42, 170, 58}});
    const TSkinButton& control = button("Label");
    EXPECT_EQ(control.TextRect, (Rect{70, 42, 170, 58}));
    EXPECT_EQ(control.Align, 1);
    EXPECT_TRUE(control.WordWrap);
    EXPECT_FALSE(control.Enabled);
    for (const FontState& font : control.Fonts) {
        EXPECT_EQ(font, (FontState{12, FontBold, 0x0000FF}));
    }
    skin->FormatCaption("Label", "Text",
                        CaptionStyle{.size = 8, .colour = 0, .textRect = Rect{1, 1, 1, 5}});
    EXPECT_EQ(control.TextRect, (Rect{70, 42, 170, 58})) << "an empty rectangle keeps the old one";
    EXPECT_FALSE(control.Enabled) << "not disabling does not enable";
}

TEST_F(DrawingTest, sameCaptionDoesNotRedraw) {
    skin->SetCaption("Label", "Same");
    mark(button("Label").HomeRect);
    skin->Dirty = false;
    skin->SetCaption("Label", "Same");
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Label").HomeRect, Marker));
    skin->SetCaption("Label", "Other");
    EXPECT_FALSE(AreaHasColour(skin->Composed, button("Label").HomeRect, Marker));
}

TEST_F(DrawingTest, captionAreaFollowsTheText) {
    TSkinButton& label = button("Label"); // 120 wide at x = 60
    skin->FormatCaption(
        "Label", "Go", CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    const Rect left = label.Main.rect();
    EXPECT_EQ(left.left, 64) << "4 pixels in from the left";
    EXPECT_GT(left.right, 64);
    EXPECT_LT(left.right, 100) << "ends with the short text";
    EXPECT_GT(left.top, 40);
    EXPECT_LT(left.bottom, 60);

    skin->FormatCaption("Label", "Go",
                        CaptionStyle{.align = 1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    EXPECT_EQ(label.Main.right, 176) << "4 pixels in from the right";
    skin->FormatCaption("Label", "Go",
                        CaptionStyle{.size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    EXPECT_NEAR((label.Main.left + label.Main.right) / 2, 120, 1);

    skin->FormatCaption(
        "Label", "", CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    EXPECT_EQ(label.Main.rect(), Rect{}) << "no text, nothing to click";
    skin->FormatCaption(
        "Label", std::string(80, 'W').c_str(),
        CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF, .hitOnText = true});
    EXPECT_EQ(label.Main.rect(), label.HomeRect) << "text wider than the control";
    skin->FormatCaption("Label", "Go", CaptionStyle{.align = -1, .size = 8, .colour = 0xFFFFFF});
    EXPECT_EQ(label.Main.rect(), label.HomeRect);
}

TEST_F(DrawingTest, loadsAnImageBoxIntoTheBackground) {
    folder.writeFlat("picture.bmp", 100, 100, 0x3366CC);
    skin->LoadImageBox("Button", folder.path(), "picture.bmp");
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Button").HomeRect, NormalColour))
        << "not an image box";

    skin->MakeImageBox("Button");
    EXPECT_FALSE(button("Button").Enabled);
    skin->LoadImageBox("Button", folder.path(), "missing.bmp");
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Button").HomeRect, NormalColour));
    skin->LoadImageBox("Button", folder.path(), "picture.bmp");
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Button").HomeRect, 0x3366CC));
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{50, 10, 60, 30}, NormalColour)) << "only Main";
    EXPECT_EQ(skin->SurfacePicture(), skin->Composed);
}

TEST_F(DrawingTest, anImageBoxKeepsItsPictureThroughEveryRedrawAndState) {
    folder.writeFlat("picture.bmp", 100, 100, 0x3366CC);
    skin->MakeImageBox("Button");
    skin->LoadImageBox("Button", folder.path(), "picture.bmp");
    const Rect box = button("Button").HomeRect;

    skin->ProcessMouse(20, 15, false, true); // the pointer passes over it
    EXPECT_TRUE(AreaHasColour(skin->SurfacePicture(), box, 0x3366CC)) << "hovered";
    skin->ProcessMouse(20, 15, true, true);
    skin->ProcessMouse(20, 15, false, true);
    skin->ProcessMouse(190, 90, false, true);
    EXPECT_TRUE(AreaHasColour(skin->SurfacePicture(), box, 0x3366CC)) << "clicked and left";
    skin->RedrawAll();
    EXPECT_TRUE(AreaHasColour(skin->SurfacePicture(), box, 0x3366CC)) << "redrawn";
    skin->SetEnabled("Button", true);
    skin->ProcessMouse(20, 15, false, true);
    EXPECT_TRUE(AreaHasColour(skin->SurfacePicture(), box, 0x3366CC)) << "enabled and hovered";

    folder.writeFlat("small.bmp", 10, 5, 0xCC6633);
    skin->LoadImageBox("Button", folder.path(), "small.bmp");
    skin->RedrawAll();
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{10, 10, 20, 15}, 0xCC6633))
        << "a smaller picture fills its own part";
    EXPECT_FALSE(AreaHasColour(skin->Composed, Rect{20, 15, 50, 30}, 0x3366CC))
        << "and the rest is the control's own look again";
}

TEST_F(DrawingTest, ownStatePicturesFollowTheControlsState) {
    folder.writeFlat("own_n.bmp", 30, 30, 0x111111);
    folder.writeFlat("own_o.bmp", 30, 30, 0x222222);
    folder.writeFlat("own_d.bmp", 30, 30, 0x333333);
    const Rect place{150, 10, 170, 30};
    skin->SetStateImages("Button", folder.path(), "own_n.bmp", "own_o.bmp", "own_d.bmp", place);
    TSkinButton& control = button("Button");
    EXPECT_EQ(control.OwnImageRect, place);
    EXPECT_EQ(control.OwnImages[0].width(), 20);
    skin->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin->Composed, place, 0x111111));
    control.Main.Hover = true;
    skin->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin->Composed, place, 0x222222));
    control.Main.Pressed = true;
    skin->DrawButton(control);
    EXPECT_TRUE(AreaHasColour(skin->Composed, place, 0x333333));

    skin->SetStateImages("Button", folder.path(), "own_n.bmp", "missing.bmp", "own_d.bmp", place);
    EXPECT_EQ(control.OwnImageRect, Rect{}) << "all three or none";
    EXPECT_TRUE(control.OwnImages[0].isNull());
}

TEST_F(DrawingTest, linkedAreaShowsTheLeadersStateAndThePartnersCaption) {
    TSkinButton& leader = button("Button");
    TSkinButton& partner = button("Partner");
    skin->LinkArea("Button", "Partner", true);
    EXPECT_EQ(leader.LinkedRect, partner.HomeRect);
    EXPECT_EQ(leader.LinkedName, "Partner");
    EXPECT_TRUE(partner.Visible);
    leader.Main.Hover = true;
    skin->DrawButton(leader);
    EXPECT_TRUE(AreaHasColour(skin->Composed, partner.HomeRect, OverColour));

    skin->LinkArea("Button", "Partner", false);
    EXPECT_TRUE(leader.LinkedName.isEmpty());
    EXPECT_FALSE(partner.Visible);
    skin->SetCaption("Partner", "P"); // hidden: not drawn by itself
    partner.Fonts[FontOver].colour = 0x00FFFF;
    mark(partner.HomeRect);
    skin->DrawButton(leader);
    EXPECT_FALSE(AreaHasColour(skin->Composed, partner.HomeRect, Marker))
        << "no partner by name: the area is painted";

    // With the partner named but hidden, only its caption is drawn there.
    leader.LinkedName = "Partner";
    mark(partner.HomeRect);
    skin->DrawButton(leader);
    EXPECT_TRUE(HasInkNear(skin->Composed, partner.HomeRect, 0x00FFFF))
        << "the partner's Over font, chosen by the leader's hover";
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{110, 70, 112, 90}, Marker))
        << "no picture copied";
}

TEST_F(DrawingTest, checkingARadioButtonUnchecksItsGroupInThisSkinOnly) {
    testing::SkinFolder otherFolder;
    otherFolder.writeStatePictures(50, 50);
    otherFolder.writeDescription("a=Button,0,0,10,10\n");
    const auto otherSkin = otherFolder.create();
    ASSERT_NE(otherSkin, nullptr);
    skin->MakeToggleList({"Button", "Other", "Label"}, 3);
    skin->MakeToggle("Swatch", -1);
    otherSkin->MakeToggle("Button", 3);
    otherSkin->SetChecked("Button", true);
    skin->SetChecked("Swatch", true);

    skin->SetChecked("Button", true);
    skin->SetChecked("Other", true);
    EXPECT_FALSE(skin->IsChecked("Button"));
    EXPECT_TRUE(skin->IsChecked("Other"));
    EXPECT_TRUE(skin->IsChecked("Swatch")) << "a check box is in no group";
    EXPECT_TRUE(otherSkin->IsChecked("Button")) << "groups do not reach other skins";
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Button").HomeRect, NormalColour));
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Other").HomeRect, DownColour));

    // Setting the members one after another leaves the one set true.
    skin->SetChecked("Label", true);
    skin->SetChecked("Button", false);
    EXPECT_TRUE(skin->IsChecked("Label"));
    skin->SetCheckedList({"Swatch", "Label"}, false);
    EXPECT_FALSE(skin->IsChecked("Swatch"));
    EXPECT_FALSE(skin->IsChecked("Label"));
    EXPECT_FALSE(skin->IsChecked("Nobody"));
}

TEST_F(DrawingTest, enablingRedrawsOnlyOnChange) {
    skin->SetEnabledList({"Button", "Other"}, false);
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Other").HomeRect, DisableColour));
    mark(button("Other").HomeRect);
    skin->SetEnabled("Other", false);
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Other").HomeRect, Marker));
    skin->SetEnabled("Other", true);
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Other").HomeRect, NormalColour));
}

TEST_F(DrawingTest, textColourChangesAllFontsAndRedrawsWhenAsked) {
    skin->SetTextColour("Label", 0x0000FF, false);
    const TSkinButton& label = button("Label");
    EXPECT_EQ(label.TextColour, 0x0000FFu);
    for (const FontState& font : label.Fonts) {
        EXPECT_EQ(font.colour, 0x0000FFu);
    }
    mark(label.HomeRect);
    skin->SetTextColour("Label", 0x00FF00, true);
    EXPECT_FALSE(AreaHasColour(skin->Composed, label.HomeRect, Marker));
}

TEST_F(DrawingTest, unknownNamesAreIgnored) {
    const Bitmap24 before = skin->Composed;
    skin->SetCaption("Nobody", "x");
    skin->SetEnabled("Nobody", false);
    skin->SetChecked("Nobody", true);
    skin->SetSwatchColour("Nobody", 1, true);
    skin->LinkArea("Button", "Nobody", true);
    skin->MakeSpin("Nobody", 0, 1, 0, true, "");
    skin->SetLevelValue("Nobody", 5);
    EXPECT_EQ(skin->Composed, before);
    EXPECT_TRUE(button("Button").LinkedRect.isEmpty());
}

} // namespace
} // namespace wgmouse
