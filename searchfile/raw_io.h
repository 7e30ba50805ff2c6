// Raw reads and writes of the search files, each saying whether it worked.
#pragma once

#include "platform/text/text.h"

#include <cstdint>

namespace searchfile {

// The whole block written; otherwise the "Output file write" box with the
// run-time error details has been shown (a short write, as on a full disk,
// counts as a failure).
[[nodiscard]] bool WriteChecked(int handle, const string& fileName, const void* data, uint16_t count);

// Up to count bytes read: the number read (short at the end of the file),
// or -1 after the "Input file read" box with the error details.
[[nodiscard]] int ReadChecked(int handle, const string& fileName, void* data, uint16_t count);

} // namespace searchfile
