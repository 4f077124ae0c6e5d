/*
 * Holds the reference text for the task options and writes it out as the help file.
 * OptionHelpLines builds the list once and returns the same vector on every call. WriteOptionHelp
 * writes those lines into the help file of the working folder and then reports the file to the
 * bench.
 */
#include "app/help_text.hpp"

#include "app/workbench.hpp"
#include "core/report_writer.hpp"

namespace amplora::app {

const std::vector<std::string>& OptionHelpLines() {
    // A function-local static is built on the first call. Since C++11, that first initialization
    // is thread-safe. Adjacent string literals join into one element, so the `-pdN1-N2` entry
    // split over two literals is a single line. In the last entry, each `\\` in the source becomes
    // one backslash, so the help shows `\\`.
    static const std::vector<std::string> lines = {
        "    /?                 (Optional) Load current options of PCR primers design",
        "Options follow the sequence name in its header line; a value ends at the next blank. Forms with l "
        "or r act on the",
        "left (forward) or right (reverse) primer only. Options in the header win over the options window.",
        "",
        "    npcr               standard PCR                                     >seq1 -npcr",
        "    ipcr               inverse PCR (primers face outwards)              >seq1 -ipcr",
        "    mpcr               multiplex PCR                                    >seq1 -mpcr",
        "    gspcr              primers common to all sequences                  >seq1 -gspcr",
        "    upcr               primers unique to each sequence                  >seq1 -upcr",
        "    -mnpl=N            shortest primer, nt (lmnpl=, rmnpl=)             >seq1 -mnpl=18",
        "    -mxpl=N            longest primer, nt (lmxpl=, rmxpl=)              >seq1 -mxpl=25",
        "    -mntm=N  -mxtm=N   Tm range, 6..80 deg C (l/r forms)                >seq1 -mntm=55 -mxtm=62",
        "    -mntm10= -mxtm10=  Tm range of the ten 3'-end bases, 6..80          >seq1 -mntm10=30 -mxtm10=45",
        "    -mncg=N  -mxcg=N   CG% range, 6..80 (l/r forms)                     >seq1 -mncg=40 -mxcg=60",
        "    -q=N               quality threshold 1..149 (lq= left only)         >seq1 -q=80",
        "    -ct=yes / -ct=no   test for secondary binding sites (-lct=, -rct=)  >seq1 -ct=no",
        "    -op=no             no overlapping primers (lop=no, rop=no)          >seq1 -op=no",
        "    -c5=P!  -c3=P!     5'- and 3'-end composition patterns, ended by !  >seq1 -c3=wss sws!",
        "    -add5e=S -add3e=S  letters added to the 5' or 3' end of each primer >seq1 -add5e=ttttacgta",
        "    -bst               best primers only (lbst, rbst)                   >seq1 -bst",
        "    -any               accept any primer, filters relaxed (lany, rany)  >seq1 -any",
        "    -dfs               difficult sequence (ldfs, rdfs)                  >seq1 -dfs",
        "    -lowcg             low CG% sequence (llowcg, rlowcg)                >seq1 -lowcg",
        "    -protein           the sequence is a back-translated protein        >seq1 -protein",
        "    -pdN1-N2           primers within N1..N2 (lpd, rpd for one side)    >seq1 -lpd1-200 "
        "-rpd800-1000",
        "    -pdN-e             primers within the last N bases                  >seq1 -pd200-e",
        "    -tagN1-N2/D        a target N1..N2 with primers in D-base flanks    >seq1 -tag400-500/100",
        "    (N1-N2)            PCR product size range                           >seq1 (200-600)",
        "    -snp=S             primers ending at the site S (lsnp=, rsnp=)      >seq1 -lsnp=tgtctggar",
        "    -ssr/D             primers around every simple repeat, D flank      >seq1 -ssr/200",
        "    -taqmanN1-N2       TaqMan probe within N1..N2                       >seq1 -taqman300-500",
        "    -mbN1-N2           molecular beacon within N1..N2                   >seq1 -mb300-500",
        "    -microarrayN1-N2   microarray probe within N1..N2                   >seq1 -microarray1-600",
        "    -hairpinN1-N2      hairpin probe within N1..N2                      >seq1 -hairpin100-400",
        "    -lux               LUX primers (-llux, -rlux for one side)          >seq1 -llux",
        "    -loop/N            loop (hairpin) tail of N bases (-lloop, -rloop)  >seq1 -lloop/6",
        "    -slfrep/N          self-reporting primers of N bases (lslfrep)      >seq1 -lslfrep/15",
        "    mpcrtag/A1/A2/A3/  multiplex tags: regions from the tag values      >seq1 -mpcrtag/100/500/2/",
        "    frame/C1/C2/       reading-frame codes that may pair                >seq1 -frame/11/22/",
        "    -fp=S              a fixed primer S (lfp=, rfp= for one side)       >seq1 "
        "-fp=atactccctccgtccctaaa",
        "    -npd               no primer design, fixed primers only (-lnpd)     >seq1 "
        "-fp=acgtacgtacgtacgtac -npd",
        "    // options \\\\     options for every sequence, anywhere in the text //-any -q=60\\\\",
    };
    // The reference stays valid for the rest of the run, so callers may keep it.
    return lines;
}

void WriteOptionHelp(Workbench& bench) {
    // The path comes from the file locations, where UseFolder sets it to `help.txt` in the working
    // folder. Each call rewrites the file with the same lines.
    core::ReportWriter help(bench.files.helpFile);
    // Lines are written in list order, one per element. Empty elements become blank lines.
    for (const auto& line : OptionHelpLines()) help.WriteLine(line);
    // The file is closed before the bench is told about it, so what was written is complete when
    // the bench acts on it.
    help.Close();
    // Per the header, this hands the file to the bench to be opened.
    bench.ReportWritten(bench.files.helpFile);
}

}  // namespace amplora::app
