#pragma once

namespace wgmouse {

// The names of the running program on the session bus. The interface name
// carries its version: a change that is not an addition gets a new one.
inline constexpr char MouseServiceName[] = "io.github.wgmouse";
inline constexpr char MouseServicePath[] = "/io/github/wgmouse/Mouse";
inline constexpr char MouseServiceInterface[] = "io.github.wgmouse.Mouse1";

} // namespace wgmouse
