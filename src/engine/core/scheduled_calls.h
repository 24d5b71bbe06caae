// A scene's scheduled calls: named calls of a component, run once after a
// delay or repeatedly, on game time. Scheduling, running, cancelling and
// asking each cost O(log n) in the number of calls waiting, so thousands of
// calls a frame stay cheap.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;

class ScheduledCalls {
 public:
  // Runs fn at game time due (and then every rate seconds when repeating).
  void add(Component& owner, const std::string& name, double due, float rate, bool repeating,
           std::function<void()> fn);
  void cancel(const Component& owner, const std::string& name);
  bool contains(const Component& owner, const std::string& name) const;
  // Drops every call of a component that goes.
  void forget(const Component& owner);
  void clear();

  // Runs the calls due by now in order of due time, then of scheduling. Calls
  // scheduled meanwhile and the next turn of a repeating call wait for the
  // next run, even when already due. A call whose owner is gone, or for which
  // ownerLeaving says true, is dropped without running.
  void runDue(double now, const std::function<bool(const Component&)>& ownerLeaving);

  std::size_t size() const { return calls_.size(); }

 private:
  // The calls of one component under one name, by order of scheduling.
  using ByName = std::map<std::pair<const Component*, std::string>, std::set<std::uint64_t>>;
  struct Call {
    ByName::iterator named;
    Ref<Component> owner;
    double due = 0.0;
    float rate = 0.0f;
    bool repeating = false;
    std::function<void()> fn;
  };
  // A call's place in the queue; a dropped call's place stays until it comes
  // up (or the queue is rebuilt) and is then skipped.
  struct Place {
    double due;
    std::uint64_t order;
    // Later places compare greater, so the heap's top is the earliest.
    bool operator>(const Place& o) const { return due != o.due ? due > o.due : order > o.order; }
  };

  void queue(const Place& place);
  void drop(std::unordered_map<std::uint64_t, Call>::iterator call);
  // Drops every call under one component and name.
  ByName::iterator dropNamed(ByName::iterator named);

  std::unordered_map<std::uint64_t, Call> calls_;  // by order of scheduling
  std::vector<Place> queue_;                       // a min-heap on (due, order)
  ByName byName_;                                  // for cancelling and asking by name
  std::vector<Place> waiting_;                     // queued after the run under way
  std::size_t stalePlaces_ = 0;
  std::uint64_t nextOrder_ = 0;
  bool running_ = false;
};

}  // namespace engine
