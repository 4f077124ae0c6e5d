// Absurd values in header options and window fields: every run on a 10 kb sequence ends, with
// its report, and without overflow (the sanitizer build checks the arithmetic).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "app/working_set.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "support/test_support.hpp"

namespace amplora::app {
namespace {

using amplora::testing::RandomDna;
using amplora::testing::ReadBytes;

// Each value replaces every "#" placeholder: zero, a negative, the largest 32-bit signed int, a
// 31-digit number beyond any 64-bit integer, and text that is no number. The vector is a
// function-local static, so it is built once and shared by all tests.
const std::vector<std::string>& AbsurdValues() {
    static const std::vector<std::string> values = {"0", "-1", "2147483647", "1" + std::string(30, '0'),
                                                    "abc"};
    return values;
}

// A 10 kb template with a simple repeat (for -ssr) and the primer of the in-silico runs.
const std::string& Template() {
    // The immediately invoked lambda runs once. Each replace writes over letters of equal count,
    // so the length stays 10000. The primer at index 2000 covers one-based positions 2001 to 2022,
    // and its reverse complement at 7000 puts a second site on the other strand.
    static const std::string sequence = [] {
        std::string s = RandomDna(10000, 29);
        s.replace(4000, 40, "acacacacacacacacacacagagagagagagagagagag");
        s.replace(2000, 22, "gatcgtacgttagcacgtcatg");
        s.replace(7000, 22, core::TransformSequence("gatcgtacgttagcacgtcatg", core::kReverseComplement));
        return s;
    }();
    return sequence;
}

class HostileValues : public ::testing::Test {
  protected:
    // Every report of the fixture goes into its own temporary folder.
    void SetUp() override { bench.files.UseFolder(folder.Path()); }
    // Runs the PCR task on a single record whose header line carries the options, then returns the
    // report bytes for the caller to check.
    std::string Design(const std::string& header) {
        bench.SetEditorText(">s " + header + "\n" + Template() + "\n");
        bench.currentTask = "PCR";
        app::Run(bench);
        return ReadBytes(bench.files.reportFile);
    }
    amplora::testing::TempFolder folder{"hostile"};
    RecordingPlatform platform;
    Workbench bench{platform};
};

TEST_F(HostileValues, HeaderOptions) {
    // Every "#" takes the hostile value.
    const std::vector<std::string> options = {
        "-mnpl=#",
        "-mxpl=#",
        "-lmxpl=# -rmnpl=#",
        "-mnpl=12 -mxpl=# -any",
        "-tag#-#/#",
        "-tag100-#",
        "-pd#-#",
        "-lpd#-e -rpd1-#",
        "-snp=gatcgtacgttagc -mxpl=#",
        "-ssr/#",
        "-loop/# -lslfrep/#",
        "-q=# -mntm10=# -mxtm10=# -mncg=# -mxcg=#",
        "(#-#)",
        "mpcrtag/#/#/#/#/#/",
        "mpcrtag/2/#/#/8/12/",
        "frame/#/#/",
        "-taqman#-# -mb#-#",
        "-microarray1-# -hairpin#-# -mxpl=#",
        "-c3=#! -c5=#!",
        "fp=# lfp=gatcgtacgttagcacgtcatg",
    };
    for (const auto& value : AbsurdValues()) {
        for (const auto& option : options) {
            const std::string header = core::ReplaceAll(option, "#", value);
            const std::string report = Design(header);
            // The report opens with the header echoed back, then a space and CRLF. This shows the
            // run reached its report whatever the value did to parsing.
            EXPECT_TRUE(report.starts_with(">s " + header + " \r\n")) << header;
        }
    }
}

TEST_F(HostileValues, LongEndPatternsAndManyRegions) {
    // End patterns that stand for 4^20 words, and more regions than a side can hold.
    std::string regions;
    // There are 400 regions, each 1000 letters long, starting at 1000 to 1399 and ending at 2000
    // to 2399. substr(1) below drops the leading space of the first one.
    for (int i = 0; i < 400; ++i)
        regions += " -tag" + std::to_string(1000 + i) + "-" + std::to_string(2000 + i);
    for (const std::string& header : std::vector<std::string>{
             "-mnpl=30 -c3=" + std::string(20, 'n') + "w! -c5=" + std::string(19, 'n') + "sw!",
             "-mnpl=30 -c3=wsswsswsswsswsswsswss ssasswsswsswsswssa!", regions.substr(1)}) {
        // Only the record start is checked, because these runs need only finish. The message is
        // cut to 40 characters because the regions header is long.
        EXPECT_TRUE(Design(header).starts_with(">s ")) << header.substr(0, 40);
    }
}

TEST_F(HostileValues, OptionsWindowFields) {
    const std::vector<std::string> fields = {
        "MinLenText",  "MaxLenText",  "DimerSize3End", "DimerSizeCentral", "DimerSimilarity",
        "TextSimProc", "MinTm10Text", "MaxTm10Text",   "MinCGText",        "MaxCGText",
        "MinTmText",   "MaxTmText",   "KClText",       "MgCl2Text",        "PrimerText",
        "Kmer1",       "Kmer2",       "Primer3end",    "Primer5end",
    };
    for (const auto& value : AbsurdValues()) {
        for (const auto& field : fields) {
            // A fresh workbench for each case keeps a value in one field from reaching the next
            // case. It shares the platform and the report folder.
            Workbench fresh(platform);
            fresh.files.UseFolder(folder.Path());
            const FieldBinding* binding = fresh.FindField(field);
            ASSERT_NE(binding, nullptr) << field;
            // The typed text takes effect only at ApplyWindowValues, and the length limit is
            // checked after that.
            ASSERT_TRUE(binding->set(fresh, value)) << field;
            ApplyWindowValues(fresh);
            // Whatever the field and value, the applied longest primer stays at 100 letters or
            // less before the design runs.
            EXPECT_LE(fresh.parameters.maxLength, 100) << field << "=" << value;
            fresh.SetEditorText(">s\n" + Template() + "\n");
            fresh.currentTask = "PCR";
            app::Run(fresh);
            // The header is a bare ">s", so the report opens with ">s " and CRLF.
            EXPECT_TRUE(ReadBytes(fresh.files.reportFile).starts_with(">s \r\n")) << field << "=" << value;
        }
    }
}

TEST_F(HostileValues, InsilicoFields) {
    const std::vector<std::string> fields = {"inSilicoKmer",   "Insilico3End",    "inSilicoError",
                                             "inSilicoPrimer", "inSilicoSimilar", "inSilicoPCRsize"};
    for (const auto& value : AbsurdValues()) {
        for (const auto& field : fields) {
            Workbench fresh(platform);
            fresh.files.UseFolder(folder.Path());
            // Each listed name must be a known field, since the result of FindField is used
            // without a check.
            ASSERT_TRUE(fresh.FindField(field)->set(fresh, value)) << field;
            fresh.SetEditorText(">s\n" + Template() + "\n");
            // Besides the planted 22-letter primer, a 10-letter primer is listed.
            SetPrimerList(fresh, ">fw\ngatcgtacgttagcacgtcatg\n>short\nacgtacgtac\n");
            fresh.currentTask = "Insilico";
            app::Run(fresh);
            // The planted exact sites are found whatever the search parameters say.
            const std::string report = ReadBytes(fresh.files.reportFile);
            // One-based span of the forward site planted at index 2000, found with all 22 letters
            // matching.
            EXPECT_NE(report.find("Position:  2001 -> 2022 22bp 100 %"), std::string::npos)
                << field << "=" << value;
        }
    }
}

}  // namespace
}  // namespace amplora::app
