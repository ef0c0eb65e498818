/*
 * Turns the nodes a provider reports into devices, one per top-level collection of each node's
 * report descriptor, and routes each node's input reports to the devices checked out on it. Nodes
 * come in through the provider's listener calls or the first look at construction. A node that
 * cannot be described, parsed or opened is recorded as unusable, and an open refused with EACCES
 * is retried on the clock. Removal clears each device's node pointer, fires OnDeviceUnplug and
 * moves the objects to buried lists, which are freed only when no callback of the controller is
 * running. Each node's acceptance filter is rebuilt whenever a checkout or the input filter
 * changes.
 */
#include "platform/hid/hid_device_controller.h"

#include "platform/hid/hid_node_link.h"

#include <algorithm>
#include <cerrno>

namespace wgmouse {
namespace {

// udev applies a node's access rights just after it announces the node; an
// open refused for lack of rights is tried again a few times meanwhile.
constexpr int PermissionRetries = 5;
// A node refused for rights gets its first try and up to five more, 100 ms apart, so about half a
// second before it is listed as unusable.
constexpr int PermissionRetryMilliseconds = 100;

// Counts the callbacks of the controller that are running, so that nothing a
// handler up the stack may still hold is freed under it.
class CallbackScope {
public:
    // The depth is raised on entry and lowered on every exit, including an exception from a
    // handler, so it stays balanced.
    explicit CallbackScope(int& depth) : depth_(depth) { ++depth_; }
    ~CallbackScope() { --depth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    int& depth_;
};

} // namespace

TJvHidDeviceController::TJvHidDeviceController(std::unique_ptr<HidNodeProvider> provider)
    : TJvHidDeviceController(std::move(provider), SystemClock()) {}

TJvHidDeviceController::TJvHidDeviceController(std::unique_ptr<HidNodeProvider> provider,
                                               Clock& clock, QObject* parent)
    : QObject(parent), provider_(std::move(provider)), clock_(clock) {
    // Watching starts before the first look so that no arrival falls between
    // the two; a node seen by both is listed once.
    provider_->Watch(*this);
    // Nodes present at start are added with no permission retries and are not announced, so
    // OnArrival does not fire for them.
    for (const QString& name : provider_->PresentNodes()) {
        if (FindNode(name) == nullptr) {
            AddNode(name, 0);
        }
    }
}

TJvHidDeviceController::~TJvHidDeviceController() {
    // The callbacks are dropped first so that nothing done during teardown reaches a handler.
    OnArrival = nullptr;
    OnDeviceUnplug = nullptr;
    OnEnumerate = nullptr;
    OnDeviceData = nullptr;
    // Readers stop (in each link's destructor) before the devices go.
    nodes_.clear();
    buriedNodes_.clear();
    provider_.reset();
}

std::vector<TJvHidDevice*> TJvHidDeviceController::Devices() const {
    std::vector<TJvHidDevice*> devices;
    for (const auto& device : devices_) {
        // A device kept because it is checked out after its unplug stays in devices_ with a null
        // node, and it is left out here.
        if (device->IsPluggedIn()) {
            devices.push_back(device.get());
        }
    }
    return devices;
}

std::size_t TJvHidDeviceController::DroppedReportCount() const {
    std::size_t dropped = 0;
    for (const auto& node : nodes_) {
        // Only live nodes are summed, so the counts of nodes already removed no longer appear.
        dropped += node->queue->DroppedCount();
    }
    return dropped;
}

std::size_t TJvHidDeviceController::FilteredReportCount() const {
    std::size_t filtered = 0;
    for (const auto& node : nodes_) {
        filtered += node->queue->FilteredCount();
    }
    return filtered;
}

void TJvHidDeviceController::SetInputFilter(InputFilter filter) {
    // Held by shared_ptr so that the filter a reading thread captured stays alive while a new one
    // is installed. An empty filter becomes null, and a null filter passes every report.
    inputFilter_ = filter ? std::make_shared<const InputFilter>(std::move(filter)) : nullptr;
    for (const auto& node : nodes_) {
        // Each node's acceptance filter captures inputFilter_ by value, so it must be rebuilt
        // before the new filter takes effect.
        UpdateAcceptance(*node);
    }
}

int TJvHidDeviceController::Enumerate() {
    // The serials are taken first and each device is looked up again, because an OnEnumerate
    // handler may add or remove devices and invalidate iterators into devices_.
    std::vector<std::uint64_t> serials;
    for (const auto& device : devices_) {
        serials.push_back(device->serial_);
    }
    int count = 0;
    {
        const CallbackScope scope(callbackDepth_);
        for (const std::uint64_t serial : serials) {
            TJvHidDevice* device = FindDevice(serial);
            if (device == nullptr || !device->IsPluggedIn()) {
                continue;
            }
            ++count;
            // The count includes the device whose handler returned false; stopping on the third
            // device returns 3.
            if (OnEnumerate && !OnEnumerate(device)) {
                break;
            }
        }
    }
    // This runs after the scope closes, so devices removed during enumeration are freed only once
    // no handler holds them; a nested call leaves that to the outermost one.
    ReleaseBuried();
    return count;
}

bool TJvHidDeviceController::CheckOutByCallback(TJvHidDevice*& place, const CheckCallback& check) {
    std::vector<std::uint64_t> serials;
    for (const auto& device : devices_) {
        serials.push_back(device->serial_);
    }
    for (const std::uint64_t serial : serials) {
        TJvHidDevice* device = FindDevice(serial);
        if (device == nullptr || !device->IsPluggedIn() || device->IsCheckedOut()) {
            continue;
        }
        if (check && check(device)) {
            // The check may have run the event loop; the device must still be
            // there and free.
            if (FindDevice(serial) != device || !device->IsPluggedIn() || device->IsCheckedOut()) {
                continue;
            }
            device->checkedOut_ = true;
            // The device is marked first so that the rebuilt filter includes its input report IDs,
            // and its reports start passing on the reading thread.
            UpdateAcceptance(*device->node_);
            place = device;
            return true;
        }
    }
    return false;
}

void TJvHidDeviceController::CheckIn(TJvHidDevice*& place) {
    TJvHidDevice* device = place;
    // place is cleared even when the device is unknown or was not checked out.
    place = nullptr;
    const auto owned = std::find_if(devices_.begin(), devices_.end(),
                                    [device](const auto& entry) { return entry.get() == device; });
    // The ownership check comes before checkedOut_ is read, so a pointer that devices_ no longer
    // owns is never dereferenced.
    if (device == nullptr || owned == devices_.end() || !device->checkedOut_) {
        return;
    }
    device->checkedOut_ = false;
    // While the device is still plugged in it stays listed, and the filter drops its report IDs.
    if (device->node_ != nullptr) {
        UpdateAcceptance(*device->node_);
        return;
    }
    // Gone from the system while it was in use: now nobody holds it.
    std::unique_ptr<TJvHidDevice> removed = std::move(*owned);
    devices_.erase(owned);
    // It is buried rather than deleted, since CheckIn may be called from inside a controller
    // callback.
    Bury(std::move(removed));
    ReleaseBuried();
}

void TJvHidDeviceController::HidNodeAdded(const QString& name) {
    // A repeat arrival of a name that is already open is ignored.
    if (FindNode(name) != nullptr) {
        return;
    }
    // An earlier failure for this name is dropped, and a pending retry is stopped, because this
    // attempt restarts the count at PermissionRetries.
    ForgetUnusable(name);
    CancelPermissionRetry(name);
    // Announce gets an empty list when the node failed or is waiting for a retry, and then it
    // calls nothing.
    Announce(AddNode(name, PermissionRetries));
}

void TJvHidDeviceController::HidNodeRemoved(const QString& name) {
    CancelPermissionRetry(name);
    ForgetUnusable(name);
    if (HidNodeLink* node = FindNode(name)) {
        RemoveNode(node->serial);
    }
}

std::vector<std::uint64_t> TJvHidDeviceController::AddNode(const QString& name,
                                                           int remainingPermissionRetries) {
    QString reason;
    // When Describe returns nothing, the record keeps only the name and the reason Describe gave.
    std::optional<HidNodeInfo> info = provider_->Describe(name, reason);
    if (!info) {
        HidNodeInfo partial;
        partial.name = name;
        unusable_.push_back({partial, reason});
        return {};
    }
    ReportDescriptorLayout layout = ParseReportDescriptor(
        std::span(reinterpret_cast<const std::uint8_t*>(info->reportDescriptor.constData()),
                  static_cast<std::size_t>(info->reportDescriptor.size())));
    // A parse error, or a descriptor with no top-level collection, gives no device, so the node is
    // recorded with the cause and is not opened.
    if (!layout.error.empty() || layout.collections.empty()) {
        const QString cause = layout.error.empty() ? QStringLiteral("no collection")
                                                   : QString::fromStdString(layout.error);
        unusable_.push_back({*info, QStringLiteral("report descriptor unusable: ") + cause});
        return {};
    }
    HidOpenResult opened = provider_->Open(*info);
    if (!opened.transport) {
        // Only EACCES is retried. The count falls by one per attempt, from 5 at arrival to 4, 3,
        // 2, 1 and 0, and the try made with 0 left records the node as unusable.
        if (opened.errorNumber == EACCES && remainingPermissionRetries > 0) {
            RetryOpen(name, remainingPermissionRetries - 1);
            return {};
        }
        unusable_.push_back({*info, QStringLiteral("cannot open ") + info->devicePath +
                                        QStringLiteral(": ") + opened.reason});
        return {};
    }

    // The node and its devices draw from one counter, so no node serial equals a device serial.
    // For example, a node with two collections takes 7 and its devices take 8 and 9.
    const std::uint64_t nodeSerial = nextSerial_++;
    auto node = std::make_unique<HidNodeLink>(nodeSerial, *info, std::move(layout),
                                              std::move(opened.transport));
    // The queue's callbacks capture the node's serial, not a pointer, and look the node up again.
    // A report or hang-up that comes after removal finds nothing and is ignored.
    node->queue = std::make_unique<HidReportQueue>(
        [this, nodeSerial](const QByteArray& report) { DeliverReport(nodeSerial, report); },
        [this, nodeSerial] { NodeHungUp(nodeSerial); });
    std::vector<std::uint64_t> added;
    // One device is made per top-level collection, in descriptor order, which gives each device
    // its CollectionIndex.
    for (std::size_t index = 0; index < node->layout.collections.size(); ++index) {
        const std::uint64_t serial = nextSerial_++;
        devices_.push_back(std::unique_ptr<TJvHidDevice>(new TJvHidDevice(
            serial, node.get(), info->name, info->devicePath, info->vendorId, info->productId,
            static_cast<int>(index), node->layout.collections[index])));
        node->deviceSerials.push_back(serial);
        added.push_back(serial);
    }
    // Reading starts only after every device is listed, with the queue as the transport's
    // listener.
    node->transport->Start(*node->queue);
    nodes_.push_back(std::move(node));
    return added;
}

void TJvHidDeviceController::RetryOpen(const QString& name, int remainingPermissionRetries) {
    // operator[] creates the entry on the first refusal. Later refusals reuse the entry and its
    // alarm and only update the remaining count.
    PermissionRetry& retry = permissionRetries_[name];
    retry.remaining = remainingPermissionRetries;
    if (!retry.alarm) {
        retry.alarm = clock_.CreateAlarm([this, name] {
            PermissionRetry& due = permissionRetries_.at(name);
            // The alarm is stopped before trying, so that another refusal inside AddNode can
            // restart it through RetryOpen.
            due.alarm->Stop();
            // A node that was opened meanwhile by another path is left as it is.
            if (FindNode(name) == nullptr) {
                Announce(AddNode(name, due.remaining));
            }
        });
    }
    retry.alarm->Start(PermissionRetryMilliseconds);
}

void TJvHidDeviceController::CancelPermissionRetry(const QString& name) {
    const auto pending = permissionRetries_.find(name);
    if (pending != permissionRetries_.end()) {
        pending->second.alarm->Stop();
    }
}

void TJvHidDeviceController::RemoveNode(std::uint64_t nodeSerial) {
    const auto found = std::find_if(nodes_.begin(), nodes_.end(), [nodeSerial](const auto& node) {
        return node->serial == nodeSerial;
    });
    if (found == nodes_.end()) {
        return;
    }
    // The link leaves nodes_ before anything else happens, so a later DeliverReport or NodeHungUp
    // for it finds no node.
    std::unique_ptr<HidNodeLink> node = std::move(*found);
    nodes_.erase(found);
    // The reading thread is stopped before the devices are detached from the link.
    node->transport->Stop();
    for (const std::uint64_t serial : node->deviceSerials) {
        if (TJvHidDevice* device = FindDevice(serial)) {
            // A null node_ marks the device as unplugged for IsPluggedIn and WriteFile before any
            // handler sees it.
            device->node_ = nullptr;
        }
    }
    {
        const CallbackScope scope(callbackDepth_);
        for (const std::uint64_t serial : node->deviceSerials) {
            TJvHidDevice* device = FindDevice(serial);
            // Each device is looked up again, since a handler for an earlier device may have
            // checked one in and buried it.
            if (device != nullptr && OnDeviceUnplug) {
                OnDeviceUnplug(device);
            }
        }
        // Devices nobody holds go now; a checked-out one stays until CheckIn.
        for (const std::uint64_t serial : node->deviceSerials) {
            const auto owned =
                std::find_if(devices_.begin(), devices_.end(),
                             [serial](const auto& device) { return device->serial_ == serial; });
            if (owned != devices_.end() && !(*owned)->checkedOut_) {
                std::unique_ptr<TJvHidDevice> removed = std::move(*owned);
                devices_.erase(owned);
                Bury(std::move(removed));
            }
        }
        // This may run inside the node's own queue; it is freed later.
        buriedNodes_.push_back(std::move(node));
    }
    // The node and its devices are freed here only if no callback is running further up the stack.
    ReleaseBuried();
}

void TJvHidDeviceController::NodeHungUp(std::uint64_t nodeSerial) {
    const auto found = std::find_if(nodes_.begin(), nodes_.end(), [nodeSerial](const auto& node) {
        return node->serial == nodeSerial;
    });
    if (found == nodes_.end()) {
        return;
    }
    // The name is copied because RemoveNode may free the link that holds it.
    const QString name = (*found)->info.name;
    RemoveNode(nodeSerial);
    // The provider is told only after removal, so whatever it announces next for this name meets
    // no open node with that name.
    provider_->NodeHungUp(name);
}

void TJvHidDeviceController::DeliverReport(std::uint64_t nodeSerial, const QByteArray& report) {
    const auto found = std::find_if(nodes_.begin(), nodes_.end(), [nodeSerial](const auto& node) {
        return node->serial == nodeSerial;
    });
    // Empty reports are dropped, since the first byte may be read as the report ID.
    if (found == nodes_.end() || report.isEmpty()) {
        return;
    }
    HidNodeLink& node = **found;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(report.constData());
    // Whether reports carry a leading ID is taken from the first collection and applied to the
    // whole node.
    const bool numbered =
        !node.layout.collections.empty() && node.layout.collections.front().usesReportIds;
    const std::uint8_t reportId = numbered ? bytes[0] : 0;
    const std::uint8_t* data = numbered ? bytes + 1 : bytes;
    // The size excludes the ID byte and is capped at 0xFFFF to fit the 16-bit argument. A 7-byte
    // report with ID 2 gives reportId 2, data from byte 1 and size 6.
    const auto size =
        static_cast<std::uint16_t>(std::min<qsizetype>(report.size() - (numbered ? 1 : 0), 0xFFFF));
    // The loop runs over a copy, so nothing a handler does to the node can disturb it.
    const std::vector<std::uint64_t> serials = node.deviceSerials;
    {
        const CallbackScope scope(callbackDepth_);
        for (const std::uint64_t serial : serials) {
            TJvHidDevice* device = FindDevice(serial);
            // A report reaches only checked-out, still-plugged devices whose collection declares
            // that input report ID. Several devices get the same report when their collections
            // share the ID.
            if (device == nullptr || !device->IsCheckedOut() || !device->IsPluggedIn() ||
                !device->collection_.HasInputReport(reportId)) {
                continue;
            }
            if (OnDeviceData) {
                OnDeviceData(device, reportId, data, size);
            }
        }
    }
    ReleaseBuried();
}

void TJvHidDeviceController::UpdateAcceptance(HidNodeLink& node) {
    // What the reading thread needs to know of each checked-out device, as
    // copies: it never touches the controller's lists.
    struct Taker {
        const TJvHidDevice* device;
        std::vector<std::uint8_t> reportIds;
    };
    // The takers keep device pointers only to pass to the input filter, and the filter only
    // compares them.
    std::vector<Taker> takers;
    for (const std::uint64_t serial : node.deviceSerials) {
        const TJvHidDevice* device = FindDevice(serial);
        if (device != nullptr && device->checkedOut_) {
            takers.push_back({device, device->collection_.ReportIds(HidReportType::Input)});
        }
    }
    // This case also applies when the last checkout on the node is returned.
    if (takers.empty()) {
        node.queue->SetFilter({});
        return;
    }
    const bool numbered =
        !node.layout.collections.empty() && node.layout.collections.front().usesReportIds;
    // The lambda owns its copies of the takers, the numbering flag and the filter pointer, so it
    // stays usable on the reading thread after this returns. A later SetFilter replaces it whole.
    node.queue->SetFilter([takers = std::move(takers), numbered,
                           filter = inputFilter_](std::span<const std::uint8_t> report) {
        if (report.empty()) {
            return false;
        }
        const std::uint8_t reportId = numbered ? report[0] : 0;
        const std::span<const std::uint8_t> data = numbered ? report.subspan(1) : report;
        return std::any_of(takers.begin(), takers.end(), [&](const Taker& taker) {
            // This relies on ReportIds returning its IDs sorted. A report passes when any taker
            // declares its ID and the input filter, if one is set, accepts the report for that
            // taker.
            return std::binary_search(taker.reportIds.begin(), taker.reportIds.end(), reportId) &&
                   (!filter || (*filter)(taker.device, reportId, data));
        });
    });
}

void TJvHidDeviceController::Announce(const std::vector<std::uint64_t>& deviceSerials) {
    {
        const CallbackScope scope(callbackDepth_);
        for (const std::uint64_t serial : deviceSerials) {
            TJvHidDevice* device = FindDevice(serial);
            // OnArrival fires only for devices still plugged in, since an earlier handler may have
            // caused the node to be removed.
            if (device != nullptr && device->IsPluggedIn() && OnArrival) {
                OnArrival(device);
            }
        }
    }
    ReleaseBuried();
}

TJvHidDevice* TJvHidDeviceController::FindDevice(std::uint64_t serial) const {
    const auto found = std::find_if(devices_.begin(), devices_.end(), [serial](const auto& device) {
        return device->serial_ == serial;
    });
    return found == devices_.end() ? nullptr : found->get();
}

// Names are unique among open nodes, because the constructor, HidNodeAdded and the retry alarm all
// check FindNode before adding.
HidNodeLink* TJvHidDeviceController::FindNode(const QString& name) const {
    const auto found = std::find_if(nodes_.begin(), nodes_.end(),
                                    [&name](const auto& node) { return node->info.name == name; });
    return found == nodes_.end() ? nullptr : found->get();
}

void TJvHidDeviceController::ForgetUnusable(const QString& name) {
    // Every record with this name is removed.
    std::erase_if(unusable_,
                  [&name](const HidUnusableNode& node) { return node.info.name == name; });
}

void TJvHidDeviceController::Bury(std::unique_ptr<TJvHidDevice> device) {
    buried_.push_back(std::move(device));
}

void TJvHidDeviceController::ReleaseBuried() {
    // Nothing is freed while any controller callback is on the stack; the outermost call's own
    // ReleaseBuried frees it once the last scope has closed.
    if (callbackDepth_ == 0) {
        buried_.clear();
        buriedNodes_.clear();
    }
}

} // namespace wgmouse
