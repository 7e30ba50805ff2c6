// Reading a file's version resource into FileRCInformation.
#include "engine/file_rc_information.h"

#include "platform/text/text.h"
#include "platform/ver/version_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Gathers a file's fixed version numbers and five version texts at construction. Each constructor
// settles FilePath and then runs ReadVersionInfo, which fetches the block by name or through an
// open source and looks everything up in it. The texts are not copied: they point into the block
// the object owns or at this constant, so they must not be used once the object is gone. No
// failure is reported; without a usable block the numbers stay zero and the texts stay at the
// placeholder.
const char kNotAvailable[] = "n/a";

// The translation used when the block names none.
constexpr uint32_t kDefaultTranslation = 0x040904E4;

} // namespace

FileRCInformation::FileRCInformation(const char* path)
    : FixedInfo(nullptr), VersionBlock(nullptr), FilePath(path ? path : "")
{
    ReadVersionInfo();
}

FileRCInformation::FileRCInformation(const char* directory, const char* name)
    : FixedInfo(nullptr), VersionBlock(nullptr), FilePath(directory ? directory : "")
{
    // A directory already ending in a backslash gets no second one: "C:\A" and "C:\A\" with
    // "b.exe" both give "C:\A\b.exe".
    if (!FilePath.empty() && FilePath.back() != '\\')
        FilePath += '\\';
    FilePath += name ? name : "";
    ReadVersionInfo();
}

FileRCInformation::FileRCInformation(const char* path, image::ByteSource& openFile)
    : FixedInfo(nullptr), VersionBlock(nullptr), FilePath(path ? path : "")
{
    ReadVersionInfo(&openFile);
}

FileRCInformation::~FileRCInformation()
{
    delete[] VersionBlock;
    delete FixedInfo;
}

// False when there is no block, or none to look into.
bool FileRCInformation::ReadBlockByName()
{
    uint32_t handle = 0;
    const uint32_t size = GetFileVersionInfoSize(FilePath.c_str(), &handle);
    if (size == 0)
        return false;
    // If the next call fails, the zeroed block stays in VersionBlock and the destructor frees it.
    VersionBlock = new char[size]();
    return GetFileVersionInfo(FilePath.c_str(), handle, size, VersionBlock) != 0;
}

// As ReadBlockByName, the block read once through the open file.
bool FileRCInformation::ReadBlockFrom(image::ByteSource& openFile)
{
    std::vector<uint8_t> block;
    if (!ver::ExtractVersionBlock(openFile, block) || block.empty())
        return false;
    VersionBlock = new char[block.size()]();
    if (block.size() < 4)
        return false;  // as GetFileVersionInfo refuses a shorter one
    std::memcpy(VersionBlock, block.data(), block.size());
    return true;
}

void FileRCInformation::ReadVersionInfo(image::ByteSource* openFile)
{
    VersionBlock = nullptr;
    CompanyName = FileDescription = ProductName = LegalCopyright = Comments = kNotAvailable;
    FixedInfo = new VS_FIXEDFILEINFO{};

    if (!(openFile ? ReadBlockFrom(*openFile) : ReadBlockByName()))
        return;

    void* value = nullptr;
    unsigned length = 0;
    // A shorter value is copied as far as it goes; the rest stays zero.
    if (VerQueryValue(VersionBlock, "\\", &value, &length) && value)
        std::memcpy(FixedInfo, value, std::min<std::size_t>(length, sizeof(VS_FIXEDFILEINFO)));

    uint32_t translation = kDefaultTranslation;
    if (VerQueryValue(VersionBlock, "\\VarFileInfo\\Translation", &value, &length) && value && length >= 4) {
        uint16_t words[2];
        std::memcpy(words, value, sizeof words);
        translation = (static_cast<uint32_t>(words[0]) << 16) | words[1];
    }

    std::string table = text::Format("\\StringFileInfo\\%08lx", static_cast<unsigned long>(translation));
    if (!VerQueryValue(VersionBlock, table.c_str(), &value, &length))
        return;
    table += '\\';

    struct Field {
        const char* key;
        const char** text;
    };
    const Field fields[] = {
        {"CompanyName", &CompanyName},
        {"FileDescription", &FileDescription},
        {"ProductName", &ProductName},
        {"LegalCopyright", &LegalCopyright},
        {"Comments", &Comments},
    };
    for (const Field& f : fields) {
        const std::string path = text::Format("%s%s", table.c_str(), f.key);
        if (VerQueryValue(VersionBlock, path.c_str(), &value, &length) && value)
            *f.text = static_cast<const char*>(value);
    }
}
