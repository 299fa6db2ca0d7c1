#pragma once
// Events: ordered lists of callbacks. Raising is synchronous, in subscription order; raising an
// empty event does nothing. A handler may unsubscribe itself (or any other) while the event is
// being raised; handlers added during a raise are first called on the next raise.
//
// Editor-bound events (wired by content builders, invoked by game code) are the same type.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

struct Subscription {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Subscription subscribe(Handler handler) { return add(std::move(handler), std::nullopt); }
  // A member function of an object: unsubscribing the same pair removes it again.
  template <class T>
  Subscription subscribe(T* target, void (T::*method)(Args...)) {
    return add([target, method](Args... args) { (target->*method)(args...); },
               identity(target, method));
  }

  void unsubscribe(Subscription s) {
    removeWhere([&](const Entry& e) { return e.id == s.id; }, true);
  }
  template <class T>
  void unsubscribe(T* target, void (T::*method)(Args...)) {
    removeWhere([key = identity(target, method)](const Entry& e) { return e.key == key; }, true);
  }
  void clear() {
    removeWhere([](const Entry&) { return true; }, false);
  }

  void raise(Args... args) {
    if (entries_.empty()) return;
    ++raising_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i)
      if (entries_[i].live) entries_[i].handler(args...);
    if (--raising_ == 0 && dirty_) {
      std::erase_if(entries_, [](const Entry& e) { return !e.live; });
      dirty_ = false;
    }
  }
  void invoke(Args... args) { raise(args...); }

  size_t size() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.live; }));
  }
  bool empty() const { return size() == 0; }

 private:
  using Key = std::array<unsigned char, 24>;
  struct Entry {
    uint64_t id;
    std::optional<Key> key;
    Handler handler;
    bool live;
  };

  template <class T, class M>
  static Key identity(T* target, M method) {
    static_assert(sizeof(T*) + sizeof(M) <= sizeof(Key));
    Key key{};
    std::memcpy(key.data(), &target, sizeof(T*));
    std::memcpy(key.data() + sizeof(T*), &method, sizeof(M));
    return key;
  }

  Subscription add(Handler handler, std::optional<Key> key) {
    entries_.push_back({++nextId_, key, std::move(handler), true});
    return {nextId_};
  }

  // With `once`, only the first match goes, as removing one delegate from a list does.
  template <class Pred>
  void removeWhere(Pred&& pred, bool once) {
    for (auto& e : entries_)
      if (e.live && pred(e)) {
        e.live = false;
        dirty_ = true;
        if (once) break;
      }
    if (raising_ == 0 && dirty_) {
      std::erase_if(entries_, [](const Entry& e) { return !e.live; });
      dirty_ = false;
    }
  }

  std::vector<Entry> entries_;
  uint64_t nextId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

template <class... Args>
using BoundEvent = Event<Args...>;

}  // namespace engine
