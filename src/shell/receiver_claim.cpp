/*
 * Takes the per-user lock file that makes a process the receiver's one writer, turning each failed
 * outcome into a reason for the caller.
 */
#include "shell/receiver_claim.h"

#include "platform/process/runtime_folder.h"

namespace wgmouse {

QString ReceiverClaim::LockPath() {
    const std::optional<QString> folder = UserRuntimeFolder();
    // The empty path is how Take learns there is no runtime folder.
    return folder ? *folder + QStringLiteral("/wgmouse-receiver.lock") : QString();
}

std::optional<ExclusiveFileLock> ReceiverClaim::Take(std::chrono::milliseconds wait, QString& why) {
    const QString path = LockPath();
    if (path.isEmpty()) {
        why = QStringLiteral("there is no private runtime folder (set XDG_RUNTIME_DIR)");
        return std::nullopt;
    }
    LockAttempt attempt = ExclusiveFileLock::Acquire(path, wait);
    switch (attempt.result) {
    case LockResult::Acquired:
        // The claim lasts as long as the caller keeps the returned lock.
        return std::move(attempt.lock);
    case LockResult::HeldElsewhere:
        why = QStringLiteral("another process of yours (wgmousectl) is writing to the mouse");
        break;
    case LockResult::Unavailable:
        // Unlike HeldElsewhere, the file itself could not be used, so waiting longer would not
        // help.
        why = QStringLiteral("%1 cannot be locked").arg(path);
        break;
    }
    return std::nullopt;
}

} // namespace wgmouse
