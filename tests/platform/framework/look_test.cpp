// The look drawn on screen: the System font of menus and message boxes, text
// without smoothing, greyed items grey under the highlight.
#include "platform/framework/application.h"
#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/framework/window.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <QDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

QRgb Sys(int index)
{
    const COLORREF c = GetSysColor(index);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

std::set<QRgb> ColoursIn(const QImage& image, const QRect& area)
{
    std::set<QRgb> colours;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

std::string Names(const std::set<QRgb>& colours)
{
    std::string names;
    for (const QRgb c : colours)
        names += QColor(c).name().toStdString() + " ";
    return names;
}

// A message box of the style, laid out as it would show.
std::unique_ptr<QDialog> Box(const char* text, UINT style, QWidget* owner = nullptr)
{
    win::BoxCall box;
    box.Owner = owner;
    box.Text = text;
    box.Caption = "Quelbin";
    box.Style = style;
    return win::MakePlatformBox(box);
}

QLabel* TextOf(QWidget* box)
{
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            return label;
    return nullptr;
}

} // namespace

TEST(Look, MenusAndMessageBoxesShowTheSystemFontWhateverTheirWindowsFont)
{
    TApplication app("LookFontTest");
    const TFont list("Arial", -11, 0, 0, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    QWidget frame;
    frame.setFont(list.GetQFont());   // as the main window's lists font does
    auto* bar = new QMenuBar(&frame);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"));
    bar->ensurePolished();
    file->ensurePolished();

    for (QWidget* menu : {static_cast<QWidget*>(bar), static_cast<QWidget*>(file)}) {
        const QFontInfo shown(menu->font());
        EXPECT_EQ(shown.family().toStdString(), "System") << menu->metaObject()->className();
        EXPECT_EQ(QFontMetrics(menu->font()).height(), 16) << menu->metaObject()->className();
    }
    // A window given no font shows the System font too.
    QWidget plain;
    EXPECT_EQ(QFontInfo(plain.font()).family().toStdString(), "System");

    const std::unique_ptr<QDialog> box = Box("Nothing to search for yet.", MB_OK, &frame);
    ASSERT_NE(TextOf(box.get()), nullptr);
    for (QWidget* child : box->findChildren<QWidget*>())
        EXPECT_EQ(QFontInfo(child->font()).family().toStdString(), "System") << child->metaObject()->className();
}

TEST(Look, NoTextIsSmoothed)
{
    TApplication app("LookSmoothTest");
    // The fonts the program makes, drawn black on white by a device context.
    for (const char* face : {"Arial", "MS Sans Serif", "System", "Courier New", "Times New Roman"}) {
        const TFont font(face, -13);
        QImage image(240, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        HDC__ context;
        context.Painter = &painter;
        TDC dc(&context);
        dc.SelectObject(font);
        dc.SetTextColor(RGB(0, 0, 0));
        ASSERT_TRUE(dc.TextOut(2, 2, "Qualified: c:\\windows\\system\\gdi.exe"));
        painter.end();
        EXPECT_EQ(ColoursIn(image, image.rect()), (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}))
            << face << ": " << Names(ColoursIn(image, image.rect()));
    }

    // An enabled menu item: the menu's face and black, nothing between.
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Start &New DLL Search\tCtrl+N"));
    const QImage shown = menu.grab().toImage();
    EXPECT_EQ(ColoursIn(shown, menu.actionGeometry(item).adjusted(2, 0, -2, 0)),
              (std::set<QRgb>{Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT)}))
        << Names(ColoursIn(shown, menu.actionGeometry(item)));

    // A message box's text: the box's face and black.
    const std::unique_ptr<QDialog> box = Box("Search information has changed.", MB_YESNO);
    const QLabel* text = TextOf(box.get());
    ASSERT_NE(text, nullptr);
    const QImage image = box->grab().toImage();
    EXPECT_EQ(ColoursIn(image, text->geometry()), (std::set<QRgb>{Sys(COLOR_BTNFACE), qRgb(0, 0, 0)}))
        << Names(ColoursIn(image, text->geometry()));
}

TEST(Look, AGreyedItemStaysGreyUnderTheHighlight)
{
    TApplication app("LookGreyTest");
    const QRgb navy = Sys(COLOR_HIGHLIGHT), grey = Sys(COLOR_GRAYTEXT), white = Sys(COLOR_HIGHLIGHTTEXT);

    QMenu menu;
    QAction* greyed = menu.addAction(QStringLiteral("&Open Prior DLL Search\tCtrl+O"));
    greyed->setEnabled(false);
    QAction* enabled = menu.addAction(QStringLiteral("Start &New DLL Search\tCtrl+N"));
    struct Case {
        QAction* highlighted;
        std::set<QRgb> colours;
    };
    for (const Case& c : {Case{greyed, {navy, grey}}, Case{enabled, {navy, white}}}) {
        menu.setActiveAction(c.highlighted);
        const QImage shown = menu.grab().toImage();
        const QRect row = menu.actionGeometry(c.highlighted).adjusted(2, 0, -2, 0);
        EXPECT_EQ(ColoursIn(shown, row), c.colours) << c.highlighted->text().toStdString() << ": "
                                                    << Names(ColoursIn(shown, row));
    }

    // The selected line of a greyed list.
    TWindow parent(nullptr, "Lists");
    auto* list = new TListBox(&parent, 651, 0, 0, 160, 80);
    list->AddString("krnl386.exe");
    list->AddString("user.exe");
    parent.MoveWindow(0, 0, 200, 100);
    ASSERT_TRUE(parent.Create());
    parent.Show(SW_SHOW);
    list->SetSelIndex(1);
    list->EnableWindow(false);
    auto* view = qobject_cast<QListView*>(list->GetHandle());
    ASSERT_NE(view, nullptr);
    const QImage shown = view->viewport()->grab().toImage();
    QRect line = view->visualRect(view->model()->index(1, 0));
    line.setRight(line.left() + 60);
    const std::set<QRgb> colours = ColoursIn(shown, line);
    EXPECT_TRUE(colours.count(navy)) << Names(colours);
    EXPECT_TRUE(colours.count(grey)) << Names(colours);
    EXPECT_FALSE(colours.count(white)) << Names(colours);
}
