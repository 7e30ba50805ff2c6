// Raw reads and writes of the search files over DOS handles.
#include "searchfile/raw_io.h"

#include "engine/helpers.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/win/message_box.h"

namespace searchfile {

bool WriteChecked(int handle, const string& fileName, const void* data, uint16_t count)
{
    const int n = dos::Write(handle, data, count);
    if (n == count)
        return true;
    if (n >= 0 && dos::LastError() == 0)
        dos::SetLastError(dos::ErrDiskFull);
    ShowMessageId(ids::kOutputFileWrite, fileName, MB_OK, 1);
    return false;
}

int ReadChecked(int handle, const string& fileName, void* data, uint16_t count)
{
    unsigned got = 0;
    auto* out = static_cast<char*>(data);
    while (got < count) {
        const int n = dos::Read(handle, out + got, count - got);
        if (n < 0) {
            ShowMessageId(ids::kInputFileRead, fileName, MB_OK, 1);
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<unsigned>(n);
    }
    return static_cast<int>(got);
}

} // namespace searchfile
