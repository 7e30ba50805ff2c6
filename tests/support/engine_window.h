// Stand-ins for the program around the engine: the settings with the
// program's defaults, and a window whose progress records what it is given
// and can cancel, and whose lists keep their lines as the main window's
// list boxes would, by the list box's own rules (the exceptions sorted, at
// most 32,767 lines each).
#pragma once

#include "engine/helpers.h"
#include "engine/search_engine.h"
#include "engine/search_host.h"
#include "engine/search_result.h"
#include "ids/string_ids.h"
#include "platform/framework/item_lines.h"
#include "platform/framework/list_box.h"
#include "platform/win/strings.h"
#include "resources/string_table.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

class TestLines : public ResultLines {
public:
    static constexpr int MaxLines = TListBox::MaxLines;

    explicit TestLines(bool sorted = false) : Sorted(sorted) {}

    void Clear() override { Items.clear(); }
    int Add(const string& text, uint32_t data) override
    {
        if (static_cast<int>(Items.size()) >= MaxLines)
            return -1;
        const int at = Sorted ? framework::SortedPlace(Items, text.c_str()) : static_cast<int>(Items.size());
        Items.insert(Items.begin() + at, {text, data});
        return at;
    }
    int Count() const override { return static_cast<int>(Items.size()); }
    bool IsSorted() const override { return Sorted; }
    void Hold() override { Held = true; }
    void Show() override
    {
        Held = false;
        ShownCount = Count();
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const framework::ItemLine& line : Items)
            texts.push_back(line.Text);
        return texts;
    }
    uint32_t Data(int i) const { return Items.at(static_cast<std::size_t>(i)).Data; }

    framework::ItemLines Items;
    bool Sorted;
    bool Held = false;
    // The count shown with the lines, -1 until they are shown.
    int ShownCount = -1;
};

// The main window as the engine sees it.
class TestWindow : public SearchProgress, public ResultView {
public:
    void ShowStatus(const string& text) override
    {
        Status.push_back(text);
        if (OnStatus)
            OnStatus(text);
    }
    void PumpWaitingMessages() override
    {
        ++Pumps;
        if (OnPump)
            OnPump();
    }
    bool CancelRequested() const override { return CancelFlag != 0; }
    void RequestCancel() override { CancelFlag = 1; }
    void IdleStep() override { ++IdleSteps; }

    void ClearResult() override
    {
        ++Clears;
        Files.Clear();
        DLLs.Clear();
        Exceptions.Clear();
    }
    ResultLines& FileLines() override { return Files; }
    ResultLines& DLLLines() override { return DLLs; }
    ResultLines& ExceptionLines() override { return Exceptions; }

    // The status texts that begin with prefix.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& t : Status)
            if (t.rfind(prefix, 0) == 0)
                found.push_back(t);
        return found;
    }

    std::vector<std::string> Status;
    int Pumps = 0;
    int IdleSteps = 0;
    int Clears = 0;
    int16_t CancelFlag = 0;
    std::function<void(const std::string&)> OnStatus;
    std::function<void()> OnPump;
    TestLines Files;
    TestLines DLLs;
    TestLines Exceptions{true};
};

// The settings a fresh program reads: its default lists, every exception
// kind listed, the trashcan below c:\quelbin and Windows in c:\windows.
class TestSettings {
public:
    TestSettings()
    {
        win::RegisterStringTable(kStringTable, kStringTableSize);
        SplitCommaList(win::LoadStringText(ids::kDefaultExecutables).c_str(), ExecutableFiles, 1);
        SplitCommaList(win::LoadStringText(ids::kDefaultConfigurations).c_str(), ConfigurationFiles, 1);
        SplitCommaList(win::LoadStringText(ids::kDefaultExtensionsInConfig).c_str(), ExtensionsInConfig, 1);
        SplitCommaList(win::LoadStringText(ids::kDefaultInternal).c_str(), InternalReference, 0);
    }

    // A list set from a comma list, lower case.
    static void Set(TStringArray& list, const std::string& items) { SplitCommaList(items.c_str(), list, 1); }

    SearchSettings Values() const
    {
        SearchSettings s;
        s.ExecutableFiles = &ExecutableFiles;
        s.ConfigurationFiles = &ConfigurationFiles;
        s.ExtensionsInConfig = &ExtensionsInConfig;
        s.InternalReference = &InternalReference;
        s.TrashcanDir = TrashcanDir;
        s.WindowsDirectory = WindowsDirectory;
        s.OnWindows95 = OnWindows95;
        s.Exceptions = Exceptions;
        return s;
    }

    TStringArray ExecutableFiles;
    TStringArray ConfigurationFiles;
    TStringArray ExtensionsInConfig;
    TStringArray InternalReference;
    string TrashcanDir = "c:\\quelbin\\trashcan";
    string WindowsDirectory = "c:\\windows";
    int16_t OnWindows95 = 1;
    ExceptionKinds Exceptions{1, 1, 1, 1, 1};
};

// A result with the engine around it, as one job would see them.
struct TestEngine {
    SearchEngine Engine() { return SearchEngine(Result, Settings.Values(), Window, Window); }

    TestSettings Settings;
    TestWindow Window;
    SearchResult Result;
};

} // namespace enginetest
