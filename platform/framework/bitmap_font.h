// The platform's bitmap fonts ("MS Sans Serif" of the dialogs, "System"),
// read from the Windows font files that Debian's fonts-wine installs. Qt
// cannot map characters to the glyphs of a Windows font file, so each face
// is turned into a BDF font with a Unicode encoding and handed to Qt's font
// database; its glyphs and advances are then exactly the file's.
#pragma once

#include "platform/text/text.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace framework {

// One raster face of a font file, as BDF text; empty when the face cannot be
// read (a vector face, a table outside the file).
struct BitmapFace {
    string Family;
    int PixelHeight = 0;      // the cell height
    int InternalLeading = 0;
    int AverageWidth = 0;
    QByteArray Bdf;
};

// The raster faces of a Windows font file (an NE file of FONT resources, or
// one bare FNT resource). Bad or cut input gives fewer faces, never a read
// outside the data.
std::vector<BitmapFace> ReadWindowsFontFile(const std::vector<std::uint8_t>& data);

// Loads "MS Sans Serif" and "System" once, for the screen's pixels per inch,
// from QUELBIN_WINE_FONTS or /usr/share/wine/fonts. True when MS Sans Serif
// came from its bitmap font.
bool EnsurePlatformFonts();

} // namespace framework
