#pragma once
// Pure operations on sequence text. Sequences are lower case; comparisons are exact, so an
// upper-case letter is just another character. None of these fails or changes its input.
#include <string>
#include <string_view>

namespace amplora::core {

// Keeps a c g t n m r w s y k v h d b x i, turns u into t, drops everything else.
std::string CleanDna(std::string_view text);
// The text itself when it holds only those letters (as read from FASTA), else a cleaned copy
// kept in `storage`: whole chromosomes are not copied for nothing.
std::string_view CleanDnaView(std::string_view text, std::string& storage);
// Keeps a c g t n m r w s y k v h d b x i e f l p q z and '*'.
std::string CleanProtein(std::string_view text);
// A typed list of oligos reduced to "abcdghkmnrstvwyx" with single spaces as separators.
std::string CleanOligoList(std::string_view text);

enum TransformMode { kComplement = 1, kReverse = 2, kReverseComplement = 3 };
// Any other mode returns the text unchanged.
std::string TransformSequence(std::string_view sequence, int mode);
char ComplementLetter(char c);
// The bases a lower-case IUPAC letter stands for, in the order a c g t ("t" for u; "acgt" for n
// and x); empty for any other character.
std::string_view IupacBases(char letter);

std::string ToPurinePyrimidine(std::string_view sequence);
int CountNonAcgt(std::string_view sequence);
std::string RemoveGaps(std::string_view text);
// Drops characters of codes 8 through 32 (tab, line ends and space among them).
std::string RemoveControlChars(std::string_view text);
bool IsControlChar(char c);
bool LooksLikeSequence(std::string_view text);

// The name in a header line: without the leading '>' and the trailing line end, trimmed.
std::string HeaderName(std::string_view header);

// Position-wise IUPAC code covering both aligned sequences; past the shorter one, the longer stays.
std::string ConsensusOfTwo(std::string_view first, std::string_view second);

}  // namespace amplora::core
