#pragma once
// Each task family adds its routines to the dispatcher's lists.
#include <vector>

#include "app/task_registry.hpp"

namespace amplora::app::tasks {

// "CGplot", "Purine-pyrimidine" and "Complexity".
void RegisterProfileTasks(std::vector<TaskInfo>& list);
// "RunDegSequence", "SequenceSimilar" and "FragmentExtract".
void RegisterSmallTasks(std::vector<TaskInfo>& list);
// "Tests": the primer-list report.
void RegisterPrimerListReport(std::vector<TaskInfo>& list);
// "Insilico" and "StandardPrimers" (with the command's preset).
void RegisterInsilicoTasks(std::vector<TaskInfo>& list);
// "SSR": microsatellite loci.
void RegisterSsrTask(std::vector<TaskInfo>& list);
// "PCR": primer and probe design.
void RegisterPcrTask(std::vector<TaskInfo>& list);
// mnuJoin, mnuTabTable, mnuBlankTable, mnuExcel, mnuName and the position cutter.
void RegisterSetReports(std::vector<CommandInfo>& list);
// mnuDNAProtein and the conversion reports mnuClean, mnuInverte, mnuAntisense, mnuAntiReverse,
// mnuNameConvert.
void RegisterTranslationReports(std::vector<CommandInfo>& list);

}  // namespace amplora::app::tasks
