// amplora: every task from the command line. Report paths go to stdout, messages to stderr.
#include <CLI/CLI.hpp>

#include <deque>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/design_inputs.hpp"
#include "app/examples.hpp"
#include "app/file_locations.hpp"
#include "app/help_text.hpp"
#include "app/options.hpp"
#include "app/platform.hpp"
#include "app/primer_test.hpp"
#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "app/working_set.hpp"
#include "core/file_error.hpp"
#include "core/restriction.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "seqio/gzip_file.hpp"
#include "seqio/text_file.hpp"

namespace {

using namespace amplora;

// Exit code for a file that cannot be read or written, for exhausted memory, for any other
// exception reaching main, and for a task run that found no sequence and wrote nothing.
constexpr int kExitIo = 1;
// Exit code for every command-line parse error and every UsageError.
constexpr int kExitUsage = 2;
constexpr int kExitCancelled = 130;  // as a shell reports a run stopped by Ctrl-C

// A usage mistake: reported in one line, exit code 2.
struct UsageError {
    // main prints this after the "amplora: " prefix, with nothing added.
    std::string message;
};

// "-" takes all of standard input and a gzip file is decompressed; both go through
// NormalizeLineEnds, while a plain file comes from LoadTextFile as it returns it. The binary check
// only warns: the text is returned and used either way.
std::string ReadInput(const std::string& name) {
    std::string text;
    if (name == "-") {
        std::string raw(std::istreambuf_iterator<char>(std::cin), {});
        text = core::NormalizeLineEnds(raw);
    } else if (seqio::IsGzipFile(name)) {
        text = core::NormalizeLineEnds(seqio::ReadGzipFile(name));
    } else {
        text = seqio::LoadTextFile(name);
    }
    if (seqio::LooksBinary(text))
        std::cerr << "amplora: warning: " << name << " looks binary/compressed; read as text\n";
    return text;
}

// Several inputs are joined as the editor would hold them, each followed by a line end.
std::string ReadInputs(const std::vector<std::string>& names) {
    // Each file's text is joined in the order given on the command line.
    std::string text;
    for (const auto& name : names) {
        text += ReadInput(name);
        // The separator keeps one file's last line from running into the next file's first line:
        // inputs "A" and "B" give "A\r\nB\r\n".
        text += "\r\n";
    }
    return text;
}

// Items are applied in order, so a later --set of the same field wins. A failure throws at once,
// but the items before it have already been applied.
void ApplySets(app::Workbench& bench, const std::vector<std::string>& sets) {
    for (const auto& item : sets) {
        // Only the first '=' splits, so "X=a=b" gives field X the value "a=b", and "X=" gives it
        // an empty value. The name is not trimmed.
        const auto eq = item.find('=');
        if (eq == std::string::npos) throw UsageError{"--set needs NAME=VALUE, got '" + item + "'"};
        const std::string name = item.substr(0, eq);
        const app::FieldBinding* field = bench.FindField(name);
        if (!field) throw UsageError{"unknown field '" + name + "' (see amplora fields)"};
        // The field's own setter decides whether the text is acceptable; a false return becomes a
        // usage error naming the value.
        if (!field->set(bench, item.substr(eq + 1)))
            throw UsageError{"field '" + name + "' does not take the value '" + item.substr(eq + 1) + "'"};
    }
}

// What every command that works on sequences shares.
struct SessionOptions {
    std::vector<std::string> inputs;
    std::string primers;
    std::vector<std::string> sets;
    std::string optionsFile;
    std::string out;
    std::string memory;       // Load to Memory
    std::string chromosome;   // Open Single Chromosome
    std::string folder;       // Load All Files from Folder
    std::string dataset;      // reference dataset of the non-specific binding test
    std::string queries;      // the alignment window's query text
    std::string database;     // the repeats window's repeat database
    std::string chromosomes;  // folder whose every file is one sequence
    std::string example;      // a demonstration text in place of the inputs
    int threads = 0;          // 0: all cores
    // Sets XMLpage on the workbench, so the XML report is written too.
    bool xml = false;
    // Sets ListDNA to 1 on the workbench.
    bool protein = false;
    // Passed to HeadlessPlatform, which decides whether the written reports are opened.
    bool open = false;
};

// Without inputs, only --set and --options are added; analyze and options use this form.
// help-options does not call this at all and declares its own --out and --open.
void AddSessionOptions(CLI::App* cmd, SessionOptions& o, bool withInputs) {
    if (withInputs) {
        cmd->add_option("inputs", o.inputs, "sequence files, read as editor text; - for standard input");
        cmd->add_option("--primers", o.primers, "file for the primer list box");
        cmd->add_option("--memory", o.memory, "load a FASTA file straight into the working set");
        cmd->add_option("--chromosome", o.chromosome, "read a file as one sequence");
        cmd->add_option("--folder", o.folder, "join every file of a folder and read the result");
        cmd->add_option("--example", o.example,
                        "a built-in demonstration text in place of INPUT (see amplora examples)");
        cmd->add_option("--dataset", o.dataset,
                        "reference dataset (FASTA) of the secondary binding-site test");
        cmd->add_option("--queries", o.queries, "query sequences of the alignment search");
        cmd->add_option("--database", o.database, "repeat database (FASTA) of the repeats search");
        cmd->add_option("--chromosomes", o.chromosomes,
                        "folder whose every file is searched as one sequence");
        // A negative thread count is refused during parsing and so exits with code 2.
        cmd->add_option("--threads", o.threads, "threads for per-sequence work (default: all cores)")
            ->check(CLI::NonNegativeNumber);
        cmd->add_flag("--xml", o.xml, "also write the XML report");
        cmd->add_flag("--protein", o.protein, "read the sequences as protein");
        cmd->add_flag("--open", o.open, "open the reports with their associated program");
        cmd->add_option("--out", o.out, "working folder for the report files (default: current folder)");
    }
    cmd->add_option("--set", o.sets, "set a field: NAME=VALUE (repeatable)");
    cmd->add_option("--options", o.optionsFile,
                    "options file to load (default: amplo.ini in the working folder)");
}

// equivalent needs both paths to exist and fails for a report not yet written. The fallback
// compares weakly_canonical forms, which resolve only the part of each path that exists.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// A run replaces its report files: none of them may be one of its inputs, nor lie in a folder
// whose every file is read.
void RefuseReportsOverInputs(const app::Workbench& bench, const SessionOptions& o) {
    const auto& f = bench.files;
    // The .xlsx sibling of the report file and the .png sibling of the picture file are checked
    // too. For example, a report file result.txt also guards result.xlsx.
    std::filesystem::path spreadsheet = f.reportFile;
    spreadsheet.replace_extension(".xlsx");
    std::filesystem::path picture = f.pictureFile;
    picture.replace_extension(".png");
    const std::filesystem::path reports[] = {f.reportFile, f.secondReportFile, f.xmlReportFile, f.pictureFile,
                                             picture,      spreadsheet};
    // The positional inputs and every single-file option are checked alike. The folder is tested
    // separately below, and --chromosomes and --example are not tested.
    std::vector<std::string> inputs = o.inputs;
    for (const std::string* single :
         {&o.primers, &o.memory, &o.chromosome, &o.dataset, &o.queries, &o.database})
        if (!single->empty()) inputs.push_back(*single);
    for (const auto& input : inputs) {
        // Standard input has no path that a report could overwrite.
        if (input == "-") continue;
        for (const auto& report : reports)
            if (!report.empty() && SameFile(report, input))
                throw UsageError{"the report file " + report.string() + " is the input " + input +
                                 ": choose another --out or FileText"};
    }
    if (!o.folder.empty())
        for (const auto& report : reports)
            if (!report.empty() &&
                SameFile(report.parent_path().empty() ? "." : report.parent_path(), o.folder))
                throw UsageError{"the report file " + report.string() + " would be written into the folder " +
                                 o.folder + " whose files are read: choose another --out"};
}

// A path box of the file-locations window must name a file.
void RefuseFolderAsFile(const std::vector<std::string>& sets) {
    // An item without '=' is passed over here unless it is one of the three names exactly;
    // ApplySets then refuses it.
    for (const auto& item : sets) {
        const auto eq = item.find('=');
        const std::string name = item.substr(0, eq);
        if (name != "FileText" && name != "XMLoutput" && name != "IniFile") continue;
        const std::string value(core::Trim(item.substr(eq + 1)));
        std::error_code ec;
        // A blank value is refused, and so is a value that names an existing directory. A path
        // that does not exist yet is accepted.
        if (value.empty() || std::filesystem::is_directory(value, ec))
            throw UsageError{name + " must name a file, not '" + value + "'"};
    }
}

// Start-up as the window does it, then the command line's own settings and inputs.
void StartSession(app::Workbench& bench, const SessionOptions& o, const app::TaskInfo* task = nullptr) {
    // The order matters: the output folder comes first, then start-up, the options file, the task
    // preset, the flags and --set values, the report-path check, and finally the sequence inputs.
    std::filesystem::path folder = std::filesystem::current_path();
    if (!o.out.empty()) {
        std::error_code ec;
        // Errors are ignored here; the directory test and the trial file creation on the next
        // lines report any failure.
        std::filesystem::create_directories(o.out, ec);
        folder = o.out;
        // Writing to the folder is tested by whether "result.txt" can be created there, before any
        // other work is done.
        if (!std::filesystem::is_directory(folder, ec) || !app::CanCreateFile(folder / "result.txt"))
            throw core::FileError(folder, "cannot write reports in output folder");
    }
    bench.StartUp({folder});
    if (!o.optionsFile.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(o.optionsFile, ec))
            throw core::FileError(o.optionsFile, "cannot read options file");
        // The workbench is reset before loading, so a value from start-up survives only if the
        // loaded file sets it again.
        app::ResetToDefaults(bench);
        app::LoadOptionsFile(bench, o.optionsFile);
    }
    if (!o.out.empty()) bench.files.UseFolder(folder);  // the folder named here wins over the options file
    if (task && task->preset) task->preset(bench);      // the menu command's settings, before the user's own
    bench.threads = o.threads;
    if (o.protein) bench.main.ListDNA = 1;
    if (o.xml) bench.main.XMLpage = true;
    if (!o.primers.empty()) app::SetPrimerList(bench, ReadInput(o.primers));
    // Runs before ApplySets, so a folder given as a file path is refused before any field takes
    // it.
    RefuseFolderAsFile(o.sets);
    ApplySets(bench, o.sets);
    // Runs after the --set values, so a FileText given on the command line already shapes the
    // report paths that the next check compares.
    app::ApplyWindowValues(bench);
    // The report paths are checked after the primer file is read but before the dataset, the
    // queries and every sequence input are loaded.
    RefuseReportsOverInputs(bench, o);
    if (!o.dataset.empty()) app::LoadDataset(bench, o.dataset);
    if (!o.queries.empty()) bench.alignmentWindow.Text1 = ReadInput(o.queries);
    if (!o.database.empty()) bench.files.TypeRepeatText(o.database);
    if (!o.chromosomes.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(o.chromosomes, ec))
            throw core::FileError(o.chromosomes, "not a folder");
        bench.chromosomesFolder = o.chromosomes;
    }
    // Sources are loaded in a fixed order: memory file, single chromosome, folder, then the
    // positional inputs as editor text, and the example last.
    if (!o.memory.empty()) app::LoadToMemory(bench, o.memory);
    if (!o.chromosome.empty()) app::OpenSingleChromosome(bench, o.chromosome);
    if (!o.folder.empty()) app::LoadAllFilesFromFolder(bench, o.folder);
    if (!o.inputs.empty()) {
        // The positional inputs always go to the editor, never straight into memory.
        bench.memoryMode = false;
        bench.SetEditorText(ReadInputs(o.inputs));
    }
    if (!o.example.empty()) {
        const app::Example* example = app::FindExample(o.example);
        if (!example) throw UsageError{"unknown example '" + o.example + "' (see amplora examples)"};
        app::LoadExample(bench, *example);
    }
    // The limit is reported through the platform, not as an error; the run goes on with the
    // records that were read.
    if (bench.CapacityReached())
        bench.platform.ShowMessage("warning: only the first 10000 records of the input were read");
}

// The name is looked up as a task first and only then as a report command, so a task takes
// precedence when both exist. A command's routine runs directly, with no cancellation check and no
// empty-input check.
int RunTask(const std::string& name, const SessionOptions& o) {
    const app::TaskInfo* task = app::FindTask(name);
    const app::CommandInfo* command = task ? nullptr : app::FindCommand(name);
    if (!task && !command) throw UsageError{"unknown task '" + name + "' (see amplora tasks)"};
    app::HeadlessPlatform platform(o.open);
    app::Workbench bench(platform);
    StartSession(bench, o, task);
    if (task) {
        bench.currentTask = task->name;
        // The primer test has nothing to run, so only a hint is printed; Run is still called.
        if (task->name == "Test")
            std::cerr << "amplora: the primer test has no run: use amplora analyze OLIGO [OLIGO]\n";
        if (app::Run(bench) == app::RunOutcome::Cancelled) {
            std::cerr << "amplora: cancelled; no report was replaced\n";
            // Exit code 130 reports a cancelled run; no report path is printed.
            return kExitCancelled;
        }
    } else {
        command->routine(bench);
    }
    // Every report written is printed to stdout, one path per line, including a partial list
    // before the empty-input error below.
    for (const auto& path : bench.WrittenReports()) std::cout << path.string() << '\n';
    // A task exits with code 1 only when it wrote nothing, the working set is empty and no
    // chromosomes folder is set. The Test task and report commands never take this branch.
    if (task && task->name != "Test" && bench.WrittenReports().empty() && bench.WorkingSet.empty() &&
        bench.chromosomesFolder.empty()) {
        // Without this the previous run's report would be taken for this run's result.
        const std::string input = o.inputs.empty() ? std::string("the input") : o.inputs.front();
        std::cerr << "amplora: no sequence in " << input << ": nothing written\n";
        return kExitIo;
    }
    return 0;
}

int ShowInfo(const SessionOptions& o) {
    app::HeadlessPlatform platform;
    app::Workbench bench(platform);
    StartSession(bench, o);
    // Each status panel is printed as one line, in the workbench's order.
    for (const auto& panel : bench.statusBar1) std::cout << panel << '\n';
    return 0;
}

int Analyze(const std::vector<std::string>& oligos, const SessionOptions& o) {
    app::HeadlessPlatform platform;
    app::Workbench bench(platform);
    StartSession(bench, o);
    // An oligo given here replaces Olig1 or Olig2. Without one, the value from the options file or
    // --set stays in place.
    if (!oligos.empty()) bench.primerTest.Olig1 = oligos[0];
    if (oligos.size() > 1) bench.primerTest.Olig2 = oligos[1];
    const app::PrimerTestResult r = app::RecomputePrimerTest(bench.primerTest, bench.conditions);
    // Six result lines are printed in a fixed order, one per line, with nothing in front of them.
    for (const std::string* line : {&r.T1, &r.T2, &r.lolig1, &r.Lchane, &r.lolig2, &r.Ta1})
        std::cout << *line << '\n';
    return 0;
}

int Explain(const SessionOptions& o) {
    app::HeadlessPlatform platform;
    app::Workbench bench(platform);
    StartSession(bench, o);
    for (const auto& line : app::ExplainTaskOptions(bench)) std::cout << line << '\n';
    return 0;
}

// Only --out and --open reach this command, so the other session options keep their defaults.
int HelpOptions(const SessionOptions& o) {
    app::HeadlessPlatform platform(o.open);
    app::Workbench bench(platform);
    StartSession(bench, o);
    app::WriteOptionHelp(bench);
    std::cout << bench.files.helpFile.string() << '\n';
    return 0;
}

int ShowOptions(const SessionOptions& o, const std::string& save) {
    app::HeadlessPlatform platform;
    app::Workbench bench(platform);
    StartSession(bench, o);
    // The options file is saved before the text is printed, so the saved file and the printed text
    // reflect the same settings.
    if (!save.empty()) app::SaveOptionsFile(bench, save);
    std::string text = bench.designOptionText;
    // Only a trailing " \r\n" is cut: "x=1 \r\n" prints as "x=1" followed by one newline.
    if (text.ends_with(" \r\n")) text.resize(text.size() - 3);
    std::cout << text << '\n';
    return 0;
}

// No workbench is used: the file is parsed straight into a fresh set, so the options file and
// fields have no effect here.
int ListRecords(const std::string& input, bool protein) {
    seqio::SequenceSet set;
    const auto kind = protein ? seqio::SequenceKind::Protein : seqio::SequenceKind::Dna;
    const auto outcome = seqio::ReadSequenceText(ReadInput(input), set, seqio::SetName::Working, kind);
    if (outcome.capacityReached)
        std::cerr << "amplora: warning: only the first " << seqio::kBlockLayoutCapacity
                  << " records were read\n";
    // The detected layout is printed first, as its numeric value and then its display name.
    std::cout << static_cast<int>(outcome.layout) << ' ' << seqio::LayoutDisplayName(outcome.layout) << '\n';
    for (const auto& record : set) {
        // The length is that of the raw stored sequence, even with --protein, while the printed
        // sequence is either the protein or the cleaned DNA.
        std::cout << core::HeaderName(record.header) << '\t' << record.sequence.size() << '\t'
                  << (protein ? record.protein : core::CleanDna(record.sequence)) << '\n';
    }
    return 0;
}

int ListFields(const std::string& taskName) {
    // No session is started, so each printed default is that of a fresh workbench, and nothing is
    // read from disk.
    app::RecordingPlatform platform;
    app::Workbench bench(platform);
    const std::vector<std::string_view>* only = nullptr;
    if (!taskName.empty()) {
        if (const auto* task = app::FindTask(taskName))
            only = &task->fields;
        else if (const auto* command = app::FindCommand(taskName))
            only = &command->fields;
        else
            throw UsageError{"unknown task '" + taskName + "' (see amplora tasks)"};
    }
    for (const auto& field : bench.Fields()) {
        const std::string name = field.QualifiedName();
        // A task's or command's field list is matched against the qualified name exactly.
        if (only && std::find(only->begin(), only->end(), name) == only->end()) continue;
        std::cout << name << '\t' << field.defaultValue << '\t' << field.caption << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Amplora: PCR primer and probe design and sequence analysis"};
    // AMPLORA_VERSION must be defined when the program is built.
    cli.set_version_flag("--version", std::string("amplora ") + AMPLORA_VERSION);
    // Exactly one subcommand is required, so the final branch of the dispatch below can only be
    // "tasks".
    cli.require_subcommand(1);

    std::string taskName;
    SessionOptions run;
    auto* runCmd =
        cli.add_subcommand("run", "run a task or report command over the input; prints the report paths");
    runCmd->add_option("task", taskName, "task name or report command (see amplora tasks)")->required();
    AddSessionOptions(runCmd, run, true);

    SessionOptions info;
    auto* infoCmd = cli.add_subcommand("info", "the three status panels after reading the input");
    AddSessionOptions(infoCmd, info, true);

    std::vector<std::string> oligos;
    SessionOptions analyzeRun;
    auto* analyzeCmd =
        cli.add_subcommand("analyze", "the primer test panel: result lines, dimer drawing, Ta");
    // More than two oligos is a parse error, which exits with code 2.
    analyzeCmd->add_option("oligos", oligos, "one or two oligos, 5'->3'")->expected(0, 2);
    AddSessionOptions(analyzeCmd, analyzeRun, false);

    SessionOptions explainRun;
    auto* explainCmd = cli.add_subcommand("explain", "how the header options of every record are understood");
    AddSessionOptions(explainCmd, explainRun, true);

    SessionOptions helpRun;
    auto* helpCmd =
        cli.add_subcommand("help-options", "write the header option reference (help.txt) and print its path");
    helpCmd->add_option("--out", helpRun.out, "working folder (default: current folder)");
    helpCmd->add_flag("--open", helpRun.open, "open the file with its associated program");

    SessionOptions optionsRun;
    std::string saveOptions;
    auto* optionsCmd = cli.add_subcommand("options", "apply option values and print the design option text");
    AddSessionOptions(optionsCmd, optionsRun, false);
    optionsCmd->add_option("--save", saveOptions, "write the options file");

    cli.add_subcommand("tasks", "task names and report commands with their titles, one per line");
    auto* examplesCmd =
        cli.add_subcommand("examples", "control names and captions of the demonstration texts");

    std::string fieldsTask;
    auto* fieldsCmd = cli.add_subcommand("fields", "control name, default and caption of each field");
    fieldsCmd->add_option("task", fieldsTask, "only the fields this task reads");

    auto* enzymesCmd = cli.add_subcommand(
        "enzymes", "the built-in enzymes: name TAB site TAB recognition length TAB cut code");

    std::string recordsInput;
    bool recordsProtein = false;
    auto* recordsCmd = cli.add_subcommand("records", "detected layout, then name TAB length TAB sequence");
    recordsCmd->add_option("input", recordsInput, "sequence file; - for standard input")->required();
    recordsCmd->add_flag("--protein", recordsProtein, "read the sequences as protein");

    // An oligo of analyze may start with "-" (a pasted gap): after "--", or written as letters and
    // gaps behind one "-", it is an oligo and never an option. It is handed to the parser behind a
    // blank, which keeps the order of the oligos, and the blank is taken off again.
    std::vector<char*> args(argv, argv + argc);
    // A deque keeps each stored string in place as more are added, so the data() pointers handed
    // to the parser stay valid.
    std::deque<std::string> shielded;
    if (argc > 1 && std::string_view(argv[1]) == "analyze") {
        // The program name and "analyze" are kept unchanged.
        std::vector<char*> kept(args.begin(), args.begin() + 2);
        bool afterDashes = false;
        for (int i = 2; i < argc; ++i) {
            const std::string_view arg = argv[i];
            // "gapped" means at least three characters, one leading '-' not followed by a second
            // '-', and only letters and dashes. "-ACGT" qualifies, while "-h" and "--out" do not.
            const bool gapped =
                arg.size() >= 3 && arg[0] == '-' && arg[1] != '-' &&
                arg.find_first_not_of("-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") ==
                    std::string_view::npos;
            // The first "--" itself is dropped and never reaches the parser. Any later "--" starts
            // with '-' and is shielded as an oligo.
            if (!afterDashes && arg == "--") {
                afterDashes = true;
            } else if ((afterDashes || gapped) && arg.starts_with('-')) {
                // "-ACGT" reaches the parser as " -ACGT", which it cannot read as an option.
                kept.push_back(shielded.emplace_back(" " + std::string(arg)).data());
            } else {
                kept.push_back(argv[i]);
            }
        }
        args = std::move(kept);
    }
    try {
        cli.parse(static_cast<int>(args.size()), args.data());
        // Only values starting with a blank and a dash lose their first character, so no other
        // oligo is altered.
        for (std::string& oligo : oligos)
            if (oligo.starts_with(" -")) oligo.erase(0, 1);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are left to CLI11 to print and to choose the exit code.
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Every other parse error is one line on stderr with exit code 2.
        std::cerr << "amplora: " << e.what() << " (see amplora --help)\n";
        return kExitUsage;
    }

    try {
        if (cli.got_subcommand(runCmd)) return RunTask(taskName, run);
        if (cli.got_subcommand(infoCmd)) return ShowInfo(info);
        if (cli.got_subcommand(optionsCmd)) return ShowOptions(optionsRun, saveOptions);
        if (cli.got_subcommand(analyzeCmd)) return Analyze(oligos, analyzeRun);
        if (cli.got_subcommand(explainCmd)) return Explain(explainRun);
        if (cli.got_subcommand(helpCmd)) return HelpOptions(helpRun);
        if (cli.got_subcommand(recordsCmd)) return ListRecords(recordsInput, recordsProtein);
        if (cli.got_subcommand(examplesCmd)) {
            for (const auto& e : app::Examples()) std::cout << e.name << '\t' << e.caption << '\n';
            return 0;
        }
        if (cli.got_subcommand(fieldsCmd)) return ListFields(fieldsTask);
        if (cli.got_subcommand(enzymesCmd)) {
            for (const auto& e : core::EnzymeTable())
                std::cout << e.name << '\t' << e.site << '\t' << int{e.recognitionLength} << '\t' << e.cutCode
                          << '\n';
            return 0;
        }
        // This is the "tasks" subcommand: each task, then each report command, as name TAB title.
        for (const auto& task : app::TaskList()) std::cout << task.name << '\t' << task.title << '\n';
        for (const auto& command : app::CommandList())
            std::cout << command.name << '\t' << command.title << '\n';
        return 0;
    } catch (const UsageError& e) {
        std::cerr << "amplora: " << e.message << '\n';
        return kExitUsage;
    } catch (const core::FileError& e) {
        std::cerr << "amplora: " << e.what() << '\n';
        return kExitIo;
    } catch (const std::bad_alloc&) {
        std::cerr << "amplora: not enough memory for this input\n";
        return kExitIo;
    } catch (const std::exception& e) {
        std::cerr << "amplora: " << e.what() << '\n';
        return kExitIo;
    }
}
