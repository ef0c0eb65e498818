#pragma once

// How assistive technology (AT-SPI on Linux, what screen readers read) sees a
// skin surface: a panel whose children are the controls drawn on it, each
// with its role, name, states, value and actions as the surface's controls
// describe them.

class QWidget;

namespace wgmouse {

class SurfaceWidget;

// Makes the toolkit describe every surface widget this way; once is enough.
void InstallSurfaceAccessibility();

// Focus, state and value events of one control, for a screen reader to say.
void AnnounceControlFocus(SurfaceWidget& surface, int index);
void AnnounceControlChange(SurfaceWidget& surface, int index);

} // namespace wgmouse
