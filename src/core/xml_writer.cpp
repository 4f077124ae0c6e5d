/*
 * Writes XML reports line by line through a ReportWriter. The constructor writes the declaration,
 * and Open, Element and Close each write one whole line, so callers pair Open and Close
 * themselves. Text content is escaped by XmlEscape, attribute values by a looser escape.
 */
#include "core/xml_writer.hpp"

namespace amplora::core {

std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// In a double-quoted attribute value only & < and " must be escaped; ids such as ">s1" keep
// their ">".
std::string XmlAttributeEscape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        // '>' and the single quote pass unchanged; every other character goes through XmlEscape,
        // so only &, < and the double quote become entities.
        if (c == '>' || c == '\'')
            out += c;
        else
            out += XmlEscape(std::string_view(&c, 1));
    }
    return out;
}

}  // namespace

XmlWriter::XmlWriter(const std::filesystem::path& path) : report_(path) {
    report_.WriteLine("<?xml version=\"1.0\"?>");
}

// Tag and attribute names are written as given; only the values are escaped.
void XmlWriter::Open(std::string_view tag, Attributes attributes) {
    std::string line = "<" + std::string(tag);
    for (const auto& [name, value] : attributes)
        line += " " + std::string(name) + "=\"" + XmlAttributeEscape(value) + "\"";
    report_.WriteLine(line + ">");
}

void XmlWriter::Close(std::string_view tag) {
    report_.WriteLine("</" + std::string(tag) + ">");
}

// The text is escaped; the tag is not.
void XmlWriter::Element(std::string_view tag, std::string_view text) {
    report_.WriteLine("<" + std::string(tag) + ">" + XmlEscape(text) + "</" + std::string(tag) + ">");
}

}  // namespace amplora::core
