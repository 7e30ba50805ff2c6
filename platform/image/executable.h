// The headers and tables of MZ, NE, LE and PE files, read through a byte
// source: the MZ header and the new header it points at, the NE resource
// table, the PE headers with the section table and the loader's mapping of
// relative virtual addresses to the bytes of the file, and the walk of the
// PE import descriptors.
#pragma once

#include "platform/image/byte_source.h"
#include "platform/image/layouts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace image {

// A 64-byte header (the MZ header, or the new header it points at) read
// into zeros: a field the file does not reach reads as 0.
struct HeaderBytes {
    static constexpr size_t Size = sizeof(MzHeader);
    uint8_t Bytes[Size] = {};

    bool Signature(char a, char b) const { return Bytes[0] == uint8_t(a) && Bytes[1] == uint8_t(b); }
    uint16_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
};

static_assert(sizeof(NeHeader) == HeaderBytes::Size);

HeaderBytes ReadHeaderZeroFilled(ByteSource& file, uint64_t at);

enum class Kind { Other, Ne, Le, Pe };

// The kind of a file that starts with "MZ", from the signature at its
// new-header offset (PE with its two zero bytes); newHeader is that offset.
Kind KindOf(ByteSource& file, uint64_t& newHeader);

// One entry of an NE resource table.
struct NeResource {
    uint16_t Type = 0;     // as stored: 0x8000 | number for an integer type
    uint16_t Id = 0;       // as stored: 0x8000 | number for an integer id
    uint64_t Offset = 0;   // in the file: sector << alignment shift
    uint64_t Length = 0;   // likewise; not checked against the file
};

// Shifts above this would put a 16-bit sector number past 4 GiB.
constexpr uint16_t kMaxNeAlignShift = 16;

// The entries of the NE file's resource table in table order, as far as
// they can be read; none when the table is absent (or left empty by
// pointing at the next table) or its alignment shift is too large.
std::vector<NeResource> ReadNeResources(ByteSource& file, uint64_t newHeader);

struct PeSection {
    char Name[9] = {};
    uint32_t VirtualSize = 0;
    uint32_t VirtualAddress = 0;
    uint32_t RawSize = 0;
    uint32_t RawPointer = 0;
};

// Where a relative virtual address lies in the file as the loader maps it:
// from there, InFile bytes of file data, then Missing bytes that the
// headers say the file holds but a cut file lacks (they cannot be read),
// then zeros, Extent bytes in all.
struct MappedPlace {
    uint64_t FileOffset = 0;   // of the address's byte in the file
    uint64_t InFile = 0;
    uint64_t Missing = 0;
    uint64_t Extent = 0;
};

// The PE headers: the file header, the optional header's fields that are
// read, and the section table.
class PeImage {
public:
    // Reads the headers whose signature is at newHeader. False when the file
    // header cannot be read; the optional header is read as far as its
    // stated size and the file go, and the section table as far as it can.
    [[nodiscard]] bool Read(ByteSource& file, uint64_t newHeader);

    uint16_t Magic() const { return OptionalMagic; }
    uint16_t OptionalHeaderSize() const { return OptionalSize; }
    // The optional header's bytes as read (at most its stated size).
    ByteSpan OptionalHeader() const { return {Optional.data(), Optional.size()}; }

    // Entry `index` of the data directory when the optional header holds
    // it (whatever count of entries the header states).
    [[nodiscard]] bool DirectoryEntry(unsigned index, uint32_t& rva, uint32_t& size) const;
    // Its address alone, when the optional header holds the address's
    // four bytes (the size after them may lie past its end).
    [[nodiscard]] bool DirectoryAddress(unsigned index, uint32_t& rva) const;
    // The count of data-directory entries the header states.
    uint32_t DirectoryCount() const;

    // The first section named so (case ignored, 8 characters at most).
    const PeSection* SectionNamed(std::string_view name) const;

    // The loader's mapping: an address inside a section maps into its raw
    // data (the raw pointer rounded down to 512 when the file alignment is
    // 512 or more, the raw size rounded up to the file alignment and cut at
    // the end of the file), the rest of its virtual size reads as zeros;
    // an address below the headers' size maps into the headers. False for
    // an address in neither. The raw data a cut file lacks is missing.
    [[nodiscard]] bool Map(uint32_t rva, MappedPlace& out) const;
    // count bytes at rva as the loader shows them; false when they do not
    // all lie inside the one mapped range they start in.
    [[nodiscard]] bool ReadMapped(ByteSource& file, uint32_t rva, void* out, size_t count) const;
    // The text at rva up to a NUL, at most maxLength characters, read on
    // from one mapped range into the next; it ends at the top of the
    // address space. False when the mapping ends before the NUL or the
    // last character.
    [[nodiscard]] bool ReadMappedText(ByteSource& file, uint32_t rva, size_t maxLength, std::string& text) const;

private:
    uint64_t FileSize = 0;
    uint16_t OptionalMagic = 0;
    uint16_t OptionalSize = 0;
    uint32_t FileAlignment = 0;
    uint32_t SizeOfHeaders = 0;
    std::vector<uint8_t> Optional;
    std::vector<PeSection> Sections;
};

// The bytes mapped from one address on, as a source of their own: the
// file data, then zeros, Extent bytes in all; a read that touches bytes
// the file lacks fails.
class MappedSource final : public ByteSource {
public:
    MappedSource(ByteSource& file, const MappedPlace& place) : File(file), Place(place) {}
    uint64_t Size() const override { return Place.Extent; }
    [[nodiscard]] bool ReadAt(uint64_t offset, void* out, size_t count) override;

private:
    ByteSource& File;
    MappedPlace Place;
};

// The import descriptors of a PE file, one after another. The first is at
// the import directory's address when the optional header holds it and it
// is not 0, else at the start of the section named ".idata" (case
// ignored), where old linkers put them without a directory entry. The walk
// ends at a descriptor whose name address is 0, at one that cannot be read
// whole as the loader maps the file, at the top of the address space, or
// after `limit` descriptors.
class ImportDescriptors {
public:
    enum class End {
        NotYet,
        HeaderCut,       // the file ends inside the optional header, before the import entry
        NoDescriptors,   // neither a directory address nor an ".idata" section
        LastDescriptor,  // the one with a name address of 0
        OutOfRange,      // a descriptor the mapping does not hold whole
        Limit,
    };

    ImportDescriptors(ByteSource& file, const PeImage& pe, size_t limit);

    // The next descriptor's module-name address (never 0); false once the
    // walk has ended, and from then on.
    [[nodiscard]] bool Next(uint32_t& nameRva);
    End Ended() const { return End; }

private:
    ByteSource& File;
    const PeImage& Pe;
    size_t Left;
    uint64_t NextAt = 0;
    End End = End::NotYet;
};

} // namespace image
