// Check boxes and radio buttons. Their state lives in the object (BF_
// values); the Qt widget shows it. An automatic check box (BS_AUTOCHECKBOX)
// changes its mark when clicked; an automatic radio button
// (BS_AUTORADIOBUTTON) takes the mark and clears it from the other radio
// buttons of its group. Each tells its parent of a click (BN_CLICKED).
//
// Both take part in a dialog's data transfer: one 16-bit word each, 1 for
// a marked control, 0 for one without its mark.
#pragma once

#include "platform/framework/controls.h"

#include <cstdint>

inline constexpr UINT BF_UNCHECKED = 0;
inline constexpr UINT BF_CHECKED = 1;
inline constexpr UINT BF_GRAYED = 2;

enum TTransferDirection { tdGetData, tdSetData, tdSizeData };

namespace framework {

// A control that takes part in a dialog's data transfer: it copies its
// state into the buffer (tdGetData) or from it (tdSetData) and returns the
// bytes it used.
class TransferControl {
public:
    virtual ~TransferControl() = default;
    virtual UINT Transfer(void* buffer, TTransferDirection direction) = 0;
};

} // namespace framework

class TCheckBox : public TButton, public framework::TransferControl {
public:
    TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module = nullptr);
    TCheckBox(TWindow* parent, int resourceId, TModule* module = nullptr);

    UINT GetCheck() const { return State; }
    void SetCheck(UINT state);
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle() { SetCheck(State == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }
    // What a click does: an automatic box changes its mark; the parent is told.
    virtual void BNClicked();

    UINT Transfer(void* buffer, TTransferDirection direction) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncWidget() override;
    void SyncText() override;
    void ApplyColors() override;
    bool IsAutomatic() const;

    UINT State = BF_UNCHECKED;
};

class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module = nullptr);
    TRadioButton(TWindow* parent, int resourceId, TModule* module = nullptr);

    // An automatic radio button takes the mark and clears its group's others.
    void BNClicked() override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
};
