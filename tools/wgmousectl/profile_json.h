#pragma once

// A profile and a macro's steps as JSON: the same items as profile_text.h,
// as numbers and flags a script reads without parsing text.

#include "profiles/profile_record.h"

#include <QJsonArray>
#include <QJsonObject>

namespace wgmouse::ctl {

QJsonObject ProfileJson(const ProfileRecord& profile);

// One object per step: {"key": "L-CTRL", "code": 224, "action": "down"}.
QJsonArray StepsJson(const FunctionTemplate& function);

} // namespace wgmouse::ctl
