// The query window (SQL): records of the working set found by words in their names, or by a
// name or sequence that another record repeats; the hits listed in the report and, on request,
// removed from the working set and the editor text.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "app/tasks/tasks.hpp"
#include "app/working_set.hpp"
#include "core/report_writer.hpp"
#include "core/run_control.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"

namespace amplora::app {

namespace {

// Without removal every pair of equal records is a hit, so a large set of one name would
// list itself quadratically; the search stops at this many hits.
constexpr std::size_t kHitLimit = 1000000;

// Thrown from the write lambda so that one throw leaves all the nested search loops at once.
// SearchQuery catches it.
struct HitLimitReached {};

// The text is split at each occurrence of the separator. For example "ab,,cd" with "," gives "ab",
// "###", "cd". An empty separator keeps the whole text as a single term.
std::vector<std::string> SplitTerms(std::string_view text, std::string_view separator) {
    std::vector<std::string> terms;
    if (separator.empty()) {
        terms.emplace_back(text);
    } else {
        for (std::size_t from = 0;;) {
            const std::size_t at = text.find(separator, from);
            // When no separator follows, npos takes the rest of the text as the last term.
            terms.emplace_back(text.substr(from, at == std::string_view::npos ? at : at - from));
            if (at == std::string_view::npos) break;
            from = at + separator.size();
        }
    }
    // An empty term would match every name.
    for (auto& term : terms)
        if (term.empty()) term = "###";
    return terms;
}

// Numbers equal texts alike: group[i] is the same for records whose keys are equal. `Lookup`
// gives the group of another text, or -1.
class Groups {
  public:
    // Group ids are given in order of first appearance, and each member list is ascending because
    // i only grows. Keys "x", "y", "x" give group_ {0, 1, 0} and members {{0, 2}, {1}}.
    template <typename Key>
    Groups(std::size_t count, Key key) : group_(count), members_() {
        for (std::size_t i = 0; i < count; ++i) {
            const auto [it, added] = ids_.try_emplace(key(i), static_cast<int>(members_.size()));
            if (added) members_.emplace_back();
            group_[i] = it->second;
            members_[static_cast<std::size_t>(it->second)].push_back(i);
        }
    }
    int Of(std::size_t i) const { return group_[i]; }
    int Lookup(std::string_view key) const {
        const auto it = ids_.find(key);
        return it == ids_.end() ? -1 : it->second;
    }
    // Members of a group after record i, ascending.
    std::vector<std::size_t> After(int group, std::size_t i) const {
        // A -1 group, as Lookup returns for an unknown text, has no members.
        if (group < 0) return {};
        const auto& list = members_[static_cast<std::size_t>(group)];
        // upper_bound on the ascending list leaves only the members with a larger index than i.
        return {std::upper_bound(list.begin(), list.end(), i), list.end()};
    }

  private:
    std::unordered_map<std::string_view, int> ids_;  // views into the records, valid while built
    std::vector<int> group_;
    std::vector<std::vector<std::size_t>> members_;
};

// Both inputs must be ascending. The result is ascending and holds shared indices once, so {3, 5}
// and {5, 7} give {3, 5, 7}.
std::vector<std::size_t> Union(std::vector<std::size_t> a, const std::vector<std::size_t>& b) {
    std::vector<std::size_t> out;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

}  // namespace

// Later checks override earlier ones: SeqExactly beats NameExactly, which beats the term search.
// For example And terms with NameExactly set give 1. The result is 0 only when the term box is
// disabled and neither exact box is checked.
int QueryMode(const QueryWindowFields& q) {
    int mode = 0;
    if (q.SqlTextEnabled) mode = q.terms == QueryTerms::And ? 4 : 5;
    if (q.NameExactly) mode = 1;
    if (q.SeqExactly) mode = q.NameExactly ? 3 : 2;
    return mode;
}

void PresetNameFilter(QueryWindowFields& q) {
    q.Caption = "Searching String in Accession Names";
    q.NameExactly = q.SeqExactly = false;
    q.ExactEnabled = false;
    q.SqlTextEnabled = true;
    q.AndEnabled = true;
}

// With the term box disabled, the mode comes only from the exact boxes. If neither is checked,
// QueryMode gives 0 and Search does nothing.
void PresetRepeatFilter(QueryWindowFields& q) {
    q.Caption = "Repeat Accessions Filter";
    q.ExactEnabled = true;
    q.SqlTextEnabled = false;
    q.terms = QueryTerms::Or;
    q.AndEnabled = false;
}

// After Clean, removal is switched on.
void CleanQuery(QueryWindowFields& q) {
    q.SqlText.clear();
    q.RemoveItem = true;
    q.NameExactly = q.SeqExactly = false;
}

std::size_t SearchQuery(Workbench& bench) {
    const QueryWindowFields& q = bench.queryWindow;
    const int mode = QueryMode(q);
    if (mode == 0) return 0;
    std::vector<std::string> terms;
    // Both the terms and each header are lowercased before matching, so the term search ignores
    // case.
    if (mode >= 4) {
        const std::string text = core::ToLower(q.SqlText);
        if (text.empty()) return 0;
        terms = SplitTerms(text, q.Separator);
    }

    // The search works on a copy, so that a cancelled search leaves the working set as it was.
    seqio::SequenceSet set = bench.WorkingSet;
    const bool protein = bench.Kind() == seqio::SequenceKind::Protein;
    const auto text = [protein](seqio::SequenceRecord& r) -> std::string& {
        return protein ? r.protein : r.sequence;
    };
    const bool remove = q.RemoveItem;
    std::size_t removed = 0;
    // Clearing the text is what removes a record. Records with empty text are skipped by the loops
    // below and dropped when the editor text is rebuilt.
    const auto removeText = [&](seqio::SequenceRecord& r, bool header) {
        if (!remove) return;
        text(r).clear();
        if (header) r.header.clear();
        ++removed;
    };

    // Same sequence: records holding "nnn" (gaps of unknown length) take no part; every other
    // one is also compared through its reverse complement.
    std::vector<char> excluded(set.size(), 0);
    // Reverse complements are made only for the same-sequence mode. In every other mode reverse
    // stays empty, so no reverse-complement groups exist.
    std::vector<std::string> reverse(mode == 2 ? set.size() : 0);
    if (mode == 2) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (core::Find(set[i].sequence, "nnn") != core::kNotFound) {
                excluded[i] = 1;
                // With removal on, records holding "nnn" are cleared completely before the search,
                // and they count as removed.
                if (remove) {
                    set[i].header.clear();
                    set[i].sequence.clear();
                    set[i].protein.clear();
                    ++removed;
                }
            } else {
                reverse[i] = core::TransformSequence(set[i].sequence, core::kReverseComplement);
            }
        }
    }
    const auto skipped = [&](std::size_t i) { return text(set[i]).empty() || excluded[i]; };

    bench.platform.SetBusy(true);
    core::ReportWriter report(bench.files.reportFile);
    std::size_t hits = 0;
    // Each written hit counts toward kHitLimit. The first hit past it throws HitLimitReached
    // before anything is written.
    const auto write = [&](seqio::SequenceRecord& r) {
        if (++hits > kHitLimit) throw HitLimitReached{};
        report.Write(seqio::HeaderWithLineEnd(r));
        report.WriteLine(text(r));
    };
    const core::RunControl control = bench.platform.Control();
    const auto count = static_cast<std::int64_t>(set.size());
    try {
        if (mode <= 3) {
            // Groups are built once, before any removal. A record cleared later keeps its group,
            // so skipped() is what keeps it out of further hits.
            const Groups names(set.size(), [&](std::size_t i) { return std::string_view(set[i].header); });
            const Groups texts(set.size(), [&](std::size_t i) { return std::string_view(text(set[i])); });
            // The entry for record i is the group whose text equals i's reverse complement, or -1
            // when no record has that text.
            std::vector<int> reverseGroup(reverse.size(), -1);
            for (std::size_t i = 0; i < reverse.size(); ++i) reverseGroup[i] = texts.Lookup(reverse[i]);
            // Records whose reverse complement is the text of each group.
            std::unordered_map<int, std::vector<std::size_t>> byReverse;
            for (std::size_t i = 0; i < reverseGroup.size(); ++i)
                if (reverseGroup[i] >= 0) byReverse[reverseGroup[i]].push_back(i);
            for (std::size_t i = 0; i < set.size(); ++i) {
                // The pair modes poll on every record. The term modes below poll only when
                // TimeToPoll allows.
                control.Poll(static_cast<std::int64_t>(i) + 1, count);
                if (skipped(i)) continue;
                if (mode == 1) {
                    // Record i is written once for each later copy of its name, and each copy is
                    // removed. Suppose records 0, 2 and 5 share a name and removal is on: i = 0
                    // writes record 0 twice and clears 2 and 5. Without removal, i = 2 also writes
                    // record 2 once, for 5.
                    for (std::size_t j : names.After(names.Of(i), i)) {
                        if (skipped(j)) continue;
                        write(set[i]);
                        removeText(set[j], false);
                    }
                } else if (mode == 3) {
                    // The union lists a later record that matches on both name and sequence only
                    // once.
                    for (std::size_t j : Union(names.After(names.Of(i), i), texts.After(texts.Of(i), i))) {
                        if (skipped(j)) continue;
                        write(set[i]);
                        removeText(set[j], false);
                    }
                } else {
                    std::vector<std::size_t> mirrored;
                    // mirrored holds the later records whose reverse complement equals record i's
                    // text.
                    if (const auto it = byReverse.find(texts.Of(i)); it != byReverse.end())
                        mirrored.assign(std::upper_bound(it->second.begin(), it->second.end(), i),
                                        it->second.end());
                    for (std::size_t j : Union(texts.After(texts.Of(i), i), mirrored)) {
                        if (skipped(j)) continue;
                        // Here the later copy j is written, not i. Only a direct copy loses its
                        // header as well; a reverse-complement copy loses only its text.
                        const bool same = texts.Of(j) == texts.Of(i);
                        write(set[j]);
                        removeText(set[j], same);
                    }
                }
            }
        } else {
            // In the term modes each hit is written and removes itself.
            for (std::size_t i = 0; i < set.size(); ++i) {
                if (core::TimeToPoll(static_cast<std::int64_t>(i)))
                    control.Poll(static_cast<std::int64_t>(i) + 1, count);
                if (skipped(i)) continue;
                const std::string name = core::ToLower(set[i].header);
                const auto found = [&](const std::string& term) {
                    return core::Find(name, term) != core::kNotFound;
                };
                // And requires every term in the name; Or requires any one.
                const bool hit = mode == 4 ? std::all_of(terms.begin(), terms.end(), found)
                                           : std::any_of(terms.begin(), terms.end(), found);
                if (!hit) continue;
                write(set[i]);
                removeText(set[i], false);
            }
        }
    } catch (const HitLimitReached&) {
        bench.platform.ShowMessage("The query stopped after " + std::to_string(kHitLimit) + " hits.");
    }
    report.Close();
    bench.WorkingSet = std::move(set);
    bench.ReportWritten(bench.files.reportFile);
    bench.platform.SetBusy(false);

    if (remove) {
        // The records left are joined as header plus text, with " \r\n" between records. For
        // example headers "a" and "b" with texts "x" and "y" give "ax \r\nby".
        std::string rebuilt;
        for (auto& r : bench.WorkingSet) {
            if (text(r).empty()) continue;
            if (!rebuilt.empty()) rebuilt += " \r\n";
            rebuilt += r.header + text(r);
        }
        // memoryMode is read before the editor text is replaced. Interpret is called only in that
        // mode, after the editor holds the rebuilt text.
        const bool memory = bench.memoryMode;
        bench.SetEditorText(rebuilt);
        if (memory) Interpret(bench);
        // The second report file is written only when at least one record was removed.
        if (removed > 0) {
            // The records left, for the command line, which has no editor to show them in.
            core::ReportWriter left(bench.files.secondReportFile);
            left.Write(rebuilt);
            left.Close();
            bench.ReportWritten(bench.files.secondReportFile, false);
        }
    }
    return removed;
}

namespace tasks {

void RegisterQueryTask(std::vector<TaskInfo>& list) {
    list.push_back({"Query",
                    "Searching String in Sequence Names",
                    {"SQL.SqlText", "SQL.Separator", "SQL.OrOption", "SQL.ANDOption", "SQL.NameExactly",
                     "SQL.SeqExactly", "SQL.RemoveItem", "ListDNA"},
                    [](Workbench& bench) { SearchQuery(bench); }});
}

// Both option buttons bind to the same terms field, so choosing one replaces the value the other
// set.
void AddQueryFields(std::vector<FieldBinding>& table) {
    table.insert(table.end(), {
                                  TextField(
                                      "SQL", "SqlText", "Input searching string in sequence names:", "",
                                      [](auto& b) -> auto& { return b.queryWindow.SqlText; }),
                                  TextField(
                                      "SQL", "Separator", "Separator:", " ",
                                      [](auto& b) -> auto& { return b.queryWindow.Separator; }),
                                  OptionButton(
                                      "SQL", "OrOption", "Or", QueryTerms::Or, QueryTerms::Or,
                                      [](auto& b) -> auto& { return b.queryWindow.terms; }),
                                  OptionButton(
                                      "SQL", "ANDOption", "And", QueryTerms::And, QueryTerms::Or,
                                      [](auto& b) -> auto& { return b.queryWindow.terms; }),
                                  CheckField(
                                      "SQL", "NameExactly", "Look to exactly name", false,
                                      [](auto& b) -> auto& { return b.queryWindow.NameExactly; }),
                                  CheckField(
                                      "SQL", "SeqExactly", "Look to exactly sequence", false,
                                      [](auto& b) -> auto& { return b.queryWindow.SeqExactly; }),
                                  CheckField(
                                      "SQL", "RemoveItem", "Remove from list", false,
                                      [](auto& b) -> auto& { return b.queryWindow.RemoveItem; }),
                              });
}

}  // namespace tasks

}  // namespace amplora::app
