// DiskSearch: one pass of find first / find next over a directory.
#include "engine/disk_search.h"

#include <cstring>

// Walks one directory and makes its files current one at a time. Each constructor goes through
// Init, which builds the search text and the path prefix; FindFirst then starts the search and
// FindNext continues it in the same FindBlock, so FindFirst has to succeed first. Both pass the
// raw entry to TakeEntry, which skips directories and sets CurrentName and CurrentPath.
DiskSearch::DiskSearch(const string& directory, const char* pattern, int16_t collect)
{
    Init(directory.c_str(), pattern, collect);
}

DiskSearch::DiskSearch(const string& directory, const string& pattern, int16_t collect)
{
    Init(directory.c_str(), pattern.c_str(), collect);
}

DiskSearch::DiskSearch(const char* directory, const string& pattern, int16_t collect)
{
    Init(directory, pattern.c_str(), collect);
}

DiskSearch::DiskSearch(const char* directory, const char* pattern, int16_t collect)
{
    Init(directory, pattern, collect);
}

DiskSearch::~DiskSearch()
{
    dos::FindClose(FindBlock);
    delete SubDirectories;
}

void DiskSearch::Init(const char* directory, const char* pattern, int16_t collect)
{
    Directory = directory ? directory : "";
    Pattern = pattern ? pattern : "";
    CollectSubdirectories = collect;
    // Lets Init run again on the same object; on the first run the pointer is still null.
    delete SubDirectories;
    SubDirectories = new TStringArray(5, 0, 1);
    // The backslash is added to Work, not to Directory, so FindFirst can still tell an empty
    // directory text. "C:\DOS" gives the prefix "c:\dos\".
    Work = Directory;
    if (Work.empty() || Work.back() != '\\')
        Work += '\\';
    text::ToLowerInPlace(Work);
    DirectoryPrefix = Work;
    SearchSpec = Work + Pattern;
}

int16_t DiskSearch::FindFirst()
{
    // "\" alone would search the current drive's root: an empty directory
    // text names nothing.
    if (Directory.empty())
        return dos::ErrPathNotFound;
    const int result = dos::FindFirst(SearchSpec, kAttributes, FindBlock);
    return result != 0 ? static_cast<int16_t>(result) : TakeEntry();
}

int16_t DiskSearch::FindNext()
{
    const int result = dos::FindNext(FindBlock);
    return result != 0 ? static_cast<int16_t>(result) : TakeEntry();
}

int16_t DiskSearch::TakeEntry()
{
    while (FindBlock.Attrib & dos::AttrDirectory) {
        // The dot test keeps "." and ".." out, which would send a walk round in circles.
        if (CollectSubdirectories && FindBlock.Name[0] != '.') {
            Work = DirectoryPrefix + text::FieldText(FindBlock.Name, sizeof FindBlock.Name);
            text::ToLowerInPlace(Work);
            SubDirectories->Add(Work);
        }
        const int result = dos::FindNext(FindBlock);
        // When the entries end on a directory, the previous file's name and path stay in place.
        if (result != 0)
            return static_cast<int16_t>(result);
    }
    CurrentName = text::ToLower(text::FieldText(FindBlock.Name, sizeof FindBlock.Name));
    CurrentPath = DirectoryPrefix + CurrentName;
    return 0;
}

string& DiskSearch::Extension()
{
    return Extension(CurrentName.c_str());
}

string& DiskSearch::Extension(const char* name)
{
    const char* dot = name ? std::strchr(name, '.') : nullptr;
    if (!dot || dot == name)
        CurrentExtension.clear();
    else
        CurrentExtension = text::ToLower(dot + 1);
    return CurrentExtension;
}
