#include "platform/files/atomic_file.h"

#include "platform/files/file_read.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace wgmouse {
namespace {

// Follows a symbolic link so that the file it names is replaced, not the link.
// Nothing for a link that leads nowhere: replacing it by a file would cut the
// user's link to a volume that is only not there yet.
std::optional<QByteArray> ResolveTarget(const QByteArray& path) {
    struct stat status {};
    if (lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    if (realpath(path.constData(), resolved) == nullptr) {
        return std::nullopt;
    }
    return QByteArray(resolved);
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArrayLiteral(".");
    }
    if (slash == 0) {
        return QByteArrayLiteral("/");
    }
    return path.left(slash);
}

// What a temporary file's name carries after the target's name: the process
// id and a counter.
constexpr char TemporaryMarker[] = ".tmp-";

// Creates a fresh file beside the target. The name carries the process id and
// a counter so two writers never share a temporary file.
int CreateTemporaryFile(const QByteArray& target, mode_t mode, QByteArray& temporaryPath) {
    static std::atomic<std::uint32_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = target + TemporaryMarker + QByteArray::number(getpid()) + '-' +
                        QByteArray::number(counter.fetch_add(1));
        const int descriptor =
            open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

bool WriteAll(int descriptor, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype remaining = bytes.size();
    while (remaining > 0) {
        const ssize_t written = write(descriptor, data, static_cast<std::size_t>(remaining));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        remaining -= written;
    }
    return true;
}

// The rename itself lives in the folder; syncing the folder makes it durable.
void SyncFolder(const QByteArray& folder) {
    const int descriptor = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// The process id in a temporary file's name ("Default1.pro.tmp-812-0"), or 0
// when the name is not one of ours.
pid_t WriterOfTemporaryFile(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("\\.tmp-([0-9]{1,9})-[0-9]+$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? static_cast<pid_t>(match.captured(1).toLong()) : 0;
}

bool ProcessIsGone(pid_t process) {
    return kill(process, 0) != 0 && errno == ESRCH;
}

} // namespace

int RemoveLeftoverTemporaryFiles(const QString& folder) {
    int removed = 0;
    QDir directory(folder);
    for (const QString& name : directory.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const pid_t writer = WriterOfTemporaryFile(name);
        // A writer still running may be about to rename its file into place.
        if (writer > 0 && ProcessIsGone(writer) && directory.remove(name)) {
            ++removed;
        }
    }
    return removed;
}

bool WriteFileAtomically(const QString& path, QByteArrayView bytes, NewFileAccess access) {
    if (path.isEmpty()) {
        return false;
    }
    const std::optional<QByteArray> resolved = ResolveTarget(QFile::encodeName(path));
    if (!resolved) {
        return false;
    }
    const QByteArray& target = *resolved;
    struct stat existing {};
    const bool replacing = stat(target.constData(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        return false;
    }
    // The rename needs only the folder's rights; a file the user made
    // read-only must stay as it is all the same.
    if (replacing && faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    // The new content is in place already: writing and flushing it again
    // would only cost the caller the disk's time.
    if (replacing && existing.st_size == bytes.size()) {
        const std::optional<QByteArray> stored =
            ReadFileOfExactSize(QFile::decodeName(target), bytes.size());
        if (stored && QByteArrayView(*stored) == bytes) {
            return true;
        }
    }

    // Created without rights for others, so that nobody opens the file in
    // the moment before it gets the old file's rights.
    const mode_t creationMode = access == NewFileAccess::OwnerOnly ? 0600 : 0666;
    QByteArray temporaryPath;
    const int descriptor =
        CreateTemporaryFile(target, replacing ? 0600 : creationMode, temporaryPath);
    if (descriptor < 0) {
        return false;
    }
    bool written = true;
    if (replacing) {
        written = fchmod(descriptor, existing.st_mode & 07777) == 0;
    }
    written = written && WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || rename(temporaryPath.constData(), target.constData()) != 0) {
        unlink(temporaryPath.constData());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

} // namespace wgmouse
