#pragma once

// The button texts are shared by every front end and live with the other
// shared texts; this keeps the command line's include building.
#include "window_parts/button_function_text.h"
