// A saved search in the text form opened as the Open command opens it.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OpenSearchFile("fuzz/saved.dls", data, size);
    return 0;
}
