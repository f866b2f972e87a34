#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::words {

// A hash map from text to `Value` for millions of short keys: the keys' bytes live in one
// buffer and the table holds entry numbers, so adding a word allocates nothing most of the time
// and a look-up touches two cache lines.
template <class Value>
class TextMap {
 public:
  // `tick` is called every so many entries of a long step (growing, keeping).
  explicit TextMap(std::function<void()> tick = [] {})
      : tick_(std::move(tick)), slots_(1024, empty) {}

  Value& operator[](std::string_view key) {
    const std::size_t hash = text_hash(key);
    std::size_t slot = home_slot(hash, slots_.size());
    for (; slots_[slot] != empty; slot = (slot + 1) & (slots_.size() - 1)) {
      Entry& entry = entries_[slots_[slot]];
      if (holds(entry, hash, key)) return entry.value;
    }
    slots_[slot] = entries_.size();
    entries_.push_back({keys_.size(), key.size(), hash, Value{}});
    keys_.append(key);
    if (entries_.size() * 2 > slots_.size()) grow();
    return entries_.back().value;
  }

  std::size_t size() const { return entries_.size(); }

  // Holds nothing, keeping its room.
  void clear() {
    entries_.clear();
    keys_.clear();
    std::fill(slots_.begin(), slots_.end(), empty);
  }

  void reserve_entries(std::size_t count) { entries_.reserve(count); }

  void reserve(std::size_t count) {
    entries_.reserve(count);
    while (slots_.size() < count * 2) grow();
  }

  // Keeps only the entries whose value satisfies `keep`, in their order, with the room the
  // table had.
  template <class Keep>
  void retain_if(Keep&& keep) {
    std::vector<Entry> entries;
    entries.reserve(entries_.capacity());
    std::string keys;
    keys.reserve(keys_.capacity());
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      if (index % entries_between_ticks == 0) tick_();
      const Entry& entry = entries_[index];
      if (!keep(entry.value)) continue;
      entries.push_back({keys.size(), entry.key_size, entry.hash, entry.value});
      keys.append(key_of(entry));
    }
    entries_ = std::move(entries);
    keys_ = std::move(keys);
    slots_.assign(slots_.size(), empty);
    rehash(tick_);
  }

  // Calls visit(key, value) for each entry, in order of insertion.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const Entry& entry : entries_) visit(key_of(entry), entry.value);
  }

 private:
  static constexpr std::size_t empty = static_cast<std::size_t>(-1);
  static constexpr std::size_t entries_between_ticks = 1 << 16;
  struct Entry {
    std::size_t key_offset;
    std::size_t key_size;
    std::size_t hash;
    Value value;
  };

  // A hash for short texts, read eight bytes at a time, with no call to make. Only where
  // entries sit in the table depends on it, never their order.
  static std::size_t text_hash(std::string_view text) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ text.size();
    std::size_t at = 0;
    for (; at + 8 < text.size(); at += 8) {
      hash = (hash ^ load(text.data() + at, 8)) * 0xFF51AFD7ED558CCDULL;
      hash ^= hash >> 32;
    }
    hash = (hash ^ last_bytes(text.substr(at))) * 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }

  static std::uint64_t load(const char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, count);
    return value;
  }

  // The last one to eight bytes as one number, read in two loads that may overlap.
  static std::uint64_t last_bytes(std::string_view rest) {
    const std::size_t n = rest.size();
    if (n >= 4) return load(rest.data(), 4) << 32 | load(rest.data() + n - 4, 4);
    if (n >= 2) return load(rest.data(), 2) << 16 | load(rest.data() + n - 2, 2);
    return n == 1 ? static_cast<unsigned char>(rest[0]) : 0;
  }

  // Spreads the hash's high bits into the low ones that choose the slot.
  static std::size_t home_slot(std::size_t hash, std::size_t slot_count) {
    std::uint64_t mixed = static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ULL;
    mixed ^= mixed >> 29;
    return static_cast<std::size_t>(mixed) & (slot_count - 1);
  }

  // Whether `entry` is the one of `key`. Most keys are short words, of which a 64-bit hash is
  // itself the text: text_hash takes a key of up to eight bytes whole, in steps that each give
  // different results for different texts of one length, so the stored key need not be read.
  bool holds(const Entry& entry, std::size_t hash, std::string_view key) const {
    if (entry.hash != hash || entry.key_size != key.size()) return false;
    const char* const stored = keys_.data() + entry.key_offset;
    if (key.size() <= 8) {
      return sizeof(std::size_t) >= sizeof(std::uint64_t) ||
             last_bytes({stored, key.size()}) == last_bytes(key);
    }
    return std::memcmp(stored, key.data(), key.size()) == 0;
  }

  std::string_view key_of(const Entry& entry) const {
    return std::string_view(keys_).substr(entry.key_offset, entry.key_size);
  }

  void grow() {
    slots_.assign(slots_.size() * 2, empty);
    rehash(tick_);
  }

  // Places every entry in the empty slots.
  template <class Tick>
  void rehash(Tick&& tick) {
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      if (index % entries_between_ticks == 0) tick();
      std::size_t slot = home_slot(entries_[index].hash, slots_.size());
      while (slots_[slot] != empty) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = index;
    }
  }

  std::function<void()> tick_;
  std::vector<std::size_t> slots_;
  std::vector<Entry> entries_;
  std::string keys_;
};

}  // namespace talvenor::words
