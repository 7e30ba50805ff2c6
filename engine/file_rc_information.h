// FileRCInformation: a file's version numbers and its five version texts,
// read once through the version library.
#pragma once

#include "platform/image/byte_source.h"
#include "platform/ver/ver.h"

#include <string>

class FileRCInformation {
public:
    explicit FileRCInformation(const char* path);
    // directory and name joined by one backslash; an empty directory gives
    // the name alone.
    FileRCInformation(const char* directory, const char* name);
    // The file named by path, read through a source the caller holds open
    // on it.
    FileRCInformation(const char* path, image::ByteSource& openFile);
    ~FileRCInformation();
    FileRCInformation(const FileRCInformation&) = delete;
    FileRCInformation& operator=(const FileRCInformation&) = delete;

    // A copy of the fixed information; all zero when the file has none.
    VS_FIXEDFILEINFO* FixedInfo;
    // The whole block as the library gave it, or null.
    char* VersionBlock;
    // The full path, kept whole: a longer path than the old 79 characters
    // still names its own file.
    std::string FilePath;

    // Each points into VersionBlock or at "n/a".
    const char* CompanyName;
    const char* FileDescription;
    const char* ProductName;
    const char* LegalCopyright;
    const char* Comments;

private:
    void ReadVersionInfo(image::ByteSource* openFile = nullptr);
    bool ReadBlockByName();
    bool ReadBlockFrom(image::ByteSource& openFile);
};
