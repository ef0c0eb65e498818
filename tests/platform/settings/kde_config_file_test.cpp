#include "platform/settings/kde_config_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

class KdeConfigFileTest : public ::testing::Test {
protected:
    QString Path() const { return folder_.filePath(QStringLiteral("kdeglobals")); }
    void Store(const char* text) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray Stored() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
    KdeConfigFile file_{Path()};
};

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

TEST_F(KdeConfigFileTest, writesANewFile) {
    ASSERT_TRUE(file_.Write({QStringLiteral("KDE")},
                            {{QStringLiteral("WheelScrollLines"), QStringLiteral("4")}}));
    EXPECT_EQ(Stored(), "[KDE]\nWheelScrollLines=4\n");
}

TEST_F(KdeConfigFileTest, lockedEntriesGroupsAndFilesAreLeftAlone) {
    for (const char* locked : {"[KDE]\nWheelScrollLines[$i]=3\n", "[KDE][$i]\nWheelScrollLines=3\n",
                               "[$i]\n[KDE]\nWheelScrollLines=3\n"}) {
        Store(locked);
        EXPECT_FALSE(file_.Write({QStringLiteral("KDE")},
                                 {{QStringLiteral("WheelScrollLines"), QStringLiteral("8")}}))
            << locked;
        EXPECT_EQ(Stored(), locked);
    }
}

TEST_F(KdeConfigFileTest, readsNothingWhereTheFileGroupOrKeyIsMissing) {
    EXPECT_FALSE(file_.Read({QStringLiteral("KDE")}, QStringLiteral("WheelScrollLines")));
    Store("[KDE]\nSingleClick=false\n");
    EXPECT_FALSE(file_.Read({QStringLiteral("KDE")}, QStringLiteral("WheelScrollLines")));
    EXPECT_FALSE(file_.Read({QStringLiteral("General")}, QStringLiteral("SingleClick")));
}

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

TEST(KdeConfigFileGroupNames, namesKdeWouldEscapeAreNotPlain) {
    EXPECT_TRUE(KdeConfigFile::IsPlainGroupName(QStringLiteral("Logitech USB Receiver")));
    for (const char* name : {"", " Mouse", "A [b]", "A\\b", "A\nb"}) {
        EXPECT_FALSE(KdeConfigFile::IsPlainGroupName(QString::fromLatin1(name))) << name;
    }
}

} // namespace
} // namespace wgmouse
