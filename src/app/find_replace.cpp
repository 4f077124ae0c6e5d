#include "app/find_replace.hpp"

#include <algorithm>

namespace amplora::app {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty() || from > text.size() || needle.size() > text.size() - from)
        return std::string_view::npos;
    const auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(),
                                needle.end(), [](char a, char b) { return Lower(a) == Lower(b); });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

FindOutcome FindReplace::Search(std::string_view text, std::string_view caption) {
    if (findText_.empty()) return {};
    const std::size_t at = FindIgnoringCase(text, findText_, from_);
    if (at == std::string_view::npos) {
        // The cursor goes back to the top, where the next search begins.
        from_ = 0;
        replacePending_ = false;
        return {FindOutcome::Finished, 0, 0, caption};
    }
    from_ = at + 1;
    selectionStart_ = at;
    selectionLength_ = findText_.size();
    return {FindOutcome::Selected, at, findText_.size(), caption};
}

FindOutcome FindReplace::FindNext(std::string_view text) {
    replacePending_ = false;
    return Search(text, "Find");
}

FindOutcome FindReplace::Replace(std::string& text) {
    if (!replacePending_) {
        FindOutcome found = Search(text, "Replace");
        replacePending_ = found.kind == FindOutcome::Selected;
        return found;
    }
    replacePending_ = false;
    // The selection is replaced wherever it lies, the first and the last letter included, as
    // long as it still holds the find text (the text may have changed between the presses).
    if (selectionStart_ + selectionLength_ > text.size() ||
        FindIgnoringCase(std::string_view(text).substr(selectionStart_, selectionLength_), findText_) != 0) {
        from_ = 0;
        return {FindOutcome::Finished, 0, 0, "Replace"};
    }
    text.replace(selectionStart_, selectionLength_, replaceText_);
    // The next search continues after the inserted text.
    from_ = selectionStart_ + replaceText_.size();
    return {FindOutcome::Replaced, selectionStart_, replaceText_.size(), {}};
}

std::size_t FindReplace::ReplaceAll(std::string& text) {
    if (findText_.empty()) return 0;
    std::string out;
    std::size_t count = 0, from = 0;
    for (std::size_t at = FindIgnoringCase(text, findText_); at != std::string_view::npos;
         at = FindIgnoringCase(text, findText_, from)) {
        out.append(text, from, at - from);
        out += replaceText_;
        from = at + findText_.size();
        ++count;
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
    from_ = 0;
    replacePending_ = false;
    return count;
}

}  // namespace amplora::app
