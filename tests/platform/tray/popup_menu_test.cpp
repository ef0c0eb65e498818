#include "picture_colours.h"
#include "platform/tray/popup_menu.h"
#include "qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace wgmouse {
namespace {

// Runs `step` on the menu that is open at that moment, once the event loop of
// a popup is running.
void WhenMenuOpens(std::function<void(QMenu& open)> step) {
    QTimer::singleShot(0, [step = std::move(step)] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        step(*open);
    });
}

void ClickItem(QMenu& open, const TTntMenuItem& item) {
    QTest::mouseClick(&open, Qt::LeftButton, {}, open.actionGeometry(item.Action()).center());
}

// The tray menu's shape: a default item, a line, a last item; plus a
// sub-menu two levels deep.
class PopupMenuTest : public testing::Test {
protected:
    PopupMenuTest() {
        // A test whose steps fail could leave a menu open, and Popup would
        // never return; this closes it instead.
        watchdog.setSingleShot(true);
        watchdog.callOnTimeout([] {
            ADD_FAILURE() << "a menu was left open";
            while (QWidget* open = QApplication::activePopupWidget()) {
                open->close();
            }
        });
        watchdog.start(10000);
        config.SetDefault(true);
        media.Add(QStringLiteral("PlayPause"), QStringLiteral("Play / Pause"));
        for (TTntMenuItem* item : {&config, &exitItem, &nextTrack, &media}) {
            item->SetOnClick([this](TTntMenuItem& clicked) {
                events.append(clicked.Name() + (menu.Menu()->isVisible() ? " (open)" : ""));
            });
        }
    }

    QTimer watchdog;
    TntPopupMenu menu{QStringLiteral("TntPopupMenuTrayIcon")};
    TTntMenuItem& config = menu.Items().Add(QStringLiteral("Config"), QStringLiteral("Config"));
    TTntMenuItem& line = menu.Items().AddLine(QStringLiteral("N1"));
    TTntMenuItem& exitItem = menu.Items().Add(QStringLiteral("Exit"), QStringLiteral("Exit"));
    TTntMenuItem& media = menu.Items().Add(QStringLiteral("MultiMedia"), QStringLiteral("Media"));
    TTntMenuItem& nextTrack = media.Add(QStringLiteral("NextTrack"), QStringLiteral("Next"));
    QStringList events;
};

TEST_F(PopupMenuTest, itemsFormATreeFoundByName) {
    ASSERT_EQ(menu.Items().Count(), 4);
    EXPECT_EQ(&menu.Items().Items(0), &config);
    EXPECT_EQ(&menu.Items().Items(3), &media);
    EXPECT_EQ(media.Count(), 2);
    EXPECT_EQ(nextTrack.Parent(), &media);
    EXPECT_EQ(media.Parent(), &menu.Items());
    EXPECT_EQ(menu.Find(QStringLiteral("NextTrack")), &nextTrack);
    EXPECT_EQ(menu.Find(QStringLiteral("PlayPause")), &media.Items(1));
    EXPECT_EQ(menu.Find(QStringLiteral("nexttrack")), nullptr);
    EXPECT_EQ(menu.Find(QString()), nullptr);
}

TEST_F(PopupMenuTest, linesAreSeparators) {
    EXPECT_TRUE(line.IsLine());
    EXPECT_TRUE(line.Action()->isSeparator());
    EXPECT_EQ(line.Caption(), QStringLiteral("-"));
    EXPECT_FALSE(config.IsLine());
}

TEST_F(PopupMenuTest, fieldsReachTheShownMenu) {
    config.SetCaption(QStringLiteral("Control panel"));
    exitItem.SetEnabled(false);
    nextTrack.SetVisible(false);
    config.SetTag(-7);
    EXPECT_EQ(config.Action()->text(), QStringLiteral("Control panel"));
    EXPECT_EQ(config.Caption(), QStringLiteral("Control panel"));
    EXPECT_FALSE(exitItem.Action()->isEnabled());
    EXPECT_FALSE(exitItem.Enabled());
    EXPECT_FALSE(nextTrack.Action()->isVisible());
    EXPECT_FALSE(nextTrack.Visible());
    EXPECT_EQ(config.Tag(), -7);
    EXPECT_EQ(media.SubMenu()->actions().first(), nextTrack.Action());
    EXPECT_EQ(config.Action()->menu(), nullptr);
}

TEST_F(PopupMenuTest, aPayloadComesBackOnlyAsTheTypeItWasGiven) {
    struct Record {
        int value;
    };
    const Record record{3};
    EXPECT_EQ(config.Payload<Record>(), nullptr) << "none given";
    config.SetPayload(&record);
    EXPECT_EQ(config.Payload<Record>(), &record);
    EXPECT_EQ(config.Payload<int>(), nullptr);
    EXPECT_EQ(exitItem.Payload<Record>(), nullptr);
}

TEST_F(PopupMenuTest, menuHasOneDefaultItem) {
    EXPECT_TRUE(config.Default());
    EXPECT_EQ(menu.Menu()->defaultAction(), config.Action());
    exitItem.SetDefault(true);
    EXPECT_FALSE(config.Default());
    EXPECT_EQ(menu.Menu()->defaultAction(), exitItem.Action());
    config.SetDefault(false);
    EXPECT_TRUE(exitItem.Default());
    exitItem.SetDefault(false);
    EXPECT_EQ(menu.Menu()->defaultAction(), nullptr);
}

TEST_F(PopupMenuTest, choiceRunsItsClickAfterTheMenuHasClosed) {
    WhenMenuOpens([this](QMenu& open) { ClickItem(open, exitItem); });
    menu.Popup(40, 50);
    events.append(QStringLiteral("returned"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Exit"), QStringLiteral("returned")}));
}

TEST_F(PopupMenuTest, popupOpensAtTheGivenPoint) {
    WhenMenuOpens([this](QMenu& open) {
        events.append(QStringLiteral("%1,%2").arg(open.pos().x()).arg(open.pos().y()));
        open.close();
    });
    menu.Popup(40, 50);
    EXPECT_EQ(events, QStringList{QStringLiteral("40,50")});
}

TEST_F(PopupMenuTest, closingWithoutChoiceRunsNothing) {
    WhenMenuOpens([](QMenu& open) { QTest::keyClick(&open, Qt::Key_Escape); });
    menu.Popup(10, 10);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(menu.Menu()->isVisible());
}

TEST_F(PopupMenuTest, choiceInASubMenuRunsThatItem) {
    WhenMenuOpens([this](QMenu& open) {
        open.setActiveAction(media.Action());
        QTest::keyClick(&open, Qt::Key_Right);
        WhenMenuOpens([this](QMenu& subMenu) {
            EXPECT_EQ(&subMenu, media.SubMenu());
            ClickItem(subMenu, nextTrack);
        });
    });
    menu.Popup(10, 10);
    EXPECT_EQ(events, QStringList{QStringLiteral("NextTrack")});
}

// The runs of pixels in each row of `area` that differ from `background`,
// as (row, first column, width).
struct PixelRun {
    int row;
    int left;
    int width;
};
std::vector<PixelRun> RunsOffBackground(const QImage& picture, const QRect& area,
                                        const QColor& background) {
    const auto differs = [&](int x, int y) {
        const QColor pixel = picture.pixelColor(x, y);
        return std::abs(pixel.red() - background.red()) +
                   std::abs(pixel.green() - background.green()) +
                   std::abs(pixel.blue() - background.blue()) >
               12;
    };
    std::vector<PixelRun> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!differs(x, y)) {
                continue;
            }
            const int left = x;
            while (x <= area.right() && differs(x, y)) {
                ++x;
            }
            runs.push_back({y, left, x - left});
        }
    }
    return runs;
}

TEST_F(PopupMenuTest, menusAreDarkAndTheirLinesArePlainLines) {
    WhenMenuOpens([this](QMenu& open) {
        const QImage picture = open.grab().toImage();
        const QColor background = MostCommonColour(picture);
        EXPECT_LT(background.lightness(), DarkLightness);
        // A line is one row or two of a single run across most of the item; a
        // caption drawn beside it would add short runs or split the line.
        // Inset so that the menu's own frame beside the item does not count.
        const QRect lineArea = open.actionGeometry(line.Action()).adjusted(3, 0, -3, 0);
        const std::vector<PixelRun> runs = RunsOffBackground(picture, lineArea, background);
        ASSERT_FALSE(runs.empty()) << "the line is not drawn";
        EXPECT_LE(runs.size(), 2u);
        for (const PixelRun& run : runs) {
            EXPECT_GT(run.width, lineArea.width() / 2) << "row " << run.row << " from " << run.left;
        }
        open.setActiveAction(media.Action());
        QTest::keyClick(&open, Qt::Key_Right);
        WhenMenuOpens([this](QMenu& subMenu) {
            EXPECT_LT(MostCommonColour(subMenu.grab().toImage()).lightness(), DarkLightness);
            subMenu.close();
            menu.Menu()->close();
        });
    });
    menu.Popup(10, 10);
    EXPECT_TRUE(line.Action()->text().isEmpty());
}

TEST_F(PopupMenuTest, choiceFromAMenuShownElsewhereRunsAtOnceAndOnce) {
    // The tray shows the menu itself; its items are triggered without Popup.
    exitItem.Action()->trigger();
    nextTrack.Action()->trigger();
    EXPECT_EQ(events, (QStringList{QStringLiteral("Exit"), QStringLiteral("NextTrack")}));
}

TEST_F(PopupMenuTest, disabledItemCannotBeChosen) {
    exitItem.SetEnabled(false);
    WhenMenuOpens([this](QMenu& open) {
        ClickItem(open, exitItem);
        open.close();
    });
    menu.Popup(10, 10);
    EXPECT_TRUE(events.isEmpty());
}

// Sizes the way the configuration window measures its menu items: every item
// takes the width, every item but a line the height.
class OwnerDrawMenuTest : public PopupMenuTest {
protected:
    void MeasureAll(TTntMenuItem& parent) {
        for (int index = 0; index < parent.Count(); ++index) {
            TTntMenuItem& item = parent.Items(index);
            item.SetOnMeasureItem([this](TTntMenuItem& measured, int& width, int& height) {
                width = itemWidth;
                if (!measured.IsLine()) {
                    height = itemHeight;
                }
            });
            MeasureAll(item);
        }
    }

    // Item rectangles of the open menu, measured while it is shown.
    QList<QRect> ShownItemRectangles() {
        QList<QRect> rectangles;
        WhenMenuOpens([&](QMenu& open) {
            for (QAction* action : open.actions()) {
                rectangles.append(open.actionGeometry(action));
            }
            open.close();
        });
        menu.Popup(0, 0);
        return rectangles;
    }

    int itemWidth = 150;
    int itemHeight = 19;
};

TEST_F(OwnerDrawMenuTest, itemsTakeTheMeasuredSize) {
    MeasureAll(menu.Items());
    menu.SetOwnerDraw(true);
    const QList<QRect> rectangles = ShownItemRectangles();
    ASSERT_EQ(rectangles.size(), 4);
    for (int index : {0, 2, 3}) {
        EXPECT_EQ(rectangles[index].size(), QSize(150, 19)) << index;
    }
    // A line keeps its own height.
    EXPECT_EQ(rectangles[1].width(), 150);
    EXPECT_NE(rectangles[1].height(), 19);
}

TEST_F(OwnerDrawMenuTest, aCaptionWiderThanTheMeasuredWidthWidensTheMenu) {
    itemWidth = 20;
    MeasureAll(menu.Items());
    menu.SetOwnerDraw(true);
    const QList<QRect> rectangles = ShownItemRectangles();
    ASSERT_FALSE(rectangles.isEmpty());
    const QFontMetrics metrics(QApplication::font("QMenu"));
    EXPECT_GT(rectangles.first().width(), metrics.horizontalAdvance(config.Caption()))
        << "the whole caption is shown";
    EXPECT_EQ(rectangles.first().height(), 19);
}

TEST_F(OwnerDrawMenuTest, eachPopupMeasuresAgain) {
    MeasureAll(menu.Items());
    menu.SetOwnerDraw(true);
    ShownItemRectangles();
    itemWidth = 230;
    itemHeight = 25;
    EXPECT_EQ(ShownItemRectangles().first().size(), QSize(230, 25));
}

TEST_F(OwnerDrawMenuTest, subMenuItemsAreMeasuredToo) {
    MeasureAll(menu.Items());
    menu.SetOwnerDraw(true);
    QSize subMenuItem;
    WhenMenuOpens([&](QMenu& open) {
        open.setActiveAction(media.Action());
        QTest::keyClick(&open, Qt::Key_Right);
        WhenMenuOpens([&](QMenu& subMenu) {
            subMenuItem = subMenu.actionGeometry(nextTrack.Action()).size();
            QTest::keyClick(&subMenu, Qt::Key_Escape);
            QTest::keyClick(&open, Qt::Key_Escape);
        });
    });
    menu.Popup(0, 0);
    EXPECT_EQ(subMenuItem, QSize(150, 19));
}

TEST_F(OwnerDrawMenuTest, withoutOwnerDrawTheHandlerIsNotAsked) {
    int asked = 0;
    config.SetOnMeasureItem([&](TTntMenuItem&, int&, int&) { ++asked; });
    const QList<QRect> rectangles = ShownItemRectangles();
    EXPECT_EQ(asked, 0);
    EXPECT_NE(rectangles.first().height(), 0);
}

} // namespace
} // namespace wgmouse
