// A hash of what shapes a picture, by which the renderer knows that it has drawn it before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace apsis {

// FNV-1a over the bytes of values that have no padding.
class Fingerprint {
public:
    template <class... Values>
    void add(const Values&... values) {
        (addBytes(std::as_bytes(std::span(&values, 1))), ...);
    }
    void addBytes(std::span<const std::byte> bytes) {
        for (const std::byte byte : bytes) hash_ = (hash_ ^ static_cast<std::uint8_t>(byte)) * 0x100000001B3;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325;
};

}  // namespace apsis
