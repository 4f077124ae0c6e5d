// amplora: every task from the command line. Report paths go to stdout, messages to stderr.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/platform.hpp"
#include "app/task_registry.hpp"
#include "app/workbench.hpp"
#include "core/file_error.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "seqio/text_file.hpp"

namespace {

using namespace amplora;

constexpr int kExitIo = 1;
constexpr int kExitUsage = 2;

// A usage mistake: reported in one line, exit code 2.
struct UsageError {
    std::string message;
};

std::string ReadInput(const std::string& name) {
    if (name == "-") {
        std::string raw(std::istreambuf_iterator<char>(std::cin), {});
        return core::NormalizeLineEnds(raw);
    }
    return seqio::LoadTextFile(name);
}

// Several inputs are joined as the editor would hold them, each followed by a line end.
std::string ReadInputs(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        text += ReadInput(name);
        text += "\r\n";
    }
    return text;
}

void ApplySets(app::Workbench& bench, const std::vector<std::string>& sets) {
    for (const auto& item : sets) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) throw UsageError{"--set needs NAME=VALUE, got '" + item + "'"};
        const std::string name = item.substr(0, eq);
        const app::FieldBinding* field = bench.FindField(name);
        if (!field) throw UsageError{"unknown field '" + name + "' (see amplora fields)"};
        if (!field->set(item.substr(eq + 1)))
            throw UsageError{"field '" + name + "' does not take the value '" + item.substr(eq + 1) + "'"};
    }
}

void UseWorkingFolder(app::Workbench& bench, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) throw core::FileError(dir, "cannot use as output folder");
    bench.files = app::ReportFilesIn(dir);
}

struct RunOptions {
    std::string task;
    std::vector<std::string> inputs;
    std::string primers;
    std::vector<std::string> sets;
    std::string out;
    bool xml = false;
    bool protein = false;
    bool open = false;
};

int RunTask(const RunOptions& o) {
    const app::TaskInfo* task = app::FindTask(o.task);
    if (!task) throw UsageError{"unknown task '" + o.task + "' (see amplora tasks)"};
    app::HeadlessPlatform platform(o.open);
    app::Workbench bench(platform);
    if (!o.out.empty()) UseWorkingFolder(bench, o.out);
    if (o.protein) bench.main.ListDNA = 1;
    if (o.xml) bench.main.XMLpage = true;
    if (!o.primers.empty()) bench.main.ListPrimerRefer = ReadInput(o.primers);
    ApplySets(bench, o.sets);
    bench.SetPrimerList(bench.main.ListPrimerRefer);
    bench.SetEditorText(ReadInputs(o.inputs));
    if (bench.CapacityReached())
        platform.ShowMessage("warning: only the first 10000 records of the input were read");
    bench.currentTask = task->name;
    app::Run(bench);
    for (const auto& path : bench.WrittenReports()) std::cout << path.string() << '\n';
    return 0;
}

int ListRecords(const std::string& input, bool protein) {
    seqio::SequenceSet set;
    const auto kind = protein ? seqio::SequenceKind::Protein : seqio::SequenceKind::Dna;
    const auto outcome = seqio::ReadSequenceText(ReadInput(input), set, seqio::SetName::Working, kind);
    if (outcome.capacityReached)
        std::cerr << "amplora: warning: only the first " << seqio::kBlockLayoutCapacity
                  << " records were read\n";
    std::cout << static_cast<int>(outcome.layout) << ' ' << seqio::LayoutDisplayName(outcome.layout) << '\n';
    for (const auto& record : set) {
        std::cout << core::HeaderName(record.header) << '\t' << record.sequence.size() << '\t'
                  << (protein ? record.protein : core::CleanDna(record.sequence)) << '\n';
    }
    return 0;
}

int ListFields(const std::string& taskName) {
    app::RecordingPlatform platform;
    app::Workbench bench(platform);
    const app::TaskInfo* task = nullptr;
    if (!taskName.empty() && !(task = app::FindTask(taskName)))
        throw UsageError{"unknown task '" + taskName + "' (see amplora tasks)"};
    for (const auto& field : bench.Fields()) {
        if (task && std::find(task->fields.begin(), task->fields.end(), field.name) == task->fields.end())
            continue;
        std::cout << field.name << '\t' << field.defaultValue << '\t' << field.caption << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Amplora: PCR primer and probe design and sequence analysis"};
    cli.set_version_flag("--version", std::string("amplora ") + AMPLORA_VERSION);
    cli.require_subcommand(1);

    RunOptions run;
    auto* runCmd = cli.add_subcommand("run", "run a task over the input sequences; prints the report paths");
    runCmd->add_option("task", run.task, "task name (see amplora tasks)")->required();
    runCmd->add_option("inputs", run.inputs, "sequence files, read as editor text; - for standard input");
    runCmd->add_option("--primers", run.primers, "file for the primer list box");
    runCmd->add_option("--set", run.sets, "set a field: NAME=VALUE (repeatable)");
    runCmd->add_option("--out", run.out, "working folder for the report files (default: current folder)");
    runCmd->add_flag("--xml", run.xml, "also write the XML report");
    runCmd->add_flag("--protein", run.protein, "read the sequences as protein");
    runCmd->add_flag("--open", run.open, "open the reports with their associated program");

    cli.add_subcommand("tasks", "task names and titles, one per line");

    std::string fieldsTask;
    auto* fieldsCmd = cli.add_subcommand("fields", "control name, default and caption of each field");
    fieldsCmd->add_option("task", fieldsTask, "only the fields this task reads");

    std::string recordsInput;
    bool recordsProtein = false;
    auto* recordsCmd = cli.add_subcommand("records", "detected layout, then name TAB length TAB sequence");
    recordsCmd->add_option("input", recordsInput, "sequence file; - for standard input")->required();
    recordsCmd->add_flag("--protein", recordsProtein, "read the sequences as protein");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "amplora: " << e.what() << " (see amplora --help)\n";
        return kExitUsage;
    }

    try {
        if (cli.got_subcommand(runCmd)) return RunTask(run);
        if (cli.got_subcommand(recordsCmd)) return ListRecords(recordsInput, recordsProtein);
        if (cli.got_subcommand(fieldsCmd)) return ListFields(fieldsTask);
        for (const auto& task : app::TaskList()) std::cout << task.name << '\t' << task.title << '\n';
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
    }
}
