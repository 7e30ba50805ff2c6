// DiskSearch: one directory's entries through the classic find. Files
// become current one at a time, lower-cased; the subdirectories met on the
// way are collected for the walk to enter afterwards.
#pragma once

#include "platform/dos/dos.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

class DiskSearch {
public:
    // Read-only, hidden, system, directory and archive; no volume labels.
    static constexpr unsigned kAttributes = 0x37;

    DiskSearch(const string& directory, const char* pattern, int16_t collect = 0);
    DiskSearch(const string& directory, const string& pattern, int16_t collect = 0);
    DiskSearch(const char* directory, const string& pattern, int16_t collect = 0);
    DiskSearch(const char* directory, const char* pattern, int16_t collect = 0);
    ~DiskSearch();
    DiskSearch(const DiskSearch&) = delete;
    DiskSearch& operator=(const DiskSearch&) = delete;

    void Init(const char* directory, const char* pattern, int16_t collect);

    // 0 when a file is current, else the find's error (an empty directory
    // text is a path that does not exist: 3).
    int16_t FindFirst();
    int16_t FindNext();
    // Passes over directories (collecting them) to the next file: 0 when one
    // is current, else the find's error at the end.
    int16_t TakeEntry();

    // The text after the first "." of the current name, or of name; empty
    // when there is no "." or the name begins with it. Sets CurrentExtension.
    string& Extension();
    string& Extension(const char* name);

    int16_t CollectSubdirectories = 0;
    string Work;
    string Directory;
    string Pattern;
    string SearchSpec;
    string DirectoryPrefix;
    string CurrentName;
    string CurrentExtension;
    string CurrentPath;
    TStringArray* SubDirectories = nullptr;
    dos::FindData FindBlock;
};
