/*
 * Tests UserRuntimeFolder and IsPrivateFolder. The fixture saves XDG_RUNTIME_DIR and TMPDIR,
 * points TMPDIR at a tmp folder inside its own temporary folder and restores both afterwards,
 * unset ones as unset. The cases show that a private XDG_RUNTIME_DIR is returned as is; that a
 * shared, linked, relative, missing or empty one falls back to TMPDIR/wgmouse-<user id>, created
 * owner-only; and that an existing fallback others may enter gives no folder at all.
 */
#include "platform/process/process_handle.h"
#include "platform/process/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Points XDG_RUNTIME_DIR and the temporary folder at places of the test's own
// and puts both back afterwards.
class RuntimeFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        savedTemporary_ = qgetenv("TMPDIR");
        // Kept apart from the values because an unset variable and an empty one both read back as
        // empty.
        hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        hadTemporary_ = qEnvironmentVariableIsSet("TMPDIR");
        // Creates the folder the fallback is made in.
        QDir(base_.path()).mkdir(QStringLiteral("tmp"));
        qputenv("TMPDIR", temporaryFolder().toLocal8Bit());
    }
    void TearDown() override {
        Restore("XDG_RUNTIME_DIR", hadRuntime_, savedRuntime_);
        Restore("TMPDIR", hadTemporary_, savedTemporary_);
    }

    static void Restore(const char* name, bool wasSet, const QByteArray& value) {
        if (wasSet) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }

    QString temporaryFolder() const { return base_.filePath(QStringLiteral("tmp")); }
    QString FallbackFolder() const {
        // For user id 1000 this is <base>/tmp/wgmouse-1000.
        return temporaryFolder() + QStringLiteral("/wgmouse-") + QString::number(CurrentUserId());
    }
    QString MakeFolder(const QString& name, QFile::Permissions permissions) const {
        const QString path = base_.filePath(name);
        QDir().mkdir(path);
        // Rights are set after mkdir, whose result depends on the umask.
        QFile::setPermissions(path, permissions);
        return path;
    }

    QTemporaryDir base_;
    QByteArray savedRuntime_;
    QByteArray savedTemporary_;
    bool hadRuntime_ = false;
    bool hadTemporary_ = false;
};

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

TEST_F(RuntimeFolderTest, privateRuntimeFolderOfTheEnvironmentIsUsed) {
    const QString runtime = MakeFolder(QStringLiteral("runtime"), OwnerOnly);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    EXPECT_EQ(UserRuntimeFolder(), runtime);
}

struct UnusableRuntimeFolder {
    const char* why;
    QString value;
};

TEST_F(RuntimeFolderTest, unusableRuntimeFolderFallsBackToACreatedPrivateFolder) {
    const QString shared =
        MakeFolder(QStringLiteral("shared"), OwnerOnly | QFile::ReadGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::ExeOther);
    const QString linked = base_.filePath(QStringLiteral("link"));
    QFile::link(MakeFolder(QStringLiteral("target"), OwnerOnly), linked);
    const UnusableRuntimeFolder cases[] = {
        {"others may enter it", shared},
        {"it is a link", linked},
        {"it is relative", QStringLiteral("runtime")},
        {"it does not exist", base_.filePath(QStringLiteral("missing"))},
        {"it is empty", QString()},
    };
    // The first case creates the fallback and later cases meet it already present, so a reused
    // private fallback must be accepted as well.
    for (const auto& unusable : cases) {
        SCOPED_TRACE(unusable.why);
        qputenv("XDG_RUNTIME_DIR", unusable.value.toLocal8Bit());
        EXPECT_EQ(UserRuntimeFolder(), FallbackFolder());
        EXPECT_TRUE(IsPrivateFolder(FallbackFolder()));
    }
}

TEST_F(RuntimeFolderTest, createdFolderHasOwnerOnlyRights) {
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(UserRuntimeFolder(), FallbackFolder());
    // The user bits are masked out, leaving the owner bits, which must be exactly OwnerOnly with
    // nothing for group or others.
    EXPECT_EQ(QFile::permissions(FallbackFolder()) &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              OwnerOnly);
}

TEST_F(RuntimeFolderTest, fallbackFolderThatOthersMayEnterIsRefused) {
    qunsetenv("XDG_RUNTIME_DIR");
    QDir().mkdir(FallbackFolder());
    // An existing fallback others may write to and enter is neither used nor fixed; no folder is
    // returned.
    QFile::setPermissions(FallbackFolder(), OwnerOnly | QFile::WriteOther | QFile::ExeOther);
    EXPECT_EQ(UserRuntimeFolder(), std::nullopt);
}

} // namespace
} // namespace wgmouse
