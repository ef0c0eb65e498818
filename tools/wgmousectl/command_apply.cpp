/*
 * Implements `wgmousectl apply`, which writes one profile to the mouse. Run parses the optional
 * profile number and opens a writing DeviceSession. When the tray program runs, it hands the work
 * to that program over the bus and waits for its WriteEnded or Gone signal. Otherwise it writes
 * itself through the session's ProfileSync and DeviceLink, running events until the link signals
 * that the write finished or failed. It then reports unsaved files and the outcome, and after a
 * stopped write it waits for any receiver that arrived meanwhile.
 */
#include "device_session.h"

#include <QFileInfo>

namespace wgmouse::ctl {
namespace {

int Run(const QStringList& arguments, CommandOutput& output);

const Command ApplyCommand = {
    "apply", "apply [1-5]", "write a profile to the mouse",
    "Writes profile 1-5 (the active profile when none is named) to the mouse as the\n"
    "program's Apply does: the profile becomes the active one, its desktop mouse\n"
    "settings are applied, the profile files are saved, and the mouse gets the six\n"
    "DPI levels, the lighting, the twelve buttons and the active DPI level, each\n"
    "command after the mouse acknowledged the one before. When the mouse leaves\n"
    "during the write and another receiver arrives, that one gets the whole\n"
    "profile once the interrupted write has ended.\n"
    "A write-protected profile file or config.ini is left unchanged and named.\n"
    "While the tray program runs, it owns the receiver: it does the write, and this\n"
    "command waits for the end.\n"
    "Exit status: 0 every command acknowledged and every file saved, 1 the write\n"
    "stopped (the command and the reason are printed) or a file was left\n"
    "unchanged, 2 no mouse found.",
    Run};

// Exit status 2, as the command's help text promises for "no mouse found".
constexpr int NoMouse = 2;

// The program skips a file it may not write; the tool names each.
void TellUnsavedFiles(ProfileStore& store, CommandOutput& output) {
    // config.ini first, then each profile file. Every existing file the user cannot write is
    // named. When none is, saving failed some other way, and one general line says so.
    QStringList paths{store.SettingsFiles().ConfigIniPath()};
    for (int profile = 0; profile < ProfileCount; ++profile) {
        paths << store.Files().ProfilePath(profile);
    }
    bool named = false;
    for (const QString& path : paths) {
        if (QFileInfo(path).isFile() && !QFileInfo(path).isWritable()) {
            Fail(output, NotWrittenMessage(path), BadData);
            named = true;
        }
    }
    if (!named) {
        Fail(output, QStringLiteral("the data folder could not be saved completely"), BadData);
    }
}

// A receiver that arrived while the write ran (the mouse left for another one)
// gets the whole profile once, as the program gives it to an arrival.
void WriteToWaitingArrival(DeviceLink& link, CommandOutput& output) {
    // Counts writes before the link goes idle. An unchanged count afterwards means no arrival was
    // written, so nothing is printed.
    const int writesBefore = link.Writer().WritesDone();
    DeviceSession::RunEventsUntil([&link] { return !link.Busy(); });
    if (link.Writer().WritesDone() == writesBefore) {
        return;
    }
    const ProfileWriteOutcome& outcome = link.Writer().LastOutcome();
    output.error << "wgmousectl: a mouse that arrived meanwhile got the profile: "
                 << outcome.commandsAcknowledged << " of " << outcome.commandsPlanned
                 << " commands acknowledged" << Qt::endl;
}

// The running program writes; this process only asks and waits for the end.
int ApplyThroughProgram(ProgramOnBus& program, std::optional<int> index, CommandOutput& output) {
    // Both handlers are connected before Apply, so an end that comes quickly is not missed.
    std::optional<ProgramOnBus::WriteEnd> ended;
    bool gone = false;
    QObject::connect(&program, &ProgramOnBus::WriteEnded,
                     [&ended](const ProgramOnBus::WriteEnd& end) { ended = end; });
    QObject::connect(&program, &ProgramOnBus::Gone, [&gone] { gone = true; });
    QString error;
    // The program numbers profiles 1..5, with 0 meaning the active one, so index 0..4 is shifted
    // by one. No value means no answer; false means the program was already writing.
    const std::optional<bool> started = program.Apply(index ? *index + 1 : 0, error);
    if (!started) {
        return Fail(output, QStringLiteral("the running wgmouse did not answer: %1").arg(error),
                    BadData);
    }
    if (!*started) {
        return Fail(output,
                    QStringLiteral("the running wgmouse is writing to the mouse already; try "
                                   "again when it has finished"),
                    BadData);
    }
    // Also stops when the program leaves the bus, so the wait cannot outlast the program.
    DeviceSession::RunEventsUntil([&] { return ended.has_value() || gone; });
    if (!ended) {
        return Fail(output, QStringLiteral("the running wgmouse ended during the write"), BadData);
    }
    // The number shown is the program's active profile after the write, which also covers a call
    // without a profile number.
    const int shown = program.Property("ActiveProfile").toInt();
    if (ended->complete) {
        output.out << "Profile " << shown << " written to the mouse by the running wgmouse: "
                   << ended->commandsAcknowledged << " commands acknowledged.\n";
        return Success;
    }
    // With 7 of 20 commands acknowledged, this prints "stopped at command 8 of 20".
    output.error << "wgmousectl: the write of profile " << shown << " stopped at command "
                 << ended->commandsAcknowledged + 1 << " of " << ended->commandsPlanned << ": "
                 << ended->failure << Qt::endl;
    return BadData;
}

int Run(const QStringList& arguments, CommandOutput& output) {
    if (arguments.size() > 1) {
        return UsageError(output, ApplyCommand, QStringLiteral("apply takes at most one argument"));
    }
    std::optional<int> index;
    if (!arguments.isEmpty()) {
        index = ParseProfileNumber(arguments.front());
        if (!index) {
            return UsageError(output, ApplyCommand, QStringLiteral("the profile is a number 1-5"));
        }
    }
    const std::unique_ptr<DeviceSession> session =
        DeviceSession::Open(output, SessionKind::Writing);
    if (!session) {
        return BadData;
    }
    // A running tray program owns the receiver, so the write goes through it and nothing below is
    // used.
    if (ProgramOnBus* program = session->Program()) {
        return ApplyThroughProgram(*program, index, output);
    }
    ProfileTable& profiles = session->Store().Profiles();
    if (index) {
        // Without a number, the profile the store loaded as edited is written.
        profiles.SetEditedProfile(*index);
    }
    DeviceLink& link = session->Link();
    link.SetListening(true);
    // Status 2 names the IDs from the loaded settings and where they were looked for.
    if (!link.CheckOutMouse()) {
        const AppSettings& settings = session->Store().Settings();
        output.error << "wgmousectl: no mouse (" << HexWord(settings.vendorId) << ':'
                     << HexWord(settings.productId) << ") found in "
                     << DeviceSession::HidRootDescription() << "; `wgmousectl devices` tells why"
                     << Qt::endl;
        return NoMouse;
    }
    const int shown = profiles.EditedProfile() + 1;
    ProfileSync& sync = session->Sync();
    // The write may end at once (the first command cannot be sent): the loop
    // then finds its outcome already given.
    std::optional<ProfileWriteOutcome> ended;
    const auto end = [&ended](const ProfileWriteOutcome& outcome) { ended = outcome; };
    // The connections are tied to this local object, so they are cut when Run returns and the
    // handler never writes to `ended` after it is gone.
    QObject context;
    QObject::connect(&link.Events(), &DeviceLinkEvents::WriteFinished, &context, end);
    QObject::connect(&link.Events(), &DeviceLinkEvents::WriteFailed, &context, end);
    // Both signals share one handler, so `ended` holds whichever outcome came first.
    sync.Apply(ProfileActivation::MakeActive);
    // Only this write: an arrival it leaves waiting is taken up below.
    DeviceSession::RunEventsUntil([&ended] { return ended.has_value(); });
    const ProfileWriteOutcome outcome = *ended;
    // Checked whatever the mouse did. A complete write with a file left unsaved still exits with
    // BadData.
    const bool filesSaved = sync.FilesSaved();
    if (!filesSaved) {
        TellUnsavedFiles(session->Store(), output);
    }
    if (outcome.Complete()) {
        output.out << "Profile " << shown
                   << " written to the mouse: " << outcome.commandsAcknowledged
                   << " commands acknowledged.\n";
        return filesSaved ? Success : BadData;
    }
    output.error << "wgmousectl: the write of profile " << shown << " stopped at command "
                 << outcome.commandsAcknowledged + 1 << " of " << outcome.commandsPlanned;
    // The failed command's bytes are printed in hexadecimal when the outcome carries them.
    if (outcome.failedCommand) {
        output.error << " (" << HexText(*outcome.failedCommand) << ')';
    }
    output.error << ": " << DescribeSendFailure(outcome.failure) << Qt::endl;
    // Reached only after a stopped write; the event loop then runs until the link is idle.
    WriteToWaitingArrival(link, output);
    return BadData;
}

// A namespace-scope object, built during static initialization, that hands ApplyCommand to
// CommandRegistration.
const CommandRegistration Registration{ApplyCommand};

} // namespace
} // namespace wgmouse::ctl
