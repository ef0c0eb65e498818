#pragma once

#include "platform/dialogs/dialogs.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace wgmouse {

// Dialogs that answer from a queue filled in advance, the way a person would
// have answered, and record what they were asked. A dialog asked with no
// answer left is cancelled and counted in UnansweredRequests.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { OpenFile, SaveFile, ChooseColour };
    struct Request {
        Kind kind;
        FileDialogSettings fileSettings;
        ColourBgr initialColour = 0;
    };

    // The next file dialog (open or save) answers this; nothing = cancel.
    void AnswerNextFileDialog(std::optional<QString> answer);
    void AnswerNextColourDialog(std::optional<ColourBgr> answer);

    std::optional<QString> OpenFile(const FileDialogSettings& settings) override;
    std::optional<QString> SaveFile(const FileDialogSettings& settings) override;
    std::optional<ColourBgr> ChooseColour(ColourBgr initial) override;

    const std::vector<Request>& Requests() const { return requests_; }
    int UnansweredRequests() const { return unanswered_; }
    // Answers queued but never asked for.
    std::size_t PendingAnswers() const { return fileAnswers_.size() + colourAnswers_.size(); }

private:
    std::optional<QString> NextFileAnswer();

    std::deque<std::optional<QString>> fileAnswers_;
    std::deque<std::optional<ColourBgr>> colourAnswers_;
    std::vector<Request> requests_;
    int unanswered_ = 0;
};

} // namespace wgmouse
