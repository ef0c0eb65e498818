/*
 * Parses a HID report descriptor into one capability record per top-level collection. NextItem
 * splits the bytes into short items and skips long items, and Apply sends each item by type.
 * Global state is kept with a push and pop stack, local usages are cleared after every main item,
 * and a stack of collection usages tracks nesting. The outermost collection collects its report
 * bit totals and value capabilities in a builder, which moves to the finished list when that
 * collection closes. Finish turns the totals into byte lengths and report ID lists. The first
 * error stops the parse, and the layout then carries only the error.
 */
#include "platform/hid/report_descriptor.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>

namespace wgmouse {
namespace {

// Taken from bits 2–3 of a short item's prefix byte.
enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

namespace MainTag {
constexpr std::uint8_t Input = 0x8;
constexpr std::uint8_t Output = 0x9;
constexpr std::uint8_t Collection = 0xA;
constexpr std::uint8_t Feature = 0xB;
constexpr std::uint8_t EndCollection = 0xC;
} // namespace MainTag

namespace GlobalTag {
constexpr std::uint8_t UsagePage = 0x0;
constexpr std::uint8_t LogicalMinimum = 0x1;
constexpr std::uint8_t LogicalMaximum = 0x2;
constexpr std::uint8_t PhysicalMinimum = 0x3;
constexpr std::uint8_t PhysicalMaximum = 0x4;
constexpr std::uint8_t UnitExponent = 0x5;
constexpr std::uint8_t Unit = 0x6;
constexpr std::uint8_t ReportSize = 0x7;
constexpr std::uint8_t ReportId = 0x8;
constexpr std::uint8_t ReportCount = 0x9;
constexpr std::uint8_t Push = 0xA;
constexpr std::uint8_t Pop = 0xB;
} // namespace GlobalTag

namespace LocalTag {
constexpr std::uint8_t Usage = 0x0;
constexpr std::uint8_t UsageMinimum = 0x1;
constexpr std::uint8_t UsageMaximum = 0x2;
} // namespace LocalTag

// Prefix of a long item: a data-size byte, a tag byte, then that many data bytes.
constexpr std::uint8_t LongItemPrefix = 0xFE;
// Bits of the data of an Input, Output or Feature item.
constexpr std::uint32_t ConstantBit = 0x01;
// Set for variable fields; clear for arrays.
constexpr std::uint32_t VariableBit = 0x02;
constexpr std::uint32_t RelativeBit = 0x04;
constexpr std::uint32_t NullStateBit = 0x40;
// Deeper nesting than this is no real device; it only guards the parser.
constexpr int MaximumCollectionDepth = 64;
// Limits Push so that nested pushes cannot grow the stack without bound.
constexpr int MaximumGlobalStackDepth = 16;
// A report longer than this cannot be carried by any HID transport.
constexpr std::uint64_t MaximumReportBits = 8ULL * 0xFFFE;

// Value holds the item's 0, 1, 2 or 4 data bytes read little-endian; size is in bytes, never 3.
struct Item {
    ItemType type = ItemType::Main;
    std::uint8_t tag = 0;
    std::uint8_t size = 0;
    std::uint32_t value = 0;

    // Sign-extends from the item's own width: size 1 with value 0xFF gives -1, size 2 with value
    // 0x8000 gives -32768, and size 0 gives 0.
    std::int32_t SignedValue() const {
        switch (size) {
        case 1:
            return static_cast<std::int8_t>(value);
        case 2:
            return static_cast<std::int16_t>(value);
        default:
            return static_cast<std::int32_t>(value);
        }
    }
};

struct GlobalState {
    std::uint16_t usagePage = 0;
    std::int32_t logicalMinimum = 0;
    std::int32_t logicalMaximum = 0;
    std::int32_t physicalMinimum = 0;
    std::int32_t physicalMaximum = 0;
    std::uint32_t unitExponent = 0;
    std::uint32_t unit = 0;
    std::uint32_t reportSize = 0;
    // Zero while no Report ID item is in force, which the reports map uses as the key for
    // unnumbered reports.
    std::uint8_t reportId = 0;
    std::uint32_t reportCount = 0;
};

// A usage as declared: the page is fixed when the item is read, from the item
// itself (four-byte form) or from the usage page in force.
struct Usage {
    std::uint16_t page = 0;
    std::uint16_t id = 0;
};

// Cleared by Apply after every main item, so usages apply only to the next Input, Output, Feature
// or Collection.
struct LocalState {
    std::vector<Usage> usages;
    std::optional<Usage> usageMinimum;
    std::optional<Usage> usageMaximum;
};

// A four-byte usage carries its own page in the high half: 0x00010030 gives page 0x0001 and id
// 0x0030. Shorter forms take the current global page.
Usage MakeUsage(const Item& item, const GlobalState& global) {
    if (item.size == 4) {
        return {static_cast<std::uint16_t>(item.value >> 16),
                static_cast<std::uint16_t>(item.value)};
    }
    return {global.usagePage, static_cast<std::uint16_t>(item.value)};
}

// Collects, for the top-level collection being read, the size of every report
// and the value capabilities.
struct CollectionBuilder {
    HidCollectionCaps caps;
    // One map per report type, keyed by report ID, summing field bits. Because std::map is
    // ordered, Finish produces ascending ID lists.
    std::array<std::map<std::uint8_t, std::uint64_t>, HidReportTypeCount> reportBits;
};

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> descriptor) : bytes_(descriptor) {}

    ReportDescriptorLayout Run() {
        ReportDescriptorLayout layout;
        // Stops on the first error; NextItem also returns nothing when it sets one.
        while (position_ < bytes_.size() && error_.empty()) {
            std::optional<Item> item = NextItem();
            if (!item) {
                break;
            }
            Apply(*item);
        }
        // A clean item stream with unclosed collections still counts as malformed.
        if (error_.empty() && depth_ != 0) {
            error_ = "descriptor ends inside a collection";
        }
        // On error, no collection is returned, not even one that already closed cleanly.
        if (!error_.empty()) {
            layout.error = error_;
            return layout;
        }
        for (CollectionBuilder& builder : finished_) {
            Finish(builder);
            layout.collections.push_back(std::move(builder.caps));
        }
        return layout;
    }

private:
    std::optional<Item> NextItem() {
        const std::uint8_t prefix = bytes_[position_++];
        if (prefix == LongItemPrefix) {
            // Long items carry vendor data the HID class defines no meaning
            // for; they are skipped whole.
            if (bytes_.size() - position_ < 2) {
                error_ = "long item runs past the end";
                return std::nullopt;
            }
            const std::size_t dataSize = bytes_[position_];
            position_ += 2;
            if (bytes_.size() - position_ < dataSize) {
                error_ = "long item runs past the end";
                return std::nullopt;
            }
            position_ += dataSize;
            // A Reserved item falls through Apply without changing any state.
            return Item{ItemType::Reserved, 0, 0, 0};
        }
        Item item;
        const std::uint8_t sizeCode = prefix & 0x03;
        // Example: prefix 0x75 has size code 1 (one byte), type (0x75 >> 2) & 3 = 1 (Global) and
        // tag 7 (ReportSize).
        item.size = sizeCode == 3 ? 4 : sizeCode;
        item.type = static_cast<ItemType>((prefix >> 2) & 0x03);
        item.tag = prefix >> 4;
        if (bytes_.size() - position_ < item.size) {
            error_ = "item data runs past the end";
            return std::nullopt;
        }
        for (std::uint8_t index = 0; index < item.size; ++index) {
            // Little-endian: data bytes 0x34 0x12 give 0x1234; a four-byte item fills the whole 32
            // bits.
            item.value |= static_cast<std::uint32_t>(bytes_[position_ + index]) << (8 * index);
        }
        position_ += item.size;
        return item;
    }

    void Apply(const Item& item) {
        switch (item.type) {
        case ItemType::Main:
            ApplyMain(item);
            // Runs after Collection and End Collection too, so a collection's usage does not also
            // label its first field.
            local_ = LocalState{};
            break;
        case ItemType::Global:
            ApplyGlobal(item);
            break;
        case ItemType::Local:
            ApplyLocal(item);
            break;
        case ItemType::Reserved:
            break;
        }
    }

    void ApplyGlobal(const Item& item) {
        switch (item.tag) {
        case GlobalTag::UsagePage:
            // Only the low 16 bits are kept as the page.
            global_.usagePage = static_cast<std::uint16_t>(item.value);
            break;
        case GlobalTag::LogicalMinimum:
            global_.logicalMinimum = item.SignedValue();
            break;
        case GlobalTag::LogicalMaximum:
            global_.logicalMaximum = item.SignedValue();
            break;
        case GlobalTag::PhysicalMinimum:
            global_.physicalMinimum = item.SignedValue();
            break;
        case GlobalTag::PhysicalMaximum:
            global_.physicalMaximum = item.SignedValue();
            break;
        case GlobalTag::UnitExponent:
            // Stored raw, without sign extension, and passed on unchanged to UnitsExp.
            global_.unitExponent = item.value;
            break;
        case GlobalTag::Unit:
            global_.unit = item.value;
            break;
        case GlobalTag::ReportSize:
            global_.reportSize = item.value;
            break;
        case GlobalTag::ReportId:
            // IDs run from 1 to 255; zero is reserved for descriptors without IDs.
            if (item.value == 0 || item.value > 0xFF) {
                error_ = "report ID out of range";
                return;
            }
            global_.reportId = static_cast<std::uint8_t>(item.value);
            // Set for the whole descriptor, so Finish adds an ID byte to every collection's
            // lengths once any Report ID item appears.
            usesReportIds_ = true;
            break;
        case GlobalTag::ReportCount:
            global_.reportCount = item.value;
            break;
        case GlobalTag::Push:
            // Push fails once 16 states are saved.
            if (globalStack_.size() >= MaximumGlobalStackDepth) {
                error_ = "global stack too deep";
                return;
            }
            globalStack_.push_back(global_);
            break;
        case GlobalTag::Pop:
            if (globalStack_.empty()) {
                error_ = "pop without push";
                return;
            }
            // Pop restores every global field, the report ID included.
            global_ = globalStack_.back();
            globalStack_.pop_back();
            break;
        default:
            break;
        }
    }

    void ApplyLocal(const Item& item) {
        switch (item.tag) {
        case LocalTag::Usage:
            // Usages stack up in order until the next main item; AddValueCaps pairs them with
            // fields in that order.
            local_.usages.push_back(MakeUsage(item, global_));
            break;
        case LocalTag::UsageMinimum:
            // A later Usage Minimum or Maximum replaces an earlier one within the same main item.
            local_.usageMinimum = MakeUsage(item, global_);
            break;
        case LocalTag::UsageMaximum:
            local_.usageMaximum = MakeUsage(item, global_);
            break;
        default:
            break;
        }
    }

    void ApplyMain(const Item& item) {
        switch (item.tag) {
        case MainTag::Collection:
            OpenCollection();
            break;
        case MainTag::EndCollection:
            CloseCollection();
            break;
        case MainTag::Input:
            AddField(HidReportType::Input, item.value);
            break;
        case MainTag::Output:
            AddField(HidReportType::Output, item.value);
            break;
        case MainTag::Feature:
            AddField(HidReportType::Feature, item.value);
            break;
        default:
            break;
        }
    }

    // Every collection at the outermost level becomes a device; in practice
    // they are all application collections.
    void OpenCollection() {
        // Refuses nesting deeper than 64 collections.
        if (depth_ >= MaximumCollectionDepth) {
            error_ = "collections nested too deeply";
            return;
        }
        // A collection without a Usage gets id 0 on the current page.
        const Usage usage =
            local_.usages.empty() ? Usage{global_.usagePage, 0} : local_.usages.front();
        // Only the outermost collection starts a builder; nested ones only add to the link stack
        // that labels their fields.
        if (depth_ == 0) {
            current_.emplace();
            current_->caps.UsagePage = usage.page;
            current_->caps.Usage = usage.id;
        }
        linkStack_.push_back(usage);
        ++depth_;
    }

    void CloseCollection() {
        if (depth_ == 0) {
            error_ = "end collection without collection";
            return;
        }
        --depth_;
        linkStack_.pop_back();
        // The builder is finished only when the outermost level closes again.
        if (depth_ == 0 && current_) {
            finished_.push_back(std::move(*current_));
            current_.reset();
        }
    }

    void AddField(HidReportType type, std::uint32_t flags) {
        // Such fields change neither lengths nor capabilities.
        if (!current_) {
            // Fields outside every collection belong to no device.
            return;
        }
        // The 64-bit product cannot overflow: 8 bits × 3 fields adds 24 bits to the total for the
        // current report ID and type.
        const std::uint64_t bits =
            static_cast<std::uint64_t>(global_.reportSize) * global_.reportCount;
        std::uint64_t& total = current_->reportBits[static_cast<int>(type)][global_.reportId];
        total += bits;
        // Caps the total at 8 × 0xFFFE bits per report ID and type; past that the whole parse
        // fails.
        if (total > MaximumReportBits) {
            error_ = "report longer than any transport carries";
            return;
        }
        const bool isData = (flags & ConstantBit) == 0;
        const bool isVariable = (flags & VariableBit) != 0;
        // Constant padding, arrays and single-bit fields such as buttons only add to the report
        // length, not to the value capabilities.
        if (isData && isVariable && global_.reportSize > 1 && global_.reportCount > 0) {
            AddValueCaps(type, flags);
        }
    }

    void AddValueCaps(HidReportType type, std::uint32_t flags) {
        HidValueCaps caps;
        caps.ReportID = global_.reportId;
        caps.BitField = static_cast<std::uint16_t>(flags);
        // The link stack is never empty here, because a builder exists only while depth is at
        // least one.
        caps.LinkUsagePage = linkStack_.back().page;
        caps.LinkUsage = linkStack_.back().id;
        caps.IsAbsolute = (flags & RelativeBit) == 0;
        caps.HasNull = (flags & NullStateBit) != 0;
        // Clamped rather than wrapped, since BitSize is 16-bit and a report size above 0xFFFF
        // would otherwise truncate.
        caps.BitSize =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(global_.reportSize, 0xFFFF));
        caps.Units = global_.unit;
        caps.UnitsExp = global_.unitExponent;
        caps.LogicalMin = global_.logicalMinimum;
        caps.LogicalMax = global_.logicalMaximum;
        caps.PhysicalMin = global_.physicalMinimum;
        caps.PhysicalMax = global_.physicalMaximum;
        const std::uint16_t count =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(global_.reportCount, 0xFFFF));
        auto& list = current_->caps.valueCaps[static_cast<int>(type)];
        // A range with only one bound falls back: a missing minimum becomes id 0 on the current
        // page, and a missing maximum equals the minimum.
        if (local_.usageMinimum || local_.usageMaximum) {
            const Usage minimum = local_.usageMinimum.value_or(Usage{global_.usagePage, 0});
            const Usage maximum = local_.usageMaximum.value_or(minimum);
            caps.UsagePage = minimum.page;
            caps.IsRange = true;
            caps.UsageMin = minimum.id;
            caps.UsageMax = maximum.id;
            caps.ReportCount = count;
            list.push_back(caps);
            return;
        }
        if (local_.usages.empty()) {
            caps.UsagePage = global_.usagePage;
            caps.ReportCount = count;
            list.push_back(caps);
            return;
        }
        // One capability per listed usage; when the usages run out before the
        // fields do, the last usage covers the remaining fields.
        const std::size_t usageCount = std::min<std::size_t>(local_.usages.size(), count);
        for (std::size_t index = 0; index < usageCount; ++index) {
            HidValueCaps single = caps;
            single.UsagePage = local_.usages[index].page;
            single.UsageMin = single.UsageMax = local_.usages[index].id;
            single.ReportCount = index + 1 == usageCount ? static_cast<std::uint16_t>(count - index)
                                                         : std::uint16_t{1};
            list.push_back(single);
        }
    }

    // Example: Input report 1 with 26 bits needs (26+7)/8 = 4 bytes, plus one ID byte, which gives
    // 5. The length is the longest across all IDs of that type, and 0 when the type has no report.
    void Finish(CollectionBuilder& builder) const {
        HidCollectionCaps& caps = builder.caps;
        caps.usesReportIds = usesReportIds_;
        const std::uint16_t idByte = usesReportIds_ ? 1 : 0;
        std::array<std::uint16_t*, HidReportTypeCount> lengths = {&caps.InputReportByteLength,
                                                                  &caps.OutputReportByteLength,
                                                                  &caps.FeatureReportByteLength};
        for (int type = 0; type < HidReportTypeCount; ++type) {
            std::uint64_t longest = 0;
            for (const auto& [reportId, bits] : builder.reportBits[type]) {
                caps.reportIds[type].push_back(reportId);
                longest = std::max(longest, (bits + 7) / 8);
            }
            *lengths[type] =
                builder.reportBits[type].empty() ? 0 : static_cast<std::uint16_t>(longest + idByte);
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::string error_;
    GlobalState global_;
    std::vector<GlobalState> globalStack_;
    LocalState local_;
    int depth_ = 0;
    std::vector<Usage> linkStack_;
    bool usesReportIds_ = false;
    std::optional<CollectionBuilder> current_;
    std::vector<CollectionBuilder> finished_;
};

} // namespace

// Binary search needs ascending IDs, which Finish provides by filling each list from an ordered
// map.
bool HidCollectionCaps::HasInputReport(std::uint8_t reportId) const {
    const auto& ids = ReportIds(HidReportType::Input);
    return std::binary_search(ids.begin(), ids.end(), reportId);
}

// A Parser is used once, since Run depends on its fresh position and state.
ReportDescriptorLayout ParseReportDescriptor(std::span<const std::uint8_t> descriptor) {
    return Parser(descriptor).Run();
}

} // namespace wgmouse
