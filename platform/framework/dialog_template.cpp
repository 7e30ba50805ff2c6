// The registry of dialog templates and dialog units.
#include "platform/framework/dialog_template.h"

#include "platform/win/system.h"

#include <QFontMetrics>
#include <QString>

#include <map>

namespace framework {

namespace {

std::map<UINT, const DialogTemplate*>& Templates()
{
    // A function-local static is built on the first call, so registrations made during static
    // initialisation elsewhere find a live map.
    static std::map<UINT, const DialogTemplate*> templates;
    return templates;
}

} // namespace

void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate)
{
    // The map keeps the address, not a copy, so a temporary passed here would leave a dangling
    // pointer.
    Templates()[id] = &dialogTemplate;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    const auto found = Templates().find(id);
    return found == Templates().end() ? nullptr : found->second;
}

TSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing 52 letters' width by 26 gives twice the average; adding 1 before halving rounds up:
    // 338 pixels give 13, then 7.
    return TSize((letters / 26 + 1) / 2, metrics.height());
}

int DialogUnitsToPixelsX(int units, const TSize& baseUnits)
{
    return MulDiv(units, baseUnits.cx, 4);
}

int DialogUnitsToPixelsY(int units, const TSize& baseUnits)
{
    return MulDiv(units, baseUnits.cy, 8);
}

TRect MapDialogRect(const TRect& dialogUnits, const TSize& baseUnits)
{
    // Converting edges, not sizes, lets neighbouring rectangles meet. With a base width of 7,
    // edges 2 and 136 become 4 and 238.
    return TRect(DialogUnitsToPixelsX(dialogUnits.left, baseUnits), DialogUnitsToPixelsY(dialogUnits.top, baseUnits),
                 DialogUnitsToPixelsX(dialogUnits.right, baseUnits), DialogUnitsToPixelsY(dialogUnits.bottom, baseUnits));
}

} // namespace framework
