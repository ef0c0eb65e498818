#pragma once

namespace wgmouse {

// The one cursor shape the whole application shows, over every window, like
// the screen cursor property of the original toolkit: setting Default removes
// any shape set before.
enum class CursorShape { Default, Hand, Wait };

CursorShape ApplicationCursor();
void SetApplicationCursor(CursorShape shape);

} // namespace wgmouse
