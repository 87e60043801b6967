#pragma once
// FNV-1a over the bytes of plain values: equal values give equal hashes, and a change in
// any of them almost surely changes the hash. Values with padding bytes do not belong here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace gf {

class Hasher {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Bytes(const void* data, std::size_t count) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace gf
