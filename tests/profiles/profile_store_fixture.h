#pragma once

#include "platform/files_test_support.h"
#include "profiles/profile_store.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace wgmouse::testing {

inline QByteArray TestData(const QString& relative) {
    QFile file(QStringLiteral(WGMOUSE_TEST_DATA_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// A portable program folder in a temporary folder, empty at the start, and the
// store working on it; a plain class, so helpers that are no test can hold one.
class StoreRig {
public:
    StoreRig() { NewStore(); }

    // A fresh store on the same folder, as a new start of the program would see.
    ProfileStore& NewStore() {
        PathEnvironment environment;
        environment.executableFolder = folder_.Folder();
        environment.homeFolder = folder_.Path("home");
        store_ = std::make_unique<ProfileStore>(AppPaths::Resolve(environment));
        return *store_;
    }
    ProfileStore& Store() { return *store_; }
    QByteArray Golden(int profileIndex) const {
        return TestData(QStringLiteral("profiles/Default%1.pro").arg(profileIndex + 1));
    }
    QString ProfileFile(int profileIndex) const {
        return QStringLiteral("config/Default%1.pro").arg(profileIndex + 1);
    }

protected:
    TemporaryFolder folder_;
    std::unique_ptr<ProfileStore> store_;
};

class ProfileStoreTest : public ::testing::Test, public StoreRig {};

} // namespace wgmouse::testing
