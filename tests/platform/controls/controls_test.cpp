// The controls laid over skins: typed characters and the key-press rule,
// change notices, the current line and who is told about it, and the step
// list's lines, and the dark edit menu.

#include "picture_colours.h"
#include "platform/controls/edit_field.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_view.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    TForm form_;
};

TEST_F(ControlsTest, keyPressHandlerDiscardsTheCharactersItRefuses) {
    EditField field(form_);
    field.SetOnKeyPress([](QChar character) { return character.isDigit(); });

    for (const QChar character : QStringLiteral("1a2-3")) {
        field.Type(character);
    }

    EXPECT_EQ(field.Text(), QStringLiteral("123"));
}

TEST_F(ControlsTest, changeHandlerMayRewriteTheText) {
    EditField field(form_);
    int changes = 0;
    field.SetOnChange([&] {
        ++changes;
        if (field.Text().size() > 2) {
            field.SetText(QStringLiteral("99"));
        }
    });

    field.SetText(QStringLiteral("123"));

    EXPECT_EQ(field.Text(), QStringLiteral("99"));
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, maximumLengthCutsTypedText) {
    EditField field(form_);
    field.SetMaxLength(3);

    for (const QChar character : QStringLiteral("abcdef")) {
        field.Type(character);
    }

    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
}

TEST_F(ControlsTest, editMenuIsDrawnDark) {
    EditField field(form_);
    field.SetText(QStringLiteral("macro"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(20, 20));
    QApplication::sendEvent(field.Widget(), &request);

    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(MostCommonColour(menu->grab().toImage()).lightness(), DarkLightness);
    menu->close();
}

TEST_F(ControlsTest, controlsStartHiddenAndTakeTheirPlace) {
    EditField field(form_);
    EXPECT_FALSE(field.Visible());

    field.SetBounds(Rect{10, 20, 110, 52});
    field.SetVisible(true);

    EXPECT_TRUE(field.Visible());
    EXPECT_EQ(field.Bounds(), (Rect{10, 20, 110, 52}));
}

TEST_F(ControlsTest, listTellsAboutTheUsersChoiceOnly) {
    TTntListBox list(form_);
    int clicks = 0;
    list.SetOnClick([&] { ++clicks; });
    list.Add(QStringLiteral("one"));
    list.Add(QStringLiteral("two"));

    list.SetItemIndex(0);
    EXPECT_EQ(clicks, 0);
    list.Click(1);

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.ItemIndex(), 1);
}

TEST_F(ControlsTest, deletingTheCurrentLineLeavesNoneOrTheNext) {
    TTntListBox list(form_);
    list.Add(QStringLiteral("one"));
    list.SetItemIndex(0);
    list.SetItemIndex(5);
    EXPECT_EQ(list.ItemIndex(), -1);

    list.Delete(0);

    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ControlsTest, lineBoundsAreInTheForm) {
    form_.SetBounds(Rect{0, 0, 400, 400});
    TTntListBox list(form_);
    list.SetBounds(Rect{30, 40, 230, 240});
    list.SetVisible(true);
    list.Add(QStringLiteral("one"));
    list.Add(QStringLiteral("two"));
    form_.Show();

    const Rect second = list.LineBoundsInForm(1);

    EXPECT_GE(second.left, 30);
    EXPECT_EQ(second.height(), 16);
    EXPECT_GE(second.top, 40 + 16);
    EXPECT_LT(second.top, 240);
}

TEST_F(ControlsTest, stepListKeepsCaptionDataAndPicture) {
    TTntListView steps(form_);

    steps.Add(QStringLiteral("L-SHIFT"), 0x181, StepPicture::Press);
    steps.Add(QStringLiteral("A"), 0x001, StepPicture::Release);

    ASSERT_EQ(steps.Count(), 2);
    EXPECT_EQ(steps.Caption(0), QStringLiteral("L-SHIFT"));
    EXPECT_EQ(steps.Data(0), 0x181);
    EXPECT_EQ(steps.Picture(0), StepPicture::Press);
    EXPECT_EQ(steps.Data(1), 0x001);
    EXPECT_EQ(steps.Picture(1), StepPicture::Release);
    steps.Clear();
    EXPECT_EQ(steps.Count(), 0);
}

} // namespace
} // namespace wgmouse
