// Bounded reads of executables: checked offset arithmetic, byte ranges in
// memory, random-access byte sources (a buffer here, the mapped bytes of
// executable.h) and a cursor whose first failed read sticks. Every read
// says whether it worked and nothing reads outside its buffer or its
// source; a caller that wants zeros where the bytes end asks for them by
// name (ReadZeroFilled).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace image {

// out = a + b; false (out untouched) when the sum does not fit.
[[nodiscard]] inline bool CheckedAdd(uint64_t a, uint64_t b, uint64_t& out)
{
    if (b > std::numeric_limits<uint64_t>::max() - a)
        return false;
    out = a + b;
    return true;
}

// The next multiple of 4 at or above `offset` (offsets here stay far below 2^63).
inline uint64_t AlignUp4(uint64_t offset)
{
    return (offset + 3) & ~uint64_t(3);
}

// A range of bytes in memory; it does not own them.
struct ByteSpan {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// out = the bytes [offset, offset + length) of `span`; false when they do
// not all lie inside it.
[[nodiscard]] bool StrictSubstr(ByteSpan span, uint64_t offset, uint64_t length, ByteSpan& out);

[[nodiscard]] bool ReadU16(ByteSpan span, uint64_t offset, uint16_t& out);
[[nodiscard]] bool ReadU32(ByteSpan span, uint64_t offset, uint32_t& out);

// Random access to the bytes of a file or a buffer.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Copies `count` bytes at `offset` into `out`; false when any of them
    // lies past the end or cannot be read.
    [[nodiscard]] virtual bool ReadAt(uint64_t offset, void* out, size_t count) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(ByteSpan span) : Span(span) {}
    uint64_t Size() const override { return Span.size; }
    [[nodiscard]] bool ReadAt(uint64_t offset, void* out, size_t count) override;

private:
    ByteSpan Span;
};

[[nodiscard]] bool ReadU8(ByteSource& source, uint64_t offset, uint8_t& out);
[[nodiscard]] bool ReadU16(ByteSource& source, uint64_t offset, uint16_t& out);
[[nodiscard]] bool ReadU32(ByteSource& source, uint64_t offset, uint32_t& out);

// The bytes at offset as far as the source holds them, zeros after that
// (all zeros when none can be read); the count of bytes read.
size_t ReadZeroFilled(ByteSource& source, uint64_t offset, void* out, size_t count);

// Little-endian reads one after another. After the first failure every
// read returns 0 and Ok() stays false, so a run of reads is checked once.
class Cursor {
public:
    Cursor(ByteSource& source, uint64_t offset) : Source(source), Position(offset) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    void Skip(uint64_t count);

    bool Ok() const { return Good; }
    uint64_t Offset() const { return Position; }

private:
    bool Take(void* out, size_t count);

    ByteSource& Source;
    uint64_t Position;
    bool Good = true;
};

} // namespace image
