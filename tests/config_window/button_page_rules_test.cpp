/*
 * Unit tests for the button-page rules, with no window involved. They cover the rule that keeps at
 * least one Click on a button, how a function template is copied into an action record, which
 * record the macro windows start editing from, and which menu items show for each button. Several
 * tests read an ActionRecord as raw bytes, so they also fix where the function part begins (byte
 * 37).
 */
#include "config_window/button_page_rules.h"
#include "macros/function_templates.h"
#include "profiles/profile_table.h"
#include "window_parts/window_menus.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Builds a profile whose every button holds the MouseBtnRight function, then puts MouseBtnLeft
// (the Click function) on the listed zero-based buttons, so each case controls exactly where Click
// sits.
ProfileRecord ProfileWithClickOn(std::initializer_list<int> buttons) {
    ProfileRecord profile;
    for (ActionRecord& slot : profile.buttons) {
        slot.functionPart = *FindFunctionTemplate("MouseBtnRight");
    }
    for (int button : buttons) {
        profile.buttons[static_cast<std::size_t>(button)].functionPart =
            *FindFunctionTemplate("MouseBtnLeft");
    }
    return profile;
}

struct ClickRuleCase {
    std::initializer_list<int> clickButtons;
    int button;
    bool expected;
};

// OtherButtonHasClick asks whether some button other than the given one holds Click. With Click on
// {0, 5}, button 0 is allowed (button 5 still clicks). With Click on {11}, button 11 is refused.
TEST(ClickRule, onlyAnotherButtonWithTheLeftClickCounts) {
    const ClickRuleCase cases[] = {
        {{0}, 0, false},                   // the only Click cannot go
        {{0}, 1, true},                    // any other button may change
        {{0, 5}, 0, true},                 // with a second Click the first may go
        {{0, 5}, 5, true}, {{}, 3, false}, // no Click at all: nothing may change
        {{11}, 11, false}, {{11}, 0, true},
    };
    for (const ClickRuleCase& ruleCase : cases) {
        EXPECT_EQ(OtherButtonHasClick(ProfileWithClickOn(ruleCase.clickButtons), ruleCase.button),
                  ruleCase.expected)
            << "button " << ruleCase.button;
    }
}

// These two checks show that the factory profile 0 has exactly one Click, on button 0. The first
// means no other button clicks, and the second means some button other than 1 does.
TEST(ClickRule, factoryProfileKeepsItsFirstButton) {
    ProfileTable profiles;
    profiles.ResetToFactory(AllProfiles);
    EXPECT_FALSE(OtherButtonHasClick(profiles.Profile(0), 0));
    EXPECT_TRUE(OtherButtonHasClick(profiles.Profile(0), 1));
}

// Gives every byte its own value, 0xA0 plus its offset (byte 0 is 0xA0, byte 36 is 0xC4), so a
// byte copied from the wrong offset or cleared shows up as a wrong value. Past offset 95 the cast
// wraps to 0.
ActionRecord RecordWithDistinctBytes() {
    ActionRecord record;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t index = 0; index < sizeof(record); ++index) {
        bytes[index] = static_cast<std::uint8_t>(0xA0 + index);
    }
    return record;
}

// Compares the bytes at offsets first to last, both inclusive, and names each differing offset in
// the failure message.
void ExpectBytes(const ActionRecord& record, const ActionRecord& source, std::size_t first,
                 std::size_t last) {
    const auto* actual = reinterpret_cast<const std::uint8_t*>(&record);
    const auto* expected = reinterpret_cast<const std::uint8_t*>(&source);
    for (std::size_t index = first; index <= last; ++index) {
        EXPECT_EQ(actual[index], expected[index]) << "byte " << index;
    }
}

// For every template, CopyFunctionPart must leave the 37-byte head (offsets 0 to 36) exactly as it
// was and make the function part equal the template.
TEST(FunctionAssignment, templateFillsBytes37To87AndKeepsTheRest) {
    for (const FunctionTemplateRow& row : FunctionTemplates()) {
        const ActionRecord before = RecordWithDistinctBytes();
        ActionRecord slot = before;
        CopyFunctionPart(slot, row.functionTemplate);
        ExpectBytes(slot, before, 0, 36);
        EXPECT_EQ(slot.functionPart, row.functionTemplate) << row.itemName;
    }
}

TEST(FunctionAssignment, copyTemplateReachesTheRecordBytes) {
    ActionRecord slot;
    CopyFunctionPart(slot, *FindFunctionTemplate("Copy"));
    // Reading raw bytes pins the values to fixed offsets in the record, not just to field names.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&slot);
    // Editor kind, "Copy", no single code, four steps: Ctrl down, C down, C up, Ctrl up.
    EXPECT_EQ(bytes[37], 5);
    EXPECT_EQ(bytes[38], 36);
    EXPECT_EQ(bytes[39], 0);
    EXPECT_EQ(bytes[41], 4);
    EXPECT_EQ(bytes[42], 4 ^ 0x5A);
    EXPECT_EQ(bytes[43], 0b0011);
    EXPECT_EQ(bytes[48], 0x7F);
    EXPECT_EQ(bytes[49], 0x03);
    EXPECT_EQ(bytes[50], 0x03);
    EXPECT_EQ(bytes[51], 0x7F);
}

TEST(MacroWindowItems, eachOpensItsOwnWindow) {
    struct Expected {
        const char* item;
        const char* skin;
        DialogMode mode;
    };
    const Expected expected[] = {
        {"HotKey", "skin_combo.ini", DialogMode::Combo},
        {"KeyboardRepeat", "skin_fire_click.ini", DialogMode::FireClick},
        {"MacroManagement", "skin_macro_manager.ini", DialogMode::MacroManager},
        {"MacroSelect", "skin_select_macro.ini", DialogMode::SelectMacro},
    };
    for (const Expected& item : expected) {
        const MacroWindowItem* found = FindMacroWindowItem(item.item);
        // ASSERT ends the whole test on the first missing item, so found is never dereferenced
        // when it is null.
        ASSERT_NE(found, nullptr) << item.item;
        EXPECT_EQ(found->skinFileName, item.skin);
        EXPECT_EQ(found->mode, item.mode);
    }
    // Plain functions are not macro-window items and give no entry.
    EXPECT_EQ(FindMacroWindowItem("Copy"), nullptr);
    EXPECT_EQ(FindMacroWindowItem("MouseBtnLeft"), nullptr);
}

// When the slot already holds the same function, the working copy is the slot byte for byte, its
// own steps included, rather than a fresh template.
TEST(MacroWindowItems, comboStartsFromTheSlotsOwnCombination) {
    ActionRecord slot = RecordWithDistinctBytes();
    slot.functionPart = *FindFunctionTemplate("HotKey");
    slot.functionPart.stepCount = 2;
    slot.functionPart.stepCodes[0] = 0x04;
    const ActionRecord copy =
        MacroWindowWorkingCopy(slot, DialogMode::Combo, *FindFunctionTemplate("HotKey"));
    EXPECT_EQ(std::memcmp(&copy, &slot, sizeof(slot)), 0);
}

// When the slot holds another function, the working copy keeps the slot's head bytes but takes the
// whole function part from the template.
TEST(MacroWindowItems, anotherFunctionStartsFromTheTemplateWithTheOldHead) {
    const ActionRecord slot = RecordWithDistinctBytes();
    const ActionRecord copy =
        MacroWindowWorkingCopy(slot, DialogMode::Combo, *FindFunctionTemplate("HotKey"));
    ExpectBytes(copy, slot, 0, 36);
    EXPECT_EQ(copy.functionPart, *FindFunctionTemplate("HotKey"));
}

// In FireClick mode the head starts as that of a default-constructed record, while the slot's
// function part, including its singleCode, is kept.
TEST(MacroWindowItems, singleKeyStartsWithAnEmptyHead) {
    ActionRecord slot = RecordWithDistinctBytes();
    slot.functionPart = *FindFunctionTemplate("KeyboardRepeat");
    slot.functionPart.singleCode = 0x10;
    const ActionRecord copy = MacroWindowWorkingCopy(slot, DialogMode::FireClick,
                                                     *FindFunctionTemplate("KeyboardRepeat"));
    ExpectBytes(copy, ActionRecord{}, 0, 36);
    EXPECT_EQ(copy.functionPart, slot.functionPart);
}

// Button indices here are zero-based: DpiInc shows only for index 4, DpiDec only for 3 and FireKey
// only for 9. The other items keep the same visibility for every button.
TEST(ButtonFunctionMenu, dpiAndFireItemsShowOnlyForTheirButtons) {
    WindowMenus menus;
    TntPopupMenu& menu = menus.buttonConfig;
    auto visible = [&menu](const char* name) {
        return menu.Find(QString::fromLatin1(name))->Visible();
    };
    for (int button = 0; button < ButtonCount; ++button) {
        ShowButtonOnlyItems(menu, button);
        EXPECT_EQ(visible("DpiInc"), button == 4) << button;
        EXPECT_EQ(visible("DpiDec"), button == 3) << button;
        EXPECT_EQ(visible("FireKey"), button == 9) << button;
        EXPECT_TRUE(visible("KeyDisable"));
        EXPECT_TRUE(visible("Copy"));
        EXPECT_FALSE(visible("KeyboardRepeat"));
        EXPECT_FALSE(visible("Macro"));
    }
}

// MenuButton reads the menu tag as a button index and gives nullopt for tags outside the button
// range, here 12 and -1.
TEST(ButtonFunctionMenu, tagNamesTheButtonOnlyWithinRange) {
    TntPopupMenu menu;
    menu.SetTag(7);
    EXPECT_EQ(MenuButton(menu), 7);
    menu.SetTag(12);
    EXPECT_EQ(MenuButton(menu), std::nullopt);
    menu.SetTag(-1);
    EXPECT_EQ(MenuButton(menu), std::nullopt);
}

} // namespace
} // namespace wgmouse
