// Windows font files to BDF, and the loading of the platform's fonts.
#include "platform/framework/bitmap_font.h"

#include "platform/image/byte_source.h"
#include "platform/image/executable.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace framework {

namespace {

// The high bit marks a resource type given by number rather than by name, here 8, the fonts;
// ReadNeFonts steps over the entries of other types.
constexpr std::uint16_t kFontResource = 0x8008;

// A font resource's bytes, read with the bounded reads of executables: a
// number that does not fit is no number.
class Bytes {
public:
    explicit Bytes(image::ByteSpan span) : Span(span) {}

    bool Fits(std::uint64_t offset, std::uint64_t count) const
    {
        image::ByteSpan ignored;
        return image::StrictSubstr(Span, offset, count, ignored);
    }
    std::optional<std::uint8_t> U8(std::uint64_t at) const
    {
        if (!Fits(at, 1))
            return std::nullopt;
        return Span.data[at];
    }
    std::optional<std::uint16_t> U16(std::uint64_t at) const
    {
        std::uint16_t v = 0;
        return image::ReadU16(Span, at, v) ? std::optional<std::uint16_t>(v) : std::nullopt;
    }
    std::optional<std::uint32_t> U32(std::uint64_t at) const
    {
        std::uint32_t v = 0;
        return image::ReadU32(Span, at, v) ? std::optional<std::uint32_t>(v) : std::nullopt;
    }
    // The bytes at offset, or none when they do not fit.
    Bytes Sub(std::uint64_t offset, std::uint64_t count) const
    {
        image::ByteSpan part;
        return Bytes(image::StrictSubstr(Span, offset, count, part) ? part : image::ByteSpan{});
    }
    string Text(std::uint64_t at) const
    {
        string s;
        while (Fits(at, 1) && Span.data[at] != 0 && s.size() < 64)
            s.push_back(static_cast<char>(Span.data[at++]));
        return s;
    }

private:
    image::ByteSpan Span;
};

// The FNT header fields the conversion uses.
struct FntHeader {
    std::uint16_t Version, Type, Points, VertRes, HorizRes, Ascent, InternalLeading;
    std::uint8_t Italic, CharSet, PitchAndFamily, FirstChar, LastChar;
    std::uint16_t Weight, PixHeight, AvgWidth, MaxWidth;
    std::uint32_t Face;
};

std::optional<FntHeader> ReadHeader(const Bytes& fnt)
{
    FntHeader h {};
    const auto version = fnt.U16(0x00);
    const auto type = fnt.U16(0x42);
    const auto points = fnt.U16(0x44);
    const auto vres = fnt.U16(0x46);
    const auto hres = fnt.U16(0x48);
    const auto ascent = fnt.U16(0x4A);
    const auto leading = fnt.U16(0x4C);
    const auto italic = fnt.U8(0x50);
    const auto weight = fnt.U16(0x53);
    const auto charSet = fnt.U8(0x55);
    const auto height = fnt.U16(0x58);
    const auto pitch = fnt.U8(0x5A);
    const auto avg = fnt.U16(0x5B);
    const auto max = fnt.U16(0x5D);
    const auto first = fnt.U8(0x5F);
    const auto last = fnt.U8(0x60);
    const auto face = fnt.U32(0x69);
    if (!version || !type || !points || !vres || !hres || !ascent || !leading || !italic || !weight || !charSet ||
        !height || !pitch || !avg || !max || !first || !last || !face)
        return std::nullopt;
    // The values stand in the declaration order of FntHeader. A field moved there must move here
    // too, since the types are alike and the compiler may not notice.
    h = {*version, *type, *points, *vres, *hres, *ascent, *leading, *italic, *charSet, *pitch, *first, *last,
         *weight, *height, *avg, *max, *face};
    // ConvertFace builds on these tests: Ascent within PixHeight keeps the descent from going
    // negative, and nonzero Points and HorizRes keep its SWIDTH division from dividing by zero.
    // Bit 0 of Type marks a vector face.
    if ((h.Version != 0x200 && h.Version != 0x300) || (h.Type & 1) != 0 || h.PixHeight == 0 || h.PixHeight > 255 ||
        h.Ascent > h.PixHeight || h.FirstChar > h.LastChar || h.Points == 0 || h.HorizRes == 0)
        return std::nullopt;
    return h;
}

// The Unicode character of a byte of the face's character set.
char32_t CodePoint(std::uint8_t byte, std::uint8_t charSet)
{
    // Character set 0 is ANSI and is converted through the code page; for the others the byte's
    // own number serves as the code.
    if (charSet != 0)
        return byte;
    const QString s = QString::fromStdString(text::Utf8FromAnsi(string(1, static_cast<char>(byte))));
    return s.isEmpty() ? byte : s.toUcs4().value(0, byte);
}

std::optional<BitmapFace> ConvertFace(const Bytes& fnt)
{
    const std::optional<FntHeader> found = ReadHeader(fnt);
    if (!found)
        return std::nullopt;
    const FntHeader& h = *found;
    const std::uint64_t table = h.Version == 0x200 ? 0x76 : 0x94;
    const std::uint64_t entrySize = h.Version == 0x200 ? 4 : 6;
    const int descent = h.PixHeight - h.Ascent;

    BitmapFace face;
    face.Family = fnt.Text(h.Face);
    if (face.Family.empty())
        return std::nullopt;
    face.PixelHeight = h.PixHeight;
    face.InternalLeading = h.InternalLeading;
    face.AverageWidth = h.AvgWidth;
    const int pixelSize = h.PixHeight - h.InternalLeading;

    string glyphs;
    int count = 0;
    for (int c = h.FirstChar; c <= h.LastChar; ++c) {
        const std::uint64_t entry = table + static_cast<std::uint64_t>(c - h.FirstChar) * entrySize;
        const auto width = fnt.U16(entry);
        std::optional<std::uint32_t> offset = fnt.U32(entry + 2);
        if (h.Version == 0x200) {
            const auto shortOffset = fnt.U16(entry + 2);
            offset = shortOffset ? std::optional<std::uint32_t>(*shortOffset) : std::nullopt;
        }
        if (!width || !offset)
            return std::nullopt;
        const std::uint64_t columns = (*width + 7u) / 8u;
        if (*width == 0 || *width > 255 || !fnt.Fits(*offset, columns * h.PixHeight))
            continue;
        const char32_t code = CodePoint(static_cast<std::uint8_t>(c), h.CharSet);
        glyphs += text::Format("STARTCHAR u%04X\nENCODING %u\nSWIDTH %d 0\nDWIDTH %u 0\nBBX %u %u 0 %d\nBITMAP\n",
                               unsigned(code), unsigned(code), static_cast<int>(*width * 72000u / (std::uint32_t(h.Points) * h.HorizRes)), unsigned(*width),
                               unsigned(*width), unsigned(h.PixHeight), -descent);
        for (std::uint64_t row = 0; row < h.PixHeight; ++row) {
            for (std::uint64_t col = 0; col < columns; ++col)
                glyphs += text::Format("%02X", unsigned(*fnt.U8(*offset + col * h.PixHeight + row)));
            glyphs += '\n';
        }
        glyphs += "ENDCHAR\n";
        ++count;
    }
    if (count == 0)
        return std::nullopt;

    const bool bold = h.Weight >= 600;
    const bool variable = (h.PitchAndFamily & 1) != 0;
    string bdf = text::Format(
        "STARTFONT 2.1\nFONT -windows-%s-%s-%s-normal--%d-%d-%u-%u-%s-%u-iso10646-1\nSIZE %u %u %u\n"
        "FONTBOUNDINGBOX %u %u 0 %d\nSTARTPROPERTIES 10\nFAMILY_NAME \"%s\"\nWEIGHT_NAME \"%s\"\nSLANT \"%s\"\n"
        "PIXEL_SIZE %d\nPOINT_SIZE %u\nFONT_ASCENT %u\nFONT_DESCENT %d\nSPACING \"%s\"\nCHARSET_REGISTRY \"ISO10646\"\n"
        "CHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS %d\n",
        face.Family.c_str(), bold ? "bold" : "medium", h.Italic ? "i" : "r", pixelSize, h.Points * 10,
        unsigned(h.HorizRes), unsigned(h.VertRes), variable ? "p" : "c", h.AvgWidth * 10u, unsigned(h.Points),
        unsigned(h.HorizRes), unsigned(h.VertRes), std::max<unsigned>(h.MaxWidth, 1), unsigned(h.PixHeight), -descent,
        face.Family.c_str(), bold ? "Bold" : "Medium", h.Italic ? "I" : "R", pixelSize, h.Points * 10u,
        unsigned(h.Ascent), descent, variable ? "P" : "C", count);
    bdf += glyphs;
    bdf += "ENDFONT\n";
    face.Bdf = QByteArray::fromStdString(bdf);
    return face;
}

// The FONT resources of an NE file, as its resource table lists them.
std::vector<BitmapFace> ReadNeFonts(image::ByteSpan data)
{
    std::vector<BitmapFace> faces;
    image::MemorySource file(data);
    std::uint64_t newHeader = 0;
    if (image::KindOf(file, newHeader) != image::Kind::Ne)
        return faces;
    const Bytes all(data);
    for (const image::NeResource& resource : image::ReadNeResources(file, newHeader)) {
        if (resource.Type != kFontResource)
            continue;
        if (std::optional<BitmapFace> face = ConvertFace(all.Sub(resource.Offset, resource.Length)))
            faces.push_back(std::move(*face));
    }
    return faces;
}

// A file that cannot be opened gives no bytes, from which ReadWindowsFontFile then makes no faces.
std::vector<std::uint8_t> ReadFile(const string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

string FontDirectory()
{
    const char* dir = std::getenv("QUELBIN_WINE_FONTS");
    return dir && *dir ? string(dir) : string("/usr/share/wine/fonts");
}

// True when at least one face was accepted. Qt answers -1 for a font it cannot take, and the
// remaining faces are still tried.
bool LoadFontFile(const string& path)
{
    bool loaded = false;
    for (const BitmapFace& face : ReadWindowsFontFile(ReadFile(path)))
        if (QFontDatabase::addApplicationFontFromData(face.Bdf) >= 0)
            loaded = true;
    return loaded;
}

} // namespace

std::vector<BitmapFace> ReadWindowsFontFile(const std::vector<std::uint8_t>& data)
{
    const image::ByteSpan span{data.data(), data.size()};
    const Bytes file(span);
    if (file.U16(0) == std::optional<std::uint16_t>(0x5A4D))   // "MZ"
        return ReadNeFonts(span);
    std::vector<BitmapFace> faces;
    if (std::optional<BitmapFace> face = ConvertFace(file))
        faces.push_back(std::move(*face));
    return faces;
}

bool EnsurePlatformFonts()
{
    static const bool dialogFont = [] {
        if (!QGuiApplication::instance())
            return false;
        const QScreen* screen = QGuiApplication::primaryScreen();
        const bool large = screen && screen->logicalDotsPerInchY() >= 108;
        const string dir = FontDirectory() + "/";
        // The outline files stand in for a system without the bitmap ones.
        if (!LoadFontFile(dir + "vgasys.fon"))
            QFontDatabase::addApplicationFont(QString::fromStdString(dir + "system.ttf"));
        if (LoadFontFile(dir + (large ? "sseriff.fon" : "sserife.fon")))
            return true;
        QFontDatabase::addApplicationFont(QString::fromStdString(dir + "ms_sans_serif.ttf"));
        return false;
    }();
    return dialogFont;
}

} // namespace framework
