// Find first / find next: the entries of one directory that match a name
// pattern and the attributes asked for, in host name order.
#include "platform/dos/internal.h"

#include "platform/text/text.h"

namespace dos {

namespace {

bool HasWildcards(const std::string& s)
{
    return s.find_first_of("*?") != std::string::npos;
}

// Copies a name part into its field of the 11-character form; "*" fills the
// rest of the field with "?".
void FillField(const std::string& part, std::string& form, size_t at, size_t width)
{
    for (size_t i = 0; i < part.size() && i < width; ++i) {
        if (part[i] == '*') {
            form.replace(at + i, width - i, width - i, '?');
            return;
        }
        form[at + i] = part[i];
    }
}

// "README  TXT": the blank-padded form in which the classic find compares
// names, "?" matching any character, a blank included.
std::string ElevenForm(const std::string& upperName)
{
    std::string form(11, ' ');
    if (upperName == "." || upperName == "..") {
        form.replace(0, upperName.size(), upperName);
        return form;
    }
    const size_t dot = upperName.find('.');
    FillField(upperName.substr(0, dot), form, 0, 8);
    if (dot != std::string::npos)
        FillField(upperName.substr(dot + 1, upperName.find('.', dot + 1) - dot - 1), form, 8, 3);
    return form;
}

bool ElevenMatch(const std::string& pattern, const std::string& name)
{
    for (size_t i = 0; i < 11; ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    }
    return true;
}

struct Matcher {
    std::string pattern;
    bool wild;
    std::string eleven;

    explicit Matcher(const std::string& p)
        : pattern(p), wild(HasWildcards(p)), eleven(ElevenForm(text::ToUpper(p))) {}

    bool operator()(const std::string& shortName, const std::string& longName) const
    {
        if (wild)
            return ElevenMatch(eleven, ElevenForm(shortName));
        return text::EqualNoCase(pattern, shortName) || text::EqualNoCase(pattern, longName);
    }
};

void Fill(FindData& data, uint8_t attrib, const struct stat& st, const std::string& shortName,
          const std::string& longName)
{
    data.Attrib = attrib;
    detail::DosDateTimeOf(st.st_mtime, data.Date, data.Time);
    data.Size = (attrib & (AttrDirectory | AttrVolume)) ? 0 : detail::DosSizeOf(st.st_size);
    text::CopyToField(data.Name, sizeof data.Name, shortName);
    data.LongName = longName;
}

// "." and ".." stand for the directory and its parent.
bool SpecialEntry(const std::string& dir, const std::string& name, detail::Entry& entry)
{
    entry.isDirectory = true;
    return stat(detail::JoinHost(dir, name).c_str(), &entry.st) == 0;
}

// Gives the next pending entry that exists and has the attributes asked for.
int Advance(FindData& data, int endError)
{
    while (data.Next < data.Pending.size()) {
        const std::string& host = data.Pending[data.Next];
        const std::string& shortName = data.PendingShort[data.Next];
        ++data.Next;
        detail::Entry entry;
        const bool special = host == "." || host == "..";
        if (!(special ? SpecialEntry(data.Directory, host, entry)
                      : detail::ClassifyEntry(data.Directory, host, entry)))
            continue;  // gone since the search began
        std::string longName = host;
        if (!special)
            detail::ShownLongName(host, longName);
        const uint8_t attrib = detail::AttributesOf(detail::JoinHost(data.Directory, host), longName, entry);
        if (attrib & (AttrHidden | AttrSystem | AttrDirectory) & ~data.Wanted)
            continue;
        Fill(data, attrib, entry.st, shortName, longName);
        return 0;
    }
    return detail::Fail(endError);
}

// The label, as the classic find shows it: its first eight characters, a
// dot and the rest ("DATADISK.01"); only in a drive's root.
int FindVolume(const detail::Resolved& dir, const Matcher& match, FindData& data)
{
    std::string label;
    if (dir.dosPath != "\\" || !detail::DriveLabel(dir.host, label))
        return detail::Fail(ErrFileNotFound);
    const std::string shown = label.size() > 8 ? label.substr(0, 8) + "." + label.substr(8) : label;
    if (match.wild ? !ElevenMatch(match.eleven, (label + std::string(11, ' ')).substr(0, 11))
                   : !match(shown, label))
        return detail::Fail(ErrFileNotFound);
    Fill(data, AttrVolume, dir.entry.st, shown, label);
    return 0;
}

// Splits a pattern into its directory ("c:\dir\", "c:", "") and its name.
void SplitPattern(const std::string& pattern, std::string& dir, std::string& name)
{
    const size_t slash = pattern.find_last_of("\\/");
    size_t cut = slash == std::string::npos ? 0 : slash + 1;
    if (cut == 0 && pattern.size() >= 2 && pattern[1] == ':')
        cut = 2;
    dir = pattern.substr(0, cut);
    name = pattern.substr(cut);
}

} // namespace

int FindFirst(const std::string& pattern, unsigned attrib, FindData& data)
{
    FindClose(data);
    std::string dirText, name;
    SplitPattern(pattern, dirText, name);
    detail::Resolved dir;
    if (const int error = detail::Resolve(dirText, false, dir))
        return detail::Fail(error == ErrFileNotFound ? ErrPathNotFound : error);
    if (!dir.entry.isDirectory)
        return detail::Fail(ErrPathNotFound);
    if (name.empty())
        return detail::Fail(ErrFileNotFound);
    const Matcher match(name);
    if (attrib == AttrVolume)
        return FindVolume(dir, match, data);

    int error = 0;
    const auto listing = detail::ListDirectory(dir.host, error);
    if (!listing)
        return detail::Fail(error);
    if ((attrib & AttrDirectory) && dir.dosPath != "\\") {
        for (const char* special : {".", ".."}) {
            if (match(special, special)) {
                data.Pending.push_back(special);
                data.PendingShort.push_back(special);
            }
        }
    }
    for (const detail::Name& n : listing->names) {
        if (match(n.shortName, n.ansi)) {
            data.Pending.push_back(n.host);
            data.PendingShort.push_back(n.shortName);
        }
    }
    data.Directory = dir.host;
    data.Pattern = name;
    data.Wanted = attrib & ~static_cast<unsigned>(AttrVolume);
    return Advance(data, ErrFileNotFound);
}

int FindNext(FindData& data)
{
    return Advance(data, ErrNoMoreFiles);
}

void FindClose(FindData& data)
{
    data.Pending.clear();
    data.PendingShort.clear();
    data.Directory.clear();
    data.Pattern.clear();
    data.Wanted = 0;
    data.Next = 0;
}

} // namespace dos
