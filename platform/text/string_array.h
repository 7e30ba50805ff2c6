// TStringArray: the platform's growable array of texts.
#pragma once

#include "platform/text/text.h"

#include <climits>
#include <cstddef>
#include <vector>

class TStringArray {
public:
    // Bounds and growth step are kept for the callers' sake; the storage
    // grows as needed.
    explicit TStringArray(int upper = 10, int lower = 0, int delta = 10)
        : LowerBound(lower), Delta(delta)
    {
        if (upper > lower)
            Items.reserve(static_cast<std::size_t>(upper - lower));
    }

    // The value Find gives for a text that is not in the array.
    static constexpr int NotFound = INT_MAX;

    int Add(const string& s)
    {
        Items.push_back(s);
        return 1;
    }

    // Inserts before position loc; a loc past the end appends.
    int AddAt(const string& s, int loc)
    {
        const std::size_t at = Clamp(loc);
        Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(at), s);
        return 1;
    }

    // Removes the element at loc; 0 when there is none.
    int Destroy(int loc)
    {
        if (loc < 0 || static_cast<std::size_t>(loc) >= Items.size())
            return 0;
        Items.erase(Items.begin() + loc);
        return 1;
    }
    int Detach(int loc) { return Destroy(loc); }

    // Position of the first element equal to s (exact comparison).
    int Find(const string& s) const
    {
        for (std::size_t i = 0; i < Items.size(); ++i)
            if (Items[i] == s)
                return static_cast<int>(i);
        return NotFound;
    }

    void Flush() { Items.clear(); }
    bool IsEmpty() const { return Items.empty(); }
    unsigned GetItemsInContainer() const { return static_cast<unsigned>(Items.size()); }
    unsigned ArraySize() const { return static_cast<unsigned>(Items.capacity()); }
    int LowerBoundValue() const { return LowerBound; }
    int GrowthDelta() const { return Delta; }

    // Indexing past the end grows the array with empty texts, as the
    // platform's arrays do; a negative index is taken as 0.
    string& operator[](int loc)
    {
        const std::size_t at = loc < 0 ? 0 : static_cast<std::size_t>(loc);
        if (at >= Items.size())
            Items.resize(at + 1);
        return Items[at];
    }
    const string& operator[](int loc) const
    {
        static const string empty;
        if (loc < 0 || static_cast<std::size_t>(loc) >= Items.size())
            return empty;
        return Items[static_cast<std::size_t>(loc)];
    }

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    std::size_t Clamp(int loc) const
    {
        if (loc < 0)
            return 0;
        return static_cast<std::size_t>(loc) > Items.size() ? Items.size() : static_cast<std::size_t>(loc);
    }

    std::vector<string> Items;
    int LowerBound;
    int Delta;
};
