#pragma once

// A read-only list whose lines carry a caption, one of two state pictures
// and a 16-bit data value: the step list of a macro.

#include "platform/controls/placed_control.h"

#include <QString>
#include <cstdint>

namespace wgmouse {

enum class StepPicture { Press = 0, Release = 1 };

class TTntListView : public PlacedControl {
public:
    explicit TTntListView(TForm& form);

    int Count() const;
    // Appends a line; false when the list cannot take it.
    bool Add(const QString& caption, std::uint16_t data, StepPicture picture);
    QString Caption(int index) const;
    std::uint16_t Data(int index) const;
    StepPicture Picture(int index) const;
    void Clear();
    // Holds back drawing while many lines change.
    void BeginUpdate();
    void EndUpdate();
    // Shows the last line and the left edge.
    void ScrollToEnd();

private:
    class ListWidget;
    ListWidget* list_;
};

} // namespace wgmouse
