// TEdit: a single-line edit control. Its text lives in the object (the
// window text); what the user types goes there at once and is told to the
// parent with EN_CHANGE. Changes made by the program are not told.
#pragma once

#include "platform/framework/controls.h"

inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;

inline constexpr UINT EN_CHANGE = 0x0300;

class TEdit : public TControl {
public:
    // textLimit: the most characters the user may type, NUL included (0: no limit).
    TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit = 0,
          TModule* module = nullptr);
    TEdit(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    void SetText(const char* text) { SetWindowText(text); }
    string GetText() const { return GetWindowText(); }
    // Selects characters start to end (-1: to the end); the whole text is
    // selected by 0, -1.
    void SetSelection(int start, int end);

    // What a person's typing does: the text replaced, EN_CHANGE to the parent.
    void UserEdited(const string& text);

    UINT TextLimit;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncWidget() override;
    void SyncText() override;
    int CtlColorType() const override { return CTLCOLOR_EDIT; }
};
