#pragma once
// The query window (SQL): finds records of the working set by words in their names, or records
// whose names or sequences repeat, lists them in the report and can remove them.
#include <string>

namespace amplora::app {

class Workbench;

// Or: a name matches when it holds any term; And: all terms.
enum class QueryTerms { Or, And };

struct QueryWindowFields {
    std::string SqlText;                // "Input searching string in sequence names:"
    std::string Separator = " ";        // splits SqlText into terms
    QueryTerms terms = QueryTerms::Or;  // OrOption / ANDOption
    bool NameExactly = false;           // "Look to exactly name"
    bool SeqExactly = false;            // "Look to exactly sequence"
    bool RemoveItem = false;            // "Remove from list"

    // What the menu commands preset.
    std::string Caption = "Searching String in Sequence Names";
    bool SqlTextEnabled = true;
    bool ExactEnabled = true;  // NameExactly and SeqExactly
    bool AndEnabled = true;
};

// 5 any term, 4 all terms, 1 same name, 2 same sequence, 3 same name or sequence; 0 none.
int QueryMode(const QueryWindowFields& q);

// mnuSpName: terms in names only.
void PresetNameFilter(QueryWindowFields& q);
// mnuAccesion: records whose names or sequences repeat.
void PresetRepeatFilter(QueryWindowFields& q);
// Command3 "Clean".
void CleanQuery(QueryWindowFields& q);

// Command1 "Search": the hits in the report file; with RemoveItem, the hits leave the working
// set and the editor text is rebuilt from the records left, which also go to the second report
// file when any record was removed. Returns the number of records removed.
std::size_t SearchQuery(Workbench& bench);

}  // namespace amplora::app
