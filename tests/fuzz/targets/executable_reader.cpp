// The executable reader on one file, taken as a program and as a .com file,
// then the post-processing and the exception search on what it recorded.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Context& context = fuzz::Context::Get();
    fuzz::Engine engine;
    const std::string exe = context.Put("fuzz/app.exe", data, size);
    const std::string com = context.Put("fuzz/app.com", data, size);
    engine.Get().ReadExecutable(exe, "exe");
    engine.Get().ReadExecutable(com, "com");
    engine.Get().ProcessSearchData();
    return 0;
}
