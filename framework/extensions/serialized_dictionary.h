#pragma once
// SerializedDictionary<K, V>: a map whose authored form is two index-aligned
// lists. The run-time form keeps insertion order, so walking it (the pool
// builds its holders this way) follows the authored order.

#include <algorithm>
#include <utility>
#include <vector>

template <typename TKey, typename TValue>
class SerializedDictionary {
  public:
    using value_type = std::pair<TKey, TValue>;

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Before saving: the lists from the map, in the map's order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (auto& [k, v] : m_Entries) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }
    // After loading: the map from the lists; a repeated key keeps its last value.
    void OnAfterDeserialize() {
        m_Entries.clear();
        size_t n = std::min(keyData.size(), valueData.size());
        for (size_t i = 0; i < n; ++i)
            (*this)[keyData[i]] = valueData[i];
    }

    TValue& operator[](const TKey& key) {
        if (auto* v = Find(key)) return *v;
        m_Entries.emplace_back(key, TValue{});
        return m_Entries.back().second;
    }
    TValue* Find(const TKey& key) {
        for (auto& e : m_Entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const TValue* Find(const TKey& key) const {
        for (auto& e : m_Entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    bool Remove(const TKey& key) {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                               [&](const value_type& e) { return e.first == key; });
        if (it == m_Entries.end()) return false;
        m_Entries.erase(it);
        return true;
    }
    void Clear() { m_Entries.clear(); }
    size_t Count() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }

    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

  private:
    std::vector<value_type> m_Entries;
};
