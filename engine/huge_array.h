// Growable arrays of records in one contiguous block: vectors that own the
// storage (plain, counted, counted and sorted) and arrays over them whose
// indexing grows the storage.
//
// The logical Limit grows by fixed steps of Delta, as the result arrays
// always have; the block beneath it grows geometrically, so a long run of
// adds copies each element a bounded number of times. Elements up to Limit
// are always readable, and the block past Limit is kept zeroed, so raising
// Limit inside the block shows zeroed elements as a fresh block would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Element storage as one array of default-constructed (zeroed) elements.
class THugeStandardAllocator {
public:
    template <class T>
    static T* AllocateElements(uint32_t count)
    {
        return count == 0 ? nullptr : new T[count]();
    }

    template <class T>
    static void FreeElements(T* block)
    {
        delete[] block;
    }
};

// Owns the block: Data and its Limit. A vector of this kind never grows.
template <class T, class A>
class THugeVectorImpBase : public A {
public:
    using CondFunc = int (*)(const T&, void*);
    using IterFunc = void (*)(T&, void*);

    // Returned by every Find that finds nothing.
    static constexpr uint32_t NotFound = 0xFFFFFFFFu;

    explicit THugeVectorImpBase(uint32_t limit)
        : Data(A::template AllocateElements<T>(limit)), Limit(limit), Capacity(limit)
    {
    }

    THugeVectorImpBase(const THugeVectorImpBase& other)
        : A(other), Data(A::template AllocateElements<T>(other.Limit)), Limit(other.Limit),
          Capacity(other.Limit)
    {
        std::copy(other.Data, other.Data + other.Limit, Data);
    }

    // Takes the other's Limit and every element up to it.
    THugeVectorImpBase& operator=(const THugeVectorImpBase& other)
    {
        if (Data == other.Data)
            return *this;
        T* block = A::template AllocateElements<T>(other.Limit);
        std::copy(other.Data, other.Data + other.Limit, block);
        A::template FreeElements<T>(Data);
        Data = block;
        Limit = other.Limit;
        Capacity = other.Limit;
        return *this;
    }

    virtual ~THugeVectorImpBase() { A::template FreeElements<T>(Data); }

    virtual uint32_t Top() const { return Limit; }
    virtual uint32_t Count() const { return Limit; }
    virtual uint32_t GetDelta() const { return 0; }
    // Storage is zeroed when allocated: nothing to do.
    virtual void Zero(uint32_t /*from*/, uint32_t /*to*/) {}

    uint32_t GetLimit() const { return Limit; }

    // Element i. Past Limit there is no element: the non-const form hands
    // out a scratch element zeroed afresh on every such call (writes to it
    // reach nothing), the const form a shared zeroed one.
    T& operator[](uint32_t i) { return i < Limit ? Data[i] : OutsideElement(); }
    const T& operator[](uint32_t i) const { return i < Limit ? Data[i] : ZeroedElement(); }

    // What indexing gives where there is no element.
    T& OutsideElement()
    {
        Outside = T();
        return Outside;
    }

    static const T& ZeroedElement()
    {
        static const T zeroed{};
        return zeroed;
    }

    // Grows Limit to the next step of GetDelta() that holds newSize
    // elements, element i moving to i + offset. 0 when nothing grew: the
    // limit already holds newSize, the vector does not grow, or the new
    // limit does not fit 32 bits.
    int Resize(uint32_t newSize, uint32_t offset)
    {
        if (Limit >= newSize)
            return 0;
        const uint64_t delta = GetDelta();
        if (delta == 0)
            return 0;
        const uint64_t diff = uint64_t(newSize) - Limit;
        const uint64_t growth = diff % delta == 0 ? diff : (diff + delta) / delta * delta;
        const uint64_t wanted = uint64_t(Limit) + growth;
        if (wanted > std::numeric_limits<uint32_t>::max())
            return 0;
        const auto newLimit = static_cast<uint32_t>(wanted);

        uint32_t kept = Limit;
        if (offset == 0 && newLimit <= Capacity) {
            // The block past the old limit is zero already.
        } else {
            kept = offset >= newLimit ? 0 : std::min(newLimit - offset, Limit);
            const uint32_t capacity = offset == 0 ? GrownCapacity(newLimit) : newLimit;
            T* block = A::template AllocateElements<T>(capacity);
            if (kept != 0)
                std::copy(Data, Data + kept, block + offset);
            A::template FreeElements<T>(Data);
            Data = block;
            Capacity = capacity;
        }
        Limit = newLimit;
        Zero(kept + offset, newLimit);
        return 1;
    }

    // The first element in from .. to - 1 (to cut at Limit) that passes test.
    T* FirstThat(CondFunc test, void* args, uint32_t from, uint32_t to) const
    {
        to = std::min(to, Limit);
        for (uint32_t i = from; i < to; ++i)
            if (test(Data[i], args))
                return &Data[i];
        return nullptr;
    }

    // The last such element.
    T* LastThat(CondFunc test, void* args, uint32_t from, uint32_t to) const
    {
        to = std::min(to, Limit);
        for (uint32_t i = to; i > from; --i)
            if (test(Data[i - 1], args))
                return &Data[i - 1];
        return nullptr;
    }

    void ForEach(IterFunc action, void* args, uint32_t from, uint32_t to)
    {
        to = std::min(to, Limit);
        for (uint32_t i = from; i < to; ++i)
            action(Data[i], args);
    }

protected:
    T* Data;
    uint32_t Limit;

private:
    uint32_t GrownCapacity(uint32_t needed) const
    {
        const uint64_t doubled = uint64_t(Capacity) * 2;
        const uint64_t capacity = std::max<uint64_t>(needed, doubled);
        return static_cast<uint32_t>(std::min<uint64_t>(capacity, std::numeric_limits<uint32_t>::max()));
    }

    // Elements allocated; Limit of them are the vector's, the rest zero.
    uint32_t Capacity;
    T Outside{};
};

// A vector with a limit and no count.
template <class T, class A>
class TMHugeVectorImp : public THugeVectorImpBase<T, A> {
public:
    using THugeVectorImpBase<T, A>::THugeVectorImpBase;
};

// A counted vector: ItemCount elements in use, growth by Delta.
template <class T, class A>
class TMCHugeVectorImp : public TMHugeVectorImp<T, A> {
    using Base = TMHugeVectorImp<T, A>;

public:
    using Base::NotFound;

    TMCHugeVectorImp(uint32_t limit, uint32_t delta) : Base(limit), ItemCount(0), Delta(delta) {}
    TMCHugeVectorImp(const TMCHugeVectorImp&) = default;

    // Assignment takes the block and the limit only; the count stays the
    // target's, cut to the new limit so that it never exceeds it.
    TMCHugeVectorImp& operator=(const TMCHugeVectorImp& other)
    {
        Base::operator=(other);
        ItemCount = std::min(ItemCount, this->Limit);
        return *this;
    }

    uint32_t Top() const override { return ItemCount; }
    uint32_t Count() const override { return ItemCount; }
    uint32_t GetDelta() const override { return Delta; }

    // Appends; 0 when the storage could not grow.
    int Add(const T& item)
    {
        const T copy = item;  // item may lie in the block that Resize frees
        if (ItemCount >= this->Limit && !this->Resize(ItemCount + 1, 0))
            return 0;
        this->Data[ItemCount++] = copy;
        return 1;
    }

    // Inserts at loc, moving loc .. ItemCount - 1 up by one; a loc past
    // the count raises the count to loc first.
    int AddAt(const T& item, uint32_t loc)
    {
        const T copy = item;
        if (loc == NotFound)
            return 0;
        if (loc >= this->Limit && !this->Resize(loc + 1, 0))
            return 0;
        if (ItemCount >= this->Limit && !this->Resize(this->Limit + 1, 0))
            return 0;
        if (ItemCount < loc)
            ItemCount = loc;
        std::move_backward(this->Data + loc, this->Data + ItemCount, this->Data + ItemCount + 1);
        this->Data[loc] = copy;
        ++ItemCount;
        return 1;
    }

    // Removes the element at loc; the vacated last slot keeps its bytes.
    // Past the count nothing changes.
    int Detach(uint32_t loc)
    {
        if (loc >= this->Limit)
            return 0;
        if (loc < ItemCount) {
            std::move(this->Data + loc + 1, this->Data + ItemCount, this->Data + loc);
            --ItemCount;
        } else {
            this->Zero(loc, loc + 1);
        }
        return 1;
    }

    // Index of the first element in use equal to item, else NotFound.
    virtual uint32_t Find(const T& item) const
    {
        for (uint32_t i = 0; i < ItemCount; ++i)
            if (this->Data[i] == item)
                return i;
        return NotFound;
    }

protected:
    uint32_t ItemCount;
    uint32_t Delta;
};

// A counted vector kept in ascending order; equal elements stay in the
// order they were added.
template <class T, class A>
class TMSHugeVectorImp : public TMCHugeVectorImp<T, A> {
    using Base = TMCHugeVectorImp<T, A>;

public:
    using Base::NotFound;
    using Base::Base;

    // Inserts after every element not greater than item: the place is
    // found by binary search (item on the left of the less-than) and the
    // elements above it move up as one block.
    int Add(const T& item)
    {
        if (OrderDeferred)
            return Base::Add(item);
        const T copy = item;
        const uint32_t k = this->ItemCount;
        if (k == std::numeric_limits<uint32_t>::max())
            return 0;
        if (k + 1 > this->Limit && !this->Resize(k + 1, 0))
            return 0;
        T* const first = this->Data;
        T* const place = std::upper_bound(first, first + k, copy);
        std::move_backward(place, first + k, first + k + 1);
        *place = copy;
        this->ItemCount = k + 1;
        return 1;
    }

    // While the order is deferred, Add appends; the first look at the
    // elements puts them in order by a stable sort, which gives exactly the
    // order the inserts would have made, each after its equals. A bulk fill
    // then costs n log n rather than a block move per element.
    void DeferOrder() { OrderDeferred = true; }
    void RestoreOrder() const
    {
        if (!OrderDeferred)
            return;
        std::stable_sort(this->Data, this->Data + this->ItemCount, [](const T& a, const T& b) { return a < b; });
        OrderDeferred = false;
    }

    // Binary search: the index of an element equal to item, else NotFound.
    uint32_t Find(const T& item) const override
    {
        RestoreOrder();
        if (this->ItemCount == 0)
            return NotFound;
        uint32_t lower = 0;
        uint32_t upper = this->ItemCount - 1;
        while (lower < upper && upper != NotFound) {
            const uint32_t mid = lower + (upper - lower) / 2;
            if (this->Data[mid] == item)
                return mid;
            if (this->Data[mid] < item)
                lower = mid + 1;
            else
                upper = mid - 1;
        }
        if (lower == upper && this->Data[lower] == item)
            return lower;
        return NotFound;
    }

private:
    mutable bool OrderDeferred = false;
};

// The array layer: a lower bound (always 0) and the vector. Indexing at or
// past the limit grows the vector first; the count never changes.
template <class V, class T>
class THugeArrayAsVectorImp {
public:
    THugeArrayAsVectorImp(uint32_t limit, uint32_t delta) : LowerBound(0), Vector(limit, delta) {}

    // Element i, grown to when it lies past the limit; zeroed past the
    // count. An index below the lower bound, or one the vector cannot grow
    // to, yields a scratch element zeroed afresh on each such call.
    T& operator[](int32_t i)
    {
        const int64_t index = int64_t(i) - LowerBound;
        if (index < 0)
            return Vector.OutsideElement();
        if (int64_t(LowerBound) + Vector.GetLimit() <= int64_t(i) + 1)
            Vector.Resize(static_cast<uint32_t>(index + 1), 0);
        return Vector[static_cast<uint32_t>(index)];
    }

    // Without growth: past the limit every element reads as zeroed.
    const T& operator[](int32_t i) const
    {
        const int64_t index = int64_t(i) - LowerBound;
        return index < 0 ? V::ZeroedElement() : Vector[static_cast<uint32_t>(index)];
    }

    int Add(const T& item) { return Vector.Add(item); }
    uint32_t Find(const T& item) const { return Vector.Find(item); }
    uint32_t Count() const { return Vector.Count(); }
    uint32_t GetLimit() const { return Vector.GetLimit(); }

protected:
    int32_t LowerBound;
    V Vector;
};

// The layer of arrays that hold their elements directly.
template <class V, class T>
class TDHugeArrayAsVectorImp : public THugeArrayAsVectorImp<V, T> {
public:
    using THugeArrayAsVectorImp<V, T>::THugeArrayAsVectorImp;
};

template <class T, class A>
class TMHugeArrayAsVector : public TDHugeArrayAsVectorImp<TMCHugeVectorImp<T, A>, T> {
public:
    using TDHugeArrayAsVectorImp<TMCHugeVectorImp<T, A>, T>::TDHugeArrayAsVectorImp;
};

template <class T, class A>
class TMSHugeArrayAsVector : public TDHugeArrayAsVectorImp<TMSHugeVectorImp<T, A>, T> {
    using Base = TDHugeArrayAsVectorImp<TMSHugeVectorImp<T, A>, T>;

public:
    using Base::Base;

    // Every look at an element sees the elements in order.
    T& operator[](int32_t i)
    {
        this->Vector.RestoreOrder();
        return Base::operator[](i);
    }
    const T& operator[](int32_t i) const
    {
        this->Vector.RestoreOrder();
        return Base::operator[](i);
    }
    void DeferOrder() { this->Vector.DeferOrder(); }
    void RestoreOrder() const { this->Vector.RestoreOrder(); }
};

// The unsorted array the result declares.
template <class T>
class THugeArrayAsVector : public TMHugeArrayAsVector<T, THugeStandardAllocator> {
public:
    using TMHugeArrayAsVector<T, THugeStandardAllocator>::TMHugeArrayAsVector;
};

// The sorted array the result declares: Add inserts after equal elements.
template <class T>
class TSHugeArrayAsVector : public TMSHugeArrayAsVector<T, THugeStandardAllocator> {
public:
    using TMSHugeArrayAsVector<T, THugeStandardAllocator>::TMSHugeArrayAsVector;
};
