#pragma once
// XML reports: the declaration line, then one element or tag per line without indentation;
// every text and attribute value escaped, so that a header holding & " < keeps the file
// well-formed.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/report_writer.hpp"

namespace amplora::core {

// & < > " ' as entities; other characters as they are.
std::string XmlEscape(std::string_view text);

class XmlWriter {
  public:
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // Opens the file and writes the declaration line.
    explicit XmlWriter(const std::filesystem::path& path);
    void Open(std::string_view tag, Attributes attributes = {});  // <tag a="v">
    void Close(std::string_view tag);                             // </tag>
    void Element(std::string_view tag, std::string_view text);    // <tag>text</tag>
    // Closes the file (see ReportWriter::Close).
    void Finish() { report_.Close(); }
    const std::filesystem::path& Path() const { return report_.Path(); }

  private:
    ReportWriter report_;
};

}  // namespace amplora::core
