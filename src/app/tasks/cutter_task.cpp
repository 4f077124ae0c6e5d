// Restriction analysis panel.
#include "app/tasks/tasks.hpp"

namespace amplora::app::tasks {

void RegisterCutterTask(std::vector<TaskInfo>&) {}

void AddCutterFields(std::vector<FieldBinding>&) {}

}  // namespace amplora::app::tasks
