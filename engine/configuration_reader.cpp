// The configuration-file reader: the DLLs and other executables that the key
// lines of INI-style files name, each recorded in both configuration arrays.
#include "engine/dos_services.h"
#include "engine/helpers.h"
#include "engine/search_engine.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_text_stream.h"
#include "platform/win/message_box.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

// 255 characters are taken per read; the rest of a line comes as the next.
constexpr int kLineSize = 256;

// The characters that may stand in a name before its extension. The line
// is lower-cased first, so no capitals; separators, blanks, "=" and "."
// end a name.
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789$%\x91\x96_@{}~`!#()";
static_assert(kNameCharacters.size() == 50);

constexpr std::array<bool, 256> MakeNameTable()
{
    std::array<bool, 256> table{};
    for (char c : kNameCharacters)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> kNameTable = MakeNameTable();

bool IsNameCharacter(char c)
{
    return kNameTable[static_cast<unsigned char>(c)];
}

// A text field filled with the text, cut to fit, and zeros after it.
void FillField(char* field, std::size_t size, std::string_view s)
{
    std::memset(field, 0, size);
    std::memcpy(field, s.data(), s.size() < size - 1 ? s.size() : size - 1);
}

class ConfigurationLines {
public:
    ConfigurationLines(SearchResult& result, const SearchSettings& settings, const string& path)
        : Result(result), Settings(settings)
    {
        const std::size_t slash = path.rfind('\\');
        const string directory = slash == string::npos ? string() : path.substr(0, slash);
        const string name = slash == string::npos ? path : path.substr(slash + 1);
        FillField(Entry.ConfigFile, sizeof Entry.ConfigFile, name);
        // The Windows directory's own two files stand apart by a blank.
        if (slash != string::npos && directory == settings.WindowsDirectory && (name == "win.ini" || name == "system.ini"))
            FillField(Entry.ConfigFile, sizeof Entry.ConfigFile, " " + name);
        // Any other win.ini only names what Windows never loads from it.
        SkipAll = std::string_view(Entry.ConfigFile) == "win.ini";
    }

    // False once the result can take no more entries.
    bool Take(char* line)
    {
        for (char* p = line; *p; ++p)
            *p = text::AnsiLower(*p);
        StripChar(line, '"');
        TrimBlanks(line);

        if (line[0] == '[') {
            if (char* close = std::strchr(line, ']'))
                *close = '\0';
            FillField(Entry.Section, sizeof Entry.Section, TrimBlanks(line + 1));
        }
        if (line[0] == ';' || line[0] == '\'' || line[0] == '[' || SkipAll)
            return true;
        const std::string_view section(Entry.Section);
        if (section == "embedding" || section == "extensions")
            return true;
        char* equals = std::strchr(line, '=');
        if (!equals)
            return true;
        *equals = '\0';
        char* value = equals + 1;
        const std::string_view key(TrimBlanks(line));
        FillField(Entry.Key, sizeof Entry.Key, key);
        if (IsInternalModule(key.substr(0, key.find('.'))))
            return true;
        return ScanValue(value);
    }

private:
    bool IsInternalModule(std::string_view base) const
    {
        if (Settings.InternalReference)
            for (const string& module : *Settings.InternalReference)
                if (text::EqualNoCase(base, module))
                    return true;
        return false;
    }

    // Every name in the value that ends in ".extension" of the list. Each
    // pass takes the first extension of the list that occurs at all, at its
    // first place, and goes on right after it.
    bool ScanValue(char* rest)
    {
        while (*rest != '\0') {
            char* match = nullptr;
            std::size_t patternLength = 0;
            for (const string& extension : Extensions()) {
                const string pattern = "." + extension;
                if (char* at = std::strstr(rest, pattern.c_str())) {
                    match = at;
                    patternLength = pattern.size();
                    break;
                }
            }
            if (!match)
                return true;
            const char* start = match;
            while (start > rest && IsNameCharacter(start[-1]))
                --start;
            if (start < match && !Record(std::string_view(start, static_cast<std::size_t>(match - start) + patternLength)))
                return false;
            rest = match + patternLength;
            rest[-1] = '\0';
        }
        return true;
    }

    bool Record(std::string_view file)
    {
        FillField(Entry.DLLFile, sizeof Entry.DLLFile, file);
        return Result.AddConfiguration(Entry);
    }

    const TStringArray& Extensions() const
    {
        static const TStringArray none;
        return Settings.ExtensionsInConfig ? *Settings.ExtensionsInConfig : none;
    }

    SearchResult& Result;
    const SearchSettings& Settings;
    VexINIInformation Entry;
    bool SkipAll = false;
};

} // namespace

ReadRefusal SearchEngine::ReadConfigurationFile(const string& path)
{
    if (!Result.Exists())
        return ReadRefusal::ResultFull;
    const int handle = dos::Open(path, dos::OpenRead);
    if (handle < 0) {
        ShowMessageId(ids::kOpenInputFile, path, MB_OK, 1);
        return ReadRefusal::CannotOpen;
    }
    ReadRefusal refusal = ReadRefusal::CannotRead;
    uint16_t accessDate = 0;
    uint16_t accessTime = 0;
    const bool dateTaken = Settings.OnWindows95 && GetLastAccessDate(handle, &accessDate, &accessTime) == 0;
    {
        DosTextInputStream stream(handle);
        if (stream) {
            refusal = ReadRefusal::None;
            ConfigurationLines lines(Result, Settings, path);
            char line[kLineSize];
            while (stream.getline(line, sizeof line))
                if (!lines.Take(line)) {
                    refusal = ReadRefusal::ResultFull;
                    break;
                }
        }
    }
    if (dateTaken)
        SetLastAccessDate(handle, accessDate, accessTime);
    dos::Close(handle);
    return refusal;
}
