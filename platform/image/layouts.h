// The file layouts of MZ, NE and PE headers and tables, little-endian as
// stored. The readers take each field at its offsetof() through the
// checked reads of byte_source.h; nothing is read by casting bytes to these
// structs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace image {

// ---- MZ ---------------------------------------------------------------------

struct MzHeader {
    uint16_t Signature;          // "MZ"
    uint16_t LastPageBytes;
    uint16_t Pages;
    uint16_t RelocationCount;
    uint16_t HeaderParagraphs;
    uint16_t MinimumAllocation;
    uint16_t MaximumAllocation;
    uint16_t InitialSs;
    uint16_t InitialSp;
    uint16_t Checksum;
    uint16_t InitialIp;
    uint16_t InitialCs;
    uint16_t RelocationTable;    // below 0x40 in a plain DOS program
    uint16_t Overlay;
    uint16_t Reserved[16];
    uint32_t NewHeader;          // from the start of the file
};
static_assert(sizeof(MzHeader) == 64);
static_assert(offsetof(MzHeader, Pages) == 0x04);
static_assert(offsetof(MzHeader, HeaderParagraphs) == 0x08);
static_assert(offsetof(MzHeader, MaximumAllocation) == 0x0C);
static_assert(offsetof(MzHeader, InitialSp) == 0x10);
static_assert(offsetof(MzHeader, RelocationTable) == 0x18);
static_assert(offsetof(MzHeader, NewHeader) == 0x3C);

inline constexpr uint16_t kMzSignature = 0x5A4D;
// A relocation table at or above this offset leaves room for a new header.
inline constexpr uint16_t kNewHeaderRelocations = 0x40;

// ---- NE ---------------------------------------------------------------------

// Table offsets are from the NE header, except the non-resident names'.
struct NeHeader {
    uint16_t Signature;          // "NE"
    uint8_t LinkerVersion;
    uint8_t LinkerRevision;
    uint16_t EntryTable;
    uint16_t EntryTableLength;
    uint32_t Crc;
    uint16_t Flags;
    uint16_t AutomaticDataSegment;
    uint16_t HeapSize;
    uint16_t StackSize;
    uint32_t InitialCsIp;
    uint32_t InitialSsSp;
    uint16_t SegmentCount;
    uint16_t ModuleReferenceCount;
    uint16_t NonresidentNamesLength;
    uint16_t SegmentTable;
    uint16_t ResourceTable;
    uint16_t ResidentNames;
    uint16_t ModuleReferences;   // u16 offsets into the imported names
    uint16_t ImportedNames;      // a length byte and the characters each
    uint32_t NonresidentNames;   // from the start of the file
    uint16_t MovableEntries;
    uint16_t SegmentAlignmentShift;
    uint16_t ResourceSegments;
    uint8_t TargetSystem;
    uint8_t OtherFlags;
    uint16_t ReturnThunks;
    uint16_t SegmentReferenceThunks;
    uint16_t MinimumCodeSwap;
    uint16_t ExpectedWindowsVersion;
};
static_assert(sizeof(NeHeader) == 64);
static_assert(offsetof(NeHeader, EntryTable) == 0x04);
static_assert(offsetof(NeHeader, Flags) == 0x0C);
static_assert(offsetof(NeHeader, SegmentCount) == 0x1C);
static_assert(offsetof(NeHeader, ModuleReferenceCount) == 0x1E);
static_assert(offsetof(NeHeader, SegmentTable) == 0x22);
static_assert(offsetof(NeHeader, ResourceTable) == 0x24);
static_assert(offsetof(NeHeader, ResidentNames) == 0x26);
static_assert(offsetof(NeHeader, ModuleReferences) == 0x28);
static_assert(offsetof(NeHeader, ImportedNames) == 0x2A);
static_assert(offsetof(NeHeader, NonresidentNames) == 0x2C);
static_assert(offsetof(NeHeader, SegmentAlignmentShift) == 0x32);
static_assert(offsetof(NeHeader, TargetSystem) == 0x36);
static_assert(offsetof(NeHeader, ExpectedWindowsVersion) == 0x3E);

// The resource table: the alignment shift (u16), then type entries, each
// followed by its resources' entries, up to a type of 0.
struct NeResourceType {
    uint16_t Type;               // 0x8000 | number for an integer type
    uint16_t Count;
    uint32_t Reserved;
};
static_assert(sizeof(NeResourceType) == 8);
static_assert(offsetof(NeResourceType, Count) == 2);

struct NeResourceEntry {
    uint16_t Offset;             // in alignment units
    uint16_t Length;             // likewise
    uint16_t Flags;
    uint16_t Id;                 // 0x8000 | number for an integer id
    uint16_t Handle;
    uint16_t Usage;
};
static_assert(sizeof(NeResourceEntry) == 12);
static_assert(offsetof(NeResourceEntry, Length) == 2);
static_assert(offsetof(NeResourceEntry, Flags) == 4);
static_assert(offsetof(NeResourceEntry, Id) == 6);

inline constexpr uint16_t kNeIntegerId = 0x8000;

// ---- PE ---------------------------------------------------------------------

// "PE" and two zero bytes, then the file header.
inline constexpr uint64_t kPeSignatureSize = 4;

struct PeFileHeader {
    uint16_t Machine;
    uint16_t SectionCount;
    uint32_t TimeStamp;
    uint32_t SymbolTable;
    uint32_t SymbolCount;
    uint16_t OptionalHeaderSize;
    uint16_t Characteristics;
};
static_assert(sizeof(PeFileHeader) == 20);
static_assert(offsetof(PeFileHeader, SectionCount) == 2);
static_assert(offsetof(PeFileHeader, TimeStamp) == 4);
static_assert(offsetof(PeFileHeader, OptionalHeaderSize) == 16);
static_assert(offsetof(PeFileHeader, Characteristics) == 18);

struct PeDataDirectory {
    uint32_t Rva;
    uint32_t Size;
};
static_assert(sizeof(PeDataDirectory) == 8);
static_assert(offsetof(PeDataDirectory, Size) == 4);

inline constexpr unsigned kMaxDataDirectories = 16;
inline constexpr unsigned kImportDirectory = 1;
inline constexpr unsigned kResourceDirectory = 2;
inline constexpr unsigned kImportAddressTable = 12;

inline constexpr uint16_t kPe32Magic = 0x10B;
inline constexpr uint16_t kPe32PlusMagic = 0x20B;

struct Pe32OptionalHeader {
    uint16_t Magic;
    uint8_t LinkerVersion;
    uint8_t LinkerRevision;
    uint32_t SizeOfCode;
    uint32_t SizeOfInitializedData;
    uint32_t SizeOfUninitializedData;
    uint32_t EntryPoint;
    uint32_t BaseOfCode;
    uint32_t BaseOfData;
    uint32_t ImageBase;
    uint32_t SectionAlignment;
    uint32_t FileAlignment;
    uint16_t SystemVersion[2];
    uint16_t ImageVersion[2];
    uint16_t SubsystemVersion[2];
    uint32_t Win32Version;
    uint32_t SizeOfImage;
    uint32_t SizeOfHeaders;
    uint32_t Checksum;
    uint16_t Subsystem;
    uint16_t DllCharacteristics;
    uint32_t StackReserve;
    uint32_t StackCommit;
    uint32_t HeapReserve;
    uint32_t HeapCommit;
    uint32_t LoaderFlags;
    uint32_t DirectoryCount;
    PeDataDirectory Directories[kMaxDataDirectories];
};
static_assert(sizeof(Pe32OptionalHeader) == 224);
static_assert(offsetof(Pe32OptionalHeader, EntryPoint) == 16);
static_assert(offsetof(Pe32OptionalHeader, BaseOfData) == 24);
static_assert(offsetof(Pe32OptionalHeader, ImageBase) == 28);
static_assert(offsetof(Pe32OptionalHeader, FileAlignment) == 0x24);
static_assert(offsetof(Pe32OptionalHeader, SizeOfHeaders) == 0x3C);
static_assert(offsetof(Pe32OptionalHeader, Subsystem) == 68);
static_assert(offsetof(Pe32OptionalHeader, StackReserve) == 72);
static_assert(offsetof(Pe32OptionalHeader, DirectoryCount) == 92);
static_assert(offsetof(Pe32OptionalHeader, Directories) == 96);
static_assert(offsetof(Pe32OptionalHeader, Directories[kImportDirectory].Rva) == 0x68);

struct Pe32PlusOptionalHeader {
    uint16_t Magic;
    uint8_t LinkerVersion;
    uint8_t LinkerRevision;
    uint32_t SizeOfCode;
    uint32_t SizeOfInitializedData;
    uint32_t SizeOfUninitializedData;
    uint32_t EntryPoint;
    uint32_t BaseOfCode;
    uint64_t ImageBase;
    uint32_t SectionAlignment;
    uint32_t FileAlignment;
    uint16_t SystemVersion[2];
    uint16_t ImageVersion[2];
    uint16_t SubsystemVersion[2];
    uint32_t Win32Version;
    uint32_t SizeOfImage;
    uint32_t SizeOfHeaders;
    uint32_t Checksum;
    uint16_t Subsystem;
    uint16_t DllCharacteristics;
    uint64_t StackReserve;
    uint64_t StackCommit;
    uint64_t HeapReserve;
    uint64_t HeapCommit;
    uint32_t LoaderFlags;
    uint32_t DirectoryCount;
    PeDataDirectory Directories[kMaxDataDirectories];
};
static_assert(sizeof(Pe32PlusOptionalHeader) == 240);
static_assert(offsetof(Pe32PlusOptionalHeader, ImageBase) == 24);
static_assert(offsetof(Pe32PlusOptionalHeader, StackReserve) == 72);
static_assert(offsetof(Pe32PlusOptionalHeader, DirectoryCount) == 108);
static_assert(offsetof(Pe32PlusOptionalHeader, Directories) == 112);
static_assert(offsetof(Pe32PlusOptionalHeader, Directories[kImportDirectory].Rva) == 0x78);
// The fields before the image base stand alike in both, and so do the
// ones the readers take after it.
static_assert(offsetof(Pe32PlusOptionalHeader, FileAlignment) == offsetof(Pe32OptionalHeader, FileAlignment));
static_assert(offsetof(Pe32PlusOptionalHeader, SizeOfHeaders) == offsetof(Pe32OptionalHeader, SizeOfHeaders));
static_assert(offsetof(Pe32PlusOptionalHeader, Subsystem) == offsetof(Pe32OptionalHeader, Subsystem));

// Where the data directory stands in the optional header of this magic
// (any magic but PE32+'s reads as PE32).
constexpr uint64_t DirectoryCountOffset(uint16_t magic)
{
    return magic == kPe32PlusMagic ? offsetof(Pe32PlusOptionalHeader, DirectoryCount)
                                   : offsetof(Pe32OptionalHeader, DirectoryCount);
}
constexpr uint64_t DirectoryOffset(uint16_t magic, unsigned index)
{
    return (magic == kPe32PlusMagic ? offsetof(Pe32PlusOptionalHeader, Directories)
                                    : offsetof(Pe32OptionalHeader, Directories))
        + uint64_t(index) * sizeof(PeDataDirectory);
}
static_assert(DirectoryOffset(kPe32Magic, kImportDirectory) == 0x68);
static_assert(DirectoryOffset(kPe32PlusMagic, kImportDirectory) == 0x78);

struct PeSectionHeader {
    char Name[8];                // NUL-padded
    uint32_t VirtualSize;
    uint32_t VirtualAddress;
    uint32_t RawSize;
    uint32_t RawPointer;
    uint32_t Relocations;
    uint32_t LineNumbers;
    uint16_t RelocationCount;
    uint16_t LineNumberCount;
    uint32_t Characteristics;
};
static_assert(sizeof(PeSectionHeader) == 40);
static_assert(offsetof(PeSectionHeader, VirtualSize) == 8);
static_assert(offsetof(PeSectionHeader, VirtualAddress) == 12);
static_assert(offsetof(PeSectionHeader, RawSize) == 16);
static_assert(offsetof(PeSectionHeader, RawPointer) == 20);
static_assert(offsetof(PeSectionHeader, Characteristics) == 36);

struct PeImportDescriptor {
    uint32_t LookupTable;
    uint32_t TimeStamp;
    uint32_t ForwarderChain;
    uint32_t Name;               // the module's name; 0 ends the descriptors
    uint32_t AddressTable;
};
static_assert(sizeof(PeImportDescriptor) == 20);
static_assert(offsetof(PeImportDescriptor, Name) == 12);
static_assert(offsetof(PeImportDescriptor, AddressTable) == 16);

// The resource directory: a header, then its named and its integer
// entries; an entry's target with the high bit set is a subdirectory.
struct PeResourceDirectory {
    uint32_t Characteristics;
    uint32_t TimeStamp;
    uint16_t Version[2];
    uint16_t NamedEntries;
    uint16_t IdEntries;
};
static_assert(sizeof(PeResourceDirectory) == 16);
static_assert(offsetof(PeResourceDirectory, NamedEntries) == 12);
static_assert(offsetof(PeResourceDirectory, IdEntries) == 14);

struct PeResourceDirectoryEntry {
    uint32_t Name;
    uint32_t Target;
};
static_assert(sizeof(PeResourceDirectoryEntry) == 8);
static_assert(offsetof(PeResourceDirectoryEntry, Target) == 4);

struct PeResourceData {
    uint32_t Rva;
    uint32_t Size;
    uint32_t CodePage;
    uint32_t Reserved;
};
static_assert(sizeof(PeResourceData) == 16);
static_assert(offsetof(PeResourceData, Size) == 4);
static_assert(offsetof(PeResourceData, CodePage) == 8);

} // namespace image
