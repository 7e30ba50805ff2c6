// The search benchmark: a drive of generated NE and PE files, searched
// headless, each phase timed beside the floor of walking the same tree with
// plain POSIX calls.
//
//     search_bench [sizes...]     (default: 4000 16000)
//
// For each size it builds a tree of that many executables in directories
// of 10 to 50 files (3 module references each, a tenth of the names found
// twice, a configuration file in every 25th directory), then takes the best
// of three runs of the floor and of each phase, and prints them with the
// ratios search / floor and, between the first and last size, large / small.
#include "app/application.h"
#include "app/main_window.h"
#include "platform/dos/dos.h"
#include "platform/framework/message_bar.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint16_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    Put16(b, at, static_cast<uint16_t>(v));
    Put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

void PutText(Bytes& b, size_t at, const std::string& s)
{
    if (b.size() < at + s.size())
        b.resize(at + s.size());
    std::memcpy(b.data() + at, s.data(), s.size());
}

// The MZ header of a Windows program: its new header right after it.
Bytes Stub()
{
    Bytes b(64, 0);
    PutText(b, 0, "MZ");
    Put16(b, 0x18, 0x40);
    Put32(b, 0x3C, 0x40);
    return b;
}

Bytes NeFile(const std::vector<std::string>& references)
{
    Bytes b = Stub();
    const size_t ne = 0x40;
    const size_t resident = ne + 0x40;
    const size_t moduleTable = resident + 8;
    const size_t names = moduleTable + 2 * references.size();
    PutText(b, ne, "NE");
    Put16(b, ne + 0x1E, static_cast<uint16_t>(references.size()));
    Put16(b, ne + 0x24, static_cast<uint16_t>(resident - ne));   // no resources
    Put16(b, ne + 0x26, static_cast<uint16_t>(resident - ne));
    Put16(b, ne + 0x28, static_cast<uint16_t>(moduleTable - ne));
    Put16(b, ne + 0x2A, static_cast<uint16_t>(names - ne));
    PutText(b, resident, std::string("\x05" "BENCH\0\0\0", 9));
    size_t at = 1;
    b.resize(names + 1, 0);
    for (size_t i = 0; i < references.size(); ++i) {
        Put16(b, moduleTable + 2 * i, static_cast<uint16_t>(at));
        b.resize(names + at + 1 + references[i].size());
        b[names + at] = static_cast<uint8_t>(references[i].size());
        PutText(b, names + at + 1, references[i]);
        at += 1 + references[i].size();
    }
    b.resize(std::max<size_t>(b.size() + 16, 512), 0);
    return b;
}

Bytes PeFile(const std::vector<std::string>& imports)
{
    Bytes b = Stub();
    const size_t pe = 0x40, optional = pe + 24, sections = optional + 0xE0;
    const uint32_t rva = 0x1000, raw = 0x200;
    PutText(b, pe, std::string("PE\0\0", 4));
    Put16(b, pe + 4, 0x14C);
    Put16(b, pe + 6, 1);
    Put16(b, pe + 20, 0xE0);
    Put16(b, pe + 22, 0x2102);
    Put16(b, optional, 0x10B);
    Put32(b, optional + 0x5C, 16);   // data directories
    Put32(b, optional + 0x68, rva);
    Put32(b, optional + 0x6C, static_cast<uint32_t>(20 * (imports.size() + 1)));
    PutText(b, sections, ".idata");
    Put32(b, sections + 8, 0x200);
    Put32(b, sections + 12, rva);
    Put32(b, sections + 16, 0x200);
    Put32(b, sections + 20, raw);
    size_t name = raw + 20 * (imports.size() + 1);
    for (size_t i = 0; i < imports.size(); ++i) {
        Put32(b, raw + 20 * i + 12, static_cast<uint32_t>(rva + (name - raw)));
        PutText(b, name, imports[i] + std::string(1, '\0'));
        name += imports[i].size() + 1;
    }
    b.resize(raw + 0x200, 0);
    return b;
}

void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The tree of `count` executables under root/tree, grouped ten directories
// to a folder.
void MakeTree(const std::string& root, unsigned count)
{
    std::mt19937 random(count);
    struct Planned {
        std::string Name;   // base name, 8 characters at most
        bool Library;
        unsigned Directory;
    };
    std::vector<Planned> files;
    // Names in no relation to the walk's order, as on a real drive.
    std::vector<unsigned> ids(count);
    for (unsigned i = 0; i < count; ++i)
        ids[i] = i;
    std::shuffle(ids.begin(), ids.end(), random);
    unsigned directory = 0;
    while (files.size() < count) {
        const unsigned size = std::min<unsigned>(10 + random() % 41, count - static_cast<unsigned>(files.size()));
        const size_t firstOfDirectory = files.size();
        for (unsigned i = 0; i < size; ++i) {
            Planned p{text::Format("m%06u", ids[files.size()]), random() % 10 < 6, directory};
            // A tenth take the name of a file in an earlier directory.
            if (firstOfDirectory > 0 && random() % 10 == 0) {
                const Planned& earlier = files[random() % firstOfDirectory];
                p.Name = earlier.Name;
                p.Library = earlier.Library;
            }
            files.push_back(p);
        }
        ++directory;
    }
    std::vector<std::string> libraries;
    for (const Planned& p : files)
        if (p.Library)
            libraries.push_back(p.Name);

    const auto directoryPath = [&](unsigned d) {
        return root + text::Format("/tree/g%03u/d%05u", d / 10, d);
    };
    for (unsigned d = 0; d < directory; ++d)
        fs::create_directories(directoryPath(d));
    for (size_t i = 0; i < files.size(); ++i) {
        const Planned& p = files[i];
        const std::string path = directoryPath(p.Directory) + "/" + p.Name + (p.Library ? ".dll" : ".exe");
        if (fs::exists(path))
            continue;   // a name taken twice in one directory
        // Three references: the system, a library of the tree, and one
        // that may be missing.
        const std::string used = libraries[random() % libraries.size()];
        const std::string other = random() % 20 == 0 ? text::Format("gone%04u", unsigned(random() % 1000))
                                                     : libraries[random() % libraries.size()];
        if (i % 2 == 0)
            Write(path, NeFile({"KERNEL", Upper(used), Upper(other)}));
        else
            Write(path, PeFile({"KERNEL32.dll", used + ".dll", other + ".dll"}));
    }
    for (unsigned d = 0; d < directory; d += 25)
        Write(directoryPath(d) + "/setup.ini",
              "[boot]\r\ndrivers=" + libraries[random() % libraries.size()] + ".dll " +
                  libraries[random() % libraries.size()] + ".dll\r\n[386Enh]\r\ndevice=vbench.386\r\n");
    fs::create_directories(root + "/tree/windows");
    Write(root + "/tree/windows/system.ini", "[boot]\r\ndrivers=mmsystem.dll\r\n");
    Write(root + "/tree/windows/win.ini", "[windows]\r\nload=\r\n");
}

// ---- the floor ---------------------------------------------------------------

bool IsExecutableName(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot && (strcasecmp(dot, ".exe") == 0 || strcasecmp(dot, ".dll") == 0);
}

// readdir, and open, read of the first 128 bytes and close of each
// executable.
unsigned FloorWalk(const std::string& directory)
{
    unsigned files = 0;
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return 0;
    std::vector<std::string> subdirectories;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = directory + "/" + entry->d_name;
        if (entry->d_type == DT_DIR) {
            subdirectories.push_back(path);
        } else if (entry->d_type == DT_REG && IsExecutableName(entry->d_name)) {
            const int fd = open(path.c_str(), O_RDONLY);
            if (fd >= 0) {
                char header[128];
                if (read(fd, header, sizeof header) > 0)
                    ++files;
                close(fd);
            }
        }
    }
    closedir(dir);
    for (const std::string& sub : subdirectories)
        files += FloorWalk(sub);
    return files;
}

// ---- timing ----------------------------------------------------------------------

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char* const kPhases[] = {"floor (POSIX walk)", "walk with readers", "1 processing files", "2 duplicating refs",
                               "3 sorting refs",     "4 linking",         "5 finalizing",       "lists",
                               "exception search",   "whole search",      "(walk, no readers)"};
constexpr size_t kPhaseCount = std::size(kPhases);
constexpr size_t kWhole = 9;

struct Figures {
    unsigned Files = 0;
    unsigned Found = 0;
    double Ms[kPhaseCount] = {};
};

Figures Measure(quelbinWindow& window, quelbinApp& app, const std::string& root, unsigned count)
{
    Figures best;
    best.Files = count;
    for (double& ms : best.Ms)
        ms = 1e30;
    TStringArray start;
    start.Add("c:\\tree");
    FloorWalk(root + "/tree");   // warm the caches
    for (int run = 0; run < 3; ++run) {
        double ms[kPhaseCount] = {};
        ms[0] = Milliseconds([&] { FloorWalk(root + "/tree"); });
        ms[1] = Milliseconds([&] {
            window.ResetSearchData();
            for (const string& module : *app.InternalReference)
                window.RecordInternalModule(module);
            window.SearchDirectories(start);
        });
        ms[2] = Milliseconds([&] { window.Engine().MarkFiles(); });
        ms[3] = Milliseconds([&] { window.Engine().CopyReferences(); });
        ms[4] = Milliseconds([&] { window.Engine().SortReferences(); });
        ms[5] = Milliseconds([&] { window.Engine().LinkReferences(); });
        ms[6] = Milliseconds([&] { window.Engine().FinalizeFiles(); });
        ms[7] = Milliseconds([&] { window.Engine().ShowProcessedLists(); });
        ms[8] = Milliseconds([&] { window.SearchExceptions(); });
        for (size_t p = 1; p < kWhole; ++p)
            ms[kWhole] += ms[p];
        // The walk's own share: the same walk with no extension read.
        {
            TStringArray executables = *app.ExecutableFiles, configurations = *app.ConfigurationFiles;
            app.ExecutableFiles->Flush();
            app.ConfigurationFiles->Flush();
            ms[kWhole + 1] = Milliseconds([&] { window.SearchDirectories(start); });
            *app.ExecutableFiles = executables;
            *app.ConfigurationFiles = configurations;
        }
        for (size_t p = 0; p < kPhaseCount; ++p)
            best.Ms[p] = std::min(best.Ms[p], ms[p]);
        best.Found = window.Result.FileInformation()->Count();
    }
    std::printf("  %u files in the tree, %u recorded, %u references, %u DLL keys, %d exception lines\n", count,
                best.Found, window.Result.DLLInformation()->Count(), window.Result.DLLKeyInformation()->Count(),
                window.ExceptionList->GetCount());
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::vector<unsigned> sizes;
    for (int i = 1; i < argc; ++i)
        if (const long n = std::strtol(argv[i], nullptr, 10); n > 0)
            sizes.push_back(static_cast<unsigned>(n));
    if (sizes.empty())
        sizes = {4000, 16000};

    std::string root = (fs::temp_directory_path() / "quelbin-bench-XXXXXX").string();
    if (!mkdtemp(root.data()))
        return 1;
    root = fs::canonical(root).string();
    const std::string runtime = root + "/runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Drive c: is root/drive; the tree and the program lie on it.
    const std::string drive = root + "/drive";
    fs::create_directories(root + "/dosdevices");
    fs::create_directories(drive + "/program");
    fs::create_symlink(drive, root + "/dosdevices/c:");
    setenv("QUELBIN_DOSDEVICES", (root + "/dosdevices").c_str(), 1);
    dos::ReloadDriveMap();
    Write(drive + "/program/quelbin", std::string("bench"));
    win::SetProgramHostPath(drive + "/program/quelbin");
    // A box would wait for nobody: answer it and count it.
    int boxes = 0;
    win::SetBoxResponder([&](const win::BoxCall& box) {
        ++boxes;
        std::fprintf(stderr, "box: %s\n", box.Text.c_str());
        return win::HarmlessAnswer(box.Style);
    });

    std::vector<Figures> results;
    {
        QApplication qt(argc, argv);
        quelbinApp app;
        auto* bar = new TTipStatusBar(app.ToolTip);
        bar->Create();
        bar->Show(SW_SHOW);
        app.StatusBar = bar;
        auto* window = new quelbinWindow;
        window->Attr.W = 640;
        window->Attr.H = 480;
        window->Create();
        window->Show(SW_SHOW);
        for (unsigned count : sizes) {
            fs::remove_all(drive + "/tree");
            MakeTree(drive, count);
            dos::ReloadDriveMap();
            std::printf("size %u\n", count);
            results.push_back(Measure(*window, app, drive, count));
        }
        app.StatusBar = nullptr;
        delete window;
        delete bar;
    }
    fs::remove_all(root);

    std::printf("\n%-22s", "phase (best of 3, ms)");
    for (const Figures& f : results)
        std::printf("%12u", f.Files);
    std::printf("%12s", "/ floor");
    if (results.size() > 1)
        std::printf("%14s", "large / small");
    std::printf("\n");
    for (size_t p = 0; p < kPhaseCount; ++p) {
        std::printf("%-22s", kPhases[p]);
        for (const Figures& f : results)
            std::printf("%12.1f", f.Ms[p]);
        std::printf("%12.2f", results.back().Ms[p] / results.back().Ms[0]);
        if (results.size() > 1)
            std::printf("%14.2f", results.back().Ms[p] / std::max(results.front().Ms[p], 1e-3));
        std::printf("\n");
    }
    if (boxes)
        std::printf("%d message boxes were answered\n", boxes);
    return 0;
}
