// The records of a search result: a file found, a module reference, a DLL
// named in a configuration file. Their bytes are the packed search file's.
#pragma once

#include "platform/text/text.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// The packed search file stores the records as they lie in memory.
static_assert(std::endian::native == std::endian::little,
              "the record layout is little-endian");

// VexFileInformation::Flags. The low byte is worked out again by
// post-processing; the high byte is what reading and archiving found.
constexpr uint16_t ffDuplicate = 0x0001;
constexpr uint16_t ffReferenced = 0x0002;
constexpr uint16_t ffNotReferenced = 0x0008;
constexpr uint16_t ffConfigDefined = 0x0010;
constexpr uint16_t ffArchived = 0x0400;
constexpr uint16_t ffIrregular = 0x0800;
constexpr uint16_t ffDos = 0x1000;
constexpr uint16_t ffVxD = 0x2000;
constexpr uint16_t ffW16 = 0x4000;
constexpr uint16_t ffW32 = 0x8000;

// VexDLLsInFile::Flags.
constexpr uint16_t rfFileFound = 0x0004;
constexpr uint16_t rfConfigDefined = 0x0020;

// VexINIInformation::Kind: bit 0 picks the order.
constexpr uint16_t ikKeyOrder = 1;
constexpr uint16_t ikDLLOrder = 2;

// One file found by a search. Path holds "directory NUL name NUL" once
// SplitPath has run. A record read from a search file may hold any bytes:
// every text below stops at the end of its field when the NUL is missing.
struct VexFileInformation {
    uint16_t Flags = 0;
    uint16_t FirstReference = 0;
    int16_t ConfigIndex = 0;
    uint16_t ReferenceCount = 0;
    uint16_t FileTime = 0;
    uint16_t FileDate = 0;
    int32_t FileLength = 0;
    uint32_t FileVersionMS = 0;
    uint32_t FileVersionLS = 0;
    uint32_t ProductVersionMS = 0;
    uint32_t ProductVersionLS = 0;
    char Path[96] = {};

    VexFileInformation() = default;

    // Order: file name, then directory.
    bool operator<(const VexFileInformation& other) const;
    bool operator==(const VexFileInformation& other) const;

    // Writes a NUL over the last backslash or slash of the path; a path
    // without a separator stays as it is.
    void SplitPath();
    // The name after the directory's NUL. Empty when Path holds no NUL, or
    // when the name runs to the end of the field without its own NUL (only
    // a damaged search file gives that; FileNameView still shows it).
    const char* FileName() const;

    // The directory and the name, each ending at its NUL or the field's end.
    std::string_view DirectoryView() const;
    std::string_view FileNameView() const;

    string ProductVersionText() const;
    string FileVersionText() const;
    string DateText() const;
    string TimeText() const;
    string TypeText() const;
    string TypeDescription() const;
    string LengthText() const;
    string PathText() const;
};

// One module reference made by a file (and one entry per distinct module
// name in the DLL key array).
struct VexDLLsInFile {
    uint16_t Flags = 0;
    uint16_t FileIndex = 0;
    int16_t ConfigIndex = 0;
    uint8_t ExtensionIndex = 0;
    char Name[9] = {};

    VexDLLsInFile() = default;
    // At most the first 8 characters of name; a null name leaves it empty.
    explicit VexDLLsInFile(const char* name);

    // Order: module name, then the index of the referring file.
    bool operator<(const VexDLLsInFile& other) const;
    bool operator==(const VexDLLsInFile& other) const;

    std::string_view NameView() const;
};

// One DLL named in a configuration file, or one module found loaded.
struct VexINIInformation {
    uint16_t Kind = 0;
    char Key[46] = {};
    char DLLFile[13] = {};
    char ConfigFile[13] = {};
    char Section[46] = {};
    uint8_t Reserved[8] = {};

    VexINIInformation() = default;
    explicit VexINIInformation(uint16_t kind);

    // The left operand's Kind decides: odd compares Key then DLLFile, even
    // compares DLLFile then ConfigFile.
    bool operator<(const VexINIInformation& other) const;
    bool operator==(const VexINIInformation& other) const;

    std::string_view KeyView() const;
    std::string_view DLLFileView() const;
    std::string_view ConfigFileView() const;
    std::string_view SectionView() const;
};

// The layouts are a file format: sizes and offsets are fixed, no padding,
// and copying a record copies every byte.
static_assert(sizeof(VexFileInformation) == 128);
static_assert(offsetof(VexFileInformation, Flags) == 0);
static_assert(offsetof(VexFileInformation, FirstReference) == 2);
static_assert(offsetof(VexFileInformation, ConfigIndex) == 4);
static_assert(offsetof(VexFileInformation, ReferenceCount) == 6);
static_assert(offsetof(VexFileInformation, FileTime) == 8);
static_assert(offsetof(VexFileInformation, FileDate) == 10);
static_assert(offsetof(VexFileInformation, FileLength) == 12);
static_assert(offsetof(VexFileInformation, FileVersionMS) == 16);
static_assert(offsetof(VexFileInformation, FileVersionLS) == 20);
static_assert(offsetof(VexFileInformation, ProductVersionMS) == 24);
static_assert(offsetof(VexFileInformation, ProductVersionLS) == 28);
static_assert(offsetof(VexFileInformation, Path) == 32);

static_assert(sizeof(VexDLLsInFile) == 16);
static_assert(offsetof(VexDLLsInFile, Flags) == 0);
static_assert(offsetof(VexDLLsInFile, FileIndex) == 2);
static_assert(offsetof(VexDLLsInFile, ConfigIndex) == 4);
static_assert(offsetof(VexDLLsInFile, ExtensionIndex) == 6);
static_assert(offsetof(VexDLLsInFile, Name) == 7);

static_assert(sizeof(VexINIInformation) == 128);
static_assert(offsetof(VexINIInformation, Kind) == 0);
static_assert(offsetof(VexINIInformation, Key) == 2);
static_assert(offsetof(VexINIInformation, DLLFile) == 48);
static_assert(offsetof(VexINIInformation, ConfigFile) == 61);
static_assert(offsetof(VexINIInformation, Section) == 74);
static_assert(offsetof(VexINIInformation, Reserved) == 120);

static_assert(std::is_standard_layout_v<VexFileInformation> && std::is_trivially_copyable_v<VexFileInformation>);
static_assert(std::is_standard_layout_v<VexDLLsInFile> && std::is_trivially_copyable_v<VexDLLsInFile>);
static_assert(std::is_standard_layout_v<VexINIInformation> && std::is_trivially_copyable_v<VexINIInformation>);
static_assert(std::has_unique_object_representations_v<VexFileInformation>);
static_assert(std::has_unique_object_representations_v<VexDLLsInFile>);
static_assert(std::has_unique_object_representations_v<VexINIInformation>);
