#pragma once

#include <QString>
#include <optional>

namespace wgmouse {

// The urgency levels of the desktop's notification service.
enum class NotificationUrgency { Low = 0, Normal = 1, Critical = 2 };

// One notification for the desktop to show, never modal.
struct DesktopNotification {
    // Notifications of one slot replace each other in place, so a series of
    // reports leaves one notification on the screen instead of a pile.
    QString slot;
    QString summary;
    QString body;
    NotificationUrgency urgency = NotificationUrgency::Normal;
    // A picture file shown in the notification; empty for none.
    QString imagePath;
    // A gauge of 0..100 the server may draw.
    std::optional<int> gauge;
    // Shown as an on-screen display: brief, replaced at once by the next one
    // of the slot, even by servers that stack everything else.
    bool onScreenDisplay = false;
    // How long it stays, in milliseconds; -1 for the server's own choice.
    int expireMilliseconds = -1;
};

// Where the program's notifications go. A notifier never blocks and never
// fails its caller: without a desktop service the notification is dropped.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    virtual void Show(const DesktopNotification& notification) = 0;
};

} // namespace wgmouse
