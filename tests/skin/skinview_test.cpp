// Runs the real skinview program on small skins made by the test.

#include "skin_fixture.h"

#include <QImage>
#include <QProcess>
#include <tuple>

namespace wgmouse {
namespace {

using testing::DisableColour;
using testing::DownColour;
using testing::NormalColour;
using testing::OverColour;

// The exit code and everything skinview wrote to its error stream. The error text serves as the
// failure message and is searched for warnings.
struct RunResult {
    int status;
    QString errors;
};

class SkinviewTest : public ::testing::Test {
protected:
    // Every test starts with 100x40 state pictures and a mask whose ten leftmost columns are
    // white. The description has two controls, Ok at 10,10 and Box at 60,10, each 30 wide and 20
    // high.
    void SetUp() override {
        folder_.WriteStatePictures(100, 40);
        folder_.WritePicture("mask.bmp", 100, 40,
                             [](int x, int) { return x < 10 ? 0xFFFFFFu : 0u; });
        folder_.WriteDescription("a=Ok,10,10,30,20\nb=Box,60,10,30,20\n");
    }
    // Waits up to two minutes. A timeout fails the test, but the exit code and error text read so
    // far are still returned.
    RunResult Run(const QStringList& arguments) {
        QProcess process;
        process.start(SKINVIEW_PATH, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return RunResult{process.exitCode(),
                         QString::fromLocal8Bit(process.readAllStandardError())};
    }
    // The skin folder, the description file and the output picture come first, then the options.
    QStringList Render(const QStringList& options) {
        return QStringList{folder_.Path(), "skin_test.ini", Output()} + options;
    }
    QString Output() const { return folder_.FilePath("out.png"); }
    // The colour at a point of the written picture, as 0x00BBGGRR.
    ColourRef ColourAt(const QString& path, int x, int y) const {
        const QColor colour = QImage(path).pixelColor(x, y);
        // Packing the channels back into a ColourRef lets the checks compare against the skin's
        // colour constants directly.
        return MakeColour(std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                          std::uint8_t(colour.blue()));
    }

    testing::SkinFolder folder_;
};

// (12, 12) lies inside Ok and (62, 12) inside Box, while (50, 5) lies outside both and must keep
// the normal colour in every case. A checked Box shows the down colour, and a disabled Ok shows
// the disable colour.
TEST_F(SkinviewTest, rendersTheSkinInTheRequestedStates) {
    struct Case {
        const char* description;
        QStringList options;
        ColourRef ok;
        ColourRef box;
    };
    const Case cases[] = {
        {"normal", {}, NormalColour, NormalColour},
        {"pointer over Ok", {"--hover", "Ok"}, OverColour, NormalColour},
        {"Ok pressed", {"--down", "Ok"}, DownColour, NormalColour},
        {"Box checked, Ok disabled",
         {"--check", "Box", "--disable", "Ok"},
         DisableColour,
         DownColour},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // Every run overwrites the same out.png, so the picture is read straight after its own
        // run.
        const RunResult result = Run(Render(testCase.options));
        ASSERT_EQ(result.status, 0) << result.errors.toStdString();
        const QImage picture(Output());
        EXPECT_EQ(picture.size(), QSize(100, 40));
        EXPECT_EQ(ColourAt(Output(), 12, 12), testCase.ok);
        EXPECT_EQ(ColourAt(Output(), 62, 12), testCase.box);
        EXPECT_EQ(ColourAt(Output(), 50, 5), NormalColour);
    }
}

// The caption may change only Ok's area, 30x20 at 10,10. Box's area must match the plain render
// pixel for pixel.
TEST_F(SkinviewTest, drawsCaptions) {
    ASSERT_EQ(Run(Render({})).status, 0);
    const QImage plain(Output());
    ASSERT_EQ(Run(Render({"--caption", "Ok=Hello"})).status, 0);
    const QImage captioned(Output());
    EXPECT_NE(plain.copy(10, 10, 30, 20), captioned.copy(10, 10, 30, 20));
    EXPECT_EQ(plain.copy(60, 10, 30, 20), captioned.copy(60, 10, 30, 20));
}

// In the written shape, cut pixels are black and kept ones white. (5, 20) falls in the mask's
// white left columns, and (50, 20) falls outside them.
TEST_F(SkinviewTest, writesTheWindowShape) {
    const QString mask = folder_.FilePath("shape.png");
    ASSERT_EQ(Run(Render({"--mask", mask})).status, 0);
    EXPECT_EQ(ColourAt(mask, 5, 20), 0u) << "white in the mask picture is cut away";
    EXPECT_EQ(ColourAt(mask, 50, 20), 0xFFFFFFu);

    // A description with no Mask line gives a shape that is white everywhere.
    folder_.WriteText("skin_plain.ini", "[SCREEN]\nNormal=normal.bmp\n");
    ASSERT_EQ(Run({folder_.Path(), "skin_plain.ini", Output(), "--mask", mask}).status, 0);
    EXPECT_EQ(ColourAt(mask, 5, 20), 0xFFFFFFu) << "no mask: the whole rectangle";
}

TEST_F(SkinviewTest, rendersAtAChosenScale) {
    // The mask's own double-size picture cuts 15 columns, not 10 enlarged.
    folder_.WritePicture("mask@2x.bmp", 200, 80,
                         [](int x, int) { return x < 15 ? 0xFFFFFFu : 0u; });
    const QString mask = folder_.FilePath("shape.ppm");
    const QString output = folder_.FilePath("out.ppm");
    for (const auto& [scale, size, cut] :
         {std::tuple{"2", QSize(200, 80), 15}, std::tuple{"1.5", QSize(150, 60), 15}}) {
        SCOPED_TRACE(scale);
        const RunResult result =
            Run({folder_.Path(), "skin_test.ini", output, "--scale", scale, "--mask", mask});
        ASSERT_EQ(result.status, 0) << result.errors.toStdString();
        EXPECT_EQ(QImage(output).size(), size);
        EXPECT_EQ(QImage(mask).size(), size);
        EXPECT_EQ(ColourAt(output, size.width() - 1, size.height() - 1), NormalColour);
        EXPECT_EQ(ColourAt(mask, 5, 5), 0u);
        EXPECT_EQ(ColourAt(mask, size.width() - 1, 5), 0xFFFFFFu);
        // The cut's edge at 1.5 is resampled from the 2x mask: 15 of its
        // pixels are 11.25 here.
        const int edge = scale == QLatin1String("2") ? cut : 11;
        EXPECT_EQ(ColourAt(mask, edge - 1, 5), 0u);
        EXPECT_EQ(ColourAt(mask, edge + 1, 5), 0xFFFFFFu);
    }
    // A scale below 1 or one that is not a number is refused with status 2, the same status that
    // wrong arguments get.
    EXPECT_EQ(Run(Render({"--scale", "0.5"})).status, 2);
    EXPECT_EQ(Run(Render({"--scale", "big"})).status, 2);
}

// Status 1 when the skin cannot be built: a description file that is missing, whose name the error
// text gives, or one whose Normal picture does not exist.
TEST_F(SkinviewTest, failsClearlyWhenTheSkinCannotBeCreated) {
    const RunResult missing = Run({folder_.Path(), "skin_none.ini", Output()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.errors.contains("skin_none.ini"));
    folder_.WriteText("skin_broken.ini", "[SCREEN]\nNormal=none.bmp\n");
    EXPECT_EQ(Run({folder_.Path(), "skin_broken.ini", Output()}).status, 1);
}

// Status 2 for a missing output path, an unknown option, a caption without '=', or an option
// without its name, while --help alone exits with 0. An unknown control name only warns: status 0,
// with the name in the error stream.
TEST_F(SkinviewTest, refusesWrongArgumentsAndWarnsAboutUnknownNames) {
    EXPECT_EQ(Run({folder_.Path(), "skin_test.ini"}).status, 2);
    EXPECT_EQ(Run(Render({"--shiny", "Ok"})).status, 2);
    EXPECT_EQ(Run(Render({"--caption", "NoEquals"})).status, 2);
    EXPECT_EQ(Run(Render({"--hover"})).status, 2);
    EXPECT_EQ(Run({"--help"}).status, 0);
    const RunResult unknown = Run(Render({"--check", "Nobody"}));
    EXPECT_EQ(unknown.status, 0);
    EXPECT_TRUE(unknown.errors.contains("Nobody"));
}

} // namespace
} // namespace wgmouse
