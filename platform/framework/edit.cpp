// The edit control over a QLineEdit that shows the object's text.
#include "platform/framework/edit.h"

#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"

#include <QLineEdit>

namespace framework {

namespace {

class EditWidget : public LinkedWidget<QLineEdit> {
public:
    EditWidget(TWindow* owner, QWidget* parent) : LinkedWidget<QLineEdit>(owner, parent)
    {
        setFrame(true);
        connect(this, &QLineEdit::textEdited, this, [this](const QString& edited) {
            if (auto* edit = dynamic_cast<TEdit*>(Owner))
                edit->UserEdited(AnsiText(edited));
        });
    }
};

} // namespace

} // namespace framework

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit,
             TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), TextLimit(textLimit)
{
    Attr.Style |= WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), TextLimit(textLimit)
{
}

void TEdit::SetSelection(int start, int end)
{
    if (auto* line = qobject_cast<QLineEdit*>(HWindow)) {
        const int length = line->text().size();
        const int to = end < 0 || end > length ? length : end;
        const int from = start < 0 ? 0 : start > to ? to : start;
        line->setSelection(from, to - from);
    }
}

void TEdit::UserEdited(const string& text)
{
    Title = text;
    if (Attr.Style & ES_LOWERCASE)
        text::ToLowerInPlace(Title);
    if (Parent)
        Parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Attr.Id), EN_CHANGE),
                            reinterpret_cast<LPARAM>(HWindow));
}

QWidget* TEdit::CreateWidget(QWidget* parentWidget)
{
    return new framework::EditWidget(this, parentWidget);
}

void TEdit::SyncWidget()
{
    TControl::SyncWidget();
    if (auto* line = qobject_cast<QLineEdit*>(HWindow)) {
        if (TextLimit > 1)
            line->setMaxLength(static_cast<int>(TextLimit - 1));
        line->setFrame((Attr.Style & WS_BORDER) != 0);
    }
    SyncText();
}

void TEdit::SyncText()
{
    if (auto* line = qobject_cast<QLineEdit*>(HWindow)) {
        const QString shown = framework::QtText(Title);
        if (line->text() != shown)
            line->setText(shown);
    }
}
