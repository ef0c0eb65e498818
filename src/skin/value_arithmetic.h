#pragma once

#include "skin/skin_button.h"

namespace wgmouse {

// The number behind spin, slider and level controls, apart from drawing.

// SpinValue := value clamped to the spin's range; the caption shows the
// number, or text when the spin does not show its number.
void UpdateSpinValue(TSkinButton& button, std::int32_t value, const QString& text);

// SliderValue := value clamped; the thumb follows unless it is being dragged.
void UpdateSliderValue(TSkinButton& button, std::int32_t value);

// Puts the thumb (or, without a thumb picture, ThumbPos) where SliderValue
// lies on the track.
void PlaceThumb(TSkinButton& button);

// Sets the value that a pointer position on the track stands for; returns
// whether the value changed.
bool SliderValueFromPoint(TSkinButton& button, Point point);

// Sets LevelValue and the percentage caption; unless forced, nothing happens
// for an unchanged value. Returns whether anything changed.
bool UpdateLevelValue(TSkinButton& button, std::int32_t value, bool forced);

// The level's percentage for its text (rounded down) and for its bar
// (rounded up), both within 0..100.
std::int32_t LevelTextPercentage(const TSkinButton& button);
std::int32_t LevelBarPercentage(const TSkinButton& button);

// The part of Main the level's bar covers.
Rect LevelBar(const TSkinButton& button);

} // namespace wgmouse
