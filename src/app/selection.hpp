#pragma once
// Choosing the current task: by a node of the task tree or by a menu command. Each choice sets
// the task name, the status text, the option panel and any preset the command carries.
#include <string_view>
#include <vector>

namespace amplora::app {

class Workbench;

struct TreeNode {
    std::string_view text;
    std::string_view key;
};
// The ten nodes of the task tree, in order.
const std::vector<TreeNode>& TaskTree();

// False (and nothing changed) for a key or command that is not known.
bool SelectTreeNode(Workbench& bench, std::string_view key);
bool SelectMenuCommand(Workbench& bench, std::string_view command);

// Menu commands that select a task, for listings.
std::vector<std::string_view> SelectionCommands();

}  // namespace amplora::app
