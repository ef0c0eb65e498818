/*
 * Publishes the running program's mouse state on the session bus and passes bus requests on to the
 * profile sync and the window. The constructor connects the device link's events and the sync's
 * DPI-level change to AnnounceChanges, which rebuilds every property through Properties, compares
 * each with the snapshot in announced_ and sends only the differing ones. mouseHoldsActive_ is set
 * by a complete write of the active profile and cleared by a removed mouse or Reload;
 * SetActiveProfile reads it to skip a needless write. Until Publish succeeds there is no bus
 * object, so changes only update the snapshot.
 */
#include "bus_service/mouse_service.h"

#include "device/battery_percent.h"

#include <QDBusError>

namespace wgmouse {

MouseService::MouseService(DeviceLink& link, ProfileSync& sync, ProfileStore& store, Window window)
    : link_(link), sync_(sync), store_(store), window_(std::move(window)) {
    const DeviceLinkEvents* events = &link_.Events();
    const auto changed = [this] { AnnounceChanges(); };
    connect(events, &DeviceLinkEvents::ConnectionChanged, this, changed);
    connect(events, &DeviceLinkEvents::BatteryChanged, this, changed);
    connect(events, &DeviceLinkEvents::WriteStarted, this, changed);
    connect(events, &DeviceLinkEvents::MouseRemoved, this, [this] { mouseHoldsActive_ = false; });
    connect(events, &DeviceLinkEvents::BatteryReported, this, &MouseService::BatteryReported);
    connect(events, &DeviceLinkEvents::DpiLevelReported, this, [this](int level) {
        emit DpiLevelReported(level);
        AnnounceChanges();
    });
    // WriteFinished and WriteFailed share this handler, so a failed write also clears
    // mouseHoldsActive_, since Complete() is then false.
    const auto ended = [this](const ProfileWriteOutcome& outcome) {
        // Only a whole write of the active profile leaves it on the mouse.
        mouseHoldsActive_ = outcome.Complete() &&
                            store_.Profiles().EditedProfile() == store_.Profiles().ActiveProfile();
        AnnounceChanges();
        // The failure text is empty unless a command failed.
        emit WriteEnded(outcome.Complete(), outcome.commandsAcknowledged, outcome.commandsPlanned,
                        outcome.failedCommand ? DescribeSendFailure(outcome.failure) : QString());
    };
    connect(events, &DeviceLinkEvents::WriteFinished, this, ended);
    connect(events, &DeviceLinkEvents::WriteFailed, this, ended);
    connect(&sync_, &ProfileSync::EditedDpiLevelChanged, this, changed);
    // Taking the snapshot here means the first announcement holds only what changed after
    // construction, not every property.
    announced_ = Properties();
}

MouseService::~MouseService() = default;

bool MouseService::Publish(QString& error) {
    busObject_ = std::make_unique<SessionBusObject>(*this, QString::fromLatin1(MouseServiceName),
                                                    QString::fromLatin1(MouseServicePath));
    if (!busObject_->Published()) {
        error = busObject_->Error();
        // Dropping the object leaves busObject_ null, which AnnounceChanges takes to mean nothing
        // is sent.
        busObject_.reset();
        return false;
    }
    return true;
}

bool MouseService::Connected() const {
    return link_.MouseUsable();
}

QString MouseService::Node() const {
    return link_.MouseUsable() ? link_.MouseDevice()->DevicePath() : QString();
}

int MouseService::BatteryPercent() const {
    // -1 when the reading gives no percent.
    return wgmouse::BatteryPercent(link_.Battery().CurrentReading()).value_or(-1);
}

int MouseService::BatteryLevel() const {
    return link_.Battery().BatteryLevel();
}

bool MouseService::Charging() const {
    return link_.Battery().Charging();
}

int MouseService::DpiLevel() const {
    if (!link_.MouseUsable()) {
        return 0;
    }
    const int level = store_.Profiles().Active().activeDpiLevel;
    // The stored level counts from 0 and is shown from 1: stored 2 gives 3, and any stored value
    // not below DpiLevelCount gives 1.
    return level < DpiLevelCount ? level + 1 : 1;
}

int MouseService::Dpi() const {
    const int level = DpiLevel();
    if (level == 0) {
        return 0;
    }
    // DpiLevel returned 1..DpiLevelCount here, so level - 1 indexes dpiLevels; a dpiIndex not
    // below DpiLevelCount reports 0.
    const int index =
        store_.Profiles().Active().dpiLevels[static_cast<std::size_t>(level - 1)].dpiIndex;
    return index < DpiLevelCount ? DpiValues[static_cast<std::size_t>(index)] : 0;
}

int MouseService::ActiveProfile() const {
    return store_.Profiles().ActiveProfile() + 1;
}

bool MouseService::Writing() const {
    return link_.Writing();
}

bool MouseService::ProfileArgumentValid(int profile) {
    // 0 names the active profile and 1..ProfileCount one profile; a call that does not come over
    // the bus gets only false, with no error reply.
    if (profile >= 0 && profile <= ProfileCount) {
        return true;
    }
    if (calledFromDBus()) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("the profile is 1-5, or 0 for the active one"));
    }
    return false;
}

bool MouseService::Apply(int profile) {
    if (!ProfileArgumentValid(profile)) {
        return false;
    }
    // Profile 3 becomes index 2; 0 takes the active profile's index.
    const int index = profile == 0 ? store_.Profiles().ActiveProfile() : profile - 1;
    const bool started = sync_.ApplyProfile(index, ProfileActivation::MakeActive);
    // The window follows only a write that started.
    if (started && window_.showProfile) {
        window_.showProfile(index);
    }
    AnnounceChanges();
    return started;
}

bool MouseService::SetActiveProfile(int profile) {
    if (!ProfileArgumentValid(profile)) {
        return false;
    }
    const int index = profile == 0 ? store_.Profiles().ActiveProfile() : profile - 1;
    // Apply takes a 1-based number, so index 2 is passed as 3.
    if (index == store_.Profiles().ActiveProfile() && mouseHoldsActive_) {
        return true;
    }
    return Apply(index + 1);
}

void MouseService::Reload() {
    // Each window callback may be empty and is then skipped.
    if (window_.reload) {
        window_.reload();
    }
    // Another process wrote the files: what the mouse holds is no longer known.
    mouseHoldsActive_ = false;
    AnnounceChanges();
}

void MouseService::ShowWindow() {
    if (window_.show) {
        window_.show();
    }
}

QVariantMap MouseService::Properties() const {
    return {
        {QStringLiteral("Connected"), Connected()},
        {QStringLiteral("Node"), Node()},
        {QStringLiteral("BatteryPercent"), BatteryPercent()},
        {QStringLiteral("BatteryLevel"), BatteryLevel()},
        {QStringLiteral("Charging"), Charging()},
        {QStringLiteral("DpiLevel"), DpiLevel()},
        {QStringLiteral("Dpi"), Dpi()},
        {QStringLiteral("ActiveProfile"), ActiveProfile()},
        {QStringLiteral("Writing"), Writing()},
    };
}

void MouseService::AnnounceChanges() {
    const QVariantMap now = Properties();
    QVariantMap changed;
    for (auto entry = now.begin(); entry != now.end(); ++entry) {
        // A key missing from the snapshot reads as an invalid QVariant, so a new property always
        // counts as changed.
        if (announced_.value(entry.key()) != entry.value()) {
            changed.insert(entry.key(), entry.value());
        }
    }
    announced_ = now;
    if (busObject_) {
        // The changed map is sent even when it is empty.
        busObject_->AnnounceChangedProperties(QString::fromLatin1(MouseServiceInterface), changed);
    }
}

} // namespace wgmouse
