/*
 * WriteFileAtomically writes through a temporary file beside the target and a rename, so the
 * target holds either its old or its new bytes and a failure leaves no temporary file behind. An
 * existing file keeps its rights. New files get 0600, or 0644 with NewFileAccess::Shared. Bytes
 * equal to the file's content are not written again. A read-only file, a dangling link, a folder
 * in the way and a missing folder are refused, while a link to an existing file is written
 * through. RemoveLeftoverTemporaryFiles clears temporary files left by processes that have ended.
 */
#include "platform/files/atomic_file.h"
#include "platform/files_test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wgmouse {
namespace {

using testing::FileSizeLimit;
using testing::TemporaryFolder;

TEST(AtomicWrite, createsANewFileWithExactlyTheBytes) {
    TemporaryFolder folder;
    // The explicit length 10 (three raw bytes plus the seven of "profile") keeps the leading zero
    // byte; without it QByteArray would stop at that '\0'.
    const QByteArray bytes("\x00\x01\xFFprofile", 10);
    ASSERT_TRUE(WriteFileAtomically(folder.Path("new.pro"), bytes));
    EXPECT_EQ(folder.ReadFile("new.pro"), bytes);
    // Only the target is listed, so no temporary file is left after a success.
    EXPECT_EQ(folder.Entries(), QStringList{"new.pro"});
}

TEST(AtomicWrite, replacesAnOldFileAndKeepsItsAccessRights) {
    TemporaryFolder folder;
    folder.WriteFile("config.ini", "old content that is longer than the new one");
    // The file is given 0640 first, so a replacement that took default rights would show up in the
    // check below.
    ASSERT_EQ(chmod(QFile::encodeName(folder.Path("config.ini")).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(folder.Path("config.ini"), "new"));
    EXPECT_EQ(folder.ReadFile("config.ini"), QByteArray("new"));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(folder.Path("config.ini")).constData(), &status), 0);
    // Masking with 07777 keeps only the permission, set-id and sticky bits, dropping the file-type
    // bits from st_mode.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// The file's inode: a replacement by rename gives it a new one.
ino_t InodeOf(const QString& path) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    struct stat status {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_ino;
}

// The same bytes leave the inode unchanged, so the file was not replaced. "Profile" differs from
// "profile" in one byte at the same length, and "Profile2" is longer; each gets a new inode.
TEST(AtomicWrite, aFileHoldingTheSameBytesIsNotWrittenAgain) {
    TemporaryFolder folder;
    const QString path = folder.Path("Default1.pro");
    ASSERT_TRUE(WriteFileAtomically(path, "profile"));
    const ino_t first = InodeOf(path);
    ASSERT_TRUE(WriteFileAtomically(path, "profile"));
    EXPECT_EQ(InodeOf(path), first);

    // Bytes of the same length that differ, and a longer content, are written.
    ASSERT_TRUE(WriteFileAtomically(path, "Profile"));
    EXPECT_EQ(folder.ReadFile("Default1.pro"), QByteArray("Profile"));
    const ino_t second = InodeOf(path);
    EXPECT_NE(second, first);
    ASSERT_TRUE(WriteFileAtomically(path, "Profile2"));
    EXPECT_NE(InodeOf(path), second);
    EXPECT_EQ(folder.ReadFile("Default1.pro"), QByteArray("Profile2"));
}

TEST(AtomicWrite, aWriteThatFailsPartWayLeavesTheOldFileAndNoTemporaryFile) {
    TemporaryFolder folder;
    const QByteArray old(100, 'o');
    folder.WriteFile("Default1.pro", old);
    {
        // The disk "fills up" 50 bytes into the new content.
        FileSizeLimit limit(50);
        // The 100 old bytes must survive a 2196-byte write that fails after 50 bytes, and the
        // partly written temporary file must be gone.
        EXPECT_FALSE(WriteFileAtomically(folder.Path("Default1.pro"), QByteArray(2196, 'n')));
    }
    EXPECT_EQ(folder.ReadFile("Default1.pro"), old);
    EXPECT_EQ(folder.Entries(), QStringList{"Default1.pro"});
}

TEST(AtomicWrite, aFileTheUserMadeReadOnlyIsLeftUnchanged) {
    TemporaryFolder folder;
    folder.WriteFile("Default1.pro", "mine");
    ASSERT_EQ(chmod(QFile::encodeName(folder.Path("Default1.pro")).constData(), 0444), 0);
    // The folder is the user's own, so a rename would go through.
    EXPECT_TRUE(testing::RunAsUnprivilegedUser(folder.Folder(), [&folder] {
        return !WriteFileAtomically(folder.Path("Default1.pro"), "new") &&
               folder.ReadFile("Default1.pro") == QByteArray("mine") &&
               folder.Entries() == QStringList{"Default1.pro"} &&
               WriteFileAtomically(folder.Path("other.ini"), "new");
    }));
}

// Under CommonUmask, a new file is 0600 by default and 0644 when shared. A later write to an
// existing file keeps the 0664 its user set, although no Shared is passed.
TEST(AtomicWrite, newFilesAreTheOwnersAloneUnlessShared) {
    TemporaryFolder folder;
    testing::CommonUmask umask;
    ASSERT_TRUE(WriteFileAtomically(folder.Path("macro.kiv"), "keys typed"));
    ASSERT_TRUE(WriteFileAtomically(folder.Path("skin.bmp"), "picture", NewFileAccess::Shared));
    EXPECT_EQ(testing::ModeOf(folder.Path("macro.kiv")), 0600);
    EXPECT_EQ(testing::ModeOf(folder.Path("skin.bmp")), 0644);
    // A file that exists keeps the rights its user gave it, either way.
    ASSERT_EQ(chmod(QFile::encodeName(folder.Path("skin.bmp")).constData(), 0664), 0);
    ASSERT_TRUE(WriteFileAtomically(folder.Path("skin.bmp"), "new picture"));
    EXPECT_EQ(testing::ModeOf(folder.Path("skin.bmp")), 0664);
}

// Writing through a link whose target is missing fails, and neither the link nor its target path
// is created or changed.
TEST(AtomicWrite, aLinkWhoseTargetIsMissingIsLeftAsItIs) {
    TemporaryFolder folder;
    ASSERT_TRUE(testing::MakeDanglingLink(folder.Path("Default1.pro")));
    const QString target = QFileInfo(folder.Path("Default1.pro")).symLinkTarget();
    EXPECT_FALSE(WriteFileAtomically(folder.Path("Default1.pro"), "factory"));
    EXPECT_TRUE(QFileInfo(folder.Path("Default1.pro")).isSymLink());
    EXPECT_EQ(QFileInfo(folder.Path("Default1.pro")).symLinkTarget(), target);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(folder.Entries(), QStringList{"Default1.pro"});
}

TEST(AtomicWrite, temporaryFilesOfWritersThatEndedAreRemoved) {
    TemporaryFolder folder;
    // A process id no process has: beyond the kernel's largest.
    folder.WriteFile("config.ini.tmp-999999999-0", "half");
    // This file carries the running test's own process id, so it counts as still in progress and
    // is kept.
    folder.WriteFile(QStringLiteral("Default2.pro.tmp-%1-3").arg(getpid()), "in progress");
    // "notes.tmp-1" lacks the name.tmp-pid-number form, so it is not treated as a temporary file.
    folder.WriteFile("notes.tmp-1", "not ours");
    folder.WriteFile("config.ini", "kept");
    // Only the file of the ended process is removed, and the count returned is 1.
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.Folder()), 1);
    EXPECT_EQ(folder.Entries(), (QStringList{QStringLiteral("Default2.pro.tmp-%1-3").arg(getpid()),
                                             "config.ini", "notes.tmp-1"}));
}

TEST(AtomicWrite, aMissingFolderIsAFailureNotACrash) {
    TemporaryFolder folder;
    EXPECT_FALSE(WriteFileAtomically(folder.Path("missing/file.ini"), "x"));
    // An empty path also fails rather than writing anywhere.
    EXPECT_FALSE(WriteFileAtomically(QString(), "x"));
}

TEST(AtomicWrite, aFolderInTheWayIsNotReplaced) {
    TemporaryFolder folder;
    QDir().mkpath(folder.Path("config"));
    // A folder at the target path is neither replaced by a file nor removed.
    EXPECT_FALSE(WriteFileAtomically(folder.Path("config"), "x"));
    EXPECT_TRUE(QFileInfo(folder.Path("config")).isDir());
}

TEST(AtomicWrite, writesThroughASymbolicLinkAndKeepsTheLink) {
    TemporaryFolder folder;
    folder.WriteFile("real.ini", "old");
    ASSERT_EQ(symlink(QFile::encodeName(folder.Path("real.ini")).constData(),
                      QFile::encodeName(folder.Path("link.ini")).constData()),
              0);
    // The link stays a link, and the new bytes land in the file it points to.
    ASSERT_TRUE(WriteFileAtomically(folder.Path("link.ini"), "new"));
    EXPECT_TRUE(QFileInfo(folder.Path("link.ini")).isSymLink());
    EXPECT_EQ(folder.ReadFile("real.ini"), QByteArray("new"));
}

TEST(AtomicWrite, takesPathsAsUtf8) {
    TemporaryFolder folder;
    const QString name = QStringLiteral("Profil für Spiele 游戏.pro");
    ASSERT_TRUE(WriteFileAtomically(folder.Path(name), "bytes"));
    // The name on disk is the UTF-8 encoding, whatever the locale says.
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(QFile::encodeName(folder.Path(name)))));
    EXPECT_EQ(folder.Entries(), QStringList{name});
}

} // namespace
} // namespace wgmouse
