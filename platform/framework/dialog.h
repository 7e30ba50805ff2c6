// TDialog: a window built from a dialog template, run modally (Execute,
// over Qt's dialog exec) or modelessly (Create). Every control of the
// template gets an object: one the program made with a control's
// resource-id constructor, or else one the dialog makes itself, so every
// control can be found by id. A control object made after the dialog (in a
// derived SetupWindow, say) takes over the one the dialog made for its id.
//
// Enter, Escape and the close button arrive as IDOK and IDCANCEL commands;
// the dialog's table answers them (CmOk: CanClose, then the end with IDOK;
// CmCancel: the end with IDCANCEL). The dialog asks its own WM_CTLCOLOR
// handler for its background (CTLCOLOR_DLG), and each control asks it for
// the control's kind.
#pragma once

#include "platform/framework/check_boxes.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/gdi.h"
#include "platform/framework/window.h"

#include <functional>
#include <memory>
#include <vector>

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, UINT resId, TModule* module = nullptr);
    ~TDialog() override;

    // Runs the dialog modally and returns the code it ended with; -1 when it
    // cannot be made (no template).
    virtual int Execute();
    // Makes the dialog modeless; false when it cannot be made.
    bool Create() override;
    // Ends a modal dialog with a code (its Execute returns it); destroys a
    // modeless one.
    virtual void EndDialog(int retValue);
    void Destroy(int retValue = 0) override;
    void CloseWindow(int retValue = IDCANCEL) override;
    // The base set-up (late control objects take their controls), then the
    // controls put back in the template's order.
    void SetupWindow() override;

    bool IsModal() const { return Modal; }
    UINT GetResourceId() const { return ResId; }
    const framework::DialogTemplate* GetTemplate() const { return Template; }
    const TFont* GetDialogFont() const { return DialogFont.get(); }
    // The controls in the dialog keys' order: the template's, then any
    // other children.
    std::vector<TWindow*> GetControls() const;
    TSize GetBaseUnits() const { return BaseUnits; }
    // Dialog units to pixels, with this dialog's font.
    void MapDialogRect(TRect& rect) const;
    // Centres the dialog on its parent (each half rounded towards zero),
    // its size kept; nothing without a parent.
    void CentreOnParent();

    // The data transfer: a buffer the controls that take part in it (check
    // boxes, radio buttons) fill in the order they were made, and read at
    // set-up; OK fills it before the dialog ends.
    void SetTransferBuffer(void* buffer) { TransferBuffer = buffer; }
    void* GetTransferBuffer() const { return TransferBuffer; }
    virtual void TransferData(TTransferDirection direction);

    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, char* buffer, int size) const;

    virtual void CmOk();
    virtual void CmCancel();

    const char* GetClassName() override { return "TDialog"; }

    DECLARE_EVENT_TABLE(TDialog);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    // The dialog's frame, then the controls of its template.
    void SyncWidget() override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int CtlColorType() const override { return CTLCOLOR_DLG; }
    bool ApplyResourceAttributes(TWindow& child) override;
    void ChildRemoved(TWindow* child) override;

private:
    bool Prepare();
    void MakeControls();
    void FillFromTemplate(TWindow& child, const framework::DialogControl& control);

    UINT ResId;
    const framework::DialogTemplate* Template = nullptr;
    std::unique_ptr<TFont> DialogFont;
    TSize BaseUnits;
    // The object of each control of the template, in template order.
    std::vector<TWindow*> ControlObjects;
    std::vector<bool> MadeHere;
    void* TransferBuffer = nullptr;
    bool Modal = false;
    bool Ended = false;
    int Result = IDCANCEL;
};

namespace framework {

// Makes the object of a template control whose class is the program's own
// (the framework knows STATIC, BUTTON and LISTBOX).
using ControlMaker = std::function<TWindow*(TWindow* dialog, const DialogControl& control)>;
void RegisterControlClass(const char* className, ControlMaker maker);

} // namespace framework
