#pragma once

#include "notices/notice.h"
#include "platform/notifications/desktop_notification.h"
#include "window_parts/language_table.h"

namespace wgmouse {

// How long the on-screen display of a DPI change stays: long enough to read
// while the hand is still on the mouse.
inline constexpr int DpiDisplayMilliseconds = 2000;

// The notification that says `notice` in the language of `language`, with
// the battery pictures of `skinsFolder`. The battery's notices share one
// place on the screen: "fully charged" replaces a warning still shown.
DesktopNotification NotificationOf(const Notice& notice, const LanguageTable& language,
                                   const QString& skinsFolder);

} // namespace wgmouse
