// Single-primer PCR panel.
#include "app/tasks/tasks.hpp"

namespace amplora::app::tasks {

void RegisterRapdTask(std::vector<TaskInfo>&) {}

void AddRapdFields(std::vector<FieldBinding>&) {}

}  // namespace amplora::app::tasks
