#pragma once
// Events: ordered lists of callbacks. Raising is synchronous, in subscription order; raising an
// empty event does nothing. A handler may unsubscribe itself (or any other) while the event is
// being raised; handlers added during a raise are first called on the next raise.
//
// Handlers run in place, so nothing that happens during a raise may move or free them: removed
// ones are only marked until the outermost raise ends, and added ones wait in a list of their own
// until then.
//
// Editor-bound events (wired by content builders, invoked by game code) are the same type.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct Subscription {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// What unsubscribing by identity compares: the bytes of a target and its member function, or of
// whatever the maker of a wrapper builds it from (two callbacks and a condition, say).
struct HandlerKey {
  std::array<unsigned char, 72> bytes{};
  size_t size = 0;

  template <class... Parts>
  static HandlerKey of(const Parts&... parts) {
    static_assert((std::is_trivially_copyable_v<Parts> && ...));
    static_assert((sizeof(Parts) + ...) <= sizeof(bytes));
    HandlerKey key;
    ((std::memcpy(key.bytes.data() + key.size, &parts, sizeof(Parts)), key.size += sizeof(Parts)),
     ...);
    return key;
  }
  bool operator==(const HandlerKey&) const = default;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Subscription subscribe(Handler handler) { return add(std::move(handler), std::nullopt, {}); }
  // A member function of an object that outlives the event, or leaves it before it dies:
  // unsubscribing the same pair removes it again.
  template <class T>
  Subscription subscribe(T* target, void (T::*method)(Args...)) {
    return add([target, method](Args... args) { (target->*method)(args...); },
               HandlerKey::of(target, method), {});
  }
  // The same for a scene object or component, held weakly: once it is destroyed it is no longer
  // called, and it leaves the list. Unsubscribing the same pair by pointer removes it too.
  template <class T>
  Subscription subscribe(Ref<T> target, void (T::*method)(Args...)) {
    T* now = target.get();
    if (!now) return {};
    return add(
        [target = std::move(target), method](Args... args) {
          if (T* t = target.get()) (t->*method)(args...);
        },
        HandlerKey::of(now, method), now->weak_from_this());
  }
  // A handler found again by a key of the caller's making.
  Subscription subscribe(const HandlerKey& key, Handler handler) {
    return add(std::move(handler), key, {});
  }

  void unsubscribe(Subscription s) {
    removeWhere([&](const Entry& e) { return e.id == s.id; }, true);
  }
  template <class T>
  void unsubscribe(T* target, void (T::*method)(Args...)) {
    unsubscribe(HandlerKey::of(target, method));
  }
  void unsubscribe(const HandlerKey& key) {
    removeWhere([&](const Entry& e) { return e.key == key; }, true);
  }
  void clear() {
    removeWhere([](const Entry&) { return true; }, false);
  }

  void raise(Args... args) {
    if (entries_.empty()) return;
    // Ends the raise even when a handler throws, so the event never stays half raised.
    struct Raising {
      Event& event;
      explicit Raising(Event& e) : event(e) { ++event.raising_; }
      ~Raising() {
        if (--event.raising_ == 0) event.settle();
      }
    } raising(*this);
    const size_t count = entries_.size();  // no handler moves while a raise runs
    for (size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];
      if (!e.live) continue;
      if (e.gone()) {
        e.live = false;
        dirty_ = true;
        continue;
      }
      e.handler(args...);
    }
  }
  void invoke(Args... args) { raise(args...); }

  size_t size() const {
    auto live = [](const Entry& e) { return e.live && !e.gone(); };
    return size_t(std::count_if(entries_.begin(), entries_.end(), live) +
                  std::count_if(added_.begin(), added_.end(), live));
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    uint64_t id;
    std::optional<HandlerKey> key;
    Handler handler;
    std::weak_ptr<const void> life;  // the weakly held target, if any
    bool weak;
    bool live;
    bool gone() const { return weak && life.expired(); }
  };

  Subscription add(Handler handler, std::optional<HandlerKey> key, std::weak_ptr<const void> life) {
    const bool weak = !life.expired();
    (raising_ > 0 ? added_ : entries_)
        .push_back({++nextId_, key, std::move(handler), std::move(life), weak, true});
    return {nextId_};
  }

  // With `once`, only the first match goes, as removing one delegate from a list does. A weakly
  // held target that is gone never matches: its address may already be another's.
  template <class Pred>
  void removeWhere(Pred&& pred, bool once) {
    for (std::vector<Entry>* list : {&entries_, &added_})
      for (Entry& e : *list)
        if (e.live && !e.gone() && pred(e)) {
          e.live = false;
          dirty_ = true;
          if (once) return settleUnlessRaising();
        }
    settleUnlessRaising();
  }
  void settleUnlessRaising() {
    if (raising_ == 0) settle();
  }
  // Drops removed handlers and appends the ones added during the raise.
  void settle() {
    if (dirty_) std::erase_if(entries_, [](const Entry& e) { return !e.live || e.gone(); });
    dirty_ = false;
    for (Entry& e : added_)
      if (e.live) entries_.push_back(std::move(e));
    added_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // during a raise
  uint64_t nextId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

template <class... Args>
using BoundEvent = Event<Args...>;

}  // namespace engine
