// The registry of menus, accelerator tables and images.
#include "platform/framework/resource_data.h"

#include "platform/win/cursor.h"

#include <QCursor>
#include <QPixmap>

#include <map>
#include <utility>

namespace framework {

namespace {

// Keeps menus, accelerator tables and images in maps by number and finds them again. Each map is a
// local static built on first use, so no start-up order is needed for it. Entries are shallow
// copies: the item tables, key tables and XPM data are only pointed at and must stay alive as long
// as they can be looked up.
std::map<UINT, MenuResource>& Menus()
{
    static std::map<UINT, MenuResource> menus;
    return menus;
}

std::map<UINT, AcceleratorResource>& Accelerators()
{
    static std::map<UINT, AcceleratorResource> tables;
    return tables;
}

std::map<std::pair<int, UINT>, ImageResource>& Images()
{
    static std::map<std::pair<int, UINT>, ImageResource> images;
    return images;
}

} // namespace

void RegisterMenu(const MenuResource& menu)
{
    Menus().insert_or_assign(menu.Id, menu);
}

void RegisterAccelerators(const AcceleratorResource& table)
{
    Accelerators().insert_or_assign(table.Id, table);
}

void RegisterImage(const ImageResource& image)
{
    Images().insert_or_assign({image.Kind, image.Id}, image);
    // QPixmap needs Qt's application object, so cursors must be registered after it exists.
    if (image.Kind == ImageResource::Cursor && image.Xpm)
        win::RegisterCursor(image.Id, QCursor(QPixmap(image.Xpm), image.HotX, image.HotY));
}

const MenuResource* FindMenu(UINT id)
{
    const auto found = Menus().find(id);
    // The pointer survives the registering of other numbers; registering this one again changes
    // what it points at.
    return found == Menus().end() ? nullptr : &found->second;
}

const AcceleratorResource* FindAccelerators(UINT id)
{
    const auto found = Accelerators().find(id);
    return found == Accelerators().end() ? nullptr : &found->second;
}

const ImageResource* FindImage(ImageResource::Kinds kind, UINT id)
{
    // The kind is part of the key, so a bitmap and an icon may share a number.
    const auto found = Images().find({kind, id});
    return found == Images().end() ? nullptr : &found->second;
}

QPixmap LoadImagePixmap(ImageResource::Kinds kind, UINT id)
{
    const ImageResource* image = FindImage(kind, id);
    return image && image->Xpm ? QPixmap(image->Xpm) : QPixmap();
}

} // namespace framework
