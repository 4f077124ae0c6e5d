/*
 * Builds the task and command tables once, each from a chain of per-area Register calls inside a
 * static initializer, and dispatches Run to the routine registered under the current task's name.
 * Lookups are linear and return the first entry whose name is exactly equal, so registration order
 * decides which of two same-named entries wins. Returned pointers stay valid because the tables
 * never change after they are built.
 */
#include "app/task_registry.hpp"

#include <algorithm>

#include "app/tasks/tasks.hpp"
#include "core/run_control.hpp"

namespace amplora::app {

namespace {

template <typename Info>
const Info* FindByName(const std::vector<Info>& list, std::string_view name) {
    const auto hit = std::find_if(list.begin(), list.end(), [&](const Info& i) { return i.name == name; });
    return hit == list.end() ? nullptr : &*hit;
}

}  // namespace

const std::vector<TaskInfo>& TaskList() {
    // Initialized on first use; the language runs this once even when first calls come from
    // several threads.
    static const std::vector<TaskInfo> tasks = [] {
        std::vector<TaskInfo> list;
        tasks::RegisterPcrTask(list);
        tasks::RegisterProfileTasks(list);
        tasks::RegisterSmallTasks(list);
        // The primer test is recomputed as its boxes change; Run has nothing to do for it.
        list.push_back({"Test", "Primer(s) Test", {"Olig1", "Olig2"}, [](Workbench&) {}});
        tasks::RegisterPrimerListReport(list);
        tasks::RegisterInsilicoTasks(list);
        tasks::RegisterSsrTask(list);
        tasks::RegisterCutterTask(list);
        tasks::RegisterClusteringTasks(list);
        tasks::RegisterAlignmentTasks(list);
        tasks::RegisterRepeatsTask(list);
        tasks::RegisterLtrTasks(list);
        tasks::RegisterRapdTask(list);
        tasks::RegisterQueryTask(list);
        return list;
    }();
    return tasks;
}

const std::vector<CommandInfo>& CommandList() {
    static const std::vector<CommandInfo> commands = [] {
        std::vector<CommandInfo> list;
        tasks::RegisterSetReports(list);
        tasks::RegisterTranslationReports(list);
        return list;
    }();
    return commands;
}

namespace tasks {

// Appends each area's field bindings to the table in this fixed order.
void AddTaskFields(std::vector<FieldBinding>& table) {
    AddCutterFields(table);
    AddClusteringFields(table);
    AddAlignmentFields(table);
    AddRepeatsFields(table);
    AddLtrFields(table);
    AddRapdFields(table);
    AddQueryFields(table);
}

}  // namespace tasks

const TaskInfo* FindTask(std::string_view name) {
    return FindByName(TaskList(), name);
}
const CommandInfo* FindCommand(std::string_view name) {
    return FindByName(CommandList(), name);
}

RunOutcome Run(Workbench& bench) {
    const TaskInfo* task = FindTask(bench.currentTask);
    // An unknown task name is not an error: nothing runs and the outcome is Done.
    if (!task) return RunOutcome::Done;
    try {
        task->routine(bench);
    } catch (const core::RunCancelled&) {
        // The routine may have set the busy pointer before it was stopped and its own release is
        // skipped by the throw, so it is released on both exit paths.
        bench.platform.SetBusy(false);
        return RunOutcome::Cancelled;
    } catch (...) {
        bench.platform.SetBusy(false);
        throw;
    }
    return RunOutcome::Done;
}

}  // namespace amplora::app
