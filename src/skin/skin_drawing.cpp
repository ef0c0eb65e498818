/*
 * Paints one skin control into the Composed picture and sets Dirty, so that a later Present shows
 * the result. DrawButton lays down the control in layers, so each later layer covers the earlier
 * ones: the face, then the caption, a swatch fill, the control's own state pictures, a linked area
 * taken from the skin's Normal/Over/Down pictures, and finally the focus mark. Spin, slider and
 * level controls draw their own face through DrawValueControl. DrawCaption picks the state font
 * and lays out the text by control kind. It records in CaptionCut whether a single-line caption
 * was cut short by the ellipsis.
 */
#include "skin/control_state.h"
#include "skin/focus_mark.h"
#include "skin/skin.h"
#include "skin/skin_controls.h"
#include "skin/slant_shape.h"

namespace wgmouse {
namespace {

// These values index both a control's OwnImages and the NormalImage/OverImage/DownImage list in
// DrawButton, so the order must stay Normal, Over, Down.
enum PictureIndex : std::size_t { PictureNormal = 0, PictureOver = 1, PictureDown = 2 };

// The picture of the own-picture and linked-area passes, chosen by the
// control's Main area.
PictureIndex PassPicture(const TSkinButton& button) {
    // A checked control shows Down even when it is disabled or not hovered.
    if (button.Checked) {
        return PictureDown;
    }
    // A disabled or unhovered control shows Normal. A hovered one shows Down while pressed and
    // Over otherwise.
    if (!button.Enabled || !button.Main.Hover) {
        return PictureNormal;
    }
    return button.Main.Pressed ? PictureDown : PictureOver;
}

// The sign of Align picks the side: negative is left, positive is right and zero centres. The same
// sign test picks the 4-pixel margin in DrawCaption and UpdateCaption.
std::uint32_t AlignmentFlag(std::int32_t align) {
    if (align == 0) {
        return DT_CENTER;
    }
    return align < 0 ? DT_LEFT : DT_RIGHT;
}

} // namespace

void TSkin::DrawButton(TSkinButton& button) {
    // Without pictures there is nothing to draw on; RestorePictures redraws.
    if (!button.Visible || picturesReleased_) {
        return;
    }
    // Every kind other than these three copies the picture for its Main area's state into
    // HomeRect, cut to the slant.
    switch (button.Kind) {
    case ButtonKind::Spin:
    case ButtonKind::Slider:
    case ButtonKind::Level:
        DrawValueControl(button);
        break;
    default:
        CopyPart(Composed, StatePicture(*this, button, button.Main), button.HomeRect, button.Slant);
        break;
    }
    DrawCaption(button, &button.Fonts[StateFontIndex(button.Enabled, button.Checked, button.Main)]);
    // The swatch fill comes after the caption and covers the whole TextRect, so a swatch's caption
    // ends up under its colour.
    if (button.Kind == ButtonKind::Swatch) {
        Composed.fill(button.TextRect, button.FillColour);
    }

    const PictureIndex picture = PassPicture(button);
    if (!button.OwnImageRect.isEmpty()) {
        const Rect& rect = button.OwnImageRect;
        // The own pictures are copied from their top-left corner at OwnImageRect's size.
        // SetStateImages sets that rectangle only when all three pictures exist at that size.
        Composed.copyFrom(button.OwnImages[picture], Rect{0, 0, rect.width(), rect.height()},
                          Point{rect.left, rect.top});
    }
    if (!button.LinkedRect.isEmpty()) {
        // LinkArea leaves LinkedName empty when the partner is hidden. In that case partner stays
        // null, the area is always copied and no partner caption is drawn.
        TSkinButton* partner =
            button.LinkedName.isEmpty() ? nullptr : FindButton(button.LinkedName);
        if (partner == nullptr || partner->Visible) {
            const Bitmap24* pictures[] = {&NormalImage, &OverImage, &DownImage};
            // The linked area is copied to the same place it occupies in the whole-window
            // pictures, so that region changes its look with this control.
            Composed.copyFrom(*pictures[picture], button.LinkedRect,
                              Point{button.LinkedRect.left, button.LinkedRect.top});
        }
        if (partner != nullptr) {
            // The partner's caption follows this control's state, even while
            // the partner itself is hidden.
            DrawCaption(
                *partner,
                &partner->Fonts[StateFontIndex(button.Enabled, button.Checked, button.Main)]);
        }
    }
    // The focus mark follows the control's slant only when the mark covers the whole home
    // rectangle.
    if (controls_ && controls_->MarkShown(button)) {
        const bool wholeControl = FocusMarkArea(button) == button.HomeRect;
        DrawFocusMark(Composed, FocusMarkArea(button), wholeControl ? button.Slant : SlantOffset{});
    }
    Dirty = true;
}

// A null font means the control's own state font, and then a hidden control draws nothing. With an
// explicit font the caption is drawn even for a hidden control, as DrawButton does for a linked
// partner.
void TSkin::DrawCaption(TSkinButton& button, const FontState* font) {
    // CaptionCut is cleared first, so every early return and the word-wrap path leave it false.
    // Only the single-line measurement below can set it, and the tooltip code reads it.
    button.CaptionCut = false;
    if (font == nullptr) {
        if (!button.Visible) {
            return;
        }
        font = &button.Fonts[StateFontIndex(button.Enabled, button.Checked, button.Main)];
    }
    if (button.Caption.isEmpty()) {
        return;
    }
    if (button.Kind == ButtonKind::Level) {
        DrawLevelCaption(button, *font);
        return;
    }
    if (button.Kind == ButtonKind::Spin) {
        Rect rect = button.SpinNumberArea.Bounds();
        DrawTextW(Composed, button.Caption, rect,
                  DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER, *font);
        return;
    }
    Rect rect = button.TextRect;
    const std::uint32_t alignment = AlignmentFlag(button.Align);
    if (button.Align < 0) {
        rect.left += 4;
    } else if (button.Align > 0) {
        rect.right -= 4;
    }
    std::uint32_t format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | alignment;
    if (button.WordWrap) {
        // Wrapped text is measured first for its height, then the top moves down by half the spare
        // height. For example, a box 40 high with text 26 high moves the top down by 7.
        const std::uint32_t broken =
            DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_VCENTER | alignment;
        Rect measured = rect;
        const std::int32_t textHeight =
            DrawTextW(Composed, button.Caption, measured, broken | DT_CALCRECT, *font);
        rect.top += (rect.height() - textHeight) / 2;
        format = broken;
    }
    // When the text is taller than the box, the offset is negative and the top rises above
    // TextRect, so the box is clipped back to TextRect.
    rect = rect.intersected(button.TextRect);
    if (rect.isEmpty()) {
        return;
    }
    if (!button.WordWrap) {
        // Measured as the ellipsis rule measures it: shortened exactly when
        // the whole line is wider than its box.
        Rect whole{0, 0, rect.width(), 0};
        DrawTextW(Composed, button.Caption, whole, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX,
                  *font);
        button.CaptionCut = whole.width() > rect.width();
    }
    DrawTextW(Composed, button.Caption, rect, format, *font);
}

// The measured caption is centred inside Main, drawn four times shifted one pixel diagonally in
// the inverted colour, then once in TextColour on top.
void TSkin::DrawLevelCaption(TSkinButton& button, const FontState& font) {
    const Rect main = button.Main.Bounds();
    Rect box = main;
    DrawTextW(Composed, button.Caption, box, DT_CALCRECT | DT_END_ELLIPSIS | DT_SINGLELINE, font);
    box = box.intersected(main);
    // For example, with Main spanning 10 to 110 and a box 30 wide starting at 10, the box moves by
    // 35 to span 45 to 75.
    box = box.translated((main.width() - box.width()) / 2 + main.left - box.left,
                         (main.height() - box.height()) / 2 + main.top - box.top);
    // An outline in the complementary colour keeps the percentage readable
    // over both parts of the bar.
    FontState outline = font;
    outline.colour = button.TextColour ^ 0xFFFFFF;
    constexpr Point Offsets[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Point offset : Offsets) {
        Rect shifted = box.translated(offset.x, offset.y).intersected(main);
        if (!shifted.isEmpty()) {
            DrawTextW(Composed, button.Caption, shifted, DT_END_ELLIPSIS | DT_SINGLELINE, outline);
        }
    }
    FontState face = font;
    face.colour = button.TextColour;
    if (!box.isEmpty()) {
        DrawTextW(Composed, button.Caption, box, DT_END_ELLIPSIS | DT_SINGLELINE, face);
    }
}

} // namespace wgmouse
