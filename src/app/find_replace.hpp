#pragma once
// The find window's engine over the editor text: Find Next, Replace in two presses and Replace
// All, ignoring case. It keeps where the last match was and which press of Replace comes next;
// the window shows its outcomes.
#include <cstddef>
#include <string>
#include <string_view>

namespace amplora::app {

struct FindOutcome {
    enum Kind {
        Nothing,   // no find text: the buttons are disabled
        Selected,  // a match is selected: [start, start + length)
        Replaced,  // the selected match was replaced; the text changed
        Finished,  // "Searching finished.": no further match; the cursor goes to the start
    };
    Kind kind = Nothing;
    std::size_t start = 0;  // 0-based
    std::size_t length = 0;
    std::string_view caption;  // of the message box with Finished: "Find" or "Replace"
};

inline constexpr std::string_view kSearchingFinished = "Searching finished.";

class FindReplace {
  public:
    // Typing in the boxes stores the texts; the buttons work while the find text is not empty.
    void SetFindText(std::string text) { findText_ = std::move(text); }
    void SetReplaceText(std::string text) { replaceText_ = std::move(text); }
    const std::string& FindText() const { return findText_; }
    const std::string& ReplaceText() const { return replaceText_; }
    bool ButtonsEnabled() const { return !findText_.empty(); }

    // The next match after the last one; after the last match, Finished and the search starts
    // over from the top.
    FindOutcome FindNext(std::string_view text);
    // First press: finds and selects like Find Next. Second press: replaces the selected match.
    FindOutcome Replace(std::string& text);
    // Every match, left to right; returns how many were replaced.
    std::size_t ReplaceAll(std::string& text);

    bool ReplacePending() const { return replacePending_; }

  private:
    FindOutcome Search(std::string_view text, std::string_view caption);

    std::string findText_, replaceText_;
    std::size_t from_ = 0;  // where the next search starts: one past the last match's start
    bool replacePending_ = false;
    std::size_t selectionStart_ = 0, selectionLength_ = 0;
};

// First position >= from where `needle` occurs in `text`, ignoring ASCII case; npos if none.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0);

}  // namespace amplora::app
