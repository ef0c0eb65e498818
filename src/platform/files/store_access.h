#pragma once

namespace wgmouse {

// How a load treats the files it reads: repaired as the program's start does
// (missing files and values written, damaged files replaced), or only read, so
// that looking at the data folder never changes it.
enum class StoreAccess { Repair, ReadOnly };

} // namespace wgmouse
