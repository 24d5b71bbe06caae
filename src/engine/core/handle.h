// Versioned handles. Every object and component is Trackable; a Ref<T> holds a
// slot and a generation, and reads as empty once its target has been destroyed,
// so nothing in the game ever holds a dangling pointer across frames.
#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Trackable {
 public:
  Trackable();
  virtual ~Trackable();
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;

  std::uint32_t handleSlot() const { return slot_; }
  std::uint32_t handleGeneration() const { return generation_; }

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
};

namespace handles {
// The live object in a slot, or nullptr when that generation is gone.
Trackable* lookup(std::uint32_t slot, std::uint32_t generation);
}  // namespace handles

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) { reset(other.get()); }

  void reset(T* target = nullptr) {
    if (target) {
      slot_ = target->handleSlot();
      generation_ = target->handleGeneration();
    } else {
      slot_ = 0;
      generation_ = 0;
    }
  }

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(handles::lookup(slot_, generation_));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // A reference to a derived type, or empty when the target is not one.
  template <class U>
  Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
