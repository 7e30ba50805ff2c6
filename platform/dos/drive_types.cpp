// The drive services over the file-system probe: the drive-type query, the
// CD-ROM extension's two queries, the absolute disk read of a RAM disk's
// boot sector, the drive's label as DOS holds it, and the network
// connection of a drive.
#include "platform/dos/internal.h"

#include "platform/text/text.h"

#include <cstring>
#include <sys/statfs.h>

namespace dos {

namespace {

// Answers drive queries by finding a drive's host directory in the drive map and probing the file
// system it lies on. The kind of file system then decides the answer: CD and network file systems
// count as remote drives, and a RAM file system gets a boot sector made up from its size, serial
// number and label. Sector reads go to an installed reader if there is one and to this emulation
// otherwise. The CD-ROM queries also depend on a switch that can make the extension appear absent.
bool g_cdRomLoaded = true;

SectorReader& CurrentSectorReader()
{
    // An empty reader, the initial state, selects the emulated sector.
    static SectorReader reader;
    return reader;
}

bool ProbeDrive(int drive, FileSystemInfo& info)
{
    // DrivePresent comes first, so a drive number out of range or a missing directory ends here
    // without a probe.
    return DrivePresent(drive) && ProbeFileSystem(DriveHostDirectory(drive), info);
}

// The drive of the host's root holds the whole host, not a Windows drive:
// it counts as a network drive whose connection is "/", whatever the file
// system under it, so that the fixed drives are the Windows drives.
bool IsHostRootDrive(int drive)
{
    return DriveHostDirectory(drive) == "/";
}

bool IsCdDrive(int drive)
{
    FileSystemInfo info;
    return ProbeDrive(drive, info) && !IsHostRootDrive(drive) && detail::IsCdFileSystem(info);
}

// ---- the boot sector of a RAM disk ----------------------------------------
// Offsets of the FAT boot sector's fields.
enum BootField : size_t {
    kJump = 0x00,
    kOemName = 0x03,
    kBytesPerSector = 0x0B,
    kSectorsPerCluster = 0x0D,
    kReservedSectors = 0x0E,
    kFatCount = 0x10,
    kRootEntries = 0x11,
    kTotalSectors16 = 0x13,
    kMediaDescriptor = 0x15,
    kSectorsPerFat = 0x16,
    kSectorsPerTrack = 0x18,
    kHeads = 0x1A,
    kHiddenSectors = 0x1C,
    kTotalSectors32 = 0x20,
    kDriveNumber = 0x24,
    kExtendedSignature = 0x26,
    kSerialNumber = 0x27,
    kVolumeLabel = 0x2B,
    kFileSystemName = 0x36,
    kBootCode = 0x3E,
    kBootSignature = 0x1FE,
};
// Ties the offsets together: the eight-byte file system name ends where the boot code starts, and
// the signature fills the last two bytes of the sector.
static_assert(kBootCode == kFileSystemName + 8);
static_assert(kBootSignature + 2 == kSectorSize);

constexpr unsigned kRootEntryCount = 64;
constexpr uint32_t kNominalSectors = 16u * 1024 * 1024 / kSectorSize;  // a RAM disk without a size
constexpr uint32_t kMaxFat16Clusters = 65524;
constexpr uint32_t kMaxSectorsPerCluster = 64;  // 32 KB clusters, the DOS limit

void Put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value)
{
    Put16(at, static_cast<uint16_t>(value));
    Put16(at + 2, static_cast<uint16_t>(value >> 16));
}

// Fills a fixed-width field: short text is padded with spaces, long text is cut, and no terminator
// is written.
void PutText(uint8_t* at, size_t width, const std::string& s)
{
    memset(at, ' ', width);
    memcpy(at, s.data(), std::min(width, s.size()));
}

// The RAM disk's size in sectors, as large as FAT16 with 32 KB clusters
// can describe at most.
uint32_t RamDiskSectors(const std::string& hostDir)
{
    struct statfs fs {};
    uint64_t bytes = 0;
    if (statfs(hostDir.c_str(), &fs) == 0)
        bytes = static_cast<uint64_t>(fs.f_blocks) * static_cast<uint64_t>(fs.f_bsize);
    const uint64_t sectors = bytes / kSectorSize;
    // Reached when statfs fails and also when it reports no blocks, as a RAM file system without a
    // size limit does. The volume then counts as 16 MB, 32768 sectors.
    if (sectors == 0)
        return kNominalSectors;
    // The upper limit is 65524 * 64 = 4193536 sectors, just under 2 GB. It lets the cluster loop
    // in BuildBootSector end with a count that FAT16 can hold.
    return static_cast<uint32_t>(std::min<uint64_t>(sectors, uint64_t{kMaxFat16Clusters} * kMaxSectorsPerCluster));
}

// A one-FAT FAT12 or FAT16 boot sector for a volume of `total` sectors.
void BuildBootSector(uint32_t total, uint32_t serial, const std::string& label, uint8_t* s)
{
    uint32_t perCluster = 1;
    // Doubles the cluster until the count fits. 262144 sectors (128 MB) give 65536 clusters at 4
    // sectors each, still too many, so 8 are used and 32768 clusters remain.
    while (perCluster < kMaxSectorsPerCluster && total / perCluster > kMaxFat16Clusters)
        perCluster *= 2;
    const uint32_t clusters = total / perCluster;
    const bool fat12 = clusters < 4085;
    // The two extra entries are the reserved ones at the start of every FAT. A FAT12 entry takes
    // one and a half bytes, a FAT16 entry two: 32768 clusters need 65540 bytes, which round up to
    // 129 sectors.
    const uint32_t fatBytes = fat12 ? (clusters + 2) * 3 / 2 + 1 : (clusters + 2) * 2;
    const uint32_t fatSectors = (fatBytes + kSectorSize - 1) / kSectorSize;

    memset(s, 0, kSectorSize);
    s[kJump] = 0xEB;
    // A short jump counts from the end of its own two bytes, so 0x3C lands on the boot code at
    // 0x3E.
    s[kJump + 1] = static_cast<uint8_t>(kBootCode - 2);
    s[kJump + 2] = 0x90;
    PutText(s + kOemName, 8, "QUELBIN");
    Put16(s + kBytesPerSector, kSectorSize);
    s[kSectorsPerCluster] = static_cast<uint8_t>(perCluster);
    Put16(s + kReservedSectors, 1);
    s[kFatCount] = 1;
    Put16(s + kRootEntries, kRootEntryCount);
    // A total that fits 16 bits goes here and leaves the 32-bit field zero; a larger one does the
    // reverse.
    Put16(s + kTotalSectors16, total <= 0xFFFF ? static_cast<uint16_t>(total) : 0);
    s[kMediaDescriptor] = 0xF8;
    Put16(s + kSectorsPerFat, static_cast<uint16_t>(fatSectors));
    Put16(s + kSectorsPerTrack, 32);
    Put16(s + kHeads, 64);
    Put32(s + kHiddenSectors, 0);
    Put32(s + kTotalSectors32, total <= 0xFFFF ? 0 : total);
    s[kDriveNumber] = 0x80;
    s[kExtendedSignature] = 0x29;
    Put32(s + kSerialNumber, serial);
    PutText(s + kVolumeLabel, 11, label.empty() ? std::string("NO NAME") : label);
    PutText(s + kFileSystemName, 8, fat12 ? "FAT12" : "FAT16");
    s[kBootCode] = 0xCD;  // int 18h: not a disk to start from
    s[kBootCode + 1] = 0x18;
    s[kBootSignature] = 0x55;
    s[kBootSignature + 1] = 0xAA;
}

// The emulated read of one sector: a RAM disk's boot sector, nothing else.
int EmulatedSector(int drive, uint32_t sector, uint8_t (&out)[kSectorSize])
{
    FileSystemInfo info;
    if (!ProbeDrive(drive, info) || IsHostRootDrive(drive) || !detail::IsRamFileSystem(info))
        return DiskNotReady;
    if (sector != 0)
        return DiskSectorNotFound;
    const std::string hostDir = DriveHostDirectory(drive);
    uint32_t serial = 0;
    std::string fileSystem, label;
    const int saved = LastError();
    if (!GetVolumeInformation(drive, serial, fileSystem))
        serial = 0;
    SetLastError(saved);
    detail::DriveLabel(hostDir, label);
    BuildBootSector(RamDiskSectors(hostDir), serial, label, out);
    return 0;
}

// The characters a DOS volume label may not hold.
bool ForbiddenInLabel(unsigned char c)
{
    return c < 0x20 || c == 0x7F || strchr("*?./\\|,;:+=<>[]\"", c) != nullptr;
}

int DriveOfLocalName(const char* localName)
{
    // The checks run from left to right and stop at the terminator, so a shorter name is not read
    // past its end.
    if (!localName || localName[0] == '\0' || localName[1] != ':' || localName[2] != '\0')
        return -1;
    const char letter = text::AnsiLower(localName[0]);
    return letter >= 'a' && letter <= 'z' ? letter - 'a' : -1;
}

} // namespace

int GetDriveType(int drive)
{
    FileSystemInfo info;
    if (!ProbeDrive(drive, info))
        return DriveUnknown;
    if (IsHostRootDrive(drive))
        return DriveRemote;
    // A CD-ROM drive is reached through the CD-ROM extension, which shows
    // its drives as remote ones.
    if (detail::IsCdFileSystem(info) || detail::IsNetworkFileSystem(info))
        return DriveRemote;
    return info.Removable ? DriveRemovable : DriveFixed;
}

bool CdRomInstallationCheck(uint16_t& driveCount, uint16_t& firstDrive)
{
    if (!g_cdRomLoaded)
        return false;
    uint16_t count = 0, first = 0;
    // Walking down from the highest letter leaves the lowest CD drive in `first`: with CDs at D:
    // and F: the result is count 2, first drive 3. The caller's variables are written only on
    // success.
    for (int drive = detail::kDriveCount - 1; drive >= 0; --drive) {
        if (IsCdDrive(drive)) {
            ++count;
            first = static_cast<uint16_t>(drive);
        }
    }
    if (count == 0)
        return false;
    driveCount = count;
    firstDrive = first;
    return true;
}

uint16_t CdRomDriveCheck(int drive)
{
    return g_cdRomLoaded && IsCdDrive(drive) ? 0xFFFF : 0;
}

void SetCdRomExtensionLoaded(bool loaded)
{
    g_cdRomLoaded = loaded;
}

int AbsoluteDiskRead(int drive, unsigned count, uint32_t firstSector, void* buffer, size_t size)
{
    // Dividing the buffer size avoids the overflow that multiplying the count could cause. A count
    // of 0 succeeds even without a buffer.
    if (count > 0 && (!buffer || size / kSectorSize < count))
        return DiskBadRequest;
    auto* out = static_cast<uint8_t*>(buffer);
    // Works on a copy, so replacing the reader during the read does not affect this call.
    const SectorReader reader = CurrentSectorReader();
    for (unsigned i = 0; i < count; ++i) {
        // Added in 64 bits, so a range running past the last 32-bit sector number is noticed
        // instead of wrapping round to sector 0.
        const uint64_t sector = uint64_t{firstSector} + i;
        if (sector > UINT32_MAX)
            return DiskSectorNotFound;
        uint8_t one[kSectorSize];
        const int error = reader ? reader(drive, static_cast<uint32_t>(sector), one)
                                 : EmulatedSector(drive, static_cast<uint32_t>(sector), one);
        if (error)
            return error;
        // Only a sector read without error reaches the caller's buffer; those copied before a
        // later failure stay there.
        memcpy(out + size_t{i} * kSectorSize, one, kSectorSize);
    }
    return 0;
}

void SetSectorReader(SectorReader reader)
{
    CurrentSectorReader() = std::move(reader);
}

int WNetGetConnection(const char* localName, char* remoteName, unsigned* size)
{
    if (!localName || !size || (!remoteName && *size > 0))
        return NetBadPointer;
    const int drive = DriveOfLocalName(localName);
    if (drive < 0)
        return NetBadLocalName;
    FileSystemInfo info;
    if (!ProbeDrive(drive, info))
        return NetNotConnected;
    std::string name;
    if (IsHostRootDrive(drive))
        name = "/";
    else if (!detail::IsNetworkFileSystem(info))
        return NetNotConnected;
    else if (!text::AnsiFromUtf8(info.Source, name))
        return NetNetError;
    const size_t needed = name.size() + 1;
    if (*size < needed) {
        *size = static_cast<unsigned>(needed);
        return NetMoreData;
    }
    memcpy(remoteName, name.c_str(), needed);
    return NetSuccess;
}

namespace detail {

bool DriveLabel(const std::string& hostDir, std::string& label)
{
    label.clear();
    FileSystemInfo info;
    std::string ansi;
    if (!ProbeFileSystem(hostDir, info) || !text::AnsiFromUtf8(info.Label, ansi))
        return false;
    for (char& c : ansi) {
        c = ForbiddenInLabel(static_cast<unsigned char>(c)) ? '_' : text::AnsiUpper(c);
    }
    // The trailing strip comes after the cut because the cut can expose a space: "WORK FILES 2024"
    // is cut to "WORK FILES " and ends as "WORK FILES". Cutting after the conversion counts ANSI
    // characters, not UTF-8 bytes.
    label = text::Strip(text::Strip(ansi, text::StripMode::Leading).substr(0, 11), text::StripMode::Trailing);
    return !label.empty();
}

} // namespace detail
} // namespace dos
