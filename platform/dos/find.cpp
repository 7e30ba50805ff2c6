// Find first / find next: the entries of one directory that match a name
// pattern and the attributes asked for, in host name order.
#include "platform/dos/internal.h"

#include "platform/text/text.h"

#include <fcntl.h>
#include <unistd.h>

namespace dos {

// The entries a find gives: the listing's names that match, "." and ".."
// first where asked for, looked up in the directory opened once.
struct FindState {
    std::shared_ptr<const detail::Listing> listing;
    std::vector<const detail::Name*> names;  // null for "." and ".."
    std::vector<const char*> specials;       // "." or "..", where names holds null
    std::string directory;  // host path
    int dirFd = -1;
    std::unique_ptr<detail::WriteAccess> access;

    FindState() = default;
    FindState(const FindState&) = delete;
    FindState& operator=(const FindState&) = delete;
    ~FindState()
    {
        if (dirFd >= 0)
            close(dirFd);
    }
};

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

// Gives the next pending entry that exists and has the attributes asked for.
int Advance(FindData& data, int endError)
{
    const FindState* state = data.State.get();
    while (state && data.Next < state->names.size()) {
        const size_t at = data.Next++;
        const detail::Name* name = state->names[at];
        detail::Entry entry;
        bool isLink = false;
        std::string longName;
        const char* shortName = nullptr;
        if (!name) {
            // "." and ".." stand for the directory and its parent.
            const char* special = state->specials[at];
            entry.isDirectory = true;
            if (fstatat(state->dirFd, special, &entry.st, 0) != 0)
                continue;
            longName = shortName = special;
        } else {
            if (!detail::ClassifyEntryAt(state->dirFd, name->host.c_str(), name->type, entry, isLink))
                continue;  // gone since the search began
            longName = name->ansi;
            shortName = name->shortName.c_str();
            if (!entry.isDirectory)
                detail::NoteFoundOwner(state->directory, name->host, entry.st.st_uid);
        }
        const uint8_t attrib = detail::AttributesOf(state->dirFd, name ? name->host.c_str() : shortName, isLink,
                                                    longName, entry, *state->access);
        if (attrib & (AttrHidden | AttrSystem | AttrDirectory) & ~data.Wanted)
            continue;
        Fill(data, attrib, entry.st, shortName, longName);
        return 0;
    }
    // Done: the directory is let go.
    data.State.reset();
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
    auto state = std::make_shared<FindState>();
    state->dirFd = open(dir.host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (state->dirFd < 0)
        return detail::FailErrno(errno);
    state->access = std::make_unique<detail::WriteAccess>(state->dirFd);
    state->listing = listing;
    state->directory = dir.host;
    if ((attrib & AttrDirectory) && dir.dosPath != "\\") {
        for (const char* special : {".", ".."}) {
            if (match(special, special)) {
                state->names.push_back(nullptr);
                state->specials.push_back(special);
            }
        }
    }
    for (const detail::Name& n : listing->names) {
        if (match(n.shortName, n.ansi)) {
            state->names.push_back(&n);
            state->specials.push_back(nullptr);
        }
    }
    data.State = std::move(state);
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
    data.State.reset();
    data.Pattern.clear();
    data.Wanted = 0;
    data.Next = 0;
}

} // namespace dos
