// Reading a file's version resource into FileRCInformation.
#include "engine/file_rc_information.h"

#include "platform/text/text.h"

#include <cstring>

namespace {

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
    if (!FilePath.empty() && FilePath.back() != '\\')
        FilePath += '\\';
    FilePath += name ? name : "";
    ReadVersionInfo();
}

FileRCInformation::~FileRCInformation()
{
    delete[] VersionBlock;
    delete FixedInfo;
}

void FileRCInformation::ReadVersionInfo()
{
    VersionBlock = nullptr;
    CompanyName = FileDescription = ProductName = LegalCopyright = Comments = kNotAvailable;
    FixedInfo = new VS_FIXEDFILEINFO{};

    uint32_t handle = 0;
    const uint32_t size = GetFileVersionInfoSize(FilePath.c_str(), &handle);
    if (size == 0)
        return;
    VersionBlock = new char[size]();
    if (!GetFileVersionInfo(FilePath.c_str(), handle, size, VersionBlock))
        return;

    void* value = nullptr;
    unsigned length = 0;
    if (VerQueryValue(VersionBlock, "\\", &value, &length) && value && length >= sizeof(VS_FIXEDFILEINFO))
        std::memcpy(FixedInfo, value, sizeof(VS_FIXEDFILEINFO));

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
