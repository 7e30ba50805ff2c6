// The configuration-file reader on one file, as win.ini, as system.ini or
// as another listed configuration file (chosen by the input's length), then
// the post-processing and the exception search on what it recorded.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kPlaces[] = {"windows/win.ini", "windows/system.ini", "fuzz/progman.ini"};
    fuzz::Context& context = fuzz::Context::Get();
    fuzz::Engine engine;
    const std::string path = context.Put(kPlaces[size % 3], data, size);
    engine.Get().ReadConfigurationFile(path);
    engine.Get().ProcessSearchData();
    return 0;
}
