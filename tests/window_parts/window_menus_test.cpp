// The popup menus of the configuration window: their items, the handlers
// InstallMenuHandlers gives them and the sizes of owner-drawn items.

#include "macros/function_templates.h"
#include "window_parts/window_menus.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <set>

namespace wgmouse {
namespace {

// Collects the names of the direct children only, in menu order, without descending into
// sub-menus.
QStringList Names(const TTntMenuItem& parent) {
    QStringList names;
    for (int index = 0; index < parent.Count(); ++index) {
        names << parent.Items(index).Name();
    }
    return names;
}

TEST(WindowMenus, theTrayMenuHoldsConfigNotificationsALineAndExit) {
    WindowMenus menus;
    const TTntMenuItem& root = menus.trayIcon.Items();
    ASSERT_EQ(root.Count(), 4);
    EXPECT_EQ(root.Items(0).Name(), QStringLiteral("Config"));
    // The Config item is the tray menu's default entry.
    EXPECT_TRUE(root.Items(0).Default());
    EXPECT_EQ(root.Items(1).Name(), QStringLiteral("Notifications"));
    const TTntMenuItem& notifications = root.Items(1);
    ASSERT_EQ(notifications.Count(), 7);
    // Only the first entries are named by NotificationItemNames; the separator at 5 and the
    // threshold sub-menu at 6 are checked after the loop.
    for (std::size_t index = 0; index < NotificationItemNames.size(); ++index) {
        EXPECT_EQ(notifications.Items(static_cast<int>(index)).Name(),
                  QString::fromLatin1(NotificationItemNames[index]));
    }
    EXPECT_TRUE(notifications.Items(5).IsLine());
    const TTntMenuItem& thresholds = notifications.Items(6);
    EXPECT_EQ(thresholds.Name(), QStringLiteral("BatteryLowPercent"));
    ASSERT_EQ(thresholds.Count(), 5);
    // Threshold items carry the percentage as their tag, and the caption shows that number
    // followed by " %".
    EXPECT_EQ(thresholds.Items(1).Tag(), 15);
    EXPECT_EQ(thresholds.Items(1).Caption(), QStringLiteral("15 %"));
    EXPECT_TRUE(root.Items(2).IsLine());
    EXPECT_EQ(root.Items(3).Name(), QStringLiteral("Exit"));
}

TEST(WindowMenus, theLanguageItemsCarryTheirLanguageNumbers) {
    WindowMenus menus;
    const TTntMenuItem& root = menus.language.Items();
    EXPECT_EQ(Names(root), (QStringList{"LanguageEng", "LanguageChS", "LanguageChT"}));
    for (int index = 0; index < root.Count(); ++index) {
        // The tag equals the item's position, so the language number is read from the tag, not
        // from the name.
        EXPECT_EQ(root.Items(index).Tag(), index);
    }
}

TEST(WindowMenus, theButtonFunctionMenuHasItsItemsInOrder) {
    WindowMenus menus;
    const TTntMenuItem& root = menus.buttonConfig.Items();
    EXPECT_EQ(Names(root),
              (QStringList{"MacroManagement", "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid",
                           "MouseBtn5F", "MouseBtn4B", "MouseBtnLDBClick", "HotKey", "Editor",
                           "MultiMedia", "Window", "KeyboardRepeat", "Macro", "DpiInc", "DpiDec",
                           "FireKey", "KeyDisable"}));
    // Find searches below the root, so sub-menu items such as those under Editor are reached by
    // name.
    EXPECT_EQ(Names(*menus.buttonConfig.Find(QStringLiteral("Editor"))),
              (QStringList{"Copy", "Cut", "New", "Open", "Paste", "Print", "Repeat", "Save",
                           "SelectAll", "Cancel", "KeyCtrl", "KeyAlt", "KeyShift", "WindowGUI"}));
    EXPECT_EQ(Names(*menus.buttonConfig.Find(QStringLiteral("MultiMedia"))),
              (QStringList{"MediaCenter", "PreviousTrack", "NextTrack", "PlayPause", "Stop", "Mute",
                           "VolInc", "VolDec"}));
    EXPECT_EQ(Names(*menus.buttonConfig.Find(QStringLiteral("Window"))),
              (QStringList{"MyComputer", "WindowMail", "ACHome", "WindowWebSearch", "CloseWindow",
                           "Search", "Max", "Min", "WindowFiles", "Desktop", "Execute"}));
    EXPECT_EQ(Names(*menus.buttonConfig.Find(QStringLiteral("Macro"))), QStringList{"MacroSelect"});
    // These two items are present but hidden, so they keep their place in the order without
    // showing in the menu.
    EXPECT_FALSE(menus.buttonConfig.Find(QStringLiteral("KeyboardRepeat"))->Visible());
    EXPECT_FALSE(menus.buttonConfig.Find(QStringLiteral("Macro"))->Visible());
}

// Walks the tree depth first. An item with children is a sub-menu and is only descended into. Each
// childless item is counted and must carry the very template object FindFunctionTemplate returns
// for its name; pointers are compared, not copies.
void ExpectLeavesTaggedWithTheirTemplate(const TTntMenuItem& parent, int& leaves) {
    for (int index = 0; index < parent.Count(); ++index) {
        const TTntMenuItem& item = parent.Items(index);
        if (item.Count() > 0) {
            ExpectLeavesTaggedWithTheirTemplate(item, leaves);
            continue;
        }
        ++leaves;
        const FunctionTemplate* expected = FindFunctionTemplate(item.Name().toStdString());
        // ASSERT returns from this helper only, so the remaining leaves of the walk are still
        // checked.
        ASSERT_NE(expected, nullptr) << item.Name().toStdString();
        EXPECT_EQ(item.Payload<FunctionTemplate>(), expected) << item.Name().toStdString();
    }
}

TEST(WindowMenus, everyFunctionItemCarriesItsTemplate) {
    WindowMenus menus;
    int leaves = 0;
    ExpectLeavesTaggedWithTheirTemplate(menus.buttonConfig.Items(), leaves);
    // The 46 templates, one of them shared by two items.
    EXPECT_EQ(leaves, 47);
}

TEST(WindowMenus, everyCaptionRowNamesOneItemOfTheTrayOrButtonMenu) {
    WindowMenus menus;
    std::set<std::string> names;
    for (const MenuCaptionRow& row : MenuCaptionRows) {
        ASSERT_NE(row.itemName, nullptr);
        // insert returns false in second for a name already seen, so a repeated caption row fails
        // here.
        EXPECT_TRUE(names.insert(row.itemName).second) << row.itemName;
        const QString name = QString::fromLatin1(row.itemName);
        // Comparing the two found-or-not results with != requires the name to be in exactly one of
        // the two menus, not both and not neither.
        EXPECT_TRUE((menus.trayIcon.Find(name) != nullptr) !=
                    (menus.buttonConfig.Find(name) != nullptr))
            << row.itemName;
    }
}

TEST(WindowMenus, installingHandlersReachesEveryLeafAndMeasuresEveryItem) {
    WindowMenus menus;
    // The measured width comes out as 102 and the height as 19; 120 does not appear in any
    // expected result.
    MenuMetrics metrics{120, 102, 19};
    QStringList clicked;
    const bool installed = InstallMenuHandlers(
        menus.buttonConfig.Items(), [&](TTntMenuItem& item) { clicked << item.Name(); }, metrics);

    EXPECT_TRUE(installed);
    menus.buttonConfig.Find(QStringLiteral("Copy"))->Click();
    menus.buttonConfig.Find(QStringLiteral("KeyDisable"))->Click();
    // A sub-menu is opened, not clicked.
    menus.buttonConfig.Find(QStringLiteral("Editor"))->Click();
    EXPECT_EQ(clicked, (QStringList{"Copy", "KeyDisable"}));

    // Sub-menu parents, plain leaves and a hidden sub-menu's child are all checked, so measuring
    // is installed on every item.
    for (const char* name : {"MacroManagement", "Editor", "Copy", "MacroSelect"}) {
        TTntMenuItem& item = *menus.buttonConfig.Find(QString::fromLatin1(name));
        ASSERT_TRUE(item.OnMeasureItem()) << name;
        int width = 0;
        int height = 0;
        item.OnMeasureItem()(item, width, height);
        EXPECT_EQ(width, 102) << name;
        EXPECT_EQ(height, 19) << name;
    }
}

TEST(WindowMenus, installingHandlersOnAnItemWithoutSubItemsDoesNothing) {
    WindowMenus menus;
    MenuMetrics metrics;
    TTntMenuItem& leaf = *menus.buttonConfig.Find(QStringLiteral("Copy"));
    // InstallMenuHandlers reports false for an item without children and installs neither handler
    // on it.
    EXPECT_FALSE(InstallMenuHandlers(
        leaf, [](TTntMenuItem&) {}, metrics));
    EXPECT_FALSE(leaf.OnClick());
    EXPECT_FALSE(leaf.OnMeasureItem());
}

TEST(WindowMenus, aSeparatorKeepsItsOwnHeight) {
    WindowMenus menus;
    const MenuMetrics metrics{200, 182, 19};
    int width = 0;
    // Height starts at 7; a separator leaves it unchanged while its width is still set to 182.
    int height = 7;
    MeasureMenuItem(metrics, menus.trayIcon.Items().Items(2), width, height);
    EXPECT_EQ(width, 182);
    EXPECT_EQ(height, 7);

    height = 7;
    // An ordinary item's height is replaced by the metrics height of 19, regardless of the
    // starting 7.
    MeasureMenuItem(metrics, menus.trayIcon.Items().Items(0), width, height);
    EXPECT_EQ(height, 19);
}

} // namespace
} // namespace wgmouse
