/*
 * Checks how the profile store reads, repairs and writes the five profile files in a temporary
 * program folder. Each test starts from an empty folder, or from files it writes itself, then
 * loads or saves through the store's Files() part. After that it compares the disk and the
 * in-memory table with the golden factory files. Parameterised suites cover two kinds of bad file.
 * A damaged file is replaced by the factory profile and a copy of it is kept. A file that cannot
 * or must not be written is served from memory and left as it is. Other tests cover file rights,
 * read-only starts, the DPI setting, and Save As and Load.
 */
#include "profile_store_fixture.h"
#include "profiles/factory_profile.h"

namespace wgmouse {
namespace {

using testing::DescriptionName;
using testing::FileSizeLimit;
using testing::ProfileStoreTest;
using testing::TemporaryFolder;

// Fixture for the profile-file tests; each test gets a fresh folder and store from
// ProfileStoreTest.
class ProfileFilesTest : public ProfileStoreTest {
protected:
    // A valid profile that differs from every factory profile.
    static ProfileRecord Custom(const QString& name) {
        // Starts from factory profile 0 so every other field is already valid.
        ProfileRecord profile = FactoryProfile(0);
        profile.profileName.SetText(name);
        // Every factory profile loads with active DPI level 1, as the DPI tests below show, so
        // level 3 makes this profile differ from all five.
        profile.activeDpiLevel = 3;
        profile.breathMode = 0;
        // Without a fresh checksum the edited record would load as ChecksumMismatch and be treated
        // as damaged.
        StoreChecksum(profile);
        return profile;
    }
};

// With no files at all, a start writes each golden file byte for byte and holds the same bytes in
// memory.
TEST_F(ProfileFilesTest, firstStartCreatesTheFiveFactoryProfilesOnDisk) {
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    for (int index = 0; index < ProfileCount; ++index) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(index)), Golden(index)) << index;
        EXPECT_EQ(ToByteArray(Store().Profiles().Profile(index)), Golden(index)) << index;
    }
    // Exactly five entries, so no temporary or .damaged files are left behind.
    EXPECT_EQ(folder_.Entries("config").size(), 5);
}

// One way to spoil profile file 2, turning valid bytes into the bytes to write.
struct DamagedFileCase {
    const char* description;
    std::function<QByteArray(const QByteArray& valid)> damage; // empty result: no file
};

class DamagedProfileFileTest : public ProfileFilesTest,
                               public ::testing::WithParamInterface<DamagedFileCase> {};

// Only file 2 is spoiled. It must come back as the factory profile on disk and in memory, while
// files 0, 1, 3 and 4 keep the custom bytes.
TEST_P(DamagedProfileFileTest, isReplacedByTheFactoryProfileInMemoryAndOnDisk) {
    const QByteArray valid = ToByteArray(Custom(QStringLiteral("Mine")));
    for (int index = 0; index < ProfileCount; ++index) {
        folder_.WriteFile(ProfileFile(index), valid);
    }
    // A null QByteArray stands for "no file". QByteArray("") is not null, so the "empty" case
    // writes a zero-length file.
    const QByteArray damaged = GetParam().damage(valid);
    // The file is removed first so the missing case really leaves nothing at that path.
    QFile::remove(folder_.Path(ProfileFile(2)));
    if (!damaged.isNull()) {
        folder_.WriteFile(ProfileFile(2), damaged);
    }
    // Calls LoadProfiles directly rather than LoadAtStartup, so the repair happens at this level.
    ASSERT_EQ(Store().Files().LoadProfiles(AllProfiles), std::nullopt);
    EXPECT_EQ(folder_.ReadFile(ProfileFile(2)), Golden(2));
    EXPECT_EQ(ToByteArray(Store().Profiles().Profile(2)), Golden(2));
    for (const int untouched : {0, 1, 3, 4}) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(untouched)), valid) << untouched;
        EXPECT_EQ(ToByteArray(Store().Profiles().Profile(untouched)), valid) << untouched;
    }
    // The damaged bytes are kept beside it, and told of once; a missing file
    // has nothing to keep.
    const QString copy = ProfileFile(2) + QStringLiteral(".damaged");
    // A missing file gets no .damaged copy and no report. A present bad file is copied byte for
    // byte and reported under its full path.
    if (damaged.isNull()) {
        EXPECT_FALSE(folder_.Exists(copy));
        EXPECT_TRUE(Store().Files().TakeDamagedCopies().isEmpty());
    } else {
        EXPECT_EQ(folder_.ReadFile(copy), damaged);
        EXPECT_EQ(Store().Files().TakeDamagedCopies(), QStringList{folder_.Path(copy)});
    }
    // TakeDamagedCopies drains the list, so a second call after the check above returns nothing.
    EXPECT_TRUE(Store().Files().TakeDamagedCopies().isEmpty());
}

// A read-only store sees the same damage but only reports it. The file stays as found, and no copy
// or replacement appears.
TEST_P(DamagedProfileFileTest, isOnlyReportedWhenReadOnly) {
    // A normal start writes the golden files first, so the damage is applied to Golden(2).
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    const QByteArray damaged = GetParam().damage(Golden(2));
    QFile::remove(folder_.Path(ProfileFile(2)));
    if (!damaged.isNull()) {
        folder_.WriteFile(ProfileFile(2), damaged);
    }
    const QStringList before = folder_.Entries("config");
    // NewStore gives a fresh store on the same folder, as a new program start would.
    ProfileStore& reader = NewStore();
    ASSERT_EQ(reader.LoadAtStartup(StoreAccess::ReadOnly), std::nullopt);
    // Damage shows only in the status. Memory still gets the factory profile, while undamaged file
    // 1 stays Valid.
    EXPECT_NE(reader.Files().LoadedStatus(2), ProfileFileStatus::Valid);
    EXPECT_EQ(reader.Files().LoadedStatus(1), ProfileFileStatus::Valid);
    EXPECT_EQ(ToByteArray(reader.Profiles().Profile(2)), Golden(2));
    // The folder listing must match, so no .damaged copy or rewritten file was created.
    EXPECT_EQ(folder_.Entries("config"), before);
    if (!damaged.isNull()) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(2)), damaged);
    }
    // Nor does anything later write through a read-only store.
    EXPECT_FALSE(reader.Files().SaveProfiles(AllProfiles));
    EXPECT_FALSE(reader.SettingsFiles().SaveActiveProfileSetting());
    EXPECT_EQ(folder_.Entries("config"), before);
}

// The seven cases are: missing, empty, 2195 bytes, 2197 bytes, right size but all zero, a body
// byte changed, and a checksum bit flipped. The last three keep the 2196-byte size, so they
// exercise the checksum test rather than the size test.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedProfileFileTest,
    ::testing::Values(
        DamagedFileCase{"missing", [](const QByteArray&) { return QByteArray(); }},
        DamagedFileCase{"empty", [](const QByteArray&) { return QByteArray(""); }},
        DamagedFileCase{"one byte short", [](const QByteArray& valid) { return valid.left(2195); }},
        DamagedFileCase{"one byte too long after a valid record",
                        [](const QByteArray& valid) { return valid + '\0'; }},
        DamagedFileCase{"all zero bytes", [](const QByteArray&) { return QByteArray(2196, '\0'); }},
        DamagedFileCase{"a changed byte without a new checksum",
                        [](const QByteArray& valid) {
                            // Byte 2150 lies before the checksum word at 2194 and 2195, so it is
                            // counted and the stored sum no longer matches.
                            QByteArray bytes = valid;
                            bytes[2150] = static_cast<char>(bytes[2150] + 1);
                            return bytes;
                        }},
        DamagedFileCase{"a changed checksum",
                        [](const QByteArray& valid) {
                            // Byte 2195 is the high byte of the little-endian checksum word.
                            // Flipping its low bit changes the stored sum and leaves the body as
                            // it was.
                            QByteArray bytes = valid;
                            bytes[2195] = static_cast<char>(bytes[2195] ^ 0x01);
                            return bytes;
                        }}),
    DescriptionName());

// A profile file that must not be replaced, and how the load meets it.
struct LeftAloneCase {
    // The name each generated test takes through DescriptionName().
    const char* description;
    // Puts the file in place of config/Default3.pro.
    std::function<void(const TemporaryFolder& folder, const QString& file)> arrange;
    // Runs `load` as the case needs: as a plain user, on a full disk.
    std::function<bool(const TemporaryFolder& folder, const std::function<bool()>& load)> run;
};

// Parameterised over files the store must neither overwrite nor copy aside.
class LeftAloneProfileFileTest : public ProfileFilesTest,
                                 public ::testing::WithParamInterface<LeftAloneCase> {};

// The entry at `path` as it is on disk: a link's target or a file's bytes.
QByteArray EntryAt(const QString& path) {
    // A symbolic link is checked before any open, since opening would follow it. A dangling link
    // would then read as "no file", and a replaced link could look unchanged.
    const QFileInfo entry(path);
    if (entry.isSymLink()) {
        return "link to " + QFile::encodeName(entry.symLinkTarget());
    }
    QFile file(path);
    // An entry that cannot be opened, such as an unreadable file, compares as "no file" both
    // before and after.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
}

// Files 0, 1, 3 and 4 hold the custom profile, and file 2 is the troubled entry set up by the
// case. The store must serve the factory profile for index 2, report the path once, still save the
// others and never touch file 2.
TEST_P(LeftAloneProfileFileTest, servesTheFactoryProfileFromMemoryAndNeverWritesOverIt) {
    const QByteArray valid = ToByteArray(Custom(QStringLiteral("Mine")));
    for (int index = 0; index < ProfileCount; ++index) {
        folder_.WriteFile(ProfileFile(index), valid);
    }
    const QString path = folder_.Path(ProfileFile(2));
    QFile::remove(path);
    GetParam().arrange(folder_, path);
    // Snapshot of the entry as arranged, compared after the run to prove it was not rewritten or
    // replaced.
    const QByteArray before = EntryAt(path);

    // The checks inside load are folded into one bool because run decides how load is called and
    // hands its result back. For the full-disk case, the size limit also covers the saves.
    EXPECT_TRUE(GetParam().run(folder_, [this, &path] {
        ProfileStore& store = NewStore();
        // Each run builds its own store, so the load happens under whatever conditions run has set
        // up.
        const bool loaded = store.LoadAtStartup() == std::nullopt;
        // Told once, and not as a damaged file whose bytes were kept.
        const bool toldOnce = store.Files().TakeFilesLeftAlone() == QStringList{path} &&
                              store.Files().TakeDamagedCopies().isEmpty();
        // The factory profile is served from memory, but its status must not claim the file itself
        // is valid.
        const bool factoryInMemory = ToByteArray(store.Profiles().Profile(2)) == Golden(2) &&
                                     store.Files().LoadedStatus(2) != ProfileFileStatus::Valid;
        // The next Apply saves all five: the other four go to disk.
        store.Profiles().Profile(0) = Custom(QStringLiteral("Applied"));
        const bool saveSkipsIt =
            !store.Files().SaveProfiles(AllProfiles) && !store.Files().SaveProfiles(2);
        // A new look, as on the mouse's next arrival, tells nothing again.
        const bool reloaded = store.Files().LoadProfiles(AllProfiles) == std::nullopt &&
                              store.Files().TakeFilesLeftAlone().isEmpty() &&
                              !store.Files().SaveProfiles(AllProfiles);
        return loaded && toldOnce && factoryInMemory && saveSkipsIt && reloaded;
    }));
    // The troubled entry is exactly as arranged, whether it is a link, an unreadable file or
    // oversized bytes.
    EXPECT_EQ(EntryAt(path), before);
    EXPECT_EQ(folder_.ReadFile(ProfileFile(0)), ToByteArray(Custom(QStringLiteral("Applied"))));
    EXPECT_EQ(folder_.ReadFile(ProfileFile(1)), valid);
    // No copy is made aside, even for the oversized damaged file.
    EXPECT_FALSE(folder_.Exists(ProfileFile(2) + QStringLiteral(".damaged")));
}

// Runs load with no special conditions, for cases whose trouble lies in the arranged entry alone.
bool RunDirectly(const TemporaryFolder&, const std::function<bool()>& load) {
    return load();
}

// Three kinds of file that must be left alone: a link with no target, a file without read rights,
// and a damaged file whose copy cannot be written.
INSTANTIATE_TEST_SUITE_P(
    Trouble, LeftAloneProfileFileTest,
    ::testing::Values(LeftAloneCase{"a symbolic link into a volume not mounted yet",
                                    [](const TemporaryFolder&, const QString& file) {
                                        // The link points to a path that does not exist yet, so
                                        // reading it fails without the link being wrong.
                                        ASSERT_TRUE(testing::MakeDanglingLink(file));
                                    },
                                    RunDirectly},
                      LeftAloneCase{
                          "a profile its user may not read",
                          [](const TemporaryFolder& folder, const QString& file) {
                              // A valid profile (factory profile 4's bytes) is written to the
                              // index-2 file. Only the missing read right makes it troublesome.
                              folder.WriteFile(QStringLiteral("config/Default3.pro"),
                                               ToByteArray(FactoryProfile(4)));
                              // Leaves only the owner's write right, so the file cannot be read.
                              ASSERT_TRUE(QFile::setPermissions(file, QFile::WriteOwner));
                          },
                          [](const TemporaryFolder& folder, const std::function<bool()>& load) {
                              // The load runs through testing::RunAsUnprivilegedUser on the
                              // program folder.
                              return testing::RunAsUnprivilegedUser(folder.Folder(), load);
                          }},
                      LeftAloneCase{"a damaged profile whose copy does not fit on the full disk",
                                    [](const TemporaryFolder& folder, const QString&) {
                                        // 6000 bytes is the wrong size, so the file counts as
                                        // damaged, and its copy would need 6000 bytes.
                                        folder.WriteFile(QStringLiteral("config/Default3.pro"),
                                                         QByteArray(6000, 'm'));
                                    },
                                    [](const TemporaryFolder&, const std::function<bool()>& load) {
                                        // Room for a profile, none for the damaged file's copy.
                                        FileSizeLimit limit(4000);
                                        // The 4000-byte limit holds only while load runs. A
                                        // 2196-byte profile fits under it, but the 6000-byte copy
                                        // does not.
                                        return load();
                                    }}),
    DescriptionName());

// A link that was dangling is re-read once its target appears. A later save writes through the
// link and keeps the link itself.
TEST_F(ProfileFilesTest, aLinkedProfileIsReadAgainOnceItsVolumeIsThere) {
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    const QString path = folder_.Path(ProfileFile(3));
    QFile::remove(path);
    // The link starts out dangling, so the first load reports it as left alone.
    ASSERT_TRUE(testing::MakeDanglingLink(path));
    ASSERT_EQ(Store().Files().LoadProfiles(AllProfiles), std::nullopt);
    ASSERT_EQ(Store().Files().TakeFilesLeftAlone(), QStringList{path});
    // The volume is mounted: the link's target holds the user's profile.
    const QString target = QFileInfo(path).symLinkTarget();
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile linked(target);
    ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
    linked.write(ToByteArray(Custom(QStringLiteral("Linked"))));
    linked.close();
    // The second LoadProfiles reads through the link and gets the linked custom profile.
    ASSERT_EQ(Store().Files().LoadProfiles(AllProfiles), std::nullopt);
    EXPECT_EQ(Store().Profiles().Profile(3), Custom(QStringLiteral("Linked")));
    Store().Profiles().Profile(3).activeDpiLevel = 5;
    // The save succeeds now that the target is readable and valid.
    EXPECT_TRUE(Store().Files().SaveProfiles(AllProfiles));
    // The path is still a link, so the save wrote into the target rather than replacing the link
    // with a file.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    ProfileRecord saved{};
    // Reads the target directly to confirm that the DPI level set in memory reached it.
    EXPECT_EQ(ReadProfileFile(target, saved), ProfileFileStatus::Valid);
    EXPECT_EQ(saved.activeDpiLevel, 5);
}

// New files and the config folder are created private to the user, whatever the umask. A file
// whose rights were changed keeps them through a save.
TEST_F(ProfileFilesTest, newProfilesAndTheirFolderAreTheUsersAlone) {
    // The test support CommonUmask object is alive for the whole test.
    testing::CommonUmask umask;
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    // The folder gets 0700, while profile files and config.ini get 0600.
    EXPECT_EQ(testing::ModeOf(folder_.Path("config")), 0700);
    EXPECT_EQ(testing::ModeOf(folder_.Path(ProfileFile(0))), 0600);
    EXPECT_EQ(testing::ModeOf(folder_.Path("config.ini")), 0600);
    // A file whose rights the user chose keeps them.
    ASSERT_EQ(chmod(QFile::encodeName(folder_.Path(ProfileFile(1))).constData(), 0640), 0);
    Store().Profiles().Profile(1) = Custom(QStringLiteral("Mine"));
    ASSERT_TRUE(Store().Files().SaveProfiles(AllProfiles));
    EXPECT_EQ(testing::ModeOf(folder_.Path(ProfileFile(1))), 0640);
}

// Damaging file 1 twice, with a new start each time, leaves one .damaged copy holding the latest
// bytes.
TEST_F(ProfileFilesTest, onlyTheNewestDamagedCopyIsKept) {
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    // Each round writes bad bytes to file 1 and starts a new store. That store replaces the file
    // with the factory profile and copies the bad bytes aside.
    for (const QByteArray& damage : {QByteArray("first"), QByteArray("second")}) {
        folder_.WriteFile(ProfileFile(1), damage);
        ASSERT_EQ(NewStore().LoadAtStartup(), std::nullopt);
    }
    EXPECT_EQ(folder_.ReadFile(ProfileFile(1) + QStringLiteral(".damaged")), QByteArray("second"));
    // Five profile files plus one .damaged copy make six, so the first copy was overwritten, not
    // kept beside the second.
    EXPECT_EQ(folder_.Entries("config").size(), 6);
}

// A read-only first start creates no folders or files, yet still holds the factory profiles in
// memory.
TEST_F(ProfileFilesTest, aFirstStartFromNothingWritesNothingWhenReadOnly) {
    ASSERT_EQ(Store().LoadAtStartup(StoreAccess::ReadOnly), std::nullopt);
    EXPECT_TRUE(folder_.Entries().isEmpty());
    EXPECT_EQ(ToByteArray(Store().Profiles().Profile(0)), Golden(0));
}

// Loading index 4 alone creates Default5.pro only.
TEST_F(ProfileFilesTest, loadingOneIndexTouchesOnlyThatFile) {
    ASSERT_EQ(Store().Files().LoadProfiles(4), std::nullopt);
    EXPECT_EQ(folder_.Entries("config"), QStringList{"Default5.pro"});
    // Index 5 is beyond the five profiles. The call still returns no error and creates nothing.
    EXPECT_EQ(Store().Files().LoadProfiles(5), std::nullopt);
    EXPECT_EQ(folder_.Entries("config"), QStringList{"Default5.pro"});
}

// config.ini selects profile 2 and currentDpi.ini reports level 4. The level goes to profile 2 in
// memory only, and the other profiles keep their file's level 1.
TEST_F(ProfileFilesTest, theReportedDpiLevelGoesToTheActiveProfileWhateverItsFileSaid) {
    folder_.WriteFile("config.ini", "[Setting]\nCurrentProfile=2\n");
    folder_.WriteFile("currentDpi.ini", "[Setting]\nDPI=4\n");
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    const ProfileTable& table = Store().Profiles();
    EXPECT_EQ(table.ActiveProfile(), 2);
    EXPECT_EQ(table.EditedProfile(), 2);
    EXPECT_EQ(table.Profile(2).activeDpiLevel, 4);
    EXPECT_EQ(table.Profile(1).activeDpiLevel, 1);
    // Memory only: the file keeps its level until the next save.
    EXPECT_EQ(folder_.ReadFile(ProfileFile(2)), Golden(2));
}

// Levels 0 to 5 are accepted. 6, 7, -1 and 255 are ignored, and every profile keeps level 1.
TEST_F(ProfileFilesTest, aReportedDpiLevelOutsideTheSixLevelsChangesNothing) {
    for (const char* level : {"6", "7", "-1", "255"}) {
        folder_.WriteFile("currentDpi.ini", QByteArray("[Setting]\nDPI=") + level + "\n");
        // Each level gets a new store, because the DPI setting is read at startup.
        ASSERT_EQ(NewStore().LoadAtStartup(), std::nullopt);
        for (int index = 0; index < ProfileCount; ++index) {
            EXPECT_EQ(Store().Profiles().Profile(index).activeDpiLevel, 1) << level;
        }
    }
}

// A DPI value that is not a number makes LoadAtStartup return a SettingError that names the key.
TEST_F(ProfileFilesTest, aReportedDpiLevelThatIsNotANumberStopsTheLoad) {
    folder_.WriteFile("currentDpi.ini", "[Setting]\nDPI=x\n");
    const std::optional<SettingError> error = Store().LoadAtStartup();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->key, "DPI");
}

// Save As and Load round-trip the edited profile exactly, including non-ASCII text in the profile
// name and the file name.
TEST_F(ProfileFilesTest, saveAsThenLoadRestoresTheEditedProfileExactly) {
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    ProfileTable& table = Store().Profiles();
    table.SetEditedProfile(1);
    table.Edited() = Custom(QStringLiteral("Für Spiele 游戏"));
    table.Edited().checksum.Set(0); // stale in memory; saving stores a fresh one
    const QString path = folder_.Path(QStringLiteral("Mein Profil 游戏.pro"));
    ASSERT_TRUE(Store().Files().SaveProfileAs(path));
    // Taken after the save, so it includes the checksum that saving stored in memory.
    const ProfileRecord saved = table.Edited();
    EXPECT_TRUE(HasValidChecksum(saved));
    // Resets slot 1 first, so matching afterwards can only come from the loaded file.
    table.ResetToFactory(1);
    ASSERT_TRUE(Store().Files().LoadProfileFile(path));
    EXPECT_EQ(table.Edited(), saved);
    EXPECT_EQ(table.Edited().profileName.Text(), QStringLiteral("Für Spiele 游戏"));
}

// Loading a file changes only the edited profile in memory. The profile files change at the next
// SaveProfiles.
TEST_F(ProfileFilesTest, loadingAFileDoesNotChangeTheProfileFilesUntilTheyAreSaved) {
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    folder_.WriteFile("mine.pro", ToByteArray(Custom(QStringLiteral("Mine"))));
    // The edited profile here is 0, which is why Default1.pro receives the loaded profile after
    // the save.
    ASSERT_TRUE(Store().Files().LoadProfileFile(folder_.Path("mine.pro")));
    for (int index = 0; index < ProfileCount; ++index) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(index)), Golden(index));
    }
    ASSERT_TRUE(Store().Files().SaveProfiles(AllProfiles));
    EXPECT_EQ(folder_.ReadFile(ProfileFile(0)), ToByteArray(Custom(QStringLiteral("Mine"))));
}

// Each bad input fails the load and leaves the edited profile exactly as it was. The inputs are
// too long, too short, all zeros, missing, and a folder.
TEST_F(ProfileFilesTest, anInvalidFileLeavesTheEditedProfileUntouched) {
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    const ProfileRecord before = Store().Profiles().Edited();
    const QByteArray valid = ToByteArray(Custom(QStringLiteral("Mine")));
    const std::pair<const char*, QByteArray> files[] = {{"long.pro", valid + 'x'},
                                                        {"short.pro", valid.left(100)},
                                                        {"zero.pro", QByteArray(2196, '\0')}};
    for (const auto& [name, content] : files) {
        folder_.WriteFile(name, content);
        EXPECT_FALSE(Store().Files().LoadProfileFile(folder_.Path(name))) << name;
    }
    EXPECT_FALSE(Store().Files().LoadProfileFile(folder_.Path("missing.pro")));
    EXPECT_FALSE(Store().Files().LoadProfileFile(folder_.Path("config")));
    EXPECT_EQ(Store().Profiles().Edited(), before);
}

// Maps each kind of bad path to its status. Wrong size is tested before the checksum, so a
// 2196-byte all-zero file is ChecksumMismatch.
TEST_F(ProfileFilesTest, statusNamesWhatIsWrongWithAFile) {
    ProfileRecord profile{};
    folder_.WriteFile("short.pro", QByteArray(10, 'x'));
    folder_.WriteFile("zero.pro", QByteArray(2196, '\0'));
    EXPECT_EQ(ReadProfileFile(folder_.Path("short.pro"), profile), ProfileFileStatus::WrongSize);
    EXPECT_EQ(ReadProfileFile(folder_.Path("zero.pro"), profile),
              ProfileFileStatus::ChecksumMismatch);
    EXPECT_EQ(ReadProfileFile(folder_.Path("none.pro"), profile), ProfileFileStatus::Missing);
    QDir().mkpath(folder_.Path("folder.pro"));
    // A folder named like a profile exists but cannot be read as a file, so it is Unreadable and
    // not Missing.
    EXPECT_EQ(ReadProfileFile(folder_.Path("folder.pro"), profile), ProfileFileStatus::Unreadable);
    // The description of a wrong-size file names the file's actual size in bytes.
    EXPECT_TRUE(DescribeProfileFileStatus(folder_.Path("short.pro"), ProfileFileStatus::WrongSize)
                    .contains(QStringLiteral("10 bytes")));
}

// ParseProfileBytes fills the profile only when the size and the checksum are both right. On any
// failure the target keeps its previous bytes.
TEST(ProfileBytes, areAProfileOnlyWithTheRightSizeAndChecksum) {
    ProfileRecord factory = FactoryProfile(2);
    const QByteArray valid = ProfileBytes(factory);
    QByteArray changed = valid;
    // Byte 40 is flipped without a new checksum, so the size stays right and the sum does not
    // match.
    changed[40] = static_cast<char>(changed[40] ^ 1);
    const struct {
        const char* description;
        QByteArray bytes;
        ProfileFileStatus status;
    } rows[] = {
        {"valid", valid, ProfileFileStatus::Valid},
        {"empty", QByteArray(), ProfileFileStatus::WrongSize},
        {"one byte short", valid.left(valid.size() - 1), ProfileFileStatus::WrongSize},
        {"one byte too long", valid + 'x', ProfileFileStatus::WrongSize},
        {"a changed byte", changed, ProfileFileStatus::ChecksumMismatch},
    };
    for (const auto& row : rows) {
        // Starts from factory profile 0 and not 2, so a valid parse visibly changes the target.
        ProfileRecord profile = FactoryProfile(0);
        const ProfileRecord before = profile;
        EXPECT_EQ(ParseProfileBytes(row.bytes, profile), row.status) << row.description;
        // A valid row must leave exactly the parsed bytes, and a failing row exactly the bytes
        // from before.
        EXPECT_EQ(ToByteArray(profile),
                  row.status == ProfileFileStatus::Valid ? valid : ToByteArray(before))
            << row.description;
    }
}

// Saves fail under a 1000-byte size limit, below the 2196 bytes of one profile. Every old file
// keeps its old bytes, and no partial or temporary file remains.
TEST_F(ProfileFilesTest, aSaveThatFailsPartWayKeepsEveryOldFileWhole) {
    ASSERT_EQ(Store().LoadAtStartup(), std::nullopt);
    // All five slots are reset and then replaced, so the in-memory table differs from every file
    // before the failing save.
    Store().Profiles().ResetToFactory(AllProfiles);
    for (int index = 0; index < ProfileCount; ++index) {
        Store().Profiles().Profile(index) = Custom(QStringLiteral("New %1").arg(index));
    }
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(Store().Files().SaveProfiles(AllProfiles));
        // Save As over an existing profile file fails the same way and keeps that file whole.
        EXPECT_FALSE(Store().Files().SaveProfileAs(folder_.Path(ProfileFile(0))));
    }
    for (int index = 0; index < ProfileCount; ++index) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(index)), Golden(index)) << index;
    }
    EXPECT_EQ(folder_.Entries("config").size(), 5);
}

// Save As into a folder that does not exist fails, and it does not create the folder.
TEST_F(ProfileFilesTest, saveAsDoesNotCreateAMissingFolder) {
    EXPECT_FALSE(Store().Files().SaveProfileAs(folder_.Path("nowhere/p.pro")));
    EXPECT_FALSE(folder_.Exists("nowhere"));
}

} // namespace
} // namespace wgmouse
