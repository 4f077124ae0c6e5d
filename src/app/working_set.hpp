#pragma once
// How the editor text, files and folders become the working set, and the commands that write
// the working set out.
#include <filesystem>
#include <string>
#include <string_view>

#include "seqio/sequence_record.hpp"

namespace amplora::app {

class Workbench;

inline constexpr std::string_view kDnaLegend =
    "M=(A/C) R=(A/G) W=(A/T) S=(G/C) Y=(C/T) K=(G/T) V=(A/G/C) H=(A/C/T) D=(A/G/T) B=(C/G/T) "
    "N=(A/G/C/T), U=T, I and X=(ATCGNMRWSYKVHDB)";
inline constexpr std::string_view kProteinLegend =
    "A=Ala, C=Cys, D=Asp, E=Glu, F=Phe, G=Cly, H=His, I=Ile, K=Lys, L=Leu, M=Met, N=Asn, P=Pro, "
    "Q=Gln, R=Arg, S=Ser, T=Thr, V=Val, W=Trp, Y=Tyr";

// Reads the editor text into the working set and summarises it in the status panels.
void Interpret(Workbench& bench);
// F12: flips the interpretation switch, then interprets.
void ToggleInterpretation(Workbench& bench);
// The primer list box changed: rebuilds the primer list set and its caption.
void SetPrimerList(Workbench& bench, std::string text);
void SelectKind(Workbench& bench, seqio::SequenceKind kind);
// Toolbar "New Blank Document".
void NewDocument(Workbench& bench);

// File commands; each throws core::FileError when its file cannot be read.
void OpenFile(Workbench& bench, const std::filesystem::path& path);
void LoadToMemory(Workbench& bench, const std::filesystem::path& path);
void OpenSingleChromosome(Workbench& bench, const std::filesystem::path& path);
// A file's text (CR LF line ends) read as one chromosome: trimmed, lower-cased lines without the
// header lines, joined.
std::string ChromosomeSequence(std::string_view text);
// Every file of the folder (sub-folders skipped), joined into the report file and loaded.
void LoadAllFilesFromFolder(Workbench& bench, const std::filesystem::path& folder);

}  // namespace amplora::app
