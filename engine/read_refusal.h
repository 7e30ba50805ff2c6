// Why a reader passed over a file, or stopped short of reading all of it.
// The reader's messages and marks stay what they are; this says which of
// its rules applied, first met first.
#pragma once

#include <cstdint>

enum class ReadRefusal : uint8_t {
    None,               // read as far as its kind goes
    CannotOpen,         // the open failed ("Open input file")
    PathTooLong,        // longer than a record holds: treated as unopenable
    CannotRead,         // open, but no stream could be set up over it
    CutShort,           // too short to be recorded, or cut inside a header
    NotExecutable,      // no MZ signature past the DOS rule, or a new header of no known kind
    HeaderOutOfRange,   // the new header does not lie inside the file
    TableOutOfRange,    // a table entry or a name lies outside the file or the mapping
    TooManyReferences,  // the per-file bound on references was reached
    ResultFull,         // the result holds no more
};
