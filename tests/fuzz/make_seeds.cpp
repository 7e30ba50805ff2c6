// Writes the seed corpora of the fuzz targets from the fixture builders:
// fuzz_make_seeds DIR makes DIR/<target>/seed-<name> for each target.
// Inputs that once failed are kept beside the seeds as regress-<name>.
#include "tests/fixtures/exe_builder.h"
#include "tests/fuzz/fuzz_support.h"

#include "searchfile/search_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using fixtures::Bytes;

std::filesystem::path Top;

void Write(const std::string& target, const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path dir = Top / target;
    std::filesystem::create_directories(dir);
    fixtures::WriteHostFile((dir / ("seed-" + name)).string(), bytes);
}
void WriteText(const std::string& target, const std::string& name, const std::string& text)
{
    Write(target, name, Bytes(text.begin(), text.end()));
}
Bytes ReadHost(const std::string& path)
{
    const std::string text = fixtures::TempDrive::ReadHostFile(path);
    return Bytes(text.begin(), text.end());
}

fixtures::VersionInfo Version()
{
    return fixtures::VersionInfo()
        .SetFileVersion(3, 10, 0, 103)
        .SetProductVersion(3, 10, 0, 0)
        .AddTranslation(0x0409, 0x04E4)
        .AddString("040904E4", "CompanyName", "Fixture Corp.")
        .AddString("040904E4", "FileDescription", "Seed")
        .AddUnterminatedString("040904E4", "ProductName", "Cut");
}

void Executables()
{
    Write("executable_reader", "mz", fixtures::MzBuilder().Build());
    Write("executable_reader", "mz-newheader", fixtures::MzBuilder().SetNewHeaderOffset(0x80).SetLength(0x90).Build());
    fixtures::NeBuilder ne;
    ne.AddModuleReference("KERNEL").AddModuleReference("USER").AddModuleReference("VBRUN300");
    Write("executable_reader", "ne", ne.Build());
    fixtures::NeBuilder dll;
    dll.SetLibrary(true).SetModuleName("SHARED").AddModuleReference("KERNEL").SetVersion(Version());
    Write("executable_reader", "ne-dll", dll.Build());
    Write("executable_reader", "le", fixtures::LeBuilder().Build());
    Write("executable_reader", "pe32",
          fixtures::PeBuilder().AddImport("KERNEL32.dll", {"ExitProcess"}).AddImport("USER32.dll").Build());
    Write("executable_reader", "pe32plus",
          fixtures::PeBuilder(fixtures::PeKind::Pe32Plus).SetLibrary(true).AddImport("KERNEL32.dll").Build());

    Write("version_library", "ne", dll.Build());
    Write("version_library", "pe32", fixtures::PeBuilder().AddVersion(Version()).Build());
    Write("version_library", "pe32plus",
          fixtures::PeBuilder(fixtures::PeKind::Pe32Plus).AddVersion(Version(), 0).Build());
    Write("version_library", "pe-two-languages",
          fixtures::PeBuilder().AddVersion(Version(), 0x0407).AddVersion(Version(), 0x0409).Build());
}

void Texts()
{
    const char* ini = "[Quelbin]\r\nStartDir=c:\\win\r\nExecutables=exe,dll\r\n; a remark\r\n"
                      "[boot]\r\n  shell = progman.exe  \r\nquoted=\"a b\"\r\nnumber=-42x\r\n";
    WriteText("profile", "ini", ini);
    WriteText("profile", "bare", "no section=1\nkey\n[empty]\n[]\n=value\n");
    WriteText("configuration_reader", "system", "[boot]\r\ndrivers=cfgonly.dll mmsystem.dll\r\nshell=progman.exe\r\n"
                                                "[386Enh]\r\ndevice=*vpicd\r\ndevice=c:\\lib\\my.386\r\n");
    WriteText("configuration_reader", "win", "[windows]\r\nload=tool.exe  clock.exe\r\nrun=c:\\apps\\app.exe\r\n");
    WriteText("configuration_reader", "other", "[groups]\r\nGroup1=c:\\windows\\main.grp\r\n");
    WriteText("trashcan_log", "log",
              "app.exe,app00001.exe,c:\\apps,5-Jan-96\r\n"
              "longna~1.dll,longna~1.dll,c:\\lib,4-Jan-1996,\"Long, named.dll\"\r\n"
              "x.ini,x00002.ini,c:\\,31-Dec-99\r\n\r\n,,\r\n");
}

// A small search saved in both forms.
void SearchFiles()
{
    fuzz::Context& context = fuzz::Context::Get();
    fixtures::TempDrive& d = context.Drive;
    fixtures::NeBuilder app;
    app.AddModuleReference("KERNEL").AddModuleReference("SHARED").AddModuleReference("MISSING");
    d.AddFile('c', "apps/app.exe", "");
    fixtures::WriteHostFile(d.Host('c', "apps/app.exe"), app.Build());
    fixtures::NeBuilder shared;
    shared.SetLibrary(true).SetModuleName("SHARED").AddModuleReference("KERNEL");
    d.AddFile('c', "apps/shared.dll", "");
    fixtures::WriteHostFile(d.Host('c', "apps/shared.dll"), shared.Build());
    d.AddFile('c', "apps/tool.exe", "");
    fixtures::WriteHostFile(d.Host('c', "apps/tool.exe"), fixtures::PeBuilder().AddImport("SHARED.DLL").Build());
    d.AddFile('c', "windows/system.ini", "[boot]\r\ndrivers=shared.dll mmsystem.dll\r\n");
    d.AddFile('c', "windows/win.ini", "[windows]\r\nload=tool.exe\r\n");
    fuzz::Engine engine;
    TStringArray start(5, 0, 5);
    start.Add("c:\\apps");
    start.Add("c:\\windows");
    engine.Get().DoSearch(start);
    for (const char* form : {"dls", "dlp"}) {
        const std::string path = std::string("c:\\saved.") + form;
        searchfile::SaveSearchFile(path, fuzz::kVersion, "c:\\apps,c:\\windows", engine.Parts.Result,
                                   engine.Parts.Window);
        Write(std::string("search_") + (form[2] == 's' ? "text" : "packed"), "small",
              ReadHost(d.Host('c', std::string("saved.") + form)));
    }
}

void Fonts()
{
    const std::filesystem::path wine = "/usr/share/wine/fonts/coure.fon";
    if (std::filesystem::exists(wine)) {
        std::ifstream in(wine, std::ios::binary);
        Write("bitmap_font", "coure", Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds DIR\n");
        return 2;
    }
    Top = argv[1];
    Executables();
    Texts();
    SearchFiles();
    Fonts();
    return 0;
}
