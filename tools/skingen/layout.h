#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

namespace wgmouse::skingen {

// How a control is drawn. The skin engine only knows rectangles; the look is
// what the artwork puts into those rectangles in each of the four state
// pictures.
enum class Look {
    Button,       // push button; the program writes its caption
    IconButton,   // push button with a glyph drawn in the artwork
    Icon,         // glyph that never takes input: the same in every state, no hover face
    Segment,      // radio with a caption from the program (profiles, rates, DPI levels)
    Tab,          // slanted page tab
    ButtonSlot,   // a mouse button's function box: number badge and caption
    Leader,       // line between a function box and the mouse picture; lights with its button
    CheckBox,     // square box, ticked in the pressed picture; optional label in the artwork
    RadioOption,  // round option with a label in the artwork
    StepOption,   // one step of a four-step scale, drawn as rising bars
    Label,        // caption from the program on the plain background
    Spin,         // number field with up and down arrows
    Slider,       // groove; the engine fills it from the pressed picture and adds the thumb
    Level,        // bar gauge: empty, filled above the threshold, filled below it
    Swatch,       // frame around a colour the program fills in
    BatteryImage, // picture box the program paints with the battery pictures
    MousePicture, // area the mouse pictures are shown in
    Field,        // place of an edit field the program lays over the skin
    List,         // place of a list the program lays over the skin
    Area,         // invisible place holder
    Badge,        // number badge that never takes input
};

// Glyphs drawn into the artwork for controls that carry no caption.
enum class Glyph {
    None,
    Minimise,
    Close,
    Globe,
    Help,
    Plus,
    Pencil,
    DropDown,
    Lines,
    Page,
    Record,
};

enum class TextAlign { Left, Centre, Right };
enum class TextWrap { SingleLine, WordWrap };

// The captions the program puts on a control, every one it can write there in
// every language, kept here so that the layout can be checked for texts that
// would not fit.
struct CaptionHint {
    std::vector<QString> texts;
    int pointSize = 0;
    TextAlign align = TextAlign::Left;
    TextWrap wrap = TextWrap::SingleLine;

    bool IsEmpty() const { return texts.empty(); }
};

// One line of [BUTTONPOS]. Rectangles are in pixels of the window's pictures.
struct ControlLayout {
    QString name;
    QRect rect;
    Look look = Look::Button;
    int slant = 0;  // horizontal shift of the top row against the bottom row
    QRect textRect; // written to the file when valid; never together with a slant
    QString label;  // text drawn into the artwork
    Glyph glyph = Glyph::None;
    int number = 0;      // badge number or scale step
    CaptionHint caption; // what the program writes there, if anything
};

// Static parts of a window that belong to no control.
enum class DecorationKind {
    TitleBar,     // band at the top with an accent line under it
    ProductTitle, // logo mark and the product title
    DialogTitle,  // band of a dialog's title
    Card,         // raised panel that groups controls
    Heading,      // small capitals above a group
    Text,         // plain artwork text
    Separator,    // thin horizontal line
    PowerScale,   // gradient from low to high power under the polling rates
    PageWell,     // sunken area the pages lie in
    Backdrop,     // rings behind the mouse picture, centred on `anchor`, clipped to `rect`
};

struct Decoration {
    DecorationKind kind;
    QRect rect;
    QString text;
    QPoint anchor;
};

// Everything one skin description file and its pictures are made from.
struct WindowLayout {
    WindowLayout(QString fileName, QString pictureStem, QSize size, int cornerCut)
        : fileName(std::move(fileName)), pictureStem(std::move(pictureStem)), size(size),
          cornerCut(cornerCut) {}

    QString fileName;    // "skin_config.ini"
    QString pictureStem; // base name of the state and mask pictures
    QSize size;
    int cornerCut = 0; // 0: rectangular surface without a mask picture
    std::vector<Decoration> decorations;
    std::vector<ControlLayout> controls;

    const ControlLayout* Find(const QString& name) const;
};

} // namespace wgmouse::skingen
