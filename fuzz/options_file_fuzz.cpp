// The options file: any bytes under any keys, loaded and applied to the design parameters.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "app/options.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace amplora;
    fuzz::QuietPlatform platform;
    app::Workbench bench(platform);
    const auto path = fuzz::WorkFolder() / "amplo.ini";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    app::LoadOptionsFile(bench, path);
    app::ApplyWindowValues(bench);
    return 0;
}
