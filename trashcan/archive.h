// Archiving: one found file moved into the trashcan directory under a name
// free there, with its line appended to the trashcan log and the file's
// record marked archived. The file stays in the result.
#pragma once

#include "engine/search_result.h"
#include "trashcan/trashcan_log.h"

#include <cstdint>

struct ArchiveSettings {
    TrashcanPlace Place;
    // Field 5 (the long name) is recorded.
    int16_t RecordLongNames = 0;
};

// The name the file takes in the trashcan directory: its own, else its
// extension (or, without one, an appended dot) followed by 001, 002, ...
// until the name is free.
string FreeTrashcanName(const string& trashcanDirectory, const string& fileName);

// Archives FileInformation[index] after asking; every failure has its box.
// True when the file was archived and its record marked.
bool ArchiveFile(SearchResult& result, uint16_t index, const ArchiveSettings& settings);
