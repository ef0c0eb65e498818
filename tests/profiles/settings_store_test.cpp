/*
 * Tests the loading and saving of config.ini and currentDpi.ini through the store's SettingsFiles,
 * and the free helpers that parse, format and derive setting values. Each fixture test writes its
 * starting files into folder_, calls LoadSettings or LoadReportedDpi, then checks both
 * Store().Settings() and the bytes left on disk. A successful load returns std::nullopt; a failed
 * one returns a SettingError with the key and the text. Missing keys are written back with
 * defaults, values already present are kept byte for byte, and config-set.ini only ever serves as
 * the starting copy of config.ini.
 */
#include "profile_store_fixture.h"

namespace wgmouse {
namespace {

using testing::DescriptionName;
using testing::ProfileStoreTest;
using testing::TestData;

class SettingsStoreTest : public ProfileStoreTest {};

// With no file, all thirteen keys are missing, so each is written with its default. The empty
// threshold is derived from the default minimum voltage: 300 × 50 × 0.0001 × 255 / 1.8 = 212.5,
// truncated to 212.
TEST_F(SettingsStoreTest, firstStartWritesAllThirteenKeysWithTheirDefaults) {
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    EXPECT_EQ(folder_.ReadFile("config.ini"), TestData("settings/config-first-start.ini"));
    const AppSettings& settings = Store().Settings();
    EXPECT_EQ(settings.vendorId, 0x1209);
    EXPECT_EQ(settings.productId, 0x0001);
    EXPECT_EQ(settings.webAddress, QStringLiteral("https://wgmouse.github.io/"));
    EXPECT_EQ(settings.language, -1);
    EXPECT_EQ(settings.battery, (BatteryThresholds{212, 255, 0, 249}));
}

// The template is copied first and only then read as config.ini. Its comment line therefore
// survives at the top, and keys it lacks, such as BatteryValidMax, are appended below.
// CurrentProfile sets both the active and the edited profile.
TEST_F(SettingsStoreTest, theTemplateBecomesConfigIniBeforeAnyKeyIsRead) {
    folder_.WriteFile("config-set.ini", "; shipped\n[Setting]\nVID=046D\nCurrentProfile=3\n");
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    EXPECT_EQ(Store().Settings().vendorId, 0x046D);
    EXPECT_EQ(Store().Profiles().ActiveProfile(), 3);
    EXPECT_EQ(Store().Profiles().EditedProfile(), 3);
    const QByteArray config = *folder_.ReadFile("config.ini");
    EXPECT_TRUE(config.startsWith("; shipped\n")) << config.toStdString();
    EXPECT_TRUE(config.contains("BatteryValidMax=249\n"));
    // The template itself is never written.
    EXPECT_EQ(folder_.ReadFile("config-set.ini"),
              QByteArray("; shipped\n[Setting]\nVID=046D\nCurrentProfile=3\n"));
}

// The template is consulted only when config.ini is missing, so VID stays 1111 although
// config-set.ini says 2222.
TEST_F(SettingsStoreTest, anExistingConfigIniIsNotReplacedByTheTemplate) {
    folder_.WriteFile("config.ini", "[Setting]\nVID=1111\n");
    folder_.WriteFile("config-set.ini", "[Setting]\nVID=2222\n");
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    EXPECT_EQ(Store().Settings().vendorId, 0x1111);
}

// Section and key names match regardless of letter case, and blanks around the equals sign are
// ignored, as in vid and PID = 00FF. Every key is present, so nothing is added and the file must
// stay exactly as written.
TEST_F(SettingsStoreTest, storedValuesAreReadAndKeptAsWritten) {
    const QByteArray content =
        "[setting]\nvid=abcd\nPID = 00FF\nCurrentProfile=4\nWWW=http://example.org/\n"
        "Online=x\nHelp=y\nLanguage=2\nDPI Indicator=1\nBatteryMaxVol=410\n"
        "BatteryMinVol=310\nBatteryDetectPercent=40\nBatteryValidMin=5\n"
        "BatteryValidMax=240\n";
    folder_.WriteFile("config.ini", content);
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    const AppSettings& settings = Store().Settings();
    EXPECT_EQ(settings.vendorId, 0xABCD);
    EXPECT_EQ(settings.productId, 0x00FF);
    EXPECT_EQ(Store().Profiles().ActiveProfile(), 4);
    EXPECT_EQ(settings.webAddress, QStringLiteral("http://example.org/"));
    EXPECT_EQ(settings.helpAddress, QStringLiteral("y"));
    EXPECT_EQ(settings.language, 2);
    EXPECT_EQ(settings.dpiIndicator, 1);
    // 410 × 40 × 0.0001 × 255 / 1.8 = 232.33; 310 → 175.66.
    EXPECT_EQ(settings.battery, (BatteryThresholds{175, 232, 5, 240}));
    EXPECT_EQ(folder_.ReadFile("config.ini"), content);
}

// One row per stored CurrentProfile: the stored text, the index expected in memory, and the text
// expected in the file afterwards.
struct CurrentProfileCase {
    const char* description;
    const char* stored;
    int active;
    const char* writtenBack;
};

class CurrentProfileTest : public ProfileStoreTest,
                           public ::testing::WithParamInterface<CurrentProfileCase> {};

// Only 0 to 4 are kept. Any other number, up to the largest int, becomes 0 for both the active and
// the edited index and is written back, so the next start reads a valid value.
TEST_P(CurrentProfileTest, anIndexOutsideTheTableBecomesZeroInMemoryAndFile) {
    const CurrentProfileCase& row = GetParam();
    folder_.WriteFile("config.ini", QByteArray("[Setting]\nCurrentProfile=") + row.stored + "\n");
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    EXPECT_EQ(Store().Profiles().ActiveProfile(), row.active);
    EXPECT_EQ(Store().Profiles().EditedProfile(), row.active);
    EXPECT_EQ(IniFile(folder_.Path("config.ini")).ReadString("Setting", "CurrentProfile"),
              QString::fromLatin1(row.writtenBack));
}

INSTANTIATE_TEST_SUITE_P(Values, CurrentProfileTest,
                         ::testing::Values(CurrentProfileCase{"first", "0", 0, "0"},
                                           CurrentProfileCase{"last", "4", 4, "4"},
                                           CurrentProfileCase{"one past the last", "5", 0, "0"},
                                           CurrentProfileCase{"negative", "-1", 0, "0"},
                                           CurrentProfileCase{"far out", "2147483647", 0, "0"}),
                         DescriptionName());

// kind is the word the error message must use for the expected number base.
struct BadNumberCase {
    const char* description;
    const char* key;
    const char* text;
    const char* kind;
};

class BadNumberTest : public ProfileStoreTest,
                      public ::testing::WithParamInterface<BadNumberCase> {};

// Every key is present and exactly one value is bad, so the load stops without writing anything.
// The message must name the file path, the key, the bad text and the expected base.
TEST_P(BadNumberTest, stopsWithAMessageNamingFileKeyAndTextAndLeavesTheFileAlone) {
    const BadNumberCase& row = GetParam();
    // A complete file with one bad value, so nothing needs a default.
    QStringList lines =
        QString::fromLatin1(TestData("settings/config-first-start.ini")).split(u'\n');
    for (QString& line : lines) {
        if (line.startsWith(QString::fromLatin1(row.key) + u'=')) {
            line = QString::fromLatin1(row.key) + u'=' + QString::fromUtf8(row.text);
        }
    }
    const QByteArray content = lines.join(u'\n').toUtf8();
    folder_.WriteFile("config.ini", content);
    const std::optional<SettingError> error = Store().SettingsFiles().LoadSettings();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->key, QString::fromLatin1(row.key));
    EXPECT_EQ(error->text, QString::fromUtf8(row.text));
    const QString message = error->Message();
    for (const QString& part : {folder_.Path("config.ini"), QString::fromLatin1(row.key),
                                QString::fromUtf8(row.text), QString::fromLatin1(row.kind)}) {
        EXPECT_TRUE(message.contains(part)) << message.toStdString();
    }
    EXPECT_EQ(folder_.ReadFile("config.ini"), content);
}

// Hexadecimal keys reject a 0x prefix and a sign. Decimal keys reject words, fractions,
// hexadecimal letters, values past int and inner blanks.
INSTANTIATE_TEST_SUITE_P(
    Keys, BadNumberTest,
    ::testing::Values(
        BadNumberCase{"VID with a letter beyond F", "VID", "12G9", "hexadecimal"},
        BadNumberCase{"PID with a prefix", "PID", "0x0001", "hexadecimal"},
        BadNumberCase{"PID with a sign", "PID", "-1", "hexadecimal"},
        BadNumberCase{"CurrentProfile as a word", "CurrentProfile", "two", "decimal"},
        BadNumberCase{"Language as a fraction", "Language", "1.5", "decimal"},
        BadNumberCase{"DPI Indicator in hexadecimal", "DPI Indicator", "1A", "decimal"},
        BadNumberCase{"BatteryMaxVol too large", "BatteryMaxVol", "99999999999", "decimal"},
        BadNumberCase{"BatteryValidMax with inner spaces", "BatteryValidMax", "2 49", "decimal"}),
    DescriptionName());

// Keys are read in a fixed order: VID, PID, CurrentProfile, WWW, Online, Help, then Language.
// Missing keys read before the bad Language are appended with defaults, and nothing after it is
// written. Online takes its own default, not the stored WWW value.
TEST_F(SettingsStoreTest, theDefaultsReadBeforeABadValueAreWrittenAndTheRestIsLeft) {
    folder_.WriteFile("config.ini", "[Setting]\nWWW=http://a/\nLanguage=x\n");
    const std::optional<SettingError> error = Store().SettingsFiles().LoadSettings();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->key, QStringLiteral("Language"));
    EXPECT_EQ(folder_.ReadFile("config.ini"),
              QByteArray("[Setting]\nWWW=http://a/\nLanguage=x\nVID=1209\nPID=0001\n"
                         "CurrentProfile=0\nOnline=https://wgmouse.github.io/\n"
                         "Help=https://wgmouse.github.io/\n"));
}

TEST_F(SettingsStoreTest, batteryThresholdsFollowTheVoltageSettings) {
    struct Row {
        int maxVoltage, minVoltage, percent, empty, full;
    };
    const Row rows[] = {
        {420, 300, 50, 212, 255}, // the defaults: 297 is limited to 255
        {300, 420, 50, 255, 255}, // full below empty becomes empty
        {280, 300, 50, 212, 212}, // full below empty, both in range
        {420, 300, 0, 0, 0},      {420, -300, 50, 0, 255}, {100, 90, 100, 127, 141},
    };
    for (const Row& row : rows) {
        AppSettings settings;
        settings.batteryMaxVoltage = row.maxVoltage;
        settings.batteryMinVoltage = row.minVoltage;
        settings.batteryDetectPercent = row.percent;
        const BatteryThresholds thresholds = DeriveBatteryThresholds(settings);
        EXPECT_EQ(thresholds.emptyValue, row.empty) << row.maxVoltage << " " << row.minVoltage;
        EXPECT_EQ(thresholds.fullValue, row.full) << row.maxVoltage << " " << row.minVoltage;
    }
}

// SaveActiveProfileSetting writes CurrentProfile and DPI Indicator but leaves Language at the -1
// written on first start; only SaveLanguageSetting writes Language. The same IniFile object is
// expected to show the value written by the later save.
TEST_F(SettingsStoreTest, savingTheActiveProfileWritesItAndTheDpiIndicatorInDecimal) {
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    Store().Profiles().SetActiveProfile(3);
    Store().Settings().dpiIndicator = 1;
    Store().Settings().language = 2;
    ASSERT_TRUE(Store().SettingsFiles().SaveActiveProfileSetting());
    const IniFile config(folder_.Path("config.ini"));
    EXPECT_EQ(config.ReadString("Setting", "CurrentProfile"), "3");
    EXPECT_EQ(config.ReadString("Setting", "DPI Indicator"), "1");
    EXPECT_EQ(config.ReadString("Setting", "Language"), "-1");
    ASSERT_TRUE(Store().SettingsFiles().SaveLanguageSetting());
    EXPECT_EQ(config.ReadString("Setting", "Language"), "2");
}

// A missing currentDpi.ini is created holding -1. After a save of 4, a freshly made store loads
// the saved level back.
TEST_F(SettingsStoreTest, theReportedDpiLevelDefaultsToMinusOneAndIsSaved) {
    ASSERT_EQ(Store().SettingsFiles().LoadReportedDpi(), std::nullopt);
    EXPECT_EQ(Store().Settings().reportedDpiLevel, -1);
    EXPECT_EQ(folder_.ReadFile("currentDpi.ini"), TestData("settings/currentDpi-first-start.ini"));
    Store().Settings().reportedDpiLevel = 4;
    ASSERT_TRUE(Store().SettingsFiles().SaveReportedDpi());
    EXPECT_EQ(folder_.ReadFile("currentDpi.ini"), QByteArray("[Setting]\nDPI=4\n"));
    ASSERT_EQ(NewStore().SettingsFiles().LoadReportedDpi(), std::nullopt);
    EXPECT_EQ(Store().Settings().reportedDpiLevel, 4);
}

// A DPI that is not a number is an error naming currentDpi.ini, and that file is not rewritten.
TEST_F(SettingsStoreTest, aReportedDpiLevelThatIsNotANumberIsAnError) {
    folder_.WriteFile("currentDpi.ini", "[Setting]\nDPI=high\n");
    const std::optional<SettingError> error = Store().SettingsFiles().LoadReportedDpi();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->Message().contains(folder_.Path("currentDpi.ini")));
    EXPECT_EQ(folder_.ReadFile("currentDpi.ini"), QByteArray("[Setting]\nDPI=high\n"));
}

// With the executable in usr/bin, the template is found under usr/share/wgmouse. config.ini is
// created in a wgmouse folder under the XDG config home, which did not exist beforehand.
TEST_F(SettingsStoreTest, anInstalledProgramCreatesItsConfigFolder) {
    QDir().mkpath(folder_.Path("usr/bin"));
    QDir().mkpath(folder_.Path("usr/share/wgmouse"));
    folder_.WriteFile("usr/share/wgmouse/config-set.ini", "[Setting]\nPID=BEEF\n");
    PathEnvironment environment;
    environment.executableFolder = folder_.Path("usr/bin");
    environment.xdgConfigHome = folder_.Path("xdg");
    ProfileStore store(AppPaths::Resolve(environment));
    ASSERT_EQ(store.SettingsFiles().LoadSettings(), std::nullopt);
    EXPECT_EQ(store.Settings().productId, 0xBEEF);
    EXPECT_TRUE(folder_.Exists("xdg/wgmouse/config.ini"));
}

// value is std::nullopt where the text must be rejected.
struct NumberCase {
    const char* description;
    const char* text;
    NumberBase base;
    std::optional<int> value;
};

class ParseSettingNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Accepted text is digits, A–F only in hexadecimal, and an optional sign only in decimal, and the
// result must fit in an int. That rejects 2147483648, nine hexadecimal digits, a lone sign, digits
// of another script and empty text.
TEST_P(ParseSettingNumberTest, acceptsOnlyPlainNumbers) {
    const NumberCase& row = GetParam();
    EXPECT_EQ(ParseSettingNumber(QString::fromUtf8(row.text), row.base), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSettingNumberTest,
    ::testing::Values(NumberCase{"decimal", "42", NumberBase::Decimal, 42},
                      NumberCase{"negative", "-1", NumberBase::Decimal, -1},
                      NumberCase{"explicit plus", "+7", NumberBase::Decimal, 7},
                      NumberCase{"largest int", "2147483647", NumberBase::Decimal, 2147483647},
                      NumberCase{"past the largest int", "2147483648", NumberBase::Decimal,
                                 std::nullopt},
                      NumberCase{"sign alone", "-", NumberBase::Decimal, std::nullopt},
                      NumberCase{"other script digits", "٤٢", NumberBase::Decimal, std::nullopt},
                      NumberCase{"hexadecimal upper", "ABCD", NumberBase::Hexadecimal, 0xABCD},
                      NumberCase{"hexadecimal lower", "00ff", NumberBase::Hexadecimal, 0xFF},
                      NumberCase{"hexadecimal of nine digits", "123456789", NumberBase::Hexadecimal,
                                 std::nullopt},
                      NumberCase{"empty", "", NumberBase::Hexadecimal, std::nullopt}),
    DescriptionName());

// Hexadecimal is padded with zeros to four upper-case digits but never cut, so 0xabcde keeps all
// five digits. Decimal keeps its sign.
TEST(FormatSettingNumber, hexadecimalHasAtLeastFourUpperCaseDigits) {
    EXPECT_EQ(FormatSettingNumber(0x1209, NumberBase::Hexadecimal), "1209");
    EXPECT_EQ(FormatSettingNumber(1, NumberBase::Hexadecimal), "0001");
    EXPECT_EQ(FormatSettingNumber(0xabcde, NumberBase::Hexadecimal), "ABCDE");
    EXPECT_EQ(FormatSettingNumber(-1, NumberBase::Decimal), "-1");
}

// An empty default with no stored value returns empty text and leaves the parsed text unchanged.
// An empty stored value counts as missing, so the default is both returned and written into the
// parsed text.
TEST_F(SettingsStoreTest, anEmptyTextValueTakesTheDefaultAndAnEmptyDefaultIsNotWritten) {
    IniText empty;
    EXPECT_EQ(ReadTextSetting(empty, "Setting", "Blank", QString()), QString());
    EXPECT_FALSE(empty.Changed());
    std::optional<IniText> config = IniText::Parse("[Setting]\nWWW=\n");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(ReadTextSetting(*config, "Setting", "WWW", "http://a/"), "http://a/");
    EXPECT_EQ(config->ReadString("Setting", "WWW"), "http://a/");
}

// lines are appended under [Setting]; expected is the whole NotificationSettings the load must
// produce.
struct NotificationSettingsCase {
    const char* description;
    const char* lines;
    NotificationSettings expected;
};

class NotificationSettingsTest : public ProfileStoreTest,
                                 public ::testing::WithParamInterface<NotificationSettingsCase> {};

// Unlike the thirteen main keys, missing notification keys are not written back. The file keeps
// its start as written, and the number of notify names in it does not change.
TEST_P(NotificationSettingsTest, areReadFromConfigIniAndLeaveTheFileAsWritten) {
    const QByteArray content = QByteArray("[Setting]\n") + GetParam().lines;
    folder_.WriteFile("config.ini", content);
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    EXPECT_EQ(Store().Settings().notifications, GetParam().expected);
    const QByteArray written = *folder_.ReadFile("config.ini");
    EXPECT_TRUE(written.startsWith(content)) << written.toStdString();
    EXPECT_EQ(written.toLower().count("notify"), content.toLower().count("notify"))
        << "a key the user never set is not added";
}

// Builds default settings with one switch, chosen by pointer to member, set to value, and the
// low-battery threshold set to percent. 15 matches the default threshold.
NotificationSettings With(bool NotificationSettings::*field, bool value, int percent = 15) {
    NotificationSettings settings;
    settings.*field = value;
    settings.batteryLowPercent = percent;
    return settings;
}

// A zero turns a switch off. A word or 2 is not a switch, and 0, 96 or a non-number is not a
// usable threshold; each of these leaves the default in place.
INSTANTIATE_TEST_SUITE_P(
    Rows, NotificationSettingsTest,
    ::testing::Values(NotificationSettingsCase{"missing keys are all on at fifteen percent", "",
                                               NotificationSettings{}},
                      NotificationSettingsCase{"a zero turns one kind off", "NotifyDpiChange=0\n",
                                               With(&NotificationSettings::dpiChanged, false)},
                      NotificationSettingsCase{"names ignore letter case", "notifybatterylow=0\n",
                                               With(&NotificationSettings::batteryLow, false)},
                      NotificationSettingsCase{"a word is not a switch", "NotifyWriteFailed=off\n",
                                               NotificationSettings{}},
                      NotificationSettingsCase{"two is not a switch", "NotifyFullyCharged=2\n",
                                               NotificationSettings{}},
                      NotificationSettingsCase{"a threshold in range is taken",
                                               "BatteryLowPercent=25\n",
                                               With(&NotificationSettings::batteryLow, true, 25)},
                      NotificationSettingsCase{"a threshold of zero would never warn",
                                               "BatteryLowPercent=0\n", NotificationSettings{}},
                      NotificationSettingsCase{"a threshold above ninety could not be re armed",
                                               "BatteryLowPercent=96\n", NotificationSettings{}},
                      NotificationSettingsCase{"a threshold that is no number keeps the default",
                                               "BatteryLowPercent=low\n", NotificationSettings{}}),
    DescriptionName());

// One save writes every notification key. After memory is reset to defaults, loading the file
// again must return exactly the changed values.
TEST_F(SettingsStoreTest, notificationSettingsAreSavedInOneWriteAndReadBack) {
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    NotificationSettings changed;
    changed.fullyCharged = false;
    changed.profileSwitched = false;
    changed.batteryLowPercent = 20;
    Store().Settings().notifications = changed;
    ASSERT_TRUE(Store().SettingsFiles().SaveNotificationSettings());
    const QByteArray config = *folder_.ReadFile("config.ini");
    EXPECT_TRUE(config.contains("NotifyFullyCharged=0\n")) << config.toStdString();
    EXPECT_TRUE(config.contains("BatteryLowPercent=20\n")) << config.toStdString();

    Store().Settings().notifications = NotificationSettings{};
    ASSERT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt);
    EXPECT_EQ(Store().Settings().notifications, changed);
}

} // namespace
} // namespace wgmouse
