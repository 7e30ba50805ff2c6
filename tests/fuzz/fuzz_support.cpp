#include "tests/fuzz/fuzz_support.h"

#include "searchfile/search_file.h"

#include "platform/text/date.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <cstdio>

namespace fuzz {

Context& Context::Get()
{
    static Context context;
    return context;
}

Context::Context()
{
    Drive.AddFile('c', "quelbin/quelbin.exe", "");
    Drive.AddDirectory('c', "quelbin/trashcan");
    Drive.AddDirectory('c', "windows/system");
    Drive.AddDirectory('c', "fuzz");
    win::SetProgramHostPath(Drive.Host('c', "quelbin/quelbin.exe"));
    // Every box takes the answer that starts nothing, as no one is there.
    win::SetBoxResponder([](const win::BoxCall& box) { return win::HarmlessAnswer(box.Style); });
    win::FixToday({1996, 1, 5});
    TDate::SetPrintOption(TDate::Normal);
}

std::string Context::Put(const std::string& relative, const uint8_t* data, size_t size)
{
    const std::string host = Drive.Host('c', relative);
    if (FILE* f = std::fopen(host.c_str(), "wb")) {
        if (size != 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::string dos = "c:\\" + relative;
    for (char& c : dos)
        if (c == '/')
            c = '\\';
    return dos;
}

void Context::Remove(const std::string& relative)
{
    std::remove(Drive.Host('c', relative).c_str());
}

void OpenSearchFile(const std::string& relative, const uint8_t* data, size_t size)
{
    Context& context = Context::Get();
    Engine engine;
    const std::string path = context.Put(relative, data, size);
    searchfile::SearchFileReader reader(path);
    if (!reader.IsOpen())
        return;
    enginetest::TestWindow& window = engine.Fixture.Window;
    searchfile::SavedHeader header;
    if (!reader.Read(kVersion, header, engine.Fixture.Result, window, window) || window.CancelRequested())
        return;
    if (reader.IsPacked())
        engine.Get().SearchExceptions();
    else
        engine.Get().ProcessSearchData();
}

} // namespace fuzz
