#pragma once

#include "platform/image/bitmap24.h"
#include "platform/timer/clock.h"
#include "platform/ui/skin_surface.h"
#include "skin/skin_button.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace wgmouse {

class SharedSkinPictures;
class SkinControls;
class TTimer;
class TSkin;

// The owner's callback after a completed click; it identifies the control by
// its Name and may call any operation of the skin.
using SkinEventHandler = std::function<void(TSkin& skin, TSkinButton& button)>;

enum ArrowIndex : std::size_t { ArrowUp = 0, ArrowDown = 1, ArrowLeft = 2, ArrowRight = 3 };
enum ArrowVariant : std::size_t { ArrowEnabled = 0, ArrowDisabled = 1 };

// Colour argument of FormatCaption that keeps each font's colour.
constexpr ColourRef KeepColour = 0x80000000;

// How FormatCaption sets a control's caption out.
struct CaptionStyle {
    std::int32_t align = 0; // 0 centred, below 0 left, above 0 right
    std::int32_t size = 0;  // point size of every state's font
    ColourRef colour = KeepColour;
    std::uint32_t style = 0;
    bool disabled = false; // the control is disabled as well
    bool wordWrap = false;
    bool hitOnText = false; // the caption's text answers clicks, not just the control
    Rect textRect{};        // replaces the text area when not empty
};

// How MakeSlider builds a slider.
struct SliderOptions {
    bool reversed = false;  // the maximum at the left (or top) end
    bool useThumb = true;   // draws the thumb picture when the track has room for it
    bool flipThumb = false; // the thumb from the down (or right) arrow picture, not up (or left)
};

// How MakeLevel builds a level bar.
struct LevelOptions {
    bool showText = false; // the value written over the bar
    bool reversed = false; // filling from the right (or top)
};

// Whether Present copies the composed picture even when nothing changed.
enum class PresentMode { IfDirty, Force };

// When a new skin decodes its pictures: at once, or when its window is first
// shown (its first RestorePictures); until then it is as after
// ReleasePictures.
enum class PictureDecoding { AtCreation, OnFirstShow };

// Where a new skin's pictures come from: a table it shares with its owner's
// other skins (a table of its own when none is given), and when they are
// decoded.
struct SkinPictureSource {
    std::shared_ptr<SharedSkinPictures> table;
    PictureDecoding decoding = PictureDecoding::AtCreation;
};

// How CreateSkin builds a skin from its description file.
struct SkinOptions {
    // The window the skin draws on and takes its shape from.
    QWidget* owner = nullptr;
    // A surface shared with another skin; without one the skin makes its own
    // on owner.
    SkinSurface* surface = nullptr;
    SkinEventHandler handler{};
    // Where the surface is placed in owner.
    Point position{};
    SkinPictureSource pictures{};
};

// A skinned surface: the full-size state pictures of one window, its named
// controls, and the composed picture the window shows. Every operation that
// takes a control name looks the control up with FindButton and does nothing
// for an unknown name.
class TSkin {
public:
    ~TSkin();
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    // Pictures of the whole surface; a null picture stands for a missing one.
    Bitmap24 NormalImage;
    Bitmap24 OverImage;
    Bitmap24 DownImage;
    Bitmap24 DisableImage;
    Bitmap24 HideImage;      // kept, never drawn
    Bitmap24 ColorMaskImage; // kept, never drawn
    SkinEventHandler EventHandler;
    std::array<std::array<Bitmap24, 2>, 4> ArrowImages;
    std::array<std::array<ColourRef, 2>, 4> ArrowKeyColours{};
    // Ticks while the pointer hovers a control, to notice it has left.
    std::unique_ptr<TTimer> HoverTimer;
    QWidget* Owner = nullptr;
    SkinSurface* Surface = nullptr;
    bool SurfaceShared = false;
    std::vector<std::unique_ptr<TSkinButton>> Buttons;
    TSkinButton* CapturedButton = nullptr;
    Point DragStart;
    bool Dragging = false;
    bool Dirty = false;
    bool DragEnabled = true;
    bool IgnorePress = false;
    QString MaskPath;
    Bitmap24 Composed;

    // What the surface shows (its copy of Composed).
    const Bitmap24& SurfacePicture() const;
    // The skin's area from (0, 0): the size of its Normal picture when it was
    // made, known also while the pictures are released.
    const Rect& Bounds() const { return bounds_; }

    // --- controls and drawing ---
    TSkinButton* FindButton(const QString& name) const;
    void SetCaption(const QString& name, const QString& text);
    // Sets the tip of a control (empty: none).
    void SetHint(const QString& name, const QString& text);
    void FormatCaption(const QString& name, const QString& text, const CaptionStyle& style);
    void SetTextColour(const QString& name, ColourRef colour, bool redraw);
    void SetEnabled(const QString& name, bool enabled);
    void SetEnabledList(const QStringList& names, bool enabled);
    void MakeToggle(const QString& name, std::int32_t group);
    void MakeToggleList(const QStringList& names, std::int32_t group);
    void SetChecked(const QString& name, bool checked);
    void SetCheckedList(const QStringList& names, bool checked);
    bool IsChecked(const QString& name) const;
    void MakeSwatch(const QString& name);
    void SetSwatchColour(const QString& name, ColourRef colour, bool present);
    void MakeImageBox(const QString& name);
    void LoadImageBox(const QString& name, const QString& folder, const QString& fileName);
    void SetStateImages(const QString& name, const QString& folder, const QString& normalFile,
                        const QString& overFile, const QString& downFile, const Rect& rect);
    void LinkArea(const QString& name, const QString& partnerName, bool showPartner);
    void RedrawAll();
    void Present(PresentMode mode = PresentMode::IfDirty);
    void BringToFront();

    // Draws one control into Composed.
    void DrawButton(TSkinButton& button);
    // Draws a control's caption with font, or with its state font for Main
    // when font is null (then nothing for an invisible control).
    void DrawCaption(TSkinButton& button, const FontState* font);

    // --- value controls ---
    void MakeSpin(const QString& name, std::int32_t minimum, std::int32_t maximum,
                  std::int32_t value, bool showNumber, const QString& text);
    void SetSpinValue(const QString& name, std::int32_t value, const QString& text);
    void MakeSlider(const QString& name, std::int32_t minimum, std::int32_t maximum,
                    std::int32_t value, const SliderOptions& options);
    void SetSliderPos(const QString& name, std::int32_t value);
    void MakeLevel(const QString& name, std::int32_t minimum, std::int32_t maximum,
                   std::int32_t value, std::int32_t threshold, const LevelOptions& options);
    void SetLevelValue(const QString& name, std::int32_t value);
    void SetLevelThreshold(const QString& name, std::int32_t threshold);

    // --- mouse input ---
    // The surface's mouse handler: reads the button and foreground state now.
    // A click whose press reached the surface is a click however fast it
    // follows the last one, and counts as being in the foreground up to its
    // release (a click brings a window to the front; the desktop may deliver
    // the activation only later). A button held since a press elsewhere
    // counts as up.
    void HandleMouse(std::int32_t x, std::int32_t y, MouseAction action = MouseAction::Move);
    // One step of the input state machine with a surface-relative position.
    void ProcessMouse(std::int32_t x, std::int32_t y, bool down, bool foreground);
    // Clears every hover and press state.
    void ClearHover();

    // --- pictures of a hidden window ---
    // Lets go of the full-size pictures (the state pictures, the controls'
    // own pictures, the composed picture and the surface's copy) while the
    // window is not seen. Controls, captions, values and states stay and
    // every operation goes on working; only drawing waits.
    void ReleasePictures();
    // Loads the pictures again, puts back what was loaded into image boxes
    // and redraws every control, as RedrawAll would have drawn them.
    void RestorePictures();
    bool PicturesReleased() const { return picturesReleased_; }

    // --- keyboard and assistive technology ---
    // Keys this skin has no use for (Escape) go on to this skin: a page's
    // frame, which holds the window's Cancel.
    TSkin* KeyFallback = nullptr;
    // Focus, keys and the screen reader's view of the controls.
    SkinControls& Controls() { return *controls_; }
    // Names a control for screen readers where its caption does not.
    void SetAccessibleName(const QString& name, const QString& text);
    void SetAccessibleRole(const QString& name, ControlRole role);
    // Whether Tab reaches the surface: false for a page behind another.
    void SetKeyboardReachable(bool reachable);
    // --- the screen's scale ---
    // The screen pixels per skin pixel the pictures are drawn at: the scale
    // of the surface's screen when they were last loaded. The skin files and
    // every position the skin takes or gives stay in skin pixels.
    double Scale() const { return scale_; }
    // Loads the pictures again at the scale of the surface's screen when that
    // is not theirs, redraws everything and cuts the window's shape again;
    // the surface calls it when its window moved to a screen of another
    // scale.
    void FollowDeviceScale();

    // --- window shape ---
    // Cuts Owner to the pixels of the Mask picture that are not colourKey;
    // without a usable mask the window keeps (or gets back) its rectangle.
    bool ApplyWindowShape(ColourRef colourKey);

private:
    TSkin() = default;
    friend class SkinControls;
    friend std::unique_ptr<TSkin> CreateSkin(const QString&, const QString&, Clock&, SkinOptions);

    void UpdateCaption(TSkinButton& button, const QString& text);
    bool AreaUpdate(TSkinButton& button, HitArea& area, std::int32_t x, std::int32_t y, bool down,
                    bool foreground);
    bool ControlUpdate(TSkinButton& button, std::int32_t x, std::int32_t y, bool down,
                       bool foreground);
    bool DispatchEvents(std::int32_t x, std::int32_t y, bool down, bool foreground);
    void FireEvent(TSkinButton& button, bool down, bool foreground);
    void UpdateCursor(const TSkinButton* button);
    void UpdateToolTip();
    void StartHoverTimer();
    void StopHoverTimer();
    // The hover timer's check: clears hover once the pointer has left.
    void HoverTimerTick();

    // The files the state pictures come from, as the description names them.
    struct StatePictureFiles {
        QString normal;
        QString over;
        QString down;
        QString disable;
        QString hide;
        QString colorMask;
    };
    // What RestorePictures loads again: the picture last loaded into an
    // image box, and the own pictures of a control.
    struct ImageBoxFile {
        QString name;
        QString path;
    };
    struct StateImageFiles {
        QString name;
        QString folder;
        std::array<QString, 3> files;
        Rect rect;
    };
    void LoadStatePictures();
    // The scroll-arrow pictures at the skin's scale, and their key colours.
    void LoadArrowPictures();
    double DeviceScale() const;
    void CopyIntoImageBox(TSkinButton& button, const Bitmap24& picture);
    void RememberImageBox(const QString& name, const QString& path);

    void DrawValueControl(TSkinButton& button);
    void DrawLevelCaption(TSkinButton& button, const FontState& font);
    bool SpinStep(TSkinButton& button, std::int32_t step);
    bool SliderReaction(TSkinButton& button, std::int32_t x, std::int32_t y, bool down,
                        bool foreground);

    StatePictureFiles pictureFiles_;
    QString folder_;
    double scale_ = 1.0;
    // The key colour of the last ApplyWindowShape, to cut the window again at
    // a new scale.
    std::optional<ColourRef> shapeKey_;
    std::shared_ptr<SharedSkinPictures> sharedPictures_;
    Rect bounds_;
    std::vector<ImageBoxFile> imageBoxFiles_;
    std::vector<StateImageFiles> stateImageFiles_;
    bool picturesReleased_ = false;
    std::unique_ptr<SkinSurface> ownSurface_;
    QString shownToolTip_;
    // The surface received the press of the button held now.
    bool clickOnSurface_ = false;
    // Lets the input code notice that an event handler destroyed the skin.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<SkinControls> controls_;
};

// Builds a skin from folder + fileName (folder ends with a separator; every
// file name read from the description is appended to it unchanged, with
// Windows separators accepted). Nothing when the description file does not
// exist or its "Normal" picture cannot be loaded. A skin whose pictures wait
// for its window to be shown reads only its Normal picture now, for its size
// and the controls' text colours, and lets it go again. The hover timer runs
// on `clock`.
std::unique_ptr<TSkin> CreateSkin(const QString& folder, const QString& fileName, Clock& clock,
                                  SkinOptions options);

} // namespace wgmouse
