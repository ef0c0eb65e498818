#pragma once

#include "profiles/profile_record.h"

#include <QString>

namespace wgmouse::ctl {

// A profile as readable text: name, checksum, polling rate, DPI levels, light,
// the twelve buttons as the button page names them, and the desktop mouse
// settings. One item a line.
QString DescribeProfile(const ProfileRecord& profile);

// The key or mouse button of a macro step: "L-CTRL", "mouse left", "code 0x7f".
QString StepKeyName(KeyCode code);

// A macro's steps, e.g. "L-CTRL down, C down, C up, L-CTRL up".
QString DescribeSteps(const FunctionTemplate& function);

} // namespace wgmouse::ctl
