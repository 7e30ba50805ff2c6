// DiskInformation: the drive table a..z — each drive's kind and volume
// text, and the root texts, lists and descriptions built from them.
#pragma once

#include "platform/dos/dos.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

class DiskInformation {
public:
    // Drive kinds as DriveType gives them.
    enum : int16_t {
        NoDrive = 0,       // absent, or its kind not determined
        Removable = 2,
        Fixed = 3,
        Network = 4,
        CdRom = 5,
        RamDisk = 6,
        BadDrive = -1,     // a drive number outside 0..25
    };
    static constexpr int kDrives = 26;

    DiskInformation();
    ~DiskInformation();
    DiskInformation(const DiskInformation&) = delete;
    DiskInformation& operator=(const DiskInformation&) = delete;

    // Found anew on every call; drive 0 is a:.
    int16_t DriveType(int drive);
    // These three build their result in Text and return it.
    string& VolumeName(int drive);
    string& DriveText(int drive, int withBackslash);
    string& DriveLetters();

    // Each fills the list given, else the object's own, and returns it.
    TStringArray* Refresh(TStringArray* list = nullptr);
    TStringArray* FixedDrives(TStringArray* list = nullptr);
    TStringArray* DriveDescriptions(TStringArray* list = nullptr, int tab = 0);
    int16_t DriveCount();

    string Text;
    int16_t DriveTypes[kDrives];
    string VolumeNames[kDrives];
    TStringArray* SpareList;
    TStringArray* RootList;
    TStringArray* DescriptionList;
    dos::FindData LabelFind;

private:
    bool IsCdRomDrive(int drive);
    bool IsRamDisk(int drive);
};
