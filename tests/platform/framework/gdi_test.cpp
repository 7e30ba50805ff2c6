// Fonts (the Windows font files, the dialog and list fonts), device contexts and brushes.
#include "platform/framework/bitmap_font.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/gdi.h"
#include "platform/win/system.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Stores the low byte first, as the font format has it: 0x300 becomes 00 03. The caller must leave
// room for both bytes, since nothing here checks the range.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The low word goes first, so 0x1000 becomes 00 10 00 00. Needs four bytes from at.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A version 3 raster font of two characters, 'A' (5 wide) and 'B' (10
// wide, two byte columns), 4 pixels high with an ascent of 3.
std::vector<std::uint8_t> TinyFont()
{
    // The parts lie one after another: the character table at 148, three entries of 6 bytes up to
    // 166, 12 glyph bytes up to 178, then the face name. The third entry belongs to no character
    // and stays zero.
    const std::size_t table = 0x94, entries = 3, bits = table + entries * 6, face = bits + 4 + 8;
    // Six bytes for the name leave one spare zero after "Tiny" and its terminator, 184 bytes in
    // all. The cut-file test counts back from this end, so a change here must be matched there.
    std::vector<std::uint8_t> b(face + 6, 0);
    Put16(b, 0x00, 0x300);
    Put32(b, 0x02, static_cast<std::uint32_t>(b.size()));
    Put16(b, 0x44, 8);      // points
    Put16(b, 0x46, 96);
    Put16(b, 0x48, 96);
    Put16(b, 0x4A, 3);      // ascent
    Put16(b, 0x4C, 1);      // internal leading
    Put16(b, 0x53, 400);
    b[0x55] = 0;            // ANSI
    Put16(b, 0x58, 4);      // pixel height
    b[0x5A] = 0x21;         // variable pitch, swiss
    Put16(b, 0x5B, 7);
    Put16(b, 0x5D, 10);
    b[0x5F] = 'A';
    b[0x60] = 'B';
    // Offsets in the file count from its start, for the name here and for the glyphs below.
    Put32(b, 0x69, static_cast<std::uint32_t>(face));
    // An entry is a width of two bytes and an offset of four. A's glyph begins at 166 and takes 4
    // bytes, so B's begins at 170.
    Put16(b, table + 0, 5);
    Put32(b, table + 2, static_cast<std::uint32_t>(bits));
    Put16(b, table + 6, 10);
    Put32(b, table + 8, static_cast<std::uint32_t>(bits + 4));
    // Glyphs are stored by columns of 8 pixels, each from top to bottom. B's first row is
    // therefore the first byte of each column, FF and C0, which the BDF text gives as FFC0.
    const std::uint8_t glyphs[] = {0x70, 0x88, 0xF8, 0x88,                          // A: one column
                                   0xFF, 0x80, 0xFF, 0x80, 0xC0, 0x40, 0xC0, 0x40};  // B: two columns
    std::copy(std::begin(glyphs), std::end(glyphs), b.begin() + static_cast<std::ptrdiff_t>(bits));
    const char name[] = "Tiny";
    std::copy(std::begin(name), std::end(name), b.begin() + static_cast<std::ptrdiff_t>(face));
    return b;
}

} // namespace

TEST(WindowsFontFiles, ARasterFaceBecomesABdfFontWithTheFilesGlyphsAndAdvances)
{
    const std::vector<framework::BitmapFace> faces = framework::ReadWindowsFontFile(TinyFont());
    ASSERT_EQ(faces.size(), 1u);
    const framework::BitmapFace& face = faces[0];
    EXPECT_EQ(face.Family, "Tiny");
    EXPECT_EQ(face.PixelHeight, 4);
    EXPECT_EQ(face.InternalLeading, 1);
    const std::string bdf = face.Bdf.toStdString();
    EXPECT_NE(bdf.find("FAMILY_NAME \"Tiny\""), std::string::npos);
    EXPECT_NE(bdf.find("PIXEL_SIZE 3\n"), std::string::npos);     // cell 4 less the leading
    EXPECT_NE(bdf.find("CHARS 2\n"), std::string::npos);
    // The scalable width is 5 * 1000 * 72 / (8 * 96) = 468.75, cut to 468. The box is the full
    // cell of 4 rows and starts at -1, because an ascent of 3 leaves one row below the base line.
    EXPECT_NE(bdf.find("ENCODING 65\nSWIDTH 468 0\nDWIDTH 5 0\nBBX 5 4 0 -1\nBITMAP\n70\n88\nF8\n88\n"),
              std::string::npos);
    // Ten pixels give 937.5, cut to 937. The two columns have been joined into rows of four hex
    // digits.
    EXPECT_NE(bdf.find("ENCODING 66\nSWIDTH 937 0\nDWIDTH 10 0\nBBX 10 4 0 -1\nBITMAP\nFFC0\n8040\nFFC0\n8040\n"),
              std::string::npos);
}

TEST(WindowsFontFiles, CutOrBrokenFilesGiveNoFaceAndNeverReadPastTheirEnd)
{
    const std::vector<std::uint8_t> whole = TinyFont();
    // Each length short of the whole is tried, so the cut falls once inside every header field,
    // table entry, glyph and letter of the name.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const auto faces = framework::ReadWindowsFontFile(cut);
        // Until the face's name is whole, there is no face of that name.
        if (length < whole.size() - 2) {
            EXPECT_TRUE(faces.empty() || faces[0].Family != "Tiny") << length;
        }
    }
    // Each damage below is done to a fresh copy of the whole font, so that one fault alone
    // explains the result.
    std::vector<std::uint8_t> vector = whole;
    Put16(vector, 0x42, 1);   // a vector font
    EXPECT_TRUE(framework::ReadWindowsFontFile(vector).empty());
    std::vector<std::uint8_t> outside = whole;
    // This is the offset in A's entry. B is untouched, which is why the face survives with one
    // character.
    Put32(outside, 0x94 + 2, 0xFFFFFFF0u);   // a glyph outside the file is left out
    const auto faces = framework::ReadWindowsFontFile(outside);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NE(faces[0].Bdf.toStdString().find("CHARS 1\n"), std::string::npos);
    std::vector<std::uint8_t> ne(0x40, 0);   // an MZ file whose NE header is missing
    ne[0] = 'M';
    ne[1] = 'Z';
    // The word at 0x3C says where the next header is; 0x1000 lies far beyond the 64 bytes there
    // are.
    Put32(ne, 0x3C, 0x1000);
    EXPECT_TRUE(framework::ReadWindowsFontFile(ne).empty());
}

TEST(Fonts, TheDialogFontHasThePlatformsMetrics)
{
    // The figures below hold for particular bitmap fonts. Without them another font would be
    // measured, so the test is skipped and does not fail.
    if (!framework::EnsurePlatformFonts())
        GTEST_SKIP() << "the bitmap fonts of fonts-wine are not installed";
    // 8 points at 96 per inch are 10.67 pixels, rounded to 11. The minus sign asks for the
    // character height without the leading, so the cell is 11 + 2 = 13.
    const TFont dialog("MS Sans Serif", -MulDiv(8, 96, 72));
    const TEXTMETRIC tm = dialog.GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent, 11);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmInternalLeading, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 5);
    // Dialog templates are laid out in these units, so a change here would move and resize the
    // controls of a dialog.
    EXPECT_EQ(framework::DialogBaseUnits(dialog.GetQFont()), TSize(6, 13));
    EXPECT_EQ(dialog.GetTextExtent("Cancel").cy, 13);

    const TEXTMETRIC system = framework::MetricsOf(framework::SystemFont()->Font);
    EXPECT_EQ(system.tmHeight, 16);
    EXPECT_EQ(framework::DialogBaseUnits(framework::SystemFont()->Font), TSize(8, 16));
}

TEST(Fonts, TheListFontIsAskedInPixelsFromItsPointSize)
{
    // ScreenSize 8 on 96 pixels per inch: height -11.
    const int height = -MulDiv(8, framework::ScreenLogPixelsY(), 72);
    ASSERT_EQ(height, -11);
    const TFont list("Arial", height, 0, 0, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    LOGFONT logFont;
    ASSERT_TRUE(list.GetObject(logFont));
    EXPECT_EQ(logFont.lfHeight, -11);
    EXPECT_STREQ(logFont.lfFaceName, "Arial");
    // Qt's pixel size also leaves out the internal leading, so a height of -11 comes through as
    // 11.
    EXPECT_EQ(QFontInfo(list.GetQFont()).pixelSize(), 11);
    const TEXTMETRIC tm = list.GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    EXPECT_LE(tm.tmAveCharWidth, tm.tmMaxCharWidth);

    // A screen context with the font selected measures with it, and gives it back.
    TScreenDC dc;
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    dc.SelectObject(list);
    TEXTMETRIC selected;
    ASSERT_TRUE(dc.GetTextMetrics(selected));
    EXPECT_EQ(selected.tmHeight, tm.tmHeight);
    // A length of -1 means the text runs to its terminator.
    EXPECT_EQ(dc.GetTextExtent("00.00.0000", -1), list.GetTextExtent("00.00.0000"));
    // The context refers to the font while it is selected; afterwards its record holds none, as
    // the null below shows.
    dc.RestoreFont();
    EXPECT_EQ(dc.GetHDC()->Font, nullptr);
}

TEST(Fonts, ACellHeightPicksThePixelSizeWhoseCellIsClosest)
{
    // A positive height is that of the cell, leading included. Pixel sizes are whole numbers, so
    // the cell may miss 16 by one.
    const TFont byCell("Arial", 16);
    EXPECT_NEAR(byCell.GetHeight(), 16, 1);
    // Here 16 is the character alone and the leading comes on top, which makes the cell higher
    // than the one above.
    const TFont byCharacter("Arial", -16);
    EXPECT_GT(byCharacter.GetHeight(), byCell.GetHeight());
}

TEST(Brushes, CarryTheirColour)
{
    const TBrush face(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(face.GetColor(), RGB(192, 192, 192));
    // The handle points at a record with the colour, and it must agree with what the object itself
    // reports.
    EXPECT_EQ(static_cast<HBRUSH>(face)->Color, RGB(192, 192, 192));
}
