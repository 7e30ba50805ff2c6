// DOS services the program calls directly: the long-name find, the
// last-access date of an open file and DOS date/time to 64-bit file time.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// The long-name find's record.
struct LfnFindData {
    uint32_t Attributes;
    uint64_t CreationTime;     // 100-ns units since 1 January 1601
    uint64_t LastAccessTime;
    uint64_t LastWriteTime;
    uint32_t SizeHigh;
    uint32_t SizeLow;
    uint32_t Reserved0;
    uint32_t Reserved1;
    char LongName[260];
    char ShortName[14];        // empty when the long name is an 8.3 name
};
#pragma pack(pop)

static_assert(sizeof(LfnFindData) == 318);
static_assert(offsetof(LfnFindData, CreationTime) == 4);
static_assert(offsetof(LfnFindData, LastAccessTime) == 12);
static_assert(offsetof(LfnFindData, LastWriteTime) == 20);
static_assert(offsetof(LfnFindData, SizeHigh) == 28);
static_assert(offsetof(LfnFindData, SizeLow) == 32);
static_assert(offsetof(LfnFindData, LongName) == 44);
static_assert(offsetof(LfnFindData, ShortName) == 304);

// Set to 0 on entry by the find services, to the DOS error when one fails.
extern uint16_t LastDosError;

// Search handle, 0 on failure.
uint16_t LfnFindFirst(const char* pattern, LfnFindData* data);
int LfnFindNext(uint16_t handle, LfnFindData* data);
int LfnFindClose(uint16_t handle);
uint16_t DosLastError();

// 0, or the DOS error code (the outputs are then untouched).
uint16_t GetLastAccessDate(int handle, uint16_t* date, uint16_t* time);
uint16_t SetLastAccessDate(int handle, uint16_t date, uint16_t time);

// Always 1. A month outside 1 to 12 is taken as the nearest valid month.
int DosTimeToFileTime(uint16_t date, uint16_t time, uint64_t* fileTime);

struct FileTimeParts {
    uint16_t Year, Month, DayOfWeek, Day, Hour, Minute, Second, Milliseconds;
};
// Back from a 64-bit file time; day of week 0 = Sunday.
void FileTimeToParts(uint64_t fileTime, FileTimeParts* parts);

// Upper-case drive letter, ":\" and the current directory of that drive.
int LfnGetCurrentDirectory(char* buffer, int size);

// Root text such as "c:\" or null for the current drive.
int LfnGetVolumeInformation(const char* root, char* label, int labelSize, uint32_t* serial,
                            uint32_t* maxNameLength, uint32_t* maxPathLength, uint32_t* flags,
                            char* fileSystem, int fileSystemSize);
// Does nothing.
int LfnSetFileTime(int handle, const uint64_t* creation, const uint64_t* access, const uint64_t* write);

// Whether the long-name service answers; without it the finds fall back
// to the classic find (tests switch it off).
void SetLongNameServicePresent(bool present);
