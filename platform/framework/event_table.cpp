// The search of the event tables, derived class first.
#include "platform/framework/event_table.h"

namespace {

template <class Match>
const TEventEntry* Search(const TEventTable* table, Match match)
{
    // The End entry alone stops the inner loop, so each table needs one. The first match wins,
    // which lets a derived entry hide its base's.
    for (; table; table = table->Base)
        for (const TEventEntry* entry = table->Entries; entry->Kind != TEventEntry::End; ++entry)
            if (match(*entry))
                return entry;
    return nullptr;
}

} // namespace

const TEventTable& TEventHandler::EventTable()
{
    // The root of each chain: no entries but End, and a null base that ends the search.
    static const TEventEntry entries[] = {TEventEntry{}};
    static const TEventTable table{entries, nullptr};
    return table;
}

const TEventEntry* TEventHandler::FindMessage(UINT msg) const
{
    return Search(&GetEventTable(), [msg](const TEventEntry& e) {
        // Kind is tested too, because command and notification entries also carry WM_COMMAND in
        // Msg. Registered messages are numbered from 0xC000, so lower numbers skip the lookup by
        // name.
        return (e.Kind == TEventEntry::Message && e.Msg == msg) ||
               (e.Kind == TEventEntry::Registered && msg >= 0xC000 && RegisterWindowMessage(e.Name) == msg);
    });
}

const TEventEntry* TEventHandler::FindCommand(UINT id) const
{
    return Search(&GetEventTable(), [id](const TEventEntry& e) { return e.Kind == TEventEntry::Command && e.Id == id; });
}

const TEventEntry* TEventHandler::FindNotify(UINT id, UINT code) const
{
    return Search(&GetEventTable(), [id, code](const TEventEntry& e) {
        return e.Kind == TEventEntry::Notify && e.Id == id && e.Code == code;
    });
}

const TEventEntry* TEventHandler::FindEnabler(UINT id) const
{
    return Search(&GetEventTable(), [id](const TEventEntry& e) { return e.Kind == TEventEntry::Enabler && e.Id == id; });
}
