/*
 * Answers Dialogs calls from two queues filled in advance. OpenFile and SaveFile share one queue
 * of file answers, and ChooseColour has its own. Every call is recorded in requests_ before it
 * takes an answer. A call that finds its queue empty returns no value and is counted in
 * unanswered_.
 */
#include "support/scripted_dialogs.h"

namespace wgmouse {

void ScriptedDialogs::AnswerNextFileDialog(std::optional<QString> answer) {
    fileAnswers_.push_back(std::move(answer));
}

void ScriptedDialogs::AnswerNextColourDialog(std::optional<ColourBgr> answer) {
    colourAnswers_.push_back(answer);
}

std::optional<QString> ScriptedDialogs::OpenFile(const FileDialogSettings& settings) {
    requests_.push_back({Kind::OpenFile, settings, 0});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::SaveFile(const FileDialogSettings& settings) {
    requests_.push_back({Kind::SaveFile, settings, 0});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::NextFileAnswer() {
    if (fileAnswers_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    // The swap moves the front answer out before pop_front destroys its slot.
    std::optional<QString> answer;
    answer.swap(fileAnswers_.front());
    fileAnswers_.pop_front();
    return answer;
}

std::optional<ColourBgr> ScriptedDialogs::ChooseColour(ColourBgr initial) {
    requests_.push_back({Kind::ChooseColour, {}, initial});
    if (colourAnswers_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    const auto answer = colourAnswers_.front();
    colourAnswers_.pop_front();
    return answer;
}

} // namespace wgmouse
