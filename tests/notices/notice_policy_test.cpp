/*
 * Checks NoticePolicy on its own, without a device: PolicyRun turns a script of words into calls
 * on the policy and writes each notice it returns as a short token, so a whole sequence and its
 * expected notices fit on one line. The table of cases covers arming, re-arming and the critical
 * level of the battery warning, charging, DPI reports during our own writes, failed writes by
 * window state, and each kind the user can turn off. The policy keeps reading the settings it was
 * given, so a threshold changed between reports takes effect at the next one.
 */
#include "notices/notice_policy.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// A reading with no percent stands for an unknown level.
NoticeBattery LevelReading(std::optional<int> percent) {
    NoticeBattery reading;
    reading.percent = percent;
    return reading;
}

// A charging report carries no level, so the percent stays unset.
NoticeBattery ChargingReading() {
    NoticeBattery reading;
    reading.charging = true;
    return reading;
}

// The mouse's charged signal: the charge ends at the full level.
NoticeBattery ChargedReading() {
    // The signal comes with the full level, 100 %, so the policy sees both the end of charging and
    // where it ended.
    NoticeBattery reading = LevelReading(100);
    reading.chargedSignal = true;
    return reading;
}

// Feeds the policy one report per word and writes down each notice it gives:
//   connect, unplug      the receiver's mouse comes or goes
//   16, ?                a battery reading: a level in percent, or unknown
//   charging             a charging report
//   charged, off         charging ends with the charged signal, or without
//   dpi2                 the mouse reports DPI level 2
//   write, written       our own profile write starts, ends
//   refused, gone        a write fails: the mouse refused a command, or left
//   open, closed         the window is shown or not (closed at first)
//   rule3                a rule switched to profile 3
// Notices read "low:14", "critical:4", "charged", "dpi:2@1600", "failed",
// "profile:3".
class PolicyRun {
public:
    // The settings are read again on later reports, as the threshold test below relies on, so they
    // must outlive the run.
    explicit PolicyRun(const NotificationSettings& settings) : policy_(settings) {}

    // The result joins every notice since the run was built, not only those of this script, so a
    // second Play also repeats the first one's notices.
    QString Play(const QString& script) {
        for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
            Step(word);
        }
        return given_.join(u' ');
    }

private:
    void Step(const QString& word) {
        if (word == u"connect" || word == u"unplug") {
            policy_.ConnectionChanged(word == u"connect" ? MousePresence::Connected
                                                         : MousePresence::Unplugged);
        } else if (word == u"?" || word == u"off") {
            // Off the charger without the signal, the level is unknown too.
            Note(policy_.BatteryReported(LevelReading(std::nullopt)));
        } else if (word == u"charging") {
            Note(policy_.BatteryReported(ChargingReading()));
        } else if (word == u"charged") {
            Note(policy_.BatteryReported(ChargedReading()));
        } else if (word.startsWith(u"dpi")) {
            // The digits after "dpi" give the level, and its DPI is 800 + 400 per level: dpi2
            // gives 800 + 800 = 1600.
            const int level = word.mid(3).toInt();
            Note(policy_.DpiLevelReported(level, 800 + 400 * level));
        } else if (word == u"write" || word == u"written") {
            if (word == u"write") {
                policy_.OwnWriteStarted();
            } else {
                policy_.OwnWriteEnded();
            }
        } else if (word == u"refused" || word == u"gone") {
            // The window state given here is the one set by the last "open" or "closed" word,
            // closed if none came yet.
            Note(policy_.WriteFailed(
                word == u"gone" ? WriteStop::MouseGone : WriteStop::MouseRefused, sight_));
        } else if (word == u"open" || word == u"closed") {
            sight_ = word == u"open" ? WindowSight::Open : WindowSight::Closed;
        } else if (word.startsWith(u"rule")) {
            // The digits after "rule" give the profile number; the profile name passed is always
            // "game".
            Note(policy_.ProfileSwitchedByRule(word.mid(4).toInt(), QStringLiteral("game")));
        } else {
            // Any other word must be a whole number; otherwise the assertion fails the test and
            // ends this step.
            bool number = false;
            const int percent = word.toInt(&number);
            ASSERT_TRUE(number) << "unknown word " << word.toStdString();
            Note(policy_.BatteryReported(LevelReading(percent)));
        }
    }

    // An empty result means the policy chose to tell nothing for that report, so nothing is
    // written down.
    void Note(const std::optional<Notice>& notice) {
        if (!notice) {
            return;
        }
        switch (notice->kind) {
        case NoticeKind::BatteryLow:
            // Both urgencies of a low battery share the kind; the prefix tells them apart,
            // followed by the level that caused the warning.
            given_.append((notice->urgency == NoticeUrgency::Critical ? QStringLiteral("critical:")
                                                                      : QStringLiteral("low:")) +
                          QString::number(notice->batteryPercent));
            break;
        case NoticeKind::FullyCharged:
            given_.append(QStringLiteral("charged"));
            break;
        case NoticeKind::DpiChanged:
            given_.append(QStringLiteral("dpi:%1@%2").arg(notice->dpiLevel).arg(notice->dpi));
            break;
        case NoticeKind::ProfileSwitched:
            given_.append(QStringLiteral("profile:%1").arg(notice->profile));
            break;
        case NoticeKind::WriteFailed:
            given_.append(QStringLiteral("failed"));
            break;
        }
    }

    NoticePolicy policy_;
    WindowSight sight_ = WindowSight::Closed;
    QStringList given_;
};

// One scripted sequence: its name, the words to play, and the notices expected, space-separated,
// empty when none.
struct PolicyCase {
    const char* description;
    const char* script;
    const char* expected;
    // A kind the user turned off, if any.
    bool NotificationSettings::*turnedOff = nullptr;
};

class NoticePolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(NoticePolicyTest, givesTheNoticesOfTheSequence) {
    const PolicyCase& row = GetParam();
    NotificationSettings settings;
    if (row.turnedOff != nullptr) {
        // The member pointer turns off just the one kind; every other setting keeps its default.
        settings.*row.turnedOff = false;
    }
    PolicyRun run(settings);
    EXPECT_EQ(run.Play(QString::fromLatin1(row.script)), QString::fromLatin1(row.expected))
        << row.script;
}

// Builds a test name from the description in camel case, dropping spaces: "nothing while charging"
// becomes "nothingWhileCharging". Other characters are copied unchanged, so the descriptions use
// letters and spaces only, as in "re arms".
std::string RowName(const ::testing::TestParamInfo<PolicyCase>& info) {
    std::string name;
    bool capital = false;
    for (const char* character = info.param.description; *character != '\0'; ++character) {
        if (*character == ' ') {
            capital = true;
        } else {
            name += capital ? static_cast<char>(std::toupper(*character)) : *character;
            capital = false;
        }
    }
    return name;
}

// With the default threshold the warning comes at the first level below 15, not at 15; 19 does not
// re-arm but 20 does, and the critical level lies below 5.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NoticePolicyTest,
    ::testing::Values(
        PolicyCase{"a fall below the threshold warns once", "connect 20 16 15 14 13 12 9",
                   "low:14"},
        PolicyCase{"the first reading after a connect does not warn", "connect 10 9 8 7", ""},
        PolicyCase{"a reconnect does not warn either", "connect 16 unplug connect 14 13", ""},
        PolicyCase{"the connection told again is no reconnect", "connect 16 connect 14", "low:14"},
        PolicyCase{"nothing is told with the receiver unplugged", "16 14 connect 16 unplug 14", ""},
        PolicyCase{"an unknown level never warns", "connect ? ? ? ?", ""},
        PolicyCase{"an unknown level between two readings hides no fall", "connect 16 ? 14",
                   "low:14"},
        PolicyCase{"a rise of five points above the threshold re arms", "connect 16 14 19 14 20 14",
                   "low:14 low:14"},
        PolicyCase{"charging re arms", "connect 16 14 charging charging 16 14", "low:14 low:14"},
        PolicyCase{"nothing while charging", "connect 20 charging charging charging", ""},
        PolicyCase{"the level the charger left with is no fall", "connect 16 charging 14 13", ""},
        PolicyCase{"below five percent the warning is critical", "connect 6 4", "critical:4"},
        PolicyCase{"the critical level warns once more after the low warning",
                   "connect 16 14 10 6 4 3 5 4", "low:14 critical:4"},
        PolicyCase{"a sudden fall past both levels warns once", "connect 16 3 2", "critical:3"},
        PolicyCase{"charging ended by the charged signal tells once",
                   "connect 50 charging charging charged 100 99 charging charged",
                   "charged charged"},
        PolicyCase{"charging ended without the signal tells nothing", "connect charging off 50",
                   ""},
        PolicyCase{"a charged signal without charging tells nothing", "connect 50 charged", ""},
        PolicyCase{"each dpi level the mouse reports is told", "connect dpi2 dpi3",
                   "dpi:2@1600 dpi:3@2000"},
        PolicyCase{"a dpi level during our own write is ours", "connect write dpi2 written dpi3",
                   "dpi:3@2000"},
        PolicyCase{"no dpi level without the mouse", "dpi2 connect unplug dpi3", ""},
        PolicyCase{"a refused write is told while the window is closed",
                   "connect refused open refused", "failed"},
        PolicyCase{"a write stopped by the mouse leaving is not", "connect gone", ""},
        PolicyCase{"a profile switched by a rule is told", "connect rule3", "profile:3"},
        PolicyCase{"battery low turned off stays silent", "connect 20 14 4", "",
                   &NotificationSettings::batteryLow},
        PolicyCase{"battery low turned off still disarms", "connect 20 14 4 3 2", "",
                   &NotificationSettings::batteryLow},
        PolicyCase{"fully charged turned off stays silent", "connect charging charged", "",
                   &NotificationSettings::fullyCharged},
        PolicyCase{"dpi turned off stays silent", "connect dpi1", "",
                   &NotificationSettings::dpiChanged},
        PolicyCase{"profile switches turned off stay silent", "connect rule1", "",
                   &NotificationSettings::profileSwitched},
        PolicyCase{"failed writes turned off stay silent", "connect refused", "",
                   &NotificationSettings::writeFailed}),
    RowName);

// The default threshold is 15, so the first warning comes at report two, 14; the scatter never
// reaches 20, the level that re-arms, so it stays the only one.
TEST(NoticePolicyWaveringTest, aThousandReportsAroundTheThresholdWarnOnce) {
    NotificationSettings settings;
    PolicyRun run(settings);
    QString script = QStringLiteral("connect 30");
    // Measurements scatter a few points around the threshold, never back
    // up to the re-arming level.
    const int scatter[] = {15, 14, 16, 13, 17, 15, 12, 18, 14, 16};
    for (int report = 0; report < 1000; ++report) {
        script += u' ' + QString::number(scatter[report % 10]);
    }
    EXPECT_EQ(run.Play(script), QStringLiteral("low:14"));
}

// 25 is not below a threshold of 25, so only the next report, 24, warns; the first Play gave
// nothing, so the second returns just the new notice.
TEST(NoticePolicySettingsTest, aChangedThresholdActsAtTheNextReport) {
    NotificationSettings settings;
    PolicyRun run(settings);
    EXPECT_EQ(run.Play(QStringLiteral("connect 30 25")), QString());
    settings.batteryLowPercent = 25;
    EXPECT_EQ(run.Play(QStringLiteral("24")), QStringLiteral("low:24"));
}

} // namespace
} // namespace wgmouse
