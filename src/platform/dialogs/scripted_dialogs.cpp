/*
 * Answers dialog requests from queues filled beforehand, one answer per call in the order queued,
 * and records each request with its settings or initial colour. When the matching queue is empty,
 * the call returns nothing, as a cancel would, and unanswered counts the miss. File and colour
 * answers are queued separately.
 */
#include "platform/dialogs/scripted_dialogs.h"

namespace wgmouse {

void ScriptedDialogs::AnswerNextFileDialog(std::optional<QString> answer) {
    fileAnswers.push_back(std::move(answer));
}

void ScriptedDialogs::AnswerNextColourDialog(std::optional<ColourBgr> answer) {
    colourAnswers.push_back(answer);
}

std::optional<QString> ScriptedDialogs::OpenFile(const FileDialogSettings& settings) {
    requests.push_back({Kind::OpenFile, settings, 0});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::SaveFile(const FileDialogSettings& settings) {
    requests.push_back({Kind::SaveFile, settings, 0});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::NextFileAnswer() {
    if (fileAnswers.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    std::optional<QString> answer;
    // The swap moves the queued answer out before the emptied front element is popped.
    answer.swap(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
}

std::optional<ColourBgr> ScriptedDialogs::ChooseColour(ColourBgr initial) {
    // Colour requests record empty file settings, and file requests record 0 as the colour.
    requests.push_back({Kind::ChooseColour, {}, initial});
    if (colourAnswers.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    const auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

} // namespace wgmouse
