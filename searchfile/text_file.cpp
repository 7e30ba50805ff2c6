// The text search file's body: an "E" line per found file with its module
// references, then an "I" line per configuration entry. Numbers are 32-bit
// in the file whatever the host's long.
#include "searchfile/search_file.h"

#include "engine/helpers.h"
#include "ids/string_ids.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"
#include "searchfile/text_lines.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace searchfile {

namespace {

// The fixed fields of an E line and the first reference field.
constexpr unsigned kFileFields = 10;
constexpr unsigned kConfigurationFields = 5;

string FileLine(const VexFileInformation& file, const SearchResult& result)
{
    const uint32_t stamp = uint32_t(file.FileTime) + 65536u * file.FileDate;
    string line = text::Format("%s,%s,%s,%x,%x,%u,%x,%x,%x,%x", "E", file.FileName(),
                               string(file.DirectoryView()).c_str(), unsigned(file.Flags), unsigned(stamp),
                               unsigned(static_cast<uint32_t>(file.FileLength)), unsigned(file.FileVersionMS),
                               unsigned(file.FileVersionLS), unsigned(file.ProductVersionMS),
                               unsigned(file.ProductVersionLS));
    const auto* references = result.DLLInformation();
    const uint32_t end = std::min<uint32_t>(uint32_t(file.FirstReference) + file.ReferenceCount,
                                            references ? references->Count() : 0);
    for (uint32_t k = file.FirstReference; k < end; ++k) {
        line += ',';
        line += result.DLLName((*references)[static_cast<int32_t>(k)], 0);
    }
    return line;
}

string ConfigurationLine(const VexINIInformation& entry)
{
    return text::Format("%s,\"%s\",%s,\"%s\",\"%s\"", "I", string(entry.KeyView()).c_str(),
                        string(entry.DLLFileView()).c_str(), string(entry.ConfigFileView()).c_str(),
                        string(entry.SectionView()).c_str());
}

// A hexadecimal or decimal field as the C library reads "%x" and "%u" into
// its exact width; a field that does not read leaves the value as it was.
template <class Number>
void ParseNumber(const string& field, int base, Number& value)
{
    const char* begin = field.c_str();
    const char* end = begin + field.size();
    if (base == 16 && end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X'))
        begin += 2;
    Number parsed = 0;
    const auto [at, error] = std::from_chars(begin, end, parsed, base);
    if (error == std::errc() && at != begin)
        value = parsed;
}

// The fields of one E line into a file record and its references; false
// when its path does not fit the record.
bool ReadFileLine(const TStringArray& fields, VexFileInformation& file, std::vector<VexDLLsInFile>& references,
                  SearchResult& result)
{
    const string path = fields[2] + "\\" + fields[1];
    if (path.size() >= sizeof file.Path)
        return false;
    std::memcpy(file.Path, path.c_str(), path.size() + 1);
    file.SplitPath();

    uint32_t stamp = 0, length = 0;
    ParseNumber(fields[3], 16, file.Flags);
    ParseNumber(fields[4], 16, stamp);
    ParseNumber(fields[5], 10, length);
    ParseNumber(fields[6], 16, file.FileVersionMS);
    ParseNumber(fields[7], 16, file.FileVersionLS);
    ParseNumber(fields[8], 16, file.ProductVersionMS);
    ParseNumber(fields[9], 16, file.ProductVersionLS);
    file.FileTime = static_cast<uint16_t>(stamp & 0xFFFF);
    file.FileDate = static_cast<uint16_t>(stamp >> 16);
    file.FileLength = static_cast<int32_t>(length);

    for (unsigned i = kFileFields; i < fields.GetItemsInContainer(); ++i) {
        const string& name = fields[static_cast<int>(i)];
        VexDLLsInFile reference;
        result.SetDLLName(reference, name.c_str(), static_cast<int>(name.size()));
        references.push_back(reference);
    }
    return true;
}

VexINIInformation ConfigurationOf(const TStringArray& fields)
{
    VexINIInformation entry;
    text::CopyToField(entry.Key, sizeof entry.Key, fields[1]);
    text::CopyToField(entry.DLLFile, sizeof entry.DLLFile, fields[2]);
    text::CopyToField(entry.ConfigFile, sizeof entry.ConfigFile, fields[3]);
    text::CopyToField(entry.Section, sizeof entry.Section, fields[4]);
    return entry;
}

} // namespace

bool SaveTextRecords(TextFileWriter& out, const SearchResult& result, SearchProgress& progress)
{
    progress.ShowStatus("Saving File Information");
    progress.PumpWaitingMessages();
    if (const auto* files = result.FileInformation()) {
        const uint16_t count = static_cast<uint16_t>(std::min<uint32_t>(files->Count(), SearchResult::MaxEntries));
        for (uint16_t i = 0; i < count && !progress.CancelRequested() && out.Good(); ++i) {
            out.Line(FileLine((*files)[i], result));
            if (i % 10 == 0)
                progress.PumpWaitingMessages();
        }
    }
    progress.ShowStatus("Saving Configuration Information");
    progress.PumpWaitingMessages();
    if (const auto* entries = result.INIConfigurationInformation())
        for (uint32_t k = 0; k < entries->Count() && !progress.CancelRequested() && out.Good(); ++k) {
            out.Line(ConfigurationLine((*entries)[static_cast<int32_t>(k)]));
            if (k % 10 == 0)
                progress.PumpWaitingMessages();
        }
    return out.Flush();
}

bool LoadTextRecords(LineReader& lines, SearchResult& result, SearchProgress& progress)
{
    TStringArray fields(kFileFields + 10, 0, 10);
    std::vector<VexDLLsInFile> references;
    string line;
    while (!progress.CancelRequested() && lines.Next(line)) {
        // A NUL ends the line's text, as it ends any text of the program.
        line.resize(std::strlen(line.c_str()));
        const int count = SplitCommaList(line.c_str(), fields, 0);
        if (count == 0)
            continue;
        const string& kind = fields[0];
        bool good = false;
        if (text::EqualNoCase(kind, "E") && count >= int(kFileFields)) {
            VexFileInformation file;
            references.clear();
            good = ReadFileLine(fields, file, references, result);
            if (good) {
                progress.ShowStatus(file.FileName());
                progress.PumpWaitingMessages();
                // A result that holds all its indexes can name takes no more.
                if (!result.AddFile(file, references))
                    break;
            }
        } else if (text::EqualNoCase(kind, "I") && count == int(kConfigurationFields)) {
            good = true;
            progress.ShowStatus(text::Format("Configuration \"%s\" in %s", fields[1].c_str(), fields[2].c_str()));
            progress.PumpWaitingMessages();
            if (!result.AddConfiguration(ConfigurationOf(fields)))
                break;
        }
        if (!good) {
            const string message = text::Format(win::LoadStringText(ids::kInvalidLine).c_str(), lines.LineNumber());
            ShowMessage(message.c_str(), "", MB_OK, 0);
            return false;
        }
    }
    return true;
}

} // namespace searchfile
