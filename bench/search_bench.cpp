// The search benchmark: the whole search, headless, each phase timed beside
// the floor of the same tree done with plain POSIX calls: walk every
// directory, stat every entry, open each executable, read its headers (MZ,
// NE or PE, PE section table) and its import names, close.
//
//     search_bench [sizes...]        generated trees (default: 4000 16000)
//     search_bench --tree DIR        an existing tree, as drive d:
//   options:
//     --memory N     the peak resident size of a search of N generated
//                    executables, in a process of its own (default 65535;
//                    0 leaves it out; not with --tree)
//     --no-strace    leave out the system calls per executable
//
// A generated tree of n executables holds nine other files for each (small
// text files and binaries of ordinary extensions), in directories of 10 to
// 50 files; executables have 3 module references each, a tenth of their
// names found twice, and every 25th directory a configuration file. The
// table gives the best of three runs of the floor and of each phase with
// the ratios search / floor and, between the first and last size, large /
// small. The system calls come from `strace -c -f` over a process of the
// benchmark that searches the tree once, less one that only starts up.
#include "app/application.h"
#include "app/main_window.h"
#include "platform/dos/dos.h"
#include "platform/framework/message_bar.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <QApplication>
#include <QTimer>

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
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes low byte first, as the executable formats need it on any host. The buffer grows with
// zeros when the field ends past it and never shrinks, so callers may fill fields in any order.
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

// Copies the bare characters only; a length byte or closing zero that a format needs has to come
// from the caller.
void PutText(Bytes& b, size_t at, const std::string& s)
{
    if (b.size() < at + s.size())
        b.resize(at + s.size());
    std::memcpy(b.data() + at, s.data(), s.size());
}

// The MZ header of a Windows program: its new header right after it.
Bytes Stub()
{
    // The 64 bytes end at 0x40, exactly where the field at 0x3C says the new header begins; NeFile
    // and PeFile place theirs at that same offset.
    Bytes b(64, 0);
    PutText(b, 0, "MZ");
    Put16(b, 0x18, 0x40);
    Put32(b, 0x3C, 0x40);
    return b;
}

// Lays the tables out back to back: the header at 0x40, the resident names at 0x80, the module
// table at 0x88 with 2 bytes per reference, then the imported names. With three references the
// names begin at 0x8E. The offsets stored in the header count from 0x40, not from the start of the
// file.
Bytes NeFile(const std::vector<std::string>& references)
{
    Bytes b = Stub();
    const size_t ne = 0x40;
    const size_t resident = ne + 0x40;
    const size_t moduleTable = resident + 8;
    const size_t names = moduleTable + 2 * references.size();
    PutText(b, ne, "NE");
    Put16(b, ne + 0x1E, static_cast<uint16_t>(references.size()));
    // The resource table gets the same offset as the table after it, which leaves it a length of
    // zero.
    Put16(b, ne + 0x24, static_cast<uint16_t>(resident - ne));   // no resources
    Put16(b, ne + 0x26, static_cast<uint16_t>(resident - ne));
    Put16(b, ne + 0x28, static_cast<uint16_t>(moduleTable - ne));
    Put16(b, ne + 0x2A, static_cast<uint16_t>(names - ne));
    PutText(b, resident, std::string("\x05" "BENCH\0\0\0", 9));
    // Offsets into the imported names count from the table's start, where a zero byte stands for
    // the empty name, so the first real one is at 1. "KERNEL" takes a length byte and 6
    // characters, which puts the second name at 8.
    size_t at = 1;
    b.resize(names + 1, 0);
    for (size_t i = 0; i < references.size(); ++i) {
        Put16(b, moduleTable + 2 * i, static_cast<uint16_t>(at));
        // The length byte below is stored by plain indexing, which does not grow the buffer, so
        // the room must exist first.
        b.resize(names + at + 1 + references[i].size());
        b[names + at] = static_cast<uint8_t>(references[i].size());
        PutText(b, names + at + 1, references[i]);
        at += 1 + references[i].size();
    }
    b.resize(std::max<size_t>(b.size() + 16, 512), 0);
    return b;
}

// Builds a file with a single section that holds the import table: one 20-byte descriptor per
// import, a zero one to end the list, then the names. Only the name address of each descriptor is
// filled in.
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
    // Names are stored by file offset but referred to by address, hence rva + (name - raw) below.
    // With three imports the descriptors take 80 bytes, so the first name lies at 0x250 in the
    // file and at address 0x1050.
    size_t name = raw + 20 * (imports.size() + 1);
    for (size_t i = 0; i < imports.size(); ++i) {
        Put32(b, raw + 20 * i + 12, static_cast<uint32_t>(rva + (name - raw)));
        PutText(b, name, imports[i] + std::string(1, '\0'));
        name += imports[i].size() + 1;
    }
    // Brings the file to exactly 0x400 bytes, the end of the section. This would also cut anything
    // longer, so descriptors and names together must fit in 512 bytes.
    b.resize(raw + 0x200, 0);
    return b;
}

void Write(const std::string& path, const Bytes& bytes)
{
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Upper(std::string s)
{
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}


// The tree of `count` executables under `tree`, grouped ten directories to
// a folder. With `filler`, nine other files stand beside each executable;
// each executable has `references` module references (3, or 1 for the
// largest trees, whose references must fit the result).
void MakeTree(const std::string& tree, unsigned count, bool filler, unsigned references)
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
    std::vector<unsigned> executablesIn;
    while (files.size() < count) {
        // 10 to 50 files: with filler, a tenth of them executables.
        const unsigned wanted = filler ? 1 + random() % 5 : 10 + random() % 41;
        const unsigned size = std::min<unsigned>(wanted, count - static_cast<unsigned>(files.size()));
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
        executablesIn.push_back(size);
        ++directory;
    }
    std::vector<std::string> libraries;
    for (const Planned& p : files)
        if (p.Library)
            libraries.push_back(p.Name);

    const auto directoryPath = [&](unsigned d) { return tree + text::Format("/g%03u/d%05u", d / 10, d); };
    for (unsigned d = 0; d < directory; ++d)
        fs::create_directories(directoryPath(d));
    for (size_t i = 0; i < files.size(); ++i) {
        const Planned& p = files[i];
        const std::string path = directoryPath(p.Directory) + "/" + p.Name + (p.Library ? ".dll" : ".exe");
        if (fs::exists(path))
            continue;   // a name taken twice in one directory
        // The system, a library of the tree, and one that may be missing.
        std::vector<std::string> named;
        const std::string used = libraries[random() % libraries.size()];
        if (references == 1) {
            named = {used};
        } else {
            const std::string other = random() % 20 == 0 ? text::Format("gone%04u", unsigned(random() % 1000))
                                                         : libraries[random() % libraries.size()];
            named = {"kernel", used, other};
        }
        if (i % 2 == 0) {
            for (std::string& n : named)
                n = Upper(n);
            Write(path, NeFile(named));
        } else {
            for (std::string& n : named)
                n = n == "kernel" ? "KERNEL32.dll" : n + ".dll";
            Write(path, PeFile(named));
        }
    }
    if (filler) {
        // Nine others for each executable: texts, and binaries of the
        // extensions a program's folder holds.
        static const char* const kBinary[] = {"hlp", "bmp", "dat", "ico", "wav", "fon", "ttf", "lib"};
        static const char* const kText[] = {"txt", "doc", "h", "bat", "rc"};
        unsigned serial = 0;
        for (unsigned d = 0; d < directory; ++d)
            for (unsigned i = 0; i < 9 * executablesIn[d]; ++i) {
                const bool isText = random() % 3 == 0;
                const std::string base = directoryPath(d) + text::Format("/f%06u.", serial++);
                if (isText) {
                    std::string lines;
                    for (unsigned l = 0, n = 2 + random() % 20; l < n; ++l)
                        lines += text::Format("line %u of a small text file\r\n", l);
                    Write(base + kText[random() % std::size(kText)], lines);
                } else {
                    Bytes bytes(64 + random() % 2048);
                    for (uint8_t& b : bytes)
                        b = static_cast<uint8_t>(random());
                    Write(base + kBinary[random() % std::size(kBinary)], bytes);
                }
            }
    }
    for (unsigned d = 0; d < directory; d += 25)
        Write(directoryPath(d) + "/setup.ini",
              "[boot]\r\ndrivers=" + libraries[random() % libraries.size()] + ".dll " +
                  libraries[random() % libraries.size()] + ".dll\r\n[386Enh]\r\ndevice=vbench.386\r\n");
}

// ---- the floor ---------------------------------------------------------------

// The program's own list of executable extensions, as it comes.
bool IsExecutableName(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return false;
    for (const char* extension : {".dll", ".exe", ".drv", ".vbx", ".386", ".scr", ".com"})
        if (strcasecmp(dot, extension) == 0)
            return true;
    return false;
}

struct FloorCount {
    unsigned Entries = 0;
    unsigned Executables = 0;
    unsigned Names = 0;   // import names read
    size_t NameBytes = 0;
};

// A window on an open file, refilled by pread where a wanted range lies
// outside it.
class FileWindow {
public:
    FileWindow(int fd, uint64_t size) : Fd(fd), Size(size) {}

    // At least `want` bytes from `offset` unless the file ends first; the
    // count available.
    size_t Get(uint64_t offset, size_t want, const uint8_t*& at)
    {
        at = nullptr;
        if (offset >= Size)
            return 0;
        want = static_cast<size_t>(std::min<uint64_t>(want, Size - offset));
        if (offset < Base || offset + want > Base + Filled) {
            Buffer.resize(std::max<size_t>(want, 4096));
            const ssize_t n = pread(Fd, Buffer.data(), Buffer.size(), static_cast<off_t>(offset));
            Base = offset;
            Filled = n > 0 ? static_cast<size_t>(n) : 0;
        }
        at = Buffer.data() + (offset - Base);
        return static_cast<size_t>(Base + Filled - offset);
    }

private:
    int Fd;
    uint64_t Size;
    std::vector<uint8_t> Buffer;
    uint64_t Base = 0;
    size_t Filled = 0;
};

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16; }

void CountName(const uint8_t* name, size_t length, FloorCount& count)
{
    ++count.Names;
    count.NameBytes += length + (length ? name[0] : 0);
}

// The MZ header, the NE or PE header, the PE section table and the import
// names of an open executable.
void ReadImports(int fd, uint64_t size, FloorCount& count)
{
    FileWindow file(fd, size);
    const uint8_t* p;
    if (file.Get(0, 64, p) < 64 || p[0] != 'M' || p[1] != 'Z')
        return;
    const uint32_t header = Get32(p + 0x3C);
    if (file.Get(header, 0x40, p) < 0x40)
        return;
    if (p[0] == 'N' && p[1] == 'E') {
        const unsigned modules = Get16(p + 0x1E);
        const uint64_t table = header + Get16(p + 0x28), names = header + Get16(p + 0x2A);
        for (unsigned i = 0; i < modules && i < 1024; ++i) {
            if (file.Get(table + 2 * i, 2, p) < 2)
                return;
            const uint64_t name = names + Get16(p);
            const size_t available = file.Get(name, 256, p);
            if (available == 0 || available < size_t(1) + p[0])
                return;
            CountName(p + 1, p[0], count);
        }
        return;
    }
    if (std::memcmp(p, "PE\0\0", 4) != 0)
        return;
    const unsigned sectionCount = std::min<unsigned>(Get16(p + 6), 96);
    const uint64_t optional = header + 24, sectionTable = optional + Get16(p + 20);
    if (file.Get(optional, 0x80, p) < 0x80)
        return;
    const uint32_t importRva = Get32(p + (Get16(p) == 0x20B ? 0x78 : 0x68));
    struct Section {
        uint32_t Address, Size, Raw;
    };
    std::vector<Section> sections;
    if (file.Get(sectionTable, 40 * sectionCount, p) < 40 * sectionCount)
        return;
    for (unsigned i = 0; i < sectionCount; ++i) {
        const uint8_t* s = p + 40 * i;
        sections.push_back({Get32(s + 12), std::max(Get32(s + 8), Get32(s + 16)), Get32(s + 20)});
    }
    const auto offsetOf = [&](uint32_t rva) -> int64_t {
        for (const Section& s : sections)
            if (rva >= s.Address && rva - s.Address < s.Size)
                return int64_t(s.Raw) + (rva - s.Address);
        return -1;
    };
    const int64_t descriptors = importRva ? offsetOf(importRva) : -1;
    if (descriptors < 0)
        return;
    for (unsigned i = 0; i < 1024; ++i) {
        if (file.Get(uint64_t(descriptors) + 20 * i, 20, p) < 20)
            return;
        const uint32_t nameRva = Get32(p + 12);
        if (nameRva == 0)
            return;
        const int64_t name = offsetOf(nameRva);
        if (name < 0)
            continue;
        const size_t available = file.Get(uint64_t(name), 256, p);
        const size_t length = strnlen(reinterpret_cast<const char*>(p), available);
        CountName(p, length, count);
    }
}

// Every directory read, every entry stat'ed, each executable opened, its
// headers and import names read, closed.
void FloorWalk(int directoryFd, FloorCount& count)
{
    DIR* dir = fdopendir(directoryFd);
    if (!dir) {
        close(directoryFd);
        return;
    }
    std::vector<std::string> subdirectories;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct stat st;
        if (fstatat(directoryFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        ++count.Entries;
        if (S_ISDIR(st.st_mode)) {
            subdirectories.emplace_back(name);
        } else if (S_ISREG(st.st_mode) && IsExecutableName(name)) {
            const int fd = openat(directoryFd, name, O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ++count.Executables;
                ReadImports(fd, static_cast<uint64_t>(st.st_size), count);
                close(fd);
            }
        }
    }
    for (const std::string& sub : subdirectories) {
        const int fd = openat(directoryFd, sub.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            FloorWalk(fd, count);
    }
    closedir(dir);
}

FloorCount Floor(const std::string& tree)
{
    FloorCount count;
    const int fd = open(tree.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        FloorWalk(fd, count);
    return count;
}

// The floor as it was: readdir, and open, read of the first 128 bytes and
// close of each executable.
unsigned OldFloorWalk(const std::string& directory)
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
        files += OldFloorWalk(sub);
    return files;
}

// ---- the program, headless -------------------------------------------------------

// The folders of one run: drive c: holds the program and the windows
// directory; a tree of its own is c:\tree, a given one drive d:.
struct Place {
    std::string Root;       // the temporary folder
    std::string Drive;      // drive c:'s host directory
    std::string Tree;       // the searched tree's host directory
    std::string Start;      // its DOS path
};

// The environment of a place made by MakePlace, in this process.
void EnterPlace(const Place& place)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_RUNTIME_DIR", (place.Root + "/runtime").c_str(), 1);
    setenv("QUELBIN_DOSDEVICES", (place.Root + "/dosdevices").c_str(), 1);
    dos::ReloadDriveMap();
    win::SetProgramHostPath(place.Drive + "/program/quelbin");
}

Place MakePlace(const std::string& givenTree)
{
    Place place;
    place.Root = (fs::temp_directory_path() / "quelbin-bench-XXXXXX").string();
    if (!mkdtemp(place.Root.data()))
        std::exit(1);
    place.Root = fs::canonical(place.Root).string();
    fs::create_directories(place.Root + "/runtime");
    fs::permissions(place.Root + "/runtime", fs::perms::owner_all);
    place.Drive = place.Root + "/drive";
    fs::create_directories(place.Root + "/dosdevices");
    fs::create_directories(place.Drive + "/program");
    fs::create_directories(place.Drive + "/windows");
    fs::create_symlink(place.Drive, place.Root + "/dosdevices/c:");
    Write(place.Drive + "/program/quelbin", std::string("bench"));
    Write(place.Drive + "/windows/system.ini", std::string("[boot]\r\ndrivers=mmsystem.dll\r\n"));
    Write(place.Drive + "/windows/win.ini", std::string("[windows]\r\nload=\r\n"));
    if (givenTree.empty()) {
        place.Tree = place.Drive + "/tree";
        place.Start = "c:\\tree";
    } else {
        place.Tree = fs::canonical(givenTree).string();
        fs::create_symlink(place.Tree, place.Root + "/dosdevices/d:");
        place.Start = "d:\\";
    }
    return place;
}

int gBoxes = 0;

// The program's application and main window, shown offscreen; a box is
// answered and counted.
struct Program {
    Program(int& argc, char** argv) : Gui(argc, argv)
    {
        win::SetBoxResponder([](const win::BoxCall& box) {
            ++gBoxes;
            std::fprintf(stderr, "box: %s\n", box.Text.c_str());
            return win::HarmlessAnswer(box.Style);
        });
        Bar = new TTipStatusBar(App.ToolTip);
        Bar->Create();
        Bar->Show(SW_SHOW);
        App.StatusBar = Bar;
        Window = new quelbinWindow;
        Window->Attr.W = 640;
        Window->Attr.H = 480;
        Window->Create();
        Window->Show(SW_SHOW);
    }
    ~Program()
    {
        App.StatusBar = nullptr;
        delete Window;
        delete Bar;
    }

    QApplication Gui;
    quelbinApp App;
    TTipStatusBar* Bar = nullptr;
    quelbinWindow* Window = nullptr;
};

// ---- timing ----------------------------------------------------------------------

double Milliseconds(const std::function<void()>& work)
{
    // The steady clock is not moved by changes of the system time, so an interval cannot come out
    // negative.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char* const kPhases[] = {"floor (POSIX)",      "walk with readers", "1 processing files", "2 duplicating refs",
                               "3 sorting refs",     "4 linking",         "5 finalizing",       "lists",
                               "exception search",   "whole search",      "(walk, no readers)", "(old floor)"};
constexpr size_t kPhaseCount = std::size(kPhases);
constexpr size_t kWhole = 9;

struct Figures {
    std::string Label;
    unsigned Executables = 0;
    double Ms[kPhaseCount] = {};
    double LongestWait = 0;   // for the event loop during one whole search
};

// The whole search once more, with a zero timer that only a full pass of the
// event loop fires: the longest time between two passes (or from the start
// to the first, or from the last to the end) is the longest that a click
// on Cancel, a key or a repaint waits while the search runs.
double LongestWaitForEvents(quelbinWindow& window, quelbinApp& app, TStringArray& start)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double longest = 0;
    const auto passed = [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, passed);
    pass.start();
    last = Clock::now();
    window.ResetSearchData();
    for (const string& module : *app.InternalReference)
        window.RecordInternalModule(module);
    window.SearchDirectories(start);
    window.Engine().MarkFiles();
    window.Engine().CopyReferences();
    window.Engine().SortReferences();
    window.Engine().LinkReferences();
    window.Engine().FinalizeFiles();
    window.Engine().ShowProcessedLists();
    window.SearchExceptions();
    passed();
    pass.stop();
    return longest;
}

Figures Measure(Program& program, const Place& place, const std::string& label)
{
    quelbinWindow& window = *program.Window;
    quelbinApp& app = program.App;
    Figures best;
    best.Label = label;
    for (double& ms : best.Ms)
        ms = 1e30;
    TStringArray start;
    start.Add(place.Start.c_str());
    const FloorCount floor = Floor(place.Tree);   // and the caches warm
    best.Executables = floor.Executables;
    for (int run = 0; run < 3; ++run) {
        double ms[kPhaseCount] = {};
        ms[0] = Milliseconds([&] { Floor(place.Tree); });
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
        ms[kWhole + 2] = Milliseconds([&] { OldFloorWalk(place.Tree); });
        for (size_t p = 0; p < kPhaseCount; ++p)
            best.Ms[p] = std::min(best.Ms[p], ms[p]);
    }
    best.LongestWait = LongestWaitForEvents(window, app, start);
    std::printf("  %u entries, %u executables (%u import names) in the tree; %u recorded, %u references, "
                "%u DLL keys, %d exception lines\n",
                floor.Entries, floor.Executables, floor.Names, window.Result.FileInformation()->Count(),
                window.Result.DLLInformation()->Count(), window.Result.DLLKeyInformation()->Count(),
                window.ExceptionList->GetCount());
    std::fflush(stdout);
    return best;
}

void PrintTable(const std::vector<Figures>& results)
{
    std::printf("\n%-22s", "phase (best of 3, ms)");
    for (const Figures& f : results)
        std::printf("%12s", f.Label.c_str());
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
    std::printf("%-22s", "(longest wait, input)");
    for (const Figures& f : results)
        std::printf("%12.1f", f.LongestWait);
    std::printf("\n");
    std::fflush(stdout);
}

// ---- processes of their own -----------------------------------------------------

// What /proc/self/status says of a size, in kB.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

// The child's part: do the floor over the place's tree ("floor"), or start
// the program and search the tree once ("search"), or only start it
// ("idle"), or neither ("bare"). "search" prints the resident sizes before
// and at the peak.
int Child(int argc, char** argv, const std::string& mode, const Place& place)
{
    EnterPlace(place);
    if (mode == "bare")
        return 0;
    if (mode == "floor") {
        const FloorCount count = Floor(place.Tree);
        std::printf("%u\n", count.Executables);
        return 0;
    }
    Program program(argc, argv);
    if (mode == "search") {
        const long before = StatusKb("VmRSS");
        TStringArray start;
        start.Add(place.Start.c_str());
        program.Window->DoSearch(start);
        std::printf("rss %ld %ld files %u\n", before, StatusKb("VmHWM"),
                    program.Window->Result.FileInformation()->Count());
    }
    return 0;
}

// The benchmark run again as a child, `prefix` before it (strace), its
// standard output returned; "" when it failed. Its errors go to `errors`,
// else to the benchmark's own.
std::string RunChild(const std::vector<std::string>& prefix, const std::string& mode, const Place& place,
                     const std::string& errors = "")
{
    std::string command;
    const auto add = [&](const std::string& word) {
        std::string quoted = "'";
        for (char c : word)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += quoted + "' ";
    };
    for (const std::string& word : prefix)
        add(word);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    self[n] = '\0';
    for (const std::string& word : {std::string(self), std::string("--child"), mode, place.Root, place.Drive,
                                    place.Tree, place.Start})
        add(word);
    if (!errors.empty())
        command += "2>" + errors;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        if (pclose(pipe) != 0)
            return {};
    }
    return output;
}

struct Peak {
    long BeforeKb = -1, PeakKb = -1;
    unsigned Files = 0;
};

Peak PeakOfSearch(const Place& place)
{
    Peak peak;
    std::istringstream in(RunChild({}, "search", place));
    std::string word;
    in >> word >> peak.BeforeKb >> peak.PeakKb >> word >> peak.Files;
    return peak;
}

void PrintPeak(const char* what, const Peak& peak)
{
    if (peak.PeakKb < 0)
        std::printf("  peak resident size of a search of %s: the child failed\n", what);
    else
        std::printf("  peak resident size of a search of %s: %.1f MB (%.1f MB once started, %u files recorded)\n",
                    what, peak.PeakKb / 1024.0, peak.BeforeKb / 1024.0, peak.Files);
    std::fflush(stdout);
}

bool HaveStrace()
{
    return std::system("strace -V >/dev/null 2>&1") == 0;
}

// calls and errors by system call, from `strace -c -f` over a child.
using CallCounts = std::map<std::string, std::pair<double, double>>;

CallCounts Traced(const std::string& mode, const Place& place)
{
    const std::string report = place.Root + "/strace.txt";
    CallCounts counts;
    if (RunChild({"strace", "-c", "-f", "-o", report}, mode, place, "/dev/null").empty() && mode != "idle" &&
        mode != "bare")
        return counts;
    std::ifstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        // % time, seconds, usecs/call, calls, [errors,] syscall
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string w; fields >> w;)
            words.push_back(w);
        if (words.size() < 5 || !std::isdigit(static_cast<unsigned char>(words[0][0])) || words.back() == "total")
            continue;
        const double calls = std::strtod(words[3].c_str(), nullptr);
        const double errors = words.size() >= 6 ? std::strtod(words[4].c_str(), nullptr) : 0;
        counts[words.back()] = {calls, errors};
    }
    return counts;
}

// The system calls of one whole search and of the floor, per executable of
// the tree: a traced search less a traced start that does not search, the
// traced floor less a traced process that does nothing.
void PrintSystemCalls(const Place& place, unsigned executables, const std::string& label)
{
    if (executables == 0)
        return;
    const CallCounts idle = Traced("idle", place), search = Traced("search", place);
    const CallCounts bare = Traced("bare", place), floor = Traced("floor", place);
    if (search.empty() || floor.empty()) {
        std::printf("  system calls: the traced run failed\n");
        return;
    }
    struct Row {
        std::string Name;
        double Search, Errors, Floor;
    };
    std::vector<Row> rows;
    double searchTotal = 0, floorTotal = 0;
    std::map<std::string, Row> byName;
    for (const auto& [name, count] : search) {
        const auto base = idle.find(name);
        const double calls = count.first - (base != idle.end() ? base->second.first : 0);
        const double errors = count.second - (base != idle.end() ? base->second.second : 0);
        byName[name] = {name, std::max(calls, 0.0) / executables, std::max(errors, 0.0) / executables, 0};
    }
    for (const auto& [name, count] : floor) {
        const auto base = bare.find(name);
        const double calls = count.first - (base != bare.end() ? base->second.first : 0);
        byName.try_emplace(name, Row{name, 0, 0, 0});
        byName[name].Floor = std::max(calls, 0.0) / executables;
    }
    for (auto& [name, row] : byName) {
        searchTotal += row.Search;
        floorTotal += row.Floor;
        if (row.Search >= 0.05 || row.Floor >= 0.05)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Search > b.Search; });
    std::printf("\nsystem calls per executable, one whole search of %s (%u executables; strace -c -f)\n",
                label.c_str(), executables);
    std::printf("  %-18s%10s%10s%10s\n", "call", "search", "failing", "floor");
    for (const Row& row : rows)
        std::printf("  %-18s%10.2f%10.2f%10.2f\n", row.Name.c_str(), row.Search, row.Errors, row.Floor);
    std::printf("  %-18s%10.2f%10s%10.2f\n", "total", searchTotal, "", floorTotal);
    std::fflush(stdout);
}

struct Options {
    std::vector<unsigned> Sizes;
    std::string Tree;
    unsigned Memory = 65535;
    bool Strace = true;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tree" && i + 1 < argc) {
            options.Tree = argv[++i];
        } else if (arg == "--memory" && i + 1 < argc) {
            options.Memory = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--no-strace") {
            options.Strace = false;
        } else if (const long n = std::strtol(arg.c_str(), nullptr, 10); n > 0) {
            options.Sizes.push_back(static_cast<unsigned>(n));
        } else {
            std::fprintf(stderr,
                         "usage: search_bench [sizes...] [--memory N] [--no-strace]\n"
                         "       search_bench --tree DIR [--no-strace]\n");
            return false;
        }
    }
    if (options.Sizes.empty())
        options.Sizes = {4000, 16000};
    if (!options.Tree.empty()) {
        if (!fs::is_directory(options.Tree)) {
            std::fprintf(stderr, "search_bench: %s is no directory\n", options.Tree.c_str());
            return false;
        }
        options.Sizes.clear();
        options.Memory = 0;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 7 && std::strcmp(argv[1], "--child") == 0) {
        const Place place{argv[3], argv[4], argv[5], argv[6]};
        int childArgc = 1;
        return Child(childArgc, argv, argv[2], place);
    }
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const Place place = MakePlace(options.Tree);
    EnterPlace(place);

    std::vector<Figures> results;
    std::vector<Peak> peaks;
    {
        Program program(argc, argv);
        if (!options.Tree.empty()) {
            std::printf("tree %s\n", place.Tree.c_str());
            results.push_back(Measure(program, place, "tree"));
        }
        for (unsigned count : options.Sizes) {
            fs::remove_all(place.Tree);
            MakeTree(place.Tree, count, true, 3);
            dos::ReloadDriveMap();
            std::printf("size %u\n", count);
            results.push_back(Measure(program, place, std::to_string(count)));
            peaks.push_back(PeakOfSearch(place));
            if (options.Strace && count == options.Sizes.front() && HaveStrace())
                PrintSystemCalls(place, results.back().Executables, text::Format("%u executables", count));
        }
    }
    PrintTable(results);
    std::printf("\n");
    for (size_t i = 0; i < peaks.size(); ++i)
        PrintPeak(text::Format("%u executables", options.Sizes[i]).c_str(), peaks[i]);
    if (!options.Tree.empty())
        PrintPeak("the tree", PeakOfSearch(place));
    if (options.Memory) {
        const double ms = Milliseconds([&] {
            fs::remove_all(place.Tree);
            MakeTree(place.Tree, options.Memory, false, 1);
            PrintPeak(text::Format("%u executables, no other files, one reference each", options.Memory).c_str(),
                      PeakOfSearch(place));
        });
        std::printf("  (that run, tree made and searched: %.1f s)\n", ms / 1000);
    }
    if (options.Strace) {
        if (!HaveStrace())
            std::printf("\nsystem calls: strace is missing (apt-get install strace), left out\n");
        else if (!options.Tree.empty())
            PrintSystemCalls(place, results.back().Executables, "the tree");
    }
    if (gBoxes)
        std::printf("%d message boxes were answered\n", gBoxes);
    fs::remove_all(place.Root);
    return 0;
}
