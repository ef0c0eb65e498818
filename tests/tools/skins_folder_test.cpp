// The skins folder the build generated, loaded with the skin engine itself:
// every window the program opens, with every control the program addresses,
// and every picture it loads, at the size it needs.
#include "skin/load_skin_image.h"
#include "skin/skin.h"
#include "skin/window_shape.h"
#include "support/manual_clock.h"

#include <QDir>
#include <QImageReader>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace wgmouse {
namespace {

// The build supplies both folders as string literals; the trailing slash lets file names be
// appended directly.
const QString GeneratedSkins = QStringLiteral(WGMOUSE_SKINS_DIR "/");
const QString IconFolder = QStringLiteral(WGMOUSE_ICON_DIR "/");

// The range is inclusive: ("Mode", 1, 3) gives Mode1, Mode2 and Mode3, and first greater than last
// gives an empty list.
QStringList Numbered(const QString& stem, int first, int last) {
    QStringList names;
    for (int number = first; number <= last; ++number) {
        names << stem + QString::number(number);
    }
    return names;
}

// The commands every dialog window shares; several entries below add their own names to these.
QStringList DialogCommands() {
    return {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT", "Caption Title"};
}

// The control names each window's code addresses, written out independently
// of skingen's tables.
const std::map<QString, QStringList>& RequiredControls() {
    // A function-local static is built once, on first call. Keys are skin file names, and the map
    // keeps them sorted, so every test walks the windows in the same order.
    static const std::map<QString, QStringList> required{
        {"skin_config.ini", QStringList{"BUTTON_MIN",
                                        "BUTTON_EXIT",
                                        "Button Page",
                                        "DPI Page",
                                        "Page position",
                                        "Load",
                                        "Save",
                                        "Reset",
                                        "Reset All",
                                        "BUTTON_OK",
                                        "BUTTON_CANCEL",
                                        "BUTTON_APPLY",
                                        "WWW",
                                        "Help",
                                        "Create",
                                        "Edit",
                                        "Language",
                                        "Battery",
                                        "BatteryImage",
                                        "Profile 1 name",
                                        "Profile 2 name",
                                        "Profile 3 name",
                                        "Profile 4 name",
                                        "Profile 5 name"} +
                                Numbered("Profile", 1, 5)},
        {"skin_button_control.ini", QStringList{"MouseImage",
                                                "125Hz",
                                                "250Hz",
                                                "500Hz",
                                                "1000Hz",
                                                "ReportRateCaption",
                                                "Lower Power",
                                                "Moderate Power",
                                                "High Power",
                                                "Enhance pointer precision",
                                                "Spin Pointer Speed",
                                                "Slider Pointer Speed",
                                                "Spin Double Click Speed",
                                                "Slider Double Click Speed",
                                                "Spin scroll speed",
                                                "Scroll speed",
                                                "Radio one page",
                                                "Radio scrollspeed_ON_OFF",
                                                "EnhancePointCaption",
                                                "PointSpeedCaption",
                                                "DoubleClickSpeedCaption",
                                                "ScrollSpeedCaption",
                                                "BreathLightColor",
                                                "DPIModeCaption"} +
                                        Numbered("Btn", 1, 12) + Numbered("BtnExt", 1, 12) +
                                        Numbered("Mode", 1, 6)},
        {"skin_dpi_control.ini",
         QStringList{"DPIModeCaption", "BreathLightFunc", "BreathLightColor",
                     "BreathLighFuncCaption", "DPIColorCaption", "Standard Mode", "Breath Mode",
                     "Light", "BrightnessCaption", "Breath Speed", "BreathingCaption"} +
             Numbered("Mode", 1, 6) + Numbered("DPICheck", 1, 6) + Numbered("DPI", 1, 6) +
             Numbered("DPIColor", 1, 6) + Numbered("DPIColorMode", 1, 5) +
             Numbered("LightLv", 0, 3) + Numbered("BreathSpeed", 0, 3)},
        {"skin_message.ini", DialogCommands() + QStringList{"Caption Message", "Caption Message1"}},
        {"skin_message_hint.ini",
         QStringList{"Caption Title", "Caption Message", "BUTTON_OK1", "BUTTON_EXIT"}},
        {"skin_combo.ini", DialogCommands() + QStringList{"Caption Single Key", "None", "Ctrl",
                                                          "Shift", "Alt", "Win+", "Single Key"}},
        {"skin_fire_click.ini", DialogCommands() + QStringList{"btn", "speed", "times"}},
        {"skin_macro_manager.ini",
         DialogCommands() +
             QStringList{"Caption Macro Select", "Caption Key Sequence", "BUTTON_List_MacroName",
                         "BUTTON_List_key_sequence", "Edit_Times", "BUTTON_New", "BUTTON_Delete",
                         "BUTTON_Start_Record", "BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF"}},
        {"skin_select_macro.ini", DialogCommands() + QStringList{"Caption Macro Select", "Macro",
                                                                 "repeat1", "repeat2", "repeat3"}},
    };
    return required;
}

// The controls the program writes text on, per window.
const std::map<QString, QStringList>& CaptionedControls() {
    // Each name here must exist in its window, since the contrast test asserts the lookup; the
    // lists are kept separately from RequiredControls.
    static const std::map<QString, QStringList> captioned{
        {"skin_config.ini",
         QStringList{"Button Page", "DPI Page", "Load", "Save", "Reset", "Reset All", "BUTTON_OK",
                     "BUTTON_CANCEL", "BUTTON_APPLY", "Language", "Battery"} +
             Numbered("Profile", 1, 5)},
        {"skin_button_control.ini",
         QStringList{"ReportRateCaption", "Lower Power", "Moderate Power", "High Power",
                     "EnhancePointCaption", "PointSpeedCaption", "DoubleClickSpeedCaption",
                     "ScrollSpeedCaption", "DPIModeCaption", "Spin Pointer Speed",
                     "Spin Double Click Speed", "Spin scroll speed"} +
             Numbered("Btn", 1, 12) + Numbered("Mode", 1, 6)},
        {"skin_dpi_control.ini",
         QStringList{"DPIModeCaption", "BreathLighFuncCaption", "DPIColorCaption",
                     "BrightnessCaption", "BreathingCaption"} +
             Numbered("Mode", 1, 6) + Numbered("DPI", 1, 6) + Numbered("DPIColorMode", 1, 5)},
        {"skin_message.ini", QStringList{"Caption Title", "Caption Message", "Caption Message1",
                                         "BUTTON_OK", "BUTTON_CANCEL"}},
        {"skin_message_hint.ini", QStringList{"Caption Title", "Caption Message", "BUTTON_OK1"}},
        {"skin_combo.ini",
         QStringList{"Caption Title", "Caption Single Key", "BUTTON_OK", "BUTTON_CANCEL"}},
        {"skin_fire_click.ini", QStringList{"Caption Title", "BUTTON_OK", "BUTTON_CANCEL"}},
        {"skin_macro_manager.ini",
         QStringList{"Caption Title", "Caption Macro Select", "Caption Key Sequence", "BUTTON_New",
                     "BUTTON_Delete", "BUTTON_Start_Record", "BUTTON_OK", "BUTTON_CANCEL"}},
        {"skin_select_macro.ini", QStringList{"Caption Title", "Caption Macro Select", "Macro",
                                              "BUTTON_OK", "BUTTON_CANCEL"}},
    };
    return captioned;
}

// Each test loads skins from the build's generated folder, using the fixture's clock and owner
// widget; skins held in a test's locals are destroyed before the fixture's members.
class SkinsFolderTest : public testing::Test {
protected:
    // A null result means the skin failed to load; every test asserts against it before use.
    std::unique_ptr<TSkin> Load(const QString& fileName) {
        return CreateSkin(GeneratedSkins, fileName, clock_, {.owner = &owner_});
    }

private:
    // Declared first: it outlives the skins' timers.
    ManualClock clock_;
    QWidget owner_;
};

TEST_F(SkinsFolderTest, everyWindowLoadsWithEachControlItsCodeAddressesExactlyOnce) {
    for (const auto& [fileName, names] : RequiredControls()) {
        const std::unique_ptr<TSkin> skin = Load(fileName);
        ASSERT_NE(skin, nullptr) << fileName.toStdString();
        for (const QString& name : names) {
            int count = 0;
            // Counting instead of finding catches both a missing control (0) and a duplicated name
            // (2 or more).
            for (const auto& button : skin->Buttons) {
                count += button->Name == name ? 1 : 0;
            }
            EXPECT_EQ(count, 1) << fileName.toStdString() << ": " << name.toStdString();
        }
    }
}

TEST_F(SkinsFolderTest, everyStatePictureHasTheSizeOfTheNormalPicture) {
    for (const auto& [fileName, names] : RequiredControls()) {
        const std::unique_ptr<TSkin> skin = Load(fileName);
        ASSERT_NE(skin, nullptr);
        const Rect bounds = skin->NormalImage.bounds();
        // Over, Down and Disable pictures must match the Normal bounds exactly.
        for (const Bitmap24* picture : {&skin->OverImage, &skin->DownImage, &skin->DisableImage}) {
            EXPECT_EQ(picture->bounds(), bounds) << fileName.toStdString();
        }
        // The two pages are skipped here because they have no shaped mask; the region test below
        // expects no region for them.
        const bool page =
            fileName == "skin_button_control.ini" || fileName == "skin_dpi_control.ini";
        if (page) {
            continue;
        }
        const Bitmap24 mask = LoadSkinImage(skin->MaskPath);
        EXPECT_EQ(mask.bounds(), bounds) << fileName.toStdString();
    }
}

// Collects every base BMP and JPEG in the folder and in MouseImage/, leaving out the "@2x." files
// themselves.
TEST_F(SkinsFolderTest, everyPictureHasADoubleSizePictureBesideIt) {
    QStringList pictures;
    for (const QString& folder : {QString(), QStringLiteral("MouseImage/")}) {
        for (const QString& name :
             QDir(GeneratedSkins + folder).entryList({"*.bmp", "*.jpg"}, QDir::Files)) {
            if (!name.contains(QLatin1String("@2x."))) {
                pictures << folder + name;
            }
        }
    }
    // Guards against an empty or misplaced folder, which would otherwise pass the loop vacuously.
    EXPECT_GT(pictures.size(), 40);
    for (const QString& name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const Bitmap24 normal = LoadSkinImage(GeneratedSkins + name);
        const Bitmap24 doubled = LoadSkinImage(DoubleSizePath(GeneratedSkins + name));
        ASSERT_FALSE(normal.isNull());
        // Both sides must be exactly double, so a 40x20 picture needs an 80x40 partner.
        EXPECT_EQ(doubled.pixelWidth(), 2 * normal.pixelWidth());
        EXPECT_EQ(doubled.pixelHeight(), 2 * normal.pixelHeight());
    }
}

TEST_F(SkinsFolderTest, shapedWindowsLoseTheirCornersAndKeepTheirMiddle) {
    for (const auto& [fileName, names] : RequiredControls()) {
        const std::unique_ptr<TSkin> skin = Load(fileName);
        ASSERT_NE(skin, nullptr);
        // White (0xFFFFFF) is the colour cut away from the mask.
        const std::optional<WindowRegion> region = RegionFromBitmap(skin->MaskPath, 0xFFFFFF);
        const bool page =
            fileName == "skin_button_control.ini" || fileName == "skin_dpi_control.ini";
        if (page) {
            EXPECT_FALSE(region.has_value()) << fileName.toStdString();
            continue;
        }
        ASSERT_TRUE(region.has_value()) << fileName.toStdString();
        ASSERT_FALSE(region->rectangles.empty());
        const int width = skin->NormalImage.width();
        const int height = skin->NormalImage.height();
        const Rect& top = region->rectangles.front();
        const Rect& bottom = region->rectangles.back();
        // The first run starts on row 0 but is inset on both sides because the corners are cut.
        // The last run's bottom equals the height, so Rect's bottom edge is exclusive here.
        EXPECT_EQ(top.top, 0);
        EXPECT_GT(top.left, 0);
        EXPECT_LT(top.right, width);
        EXPECT_EQ(bottom.bottom, height);
        // One run per row: the shape has no holes.
        EXPECT_EQ(region->rectangles.size(), std::size_t(height));
    }
}

// Each page's picture must match the size of the main window's "Page position" control exactly, so
// a page fills its slot with no scaling.
TEST_F(SkinsFolderTest, pagesHaveTheSizeOfTheirPlaceInTheMainWindow) {
    const std::unique_ptr<TSkin> frame = Load("skin_config.ini");
    ASSERT_NE(frame, nullptr);
    const TSkinButton* place = frame->FindButton("Page position");
    ASSERT_NE(place, nullptr);
    // The main window's width must stay between 900 and 1000 pixels.
    EXPECT_GE(frame->NormalImage.width(), 900);
    EXPECT_LE(frame->NormalImage.width(), 1000);
    for (const char* page : {"skin_button_control.ini", "skin_dpi_control.ini"}) {
        const std::unique_ptr<TSkin> skin = Load(page);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->NormalImage.width(), place->HomeRect.width()) << page;
        EXPECT_EQ(skin->NormalImage.height(), place->HomeRect.height()) << page;
    }
}

TEST_F(SkinsFolderTest, everySliderGetsAThumbThatFitsItsTrack) {
    for (const char* fileName : {"skin_button_control.ini", "skin_dpi_control.ini"}) {
        const std::unique_ptr<TSkin> skin = Load(fileName);
        ASSERT_NE(skin, nullptr);
        // All four arrow directions need both an enabled and a disabled picture, on both pages.
        for (std::size_t arrow = 0; arrow < 4; ++arrow) {
            EXPECT_FALSE(skin->ArrowImages[arrow][ArrowEnabled].isNull()) << arrow;
            EXPECT_FALSE(skin->ArrowImages[arrow][ArrowDisabled].isNull()) << arrow;
        }
        for (const char* name : {"Slider Pointer Speed", "Slider Double Click Speed",
                                 "Scroll speed", "Light", "Breath Speed"}) {
            // The slider names are split between the two pages, so a name a page doesn't have is
            // skipped.
            if (skin->FindButton(name) == nullptr) {
                continue;
            }
            skin->MakeSlider(name, 0, 3, 1, SliderOptions{});
            const TSkinButton* slider = skin->FindButton(name);
            EXPECT_TRUE(slider->UseThumb) << name;
            // The thumb must take its width and height from the first Up arrow picture.
            EXPECT_EQ(slider->Thumb.Bounds().width(), skin->ArrowImages[ArrowUp][0].width())
                << name;
            EXPECT_EQ(slider->Thumb.Bounds().height(), skin->ArrowImages[ArrowUp][0].height())
                << name;
        }
    }
}

TEST_F(SkinsFolderTest, batteryPicturesFillTheBatteryImageBox) {
    const std::unique_ptr<TSkin> frame = Load("skin_config.ini");
    ASSERT_NE(frame, nullptr);
    const Rect box = frame->FindButton("BatteryImage")->HomeRect;
    QStringList names{"BatteryStateNone.bmp"};
    // Replacing the end of each string ("$") appends ".bmp", giving BatteryState0.bmp to
    // BatteryState6.bmp after the "None" picture: eight files in all.
    names << Numbered("BatteryState", 0, 6).replaceInStrings(QRegularExpression("$"), ".bmp");
    for (const QString& name : names) {
        const Bitmap24 picture = LoadSkinImage(GeneratedSkins + name);
        EXPECT_EQ(picture.width(), box.width()) << name.toStdString();
        EXPECT_EQ(picture.height(), box.height()) << name.toStdString();
    }
    // The box shows the picture the program paints into it.
    frame->MakeImageBox("BatteryImage");
    // Paints the full-battery picture into the box, as the program does.
    frame->LoadImageBox("BatteryImage", GeneratedSkins, "BatteryState6.bmp");
    const Bitmap24 full = LoadSkinImage(GeneratedSkins + "BatteryState6.bmp");
    // The composed window's pixel at the box centre must equal the picture's centre pixel; a
    // shifted or scaled draw would usually break this.
    EXPECT_EQ(frame->Composed.pixel(box.left + box.width() / 2, box.top + box.height() / 2),
              full.pixel(box.width() / 2, box.height() / 2));
}

TEST_F(SkinsFolderTest, mousePicturesLoadUnderTheNameTheButtonPageUses) {
    const std::unique_ptr<TSkin> page = Load("skin_button_control.ini");
    ASSERT_NE(page, nullptr);
    const Rect area = page->FindButton("MouseImage")->HomeRect;
    // Runs to 12, matching the twelve Btn controls the button page is required to have.
    for (int number = 1; number <= 12; ++number) {
        const QString name = "Btn" + QString::number(number);
        // The folder is passed with a backslash separator; picture 0 is the normal image, and
        // picture n is used for both of the other two states.
        page->SetStateImages(name, GeneratedSkins + "MouseImage\\", "MouseImage0.jpg",
                             QStringLiteral("MouseImage%1.jpg").arg(number),
                             QStringLiteral("MouseImage%1.jpg").arg(number), area);
        const TSkinButton* button = page->FindButton(name);
        EXPECT_EQ(button->OwnImageRect, area) << number;
        // Index 1 is one of the button's own state pictures and must match the mouse area's size.
        EXPECT_EQ(button->OwnImages[1].width(), area.width());
        EXPECT_EQ(button->OwnImages[1].height(), area.height());
    }
}

// Weights each channel with the Rec. 709 coefficients on the stored values and scales the result
// to 0..1; pure green gives 0.7152 and mid grey (128, 128, 128) about 0.50.
double Luminance(ColourRef colour) {
    return (0.2126 * RedOf(colour) + 0.7152 * GreenOf(colour) + 0.0722 * BlueOf(colour)) / 255.0;
}

// The program writes white or light captions; the engine's default caption
// colour is the complement of the pixel at the control's centre. Both need a
// dark background behind the text in every state.
TEST_F(SkinsFolderTest, captionsSitOnDarkBackgroundsInEveryState) {
    for (const auto& [fileName, names] : CaptionedControls()) {
        const std::unique_ptr<TSkin> skin = Load(fileName);
        ASSERT_NE(skin, nullptr);
        for (const QString& name : names) {
            const TSkinButton* button = skin->FindButton(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            // Samples the centre of the text rectangle in all four state pictures. Backgrounds
            // must stay below 0.4 and the text colour above 0.6, so a (60, 60, 60) background
            // (about 0.24) passes.
            const Rect text = button->TextRect;
            const int x = text.left + text.width() / 2;
            const int y = text.top + text.height() / 2;
            for (const Bitmap24* picture :
                 {&skin->NormalImage, &skin->OverImage, &skin->DownImage, &skin->DisableImage}) {
                EXPECT_LT(Luminance(picture->pixel(x, y)), 0.4)
                    << fileName.toStdString() << ": " << button->Name.toStdString();
            }
            EXPECT_GT(Luminance(button->TextColour), 0.6)
                << fileName.toStdString() << ": " << button->Name.toStdString();
        }
    }
}

// Reads the installed icons with Qt's ico reader: exactly five images each, with widths in the
// order written.
TEST(TrayIcons, bothIconsLieBesideTheExecutablesInEverySize) {
    for (const char* name : {"Icon.ico", "IconUnplug.ico"}) {
        QImageReader reader(IconFolder + name);
        ASSERT_TRUE(reader.canRead()) << name;
        EXPECT_EQ(reader.imageCount(), 5) << name;
        QList<int> sides;
        for (int index = 0; index < reader.imageCount(); ++index) {
            sides << reader.read().width();
            reader.jumpToNextImage();
        }
        // 64: a 32-pixel tray slot on a screen at 200 %.
        EXPECT_EQ(sides, (QList<int>{16, 24, 32, 48, 64})) << name;
    }
}

} // namespace
} // namespace wgmouse
