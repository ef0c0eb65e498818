/*
 * Tests keyboard and screen-reader access to a skin through its SkinControls: focus order, Tab
 * stops at the ends, keys on buttons, toggles, spins and sliders, and Escape with a fallback skin.
 * They also cover the focus outline, accessible descriptions and actions, and key events sent to
 * the surface widget. SetUp builds a 240 x 160 window of twelve controls and gives them the kinds
 * and states the checks expect. FocusOn reaches a control by keyboard focus moves, the way a user
 * would.
 */
#include "platform/theme/dark_theme.h"
#include "platform/ui/skin_surface.h"
#include "skin/skin_controls.h"
#include "skin_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace wgmouse {
namespace {

using testing::AreaHasColour;
using testing::NormalColour;

// Red goes in the low byte, green 8 bits up and blue 16 bits up, so the result compares directly
// with Composed.pixel; an accent of (0x20, 0x40, 0x80) gives 0x804020.
ColourRef AccentRef() {
    const QColor accent = AccentColour();
    return ColourRef(accent.red()) | ColourRef(accent.green()) << 8 |
           ColourRef(accent.blue()) << 16;
}

// A small window: a title row with a close button, two lines of controls
// whose tops differ by a few pixels, a label, a gauge, a hidden and a
// disabled button, a spin and a slider, and the OK and Cancel commands.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.WriteStatePictures(240, 160);
        // The tops differ on purpose: Radio1 at 24, Radio2 at 20 and Check at 22 still form one
        // line in the focus order.
        folder_.WriteDescription("a=BUTTON_EXIT,210,2,20,12\n"
                                 "b=Check,120,22,30,16\n"
                                 "c=Radio1,10,24,30,16\n"
                                 "d=Radio2,60,20,30,16\n"
                                 "e=Label,170,22,60,16\n"
                                 "f=Battery,10,50,60,10\n"
                                 "g=Hidden,80,50,30,16\n"
                                 "h=Off,120,50,30,16\n"
                                 "i=Spin,10,70,60,20\n"
                                 "j=Slider,80,70,100,20\n"
                                 "k=BUTTON_OK,10,130,50,20\n"
                                 "l=BUTTON_CANCEL,70,130,50,20\n");
        skin_ = folder_.Create(
            [this](TSkin&, TSkinButton& control) { events_.push_back(control.Name); });
        ASSERT_NE(skin_, nullptr);
        skin_->MakeToggle("Check", -1);
        skin_->MakeToggleList({"Radio1", "Radio2"}, 0);
        // Radio1 starts checked, so that Activate on it, like a click, reports nothing.
        skin_->SetChecked("Radio1", true);
        skin_->FormatCaption("Label", "Speed", CaptionStyle{.size = 8, .disabled = true});
        skin_->MakeLevel("Battery", 0, 100, 40, 0, LevelOptions{});
        skin_->FindButton("Hidden")->Visible = false;
        skin_->SetEnabled("Off", false);
        // The spin runs from 0 to 5 and starts at its maximum. The reversed slider runs from 0 to
        // 40 and starts at 10; the key and action tests count from these values.
        skin_->MakeSpin("Spin", 0, 5, 5, true, "");
        skin_->MakeSlider("Slider", 0, 40, 10, SliderOptions{.reversed = true});
        skin_->RedrawAll();
    }

    SkinControls& Controls() { return skin_->Controls(); }
    QString FocusedName() {
        const TSkinButton* focused = Controls().Focused();
        return focused != nullptr ? focused->Name : QString();
    }
    QStringList Names(const std::vector<TSkinButton*>& buttons) {
        QStringList names;
        for (const TSkinButton* button : buttons) {
            names << button->Name;
        }
        return names;
    }
    // Starts from the first control each time and asserts on every step, so an unreachable name
    // fails the test when MoveFocus returns false at the end instead of looping forever.
    void FocusOn(const char* name) {
        Controls().FocusEntered(FocusEntry::First);
        while (FocusedName() != name) {
            ASSERT_TRUE(Controls().MoveFocus(true)) << name << " is not reachable";
        }
    }

    testing::SkinFolder folder_;
    std::unique_ptr<TSkin> skin_;
    QStringList events_;
};

TEST_F(KeyboardTest, focusWalksOperableControlsLineByLineFromTheLeft) {
    // The radio 4 px higher than its neighbours still reads in their line;
    // the label, the gauge, the hidden and the disabled button are skipped.
    const QStringList expected{"BUTTON_EXIT", "Radio1", "Radio2",    "Check",
                               "Spin",        "Slider", "BUTTON_OK", "BUTTON_CANCEL"};
    // The label, the gauge, the hidden and the disabled button are absent, and the order goes by
    // line, then from left to right.
    EXPECT_EQ(Names(Controls().FocusOrder()), expected);
}

TEST_F(KeyboardTest, tabAndShiftTabStopAtTheEndsForTheNextWidget) {
    // Entering from the end focuses the last control. Forward Tab there returns false and keeps
    // the focus, leaving the key to the next widget.
    Controls().FocusEntered(FocusEntry::Last);
    EXPECT_EQ(FocusedName(), "BUTTON_CANCEL");
    EXPECT_FALSE(Controls().MoveFocus(true));
    EXPECT_EQ(FocusedName(), "BUTTON_CANCEL");
    EXPECT_TRUE(Controls().MoveFocus(false));
    EXPECT_EQ(FocusedName(), "BUTTON_OK");

    Controls().FocusEntered(FocusEntry::First);
    EXPECT_EQ(FocusedName(), "BUTTON_EXIT");
    EXPECT_FALSE(Controls().MoveFocus(false));

    // Coming back to the window resumes where the focus was.
    ASSERT_TRUE(Controls().MoveFocus(true));
    Controls().FocusLeft();
    EXPECT_EQ(FocusedName(), QString());
    Controls().FocusEntered(FocusEntry::Resume);
    EXPECT_EQ(FocusedName(), "Radio1");
}

TEST_F(KeyboardTest, spaceAndEnterActAsAClickOnTheFocusedControlOnly) {
    struct Case {
        const char* control;
        SurfaceKey key;
        QStringList events;
        bool checkedAfter;
    };
    // The cases run in order on one skin: Check toggles on and then off, and choosing Radio2 last
    // leaves Radio1 unchecked.
    const Case cases[] = {
        {"BUTTON_OK", SurfaceKey::Activate, {"BUTTON_OK"}, false},
        {"Check", SurfaceKey::Activate, {"Check"}, true},
        {"Check", SurfaceKey::Activate, {"Check"}, false},
        // An already chosen radio button, like a click on it, says nothing.
        {"Radio1", SurfaceKey::Activate, {}, true},
        {"Radio2", SurfaceKey::Activate, {"Radio2"}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.control);
        events_.clear();
        FocusOn(each.control);
        EXPECT_TRUE(Controls().KeyPressed(each.key));
        EXPECT_EQ(events_, each.events);
        // checkedAfter is checked only for toggles; for BUTTON_OK it is unused.
        if (skin_->FindButton(each.control)->Kind == ButtonKind::Toggle) {
            EXPECT_EQ(skin_->IsChecked(each.control), each.checkedAfter);
        }
    }
    EXPECT_FALSE(skin_->IsChecked("Radio1")) << "choosing Radio2 unchecks Radio1";
}

TEST_F(KeyboardTest, arrowsPagesAndEndsMoveSpinsAndSliders) {
    struct Case {
        const char* control;
        SurfaceKey key;
        std::int32_t valueAfter;
        bool event;
    };
    // Values carry over between cases. The spin goes 5, 4, 0, 0, 1, 5; Left at 0 reports nothing,
    // and neither does Up at 5. The slider goes 9, 10, 14, 10, 40, and PageUp at 40 reports
    // nothing.
    const Case cases[] = {
        {"Spin", SurfaceKey::Up, 5, false}, // already at its maximum
        {"Spin", SurfaceKey::Down, 4, true},
        {"Spin", SurfaceKey::Home, 0, true},
        {"Spin", SurfaceKey::Left, 0, false},
        {"Spin", SurfaceKey::PageUp, 1, true},
        {"Spin", SurfaceKey::End, 5, true},
        // Reversed: the maximum is at the left end, so Right counts down.
        {"Slider", SurfaceKey::Right, 9, true},
        {"Slider", SurfaceKey::Left, 10, true},
        {"Slider", SurfaceKey::PageUp, 14, true},
        {"Slider", SurfaceKey::PageDown, 10, true},
        {"Slider", SurfaceKey::End, 40, true},
        {"Slider", SurfaceKey::PageUp, 40, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.control) + " key " + std::to_string(int(each.key)));
        events_.clear();
        FocusOn(each.control);
        EXPECT_TRUE(Controls().KeyPressed(each.key));
        const TSkinButton& button = *skin_->FindButton(each.control);
        EXPECT_EQ(button.Kind == ButtonKind::Spin ? button.SpinValue : button.SliderValue,
                  each.valueAfter);
        EXPECT_EQ(events_.size(), each.event ? 1 : 0);
    }
    EXPECT_EQ(skin_->FindButton("Spin")->Caption, "5") << "the spin shows its number";
    // Keys a control has no use for go on to the window.
    FocusOn("BUTTON_OK");
    // KeyPressed returns false for a key the focused control has no use for, so the window can
    // handle it.
    EXPECT_FALSE(Controls().KeyPressed(SurfaceKey::Up));
    FocusOn("Spin");
    EXPECT_FALSE(Controls().KeyPressed(SurfaceKey::Activate));
}

TEST_F(KeyboardTest, escapePressesCancelOrHandsTheKeyToTheFrame) {
    FocusOn("Check");
    EXPECT_TRUE(Controls().KeyPressed(SurfaceKey::Escape));
    EXPECT_EQ(events_, QStringList{"BUTTON_CANCEL"});

    // The second description goes into the same folder and reuses its state pictures; its one
    // control has no BUTTON_CANCEL.
    folder_.WriteDescription("a=Page button,0,0,20,20\n", "skin_page.ini");
    QStringList pageEvents;
    const std::unique_ptr<TSkin> page =
        folder_.Create([&pageEvents](TSkin&, TSkinButton& control) { pageEvents << control.Name; },
                       "skin_page.ini");
    ASSERT_NE(page, nullptr);
    page->Controls().FocusEntered(FocusEntry::First);
    EXPECT_FALSE(page->Controls().KeyPressed(SurfaceKey::Escape)) << "no Cancel of its own";
    // With KeyFallback set, the page's Escape reaches the main skin's Cancel, and the page's own
    // handler hears nothing.
    page->KeyFallback = skin_.get();
    events_.clear();
    EXPECT_TRUE(page->Controls().KeyPressed(SurfaceKey::Escape));
    EXPECT_EQ(events_, QStringList{"BUTTON_CANCEL"});
    EXPECT_TRUE(pageEvents.isEmpty());

    // With Cancel disabled the close button does it.
    skin_->SetEnabled("BUTTON_CANCEL", false);
    events_.clear();
    EXPECT_TRUE(Controls().KeyPressed(SurfaceKey::Escape));
    EXPECT_EQ(events_, QStringList{"BUTTON_EXIT"});
}

// The mark is a two-pixel outline in the accent colour over the normal picture. It appears only
// after keyboard use: MoveFocus or a key. PointerUsed and FocusLeft remove it, and entering with
// Resume does not draw it.
TEST_F(KeyboardTest, focusMarkShowsOnlyWhileTheKeyboardIsUsed) {
    const Rect ok = skin_->FindButton("BUTTON_OK")->HomeRect;
    const Bitmap24 plain = skin_->Composed;
    const auto marked = [&] { return skin_->Composed.pixel(ok.left, ok.top) == AccentRef(); };

    // The window became active: focus, but no mark for a mouse user.
    Controls().FocusEntered(FocusEntry::Resume);
    EXPECT_TRUE(skin_->Composed == plain);

    FocusOn("BUTTON_OK");
    EXPECT_TRUE(marked());
    EXPECT_TRUE(
        AreaHasColour(skin_->Composed, Rect{ok.left, ok.top, ok.right, ok.top + 2}, AccentRef()));
    EXPECT_TRUE(AreaHasColour(
        skin_->Composed, Rect{ok.left + 2, ok.top + 2, ok.right - 2, ok.bottom - 2}, NormalColour))
        << "the mark is an outline";
    EXPECT_TRUE(skin_->SurfacePicture() == skin_->Composed) << "the mark is on the screen";

    Controls().PointerUsed();
    EXPECT_TRUE(skin_->Composed == plain);
    EXPECT_TRUE(Controls().KeyPressed(SurfaceKey::Activate));
    EXPECT_TRUE(marked()) << "a key brings the mark back";
    ASSERT_TRUE(Controls().MoveFocus(true));
    EXPECT_FALSE(marked()) << "the mark moves on";
    Controls().FocusLeft();
    EXPECT_TRUE(skin_->Composed == plain);
}

TEST_F(KeyboardTest, screenReadersReadRolesNamesStatesAndValues) {
    skin_->SetAccessibleName("BUTTON_EXIT", "Close");
    skin_->SetAccessibleName("Slider", "Pointer speed");
    skin_->SetChecked("Check", true);
    const auto describe = [&](const char* name) {
        for (int index = 0; index < Controls().ControlCount(); ++index) {
            // The loop indexes Buttons with the same index it passes to Describe, so control
            // indices follow the order of skin_->Buttons.
            if (skin_->Buttons[std::size_t(index)]->Name == name) {
                return Controls().Describe(index);
            }
        }
        ADD_FAILURE() << name;
        return ControlDescription{};
    };
    struct Case {
        const char* control;
        ControlRole role;
        QString name;
        bool enabled;
        bool focusable;
    };
    // Unnamed controls take their caption as name: the label reads "Speed" and the spin reads its
    // number "5". SetAccessibleName overrides that for Close and the slider.
    const Case cases[] = {
        {"BUTTON_EXIT", ControlRole::PushButton, "Close", true, true},
        {"Check", ControlRole::CheckBox, "", true, true},
        {"Radio2", ControlRole::RadioButton, "", true, true},
        {"Label", ControlRole::StaticText, "Speed", true, false},
        {"Battery", ControlRole::ProgressBar, "", true, false},
        {"Off", ControlRole::Image, "", true, false},
        {"Spin", ControlRole::SpinButton, "5", true, true},
        {"Slider", ControlRole::Slider, "Pointer speed", true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.control);
        const ControlDescription control = describe(each.control);
        EXPECT_EQ(control.role, each.role);
        EXPECT_EQ(control.name, each.name);
        EXPECT_EQ(control.enabled, each.enabled);
        EXPECT_EQ(control.focusable, each.focusable);
    }
    EXPECT_TRUE(describe("Check").checked);
    const ControlDescription slider = describe("Slider");
    EXPECT_TRUE(slider.hasValue);
    EXPECT_EQ(slider.value, 10);
    EXPECT_EQ(slider.maximum, 40);
    EXPECT_EQ(describe("Battery").value, 40);
    EXPECT_FALSE(describe("BUTTON_OK").hasValue);
}

TEST_F(KeyboardTest, screenReaderActionsEndInTheOwnersEvents) {
    const auto index = [&](const char* name) {
        for (int each = 0; each < Controls().ControlCount(); ++each) {
            if (skin_->Buttons[std::size_t(each)]->Name == name) {
                return each;
            }
        }
        return -1;
    };
    // Presses on the disabled Off and on the Label report nothing. Increase moves the slider from
    // 10 to 11, and the repeated SetValue(2) adds no event.
    Controls().Perform(index("BUTTON_OK"), ControlAction::Press);
    Controls().Perform(index("Check"), ControlAction::Press);
    Controls().Perform(index("Slider"), ControlAction::Increase);
    Controls().SetValue(index("Spin"), 2);
    Controls().SetValue(index("Spin"), 2); // unchanged: no event
    Controls().Perform(index("Off"), ControlAction::Press);
    Controls().Perform(index("Label"), ControlAction::Press);
    EXPECT_EQ(events_, (QStringList{"BUTTON_OK", "Check", "Slider", "Spin"}));
    EXPECT_TRUE(skin_->IsChecked("Check"));
    EXPECT_EQ(skin_->FindButton("Slider")->SliderValue, 11);
    EXPECT_EQ(skin_->FindButton("Spin")->SpinValue, 2);
}

TEST_F(KeyboardTest, theSurfaceHandsKeysAndTabToItsControls) {
    QWidget* surface = skin_->Surface->widget();
    // Tab focus only, so a mouse click on the surface never takes the keyboard focus.
    EXPECT_EQ(surface->focusPolicy(), Qt::TabFocus) << "never by a mouse click";
    Controls().FocusEntered(FocusEntry::First);
    const auto send = [surface](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(surface, &event);
        return event.isAccepted();
    };
    const auto press = [&send](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return send(QEvent::KeyPress, key, modifiers);
    };
    EXPECT_TRUE(press(Qt::Key_Tab));
    EXPECT_EQ(FocusedName(), "Radio1");
    EXPECT_TRUE(press(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(FocusedName(), "BUTTON_EXIT");
    // The press of a button comes with the key's release, so that a key
    // released into what the press opened does not act there.
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_TRUE(events_.isEmpty());
    EXPECT_TRUE(send(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(events_, QStringList{"BUTTON_EXIT"});
    EXPECT_FALSE(send(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier)) << "only once";
    // Ctrl+Space is left unaccepted for the window's shortcuts.
    EXPECT_FALSE(press(Qt::Key_Space, Qt::ControlModifier)) << "shortcuts are the window's";
    EXPECT_EQ(events_.size(), 1);

    // Turning keyboard reach off sets the surface's focus policy to NoFocus.
    skin_->SetKeyboardReachable(false);
    EXPECT_EQ(surface->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace wgmouse
