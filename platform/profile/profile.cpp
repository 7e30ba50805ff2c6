// INI files read and written as the Windows profile functions do.
#include "platform/profile/profile.h"

#include "platform/dos/dos.h"
#include "platform/text/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The Windows directory, where a bare profile name lives.
constexpr const char* kWindowsDirectory = "c:\\windows";

// The text and its ending are kept apart so that StoreLines, which joins them again, gives every
// untouched line back byte for byte, even in a file that mixes both endings.
struct Line {
    std::string raw;      // the line as stored, without its ending
    std::string ending;   // "\r\n", "\n" or "" for a last line without one
};

// Only spaces and tabs count as blanks; a stray carriage return inside the text stays.
std::string TrimBlanks(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// A null name is taken as an empty one. "win.ini" becomes "c:\windows\win.ini", while ".\app.ini"
// holds a separator and is returned unchanged.
std::string ProfilePath(const char* fileName)
{
    std::string name = fileName ? fileName : "";
    if (name.find_first_of("\\/:") == std::string::npos)
        name = std::string(kWindowsDirectory) + "\\" + name;
    return name;
}

// An empty file gives an empty text, which differs from the null result for a file that can't be
// opened or isn't a regular one.
std::optional<std::string> ReadWholeFile(const std::string& host)
{
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    // Keeps a directory or a device from being read as a profile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal may interrupt the read before any byte arrives; that is neither an error nor
        // the end, so the read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

// "a\r\nb" gives {"a", CR LF} and {"b", no ending}. An ending at the very end of the data adds no
// empty line after it, and empty data gives no lines.
std::vector<Line> SplitLines(const std::string& data)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const std::size_t nl = data.find('\n', pos);
        if (nl == std::string::npos) {
            lines.push_back({data.substr(pos), ""});
            break;
        }
        // The test nl > pos keeps the look back within the current line, and so within the data
        // when the first byte is a line feed. A carriage return elsewhere stays part of the text.
        const bool crlf = nl > pos && data[nl - 1] == '\r';
        const std::size_t end = crlf ? nl - 1 : nl;
        lines.push_back({data.substr(pos, end - pos), crlf ? "\r\n" : "\n"});
        pos = nl + 1;
    }
    return lines;
}

// "[name]" gives name; anything else no section.
std::optional<std::string> SectionName(const std::string& raw)
{
    const std::string t = TrimBlanks(raw);
    if (t.empty() || t[0] != '[')
        return std::nullopt;
    const std::size_t close = t.find(']');
    // The count is close - 1 because the text starts at 1: in "[ Fonts ]" the bracket is at 8, so
    // 7 characters are taken and trimmed to "Fonts". Text after the bracket is ignored, and
    // "[Fonts" without one still names the section Fonts.
    return TrimBlanks(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// The value still has its quotes here; LookUp takes them off.
struct KeyLine {
    std::string key;
    std::string value;
};

// "key = value" gives both trimmed; comments and lines without "=" none.
std::optional<KeyLine> KeyOf(const std::string& raw)
{
    const std::string t = TrimBlanks(raw);
    // The text is already trimmed, so an indented ";" is a comment too. The "[" test keeps a
    // header that contains "=" from passing as a key.
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return std::nullopt;
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    // Only the first "=" divides: "path=a=b" gives the key "path" and the value "a=b".
    return KeyLine{TrimBlanks(std::string_view(t).substr(0, eq)), TrimBlanks(std::string_view(t).substr(eq + 1))};
}

// Takes off one pair only, and the length test leaves a value that is a single quote character as
// it is.
std::string Unquote(const std::string& v)
{
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.substr(1, v.size() - 2);
    return v;
}

// Index range [first, last) of the lines of the first matching section.
struct SectionSpan {
    // Index of the "[name]" line itself. Erasing [header, last) removes the whole section, while a
    // search for keys starts at first.
    std::size_t header;
    std::size_t first;
    std::size_t last;
};

// Only the first section of that name is ever found; keys under a repeated header further down are
// not seen. The span ends at the next header of whatever name, or at the end of the file.
std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].raw);
        if (!name || !text::EqualNoCase(*name, section))
            continue;
        std::size_t j = i + 1;
        while (j < lines.size() && !SectionName(lines[j].raw))
            ++j;
        return SectionSpan{i, i + 1, j};
    }
    return std::nullopt;
}

// Null when the path has no host form or the file can't be read. An existing empty file gives an
// empty vector, in which the searches find nothing.
std::optional<std::vector<Line>> LoadLines(const char* fileName)
{
    std::string host;
    if (!dos::HostPath(ProfilePath(fileName), host))
        return std::nullopt;
    const auto data = ReadWholeFile(host);
    if (!data)
        return std::nullopt;
    return SplitLines(*data);
}

// The result leaves out the NUL: "hello" with size 4 stores "hel" and returns 3. Without a usable
// buffer nothing is written.
int CopyOut(const std::string& value, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const std::size_t n = value.size() < static_cast<std::size_t>(size - 1) ? value.size() : static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// A list of names, each ended by a NUL, the list by a second one; cut
// whole names off when the buffer is too small, as the platform does.
int CopyList(const std::vector<std::string>& names, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // One byte holds just the final NUL. It is handled apart because the cut below would return
    // size - 2, here -1.
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t used = 0;
    const std::size_t room = static_cast<std::size_t>(size) - 1;  // keep one for the final NUL
    for (const std::string& name : names) {
        // The name that doesn't fit is cut to the room left and the rest are dropped. With "ab",
        // "cde" and size 6, room is 5 and "ab" uses 3, so n is 2: "c" and its NUL are stored, then
        // the final NUL, and the result is 4.
        if (used + name.size() + 1 > room) {
            const std::size_t n = room - used;
            if (n > 0) {
                std::memcpy(buffer + used, name.data(), n - 1);
                buffer[used + n - 1] = '\0';
                used += n;
            }
            buffer[used] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += name.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    // Counts the NUL after each name but not the final one: "ab" and "c" give 5.
    return used == 0 ? 0 : static_cast<int>(used);
}

// A key present with an empty value gives an empty text, not null, so callers don't fall back to
// their default. Section and key must not be null, since both are compared as texts.
std::optional<std::string> LookUp(const std::vector<Line>& lines, const char* section, const char* key)
{
    const auto span = FindSection(lines, section);
    if (!span)
        return std::nullopt;
    for (std::size_t i = span->first; i < span->last; ++i) {
        const auto k = KeyOf(lines[i].raw);
        if (k && text::EqualNoCase(k->key, key))
            return Unquote(k->value);
    }
    return std::nullopt;
}

// Null counts as free of breaks, which lets the null key and null value of a removal through.
bool HoldsLineBreak(const char* s)
{
    return s && std::strpbrk(s, "\r\n") != nullptr;
}

// The run-time error number of the failure, and the new file gone.
bool Failed(int hostErrno, const char* temp)
{
    dos::SetLastErrorFromHost(hostErrno);
    if (temp)
        ::unlink(temp);
    return false;
}

bool StoreLines(const std::string& host, const std::vector<Line>& lines)
{
    std::string data;
    for (const Line& l : lines)
        data += l.raw + l.ending;
    const std::string temp = host + ".qlb-new";
    struct stat st {};
    const mode_t mode = ::stat(host.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return Failed(errno, nullptr);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return Failed(error, temp.c_str());
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), host.c_str()) != 0)
        return Failed(errno, temp.c_str());
    return true;
}

// The first ending found stands for the whole file, so added lines match the lines already there.
// A file with none gets CR LF.
std::string EndingOf(const std::vector<Line>& lines)
{
    for (const Line& l : lines)
        if (!l.ending.empty())
            return l.ending;
    return "\r\n";
}

} // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName)
{
    const auto lines = LoadLines(fileName);
    // Tested before the key, so two nulls list the sections. For both lists a missing file gives
    // an empty list, and the default plays no part.
    if (!section) {
        std::vector<std::string> names;
        if (lines)
            for (const Line& l : *lines)
                if (const auto n = SectionName(l.raw))
                    names.push_back(*n);
        return CopyList(names, buffer, size);
    }
    if (!key) {
        std::vector<std::string> names;
        if (lines)
            if (const auto span = FindSection(*lines, section))
                for (std::size_t i = span->first; i < span->last; ++i)
                    if (const auto k = KeyOf((*lines)[i].raw))
                        names.push_back(k->key);
        return CopyList(names, buffer, size);
    }
    std::optional<std::string> value;
    if (lines)
        value = LookUp(*lines, section, key);
    // The default loses its trailing spaces but keeps leading ones and quotes, unlike a value from
    // the file.
    if (!value)
        value = text::Strip(defaultValue ? defaultValue : "", text::StripMode::Trailing);
    return CopyOut(*value, buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName)
{
    if (!section || !key)
        return defaultValue;
    const auto lines = LoadLines(fileName);
    if (!lines)
        return defaultValue;
    const auto value = LookUp(*lines, section, key);
    if (!value)
        return defaultValue;
    std::size_t i = 0;
    bool negative = false;
    if (i < value->size() && ((*value)[i] == '-' || (*value)[i] == '+'))
        negative = (*value)[i++] == '-';
    long long n = 0;
    // Stops at the first other character, so "12abc" gives 12. Saturating at every step keeps n *
    // 10 well inside 64 bits however many digits follow.
    for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
        n = n * 10 + ((*value)[i] - '0');
        if (n > 0xFFFFFFFFLL)
            n = 0xFFFFFFFFLL;  // saturate; the result keeps 32 bits
    }
    // Going through unsigned keeps the low 32 bits: "-5" gives -5, and "4294967295" gives -1.
    const auto bits = static_cast<unsigned>(negative ? -n : n);
    return static_cast<int>(bits);
}

// Loads all lines, changes the vector and stores the whole file again. Each path ends in one
// StoreLines call or, where nothing would change, may return success without writing.
int WritePrivateProfileString(const char* section, const char* key, const char* value,
                              const char* fileName)
{
    // A reader ends a section name at the first "]" and a key at the first "=", so a name holding
    // one could not be found again.
    if (!section || HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value)
        || std::strchr(section, ']') || (key && std::strchr(key, '=')))
        return 0;
    std::string host;
    if (!dos::HostPath(ProfilePath(fileName), host, true))
        return 0;
    std::vector<Line> lines;
    if (const auto data = ReadWholeFile(host))
        lines = SplitLines(*data);
    const std::string nl = EndingOf(lines);
    // A last line without its ending gets one before anything follows it.
    if (!lines.empty() && lines.back().ending.empty())
        lines.back().ending = nl;

    const auto span = FindSection(lines, section);
    // Only the first section of that name goes, with its comments and blank lines up to the next
    // header.
    if (!key) {
        if (span)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                        lines.begin() + static_cast<std::ptrdiff_t>(span->last));
        return StoreLines(host, lines) ? 1 : 0;
    }
    const std::string newLine = std::string(key) + "=" + (value ? value : "");
    if (!span) {
        // Removing a key from a section that isn't there is already done, so the file is neither
        // created nor rewritten.
        if (!value)
            return 1;
        // Sets the new section off with one blank line, unless the file is empty or already ends
        // in a blank one.
        if (!lines.empty() && !TrimBlanks(lines.back().raw).empty())
            lines.push_back({"", nl});
        std::string header(1, '[');  // built by appends: GCC 12 warns wrongly on "[" + text
        header.append(section).append(1, ']');
        lines.push_back({header, nl});
        lines.push_back({newLine, nl});
        return StoreLines(host, lines) ? 1 : 0;
    }
    // The last line of the section that isn't blank, comments included. Starting at the header
    // puts the first key of an empty section right below it.
    std::size_t lastKey = span->header;
    for (std::size_t i = span->first; i < span->last; ++i) {
        const auto k = KeyOf(lines[i].raw);
        // The whole text of the line is replaced, so the key takes the caller's spelling, while
        // the line's ending stays. Later duplicates of the key are left alone.
        if (k && text::EqualNoCase(k->key, key)) {
            if (value)
                lines[i].raw = newLine;
            else
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            return StoreLines(host, lines) ? 1 : 0;
        }
        if (!TrimBlanks(lines[i].raw).empty())
            lastKey = i;
    }
    if (!value)
        return 1;
    // Inserts above the blank lines that part this section from the next: for "[a]", "x=1", "",
    // "[b]" lastKey is 1 and the new line lands at 2.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), Line{newLine, nl});
    return StoreLines(host, lines) ? 1 : 0;
}

// The bare name leads ProfilePath to the Windows directory; the two functions below rely on the
// same.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size)
{
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "win.ini");
}

int GetProfileInt(const char* section, const char* key, int defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, "win.ini");
}

int WriteProfileString(const char* section, const char* key, const char* value)
{
    return WritePrivateProfileString(section, key, value, "win.ini");
}

namespace profile {

// Empty names are looked up as texts here and never ask for a list, as nulls do above.
std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue,
                       const std::string& fileName)
{
    const auto lines = LoadLines(fileName.c_str());
    if (lines)
        if (auto v = LookUp(*lines, section.c_str(), key.c_str()))
            return *v;
    return text::Strip(defaultValue, text::StripMode::Trailing);
}

} // namespace profile
