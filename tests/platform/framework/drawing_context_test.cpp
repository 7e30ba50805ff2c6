// The drawing context over a painter and the recording context: opaque and
// plain text, fills with the selected brush, the inverting focus
// rectangle, lines without their end point, copies from a memory context,
// bitmaps drawn with a transparent colour, bitmaps and cursors from the
// resources.
#include "platform/framework/gdi.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/resource_data.h"
#include "platform/win/cursor.h"
#include "platform/win/system.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A context painting on an image, as a widget's paint gives one.
class ImageDC {
public:
    // The members are built in the order they are declared, Image, Painter, Context and Dc,
    // because the painter opens on the image and the context takes the address of Context. Moving
    // the fields would open the painter on an image that does not exist yet.
    ImageDC(int w, int h) : Image(w, h, QImage::Format_RGB32), Painter(&Image), Dc(&Context)
    {
        Image.fill(Qt::white);
        Context.Painter = &Painter;
    }
    COLORREF At(int x, int y)
    {
        // The painter is closed for the read and opened again afterwards. QPainter::begin resets
        // pen, brush and font, so whatever is selected must survive in the drawing context and not
        // in the painter.
        Painter.end();
        const QColor c = Image.pixelColor(x, y);
        Painter.begin(&Image);
        return RGB(c.red(), c.green(), c.blue());
    }

    QImage Image;
    QPainter Painter;
    HDC__ Context;
    TDC Dc;
};

TEST(DrawingContext, OpaqueTextFillsItsRectangleAndPlainTextOnlyItsOwnCell)
{
    ImageDC d(200, 40);
    d.Dc.SetBkColor(RGB(255, 0, 0));
    const TRect line(0, 0, 200, 20);
    // The text starts at x 10, but ETO_OPAQUE fills the whole rectangle, so even x 190 turns red.
    ASSERT_TRUE(d.Dc.ExtTextOut(10, 0, ETO_OPAQUE, &line, "ab"));
    EXPECT_EQ(d.At(190, 10), RGB(255, 0, 0));   // far beyond the text
    d.Dc.SetBkMode(TRANSPARENT);
    d.Dc.TextOut(10, 22, "ab");
    // This point is at the top of the cell of the "a", whose ink sits lower, so it shows the
    // background alone: white, as nothing was filled.
    EXPECT_EQ(d.At(11, 22), RGB(255, 255, 255));
    d.Dc.SetBkMode(OPAQUE);
    // Blanks leave no ink, so red inside the cell can come only from the background fill. The fill
    // ends with the text, which leaves x 190 white.
    d.Dc.TextOut(100, 22, "       ");
    EXPECT_EQ(d.At(101, 23), RGB(255, 0, 0));
    EXPECT_EQ(d.At(190, 23), RGB(255, 255, 255));
}

TEST(DrawingContext, FocusRectangleInvertsAndASecondOneTakesItAway)
{
    ImageDC d(50, 30);
    TBrush green(RGB(0, 160, 0));
    d.Dc.FillRect(TRect(0, 0, 50, 30), green);
    d.Painter.end();
    // A deep copy, so the later drawing cannot change the picture it is compared with.
    const QImage before = d.Image.copy();
    d.Painter.begin(&d.Image);
    d.Dc.DrawFocusRect(TRect(5, 5, 45, 25));
    // Each channel is taken from 255: (0, 160, 0) becomes (255, 95, 255).
    EXPECT_EQ(d.At(5, 5), RGB(255, 95, 255));   // inverted green
    EXPECT_EQ(d.At(20, 15), RGB(0, 160, 0));     // inside stays
    d.Dc.DrawFocusRect(TRect(5, 5, 45, 25));
    d.Painter.end();
    // Comparing the whole image also catches a pixel that only one of the two calls touched.
    EXPECT_EQ(d.Image, before);
}

TEST(DrawingContext, PatternCopiesUseTheSelectedBrushAndLinesStopBeforeTheirEnd)
{
    ImageDC d(40, 40);
    TBrush blue(RGB(0, 0, 200));
    d.Dc.SelectObject(blue);
    // Three pixels from 2 cover 2 to 4, so (4, 4) is the last one painted and (5, 5) the first
    // left alone.
    d.Dc.PatBlt(2, 2, 3, 3, PATCOPY);
    EXPECT_EQ(d.At(4, 4), RGB(0, 0, 200));
    EXPECT_EQ(d.At(5, 5), RGB(255, 255, 255));
    TPen red(RGB(255, 0, 0));
    d.Dc.SelectObject(red);
    d.Dc.MoveTo(10, 20);
    d.Dc.LineTo(20, 20);
    EXPECT_EQ(d.At(10, 20), RGB(255, 0, 0));
    EXPECT_EQ(d.At(19, 20), RGB(255, 0, 0));
    EXPECT_EQ(d.At(20, 20), RGB(255, 255, 255));
    // There is no MoveTo here: the line goes on from (20, 20), the end of the last one, although
    // that end point itself was not painted.
    d.Dc.LineTo(20, 30);
    EXPECT_EQ(d.At(20, 21), RGB(255, 0, 0));
    EXPECT_EQ(d.At(20, 30), RGB(255, 255, 255));
}

TEST(DrawingContext, BitmapsComeFromTheResourcesAndCopyThroughAMemoryContext)
{
    // XPM data: the header gives width, height, number of colours and characters per pixel. The
    // rows are red-blue and blue-red.
    static const char* const kTwoByTwo[] = {"2 2 2 1", "r c #FF0000", "b c #0000FF", "rb", "br"};
    framework::RegisterImage({ImageResource::Bitmap, 4711, kTwoByTwo, 0, 0});
    TBitmap bitmap(nullptr, 4711);
    ASSERT_TRUE(bitmap.IsValid());
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_FALSE(TBitmap(nullptr, 4712).IsValid());

    ImageDC d(10, 10);
    TMemoryDC memory(d.Dc);
    memory.SelectObject(bitmap);
    // The red source pixel (0, 0) lands on (3, 3) and the blue one (1, 0) on (4, 3). The copy is
    // two wide, so x 5 stays white.
    ASSERT_TRUE(d.Dc.BitBlt(3, 3, 2, 2, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(d.At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(d.At(4, 3), RGB(0, 0, 255));
    EXPECT_EQ(d.At(5, 3), RGB(255, 255, 255));
    // SRCAND keeps only what both have.
    d.Dc.FillRect(TRect(0, 0, 2, 2), TBrush(RGB(255, 255, 0)));
    // Yellow FFFF00 and red FF0000 leave FF0000, while yellow and blue 0000FF have no bit in
    // common and give black.
    d.Dc.BitBlt(0, 0, 2, 2, memory, 0, 0, SRCAND);
    EXPECT_EQ(d.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.At(1, 0), RGB(0, 0, 0));
}

TEST(DrawingContext, ATransparentBitmapShowsTheBackgroundColourWhereItHasTheTransparentOne)
{
    // Pure blue is transparent; a blue one step off is not.
    static const char* const kNode[] = {"3 2 3 1", "b c #0000FF", "n c #0000FE", "k c #000000", "bnk", "kbb"};
    framework::RegisterImage({ImageResource::Bitmap, 4713, kNode, 0, 0});
    const TBitmap node(nullptr, 4713);
    ImageDC d(10, 10);
    d.Dc.FillRect(TRect(0, 0, 10, 10), TBrush(RGB(0, 160, 0)));
    d.Dc.SetBkColor(RGB(255, 0, 0));
    DrawTransparentBitmap(d.Dc, 4, 5, &node, RGB(0, 0, 255));
    const COLORREF expected[2][3] = {{RGB(255, 0, 0), RGB(0, 0, 254), RGB(0, 0, 0)},
                                     {RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(d.At(4 + x, 5 + y), expected[y][x]) << x << "," << y;
    // Only the bitmap's rectangle is touched; the context keeps its colours.
    EXPECT_EQ(d.At(3, 5), RGB(0, 160, 0));
    EXPECT_EQ(d.At(7, 6), RGB(0, 160, 0));
    EXPECT_EQ(d.At(4, 7), RGB(0, 160, 0));
    EXPECT_EQ(d.Dc.GetBkColor(), RGB(255, 0, 0));
    // The colour given is the one made transparent.
    DrawTransparentBitmap(d.Dc, 0, 0, &node, RGB(0, 0, 254));
    EXPECT_EQ(d.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(d.At(1, 0), RGB(255, 0, 0));
    // No bitmap, or an empty one: nothing drawn.
    const TBitmap missing(nullptr, 4714);
    DrawTransparentBitmap(d.Dc, 8, 8, nullptr, RGB(0, 0, 255));
    DrawTransparentBitmap(d.Dc, 8, 8, &missing, RGB(0, 0, 255));
    EXPECT_EQ(d.At(8, 8), RGB(0, 160, 0));

    TRecordingDC record;
    record.SetBkColor(RGB(0, 0, 128));
    DrawTransparentBitmap(record, 2, 3, &node, RGB(0, 0, 255));
    DrawTransparentBitmap(record, 2, 3, nullptr, RGB(0, 0, 255));
    ASSERT_EQ(record.Calls().size(), 1u);
    const DrawCall& call = record.Calls()[0];
    EXPECT_EQ(call.Kind, DrawCall::TransparentBlit);
    EXPECT_EQ(call.Rect, TRect(2, 3, 5, 5));
    EXPECT_EQ(call.Source, node.GetHandle());
    EXPECT_EQ(call.Color, RGB(0, 0, 255));
    EXPECT_EQ(call.BkColor, RGB(0, 0, 128));
}

TEST(DrawingContext, ARecordingContextKeepsEachCallWithTheStateAtTheCall)
{
    TRecordingDC dc;
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(4, 5, 6));
    const TRect line(0, 16, 300, 32);
    dc.ExtTextOut(2, 16, ETO_OPAQUE, &line, "name.exe");
    // Changed after the first call, which must still report (4, 5, 6) below.
    dc.SetBkColor(RGB(7, 8, 9));
    // The count of 2 cuts the text to "1.".
    dc.TextOut(120, 16, "1.0", 2);
    dc.DrawFocusRect(line);
    TBrush face(RGB(192, 192, 192));
    dc.SelectObject(face);
    dc.PatBlt(0, 0, 4, 5, PATCOPY);
    // Only the two texts, the focus rectangle and the fill are recorded; setting colours and
    // selecting a brush leave no entry of their own.
    ASSERT_EQ(dc.Calls().size(), 4u);
    const DrawCall& first = dc.Calls()[0];
    EXPECT_EQ(first.Kind, DrawCall::Text);
    EXPECT_EQ(first.Str, "name.exe");
    EXPECT_EQ(first.Options, ETO_OPAQUE);
    EXPECT_EQ(first.Rect, line);
    EXPECT_EQ(first.BkColor, RGB(4, 5, 6));
    EXPECT_EQ(first.TextColor, RGB(1, 2, 3));
    EXPECT_EQ(dc.Calls()[1].Str, "1.");
    EXPECT_EQ(dc.Calls()[1].Options, 0u);
    EXPECT_EQ(dc.Calls()[1].BkColor, RGB(7, 8, 9));
    EXPECT_EQ(dc.Calls()[2].Kind, DrawCall::FocusRect);
    EXPECT_EQ(dc.Calls()[3].Kind, DrawCall::Fill);
    EXPECT_EQ(dc.Calls()[3].Rect, TRect(0, 0, 4, 5));
    EXPECT_EQ(dc.Calls()[3].Color, RGB(192, 192, 192));
    // A context that neither paints nor records draws nothing.
    TScreenDC screen;
    EXPECT_FALSE(screen.TextOut(0, 0, "x"));
    EXPECT_FALSE(screen.DrawFocusRect(line));
}

TEST(DrawingContext, CursorsOfTheProgramAreFoundByNumber)
{
    static const char* const kDot[] = {"1 1 1 1", "k c #000000", "k"};
    framework::RegisterImage({ImageResource::Cursor, 4713, kDot, 0, 0});
    TCursor cursor(nullptr, 4713);
    ASSERT_NE(cursor.GetHandle(), nullptr);
    EXPECT_EQ(win::CursorId(cursor), 4713u);
    EXPECT_EQ(TCursor(nullptr, 4714).GetHandle(), nullptr);
}

} // namespace
