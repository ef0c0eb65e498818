/*
 * Named TSkin operations: each looks up its control with FindButton and does nothing when no
 * control has that name. They change captions and the clickable text area, hints, colours, the
 * enabled and checked states, control kinds, swatch fills, image boxes, per-control state pictures
 * and linked areas. Several of them redraw through DrawButton and then call Present. Present
 * copies Composed to the surface only when forced or when a draw has set Dirty. While pictures are
 * released, drawing and presenting do nothing, and image requests are only recorded.
 */
#include "platform/ui/skin_surface.h"
#include "skin/control_state.h"
#include "skin/load_skin_image.h"
#include "skin/shared_skin_pictures.h"
#include "skin/skin.h"

namespace wgmouse {

// This is a linear search with an exact, case-sensitive comparison. With duplicate names, the
// first control in Buttons wins.
TSkinButton* TSkin::FindButton(const QString& name) const {
    for (const auto& button : Buttons) {
        if (button->Name == name) {
            return button.get();
        }
    }
    return nullptr;
}

// The hit area is recomputed on every call, even when the text is unchanged, so FormatCaption's
// new layout takes effect. The caption itself is stored and redrawn only when it differs.
void TSkin::UpdateCaption(TSkinButton& button, const QString& text) {
    if (!button.HitOnText) {
        button.Main.SetBounds(button.HomeRect);
    } else if (text.isEmpty()) {
        button.Main.SetBounds(Rect{});
    } else {
        // The clickable area follows the text as it will be laid out.
        const FontState& font =
            button.Fonts[StateFontIndex(button.Enabled, button.Checked, button.Main)];
        // The text is measured in the current state's font and, without word wrap, as one
        // ellipsised line.
        std::uint32_t format =
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_VCENTER;
        if (!button.WordWrap) {
            format |= DT_SINGLELINE | DT_END_ELLIPSIS;
        }
        const Rect& textRect = button.TextRect;
        Rect box = textRect;
        const std::int32_t textHeight = DrawTextW(Composed, text, box, format, font);
        // The box is centred vertically in TextRect. For example, TextRect 30 high with text 14
        // high moves the box down 8, and its bottom becomes top plus 14.
        box = box.translated(0, (textRect.height() - textHeight) / 2);
        box.bottom = box.top + textHeight;
        // Left and right alignment keep the 4-pixel margin that DrawCaption uses. Centred text is
        // centred horizontally in TextRect.
        if (button.Align < 0) {
            box = box.translated(4, 0);
        } else if (button.Align > 0) {
            box = box.translated(textRect.right - 4 - box.right, 0);
        } else {
            box =
                box.translated((textRect.width() - box.width()) / 2 + textRect.left - box.left, 0);
        }
        // Text reaching past HomeRect sideways makes the whole home rectangle clickable. Otherwise
        // only the vertical extent is clamped to HomeRect.
        if (box.left < button.HomeRect.left || box.right > button.HomeRect.right) {
            button.Main.SetBounds(button.HomeRect);
        } else {
            box.top = std::max(box.top, button.HomeRect.top);
            box.bottom = std::min(box.bottom, button.HomeRect.bottom);
            button.Main.SetBounds(box);
        }
    }
    if (text != button.Caption) {
        button.Caption = text;
        DrawButton(button);
        Present();
    }
}

void TSkin::SetCaption(const QString& name, const QString& text) {
    if (TSkinButton* button = FindButton(name)) {
        UpdateCaption(*button, text);
    }
}

void TSkin::SetHint(const QString& name, const QString& text) {
    if (TSkinButton* button = FindButton(name)) {
        button->Hint = text;
        UpdateToolTip();
    }
}

void TSkin::FormatCaption(const QString& name, const QString& text, const CaptionStyle& format) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    // The text rectangle is replaced only when both dimensions are positive. Wrap, alignment,
    // size, style and hitOnText always overwrite the current values.
    if (format.textRect.width() > 0 && format.textRect.height() > 0) {
        button->TextRect = format.textRect;
    }
    button->WordWrap = format.wordWrap;
    button->Align = format.align;
    for (FontState& font : button->Fonts) {
        font.pointSize = format.size;
        font.style = format.style;
        if (format.colour != KeepColour) {
            font.colour = format.colour;
        }
    }
    // A disabled format turns the control into a disabled label. A later format without disabled
    // does not enable it again.
    if (format.disabled) {
        button->Enabled = false;
        button->IsLabel = true;
    }
    button->HitOnText = format.hitOnText;
    UpdateCaption(*button, text);
}

// Every state font gets the same colour. Passing redraw false lets a caller change several
// controls and draw once.
void TSkin::SetTextColour(const QString& name, ColourRef colour, bool redraw) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    button->TextColour = colour;
    for (FontState& font : button->Fonts) {
        font.colour = colour;
    }
    if (redraw) {
        DrawButton(*button);
        Present();
    }
}

void TSkin::SetEnabled(const QString& name, bool enabled) {
    TSkinButton* button = FindButton(name);
    // Skipping an unchanged state avoids a redraw.
    if (button == nullptr || button->Enabled == enabled) {
        return;
    }
    button->Enabled = enabled;
    DrawButton(*button);
    Present();
}

void TSkin::SetEnabledList(const QStringList& names, bool enabled) {
    for (const QString& name : names) {
        SetEnabled(name, enabled);
    }
}

// A negative group makes the toggle flip on each click. A group of zero or more makes a radio
// button that a click only checks. Nothing is redrawn here.
void TSkin::MakeToggle(const QString& name, std::int32_t group) {
    if (TSkinButton* button = FindButton(name)) {
        button->Kind = ButtonKind::Toggle;
        button->Group = group;
    }
}

void TSkin::MakeToggleList(const QStringList& names, std::int32_t group) {
    for (const QString& name : names) {
        MakeToggle(name, group);
    }
}

void TSkin::SetChecked(const QString& name, bool checked) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    if (button->Checked != checked) {
        button->Checked = checked;
        DrawButton(*button);
    }
    // A radio button that is checked unchecks the rest of its group.
    // Unchecking one leaves the others alone, so that setting the buttons of
    // a group one after another in any order ends with the one set true.
    if (checked && button->Group >= 0) {
        // Unchecked group members are redrawn into Composed, and the Present below shows them all
        // together.
        for (const auto& other : Buttons) {
            if (other.get() != button && other->Group == button->Group && other->Checked) {
                other->Checked = false;
                DrawButton(*other);
            }
        }
    }
    // Present is called even when nothing changed; it shows nothing unless a draw set Dirty.
    Present();
}

void TSkin::SetCheckedList(const QStringList& names, bool checked) {
    for (const QString& name : names) {
        SetChecked(name, checked);
    }
}

bool TSkin::IsChecked(const QString& name) const {
    const TSkinButton* button = FindButton(name);
    return button != nullptr && button->Checked;
}

void TSkin::MakeSwatch(const QString& name) {
    if (TSkinButton* button = FindButton(name)) {
        button->Kind = ButtonKind::Swatch;
    }
}

void TSkin::SetSwatchColour(const QString& name, ColourRef colour, bool present) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    // Passing present false lets several swatches be set before a single Present.
    button->FillColour = colour;
    DrawButton(*button);
    if (present) {
        Present();
    }
}

void TSkin::MakeImageBox(const QString& name) {
    if (TSkinButton* button = FindButton(name)) {
        button->Kind = ButtonKind::ImageBox;
        // Disabled, an image box's clicks fire no event.
        button->Enabled = false;
    }
}

void TSkin::LoadImageBox(const QString& name, const QString& folder, const QString& fileName) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr || button->Kind != ButtonKind::ImageBox) {
        return;
    }
    const QString path = SkinFilePath(folder, fileName);
    // While pictures are released, only the path is recorded.
    if (picturesReleased_) {
        RememberImageBox(button->Name, path);
        return;
    }
    if (NormalImage.isNull() || Composed.isNull()) {
        return;
    }
    // A picture that fails to load leaves both the image box and the record unchanged.
    const Bitmap24 picture = sharedPictures_->Load(path, scale_);
    if (picture.isNull()) {
        return;
    }
    RememberImageBox(button->Name, path);
    CopyIntoImageBox(*button, picture);
    // Force shows the picture whether or not Dirty is set.
    Present(PresentMode::Force);
}

void TSkin::SetStateImages(const QString& name, const QString& folder, const QString& normalFile,
                           const QString& overFile, const QString& downFile, const Rect& rect) {
    TSkinButton* button = FindButton(name);
    if (button == nullptr) {
        return;
    }
    // Each control keeps one record, and a new call replaces it. The pictures are cleared before
    // loading so that a failure leaves none.
    std::erase_if(stateImageFiles_,
                  [&button](const StateImageFiles& images) { return images.name == button->Name; });
    stateImageFiles_.push_back(
        StateImageFiles{button->Name, folder, {normalFile, overFile, downFile}, rect});
    button->OwnImages.fill(Bitmap24());
    if (picturesReleased_) {
        return;
    }
    const QString files[] = {normalFile, overFile, downFile};
    bool complete = true;
    // The loop stops at the first picture that is missing or cannot be made. A picture of another
    // size contributes its top-left part, copied into a new bitmap of the control's size.
    for (std::size_t index = 0; index < 3 && complete; ++index) {
        const Bitmap24 picture = sharedPictures_->Load(SkinFilePath(folder, files[index]), scale_);
        if (!picture.isNull() && picture.width() == rect.width() &&
            picture.height() == rect.height()) {
            // A picture of the control's size is its own picture as it is,
            // shared with every control that shows the same file.
            button->OwnImages[index] = picture;
            continue;
        }
        Bitmap24 part(rect.width(), rect.height(), scale_);
        complete = !picture.isNull() && !part.isNull();
        if (complete) {
            part.copyFrom(picture, Rect{0, 0, rect.width(), rect.height()}, Point{0, 0});
            button->OwnImages[index] = std::move(part);
        }
    }
    // Loading is all or nothing: any failure clears all three pictures and empties OwnImageRect,
    // so DrawButton skips the own-picture layer.
    if (complete) {
        button->OwnImageRect = rect;
    } else {
        button->OwnImages.fill(Bitmap24());
        button->OwnImageRect = Rect{};
    }
}

void TSkin::LinkArea(const QString& name, const QString& partnerName, bool showPartner) {
    TSkinButton* button = FindButton(name);
    TSkinButton* partner = FindButton(partnerName);
    if (button == nullptr || partner == nullptr) {
        return;
    }
    // The linked area is the partner's home rectangle. Hiding the partner also clears LinkedName,
    // so DrawButton then copies the area and draws no partner caption.
    button->LinkedRect = partner->HomeRect;
    button->LinkedName = showPartner ? partnerName : QString();
    partner->Visible = showPartner;
}

void TSkin::RedrawAll() {
    for (const auto& button : Buttons) {
        DrawButton(*button);
    }
    Present(PresentMode::Force);
}

// Nothing is shown while pictures are released, and Dirty is left set.
void TSkin::Present(PresentMode mode) {
    if (picturesReleased_) {
        return;
    }
    if (mode == PresentMode::Force || Dirty) {
        if (Surface != nullptr) {
            Surface->showPicture(Composed);
        }
        Dirty = false;
    }
}

void TSkin::BringToFront() {
    if (Surface != nullptr) {
        Surface->raise();
    }
}

} // namespace wgmouse
