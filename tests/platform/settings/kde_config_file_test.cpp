/*
 * Tests KdeConfigFile, which reads and rewrites single entries of a KDE-style INI file while
 * keeping every other byte as it was. Fixture tests work on a kdeglobals file in a fresh temporary
 * folder, seeded with Store and checked byte for byte with Stored. A group path is written as
 * consecutive bracketed names, and a [$i] marker locks an entry, a group or the whole file. System
 * files passed as the second constructor argument supply locks and missing values but are never
 * written. Other tests cover duplicate keys, unreadable paths, symbolic links with their lock
 * files, and the permissions of a new file.
 */
#include "platform/settings/kde_config_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wgmouse {
namespace {

class KdeConfigFileTest : public ::testing::Test {
protected:
    QString Path() const { return folder_.filePath(QStringLiteral("kdeglobals")); }
    void Store(const char* text) const {
        QFile file(Path());
        // An ASSERT inside a void helper only returns from the helper, so a failed open here does
        // not end the test by itself.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray Stored() const {
        QFile file(Path());
        // A missing or unreadable file gives an empty array, so Stored can still be compared after
        // a write that failed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
    // folder_ is declared first, so it exists when Path() is called to build file_.
    KdeConfigFile file_{Path()};
};

// The nested [KDE][Sub] group has the same key but is a separate group, so it keeps 5. The
// comment, the blank lines and the other groups stay exactly as they were.
TEST_F(KdeConfigFileTest, changesOnlyTheEntryAndKeepsEverythingElse) {
    Store("# made by hand\n[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick=false\n"
          "WheelScrollLines=3\n\n[KDE][Sub]\nWheelScrollLines=5\n");
    ASSERT_TRUE(file_.Write({QStringLiteral("KDE")},
                            {{QStringLiteral("WheelScrollLines"), QStringLiteral("7")}}));
    EXPECT_EQ(Stored(),
              "# made by hand\n[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick=false\n"
              "WheelScrollLines=7\n\n[KDE][Sub]\nWheelScrollLines=5\n");
    EXPECT_EQ(file_.Read({QStringLiteral("KDE")}, QStringLiteral("WheelScrollLines")),
              QStringLiteral("7"));
    EXPECT_EQ(file_.Read({QStringLiteral("KDE"), QStringLiteral("Sub")},
                         QStringLiteral("WheelScrollLines")),
              QStringLiteral("5"));
}

// A missing key is added after the last entry of its existing group, ahead of the blank line. A
// missing group is added at the end after one blank line, with its four-name path written as four
// bracketed names.
TEST_F(KdeConfigFileTest, addsMissingKeysToTheirGroupAndMissingGroupsAtTheEnd) {
    Store("[KDE]\nSingleClick=false\n\n[General]\nName=x\n");
    ASSERT_TRUE(file_.Write({QStringLiteral("KDE")},
                            {{QStringLiteral("DoubleClickInterval"), QStringLiteral("550")}}));
    ASSERT_TRUE(file_.Write({QStringLiteral("Libinput"), QStringLiteral("1133"),
                             QStringLiteral("16495"), QStringLiteral("A Mouse")},
                            {{QStringLiteral("PointerAcceleration"), QStringLiteral("0.500")}}));
    EXPECT_EQ(Stored(), "[KDE]\nSingleClick=false\nDoubleClickInterval=550\n\n[General]\nName=x\n\n"
                        "[Libinput][1133][16495][A Mouse]\nPointerAcceleration=0.500\n");
}

// A file that did not exist gets just the group and its entry, with no leading or trailing blank
// line.
TEST_F(KdeConfigFileTest, writesANewFile) {
    ASSERT_TRUE(file_.Write({QStringLiteral("KDE")},
                            {{QStringLiteral("WheelScrollLines"), QStringLiteral("4")}}));
    EXPECT_EQ(Stored(), "[KDE]\nWheelScrollLines=4\n");
}

// Five locks: one on the entry, one on the group, one on the whole file before any group (with and
// without a leading comment), and the combined [$ei] options on the entry. In every case Write
// returns false and the file's bytes are unchanged.
TEST_F(KdeConfigFileTest, lockedEntriesGroupsAndFilesAreLeftAlone) {
    for (const char* locked : {"[KDE]\nWheelScrollLines[$i]=3\n", "[KDE][$i]\nWheelScrollLines=3\n",
                               "[$i]\n[KDE]\nWheelScrollLines=3\n",
                               "# set by the administrator\n\n[$i]\n[KDE]\nWheelScrollLines=3\n",
                               "[KDE]\nWheelScrollLines[$ei]=3\n"}) {
        Store(locked);
        EXPECT_FALSE(file_.Write({QStringLiteral("KDE")},
                                 {{QStringLiteral("WheelScrollLines"), QStringLiteral("8")}}))
            << locked;
        EXPECT_EQ(Stored(), locked);
    }
}

// What an administrator locks in a system file (XDG_CONFIG_DIRS) holds for
// the user's file too.
TEST_F(KdeConfigFileTest, locksOfTheSystemsFilesHoldForTheUsersFile) {
    // One system folder serves all cases; each iteration overwrites its file with Truncate and
    // seeds the user's file again.
    QTemporaryDir system;
    const QString systemPath = system.filePath(QStringLiteral("kdeglobals"));
    // The cases lock the entry, lock the KDE group (even though the system file does not hold this
    // key), lock the whole file with an empty file lock, and lock the file after a comment and
    // before another group.
    for (const char* locked : {"[KDE]\nWheelScrollLines[$i]=3\n", "[KDE][$i]\nSingleClick=false\n",
                               "[$i]\n", "# locked\n[$i]\n[General]\nName=x\n"}) {
        QFile defaults(systemPath);
        ASSERT_TRUE(defaults.open(QIODevice::WriteOnly | QIODevice::Truncate));
        defaults.write(locked);
        defaults.close();
        Store("[KDE]\nWheelScrollLines=2\n");
        // A new object per case, so the system file's locks are read again each time.
        const KdeConfigFile file(Path(), {systemPath});
        EXPECT_FALSE(file.Write({QStringLiteral("KDE")},
                                {{QStringLiteral("WheelScrollLines"), QStringLiteral("8")}}))
            << locked;
        EXPECT_EQ(Stored(), "[KDE]\nWheelScrollLines=2\n") << locked;
    }
}

// KConfig takes the last of duplicate keys; a locale in brackets is another
// entry, option letters are not.
TEST_F(KdeConfigFileTest, readsAndWritesKeysAsKConfigDoes) {
    // The last of the duplicate plain keys wins, so the read gives 5. A write replaces every plain
    // WheelScrollLines line, so both become 7, while the [de] locale entry and the longer key name
    // are left alone. The [$e] option letters still match the bare key.
    Store("[KDE]\nWheelScrollLines=2\nWheelScrollLines[de]=9\nWheelScrollLines=5\n"
          "WheelScrollLinesExtra=1\n");
    EXPECT_EQ(file_.Read({QStringLiteral("KDE")}, QStringLiteral("WheelScrollLines")),
              QStringLiteral("5"));
    ASSERT_TRUE(file_.Write({QStringLiteral("KDE")},
                            {{QStringLiteral("WheelScrollLines"), QStringLiteral("7")}}));
    EXPECT_EQ(Stored(), "[KDE]\nWheelScrollLines=7\nWheelScrollLines[de]=9\nWheelScrollLines=7\n"
                        "WheelScrollLinesExtra=1\n");
    Store("[KDE]\nDoubleClickInterval[$e]=300\n");
    EXPECT_EQ(file_.Read({QStringLiteral("KDE")}, QStringLiteral("DoubleClickInterval")),
              QStringLiteral("300"));
}

// Write must return false and leave the folder and its contents in place.
TEST_F(KdeConfigFileTest, anExistingFileThatCannotBeReadIsNotWritten) {
    // A folder in the file's place cannot be read, even by root.
    ASSERT_TRUE(QDir().mkpath(Path() + QStringLiteral("/inside")));
    EXPECT_FALSE(file_.Write({QStringLiteral("KDE")},
                             {{QStringLiteral("WheelScrollLines"), QStringLiteral("4")}}));
    EXPECT_TRUE(QFileInfo(Path() + QStringLiteral("/inside")).isDir());
}

// The link itself stays, and the written bytes land in the target. The lock file is named after
// the target, not after the link. While another holder has it, Write returns false; once the
// scoped QLockFile releases it, the same write succeeds.
TEST_F(KdeConfigFileTest, aSymbolicLinkStaysAndItsTargetIsWrittenUnderTheTargetsLock) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kdeglobals"));
    QFile targetFile(target);
    ASSERT_TRUE(targetFile.open(QIODevice::WriteOnly));
    targetFile.write("[KDE]\nWheelScrollLines=2\n");
    targetFile.close();
    ASSERT_TRUE(QFile::link(target, Path()));

    {
        // Another KDE program holds the target's lock: the write waits for it.
        QLockFile held(target + QStringLiteral(".lock"));
        // tryLock(0) takes the lock without waiting.
        ASSERT_TRUE(held.tryLock(0));
        EXPECT_FALSE(file_.Write({QStringLiteral("KDE")},
                                 {{QStringLiteral("WheelScrollLines"), QStringLiteral("4")}}));
    }
    ASSERT_TRUE(file_.Write({QStringLiteral("KDE")},
                            {{QStringLiteral("WheelScrollLines"), QStringLiteral("4")}}));
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    ASSERT_TRUE(targetFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(targetFile.readAll(), "[KDE]\nWheelScrollLines=4\n");
}

// Only the owner may read or write a file that Write creates: mode 0600.
TEST_F(KdeConfigFileTest, aNewFileIsTheUsersAlone) {
    ASSERT_TRUE(file_.Write({QStringLiteral("KDE")},
                            {{QStringLiteral("WheelScrollLines"), QStringLiteral("4")}}));
    struct stat status {};
    // QFile::encodeName gives the path in the local 8-bit encoding that stat expects.
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Read gives nothing for a missing file, for a key missing from an existing group, and for a group
// missing from the file.
TEST_F(KdeConfigFileTest, readsNothingWhereTheFileGroupOrKeyIsMissing) {
    EXPECT_FALSE(file_.Read({QStringLiteral("KDE")}, QStringLiteral("WheelScrollLines")));
    Store("[KDE]\nSingleClick=false\n");
    EXPECT_FALSE(file_.Read({QStringLiteral("KDE")}, QStringLiteral("WheelScrollLines")));
    EXPECT_FALSE(file_.Read({QStringLiteral("General")}, QStringLiteral("SingleClick")));
}

// The user's value wins where both files have the key. A key only the system file has is read from
// it, and writing that key adds it to the user's group while leaving the system file untouched.
TEST_F(KdeConfigFileTest, whatTheUsersFileLacksIsReadFromTheSystemsButNeverWritten) {
    QTemporaryDir system;
    QFile defaults(system.filePath(QStringLiteral("kdeglobals")));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[KDE]\nWheelScrollLines=5\nDoubleClickInterval=600\n");
    defaults.close();
    Store("[KDE]\nWheelScrollLines=2\n");
    const KdeConfigFile file(Path(), {system.filePath(QStringLiteral("kdeglobals"))});
    EXPECT_EQ(file.Read({QStringLiteral("KDE")}, QStringLiteral("WheelScrollLines")),
              QStringLiteral("2"));
    EXPECT_EQ(file.Read({QStringLiteral("KDE")}, QStringLiteral("DoubleClickInterval")),
              QStringLiteral("600"));
    ASSERT_TRUE(file.Write({QStringLiteral("KDE")},
                           {{QStringLiteral("DoubleClickInterval"), QStringLiteral("300")}}));
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    EXPECT_EQ(defaults.readAll(), "[KDE]\nWheelScrollLines=5\nDoubleClickInterval=600\n");
    EXPECT_EQ(Stored(), "[KDE]\nWheelScrollLines=2\nDoubleClickInterval=300\n");
}

// Spaces inside a name are plain. An empty name, a leading space, brackets, a backslash or a
// newline are not.
TEST(KdeConfigFileGroupNames, namesKdeWouldEscapeAreNotPlain) {
    EXPECT_TRUE(KdeConfigFile::IsPlainGroupName(QStringLiteral("Logitech USB Receiver")));
    for (const char* name : {"", " Mouse", "A [b]", "A\\b", "A\nb"}) {
        EXPECT_FALSE(KdeConfigFile::IsPlainGroupName(QString::fromLatin1(name))) << name;
    }
}

} // namespace
} // namespace wgmouse
