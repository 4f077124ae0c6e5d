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

// The fields of the task panels and secondary windows of the families below, in the order the
// families are listed here.
void AddTaskFields(std::vector<FieldBinding>& table);

// "Cutter": restriction analysis; its panel's fields.
void RegisterCutterTask(std::vector<TaskInfo>& list);
void AddCutterFields(std::vector<FieldBinding>& table);
// "Clustering" and "Mite": similarity clustering and the inverted-repeat scan.
void RegisterClusteringTasks(std::vector<TaskInfo>& list);
void AddClusteringFields(std::vector<FieldBinding>& table);
// "Alignment" (the alignment window's search) and "AlignmentTable" (its hit table).
void RegisterAlignmentTasks(std::vector<TaskInfo>& list);
void AddAlignmentFields(std::vector<FieldBinding>& table);
// "Repeats": the repeats window's search.
void RegisterRepeatsTask(std::vector<TaskInfo>& list);
void AddRepeatsFields(std::vector<FieldBinding>& table);
// "LTR", "LTR2", "LTR3" and "ClusteringPrimers".
void RegisterLtrTasks(std::vector<TaskInfo>& list);
void AddLtrFields(std::vector<FieldBinding>& table);
// "RAPD": single-primer PCR.
void RegisterRapdTask(std::vector<TaskInfo>& list);
void AddRapdFields(std::vector<FieldBinding>& table);
// "Query": the query window over the working set.
void RegisterQueryTask(std::vector<TaskInfo>& list);
void AddQueryFields(std::vector<FieldBinding>& table);

}  // namespace amplora::app::tasks
