// The header option language: any text after ">" of a record is parsed as the design run would
// (without running the design), through the explanation that `amplora explain` prints.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/design_inputs.hpp"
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
    app::ExplainTaskOptions(bench);
    return 0;
}
