// Writes the seed corpora of the fuzz targets from the fixture builders:
// fuzz_make_seeds DIR makes DIR/<target>/seed-<name> for each target.
// Inputs that once failed are kept beside the seeds as regress-<name>.
#include "tests/fixtures/exe_builder.h"
#include "tests/fuzz/fuzz_support.h"

#include "searchfile/search_file.h"

#include <cstdio>
#include <filesystem>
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
        searchfile::SaveSearchFile(path, fuzz::kVersion, "c:\\apps,c:\\windows", engine.Fixture.Result,
                                   engine.Fixture.Window);
        Write(std::string("search_") + (form[2] == 's' ? "text" : "packed"), "small",
              ReadHost(d.Host('c', std::string("saved.") + form)));
    }
}

// A raster face of two glyphs ("A" one byte column wide, "B" two), bare
// and as the FONT resource of an NE file.
void Fonts()
{
    const size_t table = 0x94, bits = table + 3 * 6, face = bits + 4 + 8;
    Bytes fnt(face + 6, 0);
    fixtures::put16(fnt, 0x00, 0x300);
    fixtures::put32(fnt, 0x02, static_cast<uint32_t>(fnt.size()));
    fixtures::put16(fnt, 0x44, 8);     // points
    fixtures::put16(fnt, 0x46, 96);
    fixtures::put16(fnt, 0x48, 96);
    fixtures::put16(fnt, 0x4A, 3);     // ascent
    fixtures::put16(fnt, 0x4C, 1);     // internal leading
    fixtures::put16(fnt, 0x53, 400);
    fixtures::put16(fnt, 0x58, 4);     // pixel height
    fixtures::put8(fnt, 0x5A, 0x21);   // variable pitch, swiss
    fixtures::put16(fnt, 0x5B, 7);
    fixtures::put16(fnt, 0x5D, 10);
    fixtures::put8(fnt, 0x5F, 'A');
    fixtures::put8(fnt, 0x60, 'B');
    fixtures::put32(fnt, 0x69, static_cast<uint32_t>(face));
    fixtures::put16(fnt, table + 0, 5);
    fixtures::put32(fnt, table + 2, static_cast<uint32_t>(bits));
    fixtures::put16(fnt, table + 6, 10);
    fixtures::put32(fnt, table + 8, static_cast<uint32_t>(bits + 4));
    fixtures::putBytes(fnt, bits, {0x70, 0x88, 0xF8, 0x88, 0xFF, 0x80, 0xFF, 0x80, 0xC0, 0x40, 0xC0, 0x40});
    fixtures::putText(fnt, face, "Tiny");
    Write("bitmap_font", "fnt", fnt);
    fixtures::NeBuilder ne;
    ne.SetLibrary(true).SetModuleName("TINY").AddResource(0x8008, 1, fnt);
    Write("bitmap_font", "ne", ne.Build());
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
