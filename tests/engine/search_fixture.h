// The program installed on a temporary drive with its application object
// and a main window (not created), for the tests of the search, the
// lookups, the post-processing and the exception search. Results can be
// made by a search or put together record by record.
#pragma once

#include "app/application.h"
#include "app/main_window.h"
#include "platform/framework/message_bar.h"
#include "tests/app/program_home.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace search_test {

// A status bar that keeps every text it is given.
class RecordingBar : public TStatusBar {
public:
    std::vector<std::string> Texts;
    void SetText(const char* text) override
    {
        Texts.emplace_back(text ? text : "");
        TStatusBar::SetText(text);
    }
    // The texts that begin with prefix.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& t : Texts)
            if (t.rfind(prefix, 0) == 0)
                found.push_back(t);
        return found;
    }
};

inline std::vector<std::string> Lines(const TListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

// A line and its item data as the exceptions list holds them.
struct ExceptionLine {
    std::string Text;
    uint16_t Kind;
    uint16_t FileIndex;
    bool operator==(const ExceptionLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ExceptionLine& line)
{
    return out << '{' << '"' << line.Text << "\", 0x" << std::hex << line.Kind << ", 0x" << line.FileIndex
               << std::dec << '}';
}

inline std::vector<ExceptionLine> ExceptionLines(const TListBox& list)
{
    std::vector<ExceptionLine> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        const ExceptionItemData data = ExceptionItemData::Of(list.GetItemData(i));
        lines.push_back({list.GetString(i), data.Kind, data.FileIndex});
    }
    return lines;
}

class SearchTest : public testing::Test {
protected:
    // The application reads the settings given (INI lines of [Quelbin]).
    void Start(const std::string& settings = "")
    {
        home.WriteIni("[Quelbin]\r\n" + settings);
        app = std::make_unique<quelbinApp>();
        app->StatusBar = &bar;
        window = std::make_unique<quelbinWindow>();
    }

    void TearDown() override
    {
        window.reset();
        if (app)
            app->StatusBar = nullptr;
        app.reset();
    }

    // An empty result, as a search starts with it.
    void Reset() { window->ResetSearchData(); }

    // A file record made as the reader makes it, with references named as
    // in the header (extensions kept); returns nothing, the array sorts it.
    void AddFile(const std::string& path, const std::vector<std::string>& references = {}, uint16_t flags = 0)
    {
        VexFileInformation file;
        file.Flags = flags;
        text::CopyToField(file.Path, sizeof file.Path, path);
        file.SplitPath();
        if (!references.empty()) {
            file.FirstReference = static_cast<uint16_t>(window->DLLInformation->Count());
            file.ReferenceCount = static_cast<uint16_t>(references.size());
        }
        for (const std::string& name : references) {
            VexDLLsInFile reference;
            window->SetDLLName(reference, name.c_str(), static_cast<int>(name.size()));
            window->DLLInformation->Add(reference);
        }
        window->FileInformation->Add(file);
    }

    // One configuration entry in both arrays.
    void AddEntry(const std::string& key, const std::string& dllFile, const std::string& configFile = "system.ini",
                  const std::string& section = "boot")
    {
        VexINIInformation entry(ikKeyOrder);
        text::CopyToField(entry.Key, sizeof entry.Key, key);
        text::CopyToField(entry.DLLFile, sizeof entry.DLLFile, dllFile);
        text::CopyToField(entry.ConfigFile, sizeof entry.ConfigFile, configFile);
        text::CopyToField(entry.Section, sizeof entry.Section, section);
        window->INIConfigurationInformation->Add(entry);
        entry.Kind = ikDLLOrder;
        window->DLLConfigurationInformation->Add(entry);
    }

    const VexFileInformation& File(uint32_t i) const
    {
        return std::as_const(*window->FileInformation)[static_cast<int32_t>(i)];
    }
    const VexDLLsInFile& Key(uint32_t i) const
    {
        return std::as_const(*window->DLLKeyInformation)[static_cast<int32_t>(i)];
    }
    // The index of the file of a full path, 0xFFFF when there is none.
    uint16_t FileAt(const std::string& path) const
    {
        for (uint32_t i = 0; i < window->FileInformation->Count(); ++i)
            if (File(i).PathText() == path)
                return static_cast<uint16_t>(i);
        return 0xFFFF;
    }

    fixtures::ProgramHome home;
    RecordingBar bar;
    std::unique_ptr<quelbinApp> app;
    std::unique_ptr<quelbinWindow> window;
};

} // namespace search_test
