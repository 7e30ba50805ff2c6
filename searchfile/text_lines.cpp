// The text search file's lines over DOS handles.
#include "searchfile/text_lines.h"

#include "platform/dos/dos.h"
#include "searchfile/raw_io.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace searchfile {

namespace {
constexpr std::size_t kBlockSize = 8192;
} // namespace

LineReader::LineReader(int handle) : Handle(handle), Block(kBlockSize) {}

bool LineReader::Fill()
{
    if (Done)
        return false;
    const int n = dos::Read(Handle, Block.data(), static_cast<unsigned>(Block.size()));
    if (n <= 0) {
        Done = true;
        Error = n < 0;
        return false;
    }
    At = 0;
    End = static_cast<std::size_t>(n);
    return true;
}

bool LineReader::Next(string& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (At >= End && !Fill())
            break;
        any = true;
        const char* begin = Block.data() + At;
        const void* lf = std::memchr(begin, '\n', End - At);
        if (!lf) {
            line.append(begin, End - At);
            At = End;
            continue;
        }
        const auto n = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
        line.append(begin, n);
        At += n + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++Lines;
        return true;
    }
    if (!any || Error)
        return false;
    // The last line, without a line end.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    ++Lines;
    return true;
}

TextFileWriter::TextFileWriter(int handle, string fileName) : Handle(handle), FileName(std::move(fileName))
{
    Pending.reserve(kBlockSize * 2);
}

TextFileWriter::~TextFileWriter()
{
    Flush();
}

void TextFileWriter::Line(const string& text)
{
    if (Error)
        return;
    Pending.insert(Pending.end(), text.begin(), text.end());
    Pending.push_back('\r');
    Pending.push_back('\n');
    if (Pending.size() >= kBlockSize)
        Flush();
}

void TextFileWriter::Emit(const char* data, std::size_t size)
{
    while (size > 0 && !Error) {
        const auto piece = static_cast<uint16_t>(std::min<std::size_t>(size, 0x8000));
        if (!WriteChecked(Handle, FileName, data, piece)) {
            Error = true;
            return;
        }
        data += piece;
        size -= piece;
    }
}

bool TextFileWriter::Flush()
{
    if (!Error && !Pending.empty())
        Emit(Pending.data(), Pending.size());
    Pending.clear();
    return !Error;
}

} // namespace searchfile
