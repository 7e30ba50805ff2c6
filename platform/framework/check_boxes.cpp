// Check boxes and radio buttons over Qt's, their state kept here.
#include "platform/framework/check_boxes.h"

#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QPalette>
#include <QRadioButton>

#include <cstring>

namespace framework {

namespace {

// The widget's own toggling is undone: a click only tells the object,
// which decides the state and shows it.
template <class Base>
class MarkWidget : public LinkedWidget<Base> {
public:
    MarkWidget(TWindow* owner, QWidget* parent) : LinkedWidget<Base>(owner, parent)
    {
        if constexpr (std::is_same_v<Base, QRadioButton>)
            this->setAutoExclusive(false);
        QObject::connect(this, &QAbstractButton::clicked, this, [this] {
            if (auto* box = dynamic_cast<TCheckBox*>(this->Owner)) {
                this->setChecked(box->GetCheck() == BF_CHECKED);
                box->BNClicked();
            }
        });
    }
};

} // namespace

} // namespace framework

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module)
    : TButton(parent, id, title, x, y, w, h, false, module)
{
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TModule* module) : TButton(parent, resourceId, module) {}

bool TCheckBox::IsAutomatic() const
{
    const DWORD type = Attr.Style & BS_TYPEMASK;
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

void TCheckBox::SetCheck(UINT state)
{
    State = state;
    if (auto* button = qobject_cast<QAbstractButton*>(HWindow))
        button->setChecked(State == BF_CHECKED);
}

void TCheckBox::BNClicked()
{
    if (IsAutomatic())
        Toggle();
    Clicked();
}

UINT TCheckBox::Transfer(void* buffer, TTransferDirection direction)
{
    if (buffer && direction == tdGetData) {
        const uint16_t word = State == BF_CHECKED ? 1 : 0;
        std::memcpy(buffer, &word, sizeof word);
    } else if (buffer && direction == tdSetData) {
        uint16_t word = 0;
        std::memcpy(&word, buffer, sizeof word);
        SetCheck(word == 1 ? BF_CHECKED : BF_UNCHECKED);
    }
    return sizeof(uint16_t);
}

QWidget* TCheckBox::CreateWidget(QWidget* parentWidget)
{
    return new framework::MarkWidget<QCheckBox>(this, parentWidget);
}

void TCheckBox::SyncWidget()
{
    TButton::SyncWidget();
    SetCheck(State);
}

void TCheckBox::SyncText()
{
    if (auto* button = qobject_cast<QAbstractButton*>(HWindow)) {
        button->setText(framework::QtText(Title));
        button->setShortcut(QKeySequence());   // the dialog keys' mnemonic
    }
}

void TCheckBox::ApplyColors()
{
    TWindow::ApplyColors();
}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module)
    : TCheckBox(parent, id, title, x, y, w, h, module)
{
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TModule* module) : TCheckBox(parent, resourceId, module)
{
}

QWidget* TRadioButton::CreateWidget(QWidget* parentWidget)
{
    return new framework::MarkWidget<QRadioButton>(this, parentWidget);
}

void TRadioButton::BNClicked()
{
    if (IsAutomatic() && Parent) {
        // The group: the radio buttons next to this one, up to a group mark
        // or another kind of control.
        const auto& siblings = Parent->GetChildren();
        const auto self = std::find(siblings.begin(), siblings.end(), this);
        const auto isRadio = [](TWindow* w) { return dynamic_cast<TRadioButton*>(w) != nullptr; };
        auto first = self;
        while (first != siblings.begin() && !((*first)->Attr.Style & WS_GROUP) && isRadio(*(first - 1)))
            --first;
        auto last = self + 1;
        while (last != siblings.end() && isRadio(*last) && !((*last)->Attr.Style & WS_GROUP))
            ++last;
        for (auto it = first; it != last; ++it)
            if (*it != this)
                static_cast<TRadioButton*>(*it)->SetCheck(BF_UNCHECKED);
        SetCheck(BF_CHECKED);
    }
    Clicked();
}
