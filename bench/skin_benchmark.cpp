// How long a full redraw of a large skin takes, and one mouse step that moves
// the hover from one control to another; the same for the configuration
// window's generated frame; and what decoding the configuration window's
// pictures costs when it is shown.

#include "../tests/platform/image_bmp_writer.h"
#include "benchmark_main.h"
#include "skin/shared_skin_pictures.h"
#include "skin/skin.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace wgmouse {
namespace {

constexpr int Width = 900;
constexpr int Height = 600;
constexpr int Columns = 10;
constexpr int Rows = 6; // 60 controls

// A 900x600 skin with a grid of 60 captioned controls of every kind.
class LargeSkin {
public:
    LargeSkin() {
        const QString base = folder_.path() + '/';
        auto shaded = [](ColourRef tint) {
            return [tint](int x, int y) { return tint + ColourRef((x / 30 + y / 20) % 16); };
        };
        testing::WriteBmp24(base + "normal.bmp", Width, Height, shaded(0x202020));
        testing::WriteBmp24(base + "over.bmp", Width, Height, shaded(0x406040));
        testing::WriteBmp24(base + "down.bmp", Width, Height, shaded(0x404080));
        testing::WriteBmp24(base + "disable.bmp", Width, Height, shaded(0x505050));
        testing::WriteBmp24(base + "scroll_arrow_up.bmp", 10, 14,
                            [](int x, int) { return x == 0 || x == 9 ? 0xFF00FFu : 0xE0E0E0u; });
        QByteArray description = "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\n"
                                 "Disable=disable.bmp\n[BUTTONPOS]\n";
        for (int index = 0; index < Columns * Rows; ++index) {
            const int x = 10 + (index % Columns) * 88;
            const int y = 20 + (index / Columns) * 95;
            const int slant = index % 7 == 0 ? 8 : 0;
            description += QStringLiteral("c%1=Control%1,%2,%3,80,40,%4,0\n")
                               .arg(index)
                               .arg(x)
                               .arg(y)
                               .arg(slant)
                               .toUtf8();
        }
        QFile file(base + "skin_large.ini");
        file.open(QIODevice::WriteOnly);
        file.write(description);
        file.close();
        skin_ = CreateSkin(base, "skin_large.ini", SystemClock(), {.owner = &owner_});
        for (int index = 0; index < Columns * Rows; ++index) {
            const QString name = QStringLiteral("Control%1").arg(index);
            switch (index % 6) {
            case 1:
                skin_->MakeSpin(name, 0, 99, index, true, QString());
                break;
            case 2:
                skin_->MakeSlider(name, 0, 10, index % 10, SliderOptions{});
                break;
            case 3:
                skin_->MakeLevel(name, 0, 100, index, 50, LevelOptions{.showText = true});
                break;
            case 4:
                skin_->MakeToggle(name, index % 2);
                skin_->SetChecked(name, index % 4 == 0);
                break;
            default:
                skin_->FormatCaption(
                    name, QStringLiteral("Caption %1").arg(index),
                    CaptionStyle{.align = index % 3 - 1, .size = 9, .wordWrap = index % 5 == 0});
                break;
            }
        }
        skin_->RedrawAll();
    }
    TSkin& skin() { return *skin_; }

private:
    QTemporaryDir folder_;
    QWidget owner_;
    std::unique_ptr<TSkin> skin_;
};

LargeSkin& SharedSkin() {
    static LargeSkin skin;
    return skin;
}

void RedrawAll(benchmark::State& state) {
    TSkin& skin = SharedSkin().skin();
    for (auto _ : state) {
        skin.RedrawAll();
        benchmark::DoNotOptimize(skin.Composed.bits());
    }
}
BENCHMARK(RedrawAll)->Unit(benchmark::kMillisecond);

// Moves the pointer from the centre of one captioned push button to the
// centre of its neighbour and back: each step takes the hover from one
// control and gives it to the other (two controls redrawn, one present).
void ProcessMouseHoverMove(benchmark::State& state) {
    TSkin& skin = SharedSkin().skin();
    const Point first{10 + 40, 20 + 20};      // Control0
    const Point second{10 + 5 * 88 + 40, 40}; // Control5
    bool atFirst = false;
    skin.ProcessMouse(second.x, second.y, false, true);
    for (auto _ : state) {
        const Point target = atFirst ? second : first;
        skin.ProcessMouse(target.x, target.y, false, true);
        atFirst = !atFirst;
    }
    skin.ClearHover();
}
BENCHMARK(ProcessMouseHoverMove)->Unit(benchmark::kMicrosecond);

// The configuration window's frame as the program shows it: the generated
// skin_config.ini with its pictures and mask, captions as the skin gives them.
class MainWindowSkin {
public:
    MainWindowSkin() {
        skin_ = CreateSkin(QStringLiteral(WGMOUSE_SKINS_DIR "/"), "skin_config.ini", SystemClock(),
                           {.owner = &owner_});
    }
    TSkin* skin() { return skin_.get(); }

private:
    QWidget owner_;
    std::unique_ptr<TSkin> skin_;
};

MainWindowSkin& SharedMainWindow() {
    static MainWindowSkin skin;
    return skin;
}

void MainWindowRedrawAll(benchmark::State& state) {
    TSkin* skin = SharedMainWindow().skin();
    if (skin == nullptr) {
        state.SkipWithError("the generated skins are missing");
        return;
    }
    for (auto _ : state) {
        skin->RedrawAll();
        benchmark::DoNotOptimize(skin->Composed.bits());
    }
}
BENCHMARK(MainWindowRedrawAll)->Unit(benchmark::kMillisecond);

// The pointer moves between the frame's "Load" and "Save" buttons, one above
// the other: each step moves the hover from one to the other.
void MainWindowHoverStep(benchmark::State& state) {
    TSkin* skin = SharedMainWindow().skin();
    if (skin == nullptr) {
        state.SkipWithError("the generated skins are missing");
        return;
    }
    const Point load{32 + 84, 368 + 16};
    const Point save{32 + 84, 408 + 16};
    bool atLoad = false;
    skin->ProcessMouse(save.x, save.y, false, true);
    for (auto _ : state) {
        const Point target = atLoad ? save : load;
        skin->ProcessMouse(target.x, target.y, false, true);
        atLoad = !atLoad;
    }
    skin->ClearHover();
}
BENCHMARK(MainWindowHoverStep)->Unit(benchmark::kMicrosecond);

// The configuration window's three skins, made as the window makes them
// (pictures shared, decoded on show): each step decodes and draws all their
// pictures, as showing the window does after they were let go.
void MainWindowPicturesOnShow(benchmark::State& state) {
    const QString folder = QStringLiteral(WGMOUSE_SKINS_DIR "/");
    const SkinPictureSource source{std::make_shared<SharedSkinPictures>(),
                                   PictureDecoding::OnFirstShow};
    QWidget owner;
    std::vector<std::unique_ptr<TSkin>> skins;
    for (const char* file :
         {"skin_config.ini", "skin_button_control.ini", "skin_dpi_control.ini"}) {
        skins.push_back(CreateSkin(folder, QString::fromLatin1(file), SystemClock(),
                                   {.owner = &owner, .pictures = source}));
        if (!skins.back()) {
            state.SkipWithError("the generated skins are missing");
            return;
        }
    }
    for (auto _ : state) {
        for (const std::unique_ptr<TSkin>& skin : skins) {
            skin->RestorePictures();
        }
        state.PauseTiming();
        for (const std::unique_ptr<TSkin>& skin : skins) {
            skin->ReleasePictures();
        }
        source.table->ForgetUnused();
        state.ResumeTiming();
    }
}
BENCHMARK(MainWindowPicturesOnShow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wgmouse

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return wgmouse::bench::RunBenchmarks<QApplication>(argc, argv);
}
