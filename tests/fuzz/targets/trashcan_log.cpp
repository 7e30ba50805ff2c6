// The trashcan log as archiving and the maintenance dialog read it: its
// lines, each line's fields, the former path, the copy's place and the
// archive date; then the log written back, which reads as it was.
#include "tests/fuzz/fuzz_support.h"

#include "trashcan/trashcan_log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Context& context = fuzz::Context::Get();
    const TrashcanPlace place{"c:\\quelbin\\trashcan", "c:\\quelbin\\trashcan\\trashcan.log"};
    context.Put("quelbin/trashcan/trashcan.log", data, size);
    const TDate today(5, 1, 1996);
    const std::vector<string> lines = ReadTrashcanLog(place.LogPath);
    for (const string& line : lines) {
        const TrashcanLogFields fields = TrashcanLogFields::Split(line);
        // Archiving writes a line of its own fields and the host's long
        // name, whatever that name holds; the line gives the name back.
        TrashcanLogFields made;
        made.FileName = "app.exe";
        made.TrashcanName = "app00001.exe";
        made.Directory = "c:\\apps";
        made.Date = "5-Jan-96";
        made.LongName = fields.LongName;
        made.Count = 5;
        // A name holding a double quote has no form in the log's lines.
        if (made.LongName.find('"') == string::npos
            && TrashcanLogFields::Split(made.Line()).LongName != made.LongName)
            std::abort();
        fields.FormerPath();
        const string copy = fields.CopyPath(place);
        if (!copy.empty() && !IsBareFileName(fields.TrashcanName))
            std::abort();
        IsKnownDosDirectory(fields.Directory);
        ReadArchiveDate(fields.Date, today);
    }
    string failed;
    if (RewriteTrashcanLog(place.LogPath, lines, failed) && ReadTrashcanLog(place.LogPath) != lines)
        std::abort();
    return 0;
}
