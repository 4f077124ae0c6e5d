// The header option language followed by a whole PCR design run on a short template: any
// option value must end in a report (or none), quickly, without undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/task_registry.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace amplora;
    fuzz::QuietPlatform platform;
    app::Workbench bench(platform);
    bench.files.UseFolder(fuzz::WorkFolder());
    std::string header(fuzz::AsText(data, size));
    for (char& c : header)
        if (c == '\r' || c == '\n') c = ' ';
    bench.SetEditorText(">s " + header + "\r\n" + std::string(fuzz::kTemplate) + "\r\n");
    bench.currentTask = "PCR";
    app::Run(bench);
    return 0;
}
