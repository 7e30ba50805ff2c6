// The version library: the version resource (type 16) of NE and PE files,
// handed to the program as a 16-bit caller gets it.
//
// The block is always in the 16-bit layout: a node is wLength, wValueLength,
// the key in ANSI with its NUL, padding to 4 bytes, the value, the children
// at 4-byte boundaries. An NE file's block is given as stored; a PE file's
// Unicode block is rewritten in that layout (keys and texts in Windows-1252,
// '?' for a character the code page lacks; each text carries its NUL and
// wValueLength is its length in bytes with the NUL).
//
// Which resource: the one with id 1 when present, else the first of type 16.
// In a PE file with several languages of it, the one an English system loads:
// U.S. English (0x0409), else language neutral (0), else the first listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The fixed version information, the value of the block's root.
struct VS_FIXEDFILEINFO {
    uint32_t dwSignature;         // 0xFEEF04BD
    uint32_t dwStrucVersion;
    uint32_t dwFileVersionMS;
    uint32_t dwFileVersionLS;
    uint32_t dwProductVersionMS;
    uint32_t dwProductVersionLS;
    uint32_t dwFileFlagsMask;
    uint32_t dwFileFlags;
    uint32_t dwFileOS;
    uint32_t dwFileType;
    uint32_t dwFileSubtype;
    uint32_t dwFileDateMS;
    uint32_t dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileVersionMS) == 8);
static_assert(offsetof(VS_FIXEDFILEINFO, dwProductVersionMS) == 16);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileDateLS) == 48);

constexpr uint32_t VS_FFI_SIGNATURE = 0xFEEF04BD;

// The size of the file's version block; 0 when the file has none or cannot
// be read. fileName is a DOS path. *handle (when given) is set to 0.
uint32_t GetFileVersionInfoSize(const char* fileName, uint32_t* handle);

// Copies the file's version block into data, at most `length` bytes; the
// handle is not used. A cut copy gets its root's wLength set to `length`,
// so VerQueryValue stays inside it. Non-zero on success; 0 when the file has
// no block or `length` is below the 4 bytes of a node's header.
int GetFileVersionInfo(const char* fileName, uint32_t handle, uint32_t length, void* data);

// Looks up a value by its path: "\" (or "") for the fixed information,
// "\VarFileInfo\Translation", "\StringFileInfo\040904E4\CompanyName", ...
// Names are matched ignoring case. On success *buffer points at the value
// (inside the block) and *length is:
//  - for "\": the root value's wValueLength up to 52, and only when that
//    much lies inside the root and holds at least the signature 0xFEEF04BD
//    (a value stored shorter is the fixed information as far as it goes);
//  - for a string: its wValueLength as stored, in a 16-bit block the
//    length in bytes including the NUL; a string is handed out only when its
//    NUL lies inside its node. A present but empty string (wValueLength 0)
//    gives an empty text and length 0;
//  - for any other node: its wValueLength (the Translation value's bytes; 0
//    for a string table, which still answers).
// Lengths never reach past the node. The block is bounded by its root's
// wLength, which the caller's block must hold. 0, with *buffer null and
// *length 0, when the path is not found.
int VerQueryValue(const void* block, const char* subBlock, void** buffer, unsigned* length);

namespace ver {

// The version block of the NE or PE file in data[0, size), in the 16-bit
// layout; false when the file has none or it is broken.
bool ExtractVersionBlock(const uint8_t* data, size_t size, std::vector<uint8_t>& block16);

} // namespace ver
