/*
 * Tests the button page through PageFixture. Clicks and hover on the button skin's controls reach
 * the page's handlers, which change the edited profile (Edited()), update the mirrored controls on
 * both skins and record warnings in warnings_ instead of showing them. The button-config popup
 * menu stores the chosen zero-based button in its tag; ButtonMenuClick then applies the chosen
 * item to that button. Stored mouse settings reach the controls only through the Refresh methods.
 */
#include "config_window/button_page_rules.h"
#include "macros/function_templates.h"
#include "page_fixture.h"

#include <QMenu>
#include <QTimer>
#include <cstring>

namespace wgmouse::testing {
namespace {

using ButtonPageTest = PageFixture;

// A recorded warning reads as the hint skin file name, a bar, then the message text. The tests
// expect the English Click warning.
const QString ClickWarning = QStringLiteral("skin_message_hint.ini|") +
                             LanguageTable::Of(Language::English).Text(TextId::ClickWarning);

// Looks up a button-config menu item by its name and records a failure when it is missing.
TTntMenuItem& Item(WindowMenus& menus, const char* name) {
    TTntMenuItem* item = menus.buttonConfig.Find(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    return *item;
}

// The hidden MouseImage only marks the area. Each BtnN draws its own pictures into that same
// rectangle, and all of them must be loaded.
TEST_F(ButtonPageTest, setUpLinksEveryButtonToItsMousePicture) {
    const TSkinButton& mouseImage = Control(ButtonSkin(), QStringLiteral("MouseImage"));
    EXPECT_FALSE(mouseImage.Visible);
    for (int number = 1; number <= ButtonCount; ++number) {
        const TSkinButton& button = Control(ButtonSkin(), QStringLiteral("Btn%1").arg(number));
        EXPECT_EQ(button.OwnImageRect, mouseImage.HomeRect) << number;
        for (const Bitmap24& picture : button.OwnImages) {
            EXPECT_FALSE(picture.isNull()) << number;
        }
    }
    // Picture 0 (nothing lit) is the same for all; the lit ones differ.
    const TSkinButton& first = Control(ButtonSkin(), QStringLiteral("Btn1"));
    const TSkinButton& second = Control(ButtonSkin(), QStringLiteral("Btn2"));
    EXPECT_EQ(first.OwnImages[0], second.OwnImages[0]);
    EXPECT_NE(first.OwnImages[1], second.OwnImages[1]);
}

// What the mouse picture area of the page shows now.
Bitmap24 ShownMousePicture(const TSkin& skin, const Rect& area) {
    // Copies the mouse area out of the composed skin to the origin of a new bitmap, so it can be
    // compared whole with a button's own picture.
    Bitmap24 shown(area.width(), area.height());
    shown.copyFrom(skin.Composed, area, Point{0, 0});
    return shown;
}

TEST_F(ButtonPageTest, mousePictureFollowsTheButtonUnderThePointer) {
    TSkinButton& third = Control(ButtonSkin(), QStringLiteral("Btn3"));
    const Rect area = third.OwnImageRect;
    ASSERT_FALSE(area.isEmpty());
    ASSERT_NE(third.OwnImages[0], third.OwnImages[1]);
    const Point middle = MiddleOf(third);

    // Without any Click the release only warns, so no menu waits for a choice.
    for (ActionRecord& slot : Edited().buttons) {
        slot.functionPart = *FindFunctionTemplate("Stop");
    }

    // Hovering shows picture 1, pressing shows picture 2, and after the release and with no hover
    // the unlit picture 0 returns.
    HoverAt(ButtonSkin(), middle);
    EXPECT_EQ(ShownMousePicture(ButtonSkin(), area), third.OwnImages[1]);
    ButtonSkin().ProcessMouse(middle.x, middle.y, true, true);
    EXPECT_EQ(ShownMousePicture(ButtonSkin(), area), third.OwnImages[2]);
    ButtonSkin().ProcessMouse(middle.x, middle.y, false, true);
    ButtonSkin().ClearHover();
    EXPECT_EQ(ShownMousePicture(ButtonSkin(), area), third.OwnImages[0]);
}

// Both skins carry the same six mode radios, captioned with the DPI values from 800 to 4800 in
// level order.
TEST_F(ButtonPageTest, modeRadiosShowTheDpiValuesOnBothPages) {
    const char* values[] = {"800", "1200", "1600", "2400", "3200", "4800"};
    for (int number = 1; number <= DpiLevelCount; ++number) {
        for (TSkin* skin : {&ButtonSkin(), &DpiSkin()}) {
            EXPECT_EQ(Control(*skin, QStringLiteral("Mode%1").arg(number)).Caption,
                      QString::fromLatin1(values[number - 1]));
        }
    }
}

TEST_F(ButtonPageTest, captionsNameEachButtonsFunction) {
    // RefreshButtonCaptions takes a zero-based index, so index 6 updates the caption of Btn7.
    buttonPage_.RefreshButtonCaptions(-1);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Btn1")).Caption, QStringLiteral("Click"));
    Edited().buttons[6].functionPart = *FindFunctionTemplate("Copy");
    buttonPage_.RefreshButtonCaptions(6);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Btn7")).Caption, QStringLiteral("Copy"));
}

TEST_F(ButtonPageTest, theOnlyClickButtonWarnsInsteadOfOpeningTheMenu) {
    // The tag is set beforehand so the test can show that the warning path never points the menu
    // at button 0.
    menus_.buttonConfig.SetTag(5);
    Click(ButtonSkin(), QStringLiteral("Btn1"));
    EXPECT_EQ(warnings_, QStringList{ClickWarning});
    EXPECT_EQ(menus_.buttonConfig.Tag(), 5);
}

TEST_F(ButtonPageTest, anotherButtonOpensTheMenuWithItsOwnItems) {
    // The owner window is shown before any menu is opened.
    owner_.show();
    struct Opened {
        bool open = false;
        bool dpiUp = false;
        bool dpiDown = false;
        bool fire = false;
        std::intptr_t tag = -1;
    } opened;
    // The zero-delay timer fires while Click has the menu open, so it records the menu's state and
    // closes it, which lets Click return.
    QTimer::singleShot(0, [this, &opened] {
        QMenu* menu = menus_.buttonConfig.Menu();
        opened.open = menu != nullptr && menu->isVisible();
        opened.dpiUp = Item(menus_, "DpiInc").Visible();
        opened.dpiDown = Item(menus_, "DpiDec").Visible();
        opened.fire = Item(menus_, "FireKey").Visible();
        opened.tag = menus_.buttonConfig.Tag();
        if (menu != nullptr) {
            menu->close();
        }
    });
    Click(ButtonSkin(), QStringLiteral("Btn5"));
    EXPECT_TRUE(warnings_.isEmpty());
    EXPECT_TRUE(opened.open);
    // Btn5 is index 4, the DpiInc button, so only DpiInc of the three button-only items shows.
    EXPECT_EQ(opened.tag, 4);
    EXPECT_TRUE(opened.dpiUp);
    EXPECT_FALSE(opened.dpiDown);
    EXPECT_FALSE(opened.fire);
}

TEST_F(ButtonPageTest, chosenFunctionFillsTheButtonsFunctionPart) {
    ActionRecord& slot = Edited().buttons[3];
    // The name and repeat count are filled with telltale values so the byte comparison below
    // proves the head survives the menu choice.
    slot.name.bytes.fill(0x33);
    slot.repeatCount = 7;
    const ActionRecord before = slot;
    menus_.buttonConfig.SetTag(3);
    buttonPage_.ButtonMenuClick(Item(menus_, "Copy"));
    // ActionRecordLayout::FunctionPart is used as the head's length: every byte before the
    // function part must be unchanged.
    EXPECT_EQ(std::memcmp(&slot, &before, ActionRecordLayout::FunctionPart), 0);
    EXPECT_EQ(slot.functionPart, *FindFunctionTemplate("Copy"));
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Btn4")).Caption, QStringLiteral("Copy"));
    EXPECT_TRUE(warnings_.isEmpty());
}

TEST_F(ButtonPageTest, clickMovesToAnotherButtonBeforeTheFirstMayChange) {
    menus_.buttonConfig.SetTag(0);
    // Button 0 is the only Click, so moving it to MouseBtnRight warns and keeps the Click function
    // index.
    buttonPage_.ButtonMenuClick(Item(menus_, "MouseBtnRight"));
    EXPECT_EQ(warnings_, QStringList{ClickWarning});
    EXPECT_EQ(Edited().buttons[0].functionPart.functionIndex, ClickFunctionIndex);

    // Once button 1 also holds Click, button 0 may change, and no second warning is added.
    menus_.buttonConfig.SetTag(1);
    buttonPage_.ButtonMenuClick(Item(menus_, "MouseBtnLeft"));
    menus_.buttonConfig.SetTag(0);
    buttonPage_.ButtonMenuClick(Item(menus_, "MouseBtnRight"));
    EXPECT_EQ(warnings_.size(), 1);
    EXPECT_EQ(Edited().buttons[0].functionPart, *FindFunctionTemplate("MouseBtnRight"));
    EXPECT_EQ(Edited().buttons[1].functionPart, *FindFunctionTemplate("MouseBtnLeft"));
}

TEST_F(ButtonPageTest, withoutAnyClickEveryButtonWarns) {
    // With Stop on every button, OtherButtonHasClick is false for each of them, so each button
    // warns: ButtonCount clicks give ButtonCount warnings.
    for (ActionRecord& slot : Edited().buttons) {
        slot.functionPart = *FindFunctionTemplate("Stop");
    }
    for (int number = 1; number <= ButtonCount; ++number) {
        Click(ButtonSkin(), QStringLiteral("Btn%1").arg(number));
    }
    EXPECT_EQ(warnings_.size(), ButtonCount);
}

TEST_F(ButtonPageTest, macroManagerItemsChangeTheButtonOnlyWhenConfirmed) {
    const ProfileRecord before = Edited();
    menus_.buttonConfig.SetTag(2);
    // No macro manager window yet: every edit there counts as cancelled.
    buttonPage_.ButtonMenuClick(Item(menus_, "HotKey"));
    EXPECT_EQ(Edited(), before);

    QString openedSkin;
    DialogMode openedMode = DialogMode::SelectMacro;
    ActionRecord openedWith;
    // The stub records what the page passes and changes the working copy before returning Ok. The
    // two changed fields must then appear in the stored button.
    buttonPage_.SetEditAction(
        [&](const QString& skinFileName, DialogMode mode, ActionRecord& record) {
            openedSkin = skinFileName;
            openedMode = mode;
            openedWith = record;
            record.repeatCount = 9;
            record.functionPart.stepCount = 2;
            return DialogResult::Ok;
        });
    buttonPage_.ButtonMenuClick(Item(menus_, "HotKey"));
    EXPECT_EQ(openedSkin, QStringLiteral("skin_combo.ini"));
    EXPECT_EQ(openedMode, DialogMode::Combo);
    EXPECT_EQ(openedWith.functionPart, *FindFunctionTemplate("HotKey"));
    EXPECT_EQ(Edited().buttons[2].repeatCount, 9);
    EXPECT_EQ(Edited().buttons[2].functionPart.stepCount, 2);
}

TEST_F(ButtonPageTest, pointerSpeedControlsMoveTogetherAndStoreTheDesktopSpeed) {
    // The slider and spin share one shown value, while the stored speed is mapped: shown -4 stores
    // 1, and shown 0 stores 10.
    ButtonSkin().SetSliderPos(QStringLiteral("Slider Pointer Speed"), -4);
    buttonPage_.ButtonPageEvent(ButtonSkin(),
                                Control(ButtonSkin(), QStringLiteral("Slider Pointer Speed")));
    EXPECT_EQ(Edited().pointerSpeed.Value(), 1);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Spin Pointer Speed")).SpinValue, -4);

    ButtonSkin().SetSpinValue(QStringLiteral("Spin Pointer Speed"), 0, QString());
    buttonPage_.ButtonPageEvent(ButtonSkin(),
                                Control(ButtonSkin(), QStringLiteral("Spin Pointer Speed")));
    EXPECT_EQ(Edited().pointerSpeed.Value(), 10);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Slider Pointer Speed")).SliderValue, 0);
}

TEST_F(ButtonPageTest, doubleClickAndWheelControlsMoveTogether) {
    // Shown 9 stores 900 and shown 8 stores 760, while the wheel lines are stored as shown (10
    // stays 10).
    ButtonSkin().SetSliderPos(QStringLiteral("Slider Double Click Speed"), 9);
    buttonPage_.ButtonPageEvent(ButtonSkin(),
                                Control(ButtonSkin(), QStringLiteral("Slider Double Click Speed")));
    EXPECT_EQ(Edited().doubleClickTime.Value(), 900);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Spin Double Click Speed")).SpinValue, 9);

    ButtonSkin().SetSpinValue(QStringLiteral("Spin Double Click Speed"), 8, QString());
    buttonPage_.ButtonPageEvent(ButtonSkin(),
                                Control(ButtonSkin(), QStringLiteral("Spin Double Click Speed")));
    EXPECT_EQ(Edited().doubleClickTime.Value(), 760);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Slider Double Click Speed")).SliderValue, 8);

    ButtonSkin().SetSliderPos(QStringLiteral("Scroll speed"), 10);
    buttonPage_.ButtonPageEvent(ButtonSkin(),
                                Control(ButtonSkin(), QStringLiteral("Scroll speed")));
    EXPECT_EQ(Edited().wheelScrollLines.Value(), 10);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Spin scroll speed")).SpinValue, 10);
}

TEST_F(ButtonPageTest, refreshShowsStoredSettingsWithoutChangingThem) {
    // Stored 11 shows as 0 and stored 500 shows as 4. The final check shows that refreshing does
    // not write the shown value back.
    Edited().pointerSpeed.Set(11);
    Edited().doubleClickTime.Set(500);
    Edited().wheelScrollLines.Set(7);
    Edited().enhancePointerPrecision = 1;
    Edited().scrollOnePage = 1;
    buttonPage_.RefreshMouseSettings();
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Spin Pointer Speed")).SpinValue, 0);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Slider Pointer Speed")).SliderValue, 0);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Spin Double Click Speed")).SpinValue, 4);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("Scroll speed")).SliderValue, 7);
    EXPECT_TRUE(ButtonSkin().IsChecked(QStringLiteral("Enhance pointer precision")));
    EXPECT_TRUE(ButtonSkin().IsChecked(QStringLiteral("Radio one page")));
    EXPECT_EQ(Edited().pointerSpeed.Value(), 11);
}

TEST_F(ButtonPageTest, linesAndOnePageAreOneChoiceStoredAsShown) {
    const QString lines = QStringLiteral("Radio scrollspeed_ON_OFF");
    const QString onePage = QStringLiteral("Radio one page");
    // The sequence 1, 0, 1 checks that a refresh moves the tick in both directions between the two
    // radios.
    for (const std::uint8_t stored : {1, 0, 1}) {
        Edited().scrollOnePage = stored;
        buttonPage_.RefreshMouseSettings();
        EXPECT_EQ(ButtonSkin().IsChecked(onePage), stored != 0);
        EXPECT_EQ(ButtonSkin().IsChecked(lines), stored == 0);
    }

    Click(ButtonSkin(), lines);
    EXPECT_TRUE(ButtonSkin().IsChecked(lines));
    EXPECT_FALSE(ButtonSkin().IsChecked(onePage));
    EXPECT_EQ(Edited().scrollOnePage, 0);
    Click(ButtonSkin(), onePage);
    EXPECT_FALSE(ButtonSkin().IsChecked(lines));
    EXPECT_TRUE(ButtonSkin().IsChecked(onePage));
    EXPECT_EQ(Edited().scrollOnePage, 1);
    Click(ButtonSkin(), onePage);
    EXPECT_TRUE(ButtonSkin().IsChecked(onePage)) << "a click on the ticked one keeps it";
    EXPECT_EQ(Edited().scrollOnePage, 1);
}

TEST_F(ButtonPageTest, reportRateRadiosStoreAndShowTheRate) {
    struct RateCase {
        const char* radio;
        std::uint8_t code;
    };
    // The four rates are stored as the codes 1, 2, 4 and 8.
    const RateCase cases[] = {{"125Hz", 1}, {"250Hz", 2}, {"500Hz", 4}, {"1000Hz", 8}};
    for (const RateCase& rate : cases) {
        Click(ButtonSkin(), QString::fromLatin1(rate.radio));
        EXPECT_EQ(Edited().reportRate, rate.code) << rate.radio;
    }
    // A stored 3, which no radio writes, still shows 500Hz. Moving to 2 must also untick 500Hz.
    Edited().reportRate = 3;
    buttonPage_.RefreshReportRate();
    EXPECT_TRUE(ButtonSkin().IsChecked(QStringLiteral("500Hz")));
    Edited().reportRate = 2;
    buttonPage_.RefreshReportRate();
    EXPECT_TRUE(ButtonSkin().IsChecked(QStringLiteral("250Hz")));
    EXPECT_FALSE(ButtonSkin().IsChecked(QStringLiteral("500Hz")));
}

TEST_F(ButtonPageTest, modeRadioSelectsTheActiveLevelOnBothPages) {
    // Every level is marked in use first, so the Mode3 radio is enabled and takes the click.
    for (DpiLevel& level : Edited().dpiLevels) {
        level.inUse = 1;
    }
    dpiPage_.RefreshDpiLevels();
    // Mode3 is the one-based name for level index 2, and the choice shows on both pages.
    Click(ButtonSkin(), QStringLiteral("Mode3"));
    EXPECT_EQ(Edited().activeDpiLevel, 2);
    EXPECT_TRUE(ButtonSkin().IsChecked(QStringLiteral("Mode3")));
    EXPECT_TRUE(DpiSkin().IsChecked(QStringLiteral("Mode3")));
    EXPECT_FALSE(DpiSkin().IsChecked(QStringLiteral("Mode1")));
}

} // namespace
} // namespace wgmouse::testing
