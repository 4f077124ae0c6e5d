#pragma once
// "PCR Help": the reference of the task options a sequence header may carry.
#include <string>
#include <vector>

namespace amplora::app {

class Workbench;

// One line per option: the option, what it does, an example header.
const std::vector<std::string>& OptionHelpLines();

// Writes the help file of the working folder and has it opened.
void WriteOptionHelp(Workbench& bench);

}  // namespace amplora::app
