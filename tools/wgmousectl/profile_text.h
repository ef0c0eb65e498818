#pragma once

#include "profiles/profile_record.h"

#include <QString>

namespace wgmouse::ctl {

// A profile as readable text: name, checksum, polling rate, DPI levels, light,
// the twelve buttons as the button page names them, and the desktop mouse
// settings. One item a line.
QString DescribeProfile(const ProfileRecord& profile);

// A macro's steps, e.g. "L-CTRL down, C down, C up, L-CTRL up".
QString DescribeSteps(const FunctionTemplate& function);

} // namespace wgmouse::ctl
