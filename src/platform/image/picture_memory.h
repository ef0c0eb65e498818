#pragma once

namespace wgmouse {

// Hands the heap pages freed since the last call back to the system. The
// allocator keeps freed memory for reuse; after the pictures of a hidden
// window are dropped that memory would stay resident for nothing.
void ReturnFreedMemoryToSystem();

} // namespace wgmouse
