// The drive table: kinds from the drive-type query, the CD-ROM extension
// and the boot sector; volume texts from the label find or the network
// connection.
#include "engine/disk_information.h"

#include <cstring>

namespace {

// Keeps what is known of the 26 drives in one table. Refresh queries each drive anew and stores
// its kind and volume text; the descriptions, the count and the letters are then built from that
// table alone. Refresh or FixedDrives must therefore run first, since the constructor zeroes the
// kinds and an unfilled table reads as no drives. The methods that return a string reference share
// Text, so a result lasts only until the next such call.
constexpr unsigned kConnectionSize = 80;

bool InRange(int drive)
{
    return drive >= 0 && drive < DiskInformation::kDrives;
}

char LowerLetter(int drive)
{
    return static_cast<char>('a' + drive);
}

} // namespace

DiskInformation::DiskInformation()
    : DriveTypes {}, SpareList(new TStringArray), RootList(new TStringArray),
      DescriptionList(new TStringArray)
{
}

// Only the object's own lists are freed; a list handed in by a caller stays the caller's.
DiskInformation::~DiskInformation()
{
    delete SpareList;
    delete RootList;
    delete DescriptionList;
}

// Both the extension's installation check (the count cleared beforehand)
// and its drive check must answer.
bool DiskInformation::IsCdRomDrive(int drive)
{
    uint16_t count = 0, first = 0;
    dos::CdRomInstallationCheck(count, first);
    return count > 0 && dos::CdRomDriveCheck(drive) != 0;
}

// A RAM disk's boot sector says one FAT and media descriptor 0xF8.
bool DiskInformation::IsRamDisk(int drive)
{
    uint8_t sector[dos::kSectorSize] = {};
    // Reads one sector from sector 0. A failed read means "not a RAM disk", so the drive stays
    // Fixed.
    if (dos::AbsoluteDiskRead(drive, 1, 0, sector, sizeof sector) != 0)
        return false;
    // A hard disk also carries 0xF8 but normally has two FATs, so the count at 0x10 is what tells
    // them apart.
    return sector[0x15] == 0xF8 && sector[0x10] == 1;
}

int16_t DiskInformation::DriveType(int drive)
{
    if (!InRange(drive))
        return BadDrive;
    const int16_t type = static_cast<int16_t>(dos::GetDriveType(drive));
    // A CD-ROM drive can be reported as fixed or network, so both are asked about. This comes
    // before the RAM disk test, which would otherwise read the drive's boot sector.
    if ((type == Fixed || type == Network) && IsCdRomDrive(drive))
        return CdRom;
    if (type == Fixed && IsRamDisk(drive))
        return RamDisk;
    return type;
}

string& DiskInformation::VolumeName(int drive)
{
    Text.clear();
    const int16_t type = DriveType(drive);
    // Removable and CD-ROM drives get no label search and leave Text empty.
    if (type == Fixed || type == RamDisk) {
        if (dos::FindFirst(text::Format("%c:\\*.*", LowerLetter(drive)), dos::AttrVolume, LabelFind) == 0) {
            string name = text::ToLower(text::FieldText(LabelFind.Name, sizeof LabelFind.Name));
            // "datadisk.01" holds the eleven characters "datadisk01".
            if (name.size() > 8 && name[8] == '.')
                name.erase(8, 1);
            Text = name;
        }
    } else if (type == Network) {
        char remote[kConnectionSize];
        memset(remote, 0, sizeof remote);
        unsigned size = sizeof remote;
        const string local = text::Format("%c:", static_cast<char>('A' + drive));
        if (dos::WNetGetConnection(local.c_str(), remote, &size) == dos::NetSuccess)
            Text = text::ToLower(text::FieldText(remote, sizeof remote));
    }
    return Text;
}

string& DiskInformation::DriveText(int drive, int withBackslash)
{
    Text.clear();
    if (!InRange(drive))
        return Text;
    Text = text::Format("%c:", LowerLetter(drive));
    if (withBackslash)
        Text += "\\";
    return Text;
}

TStringArray* DiskInformation::Refresh(TStringArray* list)
{
    TStringArray* roots = list ? list : RootList;
    roots->Flush();
    for (int drive = 0; drive < kDrives; ++drive) {
        // Cleared first so that a drive which has gone does not keep its old text.
        VolumeNames[drive].clear();
        DriveTypes[drive] = DriveType(drive);
        if (DriveTypes[drive] > 0) {
            // The volume text must be copied out before DriveText runs, because both build their
            // result in Text.
            VolumeNames[drive] = VolumeName(drive);
            roots->Add(DriveText(drive, 1));
        }
    }
    return roots;
}

TStringArray* DiskInformation::FixedDrives(TStringArray* list)
{
    Refresh(list);
    TStringArray* roots = list ? list : RootList;
    roots->Flush();
    // Other kinds become NoDrive, so later counts and descriptions cover fixed drives only, until
    // the next Refresh. With a: removable and c: fixed, the list holds "c:\" and DriveCount gives
    // 1.
    for (int drive = 0; drive < kDrives; ++drive) {
        if (DriveTypes[drive] == Fixed)
            roots->Add(DriveText(drive, 1));
        else
            DriveTypes[drive] = NoDrive;
    }
    return roots;
}

TStringArray* DiskInformation::DriveDescriptions(TStringArray* list, int tab)
{
    TStringArray* lines = list ? list : DescriptionList;
    lines->Flush();
    for (int drive = 0; drive < kDrives; ++drive) {
        if (DriveTypes[drive] <= 0)
            continue;
        string line = text::Format("%c:", LowerLetter(drive));
        if (!VolumeNames[drive].empty())
            line += (tab ? "\t" : "  ") + VolumeNames[drive];
        lines->Add(line);
    }
    return lines;
}

int16_t DiskInformation::DriveCount()
{
    int16_t count = 0;
    for (int16_t type : DriveTypes) {
        if (type > 0)
            ++count;
    }
    return count;
}

string& DiskInformation::DriveLetters()
{
    Text.clear();
    for (int drive = 0; drive < kDrives; ++drive) {
        if (DriveTypes[drive] <= 0)
            continue;
        if (!Text.empty())
            Text += "  ";
        Text += text::Format("%c:\\", LowerLetter(drive));
    }
    return Text;
}
