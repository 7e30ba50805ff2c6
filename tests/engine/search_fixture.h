// The program installed on a temporary drive with the program's default
// settings and an engine on a result, for the tests of the search, the
// lookups, the post-processing and the exception search. Results can be
// made by a search or put together record by record.
#pragma once

#include "tests/app/program_home.h"
#include "tests/support/engine_window.h"
#include "tests/support/result_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace search_test {

using enginetest::TestWindow;
using enginetest::TestLines;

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

inline std::vector<ExceptionLine> ExceptionLines(const TestLines& list)
{
    std::vector<ExceptionLine> lines;
    for (int i = 0; i < list.Count(); ++i) {
        const ExceptionItemData data = ExceptionItemData::Of(list.Data(i));
        lines.push_back({list.Items[static_cast<std::size_t>(i)].Text, data.Kind, data.FileIndex});
    }
    return lines;
}

class SearchTest : public testing::Test {
protected:
    SearchEngine Engine() { return engine.Engine(); }

    // An empty result, as a search starts with it.
    void Reset() { Engine().ResetSearchData(); }

    // A file record made as the reader makes it, with references named as
    // in the header (extensions kept); returns nothing, the array sorts it.
    void AddFile(const std::string& path, const std::vector<std::string>& references = {}, uint16_t flags = 0)
    {
        support::AddFileRecord(result, path, references, flags);
    }

    // One configuration entry in both arrays, as the reader adds it.
    void AddEntry(const std::string& key, const std::string& dllFile, const std::string& configFile = "system.ini",
                  const std::string& section = "boot")
    {
        VexINIInformation entry;
        text::CopyToField(entry.Key, sizeof entry.Key, key);
        text::CopyToField(entry.DLLFile, sizeof entry.DLLFile, dllFile);
        text::CopyToField(entry.ConfigFile, sizeof entry.ConfigFile, configFile);
        text::CopyToField(entry.Section, sizeof entry.Section, section);
        result.AddConfiguration(entry);
    }

    const VexFileInformation& File(uint32_t i) const
    {
        return std::as_const(*result.FileInformation())[static_cast<int32_t>(i)];
    }
    const VexDLLsInFile& Key(uint32_t i) const
    {
        return std::as_const(*result.DLLKeyInformation())[static_cast<int32_t>(i)];
    }
    // The index of the file of a full path, 0xFFFF when there is none.
    uint16_t FileAt(const std::string& path) const
    {
        for (uint32_t i = 0; i < result.FileInformation()->Count(); ++i)
            if (File(i).PathText() == path)
                return static_cast<uint16_t>(i);
        return 0xFFFF;
    }

    fixtures::ProgramHome home;
    TStringArray startDirectories;
    enginetest::TestEngine engine;
    SearchResult& result = engine.Result;
    enginetest::TestSettings& settings = engine.Settings;
    TestWindow& window = engine.Window;
};

} // namespace search_test
