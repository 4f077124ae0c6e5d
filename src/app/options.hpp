#pragma once
// The options window: the boxes behind the design parameters and the reaction conditions, the
// options file, and the reference dataset of the non-specific binding test.
#include <filesystem>
#include <string>

namespace amplora::app {

class Workbench;

// Boxes and check boxes as the user left them; ApplyWindowValues reads them into the record.
struct OptionsWindowFields {
    std::string FileNameLoad;  // caption naming the loaded dataset
    bool SynchronizingDataset = false;
    bool SynchronizingDatasetExcluding = false;
    std::string TextSimProc = "75";
    std::string Primer5end = "nnn";
    std::string Primer3end = "wss ssa swa sws";
    std::string DimerSize3End = "6";
    std::string DimerSizeCentral = "10";
    std::string DimerSimilarity = "80";
    bool Sitedupl = true;
    std::string MinLenText = "21";
    std::string MaxLenText = "23";
    std::string MaxTm10Text = "48";
    std::string MinTm10Text = "32";
    std::string MaxCGText = "60";
    std::string MinCGText = "45";
    std::string MaxTmText = "65";
    std::string MinTmText = "55";
    std::string Kmer1 = "7";
    std::string Kmer2 = "17";
    bool LowComplex = true;
    bool PrimerQualityControl = true;
    bool Overlapping = false;
    bool LowCGSequence = false;
    bool AnyPrimers = false;
    bool BestPrimers = false;
    bool ProteinSettings = false;
    bool DifficultSequence = false;
    std::string KClText = "0.05";
    std::string NH4Text = "0";
    std::string MgCl2Text = "0.0015";
    std::string PrimerText = "200";
};

void ResetToDefaults(Workbench& bench);
void ApplyWindowValues(Workbench& bench);
void PublishOptionText(Workbench& bench);
// Applies the values, then writes the options file (throws core::FileError when it cannot).
void SaveOptionsFile(Workbench& bench, const std::filesystem::path& path);
// Reads the options file when there is one; a file of 500 characters or fewer is ignored
// unless it holds the "[General Primers Parameters]" section line.
void LoadOptionsFile(Workbench& bench, const std::filesystem::path& path);
// Reads a FASTA (or any layout) file into the reference dataset; an empty path clears it.
void LoadDataset(Workbench& bench, const std::filesystem::path& path);
// A click on a synchronizing option: sets the mode and reloads the dataset if there is one.
void ClickSynchronizing(Workbench& bench, bool excluding, bool selected);

}  // namespace amplora::app
