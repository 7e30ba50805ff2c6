// Bounded reads: ranges, sources and the sticky cursor.
#include "platform/image/byte_source.h"

#include <algorithm>
#include <cstring>

namespace image {

namespace {

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

bool StrictSubstr(ByteSpan span, uint64_t offset, uint64_t length, ByteSpan& out)
{
    uint64_t end = 0;
    if (!CheckedAdd(offset, length, end) || end > span.size)
        return false;
    out.data = span.data + offset;
    out.size = static_cast<size_t>(length);
    return true;
}

bool ReadU16(ByteSpan span, uint64_t offset, uint16_t& out)
{
    ByteSpan field;
    if (!StrictSubstr(span, offset, 2, field))
        return false;
    out = Le16(field.data);
    return true;
}

bool ReadU32(ByteSpan span, uint64_t offset, uint32_t& out)
{
    ByteSpan field;
    if (!StrictSubstr(span, offset, 4, field))
        return false;
    out = Le32(field.data);
    return true;
}

bool MemorySource::ReadAt(uint64_t offset, void* out, size_t count)
{
    ByteSpan range;
    if (!StrictSubstr(Span, offset, count, range))
        return false;
    if (count)
        std::memcpy(out, range.data, count);
    return true;
}

bool ReadU8(ByteSource& source, uint64_t offset, uint8_t& out)
{
    return source.ReadAt(offset, &out, 1);
}

bool ReadU16(ByteSource& source, uint64_t offset, uint16_t& out)
{
    uint8_t b[2];
    if (!source.ReadAt(offset, b, sizeof b))
        return false;
    out = Le16(b);
    return true;
}

bool ReadU32(ByteSource& source, uint64_t offset, uint32_t& out)
{
    uint8_t b[4];
    if (!source.ReadAt(offset, b, sizeof b))
        return false;
    out = Le32(b);
    return true;
}

size_t ReadZeroFilled(ByteSource& source, uint64_t offset, void* out, size_t count)
{
    // An empty buffer may have no address at all (an empty vector's data).
    if (count == 0)
        return 0;
    std::memset(out, 0, count);
    const uint64_t size = source.Size();
    if (offset >= size)
        return 0;
    const auto available = static_cast<size_t>(std::min<uint64_t>(count, size - offset));
    if (source.ReadAt(offset, out, available))
        return available;
    std::memset(out, 0, count);
    return 0;
}

bool Cursor::Take(void* out, size_t count)
{
    uint64_t next = 0;
    if (Good && CheckedAdd(Position, count, next) && Source.ReadAt(Position, out, count)) {
        Position = next;
        return true;
    }
    Good = false;
    std::memset(out, 0, count);
    return false;
}

uint8_t Cursor::U8()
{
    uint8_t b = 0;
    Take(&b, 1);
    return b;
}

uint16_t Cursor::U16()
{
    uint8_t b[2];
    Take(b, sizeof b);
    return Le16(b);
}

uint32_t Cursor::U32()
{
    uint8_t b[4];
    Take(b, sizeof b);
    return Le32(b);
}

void Cursor::Skip(uint64_t count)
{
    uint64_t next = 0;
    if (Good && CheckedAdd(Position, count, next) && next <= Source.Size())
        Position = next;
    else
        Good = false;
}

} // namespace image
