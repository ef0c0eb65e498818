/*
 * Runs the wgmousectl tool as a child process in a fresh temporary folder and checks four things:
 * its exit statuses, the text on its output and error streams, its JSON against named schemas, and
 * the bytes it leaves on disk. WgmousectlTest::Run sets WGMOUSE_HOME to the folder's data/
 * subfolder, so every path the tool prints starts with Data(). When the tests run as root, Run can
 * start the tool as another account so that refusals on access rights can be seen. Tests build
 * inputs with the profile and macro-store helpers and compare results with golden files read by
 * TestData. DataSnapshot proves that reading commands leave every file unchanged.
 */
#include "json_schema_check.h"
#include "macros/macro_store.h"
#include "platform/files_test_support.h"
#include "profiles/factory_profile.h"
#include "profiles/profile_record.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wgmouse {
namespace {

using testing::JsonLine;
using testing::MatchesSchema;
using testing::TemporaryFolder;

// Result of one run. status stays -1 when the tool did not exit normally, so a crash can never
// pass a check for status 0, 1 or 2.
struct Outcome {
    int status = -1;
    QString out;
    QString error;
};

// Reads a file from the test data folder set by the build. A file that cannot be opened fails the
// current test and names the relative path, but the test goes on.
QByteArray TestData(const QString& relative) {
    QFile file(QStringLiteral(WGMOUSE_TEST_DATA_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// Chooses the account Run starts the tool under. UnprivilegedUser only has an effect when the test
// process runs as root.
enum class RunAs { ThisUser, UnprivilegedUser };

// Each test gets its own TemporaryFolder, so data/ starts absent and the files a test writes are
// seen only by that test's runs.
class WgmousectlTest : public ::testing::Test {
protected:
    // Runs wgmousectl with the data folder `data/` of the temporary folder;
    // as root, for checks of access rights, as a user root is not.
    Outcome Run(const QStringList& arguments, RunAs user = RunAs::ThisUser) {
        QProcess process;
        // Keeps the whole current environment and overrides only WGMOUSE_HOME, so the tests can
        // expect every data path to begin with Data().
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WGMOUSE_HOME"), Data());
        process.setProcessEnvironment(environment);
        // Because of this working directory, relative arguments such as mine.pro or kept.pro
        // resolve inside the temporary folder.
        process.setWorkingDirectory(folder_.Folder());
        // Without root there is no other account to switch to, so the tool then runs as the
        // current user with that user's permissions.
        if (user == RunAs::UnprivilegedUser && geteuid() == 0) {
            // A copy of the tool in the test's folder: the build folder may
            // lie where that user cannot reach (below /root).
            const QString tool = folder_.Path("bin/wgmousectl");
            QDir().mkpath(folder_.Path("bin"));
            QFile::copy(QStringLiteral(WGMOUSECTL_PATH), tool);
            testing::HandToUnprivilegedUser(folder_.Folder());
            // setpriv sets the real and effective user and group ids and clears the supplementary
            // groups, then runs the copied tool with the same arguments.
            process.start(QStringLiteral("setpriv"),
                          QStringList{QStringLiteral("--reuid=%1").arg(testing::UnprivilegedUser),
                                      QStringLiteral("--regid=%1").arg(testing::UnprivilegedGroup),
                                      QStringLiteral("--clear-groups"), tool} +
                              arguments);
        } else {
            process.start(QStringLiteral(WGMOUSECTL_PATH), arguments);
        }
        // A run that takes longer than 60000 ms, one minute, fails the test.
        EXPECT_TRUE(process.waitForFinished(60000));
        // A crash or kill gives -1 instead of the exit code. Both streams are decoded as UTF-8,
        // which the checks on umlaut and Chinese names depend on.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Ends in a slash, so Data() + "config.ini" forms the full path as the tool prints it.
    QString Data() const { return folder_.Path("data/"); }
    // Takes a 0-based index and returns a path relative to the temporary folder: index 4 gives
    // data/config/Default5.pro.
    QString ProfileFile(int index) const {
        return QStringLiteral("data/config/Default%1.pro").arg(index + 1);
    }
    // Golden profile for the same 0-based index: index 2 reads profiles/Default3.pro from the test
    // data folder.
    QByteArray Golden(int index) const {
        return TestData(QStringLiteral("profiles/Default%1.pro").arg(index + 1));
    }
    // A valid profile unlike any factory one; button 3 holds Ctrl+C.
    static QByteArray CustomProfile() {
        // Starts from factory profile 1 and changes the name, report rate and button 3. reportRate
        // 8 is shown as 1000 Hz, while the factory code 1 is shown as 125 Hz.
        ProfileRecord profile = FactoryProfile(1);
        profile.profileName.SetText(QStringLiteral("Für Spiele"));
        profile.reportRate = 8;
        // buttons is 0-based, so element 2 is the button the tool prints as 3.
        ActionRecord& button = profile.buttons[2];
        button.functionPart.kind = static_cast<std::uint8_t>(ActionKind::HotKey);
        button.functionPart.functionIndex = 19;
        button.functionPart.singleCode = 0;
        button.SetModifier(Modifier::Ctrl, true);
        BuildCombinationSteps(button, KeyCodes::Letter('C'));
        // Must come after every edit, otherwise the stored checksum would not match the changed
        // bytes and show would not report it valid.
        StoreChecksum(profile);
        // One profile image. The load test shows its length as 2196 bytes, since adding one byte
        // gives the reported 2197.
        return ToByteArray(profile);
    }
    // An ASSERT inside a void helper only returns from the helper, so a test that calls this still
    // runs on after a failed init.
    void Initialise() { ASSERT_EQ(Run({"init"}).status, 0); }

    // Every file under data/ with its bytes and access rights.
    QMap<QString, QPair<QByteArray, QFile::Permissions>> DataSnapshot() const {
        // Keyed by full path, so two snapshots compare equal only when the same files hold the
        // same bytes and the same access rights.
        QMap<QString, QPair<QByteArray, QFile::Permissions>> files;
        // Hidden and System entries are included and subfolders are walked, so dot files and
        // entries such as broken links below data/ are compared too.
        QDirIterator entries(Data(), QDir::Files | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            files.insert(path, {file.readAll(), file.permissions()});
        }
        return files;
    }

    TemporaryFolder folder_;
};

// init on a folder with no data/ announces each file it creates, with its full path. The results
// must equal the golden first-start files byte for byte.
TEST_F(WgmousectlTest, initOnAnEmptyFolderCreatesEveryFileAsTheFactoryMadeIt) {
    const Outcome outcome = Run({"init"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.out.contains(QStringLiteral("Data folder: ") + Data()));
    // Only the first and last profile are checked in the messages; all five are compared by
    // content below.
    for (const QString& file :
         {QStringLiteral("config.ini"), QStringLiteral("currentDpi.ini"),
          QStringLiteral("config/Default1.pro"), QStringLiteral("config/Default5.pro")}) {
        EXPECT_TRUE(outcome.out.contains(QStringLiteral("created ") + Data() + file))
            << file.toStdString();
    }
    EXPECT_EQ(folder_.ReadFile("data/config.ini"), TestData("settings/config-first-start.ini"));
    EXPECT_EQ(folder_.ReadFile("data/currentDpi.ini"),
              TestData("settings/currentDpi-first-start.ini"));
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(index)), Golden(index)) << index;
    }
}

TEST_F(WgmousectlTest, initReportsOnlyWhatItRepaired) {
    Initialise();
    // A second init on untouched files reports that nothing needed repair.
    EXPECT_TRUE(Run({"init"}).out.contains("Every file was in order."));
    // 2197 zero bytes, one more than a profile, damage only Default3. init must name that file as
    // repaired, not mention Default2, and restore the golden bytes.
    folder_.WriteFile("data/config/Default3.pro", QByteArray(2197, '\0'));
    const Outcome outcome = Run({"init"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.contains(QStringLiteral("repaired ") + Data() + "config/Default3.pro"));
    EXPECT_FALSE(outcome.out.contains("Default2.pro"));
    EXPECT_EQ(folder_.ReadFile(ProfileFile(2)), Golden(2));
}

TEST_F(WgmousectlTest, aSettingThatIsNotANumberStopsWithStatusOneAndChangesNothing) {
    // A VID that is not a number makes init stop with status 1 before it creates anything.
    folder_.WriteFile("data/config.ini", "[Setting]\nVID=12G9\n");
    const Outcome outcome = Run({"init"});
    EXPECT_EQ(outcome.status, 1);
    // The error names the file, the key and the value. config.ini keeps its bytes and data/config
    // is never made.
    EXPECT_TRUE(outcome.error.contains(Data() + "config.ini")) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains("VID"));
    EXPECT_TRUE(outcome.error.contains("12G9"));
    EXPECT_EQ(folder_.ReadFile("data/config.ini"), QByteArray("[Setting]\nVID=12G9\n"));
    EXPECT_FALSE(folder_.Exists("data/config"));
}

TEST_F(WgmousectlTest, anOutOfRangeCurrentProfileIsReplacedByTheFirst) {
    // CurrentProfile is 0-based in config.ini. 9 lies outside 0 to 4, so init writes 0, which show
    // then reports as Profile 1.
    folder_.WriteFile("data/config.ini", "[Setting]\nCurrentProfile=9\n");
    ASSERT_EQ(Run({"init"}).status, 0);
    EXPECT_TRUE(folder_.ReadFile("data/config.ini")->contains("CurrentProfile=0\n"));
    EXPECT_TRUE(Run({"show"}).out.startsWith("Profile 1 (active)"));
}

// Every --help and --version form must exit 0, print only to standard output and leave data/
// uncreated.
TEST_F(WgmousectlTest, helpAndVersionWorkEverywhere) {
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"--version"}, QStringList{"init", "--help"},
          QStringList{"show", "--help"}, QStringList{"reset", "--help"},
          QStringList{"save", "--help"}, QStringList{"load", "--help"},
          QStringList{"macros", "--help"}, QStringList{"show", "--version"},
          QStringList{"reset", "--version"}}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments.join(' ').toStdString();
        EXPECT_FALSE(outcome.out.isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.error.isEmpty()) << arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(Run({"--version"}).out.startsWith("wgmousectl "));
    EXPECT_TRUE(Run({"load", "--help"}).out.startsWith("usage: wgmousectl load FILE 1-5\n"));
    // The commands that print JSON say so and name their schema; the others do not offer it.
    for (const char* command : {"show", "devices", "macros", "watch"}) {
        const QString help = Run({command, "--help"}).out;
        EXPECT_TRUE(help.contains(" [--json]\n")) << help.toStdString();
        EXPECT_TRUE(help.contains(QStringLiteral("wgmousectl-%1.schema.json").arg(command)))
            << help.toStdString();
    }
    EXPECT_FALSE(Run({"load", "--help"}).out.contains("--json"));
    EXPECT_TRUE(Run({"--help"}).out.contains("  show [1-5 | FILE] [--json] print a profile"));
    // Help never touches the data folder.
    EXPECT_FALSE(folder_.Exists("data"));
}

// description names the case; arguments are handed to Run as they stand.
struct UsageCase {
    const char* description;
    QStringList arguments;
};

class WgmousectlUsageTest : public WgmousectlTest,
                            public ::testing::WithParamInterface<UsageCase> {};

// Status 2 marks wrong usage, while file problems give 1. The message goes to standard error,
// nothing goes to standard output, and data/ is never created.
TEST_P(WgmousectlUsageTest, wrongUsageEndsWithStatusTwoAndAMessage) {
    const Outcome outcome = Run(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_TRUE(outcome.out.isEmpty());
    EXPECT_FALSE(folder_.Exists("data"));
}

// Covers missing, extra and misplaced arguments, profile numbers outside 1 to 5 (0 and 6), and
// --json on commands without JSON output, also when --json sits between other arguments.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WgmousectlUsageTest,
    ::testing::Values(UsageCase{"no command", {}}, UsageCase{"unknown command", {"frobnicate"}},
                      UsageCase{"unknown option", {"show", "--all"}},
                      UsageCase{"init with an argument", {"init", "1"}},
                      UsageCase{"show with two arguments", {"show", "1", "2"}},
                      UsageCase{"reset without a profile", {"reset"}},
                      UsageCase{"reset of profile 6", {"reset", "6"}},
                      UsageCase{"reset of profile 0", {"reset", "0"}},
                      UsageCase{"save without a file", {"save", "1"}},
                      UsageCase{"save with the file first", {"save", "x.pro", "1"}},
                      UsageCase{"load with the number first", {"load", "1", "x.pro"}},
                      UsageCase{"macros with an argument", {"macros", "all"}},
                      UsageCase{"json for a command that prints none", {"init", "--json"}},
                      UsageCase{"json for reset", {"reset", "--json", "1"}},
                      UsageCase{"show with two arguments beside json",
                                {"show", "1", "--json", "2"}}),
    testing::DescriptionName());

TEST_F(WgmousectlTest, showPrintsTheActiveProfileAsText) {
    // With CurrentProfile=2 and no init, show still describes profile 3 from factory values: its
    // default path, a valid checksum, 125 Hz, and active level 2 at 1200 DPI.
    folder_.WriteFile("data/config.ini", "[Setting]\nCurrentProfile=2\n");
    const Outcome outcome = Run({"show"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    const QString expectedStart = QStringLiteral("Profile 3 (active): ") + Data() +
                                  "config/Default3.pro\n" +
                                  "Name: Default3\nChecksum: valid\nPolling rate: 125 Hz\n"
                                  "Active DPI level: 2 (1200 DPI)\nDPI levels:\n"
                                  "  1: in use, 800 DPI, colour 9,0,0 (levels 0-9)\n";
    EXPECT_TRUE(outcome.out.startsWith(expectedStart)) << outcome.out.toStdString();
    // Only some button and desktop lines are checked, wherever they appear, because the full text
    // is long. Colours are printed in levels 0 to 9.
    for (const char* line : {"Light mode: breathing\n", "Profile colour: 0,9,9 (levels 0-9)\n",
                             "  1: Click\n", "  4: DPI -\n", "  10: Disable\n", "  12: Forward\n",
                             "  Pointer speed: 10 (1-20)\n", "  Enhance pointer precision: off\n",
                             "  Double-click time: 550 ms\n", "  Wheel scroll lines: 3\n"}) {
        EXPECT_TRUE(outcome.out.contains(QString::fromLatin1(line))) << line;
    }
}

// show with a path reads that file alone. The custom name, 1000 Hz and Ctrl+C on button 3 appear,
// and data/ is never created.
TEST_F(WgmousectlTest, showOfAFileDescribesItAndTouchesNothingElse) {
    folder_.WriteFile("mine.pro", CustomProfile());
    const Outcome outcome = Run({"show", folder_.Path("mine.pro")});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.out.contains(QStringLiteral("Name: Für Spiele\n")));
    EXPECT_TRUE(outcome.out.contains("Polling rate: 1000 Hz\n"));
    EXPECT_TRUE(outcome.out.contains("  3: Ctrl+C\n"));
    EXPECT_FALSE(folder_.Exists("data"));
}

TEST_F(WgmousectlTest, showOfAnInvalidFileSaysWhyWithStatusOne) {
    // A 100-byte file is refused for its length. A file of 2196 zero bytes has the right length,
    // so its refusal comes from the checksum.
    folder_.WriteFile("short.pro", QByteArray(100, 'x'));
    folder_.WriteFile("zero.pro", QByteArray(2196, '\0'));
    const std::pair<const char*, const char*> cases[] = {
        {"short.pro", "100 bytes"}, {"zero.pro", "checksum"}, {"missing.pro", "does not exist"}};
    for (const auto& [file, reason] : cases) {
        // JSON or not, the refusal is a message and a status; nothing is printed.
        for (const QStringList& options : {QStringList{}, QStringList{"--json"}}) {
            const Outcome outcome = Run(QStringList{"show", folder_.Path(file)} + options);
            EXPECT_EQ(outcome.status, 1) << file;
            EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
            EXPECT_TRUE(outcome.error.contains(folder_.Path(file))) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.error.contains(QString::fromLatin1(reason)))
                << outcome.error.toStdString();
        }
    }
    // The refused file keeps its bytes and no data folder is created.
    EXPECT_EQ(folder_.ReadFile("short.pro"), QByteArray(100, 'x'));
    EXPECT_FALSE(folder_.Exists("data"));
}

TEST_F(WgmousectlTest, showJsonHoldsTheProfilesItemsAsNumbersAndMatchesItsSchema) {
    // Needs no init. The JSON form reports profile 3's default path with fileExists false, and the
    // warning stays on standard error.
    folder_.WriteFile("data/config.ini", "[Setting]\nCurrentProfile=2\n");
    const Outcome outcome = Run({"show", "--json"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    // The file is yet to be made: the message stays on the error stream.
    EXPECT_TRUE(outcome.error.contains("does not exist yet")) << outcome.error.toStdString();
    EXPECT_TRUE(MatchesSchema(outcome.out, "show"));
    // Standard output must be exactly one compact line, which JsonLine then parses.
    ASSERT_EQ(outcome.out.count('\n'), 1) << "one compact document";
    const QJsonObject document = JsonLine(outcome.out);
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["path"], Data() + "config/Default3.pro");
    EXPECT_EQ(document["profileNumber"], 3);
    EXPECT_EQ(document["active"], true);
    EXPECT_EQ(document["fileExists"], false);
    const QJsonObject profile = document["profile"].toObject();
    EXPECT_EQ(profile["name"], "Default3");
    EXPECT_EQ(profile["checksum"]["valid"], true);
    // The stored and computed checksums are compared with each other instead of with fixed values.
    EXPECT_EQ(profile["checksum"]["stored"], profile["checksum"]["computed"]);
    EXPECT_EQ(profile["pollingRate"].toObject(), (QJsonObject{{"code", 1}, {"hz", 125}}));
    EXPECT_EQ(profile["activeDpiLevel"], 2);
    const QJsonArray levels = profile["dpiLevels"].toArray();
    // Six DPI levels and twelve buttons are listed. Button numbers are 1-based: index 3 is button
    // 4, whose function is DPI -.
    ASSERT_EQ(levels.size(), 6);
    EXPECT_EQ(levels[0].toObject(),
              (QJsonObject{{"level", 1},
                           {"inUse", true},
                           {"code", 0},
                           {"dpi", 800},
                           {"colour", QJsonObject{{"red", 9}, {"green", 0}, {"blue", 0}}}}));
    EXPECT_EQ(levels[1]["dpi"], 1200);
    EXPECT_EQ(profile["light"]["mode"], "breathing");
    EXPECT_EQ(profile["profileColour"].toObject(),
              (QJsonObject{{"red", 0}, {"green", 9}, {"blue", 9}}));
    const QJsonArray buttons = profile["buttons"].toArray();
    ASSERT_EQ(buttons.size(), 12);
    const std::pair<int, const char*> functions[] = {
        {0, "Click"}, {3, "DPI -"}, {9, "Disable"}, {11, "Forward"}};
    for (const auto& [index, function] : functions) {
        EXPECT_EQ(buttons[index]["button"], index + 1);
        EXPECT_EQ(buttons[index]["function"], function) << index;
    }
    EXPECT_EQ(profile["desktop"].toObject(), (QJsonObject{{"pointerSpeed", 10},
                                                          {"enhancePointerPrecision", false},
                                                          {"doubleClickTimeMs", 550},
                                                          {"wheelScrollLines", 3}}));
}

// The option is accepted before or after a path and with a stored profile number. The custom
// profile is written both as an outside file and as profile 5.
TEST_F(WgmousectlTest, showJsonOfAFileOrAStoredProfileTakesTheOptionAnywhere) {
    Initialise();
    folder_.WriteFile("mine.pro", CustomProfile());
    folder_.WriteFile(ProfileFile(4), CustomProfile());
    for (const QStringList& arguments : {QStringList{"show", "--json", folder_.Path("mine.pro")},
                                         QStringList{"show", folder_.Path("mine.pro"), "--json"},
                                         QStringList{"show", "5", "--json"}}) {
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
        EXPECT_TRUE(MatchesSchema(outcome.out, "show")) << arguments.join(' ').toStdString();
        const QJsonObject document = JsonLine(outcome.out);
        const bool stored = arguments.contains("5");
        // A default QJsonValue is null, so an outside file must report profileNumber as an
        // explicit null; a member that is left out would read as undefined and fail.
        EXPECT_EQ(document["profileNumber"], stored ? QJsonValue(5) : QJsonValue());
        // Profile 5 is not the active one after init, and an outside file is never active.
        EXPECT_EQ(document["active"], false);
        EXPECT_EQ(document["fileExists"], true);
        const QJsonObject profile = document["profile"].toObject();
        EXPECT_EQ(profile["name"], QStringLiteral("Für Spiele"));
        EXPECT_EQ(profile["pollingRate"]["hz"], 1000);
        EXPECT_EQ(profile["buttons"][2]["function"], "Ctrl+C");
    }
}

TEST_F(WgmousectlTest, macrosJsonListsEachMacrosStepsAndMatchesItsSchema) {
    // Without data/, the macro list is empty and nothing is created.
    Outcome outcome = Run({"macros", "--json"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(MatchesSchema(outcome.out, "macros"));
    EXPECT_EQ(JsonLine(outcome.out)["macros"], QJsonArray());
    EXPECT_FALSE(folder_.Exists("data"));

    // Builds a store image with two entries. The first has four steps and the second only a name.
    MacroStoreImage image{};
    ActionRecord& macro = image.entries[0];
    macro.name.SetText(QStringLiteral("连发"));
    AppendStep(macro.functionPart, KeyCodes::LeftCtrl, StepAction::Press);
    AppendStep(macro.functionPart, KeyCodes::MouseLeft, StepAction::Press);
    AppendStep(macro.functionPart, KeyCodes::MouseLeft, StepAction::Release);
    AppendStep(macro.functionPart, KeyCodes::LeftCtrl, StepAction::Release);
    image.entries[1].name.SetText(QStringLiteral("Empty"));
    // count and checksum are set last, after all entries are filled in, so the checksum covers the
    // final bytes.
    image.count.Set(2);
    image.checksum.Set(MacroStoreChecksum(image));
    folder_.WriteFile("data/config/macro.kiv", ToByteArray(image));
    outcome = Run({"macros", "--json"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(MatchesSchema(outcome.out, "macros"));
    // Each step shows the key's printed name, its raw code, and down or up for press or release.
    const auto step = [](const char* key, KeyCode code, const char* action) {
        return QJsonObject{{"key", key}, {"code", code}, {"action", action}};
    };
    EXPECT_EQ(
        JsonLine(outcome.out),
        (QJsonObject{
            {"version", 1},
            {"path", Data() + "config/macro.kiv"},
            {"macros",
             QJsonArray{
                 QJsonObject{{"number", 1},
                             {"name", QStringLiteral("连发")},
                             {"steps", QJsonArray{step("L-CTRL", KeyCodes::LeftCtrl, "down"),
                                                  step("mouse left", KeyCodes::MouseLeft, "down"),
                                                  step("mouse left", KeyCodes::MouseLeft, "up"),
                                                  step("L-CTRL", KeyCodes::LeftCtrl, "up")}}},
                 QJsonObject{{"number", 2}, {"name", "Empty"}, {"steps", QJsonArray()}}}}}))
        << outcome.out.toStdString();
}

TEST_F(WgmousectlTest, devicesJsonWithoutAnyDeviceIsAnEmptyListThatMatchesItsSchema) {
    // With no matching device, devices still reports the vendor and product ids it looks for, as
    // strings, and gives empty lists.
    const Outcome outcome = Run({"devices", "--json"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(MatchesSchema(outcome.out, "devices"));
    const QJsonObject document = JsonLine(outcome.out);
    EXPECT_EQ(document["lookingFor"].toObject(),
              (QJsonObject{{"vendorId", "1209"}, {"productId", "0001"}}));
    EXPECT_EQ(document["collections"], QJsonArray());
    EXPECT_EQ(document["unusableNodes"], QJsonArray());
}

// The check of the schema tests is itself able to fail: real output with one
// fault each is refused.
TEST_F(WgmousectlTest, schemaCheckRefusesAMemberAddedMissingOrOfAnotherType) {
    // The document comes from a real run, so each faulty variant below differs from valid output
    // in one place only.
    const QJsonObject document = JsonLine(Run({"show", "--json"}).out);
    ASSERT_FALSE(document.isEmpty());
    // Rebuilds one compact line with a trailing newline, the shape the tool prints, so only the
    // injected fault can make the check fail.
    const auto line = [](const QJsonObject& object) {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + '\n';
    };
    ASSERT_TRUE(MatchesSchema(line(document), "show"));
    QJsonObject added = document;
    QJsonObject profile = added["profile"].toObject();
    profile.insert("undocumented", 1);
    added["profile"] = profile;
    QJsonObject missing = document;
    missing.remove("version");
    QJsonObject retyped = document;
    retyped["profileNumber"] = "1";
    // Version 2 has the right type, yet the check must still refuse it, so the version number
    // itself is checked.
    QJsonObject otherVersion = document;
    otherVersion["version"] = 2;
    for (const QJsonObject& faulty : {added, missing, retyped, otherVersion}) {
        EXPECT_FALSE(MatchesSchema(line(faulty), "show")) << line(faulty).toStdString();
    }
    // Empty output and plain text are refused as well.
    EXPECT_FALSE(MatchesSchema(QString(), "show")) << "no output is no document";
    EXPECT_FALSE(MatchesSchema("Profile 1 (active): x\n", "show"));
}

TEST_F(WgmousectlTest, resetRebuildsOneProfileOrAll) {
    Initialise();
    // All five files first hold the custom profile, so each reset can be seen. reset 2 restores
    // only index 1, and reset all restores all five.
    for (int index = 0; index < 5; ++index) {
        folder_.WriteFile(ProfileFile(index), CustomProfile());
    }
    ASSERT_EQ(Run({"reset", "2"}).status, 0);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(index)), index == 1 ? Golden(1) : CustomProfile())
            << index;
    }
    ASSERT_EQ(Run({"reset", "all"}).status, 0);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(folder_.ReadFile(ProfileFile(index)), Golden(index)) << index;
    }
}

TEST_F(WgmousectlTest, saveWritesTheProfileToAUtf8Path) {
    Initialise();
    folder_.WriteFile(ProfileFile(3), CustomProfile());
    // The path holds a space and Chinese characters, and the file must be found under that same
    // name.
    const QString path = folder_.Path(QStringLiteral("Sicherung 游戏.pro"));
    const Outcome outcome = Run({"save", "4", path});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_EQ(folder_.ReadFile(QStringLiteral("Sicherung 游戏.pro")), CustomProfile());
    // Saving into a folder that does not exist fails with status 1 and does not create the folder.
    EXPECT_EQ(Run({"save", "4", folder_.Path("missing/x.pro")}).status, 1);
    EXPECT_FALSE(folder_.Exists("missing"));
}

TEST_F(WgmousectlTest, loadReplacesTheProfileAndItsFile) {
    Initialise();
    folder_.WriteFile(QStringLiteral("Geladen 游戏.pro"), CustomProfile());
    // Loading into profile 5 overwrites only Default5.pro, and show 5 then lists the loaded
    // button.
    const Outcome outcome = Run({"load", folder_.Path(QStringLiteral("Geladen 游戏.pro")), "5"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_EQ(folder_.ReadFile(ProfileFile(4)), CustomProfile());
    EXPECT_EQ(folder_.ReadFile(ProfileFile(0)), Golden(0));
    EXPECT_TRUE(Run({"show", "5"}).out.contains("  3: Ctrl+C\n"));
}

TEST_F(WgmousectlTest, loadOfAnInvalidFileChangesNothingAndSaysWhy) {
    Initialise();
    // One extra byte makes 2197 bytes. The error gives that length and profile 1 keeps its golden
    // bytes.
    QByteArray tooLong = CustomProfile() + 'x';
    folder_.WriteFile("long.pro", tooLong);
    const Outcome outcome = Run({"load", folder_.Path("long.pro"), "1"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains("2197 bytes")) << outcome.error.toStdString();
    EXPECT_EQ(folder_.ReadFile(ProfileFile(0)), Golden(0));
}

TEST_F(WgmousectlTest, macrosListsNoneForAMissingFileWithoutWritingAndListsStoredMacros) {
    // Text form with no macro file: a count of 0, status 0 and no data/ created.
    Outcome outcome = Run({"macros"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.out.contains("0 macros"));
    EXPECT_FALSE(folder_.Exists("data"));

    MacroStoreImage image{};
    ActionRecord& macro = image.entries[0];
    macro.name.SetText(QStringLiteral("连发"));
    AppendStep(macro.functionPart, KeyCodes::LeftCtrl, StepAction::Press);
    AppendStep(macro.functionPart, KeyCodes::Letter('C'), StepAction::Press);
    AppendStep(macro.functionPart, KeyCodes::Letter('C'), StepAction::Release);
    AppendStep(macro.functionPart, KeyCodes::LeftCtrl, StepAction::Release);
    image.entries[1].name.SetText(QStringLiteral("Empty"));
    image.count.Set(2);
    image.checksum.Set(MacroStoreChecksum(image));
    folder_.WriteFile("data/config/macro.kiv", ToByteArray(image));
    outcome = Run({"macros"});
    ASSERT_EQ(outcome.status, 0);
    // One count line, then one numbered line per macro with its steps joined by commas, and (no
    // steps) for an empty entry.
    EXPECT_EQ(outcome.out,
              QStringLiteral("2 macros\n1. 连发: L-CTRL down, C down, C up, L-CTRL up\n"
                             "2. Empty: (no steps)\n"));
}

} // namespace
} // namespace wgmouse

namespace wgmouse {
namespace {

// Damaged profile and macro files and an empty currentDpi.ini are read by every listing command,
// in text and in JSON. The snapshots before and after must match in bytes and permissions.
TEST_F(WgmousectlTest, listingCommandsLeaveDamagedFilesByteIdentical) {
    Initialise();
    folder_.WriteFile("data/config/Default2.pro", QByteArray(100, 'x'));
    folder_.WriteFile("data/config/macro.kiv", QByteArray(30, 'm'));
    folder_.WriteFile("data/currentDpi.ini", "");
    const auto before = DataSnapshot();

    Outcome outcome = Run({"show", "2"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains(Data() + "config/Default2.pro is not a profile"))
        << outcome.error.toStdString();
    outcome = Run({"macros"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains(Data() + "config/macro.kiv is damaged"))
        << outcome.error.toStdString();
    // Undamaged profiles, the active one and profile 5, still show with status 0 beside the
    // damaged one.
    EXPECT_EQ(Run({"show"}).status, 0);
    EXPECT_EQ(Run({"show", "5"}).status, 0);
    // The status of devices is not checked; only its effect on the files counts here.
    Run({"devices"});
    // JSON reads the same way.
    EXPECT_EQ(Run({"show", "2", "--json"}).status, 1);
    EXPECT_EQ(Run({"macros", "--json"}).status, 1);
    EXPECT_EQ(Run({"show", "--json"}).status, 0);
    Run({"devices", "--json"});
    EXPECT_EQ(DataSnapshot(), before);
}

// The DPI index in currentDpi.ini is 0-based, so DPI=3 is shown as level 4. The checksum must
// still read valid although the level differs from the file.
TEST_F(WgmousectlTest, showOfTheActiveProfileWithAReportedDpiLevelHasAValidChecksum) {
    Initialise();
    // The mouse last reported level 4; the file still holds the factory level.
    folder_.WriteFile("data/currentDpi.ini", "[Setting]\nDPI=3\n");
    const Outcome outcome = Run({"show"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.out.contains("Checksum: valid\n")) << outcome.out.toStdString();
    EXPECT_TRUE(outcome.out.contains("Active DPI level: 4")) << outcome.out.toStdString();
}

TEST_F(WgmousectlTest, aDamagedProfileIsKeptBesideItsReplacementAndToldOnce) {
    Initialise();
    // 2196 bytes of 'd' have the right length but are not a valid profile.
    const QByteArray damaged(2196, 'd');
    folder_.WriteFile("data/config/Default2.pro", damaged);
    // reset 4 also finds the damaged Default2. It replaces that file with factory bytes and
    // reports that the old bytes were kept in Default2.pro.damaged.
    Outcome outcome = Run({"reset", "4"});
    ASSERT_EQ(outcome.status, 0) << outcome.error.toStdString();
    const QString copy = Data() + "config/Default2.pro.damaged";
    EXPECT_TRUE(outcome.error.contains("its old bytes are kept in " + copy))
        << outcome.error.toStdString();
    EXPECT_EQ(folder_.ReadFile("data/config/Default2.pro.damaged"), damaged);
    EXPECT_EQ(folder_.ReadFile(ProfileFile(1)), Golden(1));
    // A later init no longer mentions the damage.
    outcome = Run({"init"});
    EXPECT_FALSE(outcome.error.contains("damaged")) << outcome.error.toStdString();
}

TEST_F(WgmousectlTest, filesThatCannotBeReadAreLeftAsTheyAreAndNamedInALine) {
    Initialise();
    // Profile 2 its user may not read, profile 3 a link into a volume not
    // mounted yet, the macro file unreadable too.
    folder_.WriteFile(ProfileFile(1), CustomProfile());
    // WriteOwner alone leaves the file unreadable even to its owner.
    ASSERT_TRUE(QFile::setPermissions(folder_.Path(ProfileFile(1)), QFile::WriteOwner));
    QFile::remove(folder_.Path(ProfileFile(2)));
    ASSERT_TRUE(testing::MakeDanglingLink(folder_.Path(ProfileFile(2))));
    // Saved so the test can show afterwards that the link is unchanged and its target still
    // absent.
    const QString linkTarget = QFileInfo(folder_.Path(ProfileFile(2))).symLinkTarget();
    folder_.WriteFile("data/config/macro.kiv", QByteArray(8804, 'k'));
    ASSERT_TRUE(QFile::setPermissions(folder_.Path("data/config/macro.kiv"), QFile::WriteOwner));

    // Runs as another account when root, because root can read the files despite their
    // permissions.
    Outcome outcome = Run({"reset", "all"}, RunAs::UnprivilegedUser);
    EXPECT_EQ(outcome.status, 1);
    // Indices 1 and 2 are Default2 and Default3. mid(5) drops the leading data/, which Data()
    // already ends with, and each message must appear exactly once.
    for (const int index : {1, 2}) {
        EXPECT_EQ(outcome.error.count(Data() + ProfileFile(index).mid(5) +
                                      " could not be read, or not repaired without losing it; it "
                                      "was left as it is"),
                  1)
            << outcome.error.toStdString();
    }
    // show of the unreadable profile exits 1 with its own message naming the path.
    outcome = Run({"show", "2"}, RunAs::UnprivilegedUser);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains(Data() + ProfileFile(1).mid(5) +
                                       " cannot be read; the program leaves it as it is"))
        << outcome.error.toStdString();
    outcome = Run({"macros"}, RunAs::UnprivilegedUser);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains("macro.kiv cannot be read")) << outcome.error.toStdString();

    // Read rights are given back only so the test itself can compare the bytes.
    for (const QString& file : {ProfileFile(1), QStringLiteral("data/config/macro.kiv")}) {
        ASSERT_TRUE(QFile::setPermissions(folder_.Path(file), QFile::ReadOwner));
    }
    EXPECT_EQ(folder_.ReadFile(ProfileFile(1)), CustomProfile());
    EXPECT_EQ(QFileInfo(folder_.Path(ProfileFile(2))).symLinkTarget(), linkTarget);
    EXPECT_FALSE(QFileInfo::exists(linkTarget));
    EXPECT_EQ(folder_.ReadFile("data/config/macro.kiv"), QByteArray(8804, 'k'));
    // Default4, which could be read and written, ends with its golden bytes.
    EXPECT_EQ(folder_.ReadFile(ProfileFile(3)), Golden(3));
}

TEST_F(WgmousectlTest, writeProtectedProfileIsLeftUnchangedWithStatusOne) {
    Initialise();
    folder_.WriteFile("mine.pro", CustomProfile());
    // Default3 is made read-only for everyone. Load, reset 3 and reset all must each exit 1 with
    // the same message and leave its golden bytes.
    ASSERT_TRUE(QFile::setPermissions(folder_.Path(ProfileFile(2)),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const QStringList& arguments : {QStringList{"load", "mine.pro", "3"},
                                         QStringList{"reset", "3"}, QStringList{"reset", "all"}}) {
        const Outcome outcome = Run(arguments, RunAs::UnprivilegedUser);
        EXPECT_EQ(outcome.status, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.error.contains(Data() + ProfileFile(2).mid(5) +
                                           " is write-protected; it was left unchanged"))
            << outcome.error.toStdString();
        EXPECT_EQ(folder_.ReadFile(ProfileFile(2)), Golden(2));
    }
    // Saving to a write-protected file of the user's is refused the same way.
    folder_.WriteFile("kept.pro", "mine");
    // The owner may only read kept.pro, so save must refuse it and keep its four bytes.
    ASSERT_TRUE(QFile::setPermissions(folder_.Path("kept.pro"), QFile::ReadOwner));
    const Outcome outcome = Run({"save", "1", "kept.pro"}, RunAs::UnprivilegedUser);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.error.contains("kept.pro is write-protected"))
        << outcome.error.toStdString();
    EXPECT_EQ(folder_.ReadFile("kept.pro"), QByteArray("mine"));
}

} // namespace
} // namespace wgmouse
