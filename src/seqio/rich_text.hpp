#pragma once
// Rich text (RTF), as word processors and rich-text editor boxes save it, read as the plain text
// it shows: paragraph marks become line ends, control words and destination groups are dropped.
#include <string>
#include <string_view>

namespace amplora::seqio {

// True when the text (after leading blanks) opens with "{\rtf".
bool IsRichText(std::string_view text);

// The shown text of an RTF document, with CR LF line ends; other text is returned unchanged.
std::string RichTextToPlain(std::string_view text);

}  // namespace amplora::seqio
