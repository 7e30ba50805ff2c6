// Order, path handling and display texts of the result records.
#include "engine/records.h"

#include <cstring>

namespace {

// A fixed text field up to its NUL, never past the field.
template <std::size_t N>
std::string_view FieldView(const char (&field)[N])
{
    // The view points into the record itself, so it is good only while the record lives and the
    // field stays unchanged.
    return std::string_view(field, text::FieldLength(field, N));
}

// Unsigned byte order of two texts that end at their NUL; a text that is
// a prefix of the other comes first, as the NUL (0) does.
int CompareTexts(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    // An empty view may carry a null data pointer, as FileNameView's `{}` does, and memcmp must
    // not be given one.
    if (n != 0) {
        // memcmp compares bytes as unsigned, so case counts ("Z" sorts before "a") and accented
        // letters above 0x7F sort after "z".
        const int c = std::memcmp(a.data(), b.data(), n);
        if (c != 0)
            return c;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Compares the first pair of texts, then the second on a tie.
int CompareTwo(std::string_view a1, std::string_view b1, std::string_view a2, std::string_view b2)
{
    const int c = CompareTexts(a1, b1);
    return c != 0 ? c : CompareTexts(a2, b2);
}

// The high word of ls is not shown. Each part too wide for its column becomes 0 on its own, which
// keeps the text at ten characters: ms 0x0003000A with ls 0x00000067 gives "03.10.0103".
string VersionText(uint32_t ms, uint32_t ls)
{
    unsigned major = ms >> 16;
    unsigned minor = ms & 0xFFFF;
    unsigned build = ls & 0xFFFF;
    if (major > 99)
        major = 0;
    if (minor > 99)
        minor = 0;
    if (build > 9999)
        build = 0;
    return text::Format("%.2u.%.2u.%.4u", major, minor, build);
}

} // namespace

// ---- VexFileInformation ----

std::string_view VexFileInformation::DirectoryView() const
{
    return FieldView(Path);
}

std::string_view VexFileInformation::FileNameView() const
{
    const std::size_t dir = text::FieldLength(Path, sizeof Path);
    // Without a NUL in Path there is no second text, and dir + 1 would point past the field.
    if (dir >= sizeof Path)
        return {};
    const char* name = Path + dir + 1;
    return std::string_view(name, text::FieldLength(name, sizeof Path - dir - 1));
}

const char* VexFileInformation::FileName() const
{
    const std::size_t dir = text::FieldLength(Path, sizeof Path);
    if (dir >= sizeof Path)
        return "";
    const char* name = Path + dir + 1;
    const std::size_t room = sizeof Path - dir - 1;
    // Callers get a bare C string, so the name is handed out only when its NUL lies inside the
    // field. A directory NUL in the last byte leaves room 0 and gives "" too.
    return text::FieldLength(name, room) < room ? name : "";
}

void VexFileInformation::SplitPath()
{
    const std::string_view path = DirectoryView();
    const std::size_t at = path.find_last_of("\\/");
    if (at != std::string_view::npos)
        Path[at] = '\0';
}

bool VexFileInformation::operator<(const VexFileInformation& other) const
{
    return CompareTwo(FileNameView(), other.FileNameView(), DirectoryView(), other.DirectoryView()) < 0;
}

bool VexFileInformation::operator==(const VexFileInformation& other) const
{
    // Only the path decides; flags, dates, length and versions may differ between equal records.
    return FileNameView() == other.FileNameView() && DirectoryView() == other.DirectoryView();
}

string VexFileInformation::ProductVersionText() const
{
    return VersionText(ProductVersionMS, ProductVersionLS);
}

string VexFileInformation::FileVersionText() const
{
    return VersionText(FileVersionMS, FileVersionLS);
}

string VexFileInformation::DateText() const
{
    const unsigned month = (FileDate >> 5) & 0x0F;
    const unsigned day = FileDate & 0x1F;
    // The year in two digits, 2027 as 27, as the years of 1980-1999 read.
    const unsigned year = ((FileDate >> 9) + 80u) % 100u;
    return text::Format("%.2u/%.2u/%.2u", month, day, year);
}

string VexFileInformation::TimeText() const
{
    const unsigned hours = FileTime >> 11;
    const unsigned minutes = (FileTime >> 5) & 0x3F;
    // DOS time counts seconds in steps of two: 0x1945 gives "03:10:10".
    const unsigned seconds = (FileTime & 0x1F) * 2u;
    return text::Format("%.2u:%.2u:%.2u", hours, minutes, seconds);
}

string VexFileInformation::TypeText() const
{
    // The first bit that matches wins when a record carries several.
    if (Flags & ffW16)
        return "W16";
    if (Flags & ffW32)
        return "W32";
    if (Flags & ffVxD)
        return "VxD";
    if (Flags & ffDos)
        return "Dos";
    return "???";
}

string VexFileInformation::TypeDescription() const
{
    if (Flags & ffW16)
        return "Windows 3.x 16 Bit Executable";
    if (Flags & ffW32)
        return "Windows 95/NT/OS2 32 Bit Executable";
    // DOS is tested before VxD here, the reverse of TypeText, so a record with both bits gets
    // "VxD" there and the DOS text here.
    if (Flags & ffDos)
        return "DOS Based Executable";
    if (Flags & ffVxD)
        return "Virtual Device Driver";
    return "Unknown Executable Type";
}

string VexFileInformation::LengthText() const
{
    return text::Format("%li", static_cast<long>(FileLength));
}

string VexFileInformation::PathText() const
{
    const std::string_view dir = DirectoryView();
    const std::string_view name = FileNameView();
    string path;
    path.reserve(dir.size() + 1 + name.size());
    // The separator is put back as a backslash even where SplitPath replaced a slash.
    path.append(dir).append(1, '\\').append(name);
    return path;
}

// ---- VexDLLsInFile ----

VexDLLsInFile::VexDLLsInFile(const char* name)
{
    // strnlen stops after 8 bytes, so a longer name needs no NUL within reach, and the ninth byte
    // of Name is left for the NUL.
    if (name)
        text::CopyToField(Name, sizeof Name, std::string_view(name, strnlen(name, sizeof Name - 1)));
}

std::string_view VexDLLsInFile::NameView() const
{
    return FieldView(Name);
}

bool VexDLLsInFile::operator<(const VexDLLsInFile& other) const
{
    const int c = CompareTexts(NameView(), other.NameView());
    // The index breaks ties, so the references to one module stand together in ascending file
    // order.
    return c != 0 ? c < 0 : FileIndex < other.FileIndex;
}

bool VexDLLsInFile::operator==(const VexDLLsInFile& other) const
{
    return NameView() == other.NameView() && FileIndex == other.FileIndex;
}

// ---- VexINIInformation ----

VexINIInformation::VexINIInformation(uint16_t kind) : Kind(kind) {}

std::string_view VexINIInformation::KeyView() const
{
    return FieldView(Key);
}

std::string_view VexINIInformation::DLLFileView() const
{
    return FieldView(DLLFile);
}

std::string_view VexINIInformation::ConfigFileView() const
{
    return FieldView(ConfigFile);
}

std::string_view VexINIInformation::SectionView() const
{
    return FieldView(Section);
}

bool VexINIInformation::operator<(const VexINIInformation& other) const
{
    // Only the left Kind is read, so records sorted together must agree in bit 0; otherwise a < b
    // and b < a could use different fields and the order would break down.
    if (Kind & 1)
        return CompareTwo(KeyView(), other.KeyView(), DLLFileView(), other.DLLFileView()) < 0;
    return CompareTwo(DLLFileView(), other.DLLFileView(), ConfigFileView(), other.ConfigFileView()) < 0;
}

bool VexINIInformation::operator==(const VexINIInformation& other) const
{
    // These are the same fields that operator< compares, so two records are equal exactly when
    // neither sorts first. Section never counts, nor does ConfigFile in key order.
    if (Kind & 1)
        return KeyView() == other.KeyView() && DLLFileView() == other.DLLFileView();
    return DLLFileView() == other.DLLFileView() && ConfigFileView() == other.ConfigFileView();
}
