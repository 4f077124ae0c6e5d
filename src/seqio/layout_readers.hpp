#pragma once
// The per-layout readers behind ReadSequenceText. All positions are 0-based offsets into the
// prepared text W: the input lower-cased, with CR LF line ends, and a final CR LF.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "seqio/sequence_record.hpp"

namespace amplora::seqio::detail {

struct NamedSequence {
    std::string name;
    std::string sequence;
};

// Ordered (name, sequence) pairs with a capacity; block layouts merge lines by name.
class PairList {
  public:
    explicit PairList(std::size_t capacity) : capacity_(capacity) {}
    // False (and nothing added) once the capacity is reached.
    bool Add(std::string name, std::string sequence);
    // Appends to the entry of exactly this name, or adds one.
    bool Merge(std::string_view name, std::string_view lineSequence);
    bool Full() const { return full_; }
    bool Has(std::string_view name) const { return index_.count(std::string(name)) > 0; }
    std::vector<NamedSequence>& Pairs() { return pairs_; }

  private:
    std::size_t capacity_;
    bool full_ = false;
    std::vector<NamedSequence> pairs_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Raw and FASTA (codes 0 and 1) and tab columns (2) build cleaned records directly.
void ReadFasta(std::string_view w, SequenceKind kind, SequenceSet& out);
void ReadTabColumns(std::string_view w, SequenceKind kind, SequenceSet& out);

void ReadEmbl(std::string_view w, PairList& pairs);
void ReadGenBank(std::string_view w, PairList& pairs);
void ReadMega(std::string_view w, PairList& pairs);
void ReadBlast(std::string_view w, PairList& pairs);  // names are whole header lines
void ReadMsf(std::string_view w, PairList& pairs);
void ReadDialign(std::string_view w, PairList& pairs);
void ReadAlignment(std::string_view w, PairList& pairs);

}  // namespace amplora::seqio::detail
