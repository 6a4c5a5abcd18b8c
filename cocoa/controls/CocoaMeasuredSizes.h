// What a control measured (a label's width, a text's size to fit), kept by what it
// followed: pages make the same controls again and again. Bounded: past its room, it
// starts again.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>

template <class Key, class Value, class Hash>
class CocoaMeasuredSizes {
public:
    template <class Measure>
    Value Get(Key key, Measure&& measure)
    {
        if (auto it = mMeasured.find(key); it != mMeasured.end())
            return it->second;
        if (mMeasured.size() >= kRoom)
            mMeasured.clear();
        const Value value = measure();
        mMeasured.emplace(std::move(key), value);
        return value;
    }

private:
    static constexpr size_t kRoom = 4096;
    std::unordered_map<Key, Value, Hash> mMeasured;
};
