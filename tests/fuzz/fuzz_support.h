// What every fuzz target stands on: drive c: in a temporary directory (with
// the program's and the Windows directory, as a fresh installation has
// them), message boxes answered as nobody would, and the bytes of an input
// written as a file there, so that each reader takes them as a file would
// reach it.
#pragma once

#include "tests/fixtures/temp_drive.h"
#include "tests/support/engine_window.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The program version the search-file targets read and write headers of.
inline constexpr const char* kVersion = "2.00";

class Context {
public:
    // The one context of the process, made at the first call.
    static Context& Get();

    // Writes data as c:\<relative> ("dir/name.ext", replacing what was
    // there) and gives its DOS path.
    std::string Put(const std::string& relative, const uint8_t* data, size_t size);
    // Removes c:\<relative> when it is there.
    void Remove(const std::string& relative);

    fixtures::TempDrive Drive{"c"};

private:
    Context();
};

// A fresh engine with the program's default settings and a window that
// records what it is given; its result has just been reset.
struct Engine {
    Engine() { Fixture.Engine().ResetSearchData(); }
    SearchEngine Get() { return Fixture.Engine(); }

    enginetest::TestEngine Fixture;
};

// Opens c:\<relative> holding data as the Open command does: the headers
// and the body read into a fresh result, then, when they were good, the
// exception search (packed) or the whole post-processing (text) on it.
void OpenSearchFile(const std::string& relative, const uint8_t* data, size_t size);

} // namespace fuzz
