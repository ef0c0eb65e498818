/*
 * Tests TntPopupMenu and its TTntMenuItem tree by driving real QMenu popups. Popup runs an event
 * loop of its own and returns only once the menu closes. Each test therefore schedules its in-menu
 * steps beforehand with WhenMenuOpens, which runs them from inside that loop, and nested calls
 * reach sub-menus the same way. Click handlers log each item's name to events_, marked when the
 * menu was still visible, so tests can check the order of events against Popup's return. The
 * owner-draw tests attach measure handlers and read the item rectangles from the open menu.
 */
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
    // A zero-delay single shot runs once control is back in an event loop. When it is called just
    // before Popup, that loop is the popup's own, so the active popup widget is the menu that just
    // opened.
    QTimer::singleShot(0, [step = std::move(step)] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // An ASSERT inside the lambda returns only from the lambda and leaves the menu open; the
        // fixture's watchdog then closes it.
        ASSERT_NE(open, nullptr);
        step(*open);
    });
}

void ClickItem(QMenu& open, const TTntMenuItem& item) {
    // Clicks the centre of the item's rectangle in the open menu, as a user would, so the item's
    // enabled state and the menu's own trigger path both apply.
    QTest::mouseClick(&open, Qt::LeftButton, {}, open.actionGeometry(item.Action()).center());
}

// The tray menu's shape: a default item, a line, a last item; plus a
// sub-menu two levels deep.
class PopupMenuTest : public testing::Test {
protected:
    PopupMenuTest() {
        // A test whose steps fail could leave a menu open, and Popup would
        // never return; this closes it instead.
        watchdog_.setSingleShot(true);
        watchdog_.callOnTimeout([] {
            ADD_FAILURE() << "a menu was left open";
            // Closes popups from the innermost outward until none is active, which lets every
            // pending Popup call return.
            while (QWidget* open = QApplication::activePopupWidget()) {
                open->close();
            }
        });
        // Ten seconds gives every test that behaves normally ample time before the watchdog acts.
        watchdog_.start(10000);
        config_.SetDefault(true);
        media_.Add(QStringLiteral("PlayPause"), QStringLiteral("Play / Pause"));
        for (TTntMenuItem* item : {&config_, &exitItem_, &nextTrack_, &media_}) {
            // One handler serves every item except the line. The suffix records whether the click
            // came while the top menu was still visible, which tests use to check that a choice
            // runs after the menu closes.
            item->SetOnClick([this](TTntMenuItem& clicked) {
                events_.append(clicked.Name() + (menu_.Menu()->isVisible() ? " (open)" : ""));
            });
        }
    }

    QTimer watchdog_;
    TntPopupMenu menu_{QStringLiteral("TntPopupMenuTrayIcon")};
    // Member initializers run in declaration order, so the items get indices 0 Config, 1 line, 2
    // Exit and 3 MultiMedia; watchdog_ and menu_ are declared first, so they exist before these.
    TTntMenuItem& config_ = menu_.Items().Add(QStringLiteral("Config"), QStringLiteral("Config"));
    TTntMenuItem& line_ = menu_.Items().AddLine(QStringLiteral("N1"));
    TTntMenuItem& exitItem_ = menu_.Items().Add(QStringLiteral("Exit"), QStringLiteral("Exit"));
    TTntMenuItem& media_ = menu_.Items().Add(QStringLiteral("MultiMedia"), QStringLiteral("Media"));
    // Adding to media_ gives it a sub-menu. PlayPause is added in the constructor, after
    // NextTrack, so it sits at index 1.
    TTntMenuItem& nextTrack_ = media_.Add(QStringLiteral("NextTrack"), QStringLiteral("Next"));
    QStringList events_;
};

TEST_F(PopupMenuTest, itemsFormATreeFoundByName) {
    ASSERT_EQ(menu_.Items().Count(), 4);
    EXPECT_EQ(&menu_.Items().Items(0), &config_);
    EXPECT_EQ(&menu_.Items().Items(3), &media_);
    EXPECT_EQ(media_.Count(), 2);
    EXPECT_EQ(nextTrack_.Parent(), &media_);
    EXPECT_EQ(media_.Parent(), &menu_.Items());
    EXPECT_EQ(menu_.Find(QStringLiteral("NextTrack")), &nextTrack_);
    EXPECT_EQ(menu_.Find(QStringLiteral("PlayPause")), &media_.Items(1));
    // Find searches the whole tree, sub-menus included, and matches names case-sensitively; an
    // empty name finds nothing.
    EXPECT_EQ(menu_.Find(QStringLiteral("nexttrack")), nullptr);
    EXPECT_EQ(menu_.Find(QString()), nullptr);
}

TEST_F(PopupMenuTest, linesAreSeparators) {
    EXPECT_TRUE(line_.IsLine());
    EXPECT_TRUE(line_.Action()->isSeparator());
    // A line reports "-" as its caption, although its action shows no text (see the dark-menu
    // test).
    EXPECT_EQ(line_.Caption(), QStringLiteral("-"));
    EXPECT_FALSE(config_.IsLine());
}

TEST_F(PopupMenuTest, fieldsReachTheShownMenu) {
    config_.SetCaption(QStringLiteral("Control panel"));
    exitItem_.SetEnabled(false);
    nextTrack_.SetVisible(false);
    config_.SetTag(-7);
    EXPECT_EQ(config_.Action()->text(), QStringLiteral("Control panel"));
    EXPECT_EQ(config_.Caption(), QStringLiteral("Control panel"));
    EXPECT_FALSE(exitItem_.Action()->isEnabled());
    EXPECT_FALSE(exitItem_.Enabled());
    EXPECT_FALSE(nextTrack_.Action()->isVisible());
    EXPECT_FALSE(nextTrack_.Visible());
    EXPECT_EQ(config_.Tag(), -7);
    // An item with children owns a QMenu reachable through SubMenu; a leaf's action has no menu.
    EXPECT_EQ(media_.SubMenu()->actions().first(), nextTrack_.Action());
    EXPECT_EQ(config_.Action()->menu(), nullptr);
}

TEST_F(PopupMenuTest, aPayloadComesBackOnlyAsTheTypeItWasGiven) {
    struct Record {
        int value;
    };
    const Record record{3};
    EXPECT_EQ(config_.Payload<Record>(), nullptr) << "none given";
    config_.SetPayload(&record);
    EXPECT_EQ(config_.Payload<Record>(), &record);
    // Payload<T> returns the stored pointer only when T is the type given to SetPayload, so asking
    // for an int when a Record was stored gives nullptr.
    EXPECT_EQ(config_.Payload<int>(), nullptr);
    EXPECT_EQ(exitItem_.Payload<Record>(), nullptr);
}

TEST_F(PopupMenuTest, menuHasOneDefaultItem) {
    EXPECT_TRUE(config_.Default());
    EXPECT_EQ(menu_.Menu()->defaultAction(), config_.Action());
    exitItem_.SetDefault(true);
    // Making another item the default clears the old one. Clearing an item that is not the
    // default, as next, leaves the current default alone.
    EXPECT_FALSE(config_.Default());
    EXPECT_EQ(menu_.Menu()->defaultAction(), exitItem_.Action());
    config_.SetDefault(false);
    EXPECT_TRUE(exitItem_.Default());
    exitItem_.SetDefault(false);
    EXPECT_EQ(menu_.Menu()->defaultAction(), nullptr);
}

TEST_F(PopupMenuTest, choiceRunsItsClickAfterTheMenuHasClosed) {
    WhenMenuOpens([this](QMenu& open) { ClickItem(open, exitItem_); });
    menu_.Popup(40, 50);
    events_.append(QStringLiteral("returned"));
    // Exit is logged without "(open)" and before "returned": the click runs after the menu has
    // closed but before Popup returns.
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Exit"), QStringLiteral("returned")}));
}

TEST_F(PopupMenuTest, popupOpensAtTheGivenPoint) {
    WhenMenuOpens([this](QMenu& open) {
        events_.append(QStringLiteral("%1,%2").arg(open.pos().x()).arg(open.pos().y()));
        open.close();
    });
    menu_.Popup(40, 50);
    // The menu's top-left corner lands exactly at the point given to Popup.
    EXPECT_EQ(events_, QStringList{QStringLiteral("40,50")});
}

TEST_F(PopupMenuTest, closingWithoutChoiceRunsNothing) {
    WhenMenuOpens([](QMenu& open) { QTest::keyClick(&open, Qt::Key_Escape); });
    menu_.Popup(10, 10);
    EXPECT_TRUE(events_.isEmpty());
    // Escape closes the menu without triggering any item.
    EXPECT_FALSE(menu_.Menu()->isVisible());
}

TEST_F(PopupMenuTest, choiceInASubMenuRunsThatItem) {
    WhenMenuOpens([this](QMenu& open) {
        open.setActiveAction(media_.Action());
        // The right arrow on the active sub-menu item opens the sub-menu as a new active popup,
        // which the inner WhenMenuOpens catches.
        QTest::keyClick(&open, Qt::Key_Right);
        WhenMenuOpens([this](QMenu& subMenu) {
            EXPECT_EQ(&subMenu, media_.SubMenu());
            ClickItem(subMenu, nextTrack_);
        });
    });
    menu_.Popup(10, 10);
    // The sub-menu choice is also logged without "(open)", so it too runs after the top menu has
    // closed.
    EXPECT_EQ(events_, QStringList{QStringLiteral("NextTrack")});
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
        // Sums the absolute channel differences, and anything above 12 counts as drawn. For
        // example, a background of (30,30,30) and a pixel of (35,36,34) differ by 15, so that
        // pixel counts.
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
            // Extends the run to the first background pixel or the edge of the area. The outer ++x
            // then skips that pixel, which is background anyway; differing columns 5 to 9 give the
            // run {row, 5, 5}.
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
        const QRect lineArea = open.actionGeometry(line_.Action()).adjusted(3, 0, -3, 0);
        const std::vector<PixelRun> runs = RunsOffBackground(picture, lineArea, background);
        ASSERT_FALSE(runs.empty()) << "the line is not drawn";
        // At most two rows, each wider than half of the inset area: the line is one or two solid
        // strokes.
        EXPECT_LE(runs.size(), 2u);
        for (const PixelRun& run : runs) {
            EXPECT_GT(run.width, lineArea.width() / 2) << "row " << run.row << " from " << run.left;
        }
        open.setActiveAction(media_.Action());
        QTest::keyClick(&open, Qt::Key_Right);
        WhenMenuOpens([this](QMenu& subMenu) {
            EXPECT_LT(MostCommonColour(subMenu.grab().toImage()).lightness(), DarkLightness);
            subMenu.close();
            // Closing the sub-menu and then the top menu lets Popup return.
            menu_.Menu()->close();
        });
    });
    menu_.Popup(10, 10);
    // The line's action carries no text, so nothing is drawn beside it.
    EXPECT_TRUE(line_.Action()->text().isEmpty());
}

TEST_F(PopupMenuTest, choiceFromAMenuShownElsewhereRunsAtOnceAndOnce) {
    // The tray shows the menu itself; its items are triggered without Popup.
    exitItem_.Action()->trigger();
    nextTrack_.Action()->trigger();
    // Triggering an action directly runs its handler at once and exactly once, for sub-menu items
    // as well, with no Popup loop involved.
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Exit"), QStringLiteral("NextTrack")}));
}

TEST_F(PopupMenuTest, disabledItemCannotBeChosen) {
    exitItem_.SetEnabled(false);
    WhenMenuOpens([this](QMenu& open) {
        ClickItem(open, exitItem_);
        // The click on the disabled item is swallowed, so the menu must be closed by hand for
        // Popup to return.
        open.close();
    });
    menu_.Popup(10, 10);
    EXPECT_TRUE(events_.isEmpty());
}

// Sizes the way the configuration window measures its menu items: every item
// takes the width, every item but a line the height.
class OwnerDrawMenuTest : public PopupMenuTest {
protected:
    void MeasureAll(TTntMenuItem& parent) {
        // Recurses through the whole tree so that sub-menu items get a handler too. The handler
        // reads itemWidth_ and itemHeight_ at the moment it is called, so changing them later
        // changes later measurements.
        for (int index = 0; index < parent.Count(); ++index) {
            TTntMenuItem& item = parent.Items(index);
            item.SetOnMeasureItem([this](TTntMenuItem& measured, int& width, int& height) {
                width = itemWidth_;
                // A line keeps the height the menu proposes; only its width is set.
                if (!measured.IsLine()) {
                    height = itemHeight_;
                }
            });
            MeasureAll(item);
        }
    }

    // Item rectangles of the open menu, measured while it is shown.
    QList<QRect> ShownItemRectangles() {
        QList<QRect> rectangles;
        // The rectangles are captured by reference and filled inside Popup, so they are complete
        // when Popup returns.
        WhenMenuOpens([&](QMenu& open) {
            for (QAction* action : open.actions()) {
                rectangles.append(open.actionGeometry(action));
            }
            open.close();
        });
        menu_.Popup(0, 0);
        return rectangles;
    }

    int itemWidth_ = 150;
    int itemHeight_ = 19;
};

TEST_F(OwnerDrawMenuTest, itemsTakeTheMeasuredSize) {
    MeasureAll(menu_.Items());
    menu_.SetOwnerDraw(true);
    const QList<QRect> rectangles = ShownItemRectangles();
    ASSERT_EQ(rectangles.size(), 4);
    for (int index : {0, 2, 3}) {
        EXPECT_EQ(rectangles[index].size(), QSize(150, 19)) << index;
    }
    // A line keeps its own height.
    EXPECT_EQ(rectangles[1].width(), 150);
    // The line keeps the menu's own height for a separator, which differs from 19.
    EXPECT_NE(rectangles[1].height(), 19);
}

TEST_F(OwnerDrawMenuTest, aCaptionWiderThanTheMeasuredWidthWidensTheMenu) {
    itemWidth_ = 20;
    MeasureAll(menu_.Items());
    menu_.SetOwnerDraw(true);
    const QList<QRect> rectangles = ShownItemRectangles();
    ASSERT_FALSE(rectangles.isEmpty());
    const QFontMetrics metrics(QApplication::font("QMenu"));
    // With a measured width of only 20, the item still grows to fit its caption in the QMenu font,
    // while its height stays 19.
    EXPECT_GT(rectangles.first().width(), metrics.horizontalAdvance(config_.Caption()))
        << "the whole caption is shown";
    EXPECT_EQ(rectangles.first().height(), 19);
}

TEST_F(OwnerDrawMenuTest, eachPopupMeasuresAgain) {
    MeasureAll(menu_.Items());
    menu_.SetOwnerDraw(true);
    ShownItemRectangles();
    itemWidth_ = 230;
    itemHeight_ = 25;
    // Measuring happens again at each Popup rather than being kept, so the second popup picks up
    // 230 by 25.
    EXPECT_EQ(ShownItemRectangles().first().size(), QSize(230, 25));
}

TEST_F(OwnerDrawMenuTest, subMenuItemsAreMeasuredToo) {
    MeasureAll(menu_.Items());
    menu_.SetOwnerDraw(true);
    QSize subMenuItem;
    WhenMenuOpens([&](QMenu& open) {
        open.setActiveAction(media_.Action());
        QTest::keyClick(&open, Qt::Key_Right);
        WhenMenuOpens([&](QMenu& subMenu) {
            subMenuItem = subMenu.actionGeometry(nextTrack_.Action()).size();
            QTest::keyClick(&subMenu, Qt::Key_Escape);
            // Escape on the sub-menu and then on the top menu closes both, so Popup returns.
            QTest::keyClick(&open, Qt::Key_Escape);
        });
    });
    menu_.Popup(0, 0);
    EXPECT_EQ(subMenuItem, QSize(150, 19));
}

TEST_F(OwnerDrawMenuTest, withoutOwnerDrawTheHandlerIsNotAsked) {
    int asked = 0;
    config_.SetOnMeasureItem([&](TTntMenuItem&, int&, int&) { ++asked; });
    const QList<QRect> rectangles = ShownItemRectangles();
    // Without SetOwnerDraw(true) the measure handler is not asked, and items keep a natural,
    // non-zero height.
    EXPECT_EQ(asked, 0);
    EXPECT_NE(rectangles.first().height(), 0);
}

} // namespace
} // namespace wgmouse
