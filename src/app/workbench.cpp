#include "app/workbench.hpp"

#include <algorithm>

#include "core/sequence_ops.hpp"

namespace amplora::app {

ReportFiles ReportFilesIn(const std::filesystem::path& folder) {
    return {folder, folder / "result.txt", folder / "result2.txt", folder / "result.xml"};
}

namespace {

FieldBinding TextField(std::string_view name, std::string_view caption, std::string_view defaultValue,
                       std::string& member) {
    return {name,
            caption,
            defaultValue,
            FieldKind::Text,
            [&member] { return member; },
            [&member](std::string_view value) {
                member = value;
                return true;
            }};
}

FieldBinding CheckField(std::string_view name, std::string_view caption, bool& member) {
    return {name,
            caption,
            "0",
            FieldKind::Check,
            [&member] { return std::string(member ? "1" : "0"); },
            [&member](std::string_view value) {
                if (value != "0" && value != "1") return false;
                member = value == "1";
                return true;
            }};
}

FieldBinding OptionField(std::string_view name, std::string_view caption, int count, int& member) {
    return {name,
            caption,
            "0",
            FieldKind::Option,
            [&member] { return std::to_string(member); },
            [&member, count](std::string_view value) {
                if (value.size() != 1 || value[0] < '0' || value[0] >= '0' + count) return false;
                member = value[0] - '0';
                return true;
            }};
}

}  // namespace

Workbench::Workbench(Platform& platform) : platform(platform), files(ReportFilesIn(".")) {
    fields_ = {
        TextField("ListPrimerRefer", "Pre-designed primer list (Ctrl-V)(Optional):", "",
                  main.ListPrimerRefer),
        OptionField("ListDNA", "Sequence kind: 0 DNA RNA, 1 Protein", 2, main.ListDNA),
        CheckField("XMLpage", "Report as XML Page", main.XMLpage),
    };
}

const FieldBinding* Workbench::FindField(std::string_view name) const {
    const auto hit =
        std::find_if(fields_.begin(), fields_.end(), [&](const FieldBinding& f) { return f.name == name; });
    return hit == fields_.end() ? nullptr : &*hit;
}

void Workbench::SetEditorText(std::string text) {
    editorText_ = std::move(text);
    if (!memoryMode) Interpret();
}

void Workbench::Interpret() {
    if (!interpretation) return;
    // Text without a single sequence letter leaves the working set as it was.
    if (!core::LooksLikeSequence(editorText_)) return;
    const auto outcome = seqio::ReadSequenceText(editorText_, WorkingSet, seqio::SetName::Working, Kind());
    layout_ = outcome.layout;
    capacityReached_ = outcome.capacityReached;
}

void Workbench::SetPrimerList(std::string text) {
    main.ListPrimerRefer = std::move(text);
    if (core::LooksLikeSequence(main.ListPrimerRefer))
        seqio::ReadSequenceText(main.ListPrimerRefer, PrimerListSet, seqio::SetName::PrimerList, Kind());
}

void Workbench::ReportWritten(const std::filesystem::path& path) {
    written_.push_back(path);
    platform.OpenDocument(path);
}

}  // namespace amplora::app
