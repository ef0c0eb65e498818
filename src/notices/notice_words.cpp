/*
 * Puts a Notice into the words of the current language table and fills the DesktopNotification
 * fields the notifier uses: a slot shared within a kind, summary, body, urgency, picture, gauge
 * and timing.
 */
#include "notices/notice_words.h"

#include "profiles/profile_record.h"
#include "skin/load_skin_image.h"

namespace wgmouse {
namespace {

QString BatteryPicture(const Notice& notice, const QString& skinsFolder) {
    // A notice without a picture name gives an empty path, so no image is shown.
    return notice.batteryPicture.isEmpty() ? QString()
                                           : SkinFilePath(skinsFolder, notice.batteryPicture);
}

} // namespace

DesktopNotification NotificationOf(const Notice& notice, const LanguageTable& language,
                                   const QString& skinsFolder) {
    DesktopNotification notification;
    switch (notice.kind) {
    case NoticeKind::BatteryLow: {
        const bool critical = notice.urgency == NoticeUrgency::Critical;
        notification.slot = QStringLiteral("battery");
        notification.summary = language.Text(TextId::BatteryLowTitle);
        // The percent fills the first placeholder of either body text.
        notification.body =
            language.Text(critical ? TextId::BatteryCriticalBody : TextId::BatteryLowBody)
                .arg(notice.batteryPercent);
        notification.urgency =
            critical ? NotificationUrgency::Critical : NotificationUrgency::Normal;
        notification.imagePath = BatteryPicture(notice, skinsFolder);
        notification.gauge = notice.batteryPercent;
        break;
    }
    case NoticeKind::FullyCharged:
        notification.slot = QStringLiteral("battery");
        notification.summary = language.Text(TextId::FullyChargedTitle);
        notification.body = language.Text(TextId::FullyChargedBody);
        notification.imagePath = BatteryPicture(notice, skinsFolder);
        break;
    case NoticeKind::DpiChanged:
        notification.slot = QStringLiteral("dpi");
        // Levels and profiles are kept counted from 0 and shown counted from 1, so level 2 reads
        // as 3.
        notification.summary = language.Text(TextId::DpiChangedTitle).arg(notice.dpiLevel + 1);
        notification.body = language.Text(TextId::DpiChangedBody).arg(notice.dpi);
        notification.urgency = NotificationUrgency::Low;
        // The gauge is the DPI as a whole percent of the last DpiValues entry: 3200 of 6400 gives
        // 50, and integer division drops any fraction.
        notification.gauge = notice.dpi * 100 / DpiValues.back();
        notification.onScreenDisplay = true;
        notification.expireMilliseconds = DpiDisplayMilliseconds;
        break;
    case NoticeKind::ProfileSwitched:
        notification.slot = QStringLiteral("profile");
        notification.summary = language.Text(TextId::ProfileSwitchedTitle);
        // The chained arg calls fill the lowest placeholders in turn: the profile number first,
        // then the rule name.
        notification.body =
            language.Text(TextId::ProfileSwitchedBody).arg(notice.profile + 1).arg(notice.ruleName);
        notification.urgency = NotificationUrgency::Low;
        break;
    // Carries no details; the notice says only that a write failed.
    case NoticeKind::WriteFailed:
        notification.slot = QStringLiteral("write");
        notification.summary = language.Text(TextId::WriteFailedTitle);
        notification.body = language.Text(TextId::WriteFailedBody);
        break;
    }
    return notification;
}

} // namespace wgmouse
