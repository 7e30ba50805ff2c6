// The program installed on a temporary drive: its file is
// c:\quelbin\quelbin (host: <drive c>/quelbin/quelbin), so its settings file
// is c:\quelbin\Quelbin.ini, which exists only when a test writes it.
#pragma once

#include "platform/win/system.h"
#include "tests/fixtures/temp_drive.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fixtures {

class ProgramHome {
public:
    // directory: the program's directory below c:\ ("quelbin", "a/b/c").
    explicit ProgramHome(const std::string& directory = "quelbin") : Directory(directory)
    {
        win::SetProgramHostPath(Drive.AddFile('c', Directory + "/quelbin"));
    }
    ~ProgramHome() { win::SetProgramHostPath(""); }
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    std::string IniHostPath() const { return Drive.Host('c', Directory + "/Quelbin.ini"); }
    bool IniExists() const { return std::filesystem::exists(IniHostPath()); }
    // Writes the settings file as given (bytes, line ends and all).
    void WriteIni(const std::string& content) const
    {
        std::ofstream(IniHostPath(), std::ios::binary | std::ios::trunc) << content;
    }
    std::string ReadIni() const { return TempDrive::ReadHostFile(IniHostPath()); }
    // The ScreenLocation line of the settings file, "" when there is none.
    std::string SavedPlace() const
    {
        if (!IniExists())
            return "";
        const std::string ini = ReadIni();
        const auto at = ini.find("ScreenLocation=");
        if (at == std::string::npos)
            return "";
        const auto end = ini.find_first_of("\r\n", at);
        return ini.substr(at + 15, end - at - 15);
    }

    TempDrive Drive;
    const std::string Directory;
};

} // namespace fixtures
