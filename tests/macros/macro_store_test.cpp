/*
 * Tests MacroStore, which loads, repairs, lists, searches, edits and saves the macro file
 * config/macro.kiv under the executable folder, together with the byte-level reader and writer
 * beneath it. The file is a fixed 8804-byte image: two bytes before the entries, one hundred
 * 88-byte entries, and a two-byte checksum at the end. Each test prepares a temporary folder and
 * may write a file built by FileWith or damaged from one. It then calls LoadMacroStore before
 * reading or changing entries and calling SaveMacroStore. Load results say whether the file was
 * repaired, damaged or left alone, and callbacks report the path of a damaged copy or of a file
 * left untouched.
 */
#include "macros/macro_store.h"
#include "macros/macro_store_bytes.h"
#include "one_key_macro.h"
#include "platform/files_test_support.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::DescriptionName;
using testing::FileSizeLimit;
using testing::TemporaryFolder;

// Every macro in these tests is a one-key macro from the shared test support, with the given name.
ActionRecord Macro(const QString& name, KeyCode key) {
    return testing::OneKeyMacro(name, key);
}

class MacroStoreTest : public ::testing::Test {
protected:
    // Pointing the executable folder at the temporary folder places the resolved macro file at
    // config/macro.kiv inside it, as the first test checks.
    AppPaths Paths() const {
        PathEnvironment environment;
        environment.executableFolder = folder_.Folder();
        return AppPaths::Resolve(environment);
    }
    // A valid file holding the given macros.
    QByteArray FileWith(std::initializer_list<ActionRecord> macros) const {
        // Entries not given stay zero. The count is the number of macros given, and the checksum
        // is computed last, once entries and count are in place, so the file reads back as valid.
        MacroStoreImage image{};
        int index = 0;
        for (const ActionRecord& macro : macros) {
            image.entries[static_cast<std::size_t>(index++)] = macro;
        }
        image.count.Set(static_cast<std::uint16_t>(index));
        image.checksum.Set(MacroStoreChecksum(image));
        return ToByteArray(image);
    }
    // A store with count 0 and zeroed entries. Only the two checksum bytes at 8802 and 8803 are
    // set.
    static QByteArray EmptyStoreFile() {
        QByteArray bytes(8804, '\0');
        bytes[8802] = '\x51';
        bytes[8803] = '\x38';
        return bytes;
    }

    TemporaryFolder folder_;
};

// With no file, loading counts as a repair: an empty store is written at once and the in-memory
// count is 0.
TEST_F(MacroStoreTest, withoutAFileAnEmptyStoreIsWrittenAtOnce) {
    MacroStore store(Paths());
    const MacroStoreLoad load = store.LoadMacroStore(NameListing::Build);
    EXPECT_TRUE(load.repaired);
    EXPECT_TRUE(load.names.isEmpty());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.FilePath(), folder_.Path("config/macro.kiv"));
    EXPECT_EQ(folder_.ReadFile("config/macro.kiv"), EmptyStoreFile());
}

// Build lists names in entry order, non-Latin names included. Skip returns no names even though
// the store is loaded.
TEST_F(MacroStoreTest, aValidFileIsLoadedWithItsNamesInListOrder) {
    folder_.WriteFile("config/macro.kiv",
                      FileWith({Macro("Burst", KeyCodes::A), Macro("连发", KeyCodes::Spacebar)}));
    MacroStore store(Paths());
    const MacroStoreLoad load = store.LoadMacroStore(NameListing::Build);
    EXPECT_FALSE(load.repaired);
    EXPECT_EQ(load.names, (QStringList{"Burst", "连发"}));
    EXPECT_EQ(store.Entry(1).functionPart.stepCodes[0], KeyCodes::Spacebar);
    EXPECT_TRUE(store.LoadMacroStore(NameListing::Skip).names.isEmpty());
}

// damage takes the bytes of a valid one-macro file and returns a broken version of them.
struct InvalidFileCase {
    const char* description;
    std::function<QByteArray(QByteArray valid)> damage;
};

class InvalidMacroFileTest : public MacroStoreTest,
                             public ::testing::WithParamInterface<InvalidFileCase> {};

// In the default access mode, the bad file is copied to macro.kiv.damaged byte for byte. The
// callback gets that copy's path once, and the original is overwritten by the empty store.
TEST_P(InvalidMacroFileTest, isReplacedByAnEmptyStoreAfterItsBytesAreKept) {
    const QByteArray damaged = GetParam().damage(FileWith({Macro("Burst", KeyCodes::A)}));
    folder_.WriteFile("config/macro.kiv", damaged);
    MacroStore store(Paths());
    QStringList told;
    store.OnDamagedCopyKept = [&told](const QString& copy) { told << copy; };
    const MacroStoreLoad load = store.LoadMacroStore(NameListing::Build);
    EXPECT_TRUE(load.repaired);
    EXPECT_TRUE(load.damaged);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(folder_.ReadFile("config/macro.kiv"), EmptyStoreFile());
    EXPECT_EQ(folder_.ReadFile("config/macro.kiv.damaged"), damaged);
    EXPECT_EQ(told, QStringList{folder_.Path("config/macro.kiv.damaged")});
}

// In read-only mode the bad file is reported as damaged but nothing is written: no repair, no
// .damaged copy, and the config folder still holds only macro.kiv.
TEST_P(InvalidMacroFileTest, isOnlyReportedWhenReadOnly) {
    const QByteArray damaged = GetParam().damage(FileWith({Macro("Burst", KeyCodes::A)}));
    folder_.WriteFile("config/macro.kiv", damaged);
    MacroStore store(Paths());
    const MacroStoreLoad load = store.LoadMacroStore(NameListing::Build, StoreAccess::ReadOnly);
    EXPECT_TRUE(load.damaged);
    EXPECT_FALSE(load.repaired);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(folder_.ReadFile("config/macro.kiv"), damaged);
    EXPECT_EQ(folder_.Entries("config"), QStringList{"macro.kiv"});
}

// The reader alone already returns no value for each kind of damage.
TEST_P(InvalidMacroFileTest, isRefusedByTheReaderOfTheBytes) {
    EXPECT_EQ(ParseMacroStore(GetParam().damage(FileWith({Macro("Burst", KeyCodes::A)}))),
              std::nullopt);
}

// Rewrites only the count, then recomputes the checksum. The checksum stays correct, so any
// rejection must come from the count.
QByteArray WithCount(QByteArray bytes, std::uint16_t count) {
    MacroStoreImage image = *RecordFromBytes<MacroStoreImage>(bytes);
    image.count.Set(count);
    image.checksum.Set(MacroStoreChecksum(image));
    return ToByteArray(image);
}

// Files of 8805 and 8803 bytes are refused. A count above 100 is refused even when the checksum
// matches.
INSTANTIATE_TEST_SUITE_P(
    Damage, InvalidMacroFileTest,
    ::testing::Values(
        InvalidFileCase{"one byte too long", [](QByteArray valid) { return valid + '\0'; }},
        InvalidFileCase{"one byte short", [](QByteArray valid) { return valid.left(8803); }},
        InvalidFileCase{"count of 101 with a correct checksum",
                        [](QByteArray valid) { return WithCount(valid, 101); }},
        InvalidFileCase{"count of 65535 with a correct checksum",
                        [](QByteArray valid) { return WithCount(valid, 0xFFFF); }},
        InvalidFileCase{"a changed byte in an unused entry",
                        [](QByteArray valid) {
                            // Offset 2 + 88 * 99 is the first byte of entry 99, far past the count
                            // of 1. Refusing this change shows that the checksum covers unused
                            // entries as well.
                            valid[2 + 88 * 99] = 'x';
                            return valid;
                        }},
        InvalidFileCase{"a changed checksum",
                        [](QByteArray valid) {
                            // XOR with 0x10 flips one bit of the last checksum byte, so the stored
                            // and computed checksums differ.
                            valid[8803] = static_cast<char>(valid[8803] ^ 0x10);
                            return valid;
                        }}),
    DescriptionName());

struct LeftAloneCase {
    const char* description;
    // Puts the file in place of config/macro.kiv, then runs `load` as the
    // case needs (as a plain user, on a full disk).
    std::function<bool(const TemporaryFolder& folder, const std::function<bool()>& load)> run;
};

class LeftAloneMacroFileTest : public MacroStoreTest,
                               public ::testing::WithParamInterface<LeftAloneCase> {};

// load builds a store, collects the reported paths in one list, edits the image and tries to save,
// then loads again. Both callbacks feed that list, so it equals just the file path only if the
// file was reported left alone once and no damaged copy was announced. The size, or the link
// target for a symbolic link, must match before and after, and no .damaged file may appear.
TEST_P(LeftAloneMacroFileTest, servesAnEmptyStoreAndNeverWritesOverIt) {
    const QString path = folder_.Path("config/macro.kiv");
    EXPECT_TRUE(GetParam().run(folder_, [this, &path] {
        const QFileInfo before(path);
        const QByteArray entryBefore = before.isSymLink()
                                           ? QFile::encodeName(before.symLinkTarget())
                                           : QByteArray::number(before.size());
        MacroStore store(Paths());
        QStringList leftAlone;
        store.OnFileLeftAlone = [&leftAlone](const QString& file) { leftAlone << file; };
        store.OnDamagedCopyKept = [&leftAlone](const QString& copy) { leftAlone << copy; };
        const MacroStoreLoad load = store.LoadMacroStore(NameListing::Build);
        // A macro recorded now stays in memory; a second look tells nothing.
        store.Entry(0) = Macro("New", KeyCodes::A);
        store.Image().count.Set(1);
        const bool saveRefused = !store.SaveMacroStore();
        store.LoadMacroStore(NameListing::Skip);
        const QFileInfo after(path);
        const QByteArray entryAfter = after.isSymLink() ? QFile::encodeName(after.symLinkTarget())
                                                        : QByteArray::number(after.size());
        // The save must be refused, so a store that could not read the file never overwrites it.
        return load.leftAlone && !load.repaired && load.names.isEmpty() && saveRefused &&
               leftAlone == QStringList{path} && entryAfter == entryBefore &&
               !QFileInfo::exists(path + QStringLiteral(".damaged"));
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Trouble, LeftAloneMacroFileTest,
    ::testing::Values(
        LeftAloneCase{"a symbolic link into a volume not mounted yet",
                      [](const TemporaryFolder& folder, const std::function<bool()>& load) {
                          // MakeDanglingLink puts a link to a missing target at the macro file's
                          // path. load runs only if the link was made.
                          return testing::MakeDanglingLink(folder.Path("config/macro.kiv")) &&
                                 load();
                      }},
        LeftAloneCase{"a macro file its user may not read",
                      [](const TemporaryFolder& folder, const std::function<bool()>& load) {
                          // The file is made write-only for its owner, and load runs as an
                          // unprivileged user, so the permission really blocks reading.
                          folder.WriteFile("config/macro.kiv", QByteArray(8804, 'k'));
                          return QFile::setPermissions(folder.Path("config/macro.kiv"),
                                                       QFile::WriteOwner) &&
                                 testing::RunAsUnprivilegedUser(folder.Folder(), load);
                      }},
        LeftAloneCase{"a damaged macro file whose copy does not fit on the full disk",
                      [](const TemporaryFolder& folder, const std::function<bool()>& load) {
                          // The 12000-byte file has the wrong size and so counts as damaged.
                          // Writing its copy is the step that cannot fit.
                          folder.WriteFile("config/macro.kiv", QByteArray(12000, 'k'));
                          // Room for a store, none for the damaged file's copy.
                          FileSizeLimit limit(10000);
                          return load();
                      }}),
    DescriptionName());

// Under the shared umask, the new config folder gets mode 0700 and the new file 0600, which gives
// access to the owner only.
TEST_F(MacroStoreTest, newMacroFilesAndTheirFolderAreTheUsersAlone) {
    testing::CommonUmask umask;
    MacroStore store(Paths());
    store.LoadMacroStore(NameListing::Skip);
    EXPECT_EQ(testing::ModeOf(folder_.Path("config")), 0700);
    EXPECT_EQ(testing::ModeOf(folder_.Path("config/macro.kiv")), 0600);
}

// The file is read-only for its owner and the test runs unprivileged. The save after removing the
// entry must fail and leave the file's bytes as they were.
TEST_F(MacroStoreTest, aWriteProtectedMacroFileIsLeftUnchanged) {
    const QByteArray mine = FileWith({Macro("Burst", KeyCodes::A)});
    folder_.WriteFile("config/macro.kiv", mine);
    ASSERT_TRUE(QFile::setPermissions(folder_.Path("config/macro.kiv"), QFile::ReadOwner));
    EXPECT_TRUE(testing::RunAsUnprivilegedUser(folder_.Folder(), [this, &mine] {
        MacroStore store(Paths());
        store.LoadMacroStore(NameListing::Skip);
        store.RemoveEntry(0);
        return !store.SaveMacroStore() && folder_.ReadFile("config/macro.kiv") == mine;
    }));
}

// After the count is set to 1, MacroStoreBytes must produce bytes that ParseMacroStore accepts, so
// it writes a checksum that matches the changed image. Serializing the reparsed image again gives
// the same bytes.
TEST_F(MacroStoreTest, theBytesOfAStoreReadBackAsTheSameImage) {
    const QByteArray file =
        FileWith({Macro("Burst", KeyCodes::A), Macro("Jump", KeyCodes::Spacebar)});
    std::optional<MacroStoreImage> image = ParseMacroStore(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(ListMacroNames(*image), (QStringList{"Burst", "Jump"}));
    image->count.Set(1);
    const QByteArray saved = MacroStoreBytes(*image);
    const std::optional<MacroStoreImage> reread = ParseMacroStore(saved);
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->count.Value(), 1);
    EXPECT_EQ(ToByteArray(*reread), saved);
}

// An all-zero image with count 100 and a matching checksum loads without repair. With 101 refused
// above, 100 is the highest valid count.
TEST_F(MacroStoreTest, aFullStoreOfOneHundredIsValid) {
    MacroStoreImage image{};
    image.count.Set(100);
    image.checksum.Set(MacroStoreChecksum(image));
    folder_.WriteFile("config/macro.kiv", ToByteArray(image));
    MacroStore store(Paths());
    EXPECT_FALSE(store.LoadMacroStore(NameListing::Build).repaired);
    EXPECT_EQ(store.Count(), 100);
}

// Loading with Skip leaves the sixteenth unit 'P' in the image. Listing with Build cuts the name
// to fifteen units and zeroes unit 15 inside the stored entry.
TEST_F(MacroStoreTest, listingCutsASixteenUnitNameInTheImage) {
    ActionRecord longName = Macro("", KeyCodes::A);
    longName.name.SetText("ABCDEFGHIJKLMNOP");
    folder_.WriteFile("config/macro.kiv", FileWith({longName}));
    MacroStore store(Paths());
    store.LoadMacroStore(NameListing::Skip);
    EXPECT_EQ(store.Entry(0).name.Unit(15), u'P');
    EXPECT_EQ(store.LoadMacroStore(NameListing::Build).names, QStringList{"ABCDEFGHIJKLMNO"});
    EXPECT_EQ(store.Entry(0).name.Unit(15), 0);
}

// Matching is exact: case and trailing spaces count, and the empty name matches the empty entry at
// index 1. With two entries named "Burst", the first one (index 0) is returned. A miss gives -1.
TEST_F(MacroStoreTest, findComparesNamesExactly) {
    folder_.WriteFile("config/macro.kiv",
                      FileWith({Macro("Burst", KeyCodes::A), Macro("", KeyCodes::A),
                                Macro("Burst", KeyCodes::Spacebar)}));
    MacroStore store(Paths());
    store.LoadMacroStore(NameListing::Build);
    EXPECT_EQ(store.FindMacroByName("Burst"), 0);
    EXPECT_EQ(store.FindMacroByName("burst"), -1);
    EXPECT_EQ(store.FindMacroByName("Burst "), -1);
    EXPECT_EQ(store.FindMacroByName(""), 1);
    EXPECT_EQ(store.FindMacroByName("Missing"), -1);
}

// After RemoveEntry(1) the count is 1. The bytes of "Two" still sit in slot 1, because removal
// leaves the old last entry, but slots at or past the count are not searched.
TEST_F(MacroStoreTest, findLooksOnlyAtUsedEntries) {
    folder_.WriteFile("config/macro.kiv",
                      FileWith({Macro("One", KeyCodes::A), Macro("Two", KeyCodes::A)}));
    MacroStore store(Paths());
    store.LoadMacroStore(NameListing::Skip);
    store.RemoveEntry(1);
    EXPECT_EQ(store.FindMacroByName("Two"), -1);
}

// Removing entry 0 shifts later entries down and lowers the count. It does not clear the slot that
// held the old last entry, so slot 2 still equals the third macro. Indices equal to the count, or
// negative, are ignored.
TEST_F(MacroStoreTest, removeClosesTheGapAndLeavesTheOldLastEntry) {
    const ActionRecord first = Macro("1", KeyCodes::A);
    const ActionRecord second = Macro("2", KeyCodes::Letter('B'));
    const ActionRecord third = Macro("3", KeyCodes::Letter('C'));
    folder_.WriteFile("config/macro.kiv", FileWith({first, second, third}));
    MacroStore store(Paths());
    store.LoadMacroStore(NameListing::Skip);
    store.RemoveEntry(0);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(ToByteArray(store.Entry(0)), ToByteArray(second));
    EXPECT_EQ(ToByteArray(store.Entry(1)), ToByteArray(third));
    EXPECT_EQ(ToByteArray(store.Entry(2)), ToByteArray(third));
    store.RemoveEntry(2); // beyond the count: nothing happens
    store.RemoveEntry(-1);
    EXPECT_EQ(store.Count(), 2);
}

// The entry and count are set by hand without touching the checksum. The save must therefore
// compute a new one: the reread loads without repair and matches the in-memory image byte for
// byte.
TEST_F(MacroStoreTest, saveWritesTheImageWithAFreshChecksum) {
    MacroStore store(Paths());
    store.LoadMacroStore(NameListing::Skip);
    store.Entry(0) = Macro("New", KeyCodes::A);
    store.Image().count.Set(1);
    ASSERT_TRUE(store.SaveMacroStore());
    MacroStore reread(Paths());
    const MacroStoreLoad load = reread.LoadMacroStore(NameListing::Build);
    EXPECT_FALSE(load.repaired);
    EXPECT_EQ(load.names, QStringList{"New"});
    EXPECT_EQ(ToByteArray(reread.Image()), ToByteArray(store.Image()));
}

// The 4000-byte limit is below the 8804 bytes a store needs, so the write fails. The limit ends
// with its scope before the old file is read back. The in-memory removal is kept (count 0), while
// the file still holds the original macro.
TEST_F(MacroStoreTest, aSaveThatFailsKeepsTheOldFileAndTheImage) {
    folder_.WriteFile("config/macro.kiv", FileWith({Macro("Kept", KeyCodes::A)}));
    MacroStore store(Paths());
    store.LoadMacroStore(NameListing::Skip);
    store.RemoveEntry(0);
    {
        FileSizeLimit limit(4000);
        EXPECT_FALSE(store.SaveMacroStore());
    }
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(folder_.ReadFile("config/macro.kiv"), FileWith({Macro("Kept", KeyCodes::A)}));
}

} // namespace
} // namespace wgmouse
