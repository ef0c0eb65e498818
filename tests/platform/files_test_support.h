#pragma once

// Helpers for tests that read and write real files in a temporary folder.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wgmouse::testing {

// A fresh folder, removed with everything in it at the end of the test. Folder()
// ends with '/'.
class TemporaryFolder {
public:
    QString Folder() const { return folder_.path() + u'/'; }
    QString Path(const QString& relative) const { return Folder() + relative; }

    void WriteFile(const QString& relative, const QByteArray& bytes) const {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(bytes);
        }
    }
    std::optional<QByteArray> ReadFile(const QString& relative) const {
        QFile file(Path(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll();
    }
    bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }
    // Every entry of the folder (or of a sub-folder), hidden ones included.
    QStringList Entries(const QString& relative = QString()) const {
        return QDir(Path(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

private:
    QTemporaryDir folder_;
};

// While it lives, this process cannot make any file longer than `bytes`: a write
// past that fails (EFBIG) as it would on a full disk. Works for root too, which
// read-only folders do not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The user permission checks are tried as: root passes every one of them.
inline constexpr uid_t UnprivilegedUser = 65534; // nobody
inline constexpr gid_t UnprivilegedGroup = 65534;

// Hands `folder` and everything in it to the unprivileged user; nothing to do
// when the test does not run as root.
inline void HandToUnprivilegedUser(const QString& folder) {
    if (geteuid() != 0) {
        return;
    }
    static_cast<void>(
        ::chown(QFile::encodeName(folder).constData(), UnprivilegedUser, UnprivilegedGroup));
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        static_cast<void>(::lchown(QFile::encodeName(entries.next()).constData(), UnprivilegedUser,
                                   UnprivilegedGroup));
    }
}

// Runs `body` as an unprivileged user owning `folder`: as root in a child
// process that becomes that user, as anyone else directly. True when `body`
// returned true.
inline bool RunAsUnprivilegedUser(const QString& folder, const std::function<bool()>& body) {
    if (geteuid() != 0) {
        return body();
    }
    HandToUnprivilegedUser(folder);
    const pid_t child = fork();
    if (child == 0) {
        const bool becameUser = setgroups(0, nullptr) == 0 && setgid(UnprivilegedGroup) == 0 &&
                                setuid(UnprivilegedUser) == 0;
        _exit(becameUser && body() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The access rights of the entry at `path` itself (a link's own when it is
// one), or -1 when there is none.
inline int ModeOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return -1;
    }
    return static_cast<int>(status.st_mode & 07777);
}

// While it lives, new files and folders get the rights a common desktop's
// umask leaves (group and others may read), so a test sees what the code
// itself asks for.
class CommonUmask {
public:
    CommonUmask() : previous_(::umask(022)) {}
    ~CommonUmask() { ::umask(previous_); }
    CommonUmask(const CommonUmask&) = delete;
    CommonUmask& operator=(const CommonUmask&) = delete;

private:
    mode_t previous_;
};

// A symbolic link at `path` to a file that does not exist, as a link into a
// volume that is not mounted yet looks.
inline bool MakeDanglingLink(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString target = path + QStringLiteral(".on-a-volume-not-mounted/file");
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

} // namespace wgmouse::testing

namespace wgmouse::testing {

// Names a table row's test after its `description`, so a failing row reads as
// the sentence it stands for ("one byte too long" → OneByteTooLong).
struct DescriptionName {
    template <typename ParamInfo> std::string operator()(const ParamInfo& info) const {
        std::string name;
        bool capital = true;
        for (const char* c = info.param.description; *c != '\0'; ++c) {
            const std::uint8_t character = static_cast<std::uint8_t>(*c);
            if (std::isalnum(character) != 0) {
                name += capital ? static_cast<char>(std::toupper(character)) : *c;
                capital = false;
            } else {
                capital = true;
            }
        }
        return name + "_" + std::to_string(info.index);
    }
};

} // namespace wgmouse::testing
