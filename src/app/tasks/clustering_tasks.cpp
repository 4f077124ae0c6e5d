// Clustering and MITE panel.
#include "app/tasks/tasks.hpp"

namespace amplora::app::tasks {

void RegisterClusteringTasks(std::vector<TaskInfo>&) {}

void AddClusteringFields(std::vector<FieldBinding>&) {}

}  // namespace amplora::app::tasks
