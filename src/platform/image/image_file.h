#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace wgmouse {

// Skin pictures are small; a file larger than this is not a picture we draw.
constexpr std::int64_t MaximumImageFileSize = std::int64_t{256} << 20;

// The whole content of a picture file, or nothing when it is missing,
// unreadable or larger than MaximumImageFileSize.
std::optional<std::vector<std::uint8_t>> ReadImageFileBytes(const QString& path);

bool ImageFileExists(const QString& path);

} // namespace wgmouse
