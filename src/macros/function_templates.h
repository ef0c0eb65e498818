#pragma once

// The fixed functions of the button-function menu: one 51-byte function part per
// menu item, applied to a button by copying it over the button's bytes 37..87.

#include "macros/action_record.h"

#include <array>
#include <string_view>

namespace wgmouse {

struct FunctionTemplateRow {
    std::string_view itemName;       // the menu item carrying this function
    std::string_view sharedItemName; // a second item with the same function, or empty
    FunctionTemplate functionTemplate;
};

inline constexpr std::size_t FunctionTemplateCount = 46;

const std::array<FunctionTemplateRow, FunctionTemplateCount>& FunctionTemplates();

// The template of the menu item with that name, or nullptr for an unknown name.
const FunctionTemplate* FindFunctionTemplate(std::string_view itemName);

} // namespace wgmouse
